// The selector's list with the system's own comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/selector/selector_list.h"
#include "win/selector/win_collation.h"

using namespace core;

namespace {

Item Titled(const wchar_t* title) { return Item{title, L"x.exe", L"", L"", L"", 0, true, kDefaultIcon}; }

}  // namespace

TEST(WinCollation, CaseIgnoredWidthKept) {
  win::WinCollation c;
  EXPECT_LT(c.Compare(L"Notepad", L"nslookup"), 0);
  EXPECT_EQ(c.Compare(L"NOTEPAD", L"notepad"), 0);
  EXPECT_NE(c.Compare(L"notepad", L"ｎｏｔｅｐａｄ"), 0);
  EXPECT_EQ(c.Fold(L"aｂcメ"), L"AＢCメ");
}

TEST(WinCollation, SearchesAgreeWithAScan) {
  // Titles the locale order may put apart although they share a beginning.
  win::WinCollation collation;
  LauncherModel model;
  for (const wchar_t* t : {L"co-op", L"coop", L"Co-z", L"cop", L"co'p", L"メモ帳", L"ﾒﾓ", L"めも", L"Ａ", L"a", L"A-",
                           L"0 x", L"@e", L"ä", L"ae", L"ss", L"ß"})
    model.Items.push_back(Titled(t));
  model.Pages = {PageEntry{0, 100, 15, 0, static_cast<int>(model.Items.size())}};
  SelectorList list(collation);
  list.AddAutoCombo(model, L"F12");
  ASSERT_EQ(list.Count(), 1 + 1 + 17 + 11);

  for (const auto& entry : list.Entries()) {
    for (size_t n = 1; n <= entry.text.size(); ++n) {
      const std::wstring p = entry.text.substr(0, n);
      int first = -1, exact = -1;
      for (int i = list.Count() - 1; i >= 0; --i) {
        const std::wstring folded = collation.Fold(list.Text(i));
        if (folded.starts_with(collation.Fold(p))) first = i;
        if (folded == collation.Fold(p)) exact = i;
      }
      EXPECT_EQ(list.FindPrefix(p), first);
      EXPECT_EQ(list.FindExact(p), exact);
    }
  }
}

// The real selector window, driven by the keyboard messages a user's typing
// posts, through the same key preview the message loop gives it.
#include "win/platform/message_loop.h"
#include "win/platform/ui.h"
#include "win/selector/frm_key.h"

namespace {

class SelectorWindow {
 public:
  SelectorWindow() {
    model.Items = {Titled(L"nslookup"), Titled(L"Notepad"), Titled(L"メモ帳")};
    model.Items[1].Pth = L"C:\\Windows\\notepad.exe";
    model.Pages = {PageEntry{0, 100, 15, 0, 3}};
    selector.AddAutoCombo(L"Ctrl + F12");
    form.onClosed = [this](std::optional<int> run) { closed.push_back(run); };
    EXPECT_TRUE(form.Load());
    form.FillList();
    form.Open();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(form.cmbTTL(), &info);
    edit = info.hwndItem;
    Pump();
  }

  // The program's own loop: the form's key preview runs there while it is shown.
  void Pump() { win::DoEvents(); }

  // A key as the keyboard gives it: the key-down message, whose translation
  // gives the character.
  void Key(UINT vk) {
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    PostMessageW(edit, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
    Pump();
  }

  std::wstring Text() const { return win::WindowText(form.cmbTTL()); }
  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0, end = 0;
    SendMessageW(form.cmbTTL(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  bool Dropped() const { return SendMessageW(form.cmbTTL(), CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

  LauncherModel model;
  win::WinCollation collation;
  ItemSelector selector{model, collation};
  win::frmKey form{selector};
  HWND edit = nullptr;
  std::vector<std::optional<int>> closed;
};

}  // namespace

TEST(frmKey, TypingCompletesAndEnterRuns) {
  SelectorWindow w;
  ASSERT_TRUE(w.edit);
  EXPECT_EQ(SendMessageW(w.form.cmbTTL(), CB_GETCOUNT, 0, 0), w.selector.List().Count());

  w.Key('N');
  EXPECT_EQ(w.Text(), L"Notepad");
  EXPECT_EQ(w.Selection(), std::make_pair(DWORD{1}, DWORD{7}));
  EXPECT_TRUE(w.Dropped());
  EXPECT_EQ(win::WindowText(w.form.txtData(0)), L"C:\\Windows\\notepad.exe");

  w.Key(VK_BACK);
  EXPECT_EQ(w.Text(), L"N");
  w.Key('X');  // refused: back to "N"
  EXPECT_EQ(w.Text(), L"N");
  w.Key('O');
  EXPECT_EQ(w.Text(), L"Notepad");
  EXPECT_EQ(w.Selection(), std::make_pair(DWORD{2}, DWORD{7}));

  // Enter with the list open runs from the form.
  w.Key(VK_RETURN);
  EXPECT_FALSE(w.form.Visible());
  ASSERT_EQ(w.closed.size(), 1u);
  ASSERT_TRUE(w.closed[0].has_value());
  EXPECT_EQ(w.selector.RunAutoCombo(*w.closed[0], false).item, 1);
  EXPECT_EQ(w.Text(), L"");
  EXPECT_FALSE(w.Dropped());
}

TEST(frmKey, PlainEnterIsTheDefaultButton) {
  SelectorWindow w;
  w.Key('N');
  w.Key('S');
  SendMessageW(w.form.cmbTTL(), CB_SHOWDROPDOWN, FALSE, 0);
  w.Pump();
  ASSERT_FALSE(w.selector.View().dropped);  // the form leaves Enter alone
  w.Key(VK_RETURN);
  ASSERT_EQ(w.closed.size(), 1u);
  ASSERT_TRUE(w.closed[0].has_value());
  EXPECT_EQ(w.selector.RunAutoCombo(*w.closed[0], false).item, 0);
}

TEST(frmKey, CompositionCompletesWhenCommitted) {
  SelectorWindow w;
  SendMessageW(w.edit, WM_IME_STARTCOMPOSITION, 0, 0);
  // The composition shows in the box as the input method types it.
  PostMessageW(w.edit, WM_CHAR, L'メ', 1);
  w.Pump();
  EXPECT_EQ(w.Text(), L"メ");
  EXPECT_FALSE(w.Dropped());
  SendMessageW(w.edit, WM_IME_ENDCOMPOSITION, 0, 0);
  w.Pump();
  EXPECT_EQ(w.Text(), L"メモ帳");
  EXPECT_EQ(w.Selection(), std::make_pair(DWORD{1}, DWORD{3}));
}

TEST(frmKey, EscAndTheCloseBoxHide) {
  SelectorWindow w;
  w.Key('N');
  // The first Esc reaches the box in its open list; the next one cancels.
  w.Key(VK_ESCAPE);
  EXPECT_EQ(w.Text(), L"");
  EXPECT_TRUE(w.form.Visible());
  w.Key(VK_ESCAPE);
  EXPECT_FALSE(w.form.Visible());
  ASSERT_EQ(w.closed.size(), 1u);
  EXPECT_FALSE(w.closed[0].has_value());

  w.form.Open();
  w.Key('N');
  PostMessageW(w.form.Hwnd(), WM_CLOSE, 0, 0);
  w.Pump();
  EXPECT_TRUE(IsWindow(w.form.Hwnd()));
  EXPECT_FALSE(w.form.Visible());
  ASSERT_EQ(w.closed.size(), 2u);
  EXPECT_EQ(w.Text(), L"");
}
