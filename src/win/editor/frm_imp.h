// frmImp, the folder import: a drive list, a folder list that descends on one
// click, the search condition and OK. It shows the core's folder lines and
// hands OK to the core's import.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/editor/folder_import.h"
#include "win/platform/form.h"
#include "win/platform/form_ids.h"

namespace win {

class frmImp : public Form<frmImp>, private core::ImportHost {
 public:
  struct Services {
    core::LauncherModel& model;
    core::FileSystem& fs;
    core::Dialogs& dialogs;
    std::function<core::ImportSettings()> settings;
  };
  explicit frmImp(Services services)
      : Form(L"登録アイテムの検索", 4215, 4215), m_services(std::move(services)) {}

  // Opens on the folder with the first condition. Modal over a window: that
  // window takes no input while the dialog is open, and the call returns
  // when the dialog has closed.
  void Open(const std::wstring& folder, HWND modalOver = nullptr);
  // How often a long search lets the window repaint and looks at Esc.
  DWORD pumpMilliseconds = 100;
  // The found files are on this page (before the dialog closes).
  std::function<void(int page)> onImported;

  // The folder list's open folder.
  const std::wstring& Folder() const { return m_folder; }
  void SetFolder(const std::wstring& folder);
  // A click on the folder list's line, or Right on the highlighted one.
  void OpenLine(int line);
  void DriveChosen();
  void DroppedPath(const std::wstring& path);
  void Ok();

  static constexpr int kIdDrive = kIdsImp.first, kIdSub = kIdDrive + 1, kIdDir = kIdDrive + 2,
                       kIdLabel = kIdDrive + 3, kIdCondition = kIdDrive + 4;
  HWND drvImp() const { return Control(0); }
  HWND chkImp() const { return Control(1); }
  HWND dirImp() const { return Control(2); }
  HWND lbl1() const { return Control(3); }
  HWND cmbImp() const { return Control(4); }
  HWND cmdImp(size_t i) const { return i < 2 ? Control(5 + i) : nullptr; }

  std::span<const ControlSpec> Layout() const { return kLayout; }
  void OnLoaded();
  bool OnCommand(int id, int code, HWND control);
  bool OnClose() {
    Close();
    return true;
  }
  bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool PreTranslate(MSG& msg);

 private:
  // core::ImportHost
  void SetBusy(bool busy) override;
  bool KeepWalking(size_t filesFound) override;

  // Hides the dialog, the window it was modal over usable again first, so
  // that this window is the one activated.
  void Close();
  void FillDrives();
  void SelectDrive(const std::wstring& root);
  std::wstring CurrentRoot() const;

  static constexpr std::array<ControlSpec, 7> kLayout{{
      {L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 120, 120, 1695, 2400, kIdDrive},
      {L"BUTTON", L"サブフォルダも検索する", BS_AUTOCHECKBOX | WS_TABSTOP, 1920, 120, 2295, 315, kIdSub},
      {L"LISTBOX", L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 120, 480, 3975, 2790, kIdDir,
       WS_EX_CLIENTEDGE},
      {L"STATIC", L"検索条件", SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN | SS_NOPREFIX, 120, 3360, 975, 315, kIdLabel},
      {L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 1080, 3360, 3015, 2400,
       kIdCondition},
      {L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 1320, 3825, 1335, 300, IDOK},
      {L"BUTTON", L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 2760, 3825, 1335, 300, IDCANCEL},
  }};

  Services m_services;
  std::wstring m_folder;
  std::vector<core::FolderLine> m_lines;
  bool m_busy = false;
  bool m_escape = false;  // pressed during the search
  DWORD m_lastPump = 0;
  HWND m_modalOver = nullptr;
};

}  // namespace win
