// A click on the edge to the item menu of 1,000 entries painted: the
// program's owner-drawn icon menu against a bare program's owner-drawn menu
// of as many entries with one icon each (measured with the text's extent,
// filled, an icon and the text drawn), and the program's menu drawn by the
// system; then what 100 menus opened and closed leave behind. The time runs
// from building the entries (as a click does) until the menu's modal loop
// first goes idle, which it does only once the menu is shown and painted.
// A menu that never shows is a failure line, never a figure.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "core/menu/icons.h"
#include "core/menu/item_menu.h"
#include "win/menu/frm_mnu.h"
#include "win/menu/icon_source.h"
#include "win/settings/win_ports.h"
#include "wine_clock.h"

namespace {

constexpr int kRuns = 7;
constexpr int kRounds = 100;
constexpr int kAttempts = 3;         // a menu that did not show is opened again
constexpr UINT kGiveUpMs = 15000;    // a menu that never goes idle is closed
constexpr UINT_PTR kGiveUpTimer = 1;
constexpr int kColumn = 40;
constexpr double kTarget = 1.1;

// The owner the menus are tracked for: it hands the program's drawing on,
// as the edge strip does, draws the bare program's entries itself, and
// closes the menu once it is idle.
struct Owner {
  HWND hwnd = nullptr;
  win::frmMnu* menus = nullptr;
  double painted = 0;  // when the menu first went idle; 0: not yet
  bool gaveUp = false;
  std::vector<HMENU> opened;  // every pop-up menu seen, to check it is gone afterwards
  int drawn = 0;
  // The bare program's entries: a title and an icon each.
  const std::vector<std::wstring>* bareTitles = nullptr;
  std::vector<HICON> bareIcons;
  HFONT bareFont = nullptr;
};
Owner g_owner;

void MeasureBare(HWND hwnd, MEASUREITEMSTRUCT& measure) {
  const std::wstring& title = (*g_owner.bareTitles)[measure.itemData];
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, g_owner.bareFont);
  SIZE extent{};
  GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  measure.itemWidth = static_cast<UINT>(22 + extent.cx + 10);
  measure.itemHeight = 18;
}

