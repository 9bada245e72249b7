#include "win/menu/frm_dlg.h"

namespace win {

namespace {

constexpr UINT_PTR kIdleTimer = 1;
// One idle turn works this long, so that clicks and painting wait no longer.
constexpr LONGLONG kTurnMicroseconds = 15000;

const ControlSpec kLayout[] = {
    {L"STATIC", L"アイコン取得中...", SS_CENTER | SS_CENTERIMAGE, 0, 0, 1455, 345, 0},
};

LONGLONG Microseconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

}  // namespace

std::span<const ControlSpec> frmDlg::Layout() const { return kLayout; }

void frmDlg::ShowNotice(bool on) {
  if (!on) {
    if (Hwnd()) ShowWindow(Hwnd(), SW_HIDE);
    return;
  }
  if (!Load()) return;
  SetWindowPos(Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(Hwnd());
}

void frmDlg::RunWhileIdle(std::function<bool()> step) {
  if (!Load()) return;
  m_step = std::move(step);
  // A timer's message comes only when no other message waits: the idle moment.
  SetTimer(Hwnd(), kIdleTimer, USER_TIMER_MINIMUM, nullptr);
}

bool frmDlg::OnOtherMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_TIMER || wParam != kIdleTimer) return false;
  result = 0;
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
  return true;
}

}  // namespace win
