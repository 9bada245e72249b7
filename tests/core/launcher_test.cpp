// The launcher's answers to the windows' events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/app/launcher.h"
#include "core/editor/scan.h"
#include "support/machine.h"
#include "support/simple_collation.h"

using namespace core;
using namespace testing_support;


namespace {

std::wstring Join(const std::vector<MenuEntry>& entries) {
  std::wstring text;
  for (const auto& e : entries) text += (text.empty() ? L"" : L",") + (e.IsSeparator() ? L"-" : e.title);
  return text;
}

// Logs into the machine's log; menus answer with the entry the test picks.
struct RecordingView : NullView {
  RecordingMachine& m;
  std::function<const MenuEntry*(const std::vector<MenuEntry>&)> choose;
  std::wstring droppedWhileOpen;
  bool waitCursor = false;
  bool workingCursor = false;
  bool iconMenu = false;  // of the last menu
  std::pair<double, double> menuAt;
  DispatchState* state = nullptr;
  explicit RecordingView(RecordingMachine& machine) : m(machine) {}
  void ShowSplash() override { m.log.Add(L"splash"); }
  void Unload(AppWindow w) override { m.log.Add(L"unload " + std::to_wstring(static_cast<int>(w))); }
  // Shown and hidden as the windows would be.
  void Show(AppWindow w) override {
    m.log.Add(L"show " + std::to_wstring(static_cast<int>(w)));
    visible.insert(w);
  }
  void Hide(AppWindow w) override {
    m.log.Add(L"hide " + std::to_wstring(static_cast<int>(w)));
    visible.erase(w);
  }
  std::set<AppWindow> visible;
  bool IsVisible(AppWindow w) override { return visible.count(w) != 0; }
  void EnableWindow(AppWindow w, bool on) override {
    m.log.Add((on ? L"enable " : L"disable ") + std::to_wstring(static_cast<int>(w)));
  }
  void SetMinimised(AppWindow w, bool on) override {
    m.log.Add((on ? L"minimise " : L"restore ") + std::to_wstring(static_cast<int>(w)));
  }
  void PlaceEdge(const std::vector<Strip>& strips) override { m.log.Add(L"edge " + std::to_wstring(EdgesOf(strips))); }
  void EnableEdge(bool on) override { m.log.Add(on ? L"edge on" : L"edge off"); }
  std::optional<MenuEntry> TrackMenu(const std::vector<MenuEntry>& entries, bool icons, double x, double y) override {
    m.log.Add(L"menu " + Join(entries));
    iconMenu = icons;
    menuAt = {x, y};
    if (state) droppedWhileOpen = state->droppedFiles;
    const MenuEntry* chosen = choose ? choose(entries) : nullptr;
    if (!chosen) return std::nullopt;
    return *chosen;
  }
  void PassThrough(int edge, bool secondary) override {
    m.log.Add(L"pass " + std::to_wstring(edge) + (secondary ? L" secondary" : L""));
  }
  void SetWaitCursor(bool on) override { waitCursor = on; }
  void SetWorkingCursor(bool on) override { workingCursor = on; }
  void Quit() override { m.log.Add(L"quit"); }
  void HookMenuWindow(const MenuLook& look) override {
    m.log.Add(L"hook " + std::to_wstring(static_cast<int>(look.type)) + L"," + std::to_wstring(look.brush));
  }
  void UnhookMenuWindow() override { m.log.Add(L"unhook"); }
  void ShowIconNotice(bool on) override { m.log.Add(on ? L"notice on" : L"notice off"); }
  void LoadIconsLater() override { m.log.Add(L"icons later"); }
  void FillSelector() override { m.log.Add(L"fill selector"); }
  void OpenImport(const std::wstring& folder) override { m.log.Add(L"import " + folder); }
  void OpenSelector() override {
    m.log.Add(L"open selector");
    visible.insert(AppWindow::frmKey);
  }
  // The model's revision when the hot keys were last registered.
  std::function<std::uint64_t()> revisionNow;
  std::uint64_t hotKeysRevision = 0;
  void SetHotKey(const std::wstring& menuHotKey, const std::vector<Item>& items) override {
    if (revisionNow) hotKeysRevision = revisionNow();
    std::wstring line = L"hot keys [" + menuHotKey + L"]";
    for (const auto& item : items)
      if (!item.Hk.empty()) line += L" " + item.Hk;
    m.log.Add(line);
  }
};

const MenuEntry* Titled(const std::vector<MenuEntry>& entries, const std::wstring& title) {
  for (const auto& e : entries) {
    if (e.title == title) return &e;
    if (const MenuEntry* inner = Titled(e.submenu, title)) return inner;
  }
  return nullptr;
}

constexpr double kRight = 1023 * 15, kBottom = 767 * 15;

struct FixedClipboardText : ClipboardReader {
  std::optional<std::wstring> text;
  std::optional<std::wstring> Text() override { return text; }
};

// The file dialog answers with `answer`; each opening is logged.
struct ScriptedPicker : FilePicker {
  RecordingMachine& m;
  std::wstring answer;
  explicit ScriptedPicker(RecordingMachine& machine) : m(machine) {}
  std::wstring Open(const std::wstring& title, const std::wstring& filter) override {
    m.log.Add(L"file dialog " + title + L" | " + std::to_wstring(std::count(filter.begin(), filter.end(), L'\0')));
    return answer;
  }
};

struct LauncherFixture : ::testing::Test {
  RecordingMachine m;
  RecordingView view{m};
  SimpleCollation collation;
  FixedClipboardText clipText;
  ScriptedPicker picker{m};
  IniFiles files{m.fs, TestCodePage(), L"C:\\Tovrel\\"};
  std::unique_ptr<Launcher> launcher;
  std::vector<std::wstring> startLog;

  LauncherFixture() {
    m.fs.AddFolder(L"C:\\Tovrel");
    // Page 0 on the top edge: one normal item, one of the alternate set.
    m.fs.AddFile(L"C:\\Tovrel\\Page0.ini",
                 "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n"
                 "[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\nData7=True\r\n"
                 "[No.1]\r\nData0=Calc\r\nData1=C:\\calc.exe\r\nData7=False\r\n");
  }
  void Start(const std::string& global = "[Option]\r\nVersion=3.35\r\nHide=True\r\n") {
    view.visible.clear();
    m.fs.AddFile(L"C:\\Tovrel\\Global.ini", global);
    launcher = std::make_unique<Launcher>(LauncherPorts{m.Exec(), m, m, m, m, m, m.folders, collation, &clipText, &picker},
                                          view, files, L"C:\\Tovrel\\tovrel.exe", true);
    view.state = &launcher->State();
    launcher->Start();
    startLog = m.log.lines;
    m.log.Clear();
  }
  std::vector<std::wstring> Menus() const {
    std::vector<std::wstring> menus;
    for (const auto& line : m.log.lines)
      if (line.rfind(L"menu ", 0) == 0) menus.push_back(line.substr(5));
    return menus;
  }
};

using V = std::vector<std::wstring>;
const std::wstring kItemMenu = L"Memo,-,キャンセル(&C)";
const std::wstring kMenuPrefix = L"menu ";
const std::wstring kAlternateMenu = L"Calc,-,キャンセル(&C)";
const std::wstring kControlMenu =
    L"ランチャー設定(&L),バッチ処理(&K),-,ボスキラーを使う(&B),終了関連メニュー(&W),-,オプション設定(&O),"
    L"Tovrelの終了(&X),-,キャンセル(&C)";

}  // namespace

