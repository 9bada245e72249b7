// One window lifecycle for every window class of the program: the object
// pointer rides in GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY, and no
// exception ever crosses user32's frames. Every class of the program shares
// one procedure, so windows of different C++ types may share a class name.
#pragma once

#include <windows.h>

#include "win/platform/busy_pointer.h"

namespace win {

class WindowTarget {
 public:
  virtual ~WindowTarget() = default;
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    WindowTarget* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<WindowTarget*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      self->m_hwnd = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
      self = reinterpret_cast<WindowTarget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    // While the program waits, every one of its windows shows the wait's pointer.
    if (message == WM_SETCURSOR && SetBusyPointer(lParam)) return TRUE;
    LRESULT result = 0;
    try {
      result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
      result = DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->m_hwnd = nullptr;
    }
    return result;
  }

  HWND m_hwnd = nullptr;
};

template <typename Derived>
class WindowBase : public WindowTarget {
 public:
  WindowBase() = default;
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;
  ~WindowBase() override { Destroy(); }

  HWND Hwnd() const { return m_hwnd; }

  void Destroy() {
    if (!m_hwnd) return;
    const HWND hwnd = m_hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    m_hwnd = nullptr;
    DestroyWindow(hwnd);
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) final {
    return static_cast<Derived*>(this)->OnMessage(message, wParam, lParam);
  }

 protected:
  static bool RegisterClassOnce(const wchar_t* className, UINT style = 0, HBRUSH background = nullptr,
                                HICON icon = nullptr) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return true;
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &WindowTarget::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background ? background : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = icon;
    wc.lpszClassName = className;
    return RegisterClassExW(&wc) != 0;
  }

  HWND CreateWin(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                 int width, int height, HWND parent) {
    return CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), static_cast<WindowTarget*>(this));
  }

  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
  }
};

}  // namespace win
