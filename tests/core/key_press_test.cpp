#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/exec/keys.h"
#include "support/exec_fakes.h"

using namespace core;
using testing_support::CommandMachine;

namespace {

// The keyboard and the desktop over one log, events let through as a line
// of their own.
struct KeyLog : CommandMachine {
  KeyLog() {
    onDoEvents = [this] { log.Add(L"events"); };
  }
  // The log in one line: "F7" window 7 to the front, "E" events let
  // through, "d65"/"u65" key 65 down/up.
  std::wstring Line() const {
    std::wstring line;
    for (std::wstring event : log.lines) {
      if (event.starts_with(L"front ")) event = L"F" + event.substr(6);
      else if (event == L"events") event = L"E";
      else if (event.ends_with(L" down")) event = L"d" + event.substr(4, event.size() - 9);
      else if (event.ends_with(L" up")) event = L"u" + event.substr(4, event.size() - 7);
      line += (line.empty() ? L"" : L" ") + event;
    }
    return line;
  }
  // The keys that went down, in order.
  std::vector<int> Pressed() const {
    std::vector<int> keys;
    for (const std::wstring& event : log.lines)
      if (event.ends_with(L" down")) keys.push_back(std::stoi(event.substr(4)));
    return keys;
  }
};

}  // namespace

TEST(KeyPress, ModifiersHoldTheSequenceAndEventsFollowEachTypedKey) {
  struct Case {
    const wchar_t *mask, *keys;
    std::set<int> toggled;
    const wchar_t* expected;
  } cases[] = {
      {L"Ctrl", L"c", {}, L"F7 E d17 d67 u67 E u17"},
      {L"", L"Ab", {}, L"F7 E d65 u65 E d66 u66 E"},  // no Shift for either
      {L"", L"\\\\", {}, L"F7 E d220 u220 E"},
      {L"", L"\\", {}, L"F7 E"},
      {L"", L"\\n\\t", {}, L"F7 E d13 u13 E d9 u9 E"},
      {L"", L"\\x", {}, L"F7 E E"},  // no key, but the events still run
      {L"", L"\\c", {}, L"F7 E E"},
      {L"", L"\\c", {kVkCapital}, L"F7 E d20 u20 E"},
      {L"", L"\\C", {}, L"F7 E d20 u20 E"},
      {L"", L"\\C", {kVkCapital}, L"F7 E E"},
      // The Kanji toggle runs the other way round: "j" turns it on.
      {L"", L"\\j", {}, L"F7 E d25 u25 E"},
      {L"", L"\\j", {kVkKanji}, L"F7 E E"},
      {L"", L"\\J", {kVkKanji}, L"F7 E d25 u25 E"},
      {L"", L"\\J", {}, L"F7 E E"},
      {L"alt", L"\\4", {}, L"F7 E d18 d115 u115 E u18"},
      {L"", L"あaＡ", {}, L"F7 E d65 u65 E"},
      {L"alt + windows, SHIFT-cTrL", L"1", {}, L"F7 E d91 d16 d17 d18 d49 u49 E u18 u17 u16 u91"},
      {L"Control", L"", {}, L"F7 E"},  // "Control" is not "Ctrl"
  };
  for (const auto& c : cases) {
    KeyLog log;
    log.toggled = c.toggled;
    KeyPress(c.mask, c.keys, 7, log, log);
    EXPECT_EQ(log.Line(), c.expected) << c.mask << L" | " << c.keys;
  }
}

TEST(KeyPress, EveryCharacterAndEscapeOfTheTables) {
  struct Case {
    const wchar_t* keys;
    std::vector<int> pressed;
  } cases[] = {
      {L"09AZaz ", {48, 57, 65, 90, 65, 90, 32}},
      {L":;,-./@[]^", {186, 187, 188, 189, 190, 191, 192, 219, 221, 222}},
      {L"↑↓←→", {38, 40, 37, 39}},
      {L"\\0\\1\\9", {121, 112, 120}},
      {L"\\a\\A\\b\\B\\d\\D\\e\\E", {18, 18, 8, 8, 46, 46, 27, 27}},
      {L"\\n\\N\\p\\P\\t\\T\\w\\W", {13, 13, 42, 42, 9, 9, 91, 91}},
      // Characters typed with Shift on the JIS layout are passed over, and so
      // is a backslash that ends the sequence.
      {L"!\"#$%&'()=~|`{}+*<>?_¥\\", {}},
      {L"\\\\\\", {220}},
  };
  for (const auto& c : cases) {
    KeyLog log;
    PressKeys(c.keys, log, log);
    EXPECT_EQ(log.Pressed(), c.pressed) << c.keys;
  }
}
