// The edge over several monitors, over full-screen programs, and while the
// screen changes under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/app/launcher.h"
#include "core/app/monitors.h"
#include "support/machine.h"
#include "support/simple_collation.h"

using namespace core;
using namespace testing_support;

namespace {

using V = std::vector<std::wstring>;

const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
const Monitor kRightOf{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false};
const Monitor kLeftOf{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false};
const Monitor kAbove{{0, -900, 1600, 0}, {0, -900, 1600, 0}, false};
const Monitor kBelow{{0, 1080, 1920, 2160}, {0, 1080, 1920, 2160}, false};

double T(int pixels) { return pixels * 15.0; }

std::vector<Rect> Rects(const std::vector<Strip>& strips) {
  std::vector<Rect> rects;
  for (const Strip& s : strips) rects.push_back(s.rect);
  return rects;
}

}  // namespace

TEST(MonitorLayout, StripsLieOnTheOuterStretchesOfTheEdges) {
  struct Case {
    const char* name;
    std::vector<Monitor> monitors;
    unsigned mask;
    bool every;
    std::vector<Rect> strips;
  } cases[] = {
      {"one monitor", {kPrimary}, 15, true,
       {{0, 0, 1920, 1}, {0, 1079, 1920, 1080}, {0, 0, 1, 1080}, {1919, 0, 1920, 1080}}},
      {"off: the primary only, whole, as before", {kPrimary, kRightOf}, 8, false, {{1919, 0, 1920, 1080}}},
      // The taller primary keeps the stretch below its neighbour's bottom.
      {"side by side", {kPrimary, kRightOf}, 4 | 8, true,
       {{0, 0, 1, 1080}, {1919, 1024, 1920, 1080}, {3199, 0, 3200, 1024}}},
      {"stacked", {kPrimary, kBelow}, 1 | 2, true, {{0, 0, 1920, 1}, {0, 2159, 1920, 2160}}},
      {"left of the primary, negative coordinates", {kPrimary, kLeftOf}, 4 | 8, true,
       {{0, 1024, 1, 1080}, {1919, 0, 1920, 1080}, {-1280, 0, -1279, 1024}}},
      {"above the primary, narrower", {kPrimary, kAbove}, 1 | 2, true,
       {{1600, 0, 1920, 1}, {0, 1079, 1920, 1080}, {0, -900, 1600, -899}}},
      {"the primary listed second", {kRightOf, kPrimary}, 1, false, {{0, 0, 1920, 1}}},
      {"a monitor without area carries nothing", {kPrimary, {{5000, 0, 5000, 768}, {}, false}}, 1, true,
       {{0, 0, 1920, 1}}},
      {"an edge that borders another monitor everywhere: none", {kPrimary, kBelow}, 2 | 1, true,
       {{0, 0, 1920, 1}, {0, 2159, 1920, 2160}}},
      {"no monitor", {}, 15, true, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Rects(LayoutStrips(c.monitors, c.mask, c.every)), c.strips) << c.name;

  const auto strips = LayoutStrips({kPrimary, kRightOf}, 15, true);
  EXPECT_EQ(EdgesOn(strips, 0), 15u);
  EXPECT_EQ(EdgesOn(strips, 1), 1u | 2u | 8u);
  EXPECT_EQ(PrimaryIndex({kRightOf, kLeftOf}), -1 + 1);  // none marked, none at the origin: the first
  EXPECT_EQ(MonitorAt({kPrimary, kLeftOf}, -1, 500), 1);
  EXPECT_EQ(MonitorAt({kPrimary, kLeftOf}, 0, 1079), 0);
  EXPECT_EQ(MonitorAt({kPrimary, kLeftOf}, -1, 1030), -1);
  EXPECT_EQ(EdgeAt(kLeftOf.rect, -1, 500, 0), 3);
  EXPECT_EQ(EdgeAt(kLeftOf.rect, -1280, 0, 3), 0);  // a corner: the top first
  EXPECT_EQ(EdgeAt(kLeftOf.rect, -500, 500, 2), 2);
}

TEST(FullScreen, WhichMonitorsGoQuiet) {
  const std::vector<Monitor> monitors{kPrimary, kRightOf};
  auto front = [](Rect client, const wchar_t* name = L"Game") {
    FrontWindow f;
    f.id = 7;
    f.client = client;
    f.visible = true;
    f.className = name;
    return f;
  };
  FrontWindow minimised = front(kPrimary.rect), hidden = front(kPrimary.rect), own = front(kPrimary.rect),
              desktop = front(kPrimary.rect), none = front(kPrimary.rect);
  minimised.minimised = true;
  hidden.visible = false;
  own.ownProcess = true;
  desktop.desktop = true;
  none.id = 0;
  struct Case {
    const char* name;
    FrontWindow front;
    ShellState shell;
    std::vector<bool> quiet;
  } cases[] = {
      {"fills the primary", front(kPrimary.rect), ShellState::Normal, {true, false}},
      {"fills it less one pixel", front({0, 0, 1920, 1079}), ShellState::Normal, {false, false}},
      {"larger than the primary", front({-8, -8, 1928, 1088}), ShellState::Normal, {true, false}},
      {"spans both", front({0, 0, 3200, 1080}), ShellState::Normal, {true, true}},
      {"fills the second", front(kRightOf.rect), ShellState::Normal, {false, true}},
      {"the desktop", desktop, ShellState::Normal, {false, false}},
      {"the shell's desktop window", front(kPrimary.rect, L"WorkerW"), ShellState::Normal, {false, false}},
      {"the taskbar", front(kPrimary.rect, L"Shell_TrayWnd"), ShellState::Normal, {false, false}},
      {"this program's own (the boss cover)", own, ShellState::Normal, {false, false}},
      {"minimised", minimised, ShellState::Normal, {false, false}},
      {"hidden", hidden, ShellState::Normal, {false, false}},
      {"nothing in front", none, ShellState::Normal, {false, false}},
      {"the shell says full screen: the monitor of most of the window", front({1900, 100, 2600, 600}),
       ShellState::FullScreen, {false, true}},
      {"the shell says full screen over the desktop: no", desktop, ShellState::FullScreen, {false, false}},
      {"presentation mode: every monitor", own, ShellState::Presentation, {true, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(QuietMonitors(monitors, c.front, c.shell), c.quiet) << c.name;
}

namespace {

// Records the strips placed, the menus, the presses passed through.
struct EdgeView : NullView {
  int twipsPerPixel = 15;
  std::vector<Strip> strips;
  EventLog log;
  std::function<void()> duringMenu;
  std::pair<double, double> menuAt;
  core::ScreenInfo RefreshScreenInfo() override {
    return core::ScreenInfo{1920, 1080, 32, twipsPerPixel, twipsPerPixel};
  }
  void PlaceEdge(const std::vector<Strip>& placed) override {
    strips = placed;
    log.Add(L"place " + std::to_wstring(placed.size()));
  }
  std::optional<MenuEntry> TrackMenu(const std::vector<MenuEntry>& entries, bool, double x, double y) override {
    std::wstring line = L"menu";
    for (const auto& e : entries)
      if (e.kind == EntryKind::Item) line += L" " + e.title;
    log.Add(line);
    menuAt = {x, y};
    if (duringMenu) duringMenu();
    return std::nullopt;
  }
  void PassThrough(int edge, bool secondary) override {
    log.Add(L"pass " + std::to_wstring(edge) + (secondary ? L" secondary" : L""));
  }
  void CloseMenu() override { log.Add(L"close menu"); }
  void Quit() override { log.Add(L"quit"); }
};

struct EdgeMonitors : ::testing::Test {
  RecordingMachine m;
  EdgeView view;
  FakeMonitors screens;
  SimpleCollation collation;
  IniFiles files{m.fs, TestCodePage(), L"C:\\Tovrel\\"};
  std::unique_ptr<Launcher> launcher;

  EdgeMonitors() {
    m.fs.AddFolder(L"C:\\Tovrel");
    // West on the first half of every edge, East on the second.
    m.fs.AddFile(L"C:\\Tovrel\\Page0.ini",
                 "[Config]\r\nLeft=0\r\nRight=50\r\nLocate=15\r\n[No.0]\r\nData0=West\r\nData1=C:\\w.exe\r\nData7=True\r\n");
    m.fs.AddFile(L"C:\\Tovrel\\Page1.ini",
                 "[Config]\r\nLeft=50\r\nRight=100\r\nLocate=15\r\n[No.0]\r\nData0=East\r\nData1=C:\\e.exe\r\nData7=True\r\n");
    screens.monitors = {kPrimary, kRightOf, kLeftOf};
  }
  void Start(const std::string& options = "AllMonitors=True\r\nLocation=15\r\n", const std::string& more = "") {
    m.fs.AddFile(L"C:\\Tovrel\\Global.ini", "[Option]\r\nVersion=3.35\r\nHide=True\r\n" + options + more);
    LauncherPorts ports{m.Exec(), m, m, m, m, m, m.folders, collation};
    ports.monitors = &screens;
    launcher = std::make_unique<Launcher>(ports, view, files, L"C:\\Tovrel\\tovrel.exe", true);
    launcher->Start();
    view.log.Clear();
    m.log.Clear();
  }
  // A press on the top strip of a monitor, at a share of its width.
  void PressTop(const Monitor& monitor, double share, int button = 1) {
    const int x = monitor.rect.left + static_cast<int>(share * (monitor.rect.Width() - 1));
    launcher->EdgePress(button, 0, T(x), T(monitor.rect.top));
  }
  bool Covered() const { return launcher->Boss().Mov(); }
};

}  // namespace

TEST_F(EdgeMonitors, PlacesAlongEachMonitorsOwnEdge) {
  Start();
  // Three monitors in a row: three tops, three bottoms, the outer sides, and
  // the stretches of the taller primary's sides that no neighbour borders.
  EXPECT_EQ(view.strips.size(), 3u + 3 + 2 + 2);
  PressTop(kRightOf, 0.25);
  PressTop(kRightOf, 0.75);
  PressTop(kLeftOf, 0.75);
  PressTop(kPrimary, 0.25);
  EXPECT_EQ(view.log.lines, (V{L"menu West", L"menu East", L"menu East", L"menu West"}));
  // The menu opens where the click was, on that monitor.
  EXPECT_EQ(view.menuAt, (std::pair<double, double>{T(static_cast<int>(0.25 * 1919)), 0}));
  view.log.Clear();
  PressTop(kLeftOf, 0.25);
  EXPECT_EQ(view.menuAt.first, T(-1280 + static_cast<int>(0.25 * 1279)));

  // Off: the primary monitor only, as a file written for one screen expects.
  Start("Location=15\r\n");
  EXPECT_EQ(Rects(view.strips), (std::vector<Rect>{{0, 0, 1920, 1}, {0, 1079, 1920, 1080}, {0, 0, 1, 1080},
                                                   {1919, 0, 1920, 1080}}));
}

TEST_F(EdgeMonitors, TheBossZoneIsMeasuredOnTheMonitorOfItsEdge) {
  Start("AllMonitors=True\r\nLocation=1\r\n", "[Boss]\r\nChecked=True\r\nLocation=1\r\nLeft=0\r\nRight=50\r\n");
  // 30 % of the second monitor lies at 1 1/3 of the primary's width: still the zone.
  launcher->EdgeMove(T(1920 + 384), 0);
  EXPECT_FALSE(Covered());
  launcher->EdgeMove(T(1920 + 1000), 0);
  EXPECT_TRUE(Covered());
  // Anywhere on the primary monitor is left of the second's zone: still covered.
  launcher->EdgeMove(T(300), T(500));
  EXPECT_TRUE(Covered());
  // Back over the second monitor's zone, lower down.
  launcher->EdgeMove(T(1920 + 300), T(600));
  EXPECT_FALSE(Covered());
  // A click in the zone offers the pages over the zone's width: 80 % of its half is East.
  PressTop(kRightOf, 0.4);
  EXPECT_EQ(view.log.lines.back(), L"menu East");
}

TEST_F(EdgeMonitors, QuietOverAProgramThatFillsItsMonitor) {
  Start("AllMonitors=True\r\nLocation=1\r\n", "[Boss]\r\nChecked=True\r\nLocation=2\r\nLeft=0\r\nRight=50\r\n");
  const size_t all = view.strips.size();
  screens.front.id = 9;
  screens.front.visible = true;
  screens.front.className = L"Game";
  screens.front.client = kRightOf.rect;
  launcher->WatchForeground();
  // The second monitor's top strip goes; its boss edge (the bottom) stays watching.
  EXPECT_EQ(view.strips.size(), all - 1);
  EXPECT_TRUE(std::none_of(view.strips.begin(), view.strips.end(),
                           [](const Strip& s) { return s.monitor == 1 && s.edge == 0; }));
  view.log.Clear();
  launcher->WatchForeground();  // nothing changed: nothing placed
  EXPECT_TRUE(view.log.lines.empty());

  // A click or a drop that still reaches it goes on to the program.
  PressTop(kRightOf, 0.5);
  PressTop(kRightOf, 0.5, 2);
  launcher->EdgeDrop({L"C:\\a.txt"}, 0, T(2000), 0);
  PressTop(kPrimary, 0.75);
  EXPECT_EQ(view.log.lines, (V{L"pass 0", L"pass 0 secondary", L"menu East"}));
  EXPECT_EQ(m.dialogs.beeps, 0);
  // The boss edge still fires over it.
  launcher->EdgeMove(T(1920 + 1000), T(1023));
  EXPECT_TRUE(Covered());
  launcher->EdgeMove(T(1920 + 100), T(1023));

  // It leaves, or covers one pixel less: the strip comes back.
  screens.front.client = {1920, 0, 3200, 1023};
  view.log.Clear();
  launcher->WatchForeground();
  EXPECT_EQ(view.strips.size(), all);
  PressTop(kRightOf, 0.5);
  EXPECT_EQ(view.log.lines.back(), L"menu West");

  // At 144 DPI (ten twips a pixel) the very first press is placed right.
  view.twipsPerPixel = 10;
  Start("AllMonitors=True\r\nLocation=1\r\n");
  screens.front.client = kRightOf.rect;
  launcher->EdgePress(1, 0, (1920 + 500) * 10.0, 0);
  EXPECT_EQ(view.log.lines, (V{L"pass 0"}));
  view.twipsPerPixel = 15;

  // Turned off in the file: the menu opens over it.
  Start("AllMonitors=True\r\nLocation=1\r\nFullScreenQuiet=False\r\n");
  screens.front.client = kRightOf.rect;
  launcher->WatchForeground();
  PressTop(kRightOf, 0.75);
  EXPECT_EQ(view.log.lines, (V{L"menu East"}));
}

TEST_F(EdgeMonitors, ScreenChanges) {
  Start();
  // The second monitor goes while its menu is open: the menu closes, and no
  // strip is left where it was.
  view.duringMenu = [&] {
    screens.monitors = {kPrimary, kLeftOf};
    launcher->ScreenChanged();
  };
  PressTop(kRightOf, 0.5);
  view.duringMenu = nullptr;
  EXPECT_EQ(view.log.lines[0], L"menu West");
  EXPECT_EQ(view.log.lines[1], L"close menu");
  EXPECT_TRUE(std::none_of(view.strips.begin(), view.strips.end(),
                           [](const Strip& s) { return s.rect.right > 1920; }));
  // The primary's right edge is outer now.
  EXPECT_TRUE(std::any_of(view.strips.begin(), view.strips.end(),
                          [](const Strip& s) { return s.rect == Rect{1919, 0, 1920, 1080}; }));
  // A menu on another monitor stays open.
  view.log.Clear();
  view.duringMenu = [&] {
    screens.monitors = {kPrimary};
    launcher->ScreenChanged();
  };
  PressTop(kPrimary, 0.1);
  view.duringMenu = nullptr;
  EXPECT_EQ(std::count(view.log.lines.begin(), view.log.lines.end(), L"close menu"), 0);
  // A click where a monitor was, reported late, is taken on the primary.
  launcher->EdgePress(1, 0, T(2500), 0);

  // Under the cover the cover follows; the strips come when it goes.
  Start("AllMonitors=True\r\nLocation=15\r\n", "[Boss]\r\nChecked=True\r\nLocation=1\r\nLeft=0\r\nRight=50\r\n");
  launcher->EdgeMove(T(1800), 0);
  ASSERT_TRUE(Covered());
  m.log.Clear();
  view.log.Clear();
  screens.monitors = {kPrimary, kRightOf};
  launcher->ScreenChanged();
  EXPECT_EQ(m.log.lines, (V{L"cover"}));
  EXPECT_TRUE(view.log.lines.empty());
  launcher->EdgeMove(T(100), T(500));
  EXPECT_FALSE(Covered());
  EXPECT_EQ(view.log.lines.back(), L"place " + std::to_wstring(LayoutStrips(screens.monitors, 15, true).size()));
}

TEST_F(EdgeMonitors, BadInputNeverCrashesOrLeavesAStrip) {
  // Told of no monitor: the display mode's screen stands for it.
  screens.monitors.clear();
  Start();
  EXPECT_EQ(view.strips.size(), 4u);
  PressTop(kPrimary, 0.75);
  EXPECT_EQ(view.log.lines, (V{L"menu East"}));

  // A monitor two pixels wide and one high, shorter than the page list:
  // each pixel is a corner of its edges.
  screens.monitors = {kPrimary, {{1920, 0, 1922, 1}, {}, false}};
  Start();
  view.log.Clear();
  launcher->EdgePress(1, 0, T(1921), 0);
  launcher->EdgePress(1, 0, T(1920), 0);
  EXPECT_EQ(view.log.lines, (V{L"menu West East", L"menu West"}));

  // Pages that lie nowhere, and edges that all border another monitor.
  m.fs.AddFile(L"C:\\Tovrel\\Page0.ini", "[Config]\r\nLeft=80\r\nRight=20\r\nLocate=1\r\n[No.0]\r\nData0=W\r\nData7=True\r\n");
  m.fs.Delete(L"C:\\Tovrel\\Page1.ini");
  screens.monitors = {kPrimary, kBelow};
  Start("AllMonitors=True\r\nLocation=2\r\n");  // the bottom: the lower monitor's only
  EXPECT_EQ(Rects(view.strips), (std::vector<Rect>{{0, 2159, 1920, 2160}}));
  launcher->EdgePress(1, 0, T(500), T(2159));
  EXPECT_EQ(view.log.lines, (V{L"pass 1"}));
}

TEST_F(EdgeMonitors, ACloseRequestEndsTheProgramFromTheMainLoop) {
  m.fs.AddFile(L"C:\\Tovrel\\AutoEnd.tvl", "[No.0]\r\nData1=C:\\bye.exe\r\nData6=0\r\n");
  Start();
  // Inside a menu (or a box, or a batch) nothing ends yet.
  view.duringMenu = [&] { launcher->CloseRequested(); };
  PressTop(kPrimary, 0.1);
  EXPECT_FALSE(launcher->Ending());
  launcher->MainLoopTurn();
  EXPECT_TRUE(launcher->Ending());
  EXPECT_EQ(view.log.lines.back(), L"quit");
  // As the quit entry: the end batch ran and the state was saved.
  EXPECT_TRUE(m.log.Has(L"shell C:\\bye.exe #1"));
  EXPECT_NE(m.fs.Bytes(L"C:\\Tovrel\\Global.ini").find("Checked=False"), std::string::npos);
}
