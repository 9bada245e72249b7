// The launcher settings window driven from outside: clicks, keys, drags and
// drops arrive as the messages the system would send, and what the lists
// show is read back from the controls.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "core/editor/page_editor.h"
#include "modal_watcher.h"
#include "shell_drop.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/app/win_desktop.h"
#include "win/editor/frm_pop.h"
#include "win/platform/ui.h"
#include "win/settings/win_ports.h"

using namespace core;

namespace {

using testing_support::MakeDrop;
using testing_support::RecordingDialogs;

// "CAPTION: TEXT" of each message box shown.
std::vector<std::wstring> Messages(const RecordingDialogs& dialogs) {
  // Joins caption and text with ": " so a test compares one string per box, in the order the boxes
  // were shown.
  std::vector<std::wstring> messages;
  for (const auto& shown : dialogs.shown) messages.push_back(shown.caption + L": " + shown.text);
  return messages;
}

// Every item built here has the same path, empty other strings, the default icon and a true flag;
// only the title tells them apart.
Item Titled(std::wstring title) { return Item{std::move(title), L"C:\\x.exe", L"", L"", L"", 0, true, kDefaultIcon}; }

// Runs every message already queued for this thread and returns once the queue is empty, so work a
// control posts to itself after a sent message is done before the test reads the controls.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::vector<std::wstring> Lines(HWND list) {
  std::vector<std::wstring> lines;
  // Reads the list box itself, not the model, so a test sees exactly what the window shows.
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the terminator, so one extra character is allocated for the one
    // LB_GETTEXT writes; resizing to the count it returns drops it again, e.g. "0.1" needs 4
    // characters and ends with size 3.
    std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    lines.push_back(text);
  }
  return lines;
}

std::vector<bool> Checks(HWND list) {
  std::vector<bool> checks;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  // Each line's item data is taken as its check state: any non-zero value counts as ticked.
  for (int i = 0; i < count; ++i) checks.push_back(SendMessageW(list, LB_GETITEMDATA, i, 0) != 0);
  return checks;
}

// A point in the middle of a line's text (or its check box).
LPARAM PointOf(HWND list, int line, bool onBox = false) {
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&row));
  // For the box, x lies half a row height in from the left, the middle of a square box at the
  // start of the line; a row from left 0, top 32 to bottom 48 gives x 8 and y 40.
  const int x = onBox ? row.left + (row.bottom - row.top) / 2 : (row.left + row.right) / 2;
  return MAKELPARAM(x, (row.top + row.bottom) / 2);
}

void Click(HWND list, int line, bool onBox = false) {
  const LPARAM at = PointOf(list, line, onBox);
  // The messages go straight to the list's window procedure and bypass the input queue, so the
  // real cursor is never moved; Pump then runs whatever the list posted in reply.
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  Pump();
}

void Press(HWND button) {
  // BM_CLICK makes the button send BN_CLICKED to its parent, the same path a real click takes.
  SendMessageW(button, BM_CLICK, 0, 0);
  Pump();
}

void Type(HWND field, wchar_t ch) {
  // lParam 1 is a repeat count of one; the character passes through the field's own handling,
  // which may refuse it.
  SendMessageW(field, WM_CHAR, ch, 1);
  Pump();
}

