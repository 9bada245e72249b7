// clsShellEx: opens one command line for the dispatcher.
#pragma once

#include <windows.h>

#include <string>

#include "core/exec/ports.h"
#include "core/platform/file_system.h"
#include "win/platform/handles.h"

namespace win {

// Starts a command line as a new process with a normal, activated window;
// the process handle, empty when nothing started. A given program is started
// exactly as named; without one the system reads it from the line.
UniqueKernelHandle StartNormalProcess(const std::wstring& commandLine, DWORD* processId = nullptr,
                                      const std::wstring& program = std::wstring());

class clsShellEx {
 public:
  explicit clsShellEx(core::FileSystem& fs) : m_fs(fs) {}
  // Started when a process or a shell action was started. The command line
  // comes back trimmed.
  core::LaunchResult ShellX(std::wstring& strCommandLine, int WindowStyle, int lngPriority, bool blnWait);

 private:
  core::FileSystem& m_fs;
};

}  // namespace win
