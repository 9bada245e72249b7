// Every Win32 implementation of the core's ports, made once by wWinMain and
// shared by the resident program and the batch process.
#pragma once

#include <windows.h>

#include "core/app/execution.h"
#include "core/app/launcher.h"
#include "win/app/win_desktop.h"
#include "win/boss/boss_ports.h"
#include "win/exec/command_ports.h"
#include "win/exec/exec_ports.h"
#include "win/menu/icon_source.h"
#include "win/platform/layout.h"
#include "win/exec/wow64.h"
#include "win/platform/message_loop.h"
#include "win/selector/win_collation.h"
#include "win/settings/win_ports.h"

namespace win {

class Win32EventPump final : public core::EventPump {
 public:
  void DoEvents() override { win::DoEvents(); }
  void Sleep(int milliseconds) override {
    if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
  }
  // The physical key: the program is rarely in front when it asks.
  bool IsShiftDown() override { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }
  std::int64_t Milliseconds() override { return static_cast<std::int64_t>(GetTickCount64()); }
};

class Win32Priority final : public core::PriorityPort {
 public:
  void SetIdlePriority() override { SetPriorityClass(GetCurrentProcess(), IDLE_PRIORITY_CLASS); }
  void SetNormalPriority() override { SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS); }
};

class Win32MouseButtons final : public core::MouseButtons {
 public:
  bool Swapped() override { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }
  void Swap(bool swapped) override { SwapMouseButton(swapped ? TRUE : FALSE); }
};

struct Win32Adapters {
  Win32FileSystem fs;
  Win32CodePage codePage;
  Win32Dialogs dialogs;
  Win32Clipboard clipboard;
  Win32Screen screen;
  Win32ShellFileOps fileOps;
  Win32Process process{fs};
  Win32Shell shell;
  Win32Desktop desktop;
  Win32Keyboard keyboard;
  Win32Associations associations;
  Win32ProcessList processes;
  Win32WindowList windows;
  Win32Display display;
  Win32Session session;
  Win32EventPump pump;
  Win32Priority priority;
  Win32BossPictures pictures;
  Win32Mixer mixer;
  Win32MouseButtons mouse;
  WinIconLoader iconLoader{SmallIconSize(SystemDpi())};
  Win32ShellFolders folders;
  WinCollation collation;
  Win32FolderBrowser folderBrowser;
  Win32ClipboardText clipboardText;
  Win32FilePicker filePicker;
  Win32Monitors monitors;
  Win32Wow64 wow64;
  // What running items see of the system folder: the real one, also from
  // the 32-bit program on 64-bit Windows.
  core::NativeSystemView native{wow64, fs, process, associations};

  core::ExecutionPorts Exec() {
    return core::ExecutionPorts{native.Fs(), codePage, dialogs, clipboard, native.Process(), shell,
                                desktop,     keyboard, fileOps, native.Associations(), processes, windows,
                                display,     session,  pump,    priority};
  }
};

}  // namespace win
