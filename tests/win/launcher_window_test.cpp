// The edge strips, the menus as the system holds them, and a form laid out at
// two DPIs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/menu/command_menus.h"
#include "win/app/frm_ico.h"
#include "win/app/frm_tovrel.h"
#include "win/app/resident_window.h"
#include "win/app/win_desktop.h"
#include "win/platform/owner.h"
#include "win/menu/frm_mnu.h"
#include "win/platform/layout.h"

using namespace win;

namespace {

struct MenuItem {
  std::wstring caption;
  UINT type = 0, id = 0, state = 0;
  HMENU submenu = nullptr;
};

MenuItem ItemAt(HMENU menu, int position) {
  wchar_t text[256] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_STATE;
  info.dwTypeData = text;
  info.cch = 255;
  GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
  return {text, info.fType, info.wID, info.fState, info.hSubMenu};
}

std::vector<std::wstring> Captions(HMENU menu) {
  std::vector<std::wstring> captions;
  for (int p = 0; p < GetMenuItemCount(menu); ++p) {
    const MenuItem item = ItemAt(menu, p);
    captions.push_back((item.type & MFT_SEPARATOR) ? L"-" : item.caption);
  }
  return captions;
}

// Every choosable entry of the menu, submenus included, leads back to the
// entry it shows; returns how many there are.
size_t CheckIds(HMENU menu, const BuiltMenu& built) {
  size_t count = 0;
  for (int p = 0; p < GetMenuItemCount(menu); ++p) {
    const MenuItem item = ItemAt(menu, p);
    if (item.submenu) {
      count += CheckIds(item.submenu, built);
    } else if (!(item.type & MFT_SEPARATOR)) {
      const core::MenuEntry* entry = built.Chosen(static_cast<int>(item.id));
      EXPECT_NE(entry, nullptr) << item.id;
      if (entry) {
        EXPECT_EQ(core::PlainCaption(*entry), item.caption) << item.id;
      }
      ++count;
    }
  }
  return count;
}

}  // namespace

namespace {
std::vector<core::Strip> PrimaryStrips(unsigned mask) { return core::LayoutStrips(DisplayMonitors(), mask, false); }

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}
}  // namespace

TEST(EdgeWindow, OneThinTopmostStripPerTickedEdge) {
  frmTovrel edge(frmTovrel::Events{});
  ASSERT_TRUE(edge.Load());
  for (unsigned mask : {1u, 5u, 15u, 10u}) {
    const auto expected = PrimaryStrips(mask);
    edge.Hazime(expected);
    ASSERT_GT(edge.ScreenMode().width, 0);
    const auto strips = edge.Strips();
    ASSERT_EQ(strips.size(), expected.size()) << mask;
    for (size_t k = 0; k < strips.size(); ++k) {
      RECT rect{};
      GetWindowRect(strips[k], &rect);
      EXPECT_EQ((core::Rect{rect.left, rect.top, rect.right, rect.bottom}), expected[k].rect) << mask << " " << k;
      EXPECT_TRUE(IsWindowVisible(strips[k]));
      const LONG_PTR ex = GetWindowLongPtrW(strips[k], GWL_EXSTYLE);
      EXPECT_TRUE(ex & WS_EX_TOPMOST);
      EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
      // Close requests and Alt+F4 leave the edge alone.
      SendMessageW(strips[k], WM_CLOSE, 0, 0);
      EXPECT_TRUE(IsWindow(strips[k]));
      // A click takes no activation from the program in front.
      EXPECT_EQ(SendMessageW(strips[k], WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_NOACTIVATE);
    }
  }
  // Fewer strips: the others are hidden and kept, and serve again.
  edge.Hazime(PrimaryStrips(15));
  const auto four = edge.Strips();
  edge.Hazime(PrimaryStrips(1));
  ASSERT_EQ(edge.Strips().size(), 1u);
  for (size_t k = 1; k < four.size(); ++k) {
    EXPECT_TRUE(IsWindow(four[k]));
    EXPECT_FALSE(IsWindowVisible(four[k]));
    // Moved from outside while out of use, it stays hidden.
    SetWindowPos(four[k], nullptr, 10, 10, 20, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Pump();
  for (size_t k = 1; k < four.size(); ++k) EXPECT_FALSE(IsWindowVisible(four[k]));
  edge.Hazime(PrimaryStrips(15));
  EXPECT_EQ(edge.Strips(), four);

  // A strip pushed away from outside goes back to its place.
  edge.Hazime(PrimaryStrips(1));
  HWND top = edge.Strips().front();
  SetWindowPos(top, nullptr, 10, 10, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  RECT rect{};
  GetWindowRect(top, &rect);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.bottom, 1);
  edge.Unload();
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(four.back()));
}

TEST(EdgeWindow, ClicksArriveInTwipsOfTheScreenAndTheClickedStripOwnsTheMenu) {
  std::vector<std::pair<double, double>> presses;
  std::vector<HWND> owners;
  frmTovrel* self = nullptr;
  frmTovrel edge(frmTovrel::Events{[&](int, int, double x, double y) {
                                     presses.emplace_back(x, y);
                                     owners.push_back(self->MenuOwner());
                                   },
                                   {}, {}, {}, {}});
  self = &edge;
  ASSERT_TRUE(edge.Load());
  edge.Hazime(PrimaryStrips(2 | 8));  // bottom and right
  const int w = edge.ScreenMode().width, h = edge.ScreenMode().height;
  const int tpp = frmTovrel::TwipsPerPixelX();
  for (HWND strip : edge.Strips()) SendMessageW(strip, WM_LBUTTONDOWN, 0, MAKELPARAM(0, 0));
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], (std::pair<double, double>{0, static_cast<double>((h - 1) * tpp)}));
  EXPECT_EQ(presses[1], (std::pair<double, double>{static_cast<double>((w - 1) * tpp), 0}));
  EXPECT_EQ(owners, edge.Strips());
  // Between clicks (the tray's menus, the selector's) the first strip owns them.
  EXPECT_EQ(edge.MenuOwner(), edge.Strips().front());
  edge.Unload();
}

