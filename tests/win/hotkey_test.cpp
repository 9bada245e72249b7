#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

#include "core/hotkey/hotkey_registry.h"
#include "support/fakes.h"
#include "capture_form.h"
#include "test_window.h"
#include "win/hotkey/hotkey_registry.h"
#include "win/hotkey/key_capture_box.h"
#include "win/platform/ui.h"

using testing_support::CaptureForm;
using testing_support::TestWindow;

namespace {

using V = std::vector<std::wstring>;

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

// Lets this thread's messages through until done says so or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
  for (const DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(10)) {
    win::DoEvents();
    if (done()) return true;
  }
  return done();
}

void Settle() {
  PumpUntil([] { return false; }, 150);
}

// Presses the keys in order and lets them go in reverse.
void Press(std::initializer_list<WORD> keys) {
  for (WORD key : keys) SendKey(key, false);
  Settle();
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) SendKey(*it, true);
  Settle();
}

core::Item WithKey(const std::wstring& name, const std::wstring& hk) {
  core::Item item;
  item.TTL = name;
  item.Pth = name + L".exe";
  item.Hk = hk;
  return item;
}

struct RecordingActions : core::HotKeyActions {
  testing_support::EventLog log;
  void Beep() override { log.Add(L"beep"); }
  void RunItem(const core::Item& item) override { log.Add(L"run " + item.Pth); }
  void OpenSelector() override { log.Add(L"selector"); }
};

TEST(HotKeys, PressedKeysReachTheHandlerAndReleaseFreesThem) {
  TestWindow window(L"hot keys");
  window.ShowInFront();
  const std::vector<core::Item> items{WithKey(L"first", L"Alt + F5"), WithKey(L"second", L"Alt + F5"),
                                      WithKey(L"bad", L"Ctrl"), WithKey(L"worse", L"Foo"),
                                      WithKey(L"shift", L"Shift + F6")};
  RecordingActions actions;
  std::vector<std::pair<int, int>> heard;
  auto registry = std::make_unique<win::HotKeyRegistry>(
      window.hwnd,
      [&](int mask, int key) {
        heard.push_back({mask, key});
        core::HotKey(mask, key, false, L"Ctrl + F5", items, actions);
      },
      &window.listeners);
  registry->SetHotKey(L" Ctrl + F5 ", items);
  EXPECT_EQ(registry->Keys().RegisteredTexts(), (V{L"Ctrl + F5", L"Alt + F5", L"Shift + F6"}));

  Press({VK_CONTROL, VK_F5});
  ASSERT_TRUE(PumpUntil([&] { return heard.size() == 1; })) << "no WM_HOTKEY for Ctrl+F5";
  Press({VK_MENU, VK_F5});
  ASSERT_TRUE(PumpUntil([&] { return heard.size() == 2; })) << "no WM_HOTKEY for Alt+F5";
  Press({VK_SHIFT, VK_F5});  // nobody's
  Settle();
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{MOD_CONTROL, VK_F5}, {MOD_ALT, VK_F5}}));
  EXPECT_EQ(actions.log.lines, (V{L"selector", L"run first.exe"}));

  // While they are held, another window is refused the same keys, but the
  // texts that name no combination took nothing.
  TestWindow other(L"other");
  {
    win::HotKeyRegistry second(other.hwnd, nullptr);
    second.SetHotKey(L"Ctrl + F5", {WithKey(L"x", L"Alt + F5")});
    EXPECT_TRUE(second.Keys().RegisteredTexts().empty());
    EXPECT_TRUE(second.Keys().Refused(L"Ctrl + F5"));
    EXPECT_TRUE(second.Keys().Refused(L"Alt + F5"));
    EXPECT_TRUE(RegisterHotKey(other.hwnd, 1, 0, 'C'));
    EXPECT_TRUE(RegisterHotKey(other.hwnd, 2, 0, 'F'));
    UnregisterHotKey(other.hwnd, 1);
    UnregisterHotKey(other.hwnd, 2);
  }

  registry.reset();
  EXPECT_EQ(window.listeners.Count(), 0u);
  std::vector<std::pair<int, int>> heardBySecond;
  win::HotKeyRegistry second(other.hwnd, [&](int mask, int key) { heardBySecond.push_back({mask, key}); });
  second.SetHotKey(L"Ctrl + F5", {WithKey(L"x", L"Alt + F5"), WithKey(L"y", L"Shift + F6")});
  EXPECT_EQ(second.Keys().RegisteredTexts(), (V{L"Ctrl + F5", L"Alt + F5", L"Shift + F6"}));
  // Without listeners the window's procedure hands WM_HOTKEY over itself.
  MSG msg;
  bool delivered = false;
  // The keys without letting messages through, which would hand WM_HOTKEY to
  // the window's own handling first.
  SendKey(VK_SHIFT, false);
  SendKey(VK_F6, false);
  SendKey(VK_F6, true);
  SendKey(VK_SHIFT, true);
  for (const DWORD start = GetTickCount(); !delivered && GetTickCount() - start < 3000; Sleep(10))
    while (PeekMessageW(&msg, other.hwnd, WM_HOTKEY, WM_HOTKEY, PM_REMOVE))
      delivered = second.OnHotKey(msg.wParam, msg.lParam);
  EXPECT_TRUE(delivered);
  EXPECT_EQ(heardBySecond, (std::vector<std::pair<int, int>>{{MOD_SHIFT, VK_F6}}));
  EXPECT_EQ(heard.size(), 2u);
}

