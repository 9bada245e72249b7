// The options dialog's rules and its controller over the launcher's options.
#include <gtest/gtest.h>

#include "core/app/launcher.h"
#include "core/editor/scan.h"
#include "core/options/options_controller.h"
#include "support/machine.h"
#include "support/simple_collation.h"

using namespace core;
using namespace testing_support;

namespace {

using V = std::vector<std::wstring>;

TEST(OptionsRules, OkChecks) {
  MemoryFileSystem fs;
  fs.AddFolder(L"C:\\Tovrel");
  fs.AddFile(L"C:\\Tovrel\\Boss.bmp", "BM");
  fs.AddFolder(L"C:\\Tovrel\\Pictures");
  const std::wstring folder = L"C:\\Tovrel\\";
  struct Case {
    const char* name;
    bool split;
    int splitType;
    std::wstring count, filter;
    bool usePic;
    std::wstring picture;
    std::optional<OptionsField> refused;
  } cases[] = {
      {"defaults", false, 0, L"25", DefaultFilterText(), false, L"", {}},
      {"count 0 while every-N is on", true, 1, L"0", L"", false, L"", OptionsField::MenuCount},
      {"count empty while every-N is on", true, 1, L"", L"", false, L"", OptionsField::MenuCount},
      {"count 0 with breaks at pages", true, 0, L"0", L"", false, L"", {}},
      {"count 0 with columns off", false, 1, L"0", L"", false, L"", {}},
      {"count 00 passes", true, 1, L"00", L"", false, L"", {}},
      {"count 999999 passes", true, 1, L"999999", L"", false, L"", {}},
      {"three filter lines", false, 0, L"25", L"A\r\n*.a\r\nB", false, L"", OptionsField::Filter},
      {"empty filter", false, 0, L"25", L"", false, L"", {}},
      {"line breaks around the filter", false, 0, L"25", L"\r\n\r\nA\r\n*.a\r\n\r\n", false, L"", {}},
      {"an empty line inside the filter", false, 0, L"25", L"A\r\n\r\nB\r\n*.b", false, L"", OptionsField::Filter},
      {"a 10,000-character filter pair", false, 0, L"25", std::wstring(10000, L'x') + L"\r\n*.*", false, L"", {}},
      {"the count is checked before the filter", true, 1, L"0", L"A", false, L"", OptionsField::MenuCount},
      {"a picture that exists", false, 0, L"25", L"", true, L"C:\\Tovrel\\Boss.bmp", {}},
      {"a relative picture", false, 0, L"25", L"", true, L".\\Boss.bmp", {}},
      {"a missing picture", false, 0, L"25", L"", true, L"C:\\Tovrel\\none.bmp", OptionsField::BossPicture},
      {"a folder as the picture", false, 0, L"25", L"", true, L"C:\\Tovrel\\Pictures", OptionsField::BossPicture},
      {"no picture", false, 0, L"25", L"", true, L"", OptionsField::BossPicture},
      {"a missing picture unused", false, 0, L"25", L"", false, L"C:\\none.bmp", {}},
  };
  for (const auto& c : cases) {
    GlobalOptions o;
    o.splitEnabled = c.split;
    o.splitType = c.splitType;
    o.itemCount = c.count;
    o.filterText = c.filter;
    o.usePic = c.usePic;
    o.picName = c.picture;
    const auto refusal = CheckOptions(o, folder, fs);
    EXPECT_EQ(refusal ? std::optional<OptionsField>(refusal->field) : std::nullopt, c.refused) << c.name;
  }
  GlobalOptions bad;
  bad.filterText = L"A";
  const auto refusal = CheckOptions(bad, folder, fs);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->text, L"フィルタの書式が不正です。");
  EXPECT_EQ(refusal->title, L"書式エラー");
}