void DrawBare(const DRAWITEMSTRUCT& draw) {
  const std::wstring& title = (*g_owner.bareTitles)[draw.itemData];
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  DrawIconEx(draw.hDC, draw.rcItem.left + 1, draw.rcItem.top + 1, g_owner.bareIcons[draw.itemData], 16, 16, 0,
             nullptr, DI_NORMAL);
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  RECT text = draw.rcItem;
  text.left += 22;
  DrawTextW(draw.hDC, title.c_str(), static_cast<int>(title.size()), &text, DT_SINGLELINE | DT_VCENTER);
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM:
      if (g_owner.bareTitles) {
        MeasureBare(hwnd, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
      }
      return g_owner.menus->OnOwnerDraw(message, lParam) ? TRUE : FALSE;
    case WM_DRAWITEM:
      ++g_owner.drawn;
      if (g_owner.bareTitles) {
        DrawBare(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      return g_owner.menus->OnOwnerDraw(message, lParam) ? TRUE : FALSE;
    case WM_INITMENUPOPUP: g_owner.opened.push_back(reinterpret_cast<HMENU>(wParam)); break;
    case WM_ENTERIDLE:
      if (wParam == MSGF_MENU && g_owner.painted == 0) {
        g_owner.painted = bench_support::Now();
        EndMenu();
      }
      return 0;
    case WM_TIMER:
      if (wParam == kGiveUpTimer) {
        g_owner.gaveUp = true;
        EndMenu();
      }
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What a click on the top edge in the middle asks for: every page's items.
core::MenuPlan PlanMenu(core::ItemMenu& menu, const core::LauncherModel& model, bool icons) {
  core::MenuSettings s;
  s.screenWidthPx = 1024;
  s.screenHeightPx = 768;
  s.splitEnabled = true;
  s.splitType = 1;  // a new column every 40 entries
  s.itemCount = std::to_wstring(kColumn);
  s.iconMenu = icons;
  return menu.ShowMenu(core::MenuRequest{511 * 15.0, 0, false, false, -1}, s, model);
}

struct Opened {
  std::optional<double> ms;  // none: the menu never showed
  size_t entries = 0;
  int drawn = 0;
};

// One menu opened until it is painted; the run's time, or none.
template <typename Open>
Opened Measure(Open open) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    g_owner.painted = 0;
    g_owner.gaveUp = false;
    g_owner.drawn = 0;
    SetTimer(g_owner.hwnd, kGiveUpTimer, kGiveUpMs, nullptr);
    const double clicked = bench_support::Now();
    const size_t entries = open();
    KillTimer(g_owner.hwnd, kGiveUpTimer);
    if (g_owner.painted != 0 && !g_owner.gaveUp) return {g_owner.painted - clicked, entries, g_owner.drawn};
    // Whatever held the menu back (another program taking the foreground) gets a moment.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(200);
  }
  return {};
}

Opened OpenProgram(win::frmMnu& mnu, core::ItemMenu& itemMenu, const core::LauncherModel& model, bool icons) {
  return Measure([&] {
    const core::MenuPlan plan = PlanMenu(itemMenu, model, icons);
    mnu.Track(plan.entries, g_owner.hwnd, POINT{0, 0}, plan.iconMenu);
    return plan.entries.size();
  });
}

// The bare program: its own menu of owner-drawn entries, one icon each, the
// same titles and columns.
Opened OpenBare(const std::vector<std::wstring>& titles) {
  g_owner.bareTitles = &titles;
  const Opened opened = Measure([&] {
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < titles.size(); ++i) {
      const UINT brk = i != 0 && i % kColumn == 0 ? MF_MENUBARBREAK : 0;
      AppendMenuW(menu, MF_OWNERDRAW | brk, i + 1, reinterpret_cast<LPCWSTR>(i));
    }
    SetForegroundWindow(g_owner.hwnd);
    TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, 0, 0, 0, g_owner.hwnd, nullptr);
    PostMessageW(g_owner.hwnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return titles.size();
  });
  g_owner.bareTitles = nullptr;
  return opened;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// GDI objects the process can still make: GetGuiResources says nothing under
// Wine, so the room left under the per-process limit tells how many are in use.
size_t FreeGdiSlots() {
  std::vector<HBRUSH> brushes;
  while (brushes.size() < 100000) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    if (!brush) break;
    brushes.push_back(brush);
  }
  for (HBRUSH brush : brushes) DeleteObject(brush);
  return brushes.size();
}

size_t MenusAlive() {
  return static_cast<size_t>(
      std::count_if(g_owner.opened.begin(), g_owner.opened.end(), [](HMENU m) { return IsMenu(m); }));
}

void Counts(const char* when) {
  std::printf("  %-28s GetGuiResources GDI %lu, USER %lu; free GDI slots %zu; pop-up menus alive %zu of %zu\n", when,
              GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
              FreeGdiSlots(), MenusAlive(), g_owner.opened.size());
}

HFONT MenuFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

int Fail(const char* why) {
  std::printf("menu_bench: FAILED, no figures: %s\n", why);
  return 1;
}

}  // namespace