TEST_F(LauncherFixture, EdgePressGate) {
  struct Case {
    const char* name;
    bool hideMenu;
    int button, shift;
    std::set<int> keys;
    bool force;
    V menus;
  } cases[] = {
      {"a plain click", false, 1, 0, {}, false, {kItemMenu}},
      {"Shift: the alternate set", false, 1, kShiftMask, {}, false, {kAlternateMenu}},
      {"Ctrl: the alternate set", false, 1, kCtrlMask, {}, false, {kAlternateMenu}},
      {"the right button held too", false, 1, 0, {kVkRButton}, false, {kAlternateMenu}},
      {"secondary button: the control menu", false, 2, 0, {}, false, {kControlMenu}},
      {"HideMenu: a plain click does nothing", true, 1, 0, {}, false, {}},
      {"HideMenu: not the control menu either", true, 2, 0, {}, false, {}},
      {"HideMenu with Alt", true, 1, kAltMask, {}, false, {kAlternateMenu}},
      {"HideMenu with Tab held", true, 1, 0, {kVkTab}, false, {kItemMenu}},
      {"HideMenu forced (double click, drop)", true, 1, 0, {}, true, {kItemMenu}},
  };
  for (const auto& c : cases) {
    Start(c.hideMenu ? "[Option]\r\nHide=True\r\nHideMenu=True\r\n" : "[Option]\r\nHide=True\r\n");
    m.keysDown = c.keys;
    launcher->EdgePress(c.button, c.shift, kRight / 2, 0, c.force);
    EXPECT_EQ(Menus(), c.menus) << c.name;
  }
}

TEST_F(LauncherFixture, ChoicesRunItemsAndCommands) {
  Start("[Option]\r\nHide=True\r\nHideMenu=True\r\n");
  view.choose = [](const std::vector<MenuEntry>& e) { return Titled(e, L"Memo"); };
  launcher->EdgeDoubleClick(kRight / 2, 0);
  EXPECT_TRUE(m.log.Has(L"shell C:\\memo.exe #1"));

  // No page on the bottom edge: the click goes through to the window below.
  m.log.Clear();
  launcher->EdgePress(1, 0, kRight / 2, kBottom, true);
  EXPECT_EQ(m.log.lines, (V{L"pass 1"}));

  // The boss killer switch and the display list's registry mark are the launcher's.
  view.choose = [](const std::vector<MenuEntry>& e) { return Titled(e, L"ボスキラーを使う(&B)"); };
  launcher->EdgePress(2, kShiftMask, kRight / 2, 0);
  EXPECT_TRUE(launcher->BossChecked());
  EXPECT_TRUE(Titled(launcher->ControlMenuEntries(), L"ボスキラーを使う(&B)")->checked);
  view.choose = [](const std::vector<MenuEntry>& e) { return Titled(e, L"レジストリを更新しない(&R)"); };
  launcher->RunCommand(*Titled(launcher->ExtendedMenuEntries(), L"レジストリを更新しない(&R)"));
  EXPECT_FALSE(Titled(launcher->ExtendedMenuEntries(), L"レジストリを更新しない(&R)")->checked);
  // The current display mode carries the mark; choosing a mode changes to it.
  EXPECT_TRUE(Titled(launcher->ExtendedMenuEntries(), DispModeText(1024, 768, 32))->checked);
  m.log.Clear();
  launcher->RunCommand(*Titled(launcher->ExtendedMenuEntries(), DispModeText(800, 600, 16)));
  EXPECT_EQ(m.log.lines.front(), L"change 0 flags 1");

  // The settings dialogs take the edge's clicks away while they are open.
  m.log.Clear();
  launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"ランチャー設定(&L)"));
  view.visible.erase(AppWindow::frmPop);
  launcher->DialogHidden(AppWindow::frmPop);
  EXPECT_EQ(m.log.lines, (V{L"show 3", L"edge off", L"edge on"}));
}

TEST_F(LauncherFixture, TheSecondPressOfADoubleClickIsAPressToo) {
  Start();
  // A press, Esc, a quick press again: the system makes the second a double click.
  launcher->EdgePress(1, 0, kRight / 2, 0);
  launcher->EdgeDoubleClick(kRight / 2, 0);
  launcher->EdgeDoubleClick(kRight / 2, 0, kShiftMask);
  EXPECT_EQ(Menus(), (V{kItemMenu, kItemMenu, kAlternateMenu}));
  // Where no page lies the window below gets both presses.
  m.log.Clear();
  launcher->EdgePress(1, 0, kRight / 2, kBottom);
  launcher->EdgeDoubleClick(kRight / 2, kBottom);
  EXPECT_EQ(m.log.lines, (V{L"pass 1", L"pass 1"}));
}

TEST_F(LauncherFixture, Drops) {
  Start();
  // Shift gives the alternate set; the dropped names are there only while the menu is up.
  view.choose = [](const std::vector<MenuEntry>& e) { return Titled(e, L"Calc"); };
  launcher->EdgeDrop({L"C:\\a b.txt", L"D:\\c.txt"}, kShiftMask, kRight / 2, 0);
  EXPECT_EQ(Menus(), (V{kAlternateMenu}));
  EXPECT_EQ(view.droppedWhileOpen, L" \"C:\\a b.txt\" \"D:\\c.txt\"");
  EXPECT_TRUE(launcher->State().droppedFiles.empty());
  EXPECT_TRUE(m.log.Has(L"shell C:\\calc.exe \"C:\\a b.txt\" \"D:\\c.txt\" #1"));
  EXPECT_EQ(m.log.lines.back(), L"cd C:\\Tovrel\\");

  // Where no page lies a drop opens the extended menu; an empty drop only beeps.
  m.log.Clear();
  view.choose = nullptr;
  launcher->EdgeDrop({L"C:\\x.txt"}, 0, 0, kBottom / 2);
  ASSERT_EQ(Menus().size(), 1u);
  EXPECT_EQ(Menus()[0].rfind(L"ファイル名を指定して実行(&R),MS-DOS プロンプト(&M)", 0), 0u);
  launcher->EdgeDrop({}, 0, kRight / 2, 0);
  EXPECT_EQ(m.dialogs.beeps, 1);
  EXPECT_EQ(Menus().size(), 1u);
}

TEST_F(LauncherFixture, HelpEntryAndNoPages) {
  // No items on page 0: the help entry stands first.
  m.fs.AddFile(L"C:\\Tovrel\\Page0.ini", "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n");
  Start();
  const MenuEntry help = MakeEntry(EntryKind::Help, -1, kHelpCaption);
  launcher->RunMenuItem(help);
  ASSERT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_EQ(m.dialogs.shown[0].text, L"\"C:\\Tovrel\\HowTo.txt\"が見つかりません。");
  EXPECT_EQ(m.dialogs.shown[0].style, kMbIconError);
  m.fs.AddFile(L"C:\\Tovrel\\HowTo.txt", "help");
  launcher->RunMenuItem(help);
  EXPECT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_TRUE(m.log.Has(L"shell C:\\Tovrel\\HowTo.txt #1"));

  // The batch editor needs a page (the editor can delete them all): a
  // message, or a beep with NoMessage.
  const MenuEntry batch = *Titled(launcher->ControlMenuEntries(), L"バッチ処理(&K)");
  launcher->Model().List.entries.resize(1);
  launcher->RunCommand(batch);
  ASSERT_EQ(m.dialogs.shown.size(), 2u);
  EXPECT_EQ(m.dialogs.shown[1].text, L"有効なページがありません。\r\n先にランチャー設定よりページの追加を行って下さい。");
  EXPECT_EQ(m.dialogs.shown[1].caption, L"ページエラー");
  Start("[Option]\r\nHide=True\r\nNoMessage=True\r\n");
  launcher->Model().List.entries.resize(1);
  launcher->RunCommand(batch);
  EXPECT_EQ(m.dialogs.shown.size(), 2u);
  EXPECT_EQ(m.dialogs.beeps, 1);
}

TEST_F(LauncherFixture, PictureAndSoundOptionsSwitchOffWhenTheyFail) {
  m.mixerResult = 2;
  m.pictureLoads = false;
  m.fs.AddFile(L"C:\\Tovrel\\Boss.bmp", "BM");
  Start("[Option]\r\nHide=True\r\n[Boss]\r\nUsePic=True\r\nSndVol=True\r\n");
  EXPECT_FALSE(launcher->Options().usePic);
  EXPECT_FALSE(launcher->Options().sndVol);
  ASSERT_FALSE(m.dialogs.shown.empty());
  EXPECT_EQ(m.dialogs.shown.back().text, MixerErrorText(2));

  m.mixerResult = 0;
  m.pictureLoads = true;
  launcher->SetPictureOption(true);
  launcher->SetSoundOption(true);
  EXPECT_TRUE(launcher->Options().usePic);
  EXPECT_TRUE(launcher->Options().sndVol);
  launcher->SetSoundOption(false);
  EXPECT_FALSE(m.mixerOpen);
}