TEST(HotKeys, TheKeysAreFreeWhenTheTargetWindowGoesFirst) {
  TestWindow other(L"other");
  {
    auto window = std::make_unique<TestWindow>(L"hot keys");
    win::HotKeyRegistry registry(window->hwnd, nullptr);
    registry.SetHotKey(L"Alt + Ctrl + F7", {WithKey(L"x", L"Win + F7")});
    ASSERT_EQ(registry.Keys().RegisteredTexts().size(), 2u);
    window.reset();  // the form is torn down before the registry it held
  }
  win::HotKeyRegistry second(other.hwnd, nullptr);
  second.SetHotKey(L"Alt + Ctrl + F7", {WithKey(L"x", L"Win + F7")});
  EXPECT_EQ(second.Keys().RegisteredTexts(), (V{L"Alt + Ctrl + F7", L"Win + F7"}));
}

// Counts the box's change notifications, which tell the form of an edit.
struct ChangeCounter : win::MessageListener {
  int changes = 0;
  LRESULT OnListenedMessage(HWND, UINT message, WPARAM wParam, LPARAM, bool&) override {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) ++changes;
    return 0;
  }
};

TEST(CaptureBox, ShowsWhatIsPressedOnTheRealKeyboard) {
  CaptureForm form;
  ChangeCounter counter;
  form.window.listeners.AddChild(form.box, counter);
  ASSERT_EQ(GetFocus(), form.box);
  EXPECT_FALSE(form.OkIsDefault());
  EXPECT_NE(GetWindowLongPtrW(form.box, GWL_STYLE) & ES_READONLY, 0);

  SendKey(VK_CONTROL, false);
  Settle();
  EXPECT_EQ(form.Shown(), L"Ctrl + ");
  SendKey(VK_SHIFT, false);
  SendKey(VK_F5, false);
  Settle();
  EXPECT_EQ(form.Shown(), L"Ctrl + Shift + F5");
  SendKey(VK_F5, true);
  SendKey(VK_SHIFT, true);
  SendKey(VK_CONTROL, true);
  Settle();
  EXPECT_EQ(form.Shown(), L"Ctrl + Shift + F5");
  EXPECT_EQ(form.capture.Text(), L"Ctrl + Shift + F5");
  EXPECT_EQ(counter.changes, 3);

  // A bare letter goes on key up; the window's Alt handling never sees Alt+F4.
  Press({'A'});
  EXPECT_EQ(form.Shown(), L"");
  Press({VK_MENU, VK_F4});
  EXPECT_TRUE(IsWindow(form.window.hwnd));
  EXPECT_EQ(form.Shown(), L"Alt + F4");
  Press({VK_RETURN});
  EXPECT_EQ(form.Shown(), L"Enter");
  Press({VK_SHIFT, VK_INSERT});
  EXPECT_EQ(form.Shown(), L"Shift + Ins");

  SendMessageW(form.box, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(form.Shown(), L"");

  // Text put in from outside is what the capture goes on from; an
  // incomplete one goes when the focus leaves, and the OK button is the
  // default again.
  SetWindowTextW(form.box, L"Win + ");
  EXPECT_EQ(form.capture.Text(), L"Win + ");
  SetFocus(form.edit);
  Settle();
  EXPECT_EQ(form.Shown(), L"");
  EXPECT_TRUE(form.OkIsDefault());
  form.window.listeners.RemoveChild(form.box);
}

TEST(CaptureBox, EnterAndEscBelongToTheBoxButABareTabMovesOn) {
  CaptureForm form;
  auto codeFor = [&](WORD key) {
    MSG msg{form.box, WM_KEYDOWN, key, 0, 0, {}};
    return SendMessageW(form.box, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
  };
  EXPECT_NE(codeFor(VK_RETURN) & DLGC_WANTALLKEYS, 0);
  EXPECT_NE(codeFor(VK_ESCAPE) & DLGC_WANTALLKEYS, 0);
  EXPECT_EQ(codeFor(VK_TAB) & DLGC_WANTALLKEYS, 0);
}

bool SetClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  return true;
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST(KeyTextGuard, NoContextMenuAndNoClipboard) {
  TestWindow window(L"guard");
  HWND edit = CreateWindowExW(0, L"EDIT", L"既定?icon=0", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, window.hwnd,
                              nullptr, nullptr, nullptr);
  window.ShowInFront();
  SetFocus(edit);
  ASSERT_TRUE(SetClipboard(window.hwnd, L"pasted"));
  std::wstring text;
  {
    win::KeyTextGuard guard(edit);
    // Should a menu open all the same, Esc closes it so that the run goes on.
    std::atomic<bool> done{false}, menuOpened{false};
    std::thread rescue([&] {
      for (int i = 0; i < 300 && !done; ++i) Sleep(10);
      if (done) return;
      menuOpened = true;
      Press({VK_ESCAPE});
    });
    SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(20, 20));
    done = true;
    rescue.join();
    EXPECT_FALSE(menuOpened);

    SendMessageW(edit, EM_SETSEL, 0, -1);
    Press({VK_CONTROL, 'C'});
    Press({VK_CONTROL, 'X'});
    SendMessageW(edit, WM_COPY, 0, 0);
    SendMessageW(edit, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(window.hwnd), L"pasted");
    EXPECT_EQ(win::WindowText(edit), L"既定?icon=0");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    Press({VK_CONTROL, 'V'});
    EXPECT_EQ(win::WindowText(edit), L"既定?icon=0");
    Press({VK_SHIFT, VK_INSERT});
    EXPECT_EQ(win::WindowText(edit), L"既定?icon=0");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    Press({VK_CONTROL, VK_INSERT});
    Press({VK_SHIFT, VK_DELETE});
    EXPECT_EQ(ClipboardText(window.hwnd), L"pasted");
    EXPECT_EQ(win::WindowText(edit), L"既定?icon=0");
    // Typing and WM_CLEAR still work.
    SendMessageW(edit, EM_SETSEL, 0, 2);
    SendMessageW(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(win::WindowText(edit), L"?icon=0");
  }
  // Unguarded, the edit pastes again.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(win::WindowText(edit), L"pasted");
}

}  // namespace
