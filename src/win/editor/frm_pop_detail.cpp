// frmPop's detail frame: the selected item's fields, their buttons and drops,
// and OK.
#include "win/editor/frm_pop.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "core/exec/commands.h"
#include "core/platform/dialog_filter.h"
#include "core/settings/paths.h"
#include "win/menu/icon_source.h"
#include "win/platform/file_dialog.h"
#include "win/platform/message_loop.h"
#include "win/platform/ui.h"

namespace win {

namespace {

// Each filter is pairs of a description line and a pattern line, separated by \r\n. It is given to
// core::DialogFilter before OpenFileDialog sees it.
constexpr wchar_t kAllFiles[] = L"全てのファイル(*.*)\r\n*.*";
constexpr wchar_t kIconFiles[] = L"アイコンファイル\r\n*.exe;*.dll;*.scr;*.ico\r\n全てのファイル(*.*)\r\n*.*";
constexpr wchar_t kRefusedKey[] = L"このホットキーは他のプログラムが使用中です。";

// With index -1 and no output arrays, ExtractIconExW returns how many icons the file holds: 0 for
// a file with none or one that cannot be read. ShowIcon uses it for the scroll range, SmallButton
// to reject icon-less files, and core::Hyouzi receives it as a callback.
int IconCount(const std::wstring& file) {
  return static_cast<int>(ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0));
}

// CB_GETCURSEL gives CB_ERR (-1) when nothing is selected. That reads as entry 0, so an unselected
// size or priority box counts as its first entry.
int ComboIndex(HWND combo) {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return index < 0 ? 0 : static_cast<int>(index);
}

}  // namespace

// kTxtData3 is not next to kTxtData2 in Row, because the key box, the combos and the icon picture
// lie between them. A table is used instead of adding to kTxtData0. Any i outside 0..3 gives
// nullptr.
HWND frmPop::txtData(int i) const {
  static constexpr Row kRows[] = {kTxtData0, kTxtData1, kTxtData2, kTxtData3};
  return (i >= 0 && i < 4) ? Control(kRows[i]) : nullptr;
}