void SetCtrl(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // Only the Ctrl entry of this thread's key table changes; the high bit is what GetKeyState
  // reports as down, so handlers see Ctrl held while 'C' and 'V' arrive.
  keys[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// The text of the control's tool tip, from whichever tip window of this thread has it.
BOOL CALLBACK FindTip(HWND window, LPARAM found) {
  // Called for each top-level window of this thread; every path returns TRUE, so the enumeration
  // always goes on to the next window.
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wstring(name) != TOOLTIPS_CLASSW) return TRUE;
  auto& tip = *reinterpret_cast<std::pair<HWND, std::wstring>*>(found);
  wchar_t buffer[80] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = GetParent(tip.first);
  // The tool is looked up by owner and by the control handle as its id, so TTM_GETTOOLINFOW
  // succeeds only in a tip window holding a tool registered that way for this control.
  tool.uId = reinterpret_cast<UINT_PTR>(tip.first);
  tool.lpszText = buffer;
  // When no tip window knows the control, the text stays empty.
  if (SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) tip.second = buffer;
  return TRUE;
}

std::wstring TipOf(HWND control) {
  std::pair<HWND, std::wstring> tip{control, L""};
  EnumThreadWindows(GetCurrentThreadId(), FindTip, reinterpret_cast<LPARAM>(&tip));
  return tip.second;
}

// Builds a model of three pages plus a Boss entry, attaches a real settings window to a page
// editor over it, and shows it with page 0 selected. Members are built in declaration order, which
// puts fs, codePage and the folder before files, and model, options and dialogs before editor.
class EditorWindow : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  IniFiles files{fs, codePage, folder.Path()};
  // Records message boxes and beeps instead of showing them, so tests count beeps and read box
  // texts.
  RecordingDialogs dialogs;
  GlobalOptions options;
  LauncherModel model;
  PageEditor editor{model, options, dialogs, fs, folder.Path()};
  win::frmPop form;
  // Counts calls of the cancel callback passed to Attach.
  int reloads = 0;

  void SetUp() override {
    // Pages 0 to 2 holding 2, 4 and 1 items titled "page.line".
    for (int p = 0, first = 0; p < 3; ++p) {
      // Counts 2, 4 and 1 give first indexes 0, 2 and 6: items 0 and 1 are page 0, items 2 to 5
      // page 1, item 6 page 2.
      const int count = p == 0 ? 2 : p == 1 ? 4 : 1;
      model.Pages.push_back(PageEntry{0, 100, 15, first, count});
      for (int k = 0; k < count; ++k) model.Items.push_back(Titled(std::to_wstring(p) + L"." + std::to_wstring(k)));
      first += count;
      model.List.entries.push_back(std::to_wstring(p));
      model.List.marks.push_back(false);
    }
    // With Boss in front, list entry n+1 shows page n: entry 1 is page 0 and entry 3 is page 2;
    // marks keep the same indexes.
    model.List.entries.insert(model.List.entries.begin(), L"Boss");
    model.List.marks.insert(model.List.marks.begin(), false);
    // As the edit session does: Cancel hides the dialog and reloads.
    form.Attach(editor, [this] {
      ++reloads;
      form.Hide();
    });
    model.SetListener(&form);
    // ASSERT ends the test here if the window cannot be loaded, since every later step needs its
    // handle.
    ASSERT_TRUE(form.Load());
    editor.SelectEntry(1);
    form.Show();
    Pump();
  }
  void TearDown() override {
    // Ctrl is released even when a test failed between SetCtrl(true) and SetCtrl(false), so the
    // key state cannot leak into the next test on this thread.
    SetCtrl(false);
    form.Unload();
  }
  HWND Button(win::frmPop::Row row) const { return form.Control(row); }
};

}  // namespace

TEST_F(EditorWindow, LaidOutAsTheDialogWithPageZeroShown) {
  EXPECT_EQ(win::WindowText(form.Hwnd()), L"ランチャー設定");
  RECT client{};
  GetClientRect(form.Hwnd(), &client);
  // The size is given in twips, 1440 per inch, and scaled to the window's DPI: at 96 DPI the width
  // is 7110 * 96 / 1440 = 474 pixels.
  EXPECT_EQ(client.right, MulDiv(7110, form.Dpi(), 1440));
  EXPECT_EQ(client.bottom, MulDiv(4785, form.Dpi(), 1440));
  EXPECT_EQ(Lines(form.lstPage()), (std::vector<std::wstring>{L"Boss", L"0", L"1", L"2"}));
  EXPECT_EQ(SendMessageW(form.lstPage(), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"0.0", L"0.1"}));
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 0);
  for (auto row : {win::frmPop::kChkPgImp, win::frmPop::kCmdScan, win::frmPop::kCmdBatch})
    EXPECT_TRUE(IsWindowEnabled(Button(row))) << row;
  // Every control lies inside the client area.
  for (size_t row = 0; row < win::frmPop::kRowCount; ++row) {
    RECT r{};
    GetWindowRect(form.Control(row), &r);
    // A null source maps screen to form client coordinates; the RECT is passed as two POINTs so
    // both corners convert.
    MapWindowPoints(nullptr, form.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << row;
  }
}

