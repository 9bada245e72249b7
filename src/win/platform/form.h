// Forms: the dialog-like windows of the program. The close box only hides a
// form; its controls come from a table in twips and are laid out again when
// the window moves to a monitor of another DPI; the messages a form handles
// most are cracked into member functions the derived form defines when it
// needs them (a form that defines none gets the default handling).
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "win/platform/layout.h"
#include "win/platform/message_listeners.h"
#include "win/platform/message_loop.h"
#include "win/platform/owner.h"
#include "win/platform/window_base.h"

namespace win {

struct FormStyle {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD exStyle = WS_EX_DLGMODALFRAME;
  int background = COLOR_BTNFACE;  // a system colour, or -1 for black
};

template <typename D>
class Form : public WindowBase<D> {
 public:
  Form(std::wstring caption, int widthTwips, int heightTwips, FormStyle style = {})
      : m_caption(std::move(caption)), m_width(widthTwips), m_height(heightTwips), m_style(style) {}

  bool Load() {
    if (this->Hwnd()) return true;
    const wchar_t* className = m_style.background < 0 ? L"TovrelBlackForm" : L"TovrelForm";
    HBRUSH background = m_style.background < 0 ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))
                                               : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(m_style.background + 1));
    this->RegisterClassOnce(className, 0, background, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    m_dpi = DpiOf(nullptr);
    const SIZE size = WindowSizeForClient(m_width, m_height, m_style.style, m_style.exStyle, m_dpi);
    if (!this->CreateWin(m_style.exStyle, className, m_caption.c_str(), m_style.style,
                         (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2,
                         size.cx, size.cy, HiddenOwner()))
      return false;
    // Created on the primary monitor; its DPI may differ from the system's.
    const int actual = DpiOf(this->Hwnd());
    if (actual != m_dpi) {
      m_dpi = actual;
      const SIZE resized = WindowSizeForClient(m_width, m_height, m_style.style, m_style.exStyle, m_dpi);
      SetWindowPos(this->Hwnd(), nullptr, 0, 0, resized.cx, resized.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_controls = CreateControls(this->Hwnd(), Self().Layout(), m_dpi);
    Self().OnLoaded();
    return true;
  }
  void Unload() {
    if (this->Hwnd()) UnregisterModeless(this->Hwnd());
    this->Destroy();
    m_controls.clear();
  }
  void Show() {
    if (!Load()) return;
    ShowWindow(this->Hwnd(), SW_SHOWNORMAL);
    RegisterModeless(this->Hwnd(), [this](MSG& msg) { return Self().PreTranslate(msg); });
    SetForegroundWindow(this->Hwnd());
  }
  void Hide() {
    if (!this->Hwnd()) return;
    ShowWindow(this->Hwnd(), SW_HIDE);
    UnregisterModeless(this->Hwnd());
    if (onHide) onHide();
  }
  bool Visible() const { return this->Hwnd() && IsWindowVisible(this->Hwnd()); }
  int Dpi() const { return m_dpi; }
  HWND Control(size_t row) const { return row < m_controls.size() ? m_controls[row] : nullptr; }

  // Told when the form hides (the close box included).
  std::function<void()> onHide;
  // Objects that see the form's messages first (the hot keys hear WM_HOTKEY here).
  MessageListeners& Listeners() { return m_listeners; }

  // What a derived form may define; these defaults handle nothing.
  std::span<const ControlSpec> Layout() const { return {}; }
  void OnLoaded() {}
  bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
  // The close box; true when the form dealt with it itself.
  bool OnClose() { return false; }
  bool OnNotify(NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
  bool OnMeasureItem(MEASUREITEMSTRUCT* /*item*/) { return false; }
  bool OnDrawItem(const DRAWITEMSTRUCT* /*item*/) { return false; }
  // A brush for the control's background, or null for the default.
  HBRUSH OnCtlColor(UINT /*message*/, HDC /*dc*/, HWND /*control*/) { return nullptr; }
  bool OnOtherMessage(UINT /*message*/, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }
  // A message of the program's loop while the form is shown, before it is
  // translated; true when used up. The default gives the dialog keys.
  bool PreTranslate(MSG& msg) { return IsDialogMessageW(this->Hwnd(), &msg) != FALSE; }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (m_listeners.Dispatch(this->Hwnd(), message, wParam, lParam, result)) return result;
    switch (message) {
      case WM_CLOSE:  // the close box only hides the window, unless the form takes it
        // Hidden, it has no close box: the request comes from outside (a
        // tool closing every window of the program) and changes nothing.
        if (Visible() && !Self().OnClose()) Hide();
        return 0;
      case WM_COMMAND:
        if (Self().OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
        break;
      case WM_NOTIFY:
        if (Self().OnNotify(reinterpret_cast<NMHDR*>(lParam), result)) return result;
        break;
      case WM_MEASUREITEM:
        if (Self().OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
        break;
      case WM_DRAWITEM:
        if (Self().OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORLISTBOX:
        if (HBRUSH brush = Self().OnCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
          return reinterpret_cast<LRESULT>(brush);
        break;
      case WM_DPICHANGED:
        Relayout(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
      default: break;
    }
    if (Self().OnOtherMessage(message, wParam, lParam, result)) return result;
    return this->Default(message, wParam, lParam);
  }

  // The form at another DPI: its size and its controls.
  void Relayout(int dpi, const RECT* suggested) {
    if (dpi <= 0) return;
    m_dpi = dpi;
    if (suggested) {
      SetWindowPos(this->Hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      const SIZE size = WindowSizeForClient(m_width, m_height, m_style.style, m_style.exStyle, dpi);
      SetWindowPos(this->Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LayControls(this->Hwnd(), Self().Layout(), m_controls, dpi);
    InvalidateRect(this->Hwnd(), nullptr, TRUE);
  }

 protected:
  D& Self() { return static_cast<D&>(*this); }
  const D& Self() const { return static_cast<const D&>(*this); }

  std::wstring m_caption;
  int m_width, m_height;
  FormStyle m_style;
  int m_dpi = 96;
  std::vector<HWND> m_controls;
  MessageListeners m_listeners;
};

}  // namespace win
