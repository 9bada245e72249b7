// frmPop: the launcher settings. The page column and the item list with its
// buttons show the core's editor and report what the user does; the detail
// frame holds the selected item's fields. Made when first shown.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/editor/item_fields.h"
#include "core/editor/page_editor.h"
#include "core/editor/scan.h"
#include "win/platform/form.h"
#include "win/platform/form_ids.h"
#include "win/hotkey/key_capture_box.h"
#include "win/platform/handles.h"

namespace win {

class frmPop : public Form<frmPop>, private core::EditorView, public core::ModelListener,
               private core::EditorSelection {
 public:
  frmPop() : Form(L"ランチャー設定", 7110, 4785, FormStyle{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                                          WS_EX_DLGMODALFRAME}) {}
  ~frmPop();

  // The editor whose state the dialog shows; reload gives the model back as
  // the files hold it (Cancel).
  void Attach(core::PageEditor& editor, std::function<void()> reload);

  // A path chosen in the New button's file browse, for the selected item.
  std::function<void(const std::wstring&)> pathBrowsed;
  // The filter text of the file dialogs.
  std::function<std::wstring()> filterText;
  // OK: the checks and the save; the core hides the dialog when it saved.
  std::function<core::SaveResult()> save;
  // The machine's files and folders, for the fields' path rules.
  core::FileSystem* files = nullptr;
  core::ShellFolders* shellFolders = nullptr;
  core::FolderBrowser* folderBrowser = nullptr;
  std::wstring programFolder;
  // The relative-path option.
  std::function<bool()> relativePaths;
  // A hot key the system refused to register.
  std::function<bool(const std::wstring&)> hotKeyRefused;
  // The scan's questions.
  core::Dialogs* dialogs = nullptr;
  // The import dialog, modal, on the current folder's drive.
  std::function<void()> importFolder;
  // The batch editor on the group of the selected item's batch file; this
  // dialog is enabled again when the editor closes.
  std::function<void(bool pageSelected, const std::wstring& pathText)> openBatch;

  // The rows of the control table.
  enum Row : size_t {
    kFraPage, kLstPage, kCmdPgAdd, kCmdPgDel, kChkPgImp, kCmdPg8, kCmdPg2,
    kChkLoc0, kChkLoc2, kChkLoc3, kChkLoc1, kLbl8, kLbl9, kLbl7, kTxtPage0, kTxtPage1,
    kFraItem, kLstItem, kLblNum, kCmd4, kCmd6, kCmdScan, kCmdBatch, kCmd8, kCmd2, kCmd5, kCmdOK, kCmdCancel,
    kFraItem2, kLblInfo,
    kLbl0, kLbl1, kLbl2, kLbl3, kLbl4, kLbl5, kLbl6, kTxtData0, kCmbPath, kTxtData1, kTxtData2, kTxtKeyCfg,
    kCmbWin0, kCmbWin1, kPicIco, kTxtData3, kHscIco,
    kCmdPath0, kCmdPath1, kCmdPath2, kCmdPath3, kCmdPath4, kCmdPath5, kCmdPath6, kCmdPath7, kCmdPath8, kCmdPath9,
    kRowCount
  };
  static constexpr int IdOf(Row row) { return kIdsPop.first + static_cast<int>(row); }
  // The right-button menu's entries.
  enum MenuId : int {
    kMnuNew = kIdsPopMenu.first, kMnuBar, kMnuCut, kMnuCopy, kMnuPaste, kMnuFind, kMnuCancel
  };

  HWND lstPage() const { return Control(kLstPage); }
  HWND lstItem() const { return Control(kLstItem); }
  HWND txtPage(int i) const { return Control(i == 0 ? kTxtPage0 : kTxtPage1); }
  HWND txtData(int i) const;
  HWND cmbPath() const { return Control(kCmbPath); }
  HWND txtKeyCfg() const { return Control(kTxtKeyCfg); }
  HWND cmbWin(int i) const { return Control(i == 0 ? kCmbWin0 : kCmbWin1); }
  HWND cmdPath(int i) const { return Control(kCmdPath0 + static_cast<size_t>(i)); }
  // chkLoc[i] stands for edge bit 2^i.
  HWND chkLoc(int i) const;

  std::span<const ControlSpec> Layout() const;
  void OnLoaded();
  bool OnCommand(int id, int code, HWND control);
  bool OnMeasureItem(MEASUREITEMSTRUCT* item);
  bool OnDrawItem(const DRAWITEMSTRUCT* item);
  HBRUSH OnCtlColor(UINT message, HDC dc, HWND control);
  bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // ModelListener: the model was loaded (start-up, Cancel).
  void PageListChanged() override { ShowPageList(); }

  // The right-button menu's choice, run as the menu or its shortcut runs it.
  void RunMenu(int id);
  // OK: checked and saved; a failed check selects and focuses what it names,
  // a failed file keeps the dialog open with the edits.
  void Ok();
  // Cancel and the close box: hidden, the model back as the files hold it.
  void Cancel();

 private:
  // EditorView
  void ShowPageList() override;
  void ShowMarks() override;
  void ShowEntry(bool keepScroll) override;
  void ShowSwappedLines(int upper, bool movedUp) override;
  void FocusList() override;
  bool BrowseKeysHeld() override;
  void BrowsePath() override;
  std::optional<core::Item> DetailFields() override;
  // EditorSelection
  void SelectItem(int page, int line) override;
  void FocusField(core::ItemField field) override;
  void Import();

  // The detail frame.
  void LoadDetail();
  bool OnDetailCommand(size_t row, int code);
  core::FieldTexts Fields() const;
  void ShowFields(const core::FieldTexts& texts);
  void WriteField(core::Field field);
  void WriteLaunch();
  void PathChanged();
  void ApplyBrowsed(const std::wstring& path);
  void SmallButton(int i);
  std::wstring Relative(const std::wstring& path) const;
  void ShowIcon(const std::wstring& file, int index);
  void DrawPreview();
  void IconScrolled(int code);
  bool DropOnField(HDROP drop, POINT at);
  void ShowRefusedKey();

  static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR data) noexcept;
  static LRESULT CALLBACK PlacementProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data) noexcept;
  LRESULT OnListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void ApplyFonts();
  int LineHeight() const;
  int LineUnder(HWND list, LPARAM point) const;
  bool OnCheckBox(HWND list, LPARAM point) const;
  void ToggleMark(HWND list, int line);
  void ShowItem();
  void SelectPageEntry();
  void DropOnList(HDROP drop);
  void AddTooltips();
  void EndDrag();

  core::PageEditor* m_editor = nullptr;
  KeyCaptureBox m_keyBox;
  HWND m_keyTip = nullptr;
  UniqueHicon m_preview;
  bool m_showing = false;  // the fields are being filled: their changes are not edits
  std::function<void()> m_reload;
  UniqueHfont m_font;
  UniqueHfont m_smallFont;
  HWND m_tips = nullptr;
  bool m_busy = false;  // code is filling the controls: their notifications are not the user's
  int m_dragSource = -1;
  bool m_dragCursor = false;
  HCURSOR m_dragPointer = nullptr;
};

}  // namespace win