// The keys as they are, not as this thread last saw them: while another
// program is in front the thread's own key state lags behind.
TEST(EdgeWindow, AClickTakesAltFromTheKeyboardAsItIs) {
  std::vector<int> masks;
  frmTovrel edge(frmTovrel::Events{[&](int, int shift, double, double) { masks.push_back(shift); }, {}, {}, {}, {}});
  ASSERT_TRUE(edge.Load());
  edge.Hazime(PrimaryStrips(1));
  const HWND strip = edge.Strips().front();
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  struct Case {
    WPARAM mouseKeys;
    bool altHeld, altInThreadState;
    int mask;
  } cases[] = {
      {0, true, false, 4},                         // held, though this thread never saw it pressed
      {MK_SHIFT | MK_CONTROL, false, true, 3},     // released, though this thread still holds it
      {MK_SHIFT, true, true, 5},
      {MK_CONTROL, false, false, 2},
  };
  for (const auto& c : cases) {
    keybd_event(VK_MENU, 0, c.altHeld ? 0 : KEYEVENTF_KEYUP, 0);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_MENU] = keys[VK_LMENU] = c.altInThreadState ? 0x80 : 0;
    SetKeyboardState(keys);
    masks.clear();
    SendMessageW(strip, WM_LBUTTONDOWN, c.mouseKeys, MAKELPARAM(0, 0));
    EXPECT_EQ(masks, std::vector<int>{c.mask}) << c.mouseKeys << " " << c.altHeld;
  }
  keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
  SetKeyboardState(saved);
  edge.Unload();
}

