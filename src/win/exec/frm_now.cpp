#include "win/exec/frm_now.h"

#include "win/platform/owner.h"
#include "win/platform/ui.h"

namespace win {

namespace {
constexpr wchar_t kClass[] = L"TovrelNow";
constexpr UINT_PTR kTimerId = 1;
constexpr int kWidth = 3600, kHeight = 1140;  // client area, twips
}  // namespace

std::wstring GeneralDateTime() {
  wchar_t date[64] = {}, time[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 64);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, 64);
  return std::wstring(date) + L" " + time;
}

frmNow::frmNow(core::WindowId& lastActiveWindow, std::function<bool()> adjustOn, std::function<void()> refit)
    : m_lastActiveWindow(lastActiveWindow), m_adjustOn(std::move(adjustOn)), m_refit(std::move(refit)) {}

bool frmNow::Load() {
  if (Hwnd()) return true;
  RegisterClassOnce(kClass);
  // Not a pop-up: the system places overlapped windows where new windows go.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  RECT rect{0, 0, TwipsToPixels(kWidth), TwipsToPixels(kHeight, false)};
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  if (!CreateWin(exStyle, kClass, L"日付と時刻", style, CW_USEDEFAULT, CW_USEDEFAULT, rect.right - rect.left,
                 rect.bottom - rect.top, HiddenOwner()))
    return false;
  SetTimer(Hwnd(), kTimerId, 250, nullptr);
  return true;
}

// The controls come with the first showing: a resident program that never
// shows the window does not pay for the common controls.
void frmNow::CreateControls() {
  if (lblNow) return;
  lblNow = CreateControl(Hwnd(), L"STATIC", L"", SS_CENTER | SS_NOPREFIX, 120, 150, kWidth - 240, 300, 100);
  cmdOK = CreateControl(Hwnd(), L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, (kWidth - 1215) / 2, 600, 1215,
                        375, IDOK);
}

void frmNow::ShowNow() {
  if (!Load()) return;
  CreateControls();
  MessageBeep(MB_ICONQUESTION);
  SetWindowTextW(lblNow, GeneralDateTime().c_str());
  ShowWindow(Hwnd(), SW_SHOWNORMAL);
  RegisterModeless(Hwnd());
  SetWindowPos(Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(Hwnd());
  SetFocus(cmdOK);
}

void frmNow::Hide() {
  ShowWindow(Hwnd(), SW_HIDE);
  UnregisterModeless(Hwnd());
}

void frmNow::Unload() {
  UnregisterModeless(Hwnd());
  lblNow = cmdOK = nullptr;
  Destroy();
}

void frmNow::Tick() {
  if (lblNow && IsWindowVisible(Hwnd())) SetWindowTextW(lblNow, GeneralDateTime().c_str());
  const HWND foreground = GetForegroundWindow();
  const bool adjust = m_adjustOn && m_adjustOn();
  if (m_tracker.Tick(ToWindowId(foreground), IsOwnWindow(foreground), adjust, m_lastActiveWindow) && m_refit)
    m_refit();
  if (onTick) onTick();
}

LRESULT frmNow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimerId) Tick();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) Hide();
      return 0;
    case WM_CLOSE:  // the close box only hides the window
      Hide();
      return 0;
    case WM_DESTROY:
      KillTimer(Hwnd(), kTimerId);
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace win
