// A 32-bit program on 64-bit Windows sees "System32" redirected to the 32-bit
// "SysWOW64": a program that exists only in the real system folder cannot be
// started, found or opened under the name the item gives. Launching items,
// the association lookup, Terminate App's process paths and Explore look at
// the real folder; everything else keeps the system's view.
// https://learn.microsoft.com/windows/win32/winprog64/file-system-redirector
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/exec/ports.h"
#include "core/platform/file_system.h"

namespace core {

class Wow64Port {
 public:
  virtual ~Wow64Port() = default;
  // A 32-bit process on 64-bit Windows.
  virtual bool IsWow64Process() = 0;
  virtual std::wstring WindowsFolder() = 0;
  // For the calling thread, until the matching revert; false when refused.
  virtual bool DisableRedirection() = 0;
  virtual void RevertRedirection() = 0;
};

// Which paths the system redirects for this process, and the names under
// which it sees the real files.
class SystemFolderMap {
 public:
  SystemFolderMap(bool wow64, const std::wstring& windowsFolder);

  // Under System32 (a leading quote allowed, for command lines), outside the
  // subfolders the system leaves alone; never for a 64-bit process.
  bool Redirected(const std::wstring& path) const;
  // The name this process reads the real file by: System32 becomes Sysnative.
  // Only this process can use it; a 64-bit program knows no Sysnative.
  std::wstring Native(const std::wstring& path) const;
  // Back from Sysnative to System32, for names the core keeps or hands on.
  std::wstring Named(const std::wstring& path) const;

 private:
  // Where the component after the Windows folder ends, when it is `folder`.
  size_t AfterFolder(const std::wstring& path, size_t from, const wchar_t* folder) const;

  bool m_wow64;
  std::wstring m_windows;  // without a trailing separator
};

// Turns the redirection off for the calling thread while it lives, when
// asked to; the system's state comes back on every way out.
class RedirectionOff {
 public:
  RedirectionOff(Wow64Port& port, bool off) : m_port(port), m_off(off && port.DisableRedirection()) {}
  ~RedirectionOff() {
    if (m_off) m_port.RevertRedirection();
  }
  RedirectionOff(const RedirectionOff&) = delete;
  RedirectionOff& operator=(const RedirectionOff&) = delete;

 private:
  Wow64Port& m_port;
  bool m_off;
};

// The execution's files, launches and associations as a 64-bit program sees
// them. Paths the core only looks at (existence, attributes, long names, the
// associated program) go through Sysnative; names handed to the shell or a
// new process keep their System32 form, and the redirection is off around
// just that call, so that whatever program opens them, 64-bit or not, gets a
// name it can use. Any other path, and every path on other systems, passes
// unchanged.
class NativeSystemView {
 public:
  NativeSystemView(Wow64Port& wow64, FileSystem& fs, ProcessPort& process, AssociationPort& associations);
  ~NativeSystemView();
  NativeSystemView(const NativeSystemView&) = delete;
  NativeSystemView& operator=(const NativeSystemView&) = delete;

  const SystemFolderMap& Map() const { return m_map; }
  FileSystem& Fs();
  ProcessPort& Process();
  AssociationPort& Associations();

 private:
  class Files;
  class Launches;
  class Lookups;

  SystemFolderMap m_map;
  std::unique_ptr<Files> m_files;
  std::unique_ptr<Launches> m_launches;
  std::unique_ptr<Lookups> m_lookups;
};

}  // namespace core