TEST_F(LauncherFixture, EndingWhileCoveredGivesTheVolumeBackBeforeTheMixerCloses) {
  m.fs.AddFile(L"C:\\Tovrel\\Global.ini", "");
  Start("[Option]\r\nHide=True\r\n[Boss]\r\nSndVol=True\r\nChecked=True\r\nLocation=1\r\nLeft=0\r\nRight=10\r\n");
  ASSERT_TRUE(m.mixerOpen);
  launcher->EdgeMove(kRight / 2, 0);  // outside the free zone of the boss edge
  ASSERT_TRUE(launcher->Boss().Mov());
  EXPECT_EQ(m.volume, 0u);
  m.log.Clear();
  launcher->End(false);
  EXPECT_EQ(m.volume, 30000u);
  const auto restored = std::find(m.log.lines.begin(), m.log.lines.end(), L"volume 30000");
  const auto closed = std::find(m.log.lines.begin(), m.log.lines.end(), L"mixer close");
  ASSERT_NE(restored, m.log.lines.end());
  ASSERT_NE(closed, m.log.lines.end());
  EXPECT_LT(restored, closed);
  EXPECT_EQ(m.log.lines.back(), L"quit");
}

TEST_F(LauncherFixture, SwappedButtonsComeBackAtUnload) {
  Start();
  m.swapped = true;  // swapped from the extended menu while running
  launcher->End(true);
  EXPECT_FALSE(m.swapped);
}

TEST_F(LauncherFixture, AQuitWhileTheStartUpBatchRunsEndsTheBatchAtOnceAndTheProgramWithIt) {
  m.fs.AddFile(L"C:\\Tovrel\\AutoRun.tvl", "[No.0]\r\nData1=C:\\first.exe\r\n[No.1]\r\nData1=Sleep\r\nData3=20\r\n"
                                          "[No.2]\r\nData1=C:\\late.exe\r\n");
  m.fs.AddFile(L"C:\\Tovrel\\AutoEnd.tvl", "[No.0]\r\nData1=Sleep\r\nData3=1\r\n[No.1]\r\nData1=C:\\bye.exe\r\n");
  const std::wstring first = L"shell C:\\first.exe #1";
  struct Case {
    const char* name;
    bool byProgram;    // the quit entry; otherwise Windows ends the session
    bool inTheSleep;   // one second into the sleep; otherwise between the first entries
    bool endBatch;
  } cases[] = {{"quit in the sleep", true, true, true},
               {"session end in the sleep", false, true, false},
               {"quit between entries", true, false, true},
               {"session end between entries", false, false, false}};
  for (const auto& c : cases) {
    m.now = 0;
    bool ended = false;
    m.onDoEvents = [&] {
      const bool firstRan = m.log.Has(first);
      if (!launcher || ended || !firstRan || (c.inTheSleep && m.now < 1000)) return;
      ended = true;
      launcher->End(c.byProgram);
    };
    Start();
    m.onDoEvents = nullptr;
    const auto ran = [&](const std::wstring& line) {
      return std::find(startLog.begin(), startLog.end(), line) != startLog.end();
    };
    EXPECT_TRUE(launcher->Ending()) << c.name;
    // Nothing waits or runs once the program has ended.
    EXPECT_EQ(startLog.back(), L"quit") << c.name;
    EXPECT_FALSE(ran(L"shell C:\\late.exe #1")) << c.name;
    // The end batch starts after the quit and runs whole.
    EXPECT_EQ(ran(L"shell C:\\bye.exe #1"), c.endBatch) << c.name;
  }
}

// Hot keys and the item selector: page 0 holds Memo (Alt + M), Calc and
// Clock sharing Ctrl + F5, and a separator; page 1 has no items.
struct HotKeyFixture : LauncherFixture {
  HotKeyFixture() {
    m.fs.AddFile(L"C:\\Tovrel\\Page0.ini",
                 "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n"
                 "[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\nData5=Alt + M\r\nData7=True\r\n"
                 "[No.1]\r\nData0=Calc\r\nData1=C:\\calc.exe\r\nData5=Ctrl + F5\r\nData7=False\r\n"
                 "[No.2]\r\nData0=-\r\nData7=True\r\n"
                 "[No.3]\r\nData0=Clock\r\nData1=C:\\clock.exe\r\nData5=Ctrl + F5\r\nData7=True\r\n");
    m.fs.AddFile(L"C:\\Tovrel\\Page1.ini", "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=2\r\n");
  }
  void StartWithSelectorKey(const std::string& key = "Ctrl + F12") {
    Start("[Option]\r\nHide=True\r\nMenuHotKey=" + key + "\r\n");
  }
  int Entry(const std::wstring& text) const {
    const auto& entries = launcher->Selector().List().Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text == text) return static_cast<int>(i);
    ADD_FAILURE() << "no entry " << std::string(text.begin(), text.end());
    return -1;
  }
};

TEST_F(HotKeyFixture, StartUpFillsTheListThenRegistersBeforeTheEdge) {
  m.fs.AddFile(L"C:\\Tovrel\\Global.ini", "[Option]\r\nHide=True\r\nMenuHotKey= Ctrl + F12 \r\n");
  launcher = std::make_unique<Launcher>(LauncherPorts{m.Exec(), m, m, m, m, m, m.folders, collation}, view, files,
                                        L"C:\\Tovrel\\tovrel.exe", true);
  launcher->Start();
  const V expected{L"fill selector", L"hot keys [Ctrl + F12] Alt + M Ctrl + F5 Ctrl + F5", L"edge 1"};
  V seen;
  for (const auto& line : m.log.lines)
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
  EXPECT_EQ(seen, expected);
  // Page entries, a separator, the titles sorted without "-", the @-commands.
  EXPECT_EQ(launcher->Selector().List().Text(3), L"Calc");
  EXPECT_EQ(launcher->Selector().List().Count(), 2 + 1 + 3 + 11);

  // After a dialog's OK: the list from the changed model, then the keys.
  m.log.Clear();
  launcher->Model().Items[0].Hk = L"Alt + N";
  launcher->Model().Items[0].TTL = L"Note";
  launcher->SetHotKey();
  EXPECT_EQ(m.log.lines, (V{L"fill selector", L"hot keys [Ctrl + F12] Alt + N Ctrl + F5 Ctrl + F5"}));
  EXPECT_EQ(launcher->Selector().List().Text(5), L"Note");

  // No selector key: an empty list, the items' keys all the same.
  StartWithSelectorKey("");
  EXPECT_EQ(launcher->Selector().List().Count(), 0);
}

TEST_F(HotKeyFixture, PressedHotKeys) {
  struct Case {
    const char* name;
    int mask, key;
    bool settingsOpen;
    V log;
    int beeps;
  } cases[] = {
      {"the selector key opens the selector, the edge off", kModCtrl, 123, false, {L"open selector", L"edge off"}, 0},
      {"an item's key runs it as a menu choice", kModAlt, 'M', false, {L"shell C:\\memo.exe #1"}, 0},
      {"of two items with one key the first runs", kModCtrl, 116, false, {L"shell C:\\calc.exe #1"}, 0},
      {"a combination nobody has does nothing", kModShift, 116, false, {}, 0},
      {"with the launcher settings open only a beep", kModAlt, 'M', true, {}, 1},
      {"the selector key too", kModCtrl, 123, true, {}, 1},
  };
  for (const auto& c : cases) {
    StartWithSelectorKey();
    view.visible = c.settingsOpen ? std::set<AppWindow>{AppWindow::frmPop} : std::set<AppWindow>{};
    m.dialogs.beeps = 0;
    launcher->HotKeyPressed(c.mask, c.key);
    V log;
    for (const auto& line : m.log.lines)
      if (line.rfind(L"cd ", 0) != 0) log.push_back(line);  // launches set the current folder
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(m.dialogs.beeps, c.beeps) << c.name;
  }
}