TEST(OptionsRules, BrushBands) {
  struct Case {
    int x, y;
    std::optional<int> button;
  } cases[] = {
      {360, 240, 0},   {1200, 480, 0}, {700, 540, 1},   {700, 1080, 2},   {700, 1140, 3},  {700, 1300, 3},
      {700, 1680, 4},  {700, 1740, 5}, {700, 2280, 6},  {700, 500, {}},   {700, 2300, {}}, {359, 300, {}},
      {1201, 300, {}}, {700, 239, {}}, {700, 2340, {}}, {700, 9999, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(BrushButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
  // The preview of the fourth brush stands for brush type 2.
  EXPECT_EQ(BrushTypeOfButton(*BrushButtonAt(800, 1200)), 2);
}

TEST(OptionsRules, EnablingAndAreas) {
  EXPECT_EQ(IconEnabling(true, 0).brushes, true);
  EXPECT_EQ(IconEnabling(true, 2).brushes, false);
  EXPECT_EQ(IconEnabling(true, 2).styles, true);
  EXPECT_EQ(IconEnabling(false, 1).styles, false);
  EXPECT_EQ(MenuColumnEnabling(true, 0).count, false);
  EXPECT_EQ(MenuColumnEnabling(true, 1).count, true);
  EXPECT_EQ(MenuColumnEnabling(false, 1).splitTypes, false);

  const WorkRect screen{0, 0, 1024, 740};
  EXPECT_EQ(ReservedWorkArea(screen, 1), (WorkRect{0, 5, 1024, 740}));
  EXPECT_EQ(ReservedWorkArea(screen, 15), (WorkRect{5, 5, 1019, 735}));
  EXPECT_EQ(EdgeMaskOfBoxes({false, false, false, false}), 0u);
  EXPECT_EQ(EdgeMaskOfBoxes({true, false, true, false}), 5u);

  EXPECT_TRUE(DigitsOnly(L"0123456789"));
  EXPECT_FALSE(DigitsOnly(L"1a"));
  EXPECT_FALSE(DigitsOnly(L"１"));  // full-width digits are not the box's
  EXPECT_EQ(RevisionLabel(7, L"(C) Tovrel"), L" Rev.0007 - (C) Tovrel -");
  EXPECT_EQ(NewButtonCaption(true), L"&New+");
  EXPECT_EQ(NewButtonCaption(false), L"&New");
}

// The dialog, the tray and the work area, writing into the machine's log.
struct OptionsMachine : WorkAreaPort, TrayPort, OptionsView, NullView {
  RecordingMachine& m;
  WorkRect area{0, 0, 1024, 740};
  bool visible = true;
  bool trayWorks = true;
  FakeMonitors* screens = nullptr;  // their work areas follow too
  explicit OptionsMachine(RecordingMachine& machine) : m(machine) {}
  std::optional<WorkRect> WorkArea() override { return area; }
  bool SetWorkArea(const WorkRect& a) override {
    // The system sets the work area of the monitor that holds it.
    if (screens)
      for (Monitor& monitor : screens->monitors)
        if (a.left >= monitor.rect.left && a.left < monitor.rect.right && a.top >= monitor.rect.top &&
            a.top < monitor.rect.bottom)
          monitor.work = {a.left, a.top, a.right, a.bottom};
    if (a.left < 1024) area = a;
    m.log.Add(L"area " + std::to_wstring(a.left) + L"," + std::to_wstring(a.top) + L"," +
              std::to_wstring(a.right) + L"," + std::to_wstring(a.bottom));
    return true;
  }
  bool AddIcon() override {
    m.log.Add(L"tray add");
    return trayWorks;
  }
  void RemoveIcon() override { m.log.Add(L"tray remove"); }
  void ShowInTaskList(bool on) override { m.log.Add(on ? L"task list on" : L"task list off"); }
  // OptionsView
  bool Visible() override { return visible; }
  void BringToFront() override {}
  void Hide() override { m.log.Add(L"hide"); }
  void Focus(OptionsField f) override { m.log.Add(L"focus " + std::to_wstring(static_cast<int>(f))); }
  void Refresh() override { m.log.Add(L"refresh"); }
  void SetNewCaptions(const std::wstring& caption) override { m.log.Add(L"new " + caption); }
  void RaiseEdge() override {}
  void SetBusy(bool busy) override { m.log.Add(busy ? L"busy" : L"not busy"); }
  // LauncherView
  void PlaceEdge(const std::vector<Strip>& strips) override { m.log.Add(L"edge " + std::to_wstring(EdgesOf(strips))); }
  void EnableEdge(bool on) override { m.log.Add(on ? L"edge on" : L"edge off"); }
  std::optional<MenuEntry> TrackMenu(const std::vector<MenuEntry>& entries, bool, double, double) override {
    m.log.Add(L"menu " + entries.front().title);
    return {};
  }
  void HookMenuWindow(const MenuLook&) override { m.log.Add(L"hook menu"); }
  void UnhookMenuWindow() override { m.log.Add(L"unhook menu"); }
  void SetHotKey(const std::wstring& menuHotKey, const std::vector<Item>&) override {
    m.log.Add(L"hot keys [" + menuHotKey + L"]");
  }
};

struct OptionsFixture : ::testing::Test {
  RecordingMachine m;
  OptionsMachine desk{m};
  SimpleCollation collation;
  IniFiles files{m.fs, TestCodePage(), L"C:\\Tovrel\\"};
  std::unique_ptr<Launcher> launcher;
  std::unique_ptr<OptionsController> options;

  void Start(const std::string& global) {
    m.fs.AddFolder(L"C:\\Tovrel");
    m.fs.AddFile(L"C:\\Tovrel\\Global.ini", global);
    LauncherPorts ports{m.Exec(), m, m, m, m, m, m.folders, collation};
    ports.monitors = desk.screens;
    launcher = std::make_unique<Launcher>(ports, desk, files, L"C:\\Tovrel\\tovrel.exe", true);
    options = std::make_unique<OptionsController>(
        *launcher, OptionsPorts{desk, desk, desk, m.dialogs, m.fs, m, files});
    launcher->Attach(options.get(), nullptr);
    launcher->Start();
  }
  V Take() { return m.log.Take(); }
};

TEST_F(OptionsFixture, StartUpTakesTheTrayAndTheAreaAndEveryEndGivesThemBack) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nTaskTray=True\r\nWorkArea=True\r\nLocation=5\r\n");
  const V log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), L"tray add"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), L"area 5,5,1024,740"), log.end());
  EXPECT_EQ(desk.area, (WorkRect{5, 5, 1024, 740}));

  // Windows ends the session: the end batch is skipped, the machine is given back.
  launcher->End(false);
  const V end = Take();
  EXPECT_NE(std::find(end.begin(), end.end(), L"tray remove"), end.end());
  EXPECT_EQ(desk.area, (WorkRect{0, 0, 1024, 740}));
  EXPECT_FALSE(options->TrayShown());
}

