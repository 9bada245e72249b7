// frmDlg: the notice "アイコン取得中..." shown while icons load: no caption
// bar, so it cannot be moved, and disabled, so it takes no clicks. Made when
// first shown.
#pragma once

#include <span>

#include "win/platform/form.h"

namespace win {

class frmDlg : public Form<frmDlg> {
 public:
  frmDlg()
      : Form(L"", 1455, 345,
             FormStyle{WS_POPUP | WS_DLGFRAME | WS_DISABLED, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, COLOR_BTNFACE}) {}

  std::span<const ControlSpec> Layout() const;

  // Shown on top without taking the focus from where the user works.
  void ShowNotice(bool on);
};

}  // namespace win
