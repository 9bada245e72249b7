#include "win/app/resident_window.h"

namespace win {

namespace {

constexpr UINT_PTR kIdleTimer = 1;
// One idle turn works this long, so that clicks and painting wait no longer.
constexpr LONGLONG kTurnMicroseconds = 15000;

LONGLONG Microseconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

}  // namespace

bool ResidentWindow::Load() {
  if (Hwnd()) return true;
  RegisterClassOnce(kClassName);
  m_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  // Top-level and unowned: only such windows hear that the session ends.
  return CreateWin(WS_EX_TOOLWINDOW, kClassName, L"Tovrel", WS_POPUP, 0, 0, 0, 0, nullptr) != nullptr;
}

void ResidentWindow::RunWhileIdle(std::function<bool()> step) {
  if (!Load()) return;
  m_step = std::move(step);
  // A timer's message comes only when no other message waits: the idle moment.
  SetTimer(Hwnd(), kIdleTimer, USER_TIMER_MINIMUM, nullptr);
}

void ResidentWindow::IdleTurn() {
  const LONGLONG until = Microseconds() + kTurnMicroseconds;
  bool more = static_cast<bool>(m_step);
  try {
    while (more && (more = m_step()) && Microseconds() < until) {
    }
  } catch (...) {
    more = false;  // a step that throws would otherwise be called again for ever
  }
  if (!more) {
    KillTimer(Hwnd(), kIdleTimer);
    m_step = nullptr;
  }
}

LRESULT ResidentWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_listeners.Dispatch(Hwnd(), message, wParam, lParam, result)) return result;
  if (message == kTrayMessage) {
    // The tray hands over the mouse message it saw.
    if (lParam == WM_LBUTTONDOWN && onTray) onTray(1);
    if (lParam == WM_RBUTTONDOWN && onTray) onTray(2);
    return 0;
  }
  if (m_taskbarCreated != 0 && message == m_taskbarCreated) {
    if (onTaskbarCreated) onTaskbarCreated();
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      if (wParam != kIdleTimer) break;
      IdleTurn();
      return 0;
    case WM_CLOSE: return 0;  // a close request from outside would take the hot keys and the tray icon
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam && sessionEnding) sessionEnding();
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace win