// Fills the fixed combo lists, limits and hooks the boxes, and creates the refused-key tool tip.
// Fields and WriteLaunch read the combos through ComboIndex, so the lists must be filled before
// any item is shown.
void frmPop::LoadDetail() {
  for (const wchar_t* command : core::kPathCommands)
    SendMessageW(cmbPath(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(command));
  for (const wchar_t* size : {L"標準", L"最小化", L"最大化"})
    SendMessageW(cmbWin(0), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  for (const wchar_t* priority : {L"Normal", L"Lower", L"Higher"})
    SendMessageW(cmbWin(1), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(priority));
  // Starting both combos on entry 0 makes an untouched dialog read size 0 and priority 0.
  for (int i = 0; i < 2; ++i) SendMessageW(cmbWin(i), CB_SETCURSEL, 0, 0);
  // What the files give back of a value.
  for (int i = 0; i < 3; ++i) SendMessageW(txtData(i), EM_LIMITTEXT, core::kIniValueLimit, 0);
  // The path combo's edit part gets the same limit as the three text boxes.
  SendMessageW(cmbPath(), CB_LIMITTEXT, core::kIniValueLimit, 0);
  m_keyBox.Attach(txtKeyCfg());
  HookKeyText(txtData(3));
  // The icon bar starts at range 0..0, position 0, until ShowIcon sets a range from the shown
  // file's icon count.
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
  SetScrollInfo(Control(kHscIco), SB_CTL, &info, TRUE);
  // The refused-key note: a tool tip of its own on the hot-key box, shown
  // only while the shown key is one the system refused.
  m_keyTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  // If creation fails, m_keyTip stays null and ShowRefusedKey returns at once, so the note is
  // simply never shown.
  if (m_keyTip) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId a window handle, here the kLbl4 label, and TTF_SUBCLASS lets the tip
    // watch that window's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(Control(kLbl4));
    tool.lpszText = const_cast<wchar_t*>(kRefusedKey);
    SendMessageW(m_keyTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tip is added inactive; only ShowRefusedKey turns it on.
    SendMessageW(m_keyTip, TTM_ACTIVATE, FALSE, 0);
  }
}

// Only static controls whose ids fall in IdOf(kLbl0)..IdOf(kLbl6) are coloured, which covers the
// seven consecutive caption rows. The returned system brush paints their background. Any other
// control gets nullptr and keeps its default colours.
HBRUSH frmPop::OnCtlColor(UINT message, HDC dc, HWND control) {
  if (message != WM_CTLCOLORSTATIC) return nullptr;
  const int id = GetDlgCtrlID(control);
  if (id < IdOf(kLbl0) || id > IdOf(kLbl6)) return nullptr;
  SetBkColor(dc, GetSysColor(COLOR_APPWORKSPACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_APPWORKSPACE);
}

// Reads the seven shown values back from the controls in FieldTexts order: title, path, folder,
// args, hot key, size index, priority index.
core::FieldTexts frmPop::Fields() const {
  return core::FieldTexts{WindowText(txtData(0)), WindowText(cmbPath()), WindowText(txtData(1)),
                          WindowText(txtData(2)), WindowText(txtKeyCfg()), ComboIndex(cmbWin(0)),
                          ComboIndex(cmbWin(1))};
}

// Setting the edit texts raises change notifications. Callers set m_showing first so those are not
// written back as edits.
void frmPop::ShowFields(const core::FieldTexts& t) {
  SetWindowTextW(txtData(0), t.title.c_str());
  SetWindowTextW(cmbPath(), t.path.c_str());
  SetWindowTextW(txtData(1), t.folder.c_str());
  SetWindowTextW(txtData(2), t.args.c_str());
  m_keyBox.SetText(t.hotKey);
  SendMessageW(cmbWin(0), CB_SETCURSEL, static_cast<WPARAM>(t.winSize), 0);
  SendMessageW(cmbWin(1), CB_SETCURSEL, static_cast<WPARAM>(t.priority), 0);
}

// Returns nullopt before the window exists. The launch value packs size plus ten times priority.
// For example, size 2 with priority 1 gives 12. The icon is always left at core::kDefaultIcon
// here.
std::optional<core::Item> frmPop::DetailFields() {
  if (!Hwnd()) return std::nullopt;
  const core::FieldTexts t = Fields();
  return core::Item{t.title, t.path, t.folder, t.args, t.hotKey, t.winSize + 10 * t.priority, true, core::kDefaultIcon};
}

// Fills every detail control from core::Hyouzi's view of the selection. m_showing is held for the
// whole fill so WriteField, WriteLaunch and PathChanged ignore the notifications it causes. With
// no item, the info label is described from an empty path.
void frmPop::ShowItem() {
  if (!m_editor || !Hwnd() || !files) return;
  m_showing = true;
  const core::DetailView v = core::Hyouzi(*m_editor, *files, IconCount);
  ShowFields(core::FieldTexts{v.title, v.path, v.folder, v.args, v.hotKey, v.winSize, v.priority});
  ShowIcon(v.iconFile, v.iconIndex);
  SetWindowTextW(Control(kLblNum), v.number.c_str());
  SetWindowTextW(Control(kLblInfo), core::DescribePath(v.item ? v.path : std::wstring(),
                                                       core::DescriptionColumn::Launcher, *files).c_str());
  ShowRefusedKey();
  m_showing = false;
}

// An empty key, or no hotKeyRefused callback, counts as not refused. Both the tool tip's
// activation and the kLbl4 caption follow the same flag.
void frmPop::ShowRefusedKey() {
  if (!m_keyTip) return;
  const std::wstring key = WindowText(txtKeyCfg());
  const bool refused = !key.empty() && hotKeyRefused && hotKeyRefused(key);
  SendMessageW(m_keyTip, TTM_ACTIVATE, refused, 0);
  SetWindowTextW(Control(kLbl4), refused ? L" ホットキー (使用中)" : L" ホットキー");
}

// The bar is disabled while its values are set, and IconScrolled ignores a disabled bar. For
// example, a file with 5 icons shown at index 3 gives range 0..4 at position 3. An empty file, or
// one with no icons, gives 0..0 at 0 and shows core::kDefaultIconFile in the box.
void frmPop::ShowIcon(const std::wstring& file, int index) {
  HWND bar = Control(kHscIco);
  EnableWindow(bar, FALSE);  // setting the values is no scroll of the user's
  const int count = file.empty() ? 0 : IconCount(file);
  SetWindowTextW(txtData(3), file.empty() ? core::kDefaultIconFile : file.c_str());
  // SCROLLINFO's fields in order are cbSize, fMask, nMin, nMax, nPage, nPos and nTrackPos.
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, count > 0 ? count - 1 : 0, 0, count > 0 ? index : 0, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  EnableWindow(bar, TRUE);
  DrawPreview();
}

// Takes the file from the icon box and the index from the bar's position. For the default name or
// a missing file, `small` stays null and STM_SETICON clears the picture.
void frmPop::DrawPreview() {
  const std::wstring file = WindowText(txtData(3));
  const int index = GetScrollPos(Control(kHscIco), SB_CTL);
  HICON small = nullptr;
  if (file != core::kDefaultIconFile && files && files->Exists(file))
    ExtractIconExW(file.c_str(), index, nullptr, &small, 1);
  // The static gets the new icon before m_preview.reset, so it is never left showing the handle
  // m_preview held before.
  SendMessageW(Control(kPicIco), STM_SETICON, reinterpret_cast<WPARAM>(small), 0);
  m_preview.reset(small);
}

// Page moves step one icon, the same as line moves. Codes not listed, such as SB_ENDSCROLL, return
// without redrawing or writing. The result is clamped: on range 0..4 at position 4, SB_LINERIGHT
// gives 5, which is clamped back to 4.
void frmPop::IconScrolled(int code) {
  HWND bar = Control(kHscIco);
  if (!IsWindowEnabled(bar)) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &info);
  int pos = info.nPos;
  switch (code) {
    case SB_LINELEFT: case SB_PAGELEFT: --pos; break;
    case SB_LINERIGHT: case SB_PAGERIGHT: ++pos; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_LEFT: pos = info.nMin; break;
    case SB_RIGHT: pos = info.nMax; break;
    default: return;
  }
  pos = std::clamp(pos, info.nMin, info.nMax);
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  DrawPreview();
  WriteField(core::Field::Icon);
}

// Copies one control's text into the selected item through the core. It does nothing while
// m_showing is set or no editor is attached.
void frmPop::WriteField(core::Field field) {
  if (m_showing || !m_editor) return;
  std::wstring value;
  switch (field) {
    case core::Field::Title: value = WindowText(txtData(0)); break;
    case core::Field::Folder: value = WindowText(txtData(1)); break;
    case core::Field::Args: value = WindowText(txtData(2)); break;
    case core::Field::HotKey: value = WindowText(txtKeyCfg()); break;
    case core::Field::Path: value = WindowText(cmbPath()); break;
    case core::Field::Icon: {
      const std::wstring file = WindowText(txtData(3));
      // The default icon name is stored as an empty file, so the model never holds the shown
      // placeholder.
      core::WriteIcon(*m_editor, file == core::kDefaultIconFile ? std::wstring() : file,
                      GetScrollPos(Control(kHscIco), SB_CTL));
      return;
    }
    case core::Field::Launch: WriteLaunch(); return;
  }
  // If core::ExpandFolderShortcut turns the folder or args text into a folder, setting the box
  // re-enters WriteField through EN_CHANGE with the expanded text. Returning here stops the short
  // form from being written as well. The caret is moved to the end of the new text.
  if (field == core::Field::Folder || field == core::Field::Args) {
    HWND edit = txtData(field == core::Field::Folder ? 1 : 2);
    if (shellFolders) {
      if (auto folder = core::ExpandFolderShortcut(value, relativePaths && relativePaths(), programFolder, *shellFolders)) {
        SetWindowTextW(edit, folder->c_str());  // comes back here with the folder
        SendMessageW(edit, EM_SETSEL, folder->size(), folder->size());
        return;
      }
    }
  }
  // A list box has no way to change a line's text, so a written title replaces its line: delete,
  // insert at the same index, restore the mark in the item data (1 checked, 0 not), and reselect.
  // Both flags keep the list's own notifications from counting as the user's.
  if (core::WriteBack(*m_editor, field, value) && field == core::Field::Title) {
    // The item's line follows its title.
    const int line = m_editor->SelectedLine();
    const core::ItemLine shown = m_editor->LineOf(line);
    m_showing = true;
    m_busy = true;
    SendMessageW(lstItem(), LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    SendMessageW(lstItem(), LB_INSERTSTRING, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(shown.text.c_str()));
    SendMessageW(lstItem(), LB_SETITEMDATA, static_cast<WPARAM>(line), shown.checked ? 1 : 0);
    SendMessageW(lstItem(), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    m_busy = false;
    m_showing = false;
  }
  if (field == core::Field::HotKey) ShowRefusedKey();
}

// Both combos are written in one call, whichever of them changed.
void frmPop::WriteLaunch() {
  if (m_showing || !m_editor) return;
  core::WriteLaunch(*m_editor, ComboIndex(cmbWin(0)), ComboIndex(cmbWin(1)));
}

// core::PathChange may rewrite both title and path. Only boxes whose text differs are set, and
// setting the title box writes the new title through its EN_CHANGE. The info label is then
// described from the path box as it now reads.
void frmPop::PathChanged() {
  if (m_showing || !m_editor || !files) return;
  const core::FieldTexts shown = Fields();
  const auto changed =
      core::PathChange(*m_editor, shown, relativePaths && relativePaths(), programFolder, *files, shellFolders);
  if (!changed) return;
  if (changed->title != shown.title) SetWindowTextW(txtData(0), changed->title.c_str());
  if (changed->path != shown.path) SetWindowTextW(cmbPath(), changed->path.c_str());
  WriteField(core::Field::Path);
  SetWindowTextW(Control(kLblInfo),
                 core::DescribePath(WindowText(cmbPath()), core::DescriptionColumn::Launcher, *files).c_str());
}

// The text is returned unchanged when the relative-path option is off or has no callback.
// Otherwise it is made relative to programFolder with backslashes.
std::wstring frmPop::Relative(const std::wstring& path) const {
  if (!relativePaths || !relativePaths()) return path;
  return core::ToRelativePath(programFolder, path, L'\\');
}

void frmPop::ApplyBrowsed(const std::wstring& path) {
  const core::Item* stored = m_editor ? m_editor->SelectedItem() : nullptr;
  if (!stored || !files) return;
  // The item is copied first because PathChanged writes into the model and would change what
  // `stored` points at.
  const core::Item before = *stored;
  core::FieldTexts t = Fields();
  const bool focusTitle = core::ApplyBrowsedPath(t, before, path, *files);
  SetWindowTextW(cmbPath(), t.path.c_str());
  PathChanged();
  SetWindowTextW(txtData(1), t.folder.c_str());
  // When core::ApplyBrowsedPath asks for it, all other fields are replaced too. These assignments
  // come after PathChanged, so t.title wins over any title PathChanged set. CB_SETCURSEL sends no
  // CBN_SELCHANGE, so the launch value is written explicitly.
  if (focusTitle) {
    SetWindowTextW(txtData(0), t.title.c_str());
    SetWindowTextW(txtData(2), t.args.c_str());
    m_keyBox.SetText(t.hotKey);
    WriteField(core::Field::HotKey);
    SendMessageW(cmbWin(0), CB_SETCURSEL, static_cast<WPARAM>(t.winSize), 0);
    SendMessageW(cmbWin(1), CB_SETCURSEL, static_cast<WPARAM>(t.priority), 0);
    WriteLaunch();
    SetFocus(txtData(0));
  }
  InvalidateRect(lstItem(), nullptr, TRUE);
}

// `i` is the button's offset from kCmdPath0, 0..9. Button 8, the icon browse, is decided by
// core::IconBrowseFor before the check below, so it runs even when no plain item is selected.
void frmPop::SmallButton(int i) {
  if (!m_editor || !files) return;
  const core::FieldTexts t = Fields();
  if (i == 8) {
    switch (core::IconBrowseFor(*m_editor, t.title)) {
      case core::IconBrowse::Browse: {
        const std::wstring file =
            Relative(OpenFileDialog(L"アイコンファイルの参照", core::DialogFilter(kIconFiles), Hwnd()));
        if (file.empty() || !files->Exists(file)) return;
        // A file that exists but has no icons is shown as the default icon, with an empty file.
        ShowIcon(IconCount(file) > 0 ? file : std::wstring(), 0);
        WriteField(core::Field::Icon);
        return;
      }
      case core::IconBrowse::Beep:
        if (dialogs) dialogs->Beep();
        return;
      case core::IconBrowse::Ignore: return;
    }
  }
  if (m_editor->BossSelected() || !m_editor->SelectedItem()) return;
  switch (i) {
    case 0: SetWindowTextW(txtData(0), core::FileTitle(t.title, false, *files).c_str()); break;
    case 1: SetWindowTextW(txtData(0), core::FolderNameTitle(t.path, t.folder, t.args, *files).c_str()); break;
    case 2: BrowsePath(); break;
    case 6:
      if (folderBrowser) {
        const std::wstring folder = core::BrowseFolder(L"開きたいフォルダを指定して下さい", *folderBrowser);
        if (!folder.empty()) ApplyBrowsed(Relative(folder));
      }
      break;
    case 3:
      if (folderBrowser) {
        const std::wstring folder = core::BrowseFolder(L"作業フォルダを指定して下さい。", *folderBrowser);
        if (!folder.empty()) SetWindowTextW(txtData(1), Relative(folder).c_str());
      }
      break;
    case 4: SetWindowTextW(txtData(1), core::FolderOf(t.path, true, *files).c_str()); break;
    case 5: {
      const std::wstring file = OpenFileDialog(L"ファイルの参照", core::DialogFilter(kAllFiles), Hwnd());
      if (file.empty()) break;
      const std::wstring chosen = Relative(file);
      SetWindowTextW(txtData(2), chosen.c_str());
      // For the Terminate App command with an automatic title, the title is built from the chosen
      // file's last component.
      if (t.path == L"Terminate App" && core::IsAutoTitle(t.title))
        SetWindowTextW(txtData(0), (core::LastComponent(chosen, true, *files) + L"の終了").c_str());
      break;
    }
    case 7:
      ShowIcon(std::wstring(), 0);
      WriteField(core::Field::Icon);
      break;
    case 9:
      // A conversion can change several fields, so the whole item is shown again.
      if (core::ConvertSelectedPaths(*m_editor, programFolder)) ShowItem();
      break;
    default: break;
  }
}

// Every row passed here is reported as handled. EM_SETSEL is posted rather than sent so that
// select-all runs after the focusing click has placed the caret.
bool frmPop::OnDetailCommand(size_t row, int code) {
  switch (row) {
    case kTxtData0:
    case kTxtData1:
    case kTxtData2:
      if (code == EN_SETFOCUS) PostMessageW(Control(row), EM_SETSEL, 0, -1);
      if (code == EN_CHANGE)
        WriteField(row == kTxtData0 ? core::Field::Title : row == kTxtData1 ? core::Field::Folder : core::Field::Args);
      return true;
    case kTxtKeyCfg:
      if (code == EN_CHANGE) WriteField(core::Field::HotKey);
      return true;
    case kCmbPath:
      if (code == CBN_EDITCHANGE) {
        PathChanged();
      } else if (code == CBN_SELCHANGE) {
        // The edit part takes the chosen text only after this notification.
        const LRESULT index = SendMessageW(cmbPath(), CB_GETCURSEL, 0, 0);
        // The bounds check also rejects CB_ERR (-1) when nothing is selected.
        if (index >= 0 && index < static_cast<LRESULT>(core::kPathCommands.size())) {
          SetWindowTextW(cmbPath(), core::kPathCommands[static_cast<size_t>(index)]);
          PathChanged();
        }
      }
      return true;
    case kCmbWin0:
    case kCmbWin1:
      if (code == CBN_SELCHANGE) WriteLaunch();
      return true;
    default:
      // kCmdPath0..kCmdPath9 are consecutive rows, so the offset is the button number SmallButton
      // switches on.
      if (row >= kCmdPath0 && row <= kCmdPath9 && code == BN_CLICKED) SmallButton(static_cast<int>(row - kCmdPath0));
      return true;
  }
}

// Returns false when the point misses every field, so the caller can handle the drop elsewhere. If
// the point lies in more than one field rectangle, the last target in the table wins.
bool frmPop::DropOnField(HDROP drop, POINT at) {
  static constexpr Row kTargets[] = {kCmbPath, kTxtData0, kTxtData1, kTxtData2};
  Row target = kRowCount;
  for (Row row : kTargets) {
    RECT rect{};
    GetWindowRect(Control(row), &rect);
    MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    if (row == kCmbPath) {  // the closed box, not its list
      RECT edit{};
      GetClientRect(cmbPath(), &edit);
      // The combo's rectangle is cut to its client height plus 4. For example, a client height of
      // 20 gives a 24-pixel-tall drop target.
      rect.bottom = rect.top + (edit.bottom - edit.top) + 4;
    }
    if (PtInRect(&rect, at)) target = row;
  }
  if (target == kRowCount) return false;
  std::wstring path;
  // Index 0xFFFFFFFF asks for the file count, and only the first file is used. The buffer gets one
  // extra slot for the terminator, then shrinks to the copied length.
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
    path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
    path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
  }
  // The drop is released before any early return below, so every hit path finishes it exactly
  // once.
  DragFinish(drop);
  if (path.empty()) {
    MessageBeep(MB_OK);
    return true;
  }
  // Drops on the boss entry, or with no item selected, are taken but do nothing.
  if (!m_editor || !files || m_editor->BossSelected() || !m_editor->SelectedItem()) return true;
  path = Relative(path);
  switch (target) {
    case kCmbPath:
      SetWindowTextW(cmbPath(), path.c_str());
      PathChanged();
      break;
    case kTxtData0: SetWindowTextW(txtData(0), core::DroppedOnTitle(path, *files).c_str()); break;
    case kTxtData1: SetWindowTextW(txtData(1), core::DroppedOnFolder(path, *files).c_str()); break;
    // A drop on the args box appends the path to the text already there.
    default: SetWindowTextW(txtData(2), (WindowText(txtData(2)) + path).c_str()); break;
  }
  return true;
}

// Any drag in progress is ended before saving. A failed check selects its entry, and its line when
// one is given, then focuses the named field. On success, only the marks are redrawn.
void frmPop::Ok() {
  EndDrag();
  if (!save) return;
  const core::SaveResult result = save();
  if (result.failure) {
    const core::CheckFailure& f = *result.failure;
    if (f.entry >= 0) {
      m_editor->SelectEntry(f.entry);
      if (f.line >= 0) {
        m_editor->SelectLine(f.line);
        ShowEntry(false);
      }
    }
    switch (f.focus) {
      case core::CheckFailure::Focus::Placement: SetFocus(txtPage(0)); break;
      case core::CheckFailure::Focus::Title: SetFocus(txtData(0)); break;
      case core::CheckFailure::Focus::Path: SetFocus(cmbPath()); break;
      case core::CheckFailure::Focus::None: break;
    }
    return;
  }
  // A failed file was said so; the edits and their marks stay.
  ShowMarks();
}

}  // namespace win
