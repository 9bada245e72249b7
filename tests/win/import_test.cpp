// The folder import over a real folder tree, frmImp's lists, and the
// clipboard's text for the quick registration.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

#include "core/editor/folder_import.h"
#include "core/settings/text.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/app/win_desktop.h"
#include "win/editor/frm_imp.h"
#include "win/menu/frm_dlg.h"
#include "win/platform/ui.h"
#include "win/settings/win_ports.h"

using namespace testing_support;

namespace {

struct NoProgress : core::ImportHost {
  void SetBusy(bool) override {}
  bool KeepWalking(size_t) override { return true; }
};

core::LauncherModel OnePage() {
  core::LauncherModel model;
  model.List = core::PageList{{L"Boss", L"0"}, {false, false}, 1};
  model.Pages.push_back(core::PageEntry{0, 100, 1, 0, 1});
  model.Items.push_back(core::Item{L"i", L"C:\\i.exe", L"", L"", L"", 0, true, core::kDefaultIcon});
  return model;
}

struct Tree {
  TempFolder temp;
  Tree() {
    for (const wchar_t* folder : {L"doc", L"help", L"help\\deep"}) CreateDirectoryW((temp / folder).c_str(), nullptr);
    for (const wchar_t* file : {L"B.EXE", L"a.exe", L"readme.txt", L"setup.ini", L"notes.html", L"doc\\index.html",
                                L"help\\index.html", L"help\\deep\\c.exe", L"\u03a9\u2603.exe"})
      temp.Write(file, "x");
  }
};

std::vector<std::wstring> Titles(const core::LauncherModel& model, int page) {
  std::vector<std::wstring> titles;
  const auto& entry = model.Pages[static_cast<size_t>(page)];
  for (int i = 0; i < entry.Count; ++i) titles.push_back(model.Items[static_cast<size_t>(entry.First + i)].TTL);
  return titles;
}

core::ImportRequest Req(const std::wstring& folder, int condition, const std::wstring& typed = L"",
                        bool recurse = false) {
  core::ImportRequest request;
  request.folder = folder;
  request.condition = condition;
  request.typed = typed;
  request.recurse = recurse;
  return request;
}

using V = std::vector<std::wstring>;

}  // namespace

TEST(FolderImport, RealTreeWithTheSystemsPatterns) {
  Tree tree;
  win::Win32FileSystem fs;
  RecordingDialogs dialogs;
  dialogs.answer = core::kIdYes;
  NoProgress host;
  const core::ImportSettings settings{false, L"C:\\Tovrel\\"};
  struct Case {
    const char* name;
    core::ImportRequest request;
    V titles;
  } cases[] = {
      {"executables", Req(tree.temp.Path(), 0), {L"a", L"B", L"\u03a9\u2603"}},
      {"web pages in subfolders", Req(tree.temp.Path(), 3, L"", true), {L"doc", L"help"}},
      {"typed patterns", Req(tree.temp.Path(), core::kTypedCondition, L" *.txt;;*.ini; "), {L"readme.txt", L"setup.ini"}},
  };
  for (const auto& c : cases) {
    core::LauncherModel model = OnePage();
    const core::ImportResult result = core::ImportOk(c.request, model, settings, fs, dialogs, host);
    ASSERT_EQ(result.end, core::ImportEnd::Imported) << c.name;
    EXPECT_EQ(Titles(model, 1), c.titles) << c.name;
  }
  core::LauncherModel model = OnePage();
  core::ImportOk(Req(tree.temp.Path(), 0), model, settings, fs, dialogs, host);
  EXPECT_EQ(model.Items[1].Pth, tree.temp / L"a.exe");
  EXPECT_EQ(model.Items[1].Wdr, tree.temp.Path());

  // The system would list the parent for "..\*.exe", but the items would name
  // files of "doc": such a pattern is refused.
  core::LauncherModel outside = OnePage();
  dialogs.answer = core::kIdOk;
  EXPECT_EQ(core::ImportOk(Req(tree.temp / L"doc", core::kTypedCondition, L"..\\*.exe"), outside, settings, fs,
                           dialogs, host)
                .end,
            core::ImportEnd::FocusCondition);
  EXPECT_EQ(outside.Pages.size(), 1u);
}

