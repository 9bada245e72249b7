// The options dialog in the real program: each row acting on the machine
// (tray icon, work area, task list, extended menu, the New captions), OK
// writing "Global.ini", the clipboard commands with dropped files, the
// machine given back on every way out, and the dialog at two DPIs.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/global_settings.h"
#include "win/app/adapters.h"
#include "win/app/app.h"
#include "win/platform/busy_pointer.h"
#include "win/platform/owner.h"
#include "win/platform/ui.h"
#include "menu_reader.h"
#include "modal_watcher.h"
#include "shell_drop.h"
#include "temp_folder.h"

using namespace win;
using testing_support::Holds;
using testing_support::MakeDrop;
using testing_support::MenuReader;
using testing_support::ModalWatcher;
using testing_support::TempFolder;

namespace {

RECT WorkAreaNow() {
  RECT rc{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
  return rc;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// The icon is there when the tray lets it be changed.
bool TrayIconPresent(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = 1;
  data.uFlags = NIF_TIP;
  wcscpy(data.szTip, core::kProgramTitle);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Whether the shell of this session has a tray at all.
bool TrayAvailable() { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; }

void Drain() {
  DoEvents();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

struct Program {
  TempFolder folder;
  Win32Adapters ports;
  std::unique_ptr<App> app;
  explicit Program(const std::string& global, const std::string& page0 = "") {
    folder.Write(L"Global.ini", global);
    if (!page0.empty()) folder.Write(L"Page0.ini", page0);
    app = std::make_unique<App>(ports, folder / L"tovrel.exe", folder.Path(), true);
    app->Launcher().Start();
    DoEvents();
  }
  ~Program() {
    if (app && !app->Launcher().Ending()) app->Launcher().End(false);
    app.reset();
    Drain();
    SetCurrentDirectoryW(folder.Path().c_str());
  }
  // The dialog, opened the first time it is asked for (it is made then).
  frmVer& Ver() {
    if (!app->Ver().Hwnd()) {
      OpenOptions();
      DoEvents();
    }
    return app->Ver();
  }
  void Click(HWND control) {
    SendMessageW(control, BM_CLICK, 0, 0);
    DoEvents();
  }
  void OpenOptions() {
    core::MenuEntry entry;
    entry.kind = core::EntryKind::Command;
    entry.command = core::Command::Option;
    app->Launcher().RunCommand(entry);
  }
};

const std::string kPlain = "[Option]\r\nVersion=3.35\r\nHide=True\r\n";

TEST(OptionsDialog, LaidOutAsTheProgramGivesIt) {
  Program p(kPlain);
  HWND ver = p.Ver().Hwnd();
  ASSERT_NE(ver, nullptr);
  EXPECT_EQ(WindowText(ver), L"オプション設定");
  wchar_t cls[64] = {};
  GetClassNameW(ver, cls, 64);
  EXPECT_STREQ(cls, L"TovrelForm");
  RECT client{};
  GetClientRect(ver, &client);
  EXPECT_EQ(client.right, TwipsToPixelsAt(8235, p.Ver().Dpi()));
  EXPECT_EQ(client.bottom, TwipsToPixelsAt(3750, p.Ver().Dpi()));
  EXPECT_EQ(WindowText(p.Ver().lstOpt(9)), L"\"New\"ボタンでファイルを参照");
  // The test program has no version information of its own.
  EXPECT_EQ(p.Ver().Revision().rfind(L" Rev.0000 - ", 0), 0u);
  // A text box of two characters at most.
  EXPECT_EQ(SendMessageW(p.Ver().txtMnu(), EM_GETLIMITTEXT, 0, 0), 2);
}

TEST(OptionsDialog, RowsActOnTheMachineAndEveryWayOutGivesItBack) {
  const RECT before = WorkAreaNow();
  {
    Program p(kPlain);
    HWND ver = p.Ver().Hwnd();
    HWND tray = p.app->ResidentHwnd();  // the tray icon's window

    // Row 0: the tray icon and the task list.
    p.Click(p.Ver().lstOpt(0));
    EXPECT_TRUE(p.app->Launcher().Options().taskTray);
    EXPECT_TRUE(IsWindowVisible(HiddenOwner()));
    if (TrayAvailable()) {
      EXPECT_TRUE(TrayIconPresent(tray));
    }
    p.Click(p.Ver().lstOpt(0));
    EXPECT_FALSE(IsWindowVisible(HiddenOwner()));
    EXPECT_FALSE(TrayIconPresent(tray));

    // Row 1: five pixels kept free at the top edge, given back when off.
    p.Click(p.Ver().lstOpt(1));
    RECT reserved = WorkAreaNow();
    EXPECT_EQ(reserved.top, 5);
    EXPECT_EQ(reserved.bottom, before.bottom);
    // With the left edge ticked as well, the left follows.
    p.Click(p.Ver().chkLoc(2));
    EXPECT_EQ(p.app->Launcher().Options().location, 5);
    EXPECT_EQ(WorkAreaNow().left, 5);
    EXPECT_EQ(WorkAreaNow().top, 5);
    p.Click(p.Ver().lstOpt(1));
    EXPECT_TRUE(SameRect(WorkAreaNow(), before));

    // Row 9: the New captions.
    p.Click(p.Ver().lstOpt(9));
    EXPECT_EQ(p.Ver().NewCaption(), L"&New+");
    p.Click(p.Ver().lstOpt(9));
    EXPECT_EQ(p.Ver().NewCaption(), L"&New");

    // Unticking the last edge box leaves it ticked.
    p.Click(p.Ver().chkLoc(2));
    p.Click(p.Ver().chkLoc(0));
    EXPECT_EQ(IsDlgButtonChecked(ver, frmVer::kIdLoc0), BST_CHECKED);
    EXPECT_EQ(p.app->Launcher().Options().location, 1);

    // Both on at the end; the session ends.
    p.Click(p.Ver().lstOpt(0));
    p.Click(p.Ver().lstOpt(1));
    EXPECT_EQ(WorkAreaNow().top, 5);
    SendMessageW(p.app->Ver().Hwnd(), WM_NULL, 0, 0);
    p.app->Launcher().End(false);
    EXPECT_TRUE(SameRect(WorkAreaNow(), before));
    EXPECT_FALSE(IsWindowVisible(HiddenOwner()));
    EXPECT_FALSE(p.app->OptionsCtl().TrayShown());
  }
  {
    // Started with both on; the program object goes without its shutdown.
    Program p(kPlain + "TaskTray=True\r\nWorkArea=True\r\nLocation=9\r\n");
    EXPECT_EQ(WorkAreaNow().top, 5);
    EXPECT_EQ(WorkAreaNow().right, before.right - 5);
    EXPECT_TRUE(p.app->OptionsCtl().TrayShown() || !TrayAvailable());
    EXPECT_EQ(p.app->Ver().Hwnd(), nullptr) << "the tray needs no options dialog";
    HWND tray = p.app->ResidentHwnd();
    p.app.reset();
    EXPECT_TRUE(SameRect(WorkAreaNow(), before));
    EXPECT_FALSE(TrayIconPresent(tray));
    ShowWindow(HiddenOwner(), SW_HIDE);
  }
}

TEST(OptionsDialog, RowSevenShowsAndHidesTheExtendedMenu) {
  Program p(kPlain, "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\n");
  const double middle = GetSystemMetrics(SM_CXSCREEN) / 2.0 * frmTovrel::TwipsPerPixelX();
  {
    MenuReader reader;
    p.app->Launcher().EdgePress(1, 0, middle, 0);
    EXPECT_FALSE(Holds(reader.Captions(), core::kExtendedMenuCaption));
  }
  p.Click(p.Ver().lstOpt(7));
  {
    MenuReader reader;
    p.app->Launcher().EdgePress(1, 0, middle, 0);
    const auto captions = reader.Captions();
    EXPECT_TRUE(Holds(captions, core::kExtendedMenuCaption));
    EXPECT_TRUE(Holds(captions, L"Memo"));
  }
}

TEST(OptionsDialog, OkWritesGlobalIniAsSaveGlobalSettings) {
  Program p(kPlain);
  p.OpenOptions();
  frmVer& ver = p.Ver();
  ASSERT_TRUE(ver.Visible());
  p.Click(ver.Item(frmVer::kIdMnu));
  p.Click(ver.Item(frmVer::kIdOptMnu1));
  EXPECT_TRUE(IsWindowEnabled(ver.txtMnu()));
  SetWindowTextW(ver.txtMnu(), L"0");
  // A malformed filter: the close box shows the filter's message and keeps the dialog.
  SetWindowTextW(ver.txtMnu(), L"12");
  SetWindowTextW(ver.txtFilter(), L"Text\r\n*.txt\r\nAll");
  {
    std::wstring text;
    ModalWatcher watcher(L"書式エラー", [&](HWND box) {
      text = WindowText(GetDlgItem(box, 0xFFFF));
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    SendMessageW(ver.Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(watcher.Seen());
    EXPECT_EQ(text, L"フィルタの書式が不正です。");
  }
  EXPECT_TRUE(ver.Visible());
  EXPECT_EQ(GetFocus(), ver.txtFilter());

  SetWindowTextW(ver.txtFilter(), L"Text\r\n*.txt\r\n");
  p.Click(ver.Item(frmVer::kIdIcon));
  p.Click(ver.optType(2));
  EXPECT_FALSE(IsWindowEnabled(ver.optBrush(0)));
  p.Click(ver.optType(1));
  EXPECT_TRUE(IsWindowEnabled(ver.optBrush(0)));
  // A press on the preview of the fourth brush picks brush type 2.
  RECT shape{};
  GetWindowRect(ver.Item(frmVer::kIdShape0 + 3), &shape);
  MapWindowPoints(nullptr, ver.Hwnd(), reinterpret_cast<POINT*>(&shape), 2);
  SendMessageW(ver.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(shape.left + 4, shape.top + 2));
  EXPECT_EQ(IsDlgButtonChecked(ver.Hwnd(), frmVer::kIdBrush0 + 3), BST_CHECKED);
  EXPECT_EQ(p.app->Launcher().Options().brushType, 2);

  p.Click(ver.Item(frmVer::kIdOk));
  EXPECT_FALSE(ver.Visible());

  TempFolder other;
  Win32FileSystem fs;
  Win32CodePage codePage;
  core::IniFiles expected(fs, codePage, other.Path());
  core::GlobalOptions o = p.app->Launcher().Options();
  EXPECT_EQ(o.itemCount, L"12");
  EXPECT_EQ(o.filterText, L"Text\r\n*.txt");
  EXPECT_EQ(o.menuType, 1);
  core::SaveGlobalSettings(expected, o, p.app->Launcher().Model().Boss);
  EXPECT_EQ(p.folder.Read(L"Global.ini"), other.Read(L"Global.ini"));
  EXPECT_NE(p.folder.Read(L"Global.ini").find("ItemCount=12\r\n"), std::string::npos);
}

TEST(OptionsDialog, KeysEnterAndReset) {
  Program p(kPlain + "[MenuSplit]\r\nEnabled=True\r\nSplitType=1\r\nItemCount=7\r\n[IconMenu]\r\nValid=True\r\n"
                     "MenuType=2\r\n");
  p.OpenOptions();
  frmVer& ver = p.Ver();
  // The column count takes digits and Backspace only.
  SetWindowTextW(ver.txtMnu(), L"");
  for (wchar_t c : {L'a', L'4', L'-', L'2'}) SendMessageW(ver.txtMnu(), WM_CHAR, c, 0);
  EXPECT_EQ(WindowText(ver.txtMnu()), L"42");
  SendMessageW(ver.txtMnu(), WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(WindowText(ver.txtMnu()), L"4");
  // Cool greys the brush choice.
  EXPECT_TRUE(IsWindowEnabled(ver.optType(0)));
  EXPECT_FALSE(IsWindowEnabled(ver.optBrush(0)));

  // Enter in the filter box makes a new line; the dialog stays.
  SetWindowTextW(ver.txtFilter(), L"");
  SetFocus(ver.txtFilter());
  PostMessageW(ver.txtFilter(), WM_KEYDOWN, VK_RETURN, 0);
  DoEvents();
  EXPECT_TRUE(ver.Visible());
  EXPECT_EQ(WindowText(ver.txtFilter()), L"\r\n");

  // Reset, answered with OK: the controls on the right start again.
  {
    ModalWatcher watcher(core::kProgramTitle, [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
    p.Click(ver.Item(frmVer::kIdDef));
    EXPECT_TRUE(watcher.Seen());
  }
  EXPECT_EQ(WindowText(ver.txtMnu()), L"25");
  EXPECT_FALSE(IsWindowEnabled(ver.txtMnu()));
  EXPECT_EQ(IsDlgButtonChecked(ver.Hwnd(), frmVer::kIdIcon), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(ver.Hwnd(), frmVer::kIdType0), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(ver.Hwnd(), frmVer::kIdBrush0), BST_CHECKED);
  EXPECT_EQ(WindowText(ver.txtFilter()), core::DefaultFilterText());
  EXPECT_EQ(WindowText(ver.cmbBoss()), p.folder / L"Boss.bmp");

  // Enter with the focus elsewhere is OK.
  SetFocus(ver.Item(frmVer::kIdOk));
  PostMessageW(ver.Item(frmVer::kIdOk), WM_KEYDOWN, VK_RETURN, 0);
  DoEvents();
  EXPECT_FALSE(ver.Visible());
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST(ExtendedMenu, ClipboardCommandsWithDroppedFiles) {
  Program p(kPlain + "NoMessage=True\r\n");
  p.folder.Write(L"b.txt", "");
  p.folder.Write(L"A.log", "");
  CreateDirectoryW((p.folder / L"Sub").c_str(), nullptr);
  p.app->Launcher().State().droppedFiles =
      L" \"" + (p.folder / L"b.txt") + L"\" \"" + (p.folder / L"Sub") + L"\" \"" + (p.folder / L"A.log") + L"\"";
  const std::wstring f = p.folder.Path();
  struct Case {
    int form;
    std::wstring text;
  } cases[] = {
      {0, f + L"A.log\r\n" + f + L"b.txt\r\n" + f + L"Sub"},
      {1, L"A.log\r\nb.txt\r\n\\Sub"},
      {2, L"A\r\nb\r\nSub"},
      {4, f + L"\r\n" + f + L"\r\n" + f + L"Sub\\"},
  };
  for (const auto& c : cases) {
    core::MenuEntry entry;
    entry.kind = core::EntryKind::Command;
    entry.command = core::Command::ClipCopy;
    entry.index = c.form;
    p.app->Launcher().RunCommand(entry);
    EXPECT_EQ(ClipboardText(), c.text) << c.form;
  }

  // A picture and a text: the text is kept, the picture goes.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HDC screen = GetDC(nullptr);
  SetClipboardData(CF_BITMAP, CreateCompatibleBitmap(screen, 4, 4));
  ReleaseDC(nullptr, screen);
  CloseClipboard();
  core::MenuEntry clear;
  clear.kind = core::EntryKind::Command;
  clear.command = core::Command::ClipClear;
  clear.index = 0;
  p.app->Launcher().RunCommand(clear);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(ClipboardText(), L"");
  clear.index = 1;
  p.app->Launcher().RunCommand(clear);
  EXPECT_EQ(CountClipboardFormats(), 0);
  p.app->Launcher().State().droppedFiles.clear();
}

TEST(ExtendedMenu, ASwapLastsOnlyWhileTheProgramRuns) {
  const bool before = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  Program p(kPlain);
  core::MenuEntry swap;
  swap.kind = core::EntryKind::Command;
  swap.command = core::Command::Swap;
  swap.checked = before;
  p.app->Launcher().RunCommand(swap);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON) != 0, !before);
  p.app->Launcher().End(true);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON) != 0, before);
  SwapMouseButton(before);
}

// The pointer a window of the program shows when the mouse moves over it.
HCURSOR PointerOver(HWND hwnd) {
  SetCursor(LoadCursorW(nullptr, IDC_CROSS));  // whatever showed before
  SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor();
}

BOOL CALLBACK FindEdgeStrip(HWND hwnd, LPARAM out) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (std::wstring(name) != L"TovrelEdge") return TRUE;
  *reinterpret_cast<HWND*>(out) = hwnd;
  return FALSE;
}

HWND EdgeStripOfThisThread() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindEdgeStrip, reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST(BusyPointer, EveryWindowShowsItUntilTheWaitEndsHoweverTheMouseMoves) {
  Program p(kPlain, "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\n");
  const HWND strip = EdgeStripOfThisThread(), ver = p.Ver().Hwnd(), control = GetWindow(ver, GW_CHILD);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(control, nullptr);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW), working = LoadCursorW(nullptr, IDC_APPSTARTING),
                hourglass = LoadCursorW(nullptr, IDC_WAIT);
  // Icons loading with the notice hidden: the arrow with the hourglass, at
  // every movement over any window of the program, controls included.
  p.app->Launcher().SetIconOption(true);
  for (int move = 0; move < 3; ++move)
    for (HWND hwnd : {strip, ver, control}) EXPECT_EQ(PointerOver(hwnd), working) << move;
  // A wait of its own meanwhile shows the hourglass until it ends.
  BeginBusyPointer(BusyPointer::Hourglass);
  EXPECT_EQ(PointerOver(strip), hourglass);
  EndBusyPointer(BusyPointer::Hourglass);
  EXPECT_EQ(PointerOver(strip), working);
  while (p.app->Launcher().LoadIconsStep()) {
  }
  for (HWND hwnd : {strip, ver, control}) EXPECT_EQ(PointerOver(hwnd), arrow);
}

// A fault that escapes the program's work: everything the program changed
// comes back before the box says so, and the program ends.
TEST(UnexpectedError, GivesEverythingBackThenSaysSoAndEnds) {
  const RECT before = WorkAreaNow();
  const bool swappedBefore = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  Program p(kPlain + "WorkArea=True\r\n");
  core::MenuEntry swap;
  swap.kind = core::EntryKind::Command;
  swap.command = core::Command::Swap;
  swap.checked = swappedBefore;
  p.app->Launcher().RunCommand(swap);
  ASSERT_EQ(WorkAreaNow().top, 5);
  ASSERT_NE(GetSystemMetrics(SM_SWAPBUTTON) != 0, swappedBefore);
  struct Seen {
    std::wstring text;
    bool workArea = false, buttons = false;
  } seen;
  int code = 0;
  {
    ModalWatcher watcher(core::kProgramTitle, [&](HWND box) {
      seen.text = WindowText(GetDlgItem(box, 0xFFFF));
      seen.workArea = SameRect(WorkAreaNow(), before);
      seen.buttons = (GetSystemMetrics(SM_SWAPBUTTON) != 0) == swappedBefore;
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    code = p.app->Guarded([]() -> int { throw std::runtime_error("broken step"); });
    EXPECT_TRUE(watcher.Seen());
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(seen.text, L"予期しないエラーが発生したため、Tovrelを終了します。\r\n\r\nbroken step");
  EXPECT_TRUE(seen.workArea);
  EXPECT_TRUE(seen.buttons);
  EXPECT_TRUE(p.app->Launcher().Ending());
  SwapMouseButton(swappedBefore);
}

TEST(OptionsDialog, FiveHundredFilesDroppedOnThePictureTakeTheFirst) {
  Program p(kPlain);
  std::vector<std::wstring> paths;
  for (int k = 0; k < 500; ++k) paths.push_back(p.folder / (L"pic" + std::to_wstring(k) + L".bmp"));
  SendMessageW(p.Ver().cmbBoss(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  EXPECT_EQ(p.app->Launcher().Options().picName, paths[0]);
  EXPECT_EQ(WindowText(p.Ver().cmbBoss()), paths[0]);
}

TEST(OptionsDialog, LaidOutAgainOnAMonitorOf144Dpi) {
  Program p(kPlain);
  p.OpenOptions();
  p.app->Ver().ShowOptions();
  DoEvents();
  HWND ver = p.Ver().Hwnd();
  RECT suggested{};
  GetWindowRect(ver, &suggested);
  const SIZE size = WindowSizeForClient(8235, 3750, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 144);
  suggested.left = 0;
  suggested.top = 0;
  suggested.right = size.cx;
  suggested.bottom = size.cy;
  SendMessageW(ver, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(p.Ver().Dpi(), 144);
  RECT client{};
  GetClientRect(ver, &client);
  EXPECT_EQ(client.right, TwipsToPixelsAt(8235, 144));
}

}  // namespace