TEST_F(EditorWindow, PagesAddDeleteMoveAndMarks) {
  // Entry 2 is page 1, whose four items fill the item list.
  Click(form.lstPage(), 2);
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.0", L"1.1", L"1.2", L"1.3"}));

  Press(Button(win::frmPop::kCmdPgAdd));
  EXPECT_EQ(Lines(form.lstPage()), (std::vector<std::wstring>{L"Boss", L"0", L"1", L"2", L"3"}));
  // A new page starts marked for saving; the marks already set stay as they were.
  EXPECT_EQ(Checks(form.lstPage()), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(SendMessageW(form.lstPage(), LB_GETCURSEL, 0, 0), 2);  // the selection stays
  Press(Button(win::frmPop::kCmdPgAdd));  // after an empty page
  // A second add right after an empty page is refused with a beep.
  EXPECT_EQ(dialogs.beeps, 1);

  // Page 1 and page 2 swap, the selection follows to entry 3, and both swapped entries become
  // marked.
  Press(Button(win::frmPop::kCmdPg2));  // page 1 down
  EXPECT_EQ(SendMessageW(form.lstPage(), LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.0", L"1.1", L"1.2", L"1.3"}));
  EXPECT_EQ(Checks(form.lstPage()), (std::vector<bool>{false, false, true, true, true}));

  Click(form.lstPage(), 2);
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"2.0"}));
  // Entry 2 now holds the former page 2; after the confirmation box it is removed and the
  // selection stays on entry 2, now page 1 again.
  Press(Button(win::frmPop::kCmdPgDel));
  EXPECT_EQ(Messages(dialogs).back(), L"Page 1: このページを削除します。");
  EXPECT_EQ(Lines(form.lstPage()), (std::vector<std::wstring>{L"Boss", L"0", L"1", L"2"}));
  EXPECT_EQ(SendMessageW(form.lstPage(), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.0", L"1.1", L"1.2", L"1.3"}));

  // A mark ticked by hand on another entry leaves the shown page alone.
  SendMessageW(form.lstPage(), WM_LBUTTONDOWN, MK_LBUTTON, PointOf(form.lstPage(), 1, true));
  SendMessageW(form.lstPage(), WM_LBUTTONUP, 0, PointOf(form.lstPage(), 1, true));
  Pump();
  // The mark index is the entry index, so the tick on entry 1 lands in marks[1].
  EXPECT_TRUE(model.List.marks[1]);
}

TEST_F(EditorWindow, PlacementFieldsAndTheBossEntry) {
  HWND left = form.txtPage(0);
  // A non-digit is refused with a beep and the text stays "0".
  Type(left, L'a');
  EXPECT_EQ(dialogs.beeps, 1);
  EXPECT_EQ(win::WindowText(left), L"0");
  // An emptied field gets "0" back instead of storing an empty value.
  SetWindowTextW(left, L"");
  Pump();
  EXPECT_EQ(win::WindowText(left), L"0");
  EXPECT_FALSE(model.List.marks[1]);  // the value did not change
  // Selecting everything first makes the typed digits replace "0", so the field reads "42", not
  // "042".
  SendMessageW(left, EM_SETSEL, 0, -1);
  Type(left, L'4');
  Type(left, L'2');
  EXPECT_EQ(model.Pages[0].Left, 42);
  EXPECT_TRUE(model.List.marks[1]);

  Press(form.chkLoc(0));  // the top edge off
  // Unticking the first placement box turns Locate from 15 to 14.
  EXPECT_EQ(model.Pages[0].Locate, 14);

  // Set before the click, so the Boss entry shows these values.
  model.Boss = BossZone{2, 10, 60};
  Click(form.lstPage(), 0);
  // The Boss entry disables the item list and fills it with six fixed lines.
  EXPECT_FALSE(IsWindowEnabled(form.lstItem()));
  EXPECT_EQ(Lines(form.lstItem()).size(), 6u);
  EXPECT_EQ(Lines(form.lstItem())[1], L"画像を使用 しない");
  EXPECT_EQ(win::WindowText(form.txtPage(1)), L"60");
  EXPECT_EQ(SendMessageW(form.chkLoc(1), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(form.chkLoc(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(model.List.marks[0]);  // showing never marks
  // Adding an item is refused on the Boss entry, so the beep count reaches 2.
  Press(Button(win::frmPop::kCmd4));
  EXPECT_EQ(dialogs.beeps, 2);
}

TEST_F(EditorWindow, ItemButtonsChecksAndShortcuts) {
  Click(form.lstPage(), 2);
  Press(Button(win::frmPop::kCmd4));
  EXPECT_EQ(Lines(form.lstItem()).back(), kNewItemTitle);
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 4);
  Press(Button(win::frmPop::kCmd5));
  EXPECT_EQ(Lines(form.lstItem()).back(), kSeparatorLine);
  Press(Button(win::frmPop::kCmd8));  // the separator up
  EXPECT_EQ(Lines(form.lstItem())[4], kSeparatorLine);
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 4);
  // Removes the selected separator, leaving the new item last.
  Press(Button(win::frmPop::kCmd6));
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.0", L"1.1", L"1.2", L"1.3", kNewItemTitle}));

  Click(form.lstItem(), 1, true);  // the check box: the menu flag
  EXPECT_FALSE(model.Items[3].Chk);
  EXPECT_EQ(Checks(form.lstItem())[1], false);

  // Ctrl+C on line 0, Ctrl+V on line 2.
  SetFocus(form.lstItem());
  // Focus goes to the list first; the test checks at the end that the paste leaves it there.
  Click(form.lstItem(), 0);
  SetCtrl(true);
  SendMessageW(form.lstItem(), WM_KEYDOWN, 'C', 1);
  Click(form.lstItem(), 2);
  SendMessageW(form.lstItem(), WM_KEYDOWN, 'V', 1);
  SetCtrl(false);
  Pump();
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.0", L"1.1", L"1.0", L"1.2", L"1.3", kNewItemTitle}));
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), form.lstItem());

  // The only item of page 2 removed: the page goes after asking.
  Click(form.lstPage(), 3);
  // Removing the last item of page 2 (entry 3) asks about the page, names it in the caption, and
  // the page list drops the entry.
  Press(Button(win::frmPop::kCmd6));
  EXPECT_EQ(Messages(dialogs).back(), L"Page 2: このページを削除します。");
  EXPECT_EQ(Lines(form.lstPage()), (std::vector<std::wstring>{L"Boss", L"0", L"1"}));
}

TEST_F(EditorWindow, DragsMoveLinesAndStopAtTheList) {
  Click(form.lstPage(), 2);
  // Down on the source line, one move to the target, up there: the shortest sequence the list
  // takes as a drag.
  auto drag = [&](int from, LPARAM to) {
    SendMessageW(form.lstItem(), WM_LBUTTONDOWN, MK_LBUTTON, PointOf(form.lstItem(), from));
    SendMessageW(form.lstItem(), WM_MOUSEMOVE, MK_LBUTTON, to);
    SendMessageW(form.lstItem(), WM_LBUTTONUP, 0, to);
    Pump();
  };
  drag(0, PointOf(form.lstItem(), 3));
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.1", L"1.2", L"1.0", L"1.3"}));
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 2);
  drag(3, PointOf(form.lstItem(), 1));
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.1", L"1.3", L"1.2", L"1.0"}));

  // Below the last line, and out of the list onto the page list: nothing moves.
  RECT client{};
  GetClientRect(form.lstItem(), &client);
  drag(2, MAKELPARAM(client.right / 2, client.bottom - 2));
  // Casting -200 to WORD keeps its sign bits in the low word, so the list reads x as -200, left of
  // its own client area.
  drag(0, MAKELPARAM(static_cast<WORD>(-200), 20));
  EXPECT_EQ(Lines(form.lstItem()), (std::vector<std::wstring>{L"1.1", L"1.3", L"1.2", L"1.0"}));
  // Dragging never fills the editor's clipboard.
  EXPECT_FALSE(editor.ClipboardHolds());
}

TEST_F(EditorWindow, DroppedFilesBecomeItems) {
  Click(form.lstPage(), 3);
  // The folder is created on disk so the drop sees a directory; the other dropped names are never
  // created.
  CreateDirectoryW((folder / L"Tools").c_str(), nullptr);
  std::vector<std::wstring> paths = {folder / L"b.exe", folder / L"A.exe", folder / L"Tools", folder / L"Ω€😀.txt"};
  SendMessageW(form.lstItem(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  Pump();
  // The new lines come in name order ignoring case (A, b, Tools), the folder gets a trailing
  // backslash, the non-ASCII name arrives intact, and the last added line is selected.
  EXPECT_EQ(Lines(form.lstItem()),
            (std::vector<std::wstring>{L"2.0", L"A.exe", L"b.exe", L"Tools\\", L"Ω€😀.txt"}));
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 4);

  std::vector<std::wstring> many;
  for (int k = 0; k < 500; ++k) many.push_back(folder / (std::to_wstring(k) + L".txt"));
  SendMessageW(form.lstItem(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(many)), 0);
  Pump();
  // All 500 are taken: 5 + 500 = 505 lines, matched by page 2's count in the model.
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCOUNT, 0, 0), 505);
  EXPECT_EQ(model.Pages[2].Count, 505);
}

