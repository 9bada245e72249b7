// The launcher settings' edit session in the real program: the settings
// window is made when first shown; quick registration waits for OK and
// Cancel takes it back; OK with one page file that cannot be written writes
// none of them and keeps the dialog open with its marks.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/menu/command_menus.h"
#include "menu_reader.h"
#include "modal_watcher.h"
#include "temp_folder.h"
#include "win/app/app.h"
#include "win/platform/message_loop.h"
#include "win/platform/ui.h"

using namespace win;
using testing_support::Holds;
using testing_support::MenuReader;
using testing_support::ModalWatcher;
using testing_support::TempFolder;

namespace {

const std::string kGlobal = "[Option]\r\nVersion=3.35\r\nHide=True\r\n[ExMenu]\r\nVisible=True\r\n";
const std::string kPage0 =
    "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\n";
const std::string kPage1 =
    "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=2\r\n[No.0]\r\nData0=One\r\nData1=C:\\one.exe\r\n";

void PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

const core::MenuEntry* Titled(const std::vector<core::MenuEntry>& entries, const std::wstring& title) {
  for (const auto& e : entries) {
    if (e.title == title) return &e;
    if (const core::MenuEntry* inner = Titled(e.submenu, title)) return inner;
  }
  return nullptr;
}

std::wstring SelectedLine(HWND list) {
  const LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (line < 0) return L"";
  std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, line, 0)) + 1, L'\0');
  text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

struct Program {
  TempFolder folder;
  Win32Adapters ports;
  std::unique_ptr<App> app;
  explicit Program(bool secondPage = false) {
    folder.Write(L"Global.ini", kGlobal);
    folder.Write(L"Page0.ini", kPage0);
    if (secondPage) folder.Write(L"Page1.ini", kPage1);
    app = std::make_unique<App>(ports, folder / L"tovrel.exe", folder.Path(), true);
    app->Launcher().Start();
    DoEvents();
  }
  ~Program() {
    SetFileAttributesW((folder / L"Page1.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    if (app && !app->Launcher().Ending()) app->Launcher().End(false);
    app.reset();
    DoEvents();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    SetCurrentDirectoryW(folder.Path().c_str());
  }
  frmPop& Pop() { return app->Pop(); }
  void Press(int id) {
    SendMessageW(GetDlgItem(Pop().Hwnd(), id), BM_CLICK, 0, 0);
    DoEvents();
  }
};

}  // namespace

TEST(EditSession, QuickRegistrationWaitsForOkAndCancelTakesItBack) {
  Program p;
  EXPECT_EQ(p.Pop().Hwnd(), nullptr) << "start-up makes no settings window";
  PutOnClipboard(L"Hello");
  p.app->Launcher().RunCommand(*Titled(p.app->Launcher().ExtendedMenuEntries(), L"Page 0"));
  DoEvents();
  ASSERT_NE(p.Pop().Hwnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(p.Pop().Hwnd()));
  // The new item is the selected line, and the title field shows it.
  EXPECT_EQ(SelectedLine(p.Pop().lstItem()), L"Hello");
  EXPECT_EQ(WindowText(p.Pop().txtData(0)), L"Hello");
  EXPECT_EQ(SendMessageW(p.Pop().lstPage(), LB_GETITEMDATA, 1, 0), 1) << "page 0 carries its mark";
  EXPECT_EQ(p.folder.Read(L"Page0.ini"), kPage0);

  p.Press(IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(p.Pop().Hwnd()));
  EXPECT_EQ(p.folder.Read(L"Page0.ini"), kPage0);
  EXPECT_EQ(p.app->Launcher().Model().Items.size(), 1u);
  EXPECT_EQ(p.app->Launcher().Selector().Revision(), p.app->Launcher().Model().Revision());
  // The edge takes clicks again, and its menu no longer offers Hello.
  for (HWND strip : {FindWindowW(L"TovrelEdge", nullptr)}) EXPECT_TRUE(strip && IsWindowEnabled(strip));
  {
    MenuReader reader;
    p.app->Launcher().EdgePress(1, 0, GetSystemMetrics(SM_CXSCREEN) / 2.0 * frmTovrel::TwipsPerPixelX(), 0);
    const auto captions = reader.Captions();
    EXPECT_TRUE(Holds(captions, L"Memo"));
    EXPECT_FALSE(Holds(captions, L"Hello"));
  }

  // Again, and OK: the page file takes the item.
  p.app->Launcher().RunCommand(*Titled(p.app->Launcher().ExtendedMenuEntries(), L"Page 0"));
  DoEvents();
  p.Press(IDOK);
  EXPECT_FALSE(IsWindowVisible(p.Pop().Hwnd()));
  EXPECT_NE(p.folder.Read(L"Page0.ini").find("Data0=Hello\r\nData1=Clip Board\r\nData2=Hello"), std::string::npos);
}

TEST(EditSession, OkWithOneUnwritablePageFileWritesNoneAndStaysOpen) {
  Program p(true);
  core::MenuEntry open;
  open.kind = core::EntryKind::Command;
  open.command = core::Command::Launcher;
  p.app->Launcher().RunCommand(open);
  DoEvents();
  ASSERT_TRUE(IsWindowVisible(p.Pop().Hwnd()));
  // A title edited on each page; page 1's file is read-only.
  for (int entry : {1, 2}) {
    p.app->Launcher().Editor().SelectEntry(entry);
    SetWindowTextW(p.Pop().txtData(0), (L"Edited" + std::to_wstring(entry)).c_str());
    DoEvents();
  }
  ASSERT_TRUE(SetFileAttributesW((p.folder / L"Page1.ini").c_str(), FILE_ATTRIBUTE_READONLY));

  std::wstring said;
  {
    ModalWatcher box(L"保存エラー", [&](HWND found) {
      said = WindowText(GetDlgItem(found, 0xFFFF));
      PostMessageW(found, WM_COMMAND, IDOK, 0);
    });
    p.Press(IDOK);
    EXPECT_TRUE(box.Seen());
  }
  EXPECT_EQ(said, L"次のファイルを保存できませんでした。\r\nPage1.ini");
  EXPECT_EQ(p.folder.Read(L"Page0.ini"), kPage0) << "all or nothing";
  EXPECT_EQ(p.folder.Read(L"Page1.ini"), kPage1);
  EXPECT_TRUE(IsWindowVisible(p.Pop().Hwnd())) << "the edits stay on the screen";
  EXPECT_EQ(SendMessageW(p.Pop().lstPage(), LB_GETITEMDATA, 1, 0), 1);
  EXPECT_EQ(SendMessageW(p.Pop().lstPage(), LB_GETITEMDATA, 2, 0), 1);

  // Writable again: the same OK writes both.
  SetFileAttributesW((p.folder / L"Page1.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  p.Press(IDOK);
  EXPECT_FALSE(IsWindowVisible(p.Pop().Hwnd()));
  EXPECT_NE(p.folder.Read(L"Page0.ini").find("Data0=Edited1"), std::string::npos);
  EXPECT_NE(p.folder.Read(L"Page1.ini").find("Data0=Edited2"), std::string::npos);
}
