#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/fakes.h"
#include "test_window.h"
#include "win/platform/message_listeners.h"
#include "win/platform/single_line.h"

using testing_support::EventLog;
using testing_support::TestWindow;

using V = std::vector<std::wstring>;

namespace {

// Records what it hears of messages from WM_APP on, and does what the test
// tells it to.
struct Listener : win::MessageListener {
  std::wstring name;
  EventLog& log;
  LRESULT answer = 0;
  bool consume = false;
  std::function<void()> during;
  Listener(std::wstring n, EventLog& l, LRESULT a = 0) : name(std::move(n)), log(l), answer(a) {}
  LRESULT OnListenedMessage(HWND, UINT message, WPARAM, LPARAM, bool& consumed) override {
    if (message < WM_APP && message != WM_COMMAND && message != WM_NOTIFY) return 0;
    log.Add(name + L" " + std::to_wstring(static_cast<int>(message) - static_cast<int>(WM_APP)));
    if (during) during();
    if (consume) consumed = true;
    return answer;
  }
};

TEST(MessageListeners, HearInOrderAndMayConsume) {
  TestWindow window;
  EventLog log;
  Listener first(L"first", log, 1), second(L"second", log, 2);
  window.listeners.Add(first);
  window.listeners.Add(second);
  // Nobody consumes: the window answers.
  EXPECT_EQ(SendMessageW(window.hwnd, WM_APP + 1, 0, 0), 1001);
  // The first consumes: the window never sees it, and the last listener's answer is the result.
  first.consume = true;
  EXPECT_EQ(SendMessageW(window.hwnd, WM_APP + 2, 0, 0), 2);
  EXPECT_EQ(log.lines, (V{L"first 1", L"second 1", L"first 2", L"second 2"}));
  EXPECT_EQ(window.own, (std::vector<UINT>{WM_APP + 1}));
}

TEST(MessageListeners, AMessageSentFromInsideAListenerGoesToTheWindowOnly) {
  TestWindow window;
  EventLog log;
  Listener first(L"first", log), second(L"second", log);
  LRESULT inner = 0;
  first.during = [&] {
    if (log.lines.size() == 1) inner = SendMessageW(window.hwnd, WM_APP + 7, 0, 0);
  };
  window.listeners.Add(first);
  window.listeners.Add(second);
  SendMessageW(window.hwnd, WM_APP + 1, 0, 0);
  EXPECT_EQ(inner, 1007);
  EXPECT_EQ(log.lines, (V{L"first 1", L"second 1"}));
  EXPECT_EQ(window.own, (std::vector<UINT>{WM_APP + 7, WM_APP + 1}));
  // Afterwards the listeners hear again.
  SendMessageW(window.hwnd, WM_APP + 2, 0, 0);
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST(MessageListeners, RemovingTakesEveryEntryAndGivesTheWindowBack) {
  TestWindow window;
  EventLog log;
  Listener twice(L"twice", log), other(L"other", log);
  window.listeners.Add(twice);
  window.listeners.Add(other);
  window.listeners.Add(twice);
  SendMessageW(window.hwnd, WM_APP + 1, 0, 0);
  EXPECT_EQ(log.lines, (V{L"twice 1", L"other 1", L"twice 1"}));
  EXPECT_TRUE(window.listeners.Remove(twice));
  EXPECT_FALSE(window.listeners.Remove(twice));
  EXPECT_EQ(window.listeners.Count(), 1u);
  EXPECT_TRUE(window.listeners.Remove(other));
  EXPECT_EQ(window.listeners.Count(), 0u);
  log.Clear();
  EXPECT_EQ(SendMessageW(window.hwnd, WM_APP + 2, 0, 0), 1002);
  EXPECT_TRUE(log.lines.empty());
}

TEST(MessageListeners, AListenerRemovedMidMessageHearsNoMore) {
  TestWindow window;
  EventLog log;
  Listener first(L"first", log), second(L"second", log), late(L"late", log);
  first.during = [&] {
    window.listeners.Remove(second);
    window.listeners.Add(late);
  };
  window.listeners.Add(first);
  window.listeners.Add(second);
  SendMessageW(window.hwnd, WM_APP + 1, 0, 0);
  first.during = nullptr;
  SendMessageW(window.hwnd, WM_APP + 2, 0, 0);
  EXPECT_EQ(log.lines, (V{L"first 1", L"first 2", L"late 2"}));
}

TEST(MessageListeners, AFailingListenerDoesNotStopTheOthers) {
  TestWindow window;
  EventLog log;
  Listener first(L"first", log, 5), failing(L"failing", log), last(L"last", log, 9);
  first.consume = true;
  failing.during = [] { throw std::runtime_error("broken"); };
  window.listeners.Add(first);
  window.listeners.Add(failing);
  EXPECT_EQ(SendMessageW(window.hwnd, WM_APP + 1, 0, 0), 5);  // the failed call keeps the answer before it
  window.listeners.Add(last);
  EXPECT_EQ(SendMessageW(window.hwnd, WM_APP + 2, 0, 0), 9);
  EXPECT_TRUE(window.own.empty());
}

TEST(MessageListeners, AChildsCommandsAndNotificationsGoToItsListenerFirst) {
  TestWindow window;
  HWND button = CreateWindowExW(0, L"BUTTON", L"&Remove", WS_CHILD | BS_PUSHBUTTON | BS_MULTILINE, 0, 0, 80, 24,
                                window.hwnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND other = CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD, 0, 30, 80, 24, window.hwnd, nullptr, nullptr, nullptr);
  EventLog log;
  Listener child(L"child", log, 3), parent(L"parent", log, 4), second(L"second", log);
  child.consume = true;
  ASSERT_TRUE(window.listeners.AddChild(button, child));
  EXPECT_FALSE(window.listeners.AddChild(button, second));
  window.listeners.Add(parent);
  EXPECT_EQ(window.listeners.ChildCount(), 1u);

  EXPECT_EQ(SendMessageW(window.hwnd, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(button)), 4);
  NMHDR header{button, 7, static_cast<UINT>(-2)};  // NM_CLICK
  SendMessageW(window.hwnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
  // Another control's command, and a menu's (no control), reach only the window's listeners.
  SendMessageW(window.hwnd, WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), reinterpret_cast<LPARAM>(other));
  SendMessageW(window.hwnd, WM_COMMAND, 9, 0);
  const std::wstring command = std::to_wstring(static_cast<int>(WM_COMMAND) - static_cast<int>(WM_APP));
  const std::wstring notify = std::to_wstring(static_cast<int>(WM_NOTIFY) - static_cast<int>(WM_APP));
  EXPECT_EQ(log.lines, (V{L"child " + command, L"parent " + command, L"child " + notify, L"parent " + notify,
                          L"parent " + command, L"parent " + command}));

  EXPECT_TRUE(window.listeners.RemoveChild(button));
  EXPECT_FALSE(window.listeners.RemoveChild(button));
  EXPECT_TRUE(window.listeners.AddChild(button, second));

  win::SetSingleLine(button);
  EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_MULTILINE, 0);
  EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

}  // namespace