TEST_F(EditorWindow, OkCancelAndTheCloseBoxReload) {
  // Cancel runs the callback from SetUp, which counts the reload and hides the window.
  Press(Button(win::frmPop::kCmdCancel));
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(IsWindowVisible(form.Hwnd()));
  form.Show();
  // The close box takes the same path, bringing the count to 2.
  SendMessageW(form.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(IsWindowVisible(form.Hwnd()));
}

// Title, path and hot key edited in the fields, OK, and the page file read
// back as the writer writes it.
TEST_F(EditorWindow, FieldsEditedSavedAndReadBack) {
  form.files = &fs;
  // As the edit session does: a save that went through hides the dialog.
  form.save = [this] {
    const SaveResult result = SaveEditor(model, files, dialogs, false);
    if (result.Saved()) form.Hide();
    return result;
  };
  editor.SelectEntry(2);
  Click(form.lstItem(), 1);
  EXPECT_EQ(win::WindowText(form.txtData(0)), L"1.1");
  EXPECT_EQ(win::WindowText(form.Control(win::frmPop::kLblNum)), L"1");

  SetWindowTextW(form.txtData(0), L"新規アイテム");
  Pump();
  EXPECT_EQ(Lines(form.lstItem())[1], L"新規アイテム") << "the line follows the title";
  SetWindowTextW(form.txtData(2), L"1024,768,16");
  // Choosing "Display" from the path list gives the automatic title.
  SendMessageW(form.cmbPath(), CB_SETCURSEL, 4, 0);
  SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(win::frmPop::IdOf(win::frmPop::kCmbPath), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(form.cmbPath()));
  Pump();
  // The automatic title is a fixed text for this path followed by the command line typed into
  // txtData(2).
  EXPECT_EQ(win::WindowText(form.txtData(0)), L"解像度の変更1024,768,16");
  EXPECT_FALSE(win::WindowText(form.Control(win::frmPop::kLblInfo)).empty());
  SetWindowTextW(form.txtKeyCfg(), L"Ctrl+Alt+D");
  // The window choice at index 2 becomes the item's number field, as the comparison below shows.
  SendMessageW(form.cmbWin(0), CB_SETCURSEL, 2, 0);
  SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(win::frmPop::IdOf(win::frmPop::kCmbWin0), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(form.cmbWin(0)));
  Pump();
  // All edits land in item 3, with the flag and icon left as they were.
  EXPECT_EQ(model.Items[3], (Item{L"解像度の変更1024,768,16", L"Display", L"", L"1024,768,16", L"Ctrl+Alt+D", 2, true,
                                  kDefaultIcon}));
  EXPECT_TRUE(model.List.marks[2]);

  // A missing title on the marked page stops OK and focuses the title field.
  model.Items[2].TTL = L"Mail|";
  EXPECT_EQ(model.Items[3].TTL, L"解像度の変更1024,768,16");
  // The check fails before anything is written, so this box is the only one and the window stays
  // open.
  Press(Button(win::frmPop::kCmdOK));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(Messages(dialogs)[0], L"アイテムエラー: Page 1 - 0 にはタイトルが不足しています。\r\nアイテムの編集を行って下さい。");
  EXPECT_TRUE(IsWindowVisible(form.Hwnd()));
  EXPECT_EQ(GetFocus(), form.txtData(0));
  EXPECT_EQ(editor.SelectedLine(), 0);
  SetWindowTextW(form.txtData(0), L"Mail");
  Pump();
  // None of the pages has a file yet: all of them are written.
  model.List.marks = {false, true, true, true};

  // Save now succeeds, so the save function hides the window and no further box appears.
  Press(Button(win::frmPop::kCmdOK));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(form.Hwnd()));
  EXPECT_FALSE(model.List.marks[2]);
  // A copy is kept so the pages read back from the files can be compared with what was saved.
  const LauncherModel saved = model;
  model.LoadPages(files);
  EXPECT_EQ(model.Items, saved.Items);
  EXPECT_EQ(model.Pages, saved.Pages);
}

