// frmVer: the options dialog. It shows the launcher's options and hands
// every change to the options controller.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/options/options_controller.h"
#include "win/app/win_desktop.h"
#include "win/hotkey/key_capture_box.h"
#include "win/platform/form.h"
#include "win/platform/form_ids.h"
#include "win/platform/handles.h"

namespace core {
class Launcher;
}

namespace win {

class frmVer : public Form<frmVer> {
 public:
  frmVer() : Form(L"オプション設定", 8235, 3750) {}
  ~frmVer();

  // The options and their rules; set before the form loads.
  void Attach(core::Launcher& launcher, core::OptionsController& controller) {
    m_launcher = &launcher;
    m_controller = &controller;
  }

  // Control ids.
  static constexpr int kIdRow0 = 1000;  // to 1011
  static constexpr int kIdMnu = 1020, kIdOptMnu0 = 1021, kIdOptMnu1 = 1022, kIdTxtMnu = 1023;
  static constexpr int kIdIcon = 1030, kIdType0 = 1031;  // to 1033
  static constexpr int kIdKey = 1040, kIdFilter = 1041, kIdBoss = 1042, kIdBossBrowse = 1043, kIdBossToggle = 1044;
  static constexpr int kIdLoc0 = 1050;    // to 1053
  static constexpr int kIdBrush0 = 1060;  // to 1066
  static constexpr int kIdShape0 = 1070;  // to 1076
  static constexpr int kIdDef = 1080, kIdOk = 1081;
  static constexpr int kIdImg = 1090, kIdLbl1 = 1091, kIdLbl2 = 1092, kIdLblKey = 1093;
  static constexpr int kIdFraType = 1100, kIdFraKey = 1101, kIdFraFilter = 1102, kIdFraBoss = 1103,
                       kIdFraLoc = 1104, kIdFraBrush = 1105, kIdLstBox = 1106;
  static_assert(kIdsVer.Holds(kIdRow0) && kIdsVer.Holds(kIdLstBox));

  // The brush frame in twips of the client area (the band rule counts from it).
  static constexpr int kBrushFrameX = 6705, kBrushFrameY = 780;

  std::span<const ControlSpec> Layout() const;
  void OnLoaded();
  bool OnCommand(int id, int code, HWND control);
  bool OnDrawItem(const DRAWITEMSTRUCT* item);
  HBRUSH OnCtlColor(UINT message, HDC dc, HWND control);
  bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // The controls show the options as they are now.
  void ShowOptions();
  void Focus(core::OptionsField field);
  // The focus on OK, as when the dialog opens.
  void FocusOk();
  void SetNewCaption(const std::wstring& caption) { m_newCaption = caption; }
  const std::wstring& NewCaption() const { return m_newCaption; }

  HWND Item(int id) const { return this->Hwnd() ? GetDlgItem(this->Hwnd(), id) : nullptr; }
  HWND lstOpt(int row) const { return Item(kIdRow0 + row); }
  HWND chkLoc(int box) const { return Item(kIdLoc0 + box); }
  HWND txtKey() const { return Item(kIdKey); }
  HWND txtFilter() const { return Item(kIdFilter); }
  HWND txtMnu() const { return Item(kIdTxtMnu); }
  HWND cmbBoss() const { return Item(kIdBoss); }
  HWND optBrush(int n) const { return Item(kIdBrush0 + n); }
  HWND optType(int n) const { return Item(kIdType0 + n); }
  // The header's second line as shown.
  const std::wstring& Revision() const { return m_revision; }

  // The dropped files of a WM_DROPFILES on the picture box.
  void DropOnPicture(HDROP drop);
  // OK or the close box.
  void Ok();

 private:
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data) noexcept;
  void Enable();
  void AddTip(HWND control, const wchar_t* text);
  void BrushPress(POINT client);
  void BrowsePicture();
  bool Checked(int id) const { return IsDlgButtonChecked(this->Hwnd(), id) == BST_CHECKED; }
  void Check(int id, bool on) { CheckDlgButton(this->Hwnd(), id, on ? BST_CHECKED : BST_UNCHECKED); }
  HFONT HeaderFont(int points, UniqueHfont& font, int& fontDpi);

  core::Launcher* m_launcher = nullptr;
  core::OptionsController* m_controller = nullptr;
  KeyCaptureBox m_key;
  Win32Dialogs m_beeper;
  HWND m_tips = nullptr;
  bool m_filling = false;
  std::wstring m_revision;
  std::wstring m_newCaption = L"&New";
  UniqueHfont m_titleFont, m_revisionFont;
  int m_titleDpi = 0, m_revisionDpi = 0;
};

}  // namespace win
