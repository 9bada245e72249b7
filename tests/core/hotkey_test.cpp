#include <gtest/gtest.h>

#include <set>

#include "core/hotkey/hotkey_registry.h"
#include "core/hotkey/hotkey_text.h"
#include "core/hotkey/key_capture.h"
#include "core/platform/dialog_filter.h"
#include "support/fakes.h"

using namespace core;
using testing_support::EventLog;

namespace {

using V = std::vector<std::wstring>;

// Every key that has a name, with its name.
std::vector<std::pair<int, std::wstring>> ListedKeys() {
  std::vector<std::pair<int, std::wstring>> keys;
  for (int n = 1; n <= 12; ++n) keys.push_back({111 + n, L"F" + std::to_wstring(n)});
  for (int d = 0; d <= 9; ++d) keys.push_back({48 + d, std::to_wstring(d)});
  for (int d = 0; d <= 9; ++d) keys.push_back({96 + d, L"Num" + std::to_wstring(d)});
  for (int c = 65; c <= 90; ++c) keys.push_back({c, std::wstring(1, static_cast<wchar_t>(c))});
  const std::pair<int, const wchar_t*> named[] = {{8, L"BS"},     {9, L"Tab"},   {13, L"Enter"}, {27, L"Esc"},
                                                  {32, L"Space"}, {33, L"PgUp"}, {34, L"PgDown"}, {35, L"End"},
                                                  {36, L"Home"},  {37, L"←"},    {38, L"↑"},      {39, L"→"},
                                                  {40, L"↓"},     {45, L"Ins"},  {46, L"Del"}};
  for (auto [code, name] : named) keys.push_back({code, name});
  return keys;
}

TEST(HotKeyText, EveryListedKeyWithEveryMaskComesBack) {
  const auto keys = ListedKeys();
  ASSERT_EQ(keys.size(), 73u);
  for (auto& [code, name] : keys)
    for (int mask = 0; mask < 16; ++mask) {
      const std::wstring text = ShowText(mask, code);
      ASSERT_TRUE(text.ends_with(name)) << code;
      EXPECT_EQ(GetKey(text), code) << text;
      EXPECT_EQ(GetMask(text), mask) << text;
      EXPECT_EQ(ParseHotKey(text), (HotKeyCombo{mask, code})) << text;
    }
}

TEST(HotKeyText, ShowTextExamples) {
  struct Case {
    int mask, key;
    const wchar_t* text;
  } cases[] = {
      {0, 0, L""},
      {3, 46, L"Alt + Ctrl + Del"},
      {15, 112, L"Alt + Ctrl + Shift + Win + F1"},
      {2, 200, L"Ctrl + "},
      {0, 200, L""},
      {2, 32, L"Ctrl + Space"},
      {4, 96, L"Shift + Num0"},
      {0, 123, L"F12"},
      {6, 116, L"Ctrl + Shift + F5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowText(c.mask, c.key), c.text) << c.mask << " " << c.key;
}

TEST(HotKeyText, GetKeyAndGetMaskExamples) {
  struct Case {
    const wchar_t* text;
    int key, mask;
  } cases[] = {
      {L"Ctrl + F10", 121, 2},     // not F1
      {L"Num5", 101, 0},           //
      {L"Shift + 5", 53, 4},       //
      {L"Alt + Space", 32, 1},     //
      {L"", 0, 0},                 //
      {L"Shift + Alt + X", 88, 5},  // the order of the pieces does not matter
      {L"Ctrl + ", 0, 2},          // nothing after the last blank
      {L"Ctrl", 67, 0},            // read as C: why registration checks the whole text
      {L"Ｃｔｒｌ + Ａ", 0, 0},   // full-width letters name nothing
      {L"Ctrl+A", 65, 0},          // a piece counts only with its blanks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetKey(c.text), c.key) << c.text;
    EXPECT_EQ(GetMask(c.text), c.mask) << c.text;
  }
}

TEST(HotKeyText, OnlyTheTextsShowTextWritesNameACombination) {
  for (const std::wstring& text : V{L"", L"Foo", L"Ctrl", L"Ctrl + ", L"Alt + Ctrl + Shift + Win + ", L"Ｃｔｒｌ + Ａ",
                                     std::wstring(200, L'A'), L"Ctrl + " + std::wstring(193, L'F'), L"Shift + Alt + X",
                                     L"ctrl + a", L" Ctrl + A", L"Ctrl + A ", L"Ctrl + F13"})
    EXPECT_FALSE(ParseHotKey(text)) << text;
}

// The keys held now; a test presses and releases them between events.
struct FakeKeys : KeyState {
  std::set<int> down;
  bool IsKeyDown(int virtualKey) override { return down.contains(virtualKey); }
};

constexpr int kCtrl = 17, kAlt = 18, kShift = 16, kLeftWin = 91, kRightWin = 92;

struct Step {
  enum Kind { Down, Up, FocusLost, DoubleClick } kind;
  int key;  // pressed before a Down, released before an Up
  const wchar_t* text;
};

void Play(const std::vector<Step>& steps, const std::wstring& start = L"") {
  FakeKeys keys;
  KeyCapture capture(keys);
  capture.SetText(start);
  int n = 0;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Down:
        keys.down.insert(step.key);
        capture.KeyDown();
        break;
      case Step::Up:
        keys.down.erase(step.key);
        capture.KeyUp();
        break;
      case Step::FocusLost:
        capture.FocusLost();
        break;
      case Step::DoubleClick:
        capture.DoubleClick();
        break;
    }
    EXPECT_EQ(capture.Text(), step.text) << "step " << n;
    ++n;
  }
}

TEST(KeyCapture, SequencesOfKeyEvents) {
  using S = Step;
  // A bare letter is not kept.
  Play({{S::Down, 'A', L"A"}, {S::Up, 'A', L""}});
  // A function key alone is.
  Play({{S::Down, 116, L"F5"}, {S::Up, 116, L"F5"}});
  // Modifiers without a key are not.
  Play({{S::Down, kCtrl, L"Ctrl + "}, {S::Up, kCtrl, L""}});
  // The text grows with the modifiers and stays while the keys are let go.
  Play({{S::Down, kCtrl, L"Ctrl + "},
        {S::Down, kShift, L"Ctrl + Shift + "},
        {S::Down, 'A', L"Ctrl + Shift + A"},
        {S::Up, 'A', L"Ctrl + Shift + A"},
        {S::Up, kShift, L"Ctrl + Shift + A"},
        {S::Up, kCtrl, L"Ctrl + Shift + A"},
        {S::FocusLost, 0, L"Ctrl + Shift + A"}});
  // The system's own combination is refused on key up and on focus loss.
  Play({{S::Down, kCtrl, L"Ctrl + "}, {S::Down, kAlt, L"Alt + Ctrl + "}, {S::Down, 46, L"Alt + Ctrl + Del"},
        {S::Up, 46, L""}});
  Play({{S::Down, kCtrl, L"Ctrl + "}, {S::Down, kAlt, L"Alt + Ctrl + "}, {S::Down, 46, L"Alt + Ctrl + Del"},
        {S::FocusLost, 0, L""}});
  // Function keys come first in the scan.
  Play({{S::Down, 'Q', L"Q"}, {S::Down, 114, L"F3"}, {S::Up, 'Q', L"F3"}});
  // Only the left Windows key is a modifier.
  Play({{S::Down, kLeftWin, L"Win + "}, {S::Down, 'E', L"Win + E"}});
  Play({{S::Down, kRightWin, L""}, {S::Down, 'E', L"E"}});
  // A key without a name leaves the text as it was; a double click clears it.
  Play({{S::Down, 20, L"Ctrl + F5"}, {S::Up, 20, L"Ctrl + F5"}, {S::DoubleClick, 0, L""}}, L"Ctrl + F5");
  // A stored text that is incomplete goes when the box loses the focus.
  Play({{S::FocusLost, 0, L""}}, L"Shift + ");
}

TEST(KeyCapture, ReportsOnlyRealChanges) {
  FakeKeys keys;
  KeyCapture capture(keys);
  keys.down = {116};
  EXPECT_TRUE(capture.KeyDown());
  EXPECT_FALSE(capture.KeyDown());  // auto-repeat
  EXPECT_FALSE(capture.KeyUp());
  EXPECT_TRUE(capture.DoubleClick());
  EXPECT_FALSE(capture.DoubleClick());
}

TEST(KeyCapture, BareTabLeavesTheBox) {
  FakeKeys keys;
  KeyCapture capture(keys);
  EXPECT_FALSE(capture.KeepsKey(9));
  keys.down = {kShift};
  EXPECT_FALSE(capture.KeepsKey(9));
  keys.down = {kCtrl};
  EXPECT_TRUE(capture.KeepsKey(9));
  keys.down = {};
  EXPECT_TRUE(capture.KeepsKey(13));
  EXPECT_TRUE(capture.KeepsKey(27));
}

TEST(KeyTextGuard, ClipboardKeystrokes) {
  struct Case {
    int key;
    bool shift, ctrl, clipboard;
  } cases[] = {
      {45, true, false, true},   {45, false, true, true},   {46, true, false, true},   {45, false, false, false},
      {46, false, false, false}, {46, false, true, false},  {'V', false, true, false},  {'V', true, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsClipboardKeystroke(c.key, c.shift, c.ctrl), c.clipboard) << c.key;
}

// The system's table: registrations in order, and combinations it refuses.
struct FakeHotKeys : HotKeyPort {
  EventLog log;
  std::set<int> refuse;
  std::set<int> held;
  std::vector<int> masks;        // as asked, flags included
  bool knowsNoRepeat = true;     // false: a system before Windows 7
  bool Register(int id, int mask, int key) override {
    masks.push_back(mask);
    if (!knowsNoRepeat && (mask & kModNoRepeat)) return false;
    log.Add(L"register " + ShowText(mask, key));
    if (refuse.contains(id) || held.contains(id)) return false;
    held.insert(id);
    return true;
  }
  bool Unregister(int id) override {
    log.Add(L"unregister " + std::to_wstring(id));
    return held.erase(id) == 1;
  }
};

Item WithKey(const std::wstring& title, const std::wstring& hk) {
  Item item;
  item.TTL = title;
  item.Pth = title + L".exe";
  item.Hk = hk;
  return item;
}

TEST(HotKeyRegistry, SelectorFirstThenItemsEachCombinationItsOwn) {
  FakeHotKeys port;
  HotKeyRegistry registry(port);
  SetHotKey(registry, L"  Ctrl + F1 ",
            {WithKey(L"a", L"Alt + F1"), WithKey(L"b", L""), WithKey(L"c", L"Ctrl + F5"), WithKey(L"d", L"Alt + F5"),
             WithKey(L"e", L"Ctrl + F5")});
  EXPECT_EQ(port.log.lines, (V{L"register Ctrl + F1", L"register Alt + F1", L"register Ctrl + F5", L"register Alt + F5"}));
  EXPECT_EQ(registry.RegisteredTexts(), (V{L"Ctrl + F1", L"Alt + F1", L"Ctrl + F5", L"Alt + F5"}));
  EXPECT_EQ(registry.TextOf(HotKeyId({2, 116})), L"Ctrl + F5");
  EXPECT_EQ(registry.TextOf(HotKeyId({1, 116})), L"Alt + F5");
  EXPECT_FALSE(registry.TextOf(HotKeyId({4, 116})));
}

TEST(HotKeyRegistry, TheSameCombinationTwiceGoesToTheFirst) {
  FakeHotKeys port;
  HotKeyRegistry registry(port);
  EXPECT_EQ(registry.Add(L"Ctrl + Q"), HotKeyOutcome::Registered);
  EXPECT_EQ(registry.Add(L"Ctrl + Q"), HotKeyOutcome::Taken);
  EXPECT_EQ(port.log.lines.size(), 1u);
  EXPECT_FALSE(registry.Refused(L"Ctrl + Q"));
}

TEST(HotKeyRegistry, BadTextsRegisterNothing) {
  FakeHotKeys port;
  HotKeyRegistry registry(port);
  std::vector<Item> items;
  for (const std::wstring& text : V{L"Foo", L"Ctrl", L"Ctrl + ", L"Ｃｔｒｌ + Ａ", std::wstring(200, L'A'),
                                     std::wstring(200, L'+'), L"Win + Win + "})
    items.push_back(WithKey(L"x", text));
  SetHotKey(registry, L"", items);
  SetHotKey(registry, L"   ", items);
  EXPECT_TRUE(port.log.lines.empty());
  EXPECT_EQ(registry.Add(L"Ctrl"), HotKeyOutcome::Invalid);
}

TEST(HotKeyRegistry, RefusalsAreRememberedUntilTheNextRun) {
  FakeHotKeys port;
  port.refuse = {HotKeyId({2, 'A'})};
  HotKeyRegistry registry(port);
  SetHotKey(registry, L"Ctrl + A", {WithKey(L"a", L"Alt + A")});
  EXPECT_TRUE(registry.Refused(L"Ctrl + A"));
  EXPECT_FALSE(registry.Refused(L"Alt + A"));
  EXPECT_EQ(registry.RegisteredTexts(), V{L"Alt + A"});
  port.refuse.clear();
  SetHotKey(registry, L"Ctrl + A", {});
  EXPECT_FALSE(registry.Refused(L"Ctrl + A"));
}

TEST(HotKeyRegistry, AHeldKeyRunsItsItemOnceWhereTheSystemKnowsHow) {
  struct Case {
    const char* name;
    bool knowsNoRepeat;
    std::vector<int> masks;
  } cases[] = {{"Windows 7 and later", true, {kModNoRepeat | 2}},
               {"an older system refuses the flag", false, {kModNoRepeat | 2, 2}}};
  for (const auto& c : cases) {
    FakeHotKeys port;
    port.knowsNoRepeat = c.knowsNoRepeat;
    HotKeyRegistry registry(port);
    EXPECT_EQ(registry.Add(L"Ctrl + A"), HotKeyOutcome::Registered) << c.name;
    EXPECT_EQ(port.masks, c.masks) << c.name;
    EXPECT_EQ(port.log.lines, V{L"register Ctrl + A"}) << c.name;
  }
}

TEST(HotKeyRegistry, EverythingIsGivenBackInOrder) {
  FakeHotKeys port;
  const int a = HotKeyId({2, 'A'}), b = HotKeyId({4, 'B'}), c = HotKeyId({8, 'C'});
  {
    HotKeyRegistry registry(port);
    SetHotKey(registry, L"Ctrl + A", {WithKey(L"b", L"Shift + B")});
    // A new run starts from nothing.
    SetHotKey(registry, L"Ctrl + A", {WithKey(L"c", L"Win + C")});
    EXPECT_EQ(port.held, (std::set<int>{a, c}));
    EXPECT_TRUE(registry.Delete(L"Win + C"));
    EXPECT_FALSE(registry.Delete(L"Win + C"));
    SetHotKey(registry, L"Ctrl + A", {WithKey(L"b", L"Shift + B")});
  }
  EXPECT_TRUE(port.held.empty());
  EXPECT_EQ(port.log.lines, (V{L"register Ctrl + A", L"register Shift + B", L"unregister " + std::to_wstring(a),
                         L"unregister " + std::to_wstring(b), L"register Ctrl + A", L"register Win + C",
                         L"unregister " + std::to_wstring(c), L"unregister " + std::to_wstring(a),
                         L"register Ctrl + A", L"register Shift + B", L"unregister " + std::to_wstring(a),
                         L"unregister " + std::to_wstring(b)}));
}

TEST(HotKeyRegistry, IdentifiersStayInTheApplicationRangeAndDiffer) {
  std::set<int> ids;
  for (auto& [code, name] : ListedKeys())
    for (int mask = 0; mask < 16; ++mask) {
      const int id = HotKeyId({mask, code});
      EXPECT_GE(id, 0);
      EXPECT_LE(id, 0xBFFF);
      ids.insert(id);
    }
  EXPECT_EQ(ids.size(), 73u * 16u);
}

struct RecordingActions : HotKeyActions {
  EventLog log;
  void Beep() override { log.Add(L"beep"); }
  void RunItem(const Item& item) override { log.Add(L"run " + item.Pth); }
  void OpenSelector() override { log.Add(L"selector"); }
};

TEST(HotKeyHandler, DecidesBetweenBeepItemAndSelector) {
  const std::vector<Item> items{WithKey(L"a", L"Alt + F1"), WithKey(L"b", L"Ctrl + Q"), WithKey(L"c", L"Ctrl + Q"),
                                WithKey(L"d", L"Shift + Alt + X")};
  struct Case {
    int mask, key;
    bool settingsOpen;
    const wchar_t* menuHotKey;
    V expected;
  } cases[] = {
      {2, 'Q', false, L"Ctrl + F1", {L"run b.exe"}},       // the first of two
      {1, 112, false, L" Ctrl + F1 ", {L"run a.exe"}},     //
      {2, 112, false, L" Ctrl + F1 ", {L"selector"}},      //
      {1, 112, false, L"Alt + F1", {L"selector"}},         // the selector wins over the item
      {2, 'Q', true, L"Ctrl + F1", {L"beep"}},             // the settings are open
      {2, 112, true, L"Ctrl + F1", {L"beep"}},             //
      {5, 'X', false, L"", {}},                            // found by exact text only
      {4, 'Z', false, L"", {}},                            // nobody's
      {0, 0, false, L"", {}},                              // no combination
  };
  for (const Case& c : cases) {
    RecordingActions actions;
    HotKey(c.mask, c.key, c.settingsOpen, c.menuHotKey, items, actions);
    EXPECT_EQ(actions.log.lines, c.expected) << c.mask << " " << c.key;
  }
}

TEST(HotKeyHandler, SelectorPlacement) {
  EXPECT_EQ(SelectorPlacement(1024, 400, 15), (Placement{312, 40}));
  EXPECT_EQ(SelectorPlacement(1920, 401, 10), (Placement{759, 60}));
}

TEST(DialogFilter, Lists) {
  using namespace std::string_literals;
  const std::wstring all = L"全てのファイル(*.*)"s;
  const std::wstring defaults =
      L"実行ファイル(*.exe,*.scr,*.bat,*.com)\r\n*.exe;*.scr;*.bat;*.com\r\n全てのファイル(*.*)\r\n*.*"s;
  const std::wstring defaultList =
      L"実行ファイル(*.exe,*.scr,*.bat,*.com)\0*.exe;*.scr;*.bat;*.com\0全てのファイル(*.*)\0*.*\0"s;
  struct Case {
    std::wstring text, list;
  } cases[] = {
      {defaults, defaultList},
      {L"\r\n\r\n" + defaults + L"\r\n\r\n\r\n", defaultList},
      {L"", all + L'\0'},
      {L"\r\n\r\n", all + L'\0'},
      {L"テキスト\r\n*.txt\r\n\r\n全て\r\n*.*", L"テキスト\0*.txt\0"s},  // an empty line ends it
      {L"画像\r\n*.bmp\r\n全て", L"画像\0*.bmp\0全て\0"s},              // handed on as it is
      {L"\r\n", all + L'\0'},
      {L"\r", L"\r\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(DialogFilter(c.text), c.list);
}

}  // namespace
