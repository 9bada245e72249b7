// The real file system, code page and shell behind the core's ports.
#pragma once

#include "core/platform/file_system.h"

namespace win {

class Win32CodePage final : public core::CodePage {
 public:
  std::wstring ToWide(std::string_view bytes) override;
  std::string ToBytes(std::wstring_view text) override;
};

class Win32FileSystem final : public core::FileSystem {
 public:
  bool Exists(const std::wstring& path) override;
  std::optional<uint32_t> Attributes(const std::wstring& path) override;
  core::FileRead ReadAll(const std::wstring& path) override;
  std::unique_ptr<core::FileWriter> Create(const std::wstring& path, uint32_t attributes) override;
  bool MoveReplacing(const std::wstring& from, const std::wstring& to) override;
  bool Delete(const std::wstring& path) override;
  std::optional<std::wstring> LongName(const std::wstring& path) override;
  std::unique_ptr<core::FileSearch> FindFirst(const std::wstring& pattern, core::FoundFile& first) override;
};

class Win32ShellFolders final : public core::ShellFolders {
 public:
  std::wstring SpecialFolder(int number) override;
  std::wstring WindowsFolder() override;
  std::wstring SystemFolder() override;
};

class Win32ShellFileOps final : public core::ShellFileOps {
 public:
  void Run(core::FileOpKind kind, uint32_t flags, const std::vector<std::wstring>& sources,
           const std::wstring& destination) override;
};

class Win32FolderBrowser final : public core::FolderBrowser {
 public:
  std::wstring Browse(const std::wstring& title) override;
};

// The full path of the running program file.
std::wstring ModulePath();

}  // namespace win
