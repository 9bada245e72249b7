#include "win/menu/frm_dlg.h"

namespace win {

namespace {

const ControlSpec kLayout[] = {
    {L"STATIC", L"アイコン取得中...", SS_CENTER | SS_CENTERIMAGE, 0, 0, 1455, 345, 0},
};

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

}  // namespace win