namespace {

// A junction (a mount point) at `link` to `target`, as the shell's mklink /J makes it.
bool MakeJunction(const std::wstring& link, const std::wstring& target) {
  if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
  HANDLE handle = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const std::wstring substitute = L"\\??\\" + target;
  const USHORT substituteBytes = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
  const USHORT printBytes = static_cast<USHORT>(target.size() * sizeof(wchar_t));
  std::vector<BYTE> buffer(8 + 8 + substituteBytes + 2 + printBytes + 2, 0);
  auto put16 = [&](size_t at, USHORT v) { memcpy(&buffer[at], &v, 2); };
  const DWORD tag = 0xA0000003;  // IO_REPARSE_TAG_MOUNT_POINT
  memcpy(&buffer[0], &tag, 4);
  put16(4, static_cast<USHORT>(buffer.size() - 8));
  put16(8, 0);
  put16(10, substituteBytes);
  put16(12, static_cast<USHORT>(substituteBytes + 2));
  put16(14, printBytes);
  memcpy(&buffer[16], substitute.data(), substituteBytes);
  memcpy(&buffer[16 + substituteBytes + 2], target.data(), printBytes);
  DWORD returned = 0;
  const BOOL ok = DeviceIoControl(handle, 0x000900A4 /* FSCTL_SET_REPARSE_POINT */, buffer.data(),
                                  static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
  CloseHandle(handle);
  return ok != FALSE;
}

}  // namespace

TEST(FolderImport, JunctionBackUpTheTreeIsNotFollowed) {
  Tree tree;
  const std::wstring link = tree.temp / L"help\\up";
  const bool made = MakeJunction(link, tree.temp.Path().substr(0, tree.temp.Path().size() - 1));
  win::Win32FileSystem fs;
  core::FoundFile found;
  if (!made || !fs.FindFirst(link, found) || !(found.attributes & core::kAttrReparsePoint)) {
    RemoveDirectoryW(link.c_str());
    GTEST_SKIP() << "this system makes no junctions";
  }
  const core::WalkResult walk = core::WalkFolder(tree.temp.Path(), {L"*.exe"}, true, fs);
  EXPECT_EQ(walk.files.size(), 4u);
  RemoveDirectoryW(link.c_str());  // before the folder's removal, which must not follow it either
}

// A symbolic link back up a tree made outside (tests/e2e/link_loop.sh): the
// system lists it as a folder with the reparse-point bit.
TEST(FolderImport, SymbolicLinkLoopMadeOutside) {
  wchar_t tree[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"TOVREL_LOOP_TREE", tree, MAX_PATH)) GTEST_SKIP() << "run by tests/e2e/link_loop.sh";
  win::Win32FileSystem fs;
  const std::wstring root = core::AddBackslash(tree);
  core::FoundFile found;
  ASSERT_TRUE(fs.FindFirst(root + L"a\\b\\up", found));
  EXPECT_EQ(found.attributes & (core::kAttrDirectory | core::kAttrReparsePoint),
            core::kAttrDirectory | core::kAttrReparsePoint);
  RecordingDialogs dialogs;
  dialogs.answer = core::kIdYes;
  NoProgress host;
  core::LauncherModel model = OnePage();
  const core::ImportResult result =
      core::ImportOk(Req(root, 4, L"", true), model, core::ImportSettings{}, fs, dialogs, host);
  EXPECT_EQ(Titles(model, result.page), (V{L"y.exe", L"x.exe"})) << "a\\b\\y.exe sorts before a\\x.exe";
}