TEST_F(HotKeyFixture, SelectorEntriesRun) {
  const std::wstring exMenuStart = L"menu ファイル名を指定して実行(&R),MS-DOS プロンプト(&M)";
  struct Case {
    const char* name;
    std::wstring entry;  // empty: closed without running
    bool shift;
    V log;  // the lines after "edge on"; a line ending in "*" is a prefix
    int beeps = 0;
  } cases[] = {
      {"cancelled", L"", false, {}},
      {"an item", L"Clock", false, {L"shell C:\\clock.exe #1"}},
      {"a page at the top-left corner", L"0 ページを表示", false, {kMenuPrefix + L"Memo,*"}},
      {"a page with Shift: the other set", L"0 ページを表示", true, {kMenuPrefix + L"Calc,-,キャンセル(&C)"}},
      {"a page without items", L"1 ページを表示", false, {kMenuPrefix + L"*"}},
      {"the extended menu", L"@ExMenu", false, {exMenuStart + L"*"}},
      {"the launcher settings", L"@Launcher", false, {L"show 3", L"edge off"}},
      {"the batch editor", L"@Batch", false, {L"show 2", L"edge off"}},
      {"the options", L"@Option", false, {L"show 1", L"edge off"}},
      {"a separator", kSelectorSeparator, false, {}},
      {"restart", L"@WinReBoot", false, {L"end session 2"}},
      {"restart with Shift: forced (type 5)", L"@WinReBoot", true, {L"end session 18"}},
      {"log off with Shift: forced", L"@WinLogOff", true, {L"end session 16"}},
  };
  for (const auto& c : cases) {
    StartWithSelectorKey();
    m.keysDown = c.shift ? std::set<int>{kVkShift} : std::set<int>{};
    view.menuAt = {-1, -1};
    launcher->SelectorClosed(c.entry.empty() ? std::nullopt : std::optional<int>(Entry(c.entry)));
    ASSERT_FALSE(m.log.lines.empty()) << c.name;
    EXPECT_EQ(m.log.lines.front(), L"edge on") << c.name;
    V rest;
    for (size_t i = 1; i < m.log.lines.size(); ++i)
      if (m.log.lines[i].rfind(L"menu ", 0) == 0 || m.log.lines[i].rfind(L"show", 0) == 0 || m.log.lines[i].rfind(L"edge", 0) == 0 ||
          m.log.lines[i].rfind(L"shell", 0) == 0 || m.log.lines[i].rfind(L"end session", 0) == 0)
        rest.push_back(m.log.lines[i]);
    ASSERT_EQ(rest.size(), c.log.size()) << c.name;
    for (size_t i = 0; i < rest.size(); ++i) {
      const std::wstring& want = c.log[i];
      if (want.ends_with(L"*"))
        EXPECT_EQ(rest[i].rfind(want.substr(0, want.size() - 1), 0), 0u) << c.name;
      else
        EXPECT_EQ(rest[i], want) << c.name;
    }
    if (!rest.empty() && rest[0].rfind(L"menu ", 0) == 0) {
      EXPECT_EQ(view.menuAt, (std::pair<double, double>{0, 0})) << c.name;
    }
  }

  // Run with an empty box or a text not in the list: a beep and nothing else.
  StartWithSelectorKey();
  launcher->SelectorClosed(-1);
  EXPECT_EQ(m.log.lines, (V{L"edge on"}));
  EXPECT_EQ(m.dialogs.beeps, 1);

  // "@TovrelEnd" ends the program as the quit entry does.
  launcher->SelectorClosed(Entry(L"@TovrelEnd"));
  EXPECT_TRUE(launcher->Ending());
  EXPECT_EQ(m.log.lines.back(), L"quit");
}

TEST(Edge, MasksStripsCoverAndPassThrough) {
  EXPECT_EQ(EdgeMask(0), 1u);   // no edge at all: the top edge
  EXPECT_EQ(EdgeMask(16), 1u);  // none of the four bits
  EXPECT_EQ(EdgeMask(6), 6u);
  EXPECT_EQ(EdgeMask(-1), 15u);

  EXPECT_EQ(EdgeStrips(1 | 8, 1024, 768),
            (std::vector<Strip>{{0, {0, 0, 1024, 1}}, {3, {1023, 0, 1024, 768}}}));
  EXPECT_EQ(EdgeStrips(2 | 4, 800, 600), (std::vector<Strip>{{1, {0, 599, 800, 600}}, {2, {0, 0, 1, 600}}}));
  EXPECT_TRUE(EdgeStrips(15, 0, 0).empty());

  struct Case {
    const char* name;
    std::vector<Rect> monitors;
    CoverPlan plan;
  } cases[] = {
      {"one monitor", {{0, 0, 1024, 768}}, {{0, 0, 1024, 768}, 0, 0}},
      {"side by side", {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}, {{0, 0, 3200, 1080}, 0, 0}},
      {"stacked", {{0, 0, 1280, 1024}, {0, -900, 1600, 0}}, {{0, -900, 1600, 1024}, 0, 900}},
      {"left of the primary", {{0, 0, 1024, 768}, {-1280, -100, 0, 924}}, {{-1280, -100, 1024, 924}, 1280, 100}},
  };
  for (const auto& c : cases) EXPECT_EQ(CoverGeometry(c.monitors), c.plan) << c.name;

  EXPECT_EQ(PassThroughTo(0, false), (PassThroughPlan{0, 1, false}));
  EXPECT_EQ(PassThroughTo(1, true), (PassThroughPlan{0, -1, true}));
  EXPECT_EQ(PassThroughTo(2, false), (PassThroughPlan{1, 0, false}));
  EXPECT_EQ(PassThroughTo(3, false), (PassThroughPlan{-1, 0, false}));
  // A secondary press goes on with the secondary button, swapped or not.
  EXPECT_EQ(PassThroughTo(0, false, true), (PassThroughPlan{0, 1, true}));
  EXPECT_EQ(PassThroughTo(2, true, true), (PassThroughPlan{1, 0, false}));
}

namespace {

size_t Count(const std::vector<std::wstring>& log, const std::wstring& prefix) {
  return static_cast<size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::wstring& l) { return l.rfind(prefix, 0) == 0; }));
}

ptrdiff_t At(const std::vector<std::wstring>& log, const std::wstring& line) {
  return std::find(log.begin(), log.end(), line) - log.begin();
}

}  // namespace

TEST_F(LauncherFixture, IconsLoadAfterTheEdgeIsArmedAndGoAtTheEnd) {
  m.fs.AddFile(L"C:\\memo.exe", "");  // Calc's program is missing: no icon
  Start("[Option]\r\nVersion=3.35\r\n[IconMenu]\r\nValid=True\r\nMenuType=1\r\nBrushType=3\r\n");
  // Start-up arms the edge, then hooks the menu and leaves the loading to idle.
  const ptrdiff_t edge = At(startLog, L"edge 1"), hook = At(startLog, L"hook 1,3");
  EXPECT_LT(edge, hook);
  EXPECT_LT(hook, At(startLog, L"notice on"));
  EXPECT_LT(At(startLog, L"notice on"), At(startLog, L"icons later"));
  EXPECT_LT(At(startLog, L"icons later"), static_cast<ptrdiff_t>(startLog.size()));
  EXPECT_EQ(Count(startLog, L"icon "), 0u);

  // A menu before the icons: drawn by the program, without icons yet.
  launcher->EdgePress(kPrimaryButton, 0, kRight / 2, 0);
  EXPECT_TRUE(view.iconMenu);
  EXPECT_EQ(launcher->Icons().ForItem(0), 0u);

  int steps = 0;
  while (launcher->LoadIconsStep()) ++steps;
  EXPECT_EQ(steps, 0);  // two items fit in one step
  EXPECT_FALSE(launcher->LoadIconsStep());
  EXPECT_EQ(Count(m.log.lines, L"icon C:\\memo.exe,0"), 1u);
  EXPECT_EQ(m.log.lines.back(), L"notice off");
  EXPECT_NE(launcher->Icons().ForItem(0), 0u);
  EXPECT_EQ(launcher->Icons().ForItem(1), 0u);

  // Every icon made is destroyed once at the end, and the menu is unhooked.
  const size_t made = Count(m.log.lines, L"icon ") + Count(m.log.lines, L"own icon ") + Count(m.log.lines, L"shell icon ");
  m.log.Clear();
  launcher->End(true);
  EXPECT_EQ(Count(m.log.lines, L"destroy icon "), made);
  EXPECT_EQ(Count(m.log.lines, L"unhook"), 1u);
  EXPECT_EQ(launcher->Icons().LastIconIndex(), -1);
}

