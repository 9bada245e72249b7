// Message boxes, the clipboard and the screen, for the core.
#pragma once

#include <windows.h>

#include <vector>

#include "core/app/monitors.h"
#include "core/platform/ports.h"

namespace win {

class Win32Dialogs final : public core::Dialogs {
 public:
  explicit Win32Dialogs(HWND owner = nullptr) : m_owner(owner) {}
  void SetOwner(HWND owner) { m_owner = owner; }
  int Message(const std::wstring& text, const std::wstring& caption, unsigned style) override;
  void Beep() override;
  std::optional<std::wstring> Input(const std::wstring& prompt, const std::wstring& title,
                                    const std::wstring& initial) override;

 private:
  HWND m_owner;
};

class Win32Clipboard final : public core::Clipboard {
 public:
  bool SetText(const std::wstring& text) override;
};

class Win32ClipboardText final : public core::ClipboardReader {
 public:
  std::optional<std::wstring> Text() override;
};

class Win32FilePicker final : public core::FilePicker {
 public:
  std::wstring Open(const std::wstring& title, const std::wstring& filter) override;
};

class Win32Screen final : public core::Screen {
 public:
  core::ScreenMetrics Metrics() override;
};

// Every monitor, in screen pixels, in the system's order.
std::vector<core::Monitor> DisplayMonitors();

class Win32Monitors final : public core::MonitorPort {
 public:
  std::vector<core::Monitor> Monitors() override { return DisplayMonitors(); }
  core::FrontWindow Foreground() override;
  core::ShellState Shell() override;
};

}  // namespace win
