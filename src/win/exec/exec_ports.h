// The real process, shell, desktop and keyboard behind the dispatcher.
#pragma once

#include <windows.h>

#include "core/exec/ports.h"
#include "core/platform/file_system.h"

namespace win {

class frmNow;

class Win32Process final : public core::ProcessPort {
 public:
  explicit Win32Process(core::FileSystem& fs) : m_fs(fs) {}
  core::LaunchResult ShellX(const std::wstring& commandLine, int showCommand, int priority, bool wait) override;
  bool StartProcess(const std::wstring& commandLine) override;
  bool Explore(const std::wstring& folder, int showCommand) override;
  bool SetCurrentFolder(const std::wstring& folder) override;

 private:
  core::FileSystem& m_fs;
};

class Win32Shell final : public core::ShellPort {
 public:
  void EmptyRecycleBin() override;
  void ClearRecentDocuments() override;
  void StartScreenSaver() override;
};

class Win32Desktop final : public core::DesktopPort {
 public:
  explicit Win32Desktop(frmNow* now = nullptr) : m_now(now) {}
  void SetNowWindow(frmNow* now) { m_now = now; }
  void Activate(core::WindowId window) override;
  void DoEvents() override;
  void ShowDateTime() override;

 private:
  frmNow* m_now;
};

class Win32Keyboard final : public core::KeyboardPort {
 public:
  bool IsKeyDown(int virtualKey) override;
  bool IsToggled(int virtualKey) override;
  void SendKey(int virtualKey, bool up) override;
};

}  // namespace win
