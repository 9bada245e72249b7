// clsShellEx: opens one command line for the dispatcher.
#pragma once

#include <string>

#include "settings/ports.h"

namespace win {

class clsShellEx {
 public:
  explicit clsShellEx(core::FileSystem& fs) : m_fs(fs) {}
  // True when a process or a shell action was started. The command line comes
  // back trimmed.
  bool ShellX(std::wstring& strCommandLine, int WindowStyle, int lngPriority, bool blnWait);

 private:
  core::FileSystem& m_fs;
};

}  // namespace win
