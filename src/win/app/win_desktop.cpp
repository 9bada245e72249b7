#include "win/app/win_desktop.h"

#include "win/platform/layout.h"

#include <shellapi.h>

#include <cstring>

#include "win/platform/file_dialog.h"
#include "win/platform/input_box.h"
#include "win/platform/owner.h"

namespace win {

int Win32Dialogs::Message(const std::wstring& text, const std::wstring& caption, unsigned style) {
  return MessageBoxW(m_owner, text.c_str(), caption.c_str(), style | MB_SETFOREGROUND);
}

void Win32Dialogs::Beep() { MessageBeep(MB_OK); }

std::optional<std::wstring> Win32Dialogs::Input(const std::wstring& prompt, const std::wstring& title,
                                                const std::wstring& initial) {
  return InputBox(m_owner, prompt, title, initial);
}

bool Win32Clipboard::SetText(const std::wstring& text) {
  // Another program may hold the clipboard for a moment.
  bool opened = false;
  for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
    // An owner window, or the emptied clipboard would refuse the new data.
    opened = OpenClipboard(HiddenOwner()) != FALSE;
    if (!opened) Sleep(20);
  }
  if (!opened) return false;
  EmptyClipboard();
  bool ok = false;
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!ok) GlobalFree(memory);  // the clipboard owns it only after a successful set
  }
  CloseClipboard();
  return ok;
}

std::optional<std::wstring> Win32ClipboardText::Text() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
  bool opened = false;
  for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
    opened = OpenClipboard(HiddenOwner()) != FALSE;
    if (!opened) Sleep(20);
  }
  if (!opened) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Up to the first NUL, never past the block.
      const size_t limit = GlobalSize(data) / sizeof(wchar_t);
      text = std::wstring(chars, wcsnlen(chars, limit));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring Win32FilePicker::Open(const std::wstring& title, const std::wstring& filter) {
  return OpenFileDialog(title, filter);
}

core::ScreenMetrics Win32Screen::Metrics() {
  core::ScreenMetrics m;
  m.widthPx = GetSystemMetrics(SM_CXSCREEN);
  m.heightPx = GetSystemMetrics(SM_CYSCREEN);
  // Twips per pixel as the program has always counted them: whole numbers.
  m.twipsPerPixelX = m.twipsPerPixelY = TwipsPerPixelAt(SystemDpi());
  return m;
}

namespace {

core::Rect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) noexcept {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  try {
    reinterpret_cast<std::vector<core::Monitor>*>(data)->push_back(
        core::Monitor{FromRect(info.rcMonitor), FromRect(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::vector<core::Monitor> DisplayMonitors() {
  std::vector<core::Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

core::FrontWindow Win32Monitors::Foreground() {
  core::FrontWindow front;
  HWND window = GetForegroundWindow();
  if (!window) return front;
  front.id = ToWindowId(window);
  front.visible = IsWindowVisible(window) != FALSE;
  front.minimised = IsIconic(window) != FALSE;
  front.ownProcess = IsOwnWindow(window);
  front.desktop = window == GetDesktopWindow() || window == GetShellWindow();
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  front.className = name;
  RECT client{};
  if (GetClientRect(window, &client)) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    front.client = FromRect(client);
  }
  return front;
}

// https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-shqueryusernotificationstate
core::ShellState Win32Monitors::Shell() {
  QUERY_USER_NOTIFICATION_STATE state{};
  if (FAILED(SHQueryUserNotificationState(&state))) return core::ShellState::Normal;
  switch (state) {
    case QUNS_BUSY:
    case QUNS_RUNNING_D3D_FULL_SCREEN: return core::ShellState::FullScreen;
    case QUNS_PRESENTATION_MODE: return core::ShellState::Presentation;
    default: return core::ShellState::Normal;
  }
}

}  // namespace win
