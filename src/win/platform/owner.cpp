#include "win/platform/owner.h"

namespace win {

namespace {

std::function<void()>& CloseHandler() {
  static std::function<void()> handler;
  return handler;
}

// The default procedure would destroy the owner on a close request, and every
// window it owns with it: the strips, the dialogs, the hot keys' window.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message != WM_CLOSE) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    if (CloseHandler()) CloseHandler()();
  } catch (...) {
  }
  return 0;
}

}  // namespace

void OnOwnerClose(std::function<void()> handler) { CloseHandler() = std::move(handler); }

HWND HiddenOwner() {
  static HWND owner = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TovrelOwner";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, L"TovrelOwner", L"Tovrel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }();
  return owner;
}

bool IsOwnWindow(HWND hwnd) {
  DWORD process = 0;
  return hwnd && GetWindowThreadProcessId(hwnd, &process) && process == GetCurrentProcessId();
}

}  // namespace win