int wmain() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  core::LauncherModel model = bench_support::MakeModel(10);
  // All 1,000 in the menu, each with an icon of its own, as the bare program's.
  for (size_t i = 0; i < model.Items.size(); ++i) {
    model.Items[i].Chk = true;
    model.Items[i].Ico = std::wstring(system) + L"\\shell32.dll?icon=" + std::to_wstring(i % 40);
  }
  for (auto& page : model.Pages) page.Left = 0, page.Right = 100;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TovrelMenuBenchOwner";
  RegisterClassExW(&wc);
  g_owner.hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
  if (!g_owner.hwnd) return Fail("no owner window");
  win::frmMnu mnu;
  mnu.Load();
  g_owner.menus = &mnu;

  win::Win32FileSystem fs;
  win::WinIconLoader loader(win::SmallIconSize(96));
  core::IconTable icons(loader);
  icons.LoadIcon(model.Items, {L"C:\\", std::wstring(system) + L"\\"}, fs);
  size_t withIcon = 0;
  for (int i = 0; i <= icons.LastIconIndex(); ++i) withIcon += icons.ForItem(i) != 0;
  mnu.SetIcons(&icons);
  mnu.HookMenuWindow(core::MenuLookFrom(1, -1), 96);

  // The bare program's entries: the program's titles, an icon each.
  core::ItemMenu itemMenu;
  const core::MenuPlan plan = PlanMenu(itemMenu, model, true);
  std::vector<std::wstring> bareTitles;
  const HICON fallback = LoadIconW(nullptr, IDI_APPLICATION);
  for (size_t k = 0; k < plan.dynamicCount; ++k) {
    const core::MenuEntry& entry = plan.entries[k];
    bareTitles.push_back(entry.title);
    const HICON icon = entry.kind == core::EntryKind::Item ? win::ToHicon(icons.ForItem(entry.index)) : nullptr;
    g_owner.bareIcons.push_back(icon ? icon : fallback);
  }
  g_owner.bareFont = MenuFont();

  // One of each first: the first menu pays for fonts and the menu class.
  OpenProgram(mnu, itemMenu, model, false);
  OpenProgram(mnu, itemMenu, model, true);
  OpenBare(bareTitles);
  // The machine is shared: each run opens the three menus one after the
  // other, and the ratio is taken run by run, so a busy moment weighs on
  // both sides of it.
  std::vector<double> plain, drawn, bare, ratios;
  size_t entries = 0;
  int drawItems = 0, bareDrawn = 0;
  for (int run = 0; run < kRuns; ++run) {
    const Opened p = OpenProgram(mnu, itemMenu, model, false);
    const Opened d = OpenProgram(mnu, itemMenu, model, true);
    const Opened b = OpenBare(bareTitles);
    if (!p.ms || !d.ms || !b.ms) return Fail("a menu did not show within its time");
    plain.push_back(*p.ms);
    drawn.push_back(*d.ms);
    bare.push_back(*b.ms);
    ratios.push_back(*d.ms / *b.ms);
    entries = d.entries;
    drawItems = d.drawn;
    bareDrawn = b.drawn;
  }
  if (drawItems == 0 || bareDrawn == 0) return Fail("the owner-drawn menus drew no entry");
  const double plainMs = Median(plain), drawnMs = Median(drawn), bareMs = Median(bare);
  std::printf("Click to item menu painted, %zu entries (%zu items with an icon), %d a column, median of %d runs:\n",
              entries, withIcon, kColumn, kRuns);
  std::printf("  a bare program's owner-drawn menu, an icon an entry: %8.1f ms (%d entries drawn)\n", bareMs,
              bareDrawn);
  std::printf("  the program's owner-drawn menu (\"VB\", icons):       %8.1f ms (%d entries drawn)\n", drawnMs,
              drawItems);
  std::printf("  the program's menu drawn by the system:              %8.1f ms\n", plainMs);
  std::printf("  ratio, owner-drawn to the bare program's, median of the runs' own: %.2fx (target <= %.1fx)\n",
              Median(ratios), kTarget);

  std::printf("What %d owner-drawn menus opened and closed leave:\n", kRounds);
  g_owner.opened.clear();
  OpenProgram(mnu, itemMenu, model, true);
  Counts("after the first menu:");
  for (int round = 1; round < kRounds; ++round) OpenProgram(mnu, itemMenu, model, true);
  Counts("after 100 menus:");
  // The look installed again each time: one menu font at a time.
  for (int round = 0; round < kRounds; ++round) mnu.HookMenuWindow(core::MenuLookFrom(round % 3, -1), 96);
  Counts("after 100 looks installed:");

  DeleteObject(g_owner.bareFont);
  mnu.Unload();
  icons.UnLoadIcon();
  DestroyWindow(g_owner.hwnd);
  CoUninitialize();
  return 0;
}