TEST(EdgeWindow, ScreenNoticesComeOnceFromTheQueue) {
  int changes = 0;
  frmTovrel edge(frmTovrel::Events{{}, {}, {}, {}, [&] { ++changes; }});
  ASSERT_TRUE(edge.Load());
  edge.Hazime(PrimaryStrips(15));
  const auto strips = edge.Strips();
  RECT suggested{0, 0, 1, 1};
  SendMessageW(strips[0], WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
  SendMessageW(strips[1], WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
  SendMessageW(strips[2], WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  SendMessageW(strips[3], WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(changes, 0);  // never from inside the sender's call
  Pump();
  EXPECT_EQ(changes, 1);
  SendMessageW(strips[0], WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  Pump();
  EXPECT_EQ(changes, 2);
  // Other settings are not the screen's.
  SendMessageW(strips[0], WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
  Pump();
  EXPECT_EQ(changes, 2);
  edge.Unload();
}

TEST(EdgeWindow, MonitorsAndTheWindowInFront) {
  const auto monitors = DisplayMonitors();
  ASSERT_FALSE(monitors.empty());
  const int primary = core::PrimaryIndex(monitors);
  ASSERT_GE(primary, 0);
  EXPECT_TRUE(monitors[static_cast<size_t>(primary)].primary);
  EXPECT_EQ(monitors[static_cast<size_t>(primary)].rect,
            (core::Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));

  // A borderless window of this program over the whole screen: in front, and its own.
  frmIco window(L"in front");
  ASSERT_TRUE(window.Load());
  SetWindowPos(window.Hwnd(), HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
               SWP_SHOWWINDOW);
  SetForegroundWindow(window.Hwnd());
  Win32Monitors port;
  const core::FrontWindow front = port.Foreground();
  EXPECT_EQ(front.id, ToWindowId(window.Hwnd()));
  EXPECT_TRUE(front.visible);
  EXPECT_TRUE(front.ownProcess);
  EXPECT_FALSE(front.desktop);
  EXPECT_EQ(front.className, L"TovrelBlackForm");
  EXPECT_EQ(front.client, monitors[static_cast<size_t>(primary)].rect);
  EXPECT_EQ(port.Shell(), core::ShellState::Normal);
  window.Unload();
}

TEST(EdgeWindow, CloseRequestsLeaveTheOwnerTheMenuAndTheResidentWindow) {
  HWND owner = HiddenOwner();
  int requests = 0;
  OnOwnerClose([&] { ++requests; });
  SendMessageW(owner, WM_CLOSE, 0, 0);
  SendMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(requests, 2);
  OnOwnerClose(nullptr);
  SendMessageW(owner, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(owner));
  frmMnu mnu;
  ASSERT_TRUE(mnu.Load());
  SendMessageW(mnu.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(mnu.Hwnd()));
  mnu.Unload();
  // The window the hot keys and the tray icon come to stays too.
  ResidentWindow resident;
  ASSERT_TRUE(resident.Load());
  SendMessageW(resident.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(resident.Hwnd()));
  resident.Unload();
}

TEST(MenusAsBuilt, CaptionsSeparatorsBreaksMarksAndSubmenus) {
  using core::EntryKind;
  std::vector<core::MenuEntry> entries(8);
  entries[0] = core::MakeEntry(EntryKind::Item, 0, L"メモ帳");
  entries[2] = core::MakeEntry(EntryKind::Item, 2, L"日付と時刻", L"Ctrl+Shift+F5");
  entries[3] = core::MakeEntry(EntryKind::Item, 7, L"次のページ");
  entries[3].brk = core::MenuBreak::ColumnWithBar;
  entries[5] = core::MakeEntry(EntryKind::Extended, -1, core::kExtendedMenuCaption);
  entries[5].submenu = core::ExtendedMenu(core::CommandMenuMarks{}, {});
  entries[6].brk = core::MenuBreak::Column;
  entries[7] = core::MakeEntry(EntryKind::Cancel, -1, core::kCancelCaption);
  const BuiltMenu built = BuildMenu(entries);
  HMENU menu = built.menu.get();
  EXPECT_EQ(Captions(menu), (std::vector<std::wstring>{L"メモ帳", L"-", L"日付と時刻\tCtrl+Shift+F5", L"次のページ", L"-",
                                                       L"拡張メニュー(&E)", L"-", L"キャンセル(&C)"}));
  EXPECT_TRUE(ItemAt(menu, 3).type & MFT_MENUBARBREAK);
  EXPECT_TRUE(ItemAt(menu, 6).type & MFT_MENUBREAK);
  EXPECT_FALSE(ItemAt(menu, 2).type & (MFT_MENUBREAK | MFT_MENUBARBREAK));
  EXPECT_EQ(built.Chosen(static_cast<int>(ItemAt(menu, 3).id))->index, 7);
  EXPECT_EQ(built.Chosen(static_cast<int>(ItemAt(menu, 7).id))->kind, EntryKind::Cancel);
  EXPECT_EQ(Captions(ItemAt(menu, 5).submenu)[0], L"ファイル名を指定して実行(&R)");

  core::CommandMenuMarks marks;
  marks.bossChecked = true;
  const auto control = core::ControlMenu(marks);
  const BuiltMenu popR = BuildMenu(control);
  EXPECT_EQ(Captions(popR.menu.get()),
            (std::vector<std::wstring>{L"ランチャー設定(&L)", L"バッチ処理(&K)", L"-", L"ボスキラーを使う(&B)",
                                       L"終了関連メニュー(&W)", L"-", L"オプション設定(&O)", L"Tovrelの終了(&X)", L"-",
                                       L"キャンセル(&C)"}));
  EXPECT_TRUE(ItemAt(popR.menu.get(), 3).state & MFS_CHECKED);
  const core::MenuEntry* exit = built.Chosen(0);
  EXPECT_EQ(exit, nullptr);
  exit = popR.Chosen(static_cast<int>(ItemAt(ItemAt(popR.menu.get(), 4).submenu, 4).id));
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->command, core::Command::WinExit);
  EXPECT_EQ(exit->index, 4);
}

TEST(MenusAsBuilt, LongListsNeverShareAnId) {
  // A thousand items and an extended menu with 500 display modes.
  std::vector<core::DisplayModeEntry> modes;
  for (int k = 0; k < 500; ++k) modes.push_back({L"mode " + std::to_wstring(k), k});
  std::vector<core::MenuEntry> entries;
  for (int k = 0; k < 1000; ++k)
    entries.push_back(core::MakeEntry(core::EntryKind::Item, k, L"item " + std::to_wstring(k)));
  core::MenuEntry extended = core::MakeEntry(core::EntryKind::Extended, -1, core::kExtendedMenuCaption);
  core::CommandMenuMarks marks;
  marks.lastPageIndex = 300;
  extended.submenu = core::ExtendedMenu(marks, modes);
  entries.push_back(extended);
  entries.push_back(core::MakeEntry(core::EntryKind::Cancel, -1, core::kCancelCaption));
  const BuiltMenu built = BuildMenu(entries);
  const size_t choosable = CheckIds(built.menu.get(), built);
  EXPECT_EQ(choosable, built.table.size());
  EXPECT_GT(choosable, 1000u + 500u + 300u);
  // The last display mode is the last display mode, not a page or an item.
  const auto last = std::find_if(built.table.begin(), built.table.end(), [](const core::MenuEntry* e) {
    return e->command == core::Command::DispMode && e->index == 499;
  });
  EXPECT_NE(last, built.table.end());
}

TEST(Layout, TwipsAndTheFormAtTwoDpis) {
  EXPECT_EQ(TwipsToPixelsAt(1440, 96), 96);
  EXPECT_EQ(TwipsToPixelsAt(1440, 144), 144);
  EXPECT_EQ(TwipsToPixelsAt(480, 144), 48);
  EXPECT_EQ(TwipsPerPixelAt(96), 15);
  EXPECT_EQ(TwipsPerPixelAt(144), 10);
  constexpr IdRange a{100, 199}, b{200, 299}, c{150, 250};
  static_assert(!a.Overlaps(b) && a.Overlaps(c) && b.Overlaps(c));

  frmIco splash(L"Tovrel Ver.3.35");
  ASSERT_TRUE(splash.Load());
  ShowWindow(splash.Hwnd(), SW_SHOWNOACTIVATE);
  auto clientOf = [](HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
  };
  auto placeOf = [&](HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, splash.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const int dpi = splash.Dpi();
  EXPECT_EQ(clientOf(splash.Hwnd()).right, TwipsToPixelsAt(2580, dpi));
  EXPECT_EQ(placeOf(splash.lblIco()).left, TwipsToPixelsAt(480, dpi));

  // The system tells the form it moved to a monitor of 144 DPI.
  RECT suggested{};
  GetWindowRect(splash.Hwnd(), &suggested);
  suggested.right = suggested.left + TwipsToPixelsAt(2580, 144);
  suggested.bottom = suggested.top + TwipsToPixelsAt(480, 144);
  SendMessageW(splash.Hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(splash.Dpi(), 144);
  EXPECT_EQ(clientOf(splash.Hwnd()).right, TwipsToPixelsAt(2580, 144));
  EXPECT_EQ(placeOf(splash.lblIco()).left, TwipsToPixelsAt(480, 144));
  EXPECT_EQ(placeOf(splash.lblIco()).right - placeOf(splash.lblIco()).left, TwipsToPixelsAt(2100, 144));
  splash.Unload();
}

namespace {
class TestForm : public Form<TestForm> {
 public:
  TestForm() : Form(L"テスト", 2000, 1000) {}
  int commands = 0;
  bool OnCommand(int id, int, HWND) {
    commands += id;
    return true;
  }
};
struct Swallow : MessageListener {
  UINT message;
  explicit Swallow(UINT m) : message(m) {}
  LRESULT OnListenedMessage(HWND, UINT m, WPARAM, LPARAM, bool& consumed) override {
    consumed = m == message;
    return consumed ? 42 : 0;
  }
};
}  // namespace

TEST(Forms, ListenersFirstThenTheCrackedHandlersAndTheCloseBoxHides) {
  TestForm form;
  ASSERT_TRUE(form.Load());
  bool hidden = false;
  form.onHide = [&] { hidden = true; };
  SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
  EXPECT_EQ(form.commands, 7);
  Swallow swallow(WM_COMMAND);
  form.Listeners().Add(swallow);
  EXPECT_EQ(SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), 0), 42);
  EXPECT_EQ(form.commands, 7);
  form.Show();
  SendMessageW(form.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(form.Hwnd()));
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(hidden);
  // Hidden it has no close box: a request from outside changes nothing.
  hidden = false;
  SendMessageW(form.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(hidden);
  form.Listeners().Remove(swallow);
  form.Unload();
}
