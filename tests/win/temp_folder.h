// A fresh folder under the system's temporary folder, removed with its files.
// Shared by the Win32 tests, the screenshots and the Wine benchmarks.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class TempFolder {
 public:
  explicit TempFolder(const std::wstring& prefix = L"tovrel-test-");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // False when no folder could be made (a full or read-only disk): Path() is empty then.
  bool Made() const { return !m_path.empty(); }
  // With a trailing "\".
  const std::wstring& Path() const { return m_path; }
  std::wstring operator/(const std::wstring& name) const { return m_path + name; }
  // Left on the disk (a process still runs from it); Path() is empty after.
  void Keep() { m_path.clear(); }
  void Write(const std::wstring& name, const std::string& bytes) const;
  std::string Read(const std::wstring& name) const;

 private:
  std::wstring m_path;
};

}  // namespace testing_support