// An empty page's fields still follow the path: the automatic title and the
// description line, which the next New takes over.
TEST_F(EditorWindow, APathChangeOnAnEmptyPage) {
  form.files = &fs;
  // Entry 4 is the new empty page; -1 below means no line is selected on it.
  Press(Button(win::frmPop::kCmdPgAdd));
  Click(form.lstPage(), 4);
  ASSERT_EQ(editor.SelectedLine(), -1);
  SetWindowTextW(form.cmbPath(), L"Control Panel");
  // CBN_EDITCHANGE is what the combo sends after typing, here sent by hand after setting the text.
  SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(win::frmPop::IdOf(win::frmPop::kCmbPath), CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(form.cmbPath()));
  Pump();
  EXPECT_EQ(win::WindowText(form.txtData(0)), L"コントロールパネル");
  EXPECT_FALSE(win::WindowText(form.Control(win::frmPop::kLblInfo)).empty());
  EXPECT_FALSE(model.List.marks[1]) << "nothing is stored without a line";
  // The new item takes the title and path left in the fields.
  Press(Button(win::frmPop::kCmd4));
  EXPECT_EQ(model.Items.back().TTL, L"コントロールパネル");
  EXPECT_EQ(model.Items.back().Pth, L"Control Panel");
}

// The icon button beeps where nothing can take an icon: an empty page, a
// separator; the Boss entry ignores it.
TEST_F(EditorWindow, TheIconButtonBeepsWithoutAnItem) {
  form.files = &fs;
  form.dialogs = &dialogs;
  Press(Button(win::frmPop::kCmdPgAdd));
  Click(form.lstPage(), 4);
  // cmdPath(8) is the icon button; with no line on the page it beeps.
  Press(form.cmdPath(8));
  EXPECT_EQ(dialogs.beeps, 1);
  Press(Button(win::frmPop::kCmd5));  // a separator on that page
  Press(form.cmdPath(8));
  EXPECT_EQ(dialogs.beeps, 2);
  Click(form.lstPage(), 0);
  // On the Boss entry the press is ignored, so the count stays 2.
  Press(form.cmdPath(8));
  EXPECT_EQ(dialogs.beeps, 2);
}