TEST_F(LauncherFixture, IconLoadingPassesOverABareRootAndEnds) {
  m.fs.AddFile(L"C:\\Tovrel\\Page0.ini",
               "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n"
               "[No.0]\r\nData0=Root\r\nData1=\\\r\nData7=True\r\n"
               "[No.1]\r\nData0=Slash\r\nData1=/\r\nData7=True\r\n"
               "[No.2]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\nData7=True\r\n");
  m.fs.AddFile(L"C:\\memo.exe", "");
  Start("[Option]\r\nVersion=3.35\r\n[IconMenu]\r\nValid=True\r\n");
  int steps = 0;
  while (steps < 100 && launcher->LoadIconsStep()) ++steps;
  EXPECT_LT(steps, 100);
  EXPECT_EQ(m.log.lines.back(), L"notice off");
  EXPECT_NE(launcher->Icons().ForItem(2), 0u);
}

TEST_F(LauncherFixture, IconOptionOnAndOff) {
  m.fs.AddFile(L"C:\\memo.exe", "");
  Start();  // Hide=True: the arrow with the hourglass stands for the notice
  launcher->SetMenuLook(2, -1);
  launcher->ReloadIcons();
  EXPECT_TRUE(m.log.lines.empty());  // neither hooked nor loaded while icons are off

  launcher->SetIconOption(true);
  EXPECT_EQ(m.log.lines, (V{L"hook 2,-1", L"icons later"}));
  EXPECT_TRUE(view.workingCursor);
  EXPECT_FALSE(view.waitCursor);  // the edge still answers: not the plain hourglass
  // A new look while loading: hooked again, the loading goes on.
  launcher->SetMenuLook(0, 4);
  EXPECT_EQ(m.log.lines.back(), L"hook 0,4");
  while (launcher->LoadIconsStep()) {
  }
  EXPECT_FALSE(view.workingCursor);
  EXPECT_NE(launcher->Icons().ForItem(0), 0u);

  // Saved launcher settings: the old icons go before the new ones come.
  m.log.Clear();
  launcher->ReloadIcons();
  while (launcher->LoadIconsStep()) {
  }
  EXPECT_LT(At(m.log.lines, L"destroy icon 100"), At(m.log.lines, L"icon C:\\memo.exe,0"));

  m.log.Clear();
  launcher->SetIconOption(false);
  EXPECT_EQ(m.log.lines, (V{L"unhook", L"destroy icon 101"}));
  EXPECT_EQ(launcher->Icons().ForItem(0), 0u);
  launcher->EdgePress(kPrimaryButton, 0, kRight / 2, 0);
  EXPECT_FALSE(view.iconMenu);
  // Switched off in the middle of a load: the pointer comes back.
  launcher->SetIconOption(true);
  EXPECT_TRUE(view.workingCursor);
  launcher->SetIconOption(false);
  EXPECT_FALSE(view.workingCursor);
  EXPECT_FALSE(launcher->LoadIconsStep());
}

TEST_F(LauncherFixture, TheBatchEditorAndTheLauncherSettings) {
  Start();
  // Opened from the control menu: the launcher settings are disabled with the edge.
  launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"バッチ処理(&K)"));
  EXPECT_EQ(m.log.lines, (V{L"show 2", L"disable 3", L"edge off"}));
  m.log.Clear();
  launcher->BatchEditorMinimised(true);  // the launcher settings are hidden: nothing follows
  launcher->BatchEditorClosed();
  view.visible.erase(AppWindow::frmBatch);
  launcher->DialogHidden(AppWindow::frmBatch);
  EXPECT_EQ(m.log.lines, (V{L"enable 3", L"edge on"}));

  // With the launcher settings open, they follow the editor's window state and
  // keep the edge off when the editor closes.
  view.visible = {AppWindow::frmPop};
  m.log.Clear();
  launcher->BatchEditorMinimised(true);
  launcher->BatchEditorMinimised(false);
  launcher->DialogHidden(AppWindow::frmBatch);
  EXPECT_EQ(m.log.lines, (V{L"minimise 3", L"restore 3", L"edge off"}));
}

// The edge opens menus exactly when none of the dialogs is open, whichever
// closes last.
TEST_F(LauncherFixture, TheEdgeFollowsWhichDialogsAreOpen) {
  Start();
  launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"ランチャー設定(&L)"));
  launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"オプション設定(&O)"));
  m.log.Clear();
  // The options' OK while the launcher settings stay open.
  view.visible.erase(AppWindow::frmVer);
  launcher->DialogHidden(AppWindow::frmVer);
  EXPECT_EQ(m.log.lines, (V{L"edge off"}));
  launcher->ReloadModel();  // Cancel of the launcher settings
  EXPECT_EQ(m.log.lines[1], L"hide 3");
  EXPECT_EQ(m.log.lines[2], L"edge on");
  for (AppWindow open : kEdgeBlockers) {
    view.visible = {open};
    m.log.Clear();
    launcher->UpdateEdge();
    EXPECT_EQ(m.log.lines, (V{L"edge off"})) << static_cast<int>(open);
  }
}

namespace {

struct QuickFixture : LauncherFixture {
  QuickFixture() {
    m.fs.AddFile(L"C:\\Tovrel\\Page1.ini", "[Config]\r\nLocate=2\r\n[No.0]\r\nData0=One\r\nData1=C:\\one.exe\r\n");
    m.fs.AddFile(L"C:\\Tovrel\\Page2.ini", "[Config]\r\nLocate=4\r\n[No.0]\r\nData0=Two\r\nData1=C:\\two.exe\r\n");
    m.fs.AddFolder(L"C:\\Tools");
    m.fs.AddFile(L"C:\\Tools\\b.exe", "");
    m.fs.AddFile(L"C:\\Tools\\A.exe", "");
    m.fs.AddFolder(L"C:\\Tovrel\\sub");
    m.fs.AddFile(L"C:\\Tovrel\\sub\\tool.exe", "");
  }
  MenuEntry PageEntryOf(int page) { return *Titled(launcher->ExtendedMenuEntries(), L"Page " + std::to_wstring(page)); }
  std::vector<Item> PageItems(int page) {
    const PageEntry& p = launcher->Model().Pages[static_cast<size_t>(page)];
    return {launcher->Model().Items.begin() + p.First, launcher->Model().Items.begin() + p.First + p.Count};
  }
  // The page as written to its file, read back.
  std::vector<Item> SavedPage(int page) {
    LauncherModel saved;
    saved.LoadPages(files);
    const PageEntry& p = saved.Pages[static_cast<size_t>(page)];
    return {saved.Items.begin() + p.First, saved.Items.begin() + p.First + p.Count};
  }
  // Every file of the program folder, to see that nothing was written.
  std::map<std::wstring, std::string> Files() {
    std::map<std::wstring, std::string> bytes;
    for (int page = 0; page < 6; ++page) {
      const std::wstring path = L"C:\\Tovrel\\" + PageFileName(page);
      if (m.fs.HasFile(path)) bytes[path] = m.fs.Bytes(path);
    }
    bytes[L"Global.ini"] = m.fs.Bytes(L"C:\\Tovrel\\Global.ini");
    return bytes;
  }
  bool AnyMark() const {
    const auto& marks = launcher->Model().List.marks;
    return std::find(marks.begin(), marks.end(), true) != marks.end();
  }
};

Item NewItem(std::wstring title, std::wstring path, std::wstring folder) {
  return Item{std::move(title), std::move(path), std::move(folder), L"", L"", 0, true, kDefaultIcon};
}

}  // namespace