TEST(FolderImport, DriveWithoutAFolderListingAndClipboardText) {
  win::Win32FileSystem fs;
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_TRUE(core::CanReadFolder(core::DriveRoot(windows), fs));
  // A letter no drive has.
  DWORD drives = GetLogicalDrives();
  wchar_t missing = L'Z';
  while (missing > L'D' && (drives & (1u << (missing - L'A')))) --missing;
  EXPECT_FALSE(core::CanReadFolder(std::wstring(1, missing) + L":\\", fs));

  win::Win32Clipboard clipboard;
  win::Win32ClipboardText text;
  ASSERT_TRUE(clipboard.SetText(L"Hello"));
  EXPECT_EQ(text.Text(), std::optional<std::wstring>(L"Hello"));
  const auto item = core::ItemForClipboardText(*text.Text());
  EXPECT_EQ(item->path, L"Clip Board");
  ASSERT_TRUE(clipboard.SetText(L"https://example.com/"));
  EXPECT_EQ(core::ItemForClipboardText(*text.Text())->path, L"https://example.com/");
}

namespace {

struct ImpFixture : ::testing::Test {
  Tree tree;
  win::Win32FileSystem fs;
  RecordingDialogs dialogs;
  core::LauncherModel model = OnePage();
  win::frmImp imp{win::frmImp::Services{model, fs, dialogs, [] { return core::ImportSettings{false, L"C:\\"}; }}};
  std::vector<int> imported;
  int hidden = 0;
  ImpFixture() {
    imp.onImported = [this](int page) { imported.push_back(page); };
    imp.onHide = [this] { ++hidden; };
  }
  ~ImpFixture() override { imp.Unload(); }
  std::wstring Line(int i) const {
    wchar_t text[512] = {};
    SendMessageW(imp.dirImp(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int LineOf(const std::wstring& name) const {
    const int count = static_cast<int>(SendMessageW(imp.dirImp(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      if (Line(i).ends_with(L" " + name)) return i;
    return -1;
  }
  // A press on the folder list's line, as the message loop delivers it.
  void PressOn(int line) {
    RECT item{};
    SendMessageW(imp.dirImp(), LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    MSG msg{};
    msg.hwnd = imp.dirImp();
    msg.message = WM_LBUTTONDOWN;
    msg.wParam = MK_LBUTTON;
    msg.lParam = MAKELPARAM(item.left + 5, item.top + 2);
    EXPECT_TRUE(imp.PreTranslate(msg));
  }
};

}  // namespace

TEST_F(ImpFixture, OnePressDescendsRightTooAndDropsGoToTheirFolder) {
  imp.Open(tree.temp.Path());
  ASSERT_TRUE(imp.Visible());
  EXPECT_EQ(imp.Folder(), tree.temp.Path());
  EXPECT_EQ(SendMessageW(imp.cmbImp(), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(win::WindowText(imp.cmbImp()), L"実行ファイル(*.exe)");
  ASSERT_GE(LineOf(L"help"), 0);

  PressOn(LineOf(L"help"));
  EXPECT_EQ(imp.Folder(), tree.temp / L"help\\");
  // Right opens the highlighted line: the subfolder below.
  SendMessageW(imp.dirImp(), LB_SETCURSEL, static_cast<WPARAM>(LineOf(L"deep")), 0);
  MSG right{};
  right.hwnd = imp.dirImp();
  right.message = WM_KEYDOWN;
  right.wParam = VK_RIGHT;
  EXPECT_TRUE(imp.PreTranslate(right));
  EXPECT_EQ(imp.Folder(), tree.temp / L"help\\deep\\");
  // A press on an ancestor goes back up.
  PressOn(LineOf(L"help") - 1);
  EXPECT_EQ(imp.Folder(), tree.temp.Path());

  // A file dropped on the list: its folder.
  imp.DroppedPath(tree.temp / L"doc\\index.html");
  EXPECT_EQ(imp.Folder(), tree.temp / L"doc\\");

  // OK with the first condition: nothing in doc; No closes.
  dialogs.answers = {core::kIdNo};
  imp.Ok();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, L"フォルダのインポート");
  EXPECT_FALSE(imp.Visible());
  EXPECT_EQ(hidden, 1);

  // OK on the tree: the page, then the dialog closes.
  imp.Open(tree.temp.Path());
  imp.Ok();
  EXPECT_EQ(imported, (std::vector<int>{1}));
  EXPECT_EQ(Titles(model, 1), (V{L"a", L"B", L"\u03a9\u2603"}));
  EXPECT_FALSE(imp.Visible());
}

namespace {

// What the window under the modal dialog was like while the dialog was open.
HWND g_under = nullptr;
HWND g_dialog = nullptr;
bool g_underEnabled = true;

void CALLBACK LookThenCancel(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_underEnabled = IsWindowEnabled(g_under) != FALSE;
  PostMessageW(g_dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

TEST_F(ImpFixture, ModalOverTheSettingsWhichTakeNoInputMeanwhile) {
  g_under = CreateWindowExW(0, L"STATIC", L"settings", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr, nullptr,
                            nullptr, nullptr);
  ASSERT_TRUE(imp.Load());
  g_dialog = imp.Hwnd();
  SetTimer(nullptr, 0, 50, LookThenCancel);
  imp.Open(tree.temp.Path(), g_under);  // returns once Cancel has closed it
  EXPECT_FALSE(imp.Visible());
  EXPECT_FALSE(g_underEnabled) << "the settings took no input while the import was open";
  EXPECT_TRUE(IsWindowEnabled(g_under));
  EXPECT_EQ(GetActiveWindow(), g_under);
  DestroyWindow(g_under);
}

TEST_F(ImpFixture, EscEndsALongSearchAndTheDialogStays) {
  const std::wstring many = tree.temp / L"many\\";
  CreateDirectoryW(many.c_str(), nullptr);
  for (int i = 0; i < 300; ++i) tree.temp.Write(L"many\\f" + std::to_wstring(i) + L".txt", "");
  imp.pumpMilliseconds = 0;  // every report looks at the key
  imp.Open(many);
  SendMessageW(imp.cmbImp(), CB_SETCURSEL, 4, 0);
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_ESCAPE;
  SendInput(1, &key, sizeof(key));
  imp.Ok();
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof(key));
  win::DoEvents();
  EXPECT_TRUE(imp.Visible()) << "the search ended, the dialog stays";
  EXPECT_TRUE(imported.empty());
  EXPECT_EQ(model.Pages.size(), 1u);
  EXPECT_TRUE(dialogs.shown.empty());
}

// What the program's windows show as the mouse moves, looked at from inside
// the search: a posted message reaches this window at the search's first pause.
struct PointerProbe {
  static inline std::vector<HWND> windows;
  static inline std::vector<HCURSOR> seen;
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP) return DefWindowProcW(hwnd, message, wParam, lParam);
    for (HWND window : windows) {
      SetCursor(LoadCursorW(nullptr, IDC_CROSS));
      SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      seen.push_back(GetCursor());
    }
    return 0;
  }
};

TEST_F(ImpFixture, TheHourglassShowsOverEveryWindowOfTheProgramForTheWholeSearch) {
  const std::wstring many = tree.temp / L"many\\";
  CreateDirectoryW(many.c_str(), nullptr);
  for (int i = 0; i < 50; ++i) tree.temp.Write(L"many\\f" + std::to_wstring(i) + L".txt", "");
  imp.pumpMilliseconds = 0;
  imp.Open(many);
  SendMessageW(imp.cmbImp(), CB_SETCURSEL, 4, 0);
  win::frmDlg other;  // another window of the program, behind the dialog
  ASSERT_TRUE(other.Load());
  WNDCLASSW probeClass{};
  probeClass.lpfnWndProc = PointerProbe::Procedure;
  probeClass.hInstance = GetModuleHandleW(nullptr);
  probeClass.lpszClassName = L"TovrelPointerProbe";
  RegisterClassW(&probeClass);
  HWND probe = CreateWindowExW(0, L"TovrelPointerProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(probe, nullptr);
  PointerProbe::windows = {imp.Hwnd(), imp.dirImp(), other.Hwnd()};
  PointerProbe::seen.clear();
  PostMessageW(probe, WM_APP, 0, 0);
  imp.Ok();
  const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
  EXPECT_EQ(PointerProbe::seen, (std::vector<HCURSOR>{hourglass, hourglass, hourglass}));
  EXPECT_EQ(imported, (std::vector<int>{1}));
  // Over: the windows' own pointers again.
  SetCursor(LoadCursorW(nullptr, IDC_CROSS));
  SendMessageW(other.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(other.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  DestroyWindow(probe);
  other.Unload();
}