// Each activation puts the focus on Cancel; the "Locate[%]" heading takes
// the pointer, so its tip "表示位置" can show.
TEST_F(EditorWindow, ActivationFocusesCancelAndTheHeadingShowsItsTip) {
  SetFocus(form.txtData(0));
  // A second popup takes activation away, so coming back counts as a fresh activation.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                               nullptr, nullptr);
  SetActiveWindow(other);
  Pump();
  SetActiveWindow(form.Hwnd());
  Pump();
  EXPECT_EQ(GetFocus(), Button(win::frmPop::kCmdCancel));
  DestroyWindow(other);

  HWND heading = form.Control(win::frmPop::kLbl7);
  RECT box{};
  GetWindowRect(heading, &box);
  // A static control usually answers HTTRANSPARENT and hands the pointer to the window beneath;
  // HTCLIENT shows this heading keeps it, which its tip needs.
  EXPECT_EQ(SendMessageW(heading, WM_NCHITTEST, 0, MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2)),
            HTCLIENT);
  EXPECT_EQ(TipOf(heading), L"表示位置");
}

TEST_F(EditorWindow, BossEntryShowsFixedTextsAndTakesNoEdits) {
  form.files = &fs;
  editor.SelectEntry(0);
  Pump();
  EXPECT_EQ(win::WindowText(form.txtData(0)), L"ボスキラーの設定です。");
  EXPECT_EQ(win::WindowText(form.cmbPath()), L"------------------------------");
  const std::vector<Item> before = model.Items;
  // Neither a typed title nor the first path button changes any item while Boss is shown.
  SetWindowTextW(form.txtData(0), L"x");
  Press(form.cmdPath(0));
  EXPECT_EQ(model.Items, before);
}