TEST_F(QuickFixture, ClipboardTextOnAPageWaitsForOk) {
  Start();
  const auto before = Files();
  clipText.text = L" http://example.com/a ";
  launcher->RunCommand(PageEntryOf(2));
  const Item web = NewItem(L"http://example.com/a", L"http://example.com/a", L"");
  EXPECT_EQ(PageItems(2).back(), web);
  EXPECT_EQ(Files(), before) << "nothing reaches a file before OK";
  EXPECT_TRUE(launcher->Model().List.marks[3]);
  // The settings show the page, the new item selected: an edit renames it.
  EXPECT_EQ(launcher->Editor().SelectedEntry(), 3);
  ASSERT_NE(launcher->Editor().SelectedItem(), nullptr);
  EXPECT_EQ(*launcher->Editor().SelectedItem(), web);
  EXPECT_TRUE(m.log.Has(L"show 3"));
  EXPECT_EQ(m.log.lines.back(), L"edge off");

  clipText.text = L"Hello";
  launcher->RunCommand(PageEntryOf(2));
  EXPECT_EQ(PageItems(2).back(), NewItem(L"Hello", L"Clip Board", L"Hello"));
  const std::vector<MenuEntry> extended = launcher->ExtendedMenuEntries();
  const MenuEntry* pages = Titled(extended, L"新規アイテムの簡易登録(&N)");
  EXPECT_EQ(Join(pages->submenu), L"Page 0,Page 1,Page 2,-,キャンセル(&C)");
  EXPECT_TRUE(launcher->SaveEditor().Saved());
  EXPECT_EQ(SavedPage(2).size(), 3u);
  EXPECT_EQ(SavedPage(2).back(), NewItem(L"Hello", L"Clip Board", L"Hello"));
  EXPECT_EQ(SavedPage(0).size(), 2u) << "the other pages stay as they were";
}

TEST_F(QuickFixture, DroppedFilesGoFirstSortedAndRelativeWhenAsked) {
  // In the order of their relative forms.
  Start("[Option]\r\nHide=True\r\nRelativePath=True\r\n");
  clipText.text = L"ignored";
  // A drop where no page lies opens the extended menu; "Page 1" is chosen.
  view.choose = [](const std::vector<MenuEntry>& e) { return Titled(e, L"Page 1"); };
  launcher->EdgeDrop({L"C:\\Tools\\b.exe", L"C:\\Tools\\A.exe", L"C:\\Tovrel\\sub\\tool.exe"}, 0, kRight, kBottom / 2);
  EXPECT_EQ(PageItems(1), (std::vector<Item>{
                              NewItem(L"One", L"C:\\one.exe", L""),
                              NewItem(L"A.exe", L"..\\Tools\\A.exe", L"..\\Tools\\"),
                              NewItem(L"b.exe", L"..\\Tools\\b.exe", L"..\\Tools\\"),
                              NewItem(L"tool.exe", L".\\sub\\tool.exe", L".\\sub\\"),
                          }));
  EXPECT_EQ(launcher->Editor().SelectedLine(), 3) << "the last new item";
}

TEST_F(QuickFixture, FileDialogWhenNothingElseAndCancelLeavesAllAsItWas) {
  Start();
  const auto before = Files();
  const auto items = launcher->Model().Items;
  launcher->RunCommand(PageEntryOf(0));
  EXPECT_EQ(m.log.lines, (V{L"file dialog 登録するアイテムを選択して下さい。 | 4"})) << "the default filter's four lines";
  EXPECT_EQ(launcher->Model().Items, items);
  EXPECT_FALSE(AnyMark());

  m.log.Clear();
  clipText.text = L"   ";  // blanks only count as no text
  picker.answer = L"C:\\Tools\\b.exe";
  launcher->RunCommand(PageEntryOf(0));
  EXPECT_EQ(PageItems(0).back(), NewItem(L"b.exe", L"C:\\Tools\\b.exe", L"C:\\Tools\\"));
  EXPECT_EQ(m.log.lines.front(), L"file dialog 登録するアイテムを選択して下さい。 | 4");
  // Cancel of the settings: the item is gone, the files never changed.
  launcher->ReloadModel();
  EXPECT_EQ(launcher->Model().Items, items);
  EXPECT_EQ(Files(), before);
}

TEST_F(QuickFixture, QuickPageCreationOpensTheImportOnTheDropsFolder) {
  Start();
  view.choose = [](const std::vector<MenuEntry>& e) { return Titled(e, L"新規ページの簡易作成(&I)"); };
  launcher->EdgeDrop({L"C:\\Tools\\b.exe"}, 0, kRight, kBottom / 2);
  EXPECT_TRUE(m.log.Has(L"import C:\\Tools\\"));
  m.log.Clear();
  launcher->RunCommand(*Titled(launcher->ExtendedMenuEntries(), L"新規ページの簡易作成(&I)"));
  view.visible.insert(AppWindow::frmImp);  // the import dialog is open now
  launcher->UpdateEdge();
  EXPECT_EQ(m.log.lines, (V{L"import C:\\", L"edge on", L"edge off"}));

  // The import put its files on a new page: the settings show it, and it
  // waits for their OK.
  m.log.Clear();
  const auto before = Files();
  const int page = PageForImport(launcher->Model());
  AppendNewItem(launcher->Model(), page, L"x", L"C:\\Tools\\b.exe", L"C:\\Tools\\");
  launcher->Imported(page);
  view.visible.erase(AppWindow::frmImp);
  launcher->ImportClosed();
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(launcher->Editor().SelectedEntry(), 4);
  EXPECT_TRUE(m.log.Has(L"show 3"));
  EXPECT_EQ(m.log.lines.back(), L"edge off") << "the settings keep the edge off";
  EXPECT_TRUE(launcher->SaveEditor().Saved());
  EXPECT_EQ(SavedPage(3), (std::vector<Item>{NewItem(L"x", L"C:\\Tools\\b.exe", L"C:\\Tools\\")}));

  // Opened from the settings: they are not shown again.
  launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"ランチャー設定(&L)"));
  m.log.Clear();
  launcher->Imported(PageForImport(launcher->Model()));
  EXPECT_FALSE(m.log.Has(L"show 3"));
}

TEST_F(LauncherFixture, EditorOkSavesAndEverythingFollows) {
  Start();
  launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"ランチャー設定(&L)"));
  launcher->Editor().SelectLine(0);
  ASSERT_TRUE(WriteBack(launcher->Editor(), Field::HotKey, L"Ctrl+M"));

  // While the options are shown, OK only writes; the hot keys follow even so.
  view.visible = {AppWindow::frmPop, AppWindow::frmVer};
  m.log.Clear();
  EXPECT_TRUE(launcher->SaveEditor().Saved());
  EXPECT_TRUE(m.log.Has(L"hot keys [] Ctrl+M"));
  EXPECT_FALSE(m.log.Has(L"hide 3")) << "the settings stay open";
  EXPECT_NE(m.fs.Bytes(L"C:\\Tovrel\\Page0.ini").find("Data5=Ctrl+M"), std::string::npos);

  view.visible = {AppWindow::frmPop};
  ASSERT_TRUE(WriteBack(launcher->Editor(), Field::Title, L"Memo2"));
  m.log.Clear();
  EXPECT_TRUE(launcher->SaveEditor().Saved());
  EXPECT_EQ(m.log.lines.front(), L"hide 3") << "hidden once the files are written";
  EXPECT_EQ(m.log.lines[1], L"edge on");
  launcher->ReloadModel();
  EXPECT_EQ(launcher->Model().Items[0].TTL, L"Memo2");
  EXPECT_EQ(launcher->Model().Items[0].Hk, L"Ctrl+M");
}

// ---- One edit session: every road edits the working model; OK writes it
// all or nothing, Cancel gives back the files, and everything built from the
// model follows it.