size_t Count(const V& log, const std::wstring& prefix) {
  return static_cast<size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::wstring& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(OptionsFixture, WithStripsOnEveryMonitorEachKeepsItsOwnAreaFree) {
  FakeMonitors screens;
  screens.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}};
  desk.screens = &screens;
  desk.area = {0, 0, 1920, 1040};
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nWorkArea=True\r\nLocation=15\r\nAllMonitors=True\r\n");
  // The second monitor's left edge borders the primary: nothing kept free there.
  V log = Take();
  log.erase(std::remove_if(log.begin(), log.end(), [](const std::wstring& l) { return l.rfind(L"area", 0) != 0; }),
            log.end());
  EXPECT_EQ(log, (V{L"area 5,5,1915,1035", L"area 1920,5,3195,1019"}));

  // Told of a change that left the areas as this program set them: nothing to do.
  launcher->ScreenChanged();
  EXPECT_EQ(Count(Take(), L"area"), 0u);
  // The desktop moved its own edge on the second monitor (a taskbar there):
  // the area is kept free again from the new one, and that one comes back at the end.
  screens.monitors[1].work = {1920, 0, 3200, 984};
  launcher->ScreenChanged();
  EXPECT_EQ(Take(), (V{L"edge 15", L"area 1920,5,3195,979"}));
  // The second monitor is unplugged: its area goes with it.
  screens.monitors.pop_back();
  launcher->ScreenChanged();
  Take();
  launcher->End(false);
  log = Take();
  EXPECT_EQ(Count(log, L"area"), 1u);
  EXPECT_NE(std::find(log.begin(), log.end(), L"area 0,0,1920,1040"), log.end());
}