TEST_F(EditorWindow, RefusedHotKeyIsShown) {
  form.files = &fs;
  // Only this exact key string counts as taken.
  form.hotKeyRefused = [](const std::wstring& key) { return key == L"Ctrl + F7"; };
  model.Items[1].Hk = L"Ctrl + F7";
  Click(form.lstItem(), 1);
  EXPECT_EQ(win::WindowText(form.Control(win::frmPop::kLbl4)), L" ホットキー (使用中)");
  Click(form.lstItem(), 0);
  EXPECT_EQ(win::WindowText(form.Control(win::frmPop::kLbl4)), L" ホットキー");
}

TEST_F(EditorWindow, DropsOntoTheFields) {
  form.files = &fs;
  Click(form.lstItem(), 0);
  const auto dropOn = [this](HWND field, const std::wstring& path) {
    HDROP drop = MakeDrop({path});
    RECT box{};
    GetWindowRect(field, &box);
    MapWindowPoints(nullptr, form.Hwnd(), reinterpret_cast<POINT*>(&box), 2);
    auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
    // The drop point, in form client coordinates, sits mid-width and three pixels below the
    // field's top.
    header->pt = POINT{(box.left + box.right) / 2, box.top + 3};
    GlobalUnlock(drop);
    // Sent to the form, not the field, so the form picks the target field from the point.
    SendMessageW(form.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    Pump();
  };
  SetWindowTextW(form.txtData(2), L"-x");
  // The command-line field keeps "-x" and appends the dropped path.
  dropOn(form.txtData(2), L"C:\\d\\f.txt");
  EXPECT_EQ(model.Items[0].Cdl, L"-xC:\\d\\f.txt");
  dropOn(form.txtData(1), L"C:\\d\\f.txt");
  // The working-folder field takes only the folder, with its trailing backslash.
  EXPECT_EQ(model.Items[0].Wdr, L"C:\\d\\");
  dropOn(form.txtData(0), L"C:\\d\\f.txt");
  EXPECT_EQ(model.Items[0].TTL, L"f.txt");
  dropOn(form.cmbPath(), L"C:\\d\\g.exe");
  EXPECT_EQ(model.Items[0].Pth, L"C:\\d\\g.exe");
  EXPECT_EQ(model.Pages[0].Count, 2) << "no item was added";
}

TEST_F(EditorWindow, IconChooserStepsThroughTheFile) {
  form.files = &fs;
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring file = std::wstring(system) + L"\\shell32.dll";
  // With index -1 and no output arrays, ExtractIconExW returns the number of icons in the file.
  const int count = static_cast<int>(ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0));
  ASSERT_GT(count, 3);
  // Index 2 lies inside the file; count + 5 lies past its last icon.
  model.Items[1].Ico = file + L"?icon=2";
  model.Items[0].Ico = file + L"?icon=" + std::to_wstring(count + 5);
  Click(form.lstItem(), 1);
  HWND bar = form.Control(win::frmPop::kHscIco);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);
  EXPECT_EQ(win::WindowText(form.txtData(3)), file);
  EXPECT_NE(SendMessageW(form.Control(win::frmPop::kPicIco), STM_GETICON, 0, 0), 0);
  // One step right selects icon 3 and stores it in the item at once.
  SendMessageW(form.Hwnd(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(model.Items[1].Ico, file + L"?icon=3");
  // cmdPath(7) puts the item back on the default icon.
  Press(form.cmdPath(7));
  EXPECT_EQ(model.Items[1].Ico, L"既定?icon=0");
  EXPECT_EQ(win::WindowText(form.txtData(3)), L"既定");

  Click(form.lstItem(), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "an index beyond the file shows as 0";
}

// The scan with the system's message boxes: it stops at the missing file,
// and Cancel there sends the user to its path box.
TEST_F(EditorWindow, TheScanButtonStopsAtAMissingFile) {
  using testing_support::ModalWatcher;
  folder.Write(L"there.exe", "MZ");
  for (Item& item : model.Items) item.Pth = folder / L"there.exe";
  model.Items[4].Pth = folder / L"gone.exe";  // page 1, line 2
  win::Win32Dialogs boxes(form.Hwnd());
  form.files = &fs;
  form.dialogs = &boxes;
  form.programFolder = folder.Path();

  std::wstring prompt;
  {
    // Each watcher answers the box with its caption from outside; the posted command closes it as
    // that button would.
    ModalWatcher range(L"確認", [](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); });
    ModalWatcher found(L"Page1-2", [&](HWND box) {
      // The control with id 0xFFFF holds a message box's text.
      prompt = win::WindowText(GetDlgItem(box, 0xFFFF));
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    });
    // No watcher for the closing box here: one still looking when the scan
    // returns would wait on this thread's window texts while being joined.
    Press(Button(win::frmPop::kCmdScan));
    ASSERT_TRUE(range.Seen());
    ASSERT_TRUE(found.Seen());
  }
  EXPECT_NE(prompt.find(L"gone.exe\"\r\nは存在しません。"), std::wstring::npos) << prompt;
  EXPECT_EQ(SendMessageW(form.lstPage(), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(form.lstItem(), LB_GETCURSEL, 0, 0), 2);
  HWND focus = GetFocus();
  // Focus may rest on the combo's edit child rather than the combo itself.
  EXPECT_TRUE(focus == form.cmbPath() || IsChild(form.cmbPath(), focus));

  // The selected page only, OK at the finding: the scan goes on to its end.
  ModalWatcher range(L"確認", [](HWND box) { PostMessageW(box, WM_COMMAND, IDNO, 0); });
  ModalWatcher found(L"Page1-2", [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
  std::wstring end;
  ModalWatcher ended(L"Page 1", [&](HWND box) {
    end = win::WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  Press(Button(win::frmPop::kCmdScan));
  ASSERT_TRUE(range.Seen());
  ASSERT_TRUE(found.Seen());
  ASSERT_TRUE(ended.Seen());
  // The closing box reports the scan's end with kScanEnded.
  EXPECT_EQ(end, kScanEnded);
  EXPECT_EQ(Messages(dialogs), std::vector<std::wstring>{}) << "the editor's own boxes stay unused";
}
