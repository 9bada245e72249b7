// frmBatch over the core editor and a real program folder: what it shows,
// and what the user's clicks, typing, drags and drops do to the group.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "core/batch/batch_editor.h"
#include "shell_drop.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/batch/frm_batch.h"
#include "win/platform/ui.h"
#include "win/settings/win_ports.h"

using namespace win;
using testing_support::MakeDrop;
using testing_support::TempFolder;

namespace {

struct Host : core::BatchEditorHost {
  testing_support::EventLog log;
  std::wstring Browse(const std::wstring&) override { return L""; }
  std::wstring BrowseFile(const std::wstring&, const std::wstring&) override { return L""; }
  void RunItem(const core::BatchEntry& e) override { log.Add(L"run " + e.path); }
  void RmTvlFile(const std::wstring& name) override { log.Add(L"RmTvlFile " + name); }
  void Register(const std::wstring& name, const std::wstring&) override { log.Add(L"register " + name); }
  void Closed() override { log.Add(L"closed"); }
};

std::vector<std::wstring> Items(HWND control, bool combo) {
  std::vector<std::wstring> items;
  const UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT, get = combo ? CB_GETLBTEXT : LB_GETTEXT;
  for (LRESULT k = 0, n = SendMessageW(control, count, 0, 0); k < n; ++k) {
    wchar_t text[512] = {};
    SendMessageW(control, get, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

void Notify(frmBatch& form, frmBatch::Id id, WORD code) {
  SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(form.Get(id)));
}

POINT CentreOf(HWND control, HWND parent) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

LPARAM LineAt(HWND list, int line) {
  RECT r{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
  return MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2);
}

struct BatchWindow : ::testing::Test {
  TempFolder folder;
  Win32FileSystem fs;
  Win32CodePage codePage;
  core::IniFiles files{fs, codePage, folder.Path()};
  testing_support::RecordingDialogs dialogs;
  testing_support::FixedShellFolders folders;
  Host host;
  core::GlobalOptions options;
  core::BatchEditor editor{files, dialogs, folders, host, options};
  frmBatch form{editor};

  BatchWindow() {
    folder.Write(L"AutoRun.tvl",
                 "[No.0]\r\nData1=C:\\Tools\\first.exe\r\nData2=C:\\Tools\\\r\nData3=-a\r\nData6=112\r\n"
                 "[No.1]\r\nData1=ReStart\r\nData2=\r\nData3=2\r\nData6=0\r\n");
    folder.Write(L"Morning.tvl", "[No.0]\r\nData1=Sleep\r\n");
  }
  ~BatchWindow() override { form.Unload(); }
  void Pick(int group) {
    SendMessageW(form.cmbName(), CB_SETCURSEL, static_cast<WPARAM>(group), 0);
    Notify(form, frmBatch::kCmbName, CBN_SELCHANGE);
  }
  std::vector<std::wstring> Lines() { return Items(form.lstMnu(), false); }
};

}  // namespace

TEST_F(BatchWindow, ShowsTheGroupAndTheFields) {
  form.Open();
  ASSERT_TRUE(form.Visible());
  EXPECT_EQ(WindowText(form.Hwnd()), L"バッチ処理");
  EXPECT_EQ(Items(form.cmbName(), true), (std::vector<std::wstring>{L"新規グループ", L"AutoRun", L"AutoEnd", L"Morning"}));
  EXPECT_EQ(Items(form.cmbData(), true), core::BatchCommandNames());
  EXPECT_EQ(Items(form.cmbWin(0), true), (std::vector<std::wstring>{L"標準", L"最小化", L"最大化"}));
  EXPECT_EQ(WindowText(form.Get(frmBatch::kCmd6)), L"&Remove");
  EXPECT_FALSE(GetWindowLongPtrW(form.Get(frmBatch::kCmd6), GWL_STYLE) & BS_MULTILINE);

  Pick(1);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"first.exe", L"ReStart"}));
  EXPECT_EQ(SendMessageW(form.lstMnu(), LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(WindowText(form.cmbData()), L"C:\\Tools\\first.exe");
  EXPECT_EQ(WindowText(form.txtData(1)), L"C:\\Tools\\");
  EXPECT_EQ(SendMessageW(form.cmbWin(0), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(form.cmbWin(1), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(form.chkWait(), BM_GETCHECK, 0, 0), BST_CHECKED);

  SendMessageW(form.lstMnu(), LB_SETCURSEL, 1, 0);
  Notify(form, frmBatch::kLstMnu, LBN_SELCHANGE);
  EXPECT_EQ(WindowText(form.cmbData()), L"ReStart");
  EXPECT_EQ(WindowText(form.lblInfo()), L" 処理を最初から再実行する [再開回数→ｺﾏﾝﾄﾞﾗｲﾝ引数]");
  EXPECT_EQ(SendMessageW(form.chkWait(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // Typing stores the trimmed text; picking from the path box's list too.
  SetWindowTextW(form.txtData(2), L" 3 ");
  EXPECT_EQ(editor.Entries()[1].args, L"3");
  EXPECT_EQ(WindowText(form.txtData(2)), L" 3 ");  // the box keeps what was typed
  SendMessageW(form.cmbData(), CB_SETCURSEL, 10, 0);  // "Sleep"
  Notify(form, frmBatch::kCmbData, CBN_SELCHANGE);
  EXPECT_EQ(editor.Entries()[1].path, L"Sleep");
  EXPECT_EQ(Lines()[1], L"Sleep");
  EXPECT_TRUE(editor.Changed());

  // The close box is Cancel: nothing is written.
  SendMessageW(form.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(host.log.lines, (std::vector<std::wstring>{L"closed"}));
  EXPECT_NE(folder.Read(L"AutoRun.tvl").find("ReStart"), std::string::npos);
}

TEST_F(BatchWindow, DropsDragsAndButtons) {
  form.Open();
  // Files dropped on the list add entries, sorted; on the arguments box the first is appended.
  SendMessageW(form.Hwnd(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({L"C:\\b\\two.exe", L"C:\\a\\one.scr", L"C:\\c\\three.txt"},
                                               CentreOf(form.lstMnu(), form.Hwnd()))),
               0);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"one.scr", L"two.exe", L"three.txt"}));
  EXPECT_EQ(editor.Entries()[0].args, L"/s");
  SendMessageW(form.Hwnd(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({L"C:\\x.txt", L"C:\\y.txt"}, CentreOf(form.txtData(2), form.Hwnd()))), 0);
  EXPECT_EQ(editor.Entries()[2].args, L"C:\\x.txt");
  EXPECT_EQ(WindowText(form.txtData(2)), L"C:\\x.txt");

  // Dragging line 0 onto line 2 puts it just above.
  HWND list = form.lstMnu();
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, LineAt(list, 0));
  SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, LineAt(list, 2));
  SendMessageW(list, WM_LBUTTONUP, 0, LineAt(list, 2));
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"two.exe", L"one.scr", L"three.txt"}));
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);

  // ↑ and ↓, Remove, Clear; a double click runs the entry.
  Notify(form, frmBatch::kCmd8, BN_CLICKED);
  EXPECT_EQ(Lines()[0], L"one.scr");
  Notify(form, frmBatch::kLstMnu, LBN_DBLCLK);
  EXPECT_EQ(host.log.lines, (std::vector<std::wstring>{L"run C:\\a\\one.scr"}));
  Notify(form, frmBatch::kCmd2, BN_CLICKED);
  Notify(form, frmBatch::kCmd6, BN_CLICKED);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"two.exe", L"three.txt"}));
  Notify(form, frmBatch::kCmdClear, BN_CLICKED);
  EXPECT_EQ(WindowText(form.cmbData()), L"");
  EXPECT_EQ(Lines()[1], L"");
  EXPECT_EQ(GetFocus(), GetWindow(form.cmbData(), GW_CHILD));

  // A group of a thousand entries fills the list.
  std::string big;
  for (int n = 0; n < 1000; ++n) big += "[No." + std::to_string(n) + "]\r\nData1=C:\\p" + std::to_string(n) + ".exe\r\n";
  folder.Write(L"Big.tvl", big);
  editor.chkTvlFile();
  form.Open();
  const auto groups = Items(form.cmbName(), true);
  Pick(static_cast<int>(std::find(groups.begin(), groups.end(), L"Big") - groups.begin()));
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1000);
  wchar_t last[64] = {};
  SendMessageW(list, LB_GETTEXT, 999, reinterpret_cast<LPARAM>(last));
  EXPECT_STREQ(last, L"p999.exe");
}