TEST_F(OptionsFixture, AfterADisplayChangeTheNewAreaIsKeptFreeAndGivenBack) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nWorkArea=True\r\nLocation=1\r\n");
  Take();
  // The new mode came with the desktop's own area: the old one is of no use any more.
  desk.area = {0, 0, 800, 560};
  launcher->ScreenChanged();
  EXPECT_EQ(Count(Take(), L"area"), 1u);
  EXPECT_EQ(desk.area, (WorkRect{0, 5, 800, 560}));
  launcher->End(false);
  EXPECT_EQ(desk.area, (WorkRect{0, 0, 800, 560}));
}

TEST_F(OptionsFixture, TheIconComesBackWhenTheShellRestarts) {
  desk.trayWorks = false;  // no shell yet when the program starts
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nTaskTray=True\r\n");
  EXPECT_FALSE(options->TrayShown());
  desk.trayWorks = true;
  options->TrayRestarted();
  EXPECT_TRUE(options->TrayShown());
  options->SetRow(kRowTaskTray, false);
  Take();
  options->TrayRestarted();  // the option is off: no icon
  EXPECT_EQ(Take(), V{});
}

TEST_F(OptionsFixture, AnErrorPathGivesBackToo) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nTaskTray=True\r\nWorkArea=True\r\n");
  Take();
  // The controller goes without the shutdown sequence (an error unwinding).
  options.reset();
  EXPECT_EQ(Take(), (V{L"tray remove", L"task list off", L"area 0,0,1024,740"}));
}

TEST_F(OptionsFixture, RowsActAtOnce) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\n");
  Take();
  options->SetRow(kRowTaskTray, true);
  options->SetRow(kRowTaskTray, true);  // a second tick adds no second icon
  options->SetRow(kRowTaskTray, false);
  EXPECT_EQ(Take(), (V{L"task list on", L"tray add", L"task list on", L"task list off", L"tray remove"}));

  options->SetRow(kRowWorkArea, true);
  options->SetRow(kRowWorkArea, false);
  EXPECT_EQ(Take(), (V{L"area 0,5,1024,740", L"edge 1", L"area 0,0,1024,740", L"edge 1"}));

  options->SetRow(kRowOpenDialog, true);
  options->SetRow(kRowNoMessage, true);
  options->SetRow(kRowExMenu, true);
  EXPECT_EQ(Take(), (V{L"new &New+"}));
  EXPECT_TRUE(launcher->State().noMessage);
  EXPECT_TRUE(launcher->Options().exMenuVisible);

  // A mixer that does not open: the error, and the row is unticked again.
  m.mixerResult = 2;
  options->SetRow(kRowSndVol, true);
  EXPECT_FALSE(launcher->Options().sndVol);
  EXPECT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_EQ(Take().back(), L"refresh");
}

TEST_F(OptionsFixture, EdgeBoxesKeepOneAndTheAreaFollows) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nWorkArea=True\r\n");
  Take();
  EXPECT_FALSE(options->SetEdgeBoxes({false, false, false, false}));
  EXPECT_EQ(launcher->Options().location, 1);
  EXPECT_EQ(Take(), V{});

  // From top to top and left: the left of the work area is kept free as well.
  EXPECT_TRUE(options->SetEdgeBoxes({true, false, true, false}));
  EXPECT_EQ(launcher->Options().location, 5);
  EXPECT_EQ(desk.area, (WorkRect{5, 5, 1024, 740}));
  EXPECT_EQ(Take(), (V{L"area 0,0,1024,740", L"edge 5", L"area 5,5,1024,740", L"edge 5"}));
  options->Release();
  EXPECT_EQ(desk.area, (WorkRect{0, 0, 1024, 740}));
}

