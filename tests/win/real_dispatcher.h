// The dispatcher with every real port, running from a program folder of its
// own; the current folder comes back when it goes, so that the program
// folder can be deleted.
#pragma once

#include <windows.h>

#include <string>

#include "core/exec/dispatcher.h"
#include "core/settings/ini.h"
#include "win/app/win_desktop.h"
#include "win/exec/exec_ports.h"
#include "win/settings/win_ports.h"

namespace testing_support {

struct RealDispatcher {
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  win::Win32Dialogs dialogs;
  win::Win32Clipboard clipboard;
  win::Win32Process process{fs};
  win::Win32Shell shell;
  win::Win32Desktop desktop;
  win::Win32Keyboard keyboard;
  win::Win32ShellFileOps fileOps;
  core::CommandSeams seams;
  core::DispatchState state;

  explicit RealDispatcher(const std::wstring& programFolder) {
    GetCurrentDirectoryW(MAX_PATH, m_savedFolder);
    state.programFolder = programFolder;
    state.programFile = programFolder + L"tovrel.exe";
    state.title = core::kProgramTitle;
    CreateDirectoryW(programFolder.c_str(), nullptr);
    SetCurrentDirectoryW(programFolder.c_str());
  }
  ~RealDispatcher() { SetCurrentDirectoryW(m_savedFolder); }
  RealDispatcher(const RealDispatcher&) = delete;
  RealDispatcher& operator=(const RealDispatcher&) = delete;
  void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
               int launchCode) {
    const core::DispatchPorts ports{fs,    codePage, dialogs,  clipboard, process,
                                    shell, desktop,  keyboard, fileOps,   seams};
    core::Dispatcher(ports, state).RunItem(path, workingFolder, arguments, launchCode);
  }

 private:
  wchar_t m_savedFolder[MAX_PATH] = {};
};

}  // namespace testing_support