namespace {

// The settings dialog's lists: the model's revision they last showed.
struct ListsView : EditorView {
  const LauncherModel* model = nullptr;
  std::uint64_t shown = 0;
  void ShowPageList() override { shown = model->Revision(); }
  void ShowMarks() override {}
  void ShowEntry(bool) override {}
  void ShowSwappedLines(int, bool) override {}
  void FocusList() override {}
  bool BrowseKeysHeld() override { return false; }
  void BrowsePath() override {}
  std::optional<Item> DetailFields() override { return std::nullopt; }
};

struct SessionFixture : QuickFixture {
  ListsView lists;
  struct Converting : ConversionHost {
    Launcher* launcher = nullptr;
    void SetBusy(bool) override {}
    bool SaveMarkedPages() override { return launcher->SaveConverted().Saved(); }
  } converting;
  // The settings dialog selecting what the scan stops at.
  struct Selecting : EditorSelection {
    Launcher* launcher = nullptr;
    void SelectItem(int page, int line) override { launcher->Editor().SelectEntry(page + 1, line); }
    void FocusField(ItemField) override {}
  } selecting;

  SessionFixture() {
    // Page 2's item runs the batch file the batch editor deletes.
    m.fs.AddFile(L"C:\\Tovrel\\Page2.ini",
                 "[Config]\r\nLocate=4\r\n[No.0]\r\nData0=Two\r\nData1=C:\\two.exe\r\n"
                 "[No.1]\r\nData0=Tools\r\nData1=C:\\Tovrel\\Tools.tvl\r\n");
    m.fs.AddFile(L"C:\\memo.exe", "");
  }
  std::map<std::wstring, std::string> initial;
  // Each case starts from the same files.
  void StartSession() {
    if (initial.empty()) initial = Files();
    for (int page = 0; page < 6; ++page) m.fs.Delete(L"C:\\Tovrel\\" + PageFileName(page));
    for (const auto& [path, bytes] : initial)
      if (path != L"Global.ini") m.fs.AddFile(path, bytes);
    m.fs.failWrites = false;
    Start("[Option]\r\nHide=True\r\nMenuHotKey=Ctrl + F12\r\n[IconMenu]\r\nValid=True\r\n");
    view.revisionNow = [this] { return launcher->Model().Revision(); };
    lists.model = &launcher->Model();
    lists.shown = launcher->Model().Revision();  // made when first shown, from the model then
    launcher->Editor().SetView(&lists);
    converting.launcher = launcher.get();
    selecting.launcher = launcher.get();
    while (launcher->LoadIconsStep()) {
    }
  }
  // The selector list, the hot keys, the icons and the dialog's lists were
  // all built from the model as it is.
  void ExpectViewsCurrent(const std::string& where) {
    const std::uint64_t now = launcher->Model().Revision();
    EXPECT_EQ(launcher->Selector().Revision(), now) << where;
    EXPECT_EQ(view.hotKeysRevision, now) << where;
    EXPECT_EQ(launcher->Icons().Revision(), now) << where;
    EXPECT_EQ(lists.shown, now) << where;
  }
  // The model holds what the files hold.
  void ExpectModelIsTheFiles(const std::string& where) {
    LauncherModel saved;
    saved.LoadPages(files);
    EXPECT_EQ(launcher->Model().Items, saved.Items) << where;
    EXPECT_EQ(launcher->Model().Pages, saved.Pages) << where;
  }
  void OpenSettings() { launcher->RunCommand(*Titled(launcher->ControlMenuEntries(), L"ランチャー設定(&L)")); }
};

}  // namespace

TEST_F(SessionFixture, EveryRoadWaitsForOkAndCancelGivesTheFilesBack) {
  struct Road {
    const char* name;
    std::function<void()> take;
    bool changes = true;  // the scan changes nothing
  };
  const Road roads[] = {
      {"the settings' own edit",
       [&] {
         OpenSettings();
         launcher->Editor().SelectLine(1);
         WriteBack(launcher->Editor(), Field::Title, L"Calc2");
       }},
      {"quick registration",
       [&] {
         clipText.text = L"Hello";
         launcher->RunCommand(PageEntryOf(1));
       }},
      {"the folder import from the extended menu",
       [&] {
         const int page = PageForImport(launcher->Model());
         AppendNewItem(launcher->Model(), page, L"b", L"C:\\Tools\\b.exe", L"C:\\Tools\\");
         launcher->Imported(page);
       }},
      {"batch registration", [&] { launcher->RegisterBatch(L"朝", L"C:\\Tovrel\\朝.tvl"); }},
      {"batch removal with the settings open",
       [&] {
         OpenSettings();
         m.dialogs.answers = {kIdYes};
         launcher->RmTvlFile(L"Tools.tvl");
       }},
      {"the scan",
       [&] {
         OpenSettings();
         m.dialogs.answers = {kIdYes};  // all pages; OK at each finding
         ScanItems(launcher->Model(), L"C:\\Tovrel\\", m.fs, m.dialogs, selecting);
       },
       false},
  };
  for (const Road& road : roads) {
    for (const char* end : {"OK", "Cancel", "failed write"}) {
      const std::string where = std::string(road.name) + ", " + end;
      StartSession();
      const auto before = Files();
      road.take();
      ASSERT_EQ(Files(), before) << where << ": nothing is written by the road";
      EXPECT_EQ(AnyMark(), road.changes) << where;
      EXPECT_TRUE(view.visible.count(AppWindow::frmPop)) << where << ": the settings show the change";
      m.dialogs.shown.clear();
      if (std::string(end) == "OK") {
        EXPECT_TRUE(launcher->SaveEditor().Saved()) << where;
        EXPECT_FALSE(AnyMark()) << where;
        ExpectModelIsTheFiles(where);
        EXPECT_FALSE(view.visible.count(AppWindow::frmPop)) << where;
      } else if (std::string(end) == "Cancel") {
        launcher->ReloadModel();
        EXPECT_EQ(Files(), before) << where;
        EXPECT_FALSE(AnyMark()) << where;
        ExpectModelIsTheFiles(where);
      } else {
        m.fs.failWrites = true;
        const SaveResult result = launcher->SaveEditor();
        EXPECT_EQ(Files(), before) << where << ": every file as it was";
        if (!road.changes) continue;  // nothing to write, nothing to fail
        EXPECT_FALSE(result.Saved()) << where;
        EXPECT_TRUE(AnyMark()) << where << ": the edits stay marked";
        ASSERT_FALSE(m.dialogs.shown.empty()) << where;
        EXPECT_EQ(m.dialogs.shown.back().caption, L"保存エラー") << where;
        EXPECT_NE(m.dialogs.shown.back().text.find(L"Page"), std::wstring::npos) << where << ": says which file";
        EXPECT_TRUE(view.visible.count(AppWindow::frmPop)) << where << ": the settings stay open";
        continue;
      }
      ExpectViewsCurrent(where);
    }
  }
}

// The roads that run OK themselves: the path conversion (the options are
// shown, so OK only writes) and a removal while the settings are hidden.
TEST_F(SessionFixture, RoadsThatSaveAtOnceSaveAllOrNothing) {
  struct Road {
    const char* name;
    std::function<void()> take;
  };
  const Road roads[] = {
      {"the path conversion",
       [&] {
         view.visible = {AppWindow::frmVer};
         m.dialogs.answers = {kIdYes};
         AitemTransrate(launcher->Model(), true, true, L"C:\\Tovrel\\", m.dialogs, converting);
       }},
      {"batch removal with the settings hidden",
       [&] {
         m.dialogs.answers = {kIdYes};
         launcher->RmTvlFile(L"Tools.tvl");
       }},
  };
  for (const Road& road : roads) {
    for (const bool fail : {false, true}) {
      const std::string where = std::string(road.name) + (fail ? ", failed write" : ", saved");
      StartSession();
      m.fs.failWrites = fail;
      const auto before = Files();
      const auto items = launcher->Model().Items;
      m.dialogs.shown.clear();
      road.take();
      EXPECT_NE(launcher->Model().Items, items) << where;
      if (!fail) {
        EXPECT_NE(Files(), before) << where;
        EXPECT_FALSE(AnyMark()) << where;
        ExpectModelIsTheFiles(where);
      } else {
        // The changes stay in memory and marked; the message names the file.
        EXPECT_EQ(Files(), before) << where;
        EXPECT_TRUE(AnyMark()) << where;
        ASSERT_FALSE(m.dialogs.shown.empty()) << where;
        EXPECT_EQ(m.dialogs.shown.back().caption, L"保存エラー") << where;
      }
      // Saved or not, the program follows what it holds.
      ExpectViewsCurrent(where);
    }
  }
}