TEST_F(OptionsFixture, OkRefusesThenSavesAsSaveGlobalSettings) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\n");
  Take();
  const std::string before = m.fs.Bytes(L"C:\\Tovrel\\Global.ini");
  launcher->Options().filterText = L"A\r\n*.a\r\nB";
  EXPECT_FALSE(options->Ok());
  EXPECT_EQ(Take(), V{L"focus 1"});
  EXPECT_EQ(m.dialogs.shown.back().caption, L"書式エラー");
  EXPECT_EQ(m.dialogs.shown.back().style, kMbOk | kMbIconExclamation);
  EXPECT_EQ(m.fs.Bytes(L"C:\\Tovrel\\Global.ini"), before);

  launcher->Options().filterText = L"\r\nA\r\n*.a\r\n";
  launcher->Options().menuHotKey = L"Ctrl + F5";
  EXPECT_TRUE(options->Ok());
  // The new selector key and the items' keys are registered again.
  EXPECT_EQ(Take(), (V{L"hide", L"hot keys [Ctrl + F5]", L"edge on"}));
  MemoryFileSystem expectedFs;
  expectedFs.AddFolder(L"C:\\Tovrel");
  IniFiles expected(expectedFs, TestCodePage(), L"C:\\Tovrel\\");
  GlobalOptions saved = launcher->Options();
  saved.filterText = L"A\r\n*.a";
  SaveGlobalSettings(expected, saved, launcher->Model().Boss);
  EXPECT_EQ(m.fs.Bytes(L"C:\\Tovrel\\Global.ini"), expectedFs.Bytes(L"C:\\Tovrel\\Global.ini"));
  EXPECT_NE(m.fs.Bytes(L"C:\\Tovrel\\Global.ini").find("MenuHotKey=Ctrl + F5\r\n"), std::string::npos);
}

TEST_F(OptionsFixture, ResetAsksThenSetsTheRightSide) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nLocation=6\r\nMenuHotKey=Ctrl + A\r\n"
        "[MenuSplit]\r\nEnabled=True\r\nSplitType=1\r\nItemCount=7\r\n[IconMenu]\r\nValid=True\r\nMenuType=2\r\n"
        "BrushType=3\r\n[Filter]\r\nLine0=X\r\nLine1=*.x\r\n[Boss]\r\nPicName=C:\\p.bmp\r\n"
        "[ExMenu]\r\nVisible=True\r\n");
  Take();
  m.dialogs.answer = kIdCancel;
  options->Reset();
  EXPECT_EQ(launcher->Options().location, 6);
  EXPECT_EQ(m.dialogs.shown.back().text, L"右側の項目を初期値に戻します。");
  EXPECT_EQ(m.dialogs.shown.back().style, kMbOkCancel | kMbIconExclamation);
  Take();

  m.dialogs.answer = kIdOk;
  options->Reset();
  const GlobalOptions& o = launcher->Options();
  EXPECT_EQ(o.location, 1);
  EXPECT_FALSE(o.splitEnabled);
  EXPECT_EQ(o.splitType, 0);
  EXPECT_EQ(o.itemCount, L"25");
  EXPECT_EQ(o.filterText, DefaultFilterText());
  EXPECT_EQ(o.picName, L"C:\\Tovrel\\Boss.bmp");
  EXPECT_EQ(o.menuType, 0);
  EXPECT_EQ(o.brushType, -1);
  EXPECT_FALSE(o.iconValid);
  EXPECT_EQ(o.menuHotKey, L"");
  EXPECT_TRUE(o.exMenuVisible);  // the option list is not reset
  // The icon menu goes off with the icons.
  EXPECT_EQ(Take(), (V{L"edge 1", L"unhook menu", L"refresh"}));
}

