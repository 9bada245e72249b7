// Pictures of the program's windows for a person to look at, not a test:
// each scene makes its windows, names each picture with NAME.ready in the
// folder given and goes on when NAME.done appears. tests/win/screenshots.sh
// runs it in a Wine desktop and takes the pictures (`make shots`).
//   shots.exe <folder> [scene name ...]      (no name: every scene)
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/editor/page_editor.h"
#include "core/selector/item_selector.h"
#include "capture_form.h"
#include "modal_watcher.h"
#include "real_dispatcher.h"
#include "support/batch_fakes.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/app/adapters.h"
#include "win/app/app.h"
#include "win/app/frm_ico.h"
#include "win/app/win_desktop.h"
#include "win/batch/frm_batch.h"
#include "win/editor/frm_imp.h"
#include "win/editor/frm_pop.h"
#include "win/exec/frm_now.h"
#include "win/platform/input_box.h"
#include "win/platform/layout.h"
#include "win/platform/message_loop.h"
#include "win/platform/ui.h"
#include "win/selector/frm_key.h"
#include "win/selector/win_collation.h"
#include "win/settings/win_ports.h"

using testing_support::TempFolder;

namespace {

std::wstring g_folder;

// Names the picture with NAME.ready and waits for NAME.done, letting this
// thread's messages through meanwhile.
void Pose(const std::wstring& name) {
  const std::wstring ready = g_folder + L"\\" + name + L".ready";
  const std::wstring done = g_folder + L"\\" + name + L".done";
  CloseHandle(CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  for (const DWORD start = GetTickCount(); GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES;) {
    if (GetTickCount() - start > 30000) {
      std::fwprintf(stderr, L"no picture taken of %ls\n", name.c_str());
      break;
    }
    win::DoEvents();
    Sleep(50);
  }
  DeleteFileW(done.c_str());
}

// The message the system sends a window moved onto a monitor of that DPI,
// with the window's size there.
void MoveToDpi(HWND hwnd, int dpi, SIZE size) {
  RECT suggested{};
  GetWindowRect(hwnd, &suggested);
  suggested.right = suggested.left + size.cx;
  suggested.bottom = suggested.top + size.cy;
  SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  win::DoEvents();
}

core::Item Titled(const std::wstring& title) {
  return core::Item{title, L"C:\\x.exe", L"", L"", L"", 0, true, core::kDefaultIcon};
}

void Splash() {
  win::frmIco splash(core::kProgramTitle);
  if (!splash.Load()) return;
  ShowWindow(splash.Hwnd(), SW_SHOWNOACTIVATE);
  win::DoEvents();
  Pose(L"splash-96dpi");
  MoveToDpi(splash.Hwnd(), 144, SIZE{win::TwipsToPixelsAt(2580, 144), win::TwipsToPixelsAt(480, 144)});
  Pose(L"splash-144dpi");
  splash.Unload();
}

// The whole program in a folder of its own, its options dialog open.
void Options() {
  TempFolder folder;
  folder.Write(L"Global.ini",
               "[Option]\r\nVersion=3.35\r\nHide=True\r\nTaskTray=True\r\n[IconMenu]\r\nValid=True\r\n"
               "[MenuSplit]\r\nEnabled=True\r\nSplitType=1\r\n");
  win::Win32Adapters ports;
  auto app = std::make_unique<win::App>(ports, folder / L"tovrel.exe", folder.Path(), true);
  app->Launcher().Start();
  core::MenuEntry options;
  options.kind = core::EntryKind::Command;
  options.command = core::Command::Option;
  app->Launcher().RunCommand(options);
  app->Ver().ShowOptions();
  win::DoEvents();
  Pose(L"options-96dpi");
  MoveToDpi(app->Ver().Hwnd(), 144,
            win::WindowSizeForClient(8235, 3750, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 144));
  Pose(L"options-144dpi");
  app->Launcher().End(false);
  app.reset();
  win::DoEvents();
  // The program's end asked the message loop to stop; the next scenes' loops go on.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// A click in the middle of a line of a list box.
void ClickLine(HWND list, int line) {
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  win::DoEvents();
}

// A page of Japanese items: an application, a separator, a command.
void LauncherSettings() {
  TempFolder folder;
  win::Win32FileSystem fs;
  testing_support::RecordingDialogs dialogs;
  core::GlobalOptions options;
  core::LauncherModel model;
  core::PageEditor editor{model, options, dialogs, fs, folder.Path()};
  for (const wchar_t* title : {L"メモ帳", L"-", L"ﾃｷｽﾄｴﾃﾞｨﾀ(&E)", L"コントロールパネル", L"ごみ箱",
                               L"日付と時刻の表示", L"とても長いアイテムの名前がここに入ります。ずっと続きます", L"-",
                               L"解像度の変更 1024x768", L"Tovrelの使い方(&H)"})
    model.Items.push_back(Titled(title));
  model.Items[3].Chk = false;
  model.Pages = {core::PageEntry{0, 100, 15, 0, 10}, core::PageEntry{20, 80, 5, 10, 0}};
  model.List = core::PageList{{L"Boss", L"0", L"1"}, {false, true, false}, 1};
  model.Items[0].Pth = L"C:\\Windows\\notepad.exe";
  model.Items[0].Wdr = L"C:\\Windows\\";
  model.Items[0].Hk = L"Ctrl+Alt+N";
  model.Items[0].Wst = 12;
  model.Items[3].Pth = L"Control Panel";
  model.Items[1].Pth = core::kSeparatorPath;
  win::frmPop form;
  form.files = &fs;
  form.Attach(editor, [] {});
  if (!form.Load()) return;
  editor.SelectEntry(1);
  form.Show();
  win::DoEvents();
  Pose(L"launcher-settings");
  ClickLine(form.lstItem(), 1);
  Pose(L"launcher-settings-separator");
  ClickLine(form.lstItem(), 3);
  Pose(L"launcher-settings-command");
  form.Unload();
}

// The start-up group, its second entry being edited.
void BatchEditor() {
  TempFolder folder;
  folder.Write(L"AutoRun.tvl",
               "[No.0]\r\nData1=C:\\Tools\\first.exe\r\nData2=C:\\Tools\\\r\nData3=-a\r\nData6=112\r\n"
               "[No.1]\r\nData1=ReStart\r\nData2=\r\nData3=2\r\nData6=0\r\n");
  folder.Write(L"Morning.tvl", "[No.0]\r\nData1=Sleep\r\n");
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  core::IniFiles files{fs, codePage, folder.Path()};
  testing_support::RecordingDialogs dialogs;
  testing_support::FixedShellFolders folders;
  testing_support::QuietBatchHost host;
  core::GlobalOptions options;
  core::BatchEditor editor{files, dialogs, folders, host, options};
  win::frmBatch form{editor};
  form.Open();
  const auto notify = [&](win::frmBatch::Id id, WORD code) {
    SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(form.Get(id)));
    win::DoEvents();
  };
  SendMessageW(form.cmbName(), CB_SETCURSEL, 1, 0);
  notify(win::frmBatch::kCmbName, CBN_SELCHANGE);
  SendMessageW(form.lstMnu(), LB_SETCURSEL, 1, 0);
  notify(win::frmBatch::kLstMnu, LBN_SELCHANGE);
  SetWindowTextW(form.txtData(2), L" 3 ");
  SendMessageW(form.cmbData(), CB_SETCURSEL, 10, 0);  // "Sleep"
  notify(win::frmBatch::kCmbData, CBN_SELCHANGE);
  Pose(L"batch-editor");
  form.Unload();
}

// The hot-key box after Ctrl + Shift + F5 on the keyboard.
void CaptureBox() {
  testing_support::CaptureForm form;
  const WORD keys[] = {VK_CONTROL, VK_SHIFT, VK_F5};
  for (const bool up : {false, true}) {
    for (int k = 0; k < 3; ++k) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = keys[up ? 2 - k : k];
      input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      SendInput(1, &input, sizeof(input));
    }
    form.Settle();
  }
  Pose(L"capturebox");
}

// The selector with "N" typed: its list open, then closed to show the details.
void Selector() {
  core::LauncherModel model;
  model.Items = {Titled(L"nslookup"), Titled(L"Notepad"), Titled(L"メモ帳")};
  model.Items[1].Pth = L"C:\\Windows\\notepad.exe";
  model.Items[1].Wdr = L"C:\\Users\\taro\\作業";
  model.Items[1].Cdl = L"/a \"メモ.txt\"";
  model.Pages = {core::PageEntry{0, 100, 15, 0, 3}};
  win::WinCollation collation;
  core::ItemSelector selector{model, collation};
  selector.AddAutoCombo(L"Ctrl + F12");
  win::frmKey form{selector};
  if (!form.Load()) return;
  form.FillList();
  form.Open();
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(form.cmbTTL(), &info);
  PostMessageW(info.hwndItem, WM_KEYDOWN, 'N', static_cast<LPARAM>(1 | (MapVirtualKeyW('N', MAPVK_VK_TO_VSC) << 16)));
  win::DoEvents();
  Pose(L"selector");
  SendMessageW(form.cmbTTL(), CB_SHOWDROPDOWN, FALSE, 0);
  win::DoEvents();
  Pose(L"selector-details");
}

// The import dialog on a folder of programs, documents and subfolders.
void FolderImport() {
  TempFolder temp;
  for (const wchar_t* folder : {L"doc", L"help", L"help\\deep"}) CreateDirectoryW((temp / folder).c_str(), nullptr);
  for (const wchar_t* file : {L"B.EXE", L"a.exe", L"readme.txt", L"setup.ini", L"notes.html", L"doc\\index.html",
                              L"help\\index.html", L"help\\deep\\c.exe", L"\u03a9\u2603.exe"})
    temp.Write(file, "x");
  win::Win32FileSystem fs;
  testing_support::RecordingDialogs dialogs;
  core::LauncherModel model;
  model.List = core::PageList{{L"Boss", L"0"}, {false, false}, 1};
  model.Pages.push_back(core::PageEntry{0, 100, 1, 0, 1});
  model.Items.push_back(Titled(L"i"));
  win::frmImp imp{win::frmImp::Services{model, fs, dialogs, [] { return core::ImportSettings{}; }}};
  imp.Open(temp / L"help\\");
  SendMessageW(imp.chkImp(), BM_SETCHECK, BST_CHECKED, 0);
  Pose(L"folder-import");
  imp.Unload();
}

// The date and time, the "?" input box, the clipboard's report.
void DateTimeInputAndReport() {
  core::WindowId last = 0;
  win::frmNow now(last, nullptr, nullptr);
  now.ShowNow();
  Pose(L"now");
  now.Destroy();
  {
    testing_support::ModalWatcher watcher(L"パラメータを指定して実行", [](HWND box) {
      Pose(L"inputbox");
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    });
    win::InputBox(nullptr,
                  L"C:\\Tools\\tool.exe\r\r続けて渡すパラメータを入力して下さい。\r\n(ESCキーを押すと中止します)",
                  L"パラメータを指定して実行", L"");
  }
  TempFolder temp;
  testing_support::RealDispatcher dispatcher(temp / L"プログラム\\");
  testing_support::ModalWatcher watcher(core::kProgramTitle, [](HWND box) {
    Pose(L"clipboard");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  dispatcher.RunItem(L"Clip Board", L"クリップボード テスト", L"", 0);
}

struct Scene {
  const wchar_t* name;
  void (*make)();
};
constexpr Scene kScenes[] = {
    {L"splash", Splash},
    {L"options", Options},
    {L"launcher-settings", LauncherSettings},
    {L"batch-editor", BatchEditor},
    {L"capturebox", CaptureBox},
    {L"selector", Selector},
    {L"folder-import", FolderImport},
    {L"now", DateTimeInputAndReport},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"shots.exe <folder> [scene ...]\n");
    return 2;
  }
  g_folder = argv[1];
  for (const Scene& scene : kScenes) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || scene.name == std::wstring(argv[i]);
    if (wanted) scene.make();
  }
  return 0;
}