// Reproduction: page 0's first title emptied in the settings, then a batch
// registered on page 0. The page is not written with the empty title; OK
// refuses it, and Cancel gives back the page as its file holds it.
TEST_F(SessionFixture, AnEmptyTitleIsNeverCommittedByAnotherRoad) {
  StartSession();
  const auto before = Files();
  OpenSettings();
  launcher->Editor().SelectLine(0);
  WriteBack(launcher->Editor(), Field::Title, L"");
  launcher->RegisterBatch(L"朝", L"C:\\Tovrel\\朝.tvl");
  EXPECT_EQ(Files(), before);
  m.dialogs.shown.clear();
  EXPECT_TRUE(launcher->SaveEditor().failure);
  ASSERT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_EQ(m.dialogs.shown[0].caption, L"アイテムエラー");
  EXPECT_EQ(Files(), before);
  launcher->ReloadModel();
  EXPECT_EQ(PageItems(0).front().TTL, L"Memo");
}

// Reproduction: pages 0 to 3 with Page2.ini read-only, page 1 deleted, OK:
// nothing is written or deleted, and after Cancel old page 3 is still there.
TEST_F(SessionFixture, AFailedWriteIsFollowedByNoDeletion) {
  m.fs.AddFile(L"C:\\Tovrel\\Page3.ini", "[Config]\r\n[No.0]\r\nData0=Three\r\nData1=C:\\three.exe\r\n");
  StartSession();
  m.fs.SetAttributes(L"C:\\Tovrel\\Page2.ini", kAttrReadOnly);
  const auto before = Files();
  OpenSettings();
  launcher->Editor().SelectEntry(2);
  m.dialogs.answers = {kIdOk};
  launcher->Editor().DeletePage();
  ASSERT_EQ(launcher->Model().LastPageIndex(), 2);
  m.dialogs.shown.clear();
  const SaveResult result = launcher->SaveEditor();
  EXPECT_EQ(result.unwritten, (V{L"Page2.ini"}));
  ASSERT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_EQ(m.dialogs.shown[0].text, L"次のファイルを保存できませんでした。\r\nPage2.ini");
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(view.visible.count(AppWindow::frmPop));
  launcher->ReloadModel();
  EXPECT_EQ(launcher->Model().LastPageIndex(), 3);
  EXPECT_EQ(PageItems(3).front().TTL, L"Three");
}

// A page file that could not be read loads as an empty stand-in; no OK
// deletes it, writes over it or renumbers another page onto it.
TEST_F(SessionFixture, APageFileThatFailedToReadIsNeverWrittenOver) {
  m.fs.unreadable.insert(L"C:\\Tovrel\\Page1.ini");
  StartSession();
  const auto before = Files();
  ASSERT_EQ(launcher->Model().Pages[1].Count, 0);
  struct Case {
    const char* name;
    std::function<void()> edit;
    const wchar_t* says;  // the message, or nothing for OK's own check
  } cases[] = {
      {"page 0 deleted: the empty stand-in takes its number", [&] {
         launcher->Editor().SelectEntry(1);
         launcher->Editor().DeletePage();
       }, L"ページエラー"},
      {"pages 2 and 1 deleted: page 1's file would go as surplus", [&] {
         launcher->Editor().SelectEntry(3);
         launcher->Editor().DeletePage();
         launcher->Editor().SelectEntry(2);
         launcher->Editor().DeletePage();
       }, kProgramTitle},
      {"every page marked and saved while the options are shown", [&] {
         view.visible.insert(AppWindow::frmVer);
         for (int entry = 1; entry <= 3; ++entry) launcher->Editor().MarkChanged(entry);
       }, kProgramTitle},
  };
  for (const auto& c : cases) {
    OpenSettings();
    m.dialogs.answers = {kIdOk, kIdOk};
    c.edit();
    m.dialogs.shown.clear();
    EXPECT_FALSE(launcher->SaveEditor().Saved()) << c.name;
    EXPECT_EQ(Files(), before) << c.name;
    ASSERT_FALSE(m.dialogs.shown.empty()) << c.name;
    EXPECT_EQ(m.dialogs.shown.back().caption, c.says) << c.name;
    if (c.says == std::wstring(kProgramTitle)) {
      EXPECT_EQ(m.dialogs.shown.back().text, UnreadableFileText(L"C:\\Tovrel\\Page1.ini")) << c.name;
    }
    EXPECT_TRUE(view.visible.count(AppWindow::frmPop)) << c.name << ": the dialog stays open";
    view.visible.erase(AppWindow::frmVer);
    launcher->ReloadModel();
  }
}

// Reproduction: after a removal the selector, the menus and the icons are
// built again; an entry built from the older model is neither run nor drawn.
TEST_F(SessionFixture, NothingBuiltFromAnOlderModelIsRunOrDrawn) {
  StartSession();
  const MenuEntry oldEntry = *Titled(launcher->ExtendedMenuEntries(), L"Page 1");
  const int tools = [&] {
    const auto& entries = launcher->Selector().List().Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text == L"Tools") return static_cast<int>(i);
    return -1;
  }();
  ASSERT_GE(tools, 0);
  // The settings' edit moves the model on; nothing is rebuilt before OK.
  OpenSettings();
  launcher->Editor().SelectLine(0);
  WriteBack(launcher->Editor(), Field::Title, L"Memo2");
  EXPECT_NE(launcher->Selector().Revision(), launcher->Model().Revision());
  EXPECT_EQ(launcher->Selector().RunAutoCombo(tools, false).command, SelectorCommand::Beep);
  EXPECT_EQ(launcher->Selector().ChangeAutoCombo(tools), SelectorDetails{});
  EXPECT_EQ(launcher->Icons().ForItem(0, launcher->Model().Revision()), 0u);
  const size_t items = launcher->Model().Items.size();
  launcher->RunCommand(oldEntry);  // a quick-registration entry of the older menu
  EXPECT_EQ(launcher->Model().Items.size(), items);

  // The removal of item "Tools" while the settings are hidden saves at once
  // and rebuilds: the selector runs what its entries name.
  launcher->ReloadModel();
  m.dialogs.answers = {kIdYes};
  launcher->RmTvlFile(L"Tools.tvl");
  while (launcher->LoadIconsStep()) {
  }
  ExpectViewsCurrent("after the removal");
  for (const auto& entry : launcher->Selector().List().Entries())
    EXPECT_NE(entry.text, L"Tools");
  EXPECT_NE(launcher->Icons().ForItem(0, launcher->Model().Revision()), 0u);
}

// The batch editor's registration goes to the page the settings show, or to
// the last page when they are hidden or show "Boss"; the item is selected.
TEST_F(SessionFixture, ABatchIsRegisteredOnThePageTheSettingsShow) {
  struct Case {
    const char* name;
    int shownEntry;  // -1: the settings hidden
    int page;
  } cases[] = {{"hidden", -1, 2}, {"open on page 0", 1, 0}, {"open on Boss", 0, 2}};
  for (const auto& c : cases) {
    StartSession();
    if (c.shownEntry >= 0) {
      OpenSettings();
      launcher->Editor().SelectEntry(c.shownEntry);
    }
    ASSERT_TRUE(launcher->RegisterBatch(L"朝", L"C:\\Tovrel\\朝.tvl")) << c.name;
    EXPECT_EQ(PageItems(c.page).back(), NewItem(L"朝", L"C:\\Tovrel\\朝.tvl", L"C:\\Tovrel\\")) << c.name;
    EXPECT_EQ(launcher->Editor().SelectedPage(), c.page) << c.name;
    ASSERT_NE(launcher->Editor().SelectedItem(), nullptr) << c.name;
    EXPECT_EQ(launcher->Editor().SelectedItem()->TTL, L"朝") << c.name;
    EXPECT_TRUE(view.visible.count(AppWindow::frmPop)) << c.name;
  }
}