TEST_F(OptionsFixture, TrayButtonsAndTheIconClick) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\n");
  Take();
  launcher->TrayClick(kPrimaryButton, 0, 0);
  launcher->TrayClick(kSecondaryButton, 0, 0);
  launcher->TrayClick(3, 0, 0);  // other buttons do nothing
  EXPECT_EQ(Take(), (V{L"menu ファイル名を指定して実行(&R)", L"menu ランチャー設定(&L)"}));

  m.dialogs.answer = kIdNo;
  options->IconClick(false);
  EXPECT_EQ(m.dialogs.shown.back().text,
            L"作者のホームページでも覗いてみますか？\r\n( http://www.example.com/tovrel/ )");
  EXPECT_EQ(m.dialogs.shown.back().style, kMbYesNo);
  m.dialogs.answer = kIdYes;
  options->IconClick(false);
  options->IconClick(true);  // Shift: the beta archive, without asking
  EXPECT_EQ(m.dialogs.shown.size(), 2u);
  const V log = Take();
  V opened;
  for (const auto& line : log)
    if (line.rfind(L"shell ", 0) == 0) opened.push_back(line);
  EXPECT_EQ(opened, (V{L"shell http://www.example.com/tovrel/ #1", L"shell http://www.example.com/tovrel/beta/ #1"}));
}

TEST_F(OptionsFixture, PicturePaths) {
  m.fs.AddFile(L"C:\\Tovrel\\Boss.bmp", "BM");
  m.fs.AddFile(L"C:\\Tovrel\\a.bmp", "BM");
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nRelativePath=True\r\n[Boss]\r\nUsePic=True\r\n");
  Take();
  options->ChoosePicture(L"C:\\Tovrel\\a.bmp");
  EXPECT_EQ(launcher->Options().picName, L".\\a.bmp");
  const V log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), L"load picture C:\\Tovrel\\a.bmp"), log.end());
  options->TogglePicturePath();
  EXPECT_EQ(launcher->Options().picName, L"C:\\Tovrel\\a.bmp");
  options->TogglePicturePath();
  EXPECT_EQ(launcher->Options().picName, L".\\a.bmp");
  // A bare name stays as it is.
  launcher->Options().picName = L"a.bmp";
  options->TogglePicturePath();
  EXPECT_EQ(launcher->Options().picName, L"a.bmp");
}

}  // namespace

namespace {

TEST_F(OptionsFixture, TheRelativeRowConvertsEveryItemOnYesAndWritesEveryPage) {
  const std::string page0 =
      "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Tool\r\nData1=C:\\Tool\\a.exe\r\n";
  const std::string page1 =
      "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Memo\r\nData1=C:\\Tovrel\\memo.exe\r\n";
  m.fs.AddFile(L"C:\\Tovrel\\Page0.ini", page0);
  m.fs.AddFile(L"C:\\Tovrel\\Page1.ini", page1);
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\n");
  Take();

  // No: the option keeps its new value, the items and files their form.
  m.dialogs.answer = kIdNo;
  options->SetRow(kRowRelativePath, true);
  EXPECT_TRUE(launcher->Options().relativePath);
  EXPECT_EQ(launcher->Model().Items[0].Pth, L"C:\\Tool\\a.exe");
  EXPECT_EQ(m.fs.Bytes(L"C:\\Tovrel\\Page0.ini"), page0);
  ASSERT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_EQ(m.dialogs.shown[0].caption, kConversionTitle);
  EXPECT_EQ(Take(), V{});

  m.dialogs.answer = kIdYes;
  options->SetRow(kRowRelativePath, false);
  options->SetRow(kRowRelativePath, true);
  EXPECT_EQ(launcher->Model().Items[0].Pth, L"..\\Tool\\a.exe");
  EXPECT_EQ(launcher->Model().Items[1].Pth, L".\\memo.exe");
  EXPECT_NE(m.fs.Bytes(L"C:\\Tovrel\\Page0.ini").find("Data1=..\\Tool\\a.exe"), std::string::npos);
  EXPECT_NE(m.fs.Bytes(L"C:\\Tovrel\\Page1.ini").find("Data1=.\\memo.exe"), std::string::npos);
  EXPECT_EQ(m.dialogs.shown.back().text, L"相対パスへの変換が完了しました。");
  const V log = Take();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log.front(), L"busy");
  EXPECT_EQ(log.back(), L"not busy");
  for (size_t entry = 1; entry < launcher->Model().List.marks.size(); ++entry)
    EXPECT_FALSE(launcher->Model().List.marks[entry]) << "written, so no longer marked";

  // With NoMessage on, the conversion back ends without its report.
  launcher->Options().noMessage = true;
  const size_t shown = m.dialogs.shown.size();
  options->SetRow(kRowRelativePath, false);
  EXPECT_EQ(launcher->Model().Items[0].Pth, L"C:\\Tool\\a.exe");
  EXPECT_EQ(m.dialogs.shown.size(), shown + 1) << "only the question";
}

}  // namespace

namespace {

// The controller over a host of its own: what it asks of the resident
// program, in the machine's log.
struct OptionsHostFake : OptionsHost {
  RecordingMachine& m;
  GlobalOptions options;
  LauncherModel model;
  std::vector<MonitorEdges> monitors;
  explicit OptionsHostFake(RecordingMachine& machine) : m(machine) {}
  GlobalOptions& Options() override { return options; }
  LauncherModel& Model() override { return model; }
  void Hazime() override { m.log.Add(L"hazime"); }
  std::vector<MonitorEdges> EdgesByMonitor() override { return monitors; }
  void SetPictureOption(bool on) override { options.usePic = on; }
  void SetSoundOption(bool on) override { options.sndVol = on; }
  void SetNoMessage(bool on) override { m.log.Add(on ? L"no message" : L"messages"); }
  void ApplyMenuLook() override { m.log.Add(L"menu look"); }
  SaveResult SaveConverted() override { return {}; }
  void RunItem(const std::wstring& path, const std::wstring&, const std::wstring&, int) override {
    m.log.Add(L"run " + path);
  }
  void OptionsSaved() override { m.log.Add(L"saved"); }
};

struct OptionsOverAHost : ::testing::Test {
  RecordingMachine m;
  OptionsMachine desk{m};
  OptionsHostFake host{m};
  IniFiles files{m.fs, TestCodePage(), L"C:\\Tovrel\\"};
  OptionsController options{host, OptionsPorts{desk, desk, desk, m.dialogs, m.fs, m, files}};
  OptionsOverAHost() { m.fs.AddFolder(L"C:\\Tovrel"); }
  V Take() { return m.log.Take(); }
};

TEST_F(OptionsOverAHost, OkSavesTheHostsOptionsThenTellsIt) {
  host.options.filterText = L"A";
  EXPECT_FALSE(options.Ok());
  EXPECT_EQ(Take(), V{L"focus 1"});
  EXPECT_FALSE(m.fs.HasFile(L"C:\\Tovrel\\Global.ini"));

  host.options.filterText = L"A\r\n*.a\r\n";
  host.model.Boss.left = 20;
  EXPECT_TRUE(options.Ok());
  EXPECT_EQ(Take(), (V{L"hide", L"saved"}));
  const std::string saved = m.fs.Bytes(L"C:\\Tovrel\\Global.ini");
  EXPECT_NE(saved.find("Line1=*.a\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Left=20\r\n"), std::string::npos);

  options.SetRow(kRowNoMessage, true);
  m.dialogs.answer = kIdYes;
  options.IconClick(false);
  options.IconClick(true);
  EXPECT_EQ(Take(), (V{L"no message", L"run http://www.example.com/tovrel/", L"run http://www.example.com/tovrel/beta/"}));
}

TEST_F(OptionsOverAHost, EveryMonitorTheHostNamesKeepsItsEdgesFree) {
  host.options.allMonitors = true;
  host.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 9}};
  options.SetRow(kRowWorkArea, true);
  EXPECT_EQ(Take(), (V{L"area 0,5,1920,1040", L"area 1920,5,3195,1024", L"hazime"}));
  options.SetRow(kRowWorkArea, false);
  EXPECT_EQ(Take(), (V{L"area 0,0,1920,1040", L"area 1920,0,3200,1024", L"hazime"}));
}

}  // namespace
