#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/selector/item_selector.h"
#include "support/simple_collation.h"

using namespace core;
using testing_support::SimpleCollation;

namespace {

// Only title, path, folder and arguments vary; every other field gets one fixed value, so items
// differ only where a test looks.
Item MakeItem(std::wstring title, std::wstring path, std::wstring folder = L"", std::wstring arguments = L"") {
  return Item{std::move(title), std::move(path), std::move(folder), std::move(arguments), L"", 0, true, kDefaultIcon};
}

const std::wstring kNotepad = L"C:\\Windows\\notepad.exe";

// Four pages; the last one is empty.
LauncherModel Sample() {
  LauncherModel m;
  m.Items = {
      MakeItem(L"nslookup", L"nslookup.exe"),              // 0
      MakeItem(L"Notepad", kNotepad, L"C:\\Work", L"/a"),  // 1
      MakeItem(L"-", kSeparatorPath),                      // 2
      MakeItem(L"Paint", L"mspaint.exe"),                  // 3
      MakeItem(L"paint", L"paint2.exe"),                   // 4: page 1
      MakeItem(L"Paint", L"paint3.exe"),                   // 5
      MakeItem(L"メモ帳", L"memo.exe"),                    // 6: page 2
      MakeItem(L"A&B\tC", L"amp.exe"),                     // 7
      MakeItem(L"", L"empty.exe"),                         // 8
      MakeItem(L"ｐａｉｎｔ", L"wide.exe"),                // 9
  };
  // The last two fields agree with the item comments and with ModelChangedUnderTheList's use of
  // Count. Page 0 covers items 0 to 3, page 1 items 4 and 5, page 2 items 6 to 9, and page 3
  // starts at 10 with a count of 0.
  m.Pages = {PageEntry{0, 100, 15, 0, 4}, PageEntry{0, 100, 15, 4, 2}, PageEntry{0, 100, 15, 6, 4},
             PageEntry{0, 100, 15, 10, 0}};
  return m;
}

// List indices of Sample()'s entries.
constexpr int kNotepadEntry = 6, kSecondPaint = 9, kThirdPaint = 10, kWinReBootEntry = 22;

// Turns a typed character into the key code KeyDown is given. Lower-case letters become their
// upper-case code, upper-case letters and digits pass as they are, and everything else shares the
// one code below, including '@', '-', '&', tab and full-width letters.
int VirtualKeyOf(wchar_t c) {
  if (c >= L'a' && c <= L'z') return c - L'a' + L'A';
  if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) return c;
  return 0xDE;  // a punctuation key: never one of the keys the box reacts to
}

// The title box as the edit control keeps it, driven as a user drives it.
class Box {
 public:
  explicit Box(ItemSelector& selector) : m_s(selector) {}

  // Text and selection as the control holds them. Apply overwrites all of it with the selector's
  // own box whenever a reply asks for a refresh.
  BoxText edit;
  KeyModifiers modifiers;
  // beeps adds up over the whole script. closed and run only ever get set, so a test that reuses
  // the box must reset them itself.
  int beeps = 0;
  bool closed = false;
  std::optional<int> run;
  // Counts refresh replies to composition stages; the composition tests expect none.
  int refreshesWhileComposing = 0;

  // Characters are typed; {NAME} presses a key; {paste:TEXT} changes the
  // text with the mouse, with no key.
  void Play(std::wstring_view script) {
    // Reads the script one token at a time. A plain character is typed. A braced name is a key
    // press, or a paste when it starts with "paste:": for "{paste:q}" the name is "paste:q",
    // substr(6) leaves "q", and only TextChanged hears of it, never KeyDown.
    while (!script.empty()) {
      if (script.front() != L'{') {
        Type(script.front());
        script.remove_prefix(1);
        continue;
      }
      const size_t end = script.find(L'}');
      const std::wstring_view name = script.substr(1, end - 1);
      script.remove_prefix(end + 1);
      if (name.starts_with(L"paste:")) {
        Insert(name.substr(6));
        Apply(m_s.TextChanged(edit));
      } else {
        Press(KeyNamed(name));
      }
    }
  }

  // The selector sees the key first. Only when the reply is not handled does the box apply the
  // control's own behaviour for that key.
  void Press(int key) {
    const SelectorReply reply = m_s.KeyDown(key, modifiers, edit);
    Apply(reply);
    if (reply.handled) return;
    const std::wstring before = edit.text;
    const int n = static_cast<int>(edit.text.size());
    int& start = edit.selStart;
    int& length = edit.selLength;
    switch (key) {
      case kVkBack:
        // With a bare caret, Backspace widens to the character before it. With a selection it
        // removes just the selection, so "N[otepad]" (start 1, length 6) becomes "N" with the
        // caret at 1.
        if (length == 0 && start > 0) --start, length = 1;
        edit.text.erase(static_cast<size_t>(start), static_cast<size_t>(length));
        break;
      case kVkDelete:
        // Delete at a bare caret takes the character after it, unless the caret is already at the
        // end.
        if (length == 0 && start < n) length = 1;
        edit.text.erase(static_cast<size_t>(start), static_cast<size_t>(length));
        break;
      case kVkHome: start = 0; break;
      case kVkEnd: start = n; break;
      // Left and Right collapse a selection to its start or its end instead of moving the caret.
      // With a bare caret they step one place, kept within 0 and the text length.
      case kVkLeft: start = length > 0 ? start : std::max(0, start - 1); break;
      case kVkRight: start = length > 0 ? start + length : std::min(n, start + 1); break;
      // An Enter the selector did not handle goes to the dialog's default button, RunClicked,
      // which also produces a run code.
      case kVkReturn: Apply(m_s.RunClicked()); break;  // the default button
      // Keys with no box behaviour return here, before the selection is collapsed and before any
      // TextChanged.
      default: return;
    }
    // Every editing key above ends with a bare caret.
    length = 0;
    // TextChanged is sent only for a real change of text; Home, End, Left and Right reach the
    // selector only through KeyDown.
    if (edit.text != before) Apply(m_s.TextChanged(edit));
  }

  // The order follows a keystroke: KeyDown sees the key before the character lands, then
  // TextChanged sees the new text. Whichever reply carries a refresh puts back the box the
  // selector wants, which is how a refused character disappears.
  void Type(wchar_t c) {
    Apply(m_s.KeyDown(VirtualKeyOf(c), modifiers, edit));
    Insert(std::wstring_view(&c, 1));
    Apply(m_s.TextChanged(edit));
  }

  // The input method shows each stage of the composition in the box, then
  // puts the committed text in its place; nothing committed is a cancel.
  void Compose(const std::vector<std::wstring>& stages, const std::wstring& committed) {
    // Every stage and the commit start from the box as it stood before composing. Each stage
    // therefore replaces the one before rather than adding to it.
    const BoxText start = edit;
    m_s.ImeStartComposition(edit);
    for (const auto& stage : stages) {
      edit = start;
      Insert(stage);
      const SelectorReply reply = m_s.TextChanged(edit);
      // refresh is a bool, so each stage adds 0 or 1.
      refreshesWhileComposing += reply.refresh;
      Apply(reply);
    }
    // With an empty commit the box is back to its state before composing and no TextChanged is
    // sent; only ImeEndComposition is told.
    edit = start;
    if (!committed.empty()) {
      Insert(committed);
      Apply(m_s.TextChanged(edit));
    }
    Apply(m_s.ImeEndComposition(edit));
  }

  // A refresh copies the selector's box, text and selection, over the edit. Beeps add up, close
  // latches, and a later run code replaces an earlier one.
  void Apply(const SelectorReply& reply) {
    if (reply.refresh) edit = m_s.View().box;
    beeps += reply.beep;
    closed = closed || reply.close;
    if (reply.run) run = reply.run;
  }

 private:
  // An unknown name records a test failure and presses key 0, so the rest of the script still
  // plays.
  static int KeyNamed(std::wstring_view name) {
    struct Named {
      std::wstring_view name;
      int key;
    } static constexpr keys[] = {{L"BS", kVkBack},    {L"DEL", kVkDelete}, {L"HOME", kVkHome}, {L"END", kVkEnd},
                                 {L"LEFT", kVkLeft},  {L"RIGHT", kVkRight}, {L"ESC", kVkEscape}, {L"ENTER", kVkReturn},
                                 {L"F4", kVkF4},      {L"INS", kVkInsert}};
    for (const auto& k : keys)
      if (k.name == name) return k.key;
    ADD_FAILURE() << "unknown key in a script";
    return 0;
  }

  // Replaces the selection and leaves the caret after the inserted text, as typing over a
  // selection does. "N[otepad]" plus "s" gives "Ns" with the caret at 2.
  void Insert(std::wstring_view text) {
    edit.text.replace(static_cast<size_t>(edit.selStart), static_cast<size_t>(edit.selLength), text);
    edit.selStart += static_cast<int>(text.size());
    edit.selLength = 0;
  }

  ItemSelector& m_s;
};

// "N[otepad]": the selection in brackets; "No|": the caret, nothing selected.
std::wstring Render(const BoxText& box) {
  // The closing bracket goes in first, so its position, counted in the untouched text, stays
  // right. For "Notepad" with start 1 and length 6, "]" goes in at 7 and then "[" at 1, giving
  // "N[otepad]".
  std::wstring s = box.text;
  const size_t start = static_cast<size_t>(box.selStart);
  if (box.selLength > 0) {
    s.insert(start + static_cast<size_t>(box.selLength), L"]");
    s.insert(start, L"[");
  } else {
    s.insert(start, L"|");
  }
  return s;
}

class SelectorTest : public ::testing::Test {
 protected:
  // The fixture's selector gets its list here, after the members are built.
  void SetUp() override { selector.AddAutoCombo(L"Ctrl + F12"); }
  SimpleCollation collation;
  LauncherModel model = Sample();
  ItemSelector selector{model, collation};
  Box box{selector};
};

}  // namespace

// The list has four parts: one entry per page, a separator, the titles sorted, then the command
// groups split by separators, 24 entries in all. Item entries carry their index in model.Items as
// their code.
TEST_F(SelectorTest, ListHoldsPagesSortedTitlesAndCommands) {
  const std::wstring sep = kSelectorSeparator;
  const std::vector<SelectorEntry> expected = {
      {L"0 ページを表示", -51}, {L"1 ページを表示", -52}, {L"2 ページを表示", -53}, {L"3 ページを表示", -54},
      {sep, -1},
      // Sorted without case; equal titles in item order; "-" and the empty title left out.
      {L"A&B\tC", 7}, {L"Notepad", 1}, {L"nslookup", 0}, {L"Paint", 3}, {L"paint", 4}, {L"Paint", 5},
      {L"メモ帳", 6}, {L"ｐａｉｎｔ", 9},
      {sep, -1}, {L"@ExMenu", -50}, {L"@Launcher", -10}, {L"@Batch", -11}, {L"@Option", -12},
      {sep, -1}, {L"@TovrelEnd", -19},
      {sep, -1}, {L"@WinShutDown", -20}, {L"@WinReBoot", -21}, {L"@WinLogOff", -22}};
  EXPECT_EQ(selector.List().Entries(), expected);
  // Thirty characters, so typing "-" completes the separator and selects the other 29.
  EXPECT_EQ(sep.size(), 30u);
  EXPECT_EQ(selector.List().Text(kNotepadEntry), L"Notepad");
  EXPECT_EQ(selector.List().Text(kWinReBootEntry), L"@WinReBoot");
}

TEST_F(SelectorTest, TypingCompletes) {
  // The help text that @WinReBoot shows as details[0].
  const std::wstring reboot = L"PCの再起動(Shift+実行で強制再起動)";
  struct Case {
    const char* name;
    std::wstring script;
    std::wstring box;  // rendered
    int beeps;
    // For an item this is its path; for a command or page entry, its help text.
    std::wstring detail;  // txtData[0]
  } cases[] = {
      {"n: Notepad before nslookup, the rest selected", L"n", L"N[otepad]", 0, kNotepad},
      {"the next letter moves on to nslookup, in its own case", L"ns", L"ns[lookup]", 0, L"nslookup.exe"},
      {"a character nothing begins with is refused", L"nx", L"N[otepad]", 1, kNotepad},
      {"refused after End: the caret End left", L"n{END}x", L"Notepad|", 1, kNotepad},
      {"refused after Left: the caret Left left", L"not{LEFT}x", L"Not|epad", 1, kNotepad},
      {"refused first character: the empty box", L"x", L"|", 1, L""},
      {"Backspace removes the completion and does not complete", L"n{BS}", L"N|", 0, kNotepad},
      {"Backspace to the empty box", L"n{BS}{BS}", L"|", 0, L""},
      {"Delete inside the text: no match, no refusal", L"not{LEFT}{DEL}", L"Not|pad", 0, L""},
      {"typing after a deletion completes again", L"n{BS}o", L"No[tepad]", 0, kNotepad},
      {"a refused character after a deletion returns to it", L"not{LEFT}{DEL}x", L"Not|pad", 1, L""},
      {"a change after Home or Insert is left alone", L"n{HOME}{paste:q}", L"q|Notepad", 0, kNotepad},
      {"equal titles: the first in the list", L"p", L"P[aint]", 0, L"mspaint.exe"},
      {"full width is another letter", L"ｐ", L"ｐ[ａｉｎｔ]", 0, L"wide.exe"},
      {"an @-command", L"@winr", L"@WinR[eBoot]", 0, reboot},
      {"a page entry", L"2", L"2[ ページを表示]", 0, L"指定ページのメニューを表示(Shift+実行で反転)"},
      {"& and TAB are plain characters", L"a&b\tc", L"A&B\tC|", 0, L"amp.exe"},
      {"a separator shows no details", L"-", L"-[-----------------------------]", 0, L""},
      {"Esc in the open list empties the box", L"n{ESC}", L"|", 0, L""},
  };
  // A fresh selector and box per case, so beeps and the remembered state of one case cannot reach
  // the next.
  for (const auto& c : cases) {
    ItemSelector s{model, collation};
    s.AddAutoCombo(L"Ctrl + F12");
    Box b{s};
    b.Play(c.script);
    EXPECT_EQ(Render(b.edit), c.box) << c.name;
    EXPECT_EQ(b.beeps, c.beeps) << c.name;
    // The details follow the current match even where completion is held back. "N|" after
    // Backspace still shows Notepad's path, while "Notpad" matches nothing and shows an empty
    // text.
    EXPECT_EQ(s.View().details[0], c.detail) << c.name;
    EXPECT_FALSE(b.closed) << c.name;
  }
}

TEST_F(SelectorTest, DetailsAndListFollowTheMatch) {
  box.Play(L"n");
  // An item's details are its path, folder and arguments.
  EXPECT_EQ(selector.View().details, (SelectorDetails{kNotepad, L"C:\\Work", L"/a"}));
  EXPECT_TRUE(selector.View().dropped);
  EXPECT_EQ(selector.View().listIndex, kNotepadEntry);
  // Emptying the box closes the list and clears its index.
  box.Play(L"{BS}{BS}");
  EXPECT_FALSE(selector.View().dropped);
  EXPECT_EQ(selector.View().listIndex, -1);
  // F4 brings the current match back as the list's entry, text untouched.
  box.Play(L"n{BS}");
  selector.ListDropped(false);
  // The pick replaces the match the text would give. The index F4 brings back is therefore
  // kThirdPaint, not Notepad's entry.
  box.Apply(selector.ListPicked(kThirdPaint));
  box.Play(L"{F4}");
  EXPECT_EQ(selector.View().listIndex, kThirdPaint);
}

TEST_F(SelectorTest, CompositionCompletesOnlyTheCommittedText) {
  struct Case {
    const char* name;
    std::wstring before;  // a script played first
    std::vector<std::wstring> stages;
    std::wstring committed;
    std::wstring box;
    int beeps;
  } cases[] = {
      {"kana stages match nothing and are not refused", L"", {L"め", L"めも"}, L"メモ", L"メモ[帳]", 0},
      {"after Backspace a composition still completes", L"n{BS}{BS}", {L"め"}, L"メ", L"メ[モ帳]", 0},
      {"a committed text that matches nothing is refused once", L"n", {L"か", L"かな"}, L"カナ", L"N[otepad]", 1},
      {"a cancelled composition changes nothing", L"n", {L"め"}, L"", L"N[otepad]", 0},
  };
  for (const auto& c : cases) {
    ItemSelector s{model, collation};
    s.AddAutoCombo(L"Ctrl + F12");
    Box b{s};
    b.Play(c.before);
    // Taken before composing, so that a composition which leaves the box as it was can also be
    // shown to leave the details alone.
    const SelectorView before = s.View();
    b.Compose(c.stages, c.committed);
    // A refresh during a stage would copy the selector's box over the stage text that Box has just
    // put in.
    EXPECT_EQ(b.refreshesWhileComposing, 0) << c.name;
    EXPECT_EQ(Render(b.edit), c.box) << c.name;
    EXPECT_EQ(b.beeps, c.beeps) << c.name;
    // The box matches its earlier state only in the refused and the cancelled case.
    if (c.box == Render(before.box)) {
      EXPECT_EQ(s.View().details, before.details) << c.name;
    }
  }
}

TEST_F(SelectorTest, RunningAnEntry) {
  using C = SelectorCommand;
  struct Case {
    const char* name;
    std::wstring script;  // ends with {ENTER} unless Run is clicked
    KeyModifiers modifiers;
    // Shift as RunAutoCombo is told at run time. It can differ from the modifiers held while
    // typing, as the Ctrl case shows.
    bool shiftAtRun;
    SelectorAction action;
  } cases[] = {
      {"an item through RunItem", L"n{ENTER}", {}, false, {C::RunItem, 1}},
      {"the typed title in another case", L"NSLOOKUP{ENTER}", {}, false, {C::RunItem, 0}},
      {"equal titles: the first", L"paint{ENTER}", {}, false, {C::RunItem, 3}},
      {"a page entry for page 2, Shift passed on", L"2{ENTER}", {true}, true, {C::ShowPageMenu, -1, 2, true}},
      {"a page entry for a page without items", L"3{ENTER}", {}, false, {C::ShowPageMenu, -1, 3, false}},
      {"@ExMenu", L"@e{ENTER}", {}, false, {C::ExMenu}},
      {"@Launcher", L"@l{ENTER}", {}, false, {C::Launcher}},
      {"@Batch", L"@b{ENTER}", {}, false, {C::Batch}},
      {"@Option", L"@o{ENTER}", {}, false, {C::Option}},
      {"@TovrelEnd", L"@t{ENTER}", {}, false, {C::TovrelEnd}},
      {"@WinShutDown", L"@wins{ENTER}", {}, false, {C::WinExit, -1, -1, false, 0}},
      {"@WinReBoot with Shift: forced", L"@winr{ENTER}", {true}, true, {C::WinExit, -1, -1, false, 5}},
      {"@WinLogOff with Ctrl: Shift is what counts", L"@winl{ENTER}", {false, true}, false,
       {C::WinExit, -1, -1, false, 2}},
      {"@WinLogOff with Shift", L"@winl{ENTER}", {true}, true, {C::WinExit, -1, -1, false, 6}},
      {"a separator does nothing", L"-{ENTER}", {}, false, {C::Nothing}},
      {"the empty box beeps", L"{ENTER}", {}, false, {C::Beep}},
      {"a text that is no entry beeps", L"n{BS}{ENTER}", {}, false, {C::Beep}},
  };
  for (const auto& c : cases) {
    ItemSelector s{model, collation};
    s.AddAutoCombo(L"Ctrl + F12");
    Box b{s};
    b.modifiers = c.modifiers;
    b.Play(c.script);
    // Every script ends with a run code, even for the empty box or a text that is no entry;
    // RunAutoCombo turns those into Beep.
    ASSERT_TRUE(b.run.has_value()) << c.name;
    EXPECT_TRUE(b.closed) << c.name;
    // The run code is a list index that RunAutoCombo resolves. "n{ENTER}" gives entry 6, which
    // runs as RunItem for item 1.
    EXPECT_EQ(s.RunAutoCombo(*b.run, c.shiftAtRun), c.action) << c.name;
    // Running closes the selector as Cancel does.
    EXPECT_EQ(Render(s.View().box), L"|") << c.name;
    EXPECT_EQ(s.View().details, SelectorDetails{}) << c.name;
  }
}

TEST_F(SelectorTest, EnterAtFormLevel) {
  // With the list open or a modifier held the form runs; otherwise Enter is
  // left to the default button.
  struct Case {
    const char* name;
    bool dropped;
    KeyModifiers modifiers;
    bool handled;
  } cases[] = {
      {"plain Enter, list closed", false, {}, false},  {"list open", true, {}, true},
      {"Shift", false, {true}, true},                  {"Ctrl", false, {false, true}, true},
      {"Alt", false, {false, false, true}, true},
  };
  for (const auto& c : cases) {
    ItemSelector s{model, collation};
    s.AddAutoCombo(L"Ctrl + F12");
    Box b{s};
    // After "n" the current match is entry 6, so every handled Enter must carry kNotepadEntry.
    b.Play(L"n");
    s.ListDropped(c.dropped);
    // Called directly rather than through Box, so an unhandled Enter does not go on to RunClicked.
    const SelectorReply reply = s.KeyDown(kVkReturn, c.modifiers, b.edit);
    EXPECT_EQ(reply.handled, c.handled) << c.name;
    EXPECT_EQ(reply.run, c.handled ? std::optional<int>(kNotepadEntry) : std::nullopt) << c.name;
  }
}

TEST_F(SelectorTest, EscCancelAndTheList) {
  box.Play(L"n");
  // With the list closed, Esc acts as the cancel. With the list open it only empties the box, as
  // the last TypingCompletes case shows.
  selector.ListDropped(false);
  // Esc with the list closed is the dialog's cancel key: the selector hides.
  box.Press(kVkEscape);
  EXPECT_TRUE(box.closed);
  EXPECT_EQ(Render(box.edit), L"|");
  EXPECT_EQ(selector.View().listIndex, -1);
  // The list stays, and a refused character after a cancel finds the empty
  // remembered state.
  EXPECT_EQ(selector.List().Count(), 24);
  box.Play(L"x");
  EXPECT_EQ(Render(box.edit), L"|");
  EXPECT_EQ(box.beeps, 1);

  // closed latches in Box, so it is cleared before the second round.
  box.closed = false;
  box.Play(L"n");
  // CancelClicked clears the box, the list state and the current match, as Esc did above.
  EXPECT_TRUE(selector.CancelClicked().close);
  EXPECT_EQ(selector.View().box, BoxText{});
  EXPECT_FALSE(selector.View().dropped);
  EXPECT_EQ(selector.CurrentMatch(), -1);
}

TEST_F(SelectorTest, PickedEntryIsTheOneThatRuns) {
  // Equal titles differ only by their place in the list: what the user picked
  // runs, not the first of them.
  for (int picked : {kSecondPaint, kThirdPaint}) {
    ItemSelector s{model, collation};
    s.AddAutoCombo(L"Ctrl + F12");
    Box b{s};
    b.Play(L"p");
    b.Apply(s.ListPicked(picked));
    // Item codes index model.Items, so details[0] is the picked item's path: paint2.exe for entry
    // 9 and paint3.exe for entry 10.
    EXPECT_EQ(s.View().details[0], model.Items[static_cast<size_t>(s.List().Code(picked))].Pth);
    b.Press(kVkReturn);
    ASSERT_TRUE(b.run.has_value());
    EXPECT_EQ(s.RunAutoCombo(*b.run, false).item, s.List().Code(picked));
  }
}

TEST_F(SelectorTest, NoSelectorHotKeyMeansNoList) {
  // An empty hot-key text builds no entries. Every character is then refused, and Enter yields
  // only Beep.
  selector.AddAutoCombo(L"");
  EXPECT_EQ(selector.List().Count(), 0);
  box.Play(L"n");
  EXPECT_EQ(Render(box.edit), L"|");
  EXPECT_EQ(box.beeps, 1);
  box.Press(kVkReturn);
  ASSERT_TRUE(box.run.has_value());
  EXPECT_EQ(selector.RunAutoCombo(*box.run, false).command, SelectorCommand::Beep);
}

TEST_F(SelectorTest, ModelChangedUnderTheList) {
  // The editor may remove items and pages before the list is rebuilt.
  box.Play(L"3");
  // Codes are taken while the model is whole: "3" matches the page-3 entry, and after Esc, "n"
  // matches Notepad's entry.
  const int pageEntry = selector.CurrentMatch();
  box.Play(L"{ESC}n");
  const int itemEntry = selector.CurrentMatch();
  // Cut to one item and one page with a count of 1, so item 1 and page 3 now lie outside the
  // model.
  model.Items.resize(1);
  model.Pages.resize(1);
  model.Pages[0].Count = 1;
  // A target the model no longer holds gives Nothing, while an index past the list itself, such as
  // 999, gives Beep.
  EXPECT_EQ(selector.RunAutoCombo(itemEntry, false).command, SelectorCommand::Nothing);
  EXPECT_EQ(selector.ChangeAutoCombo(itemEntry), SelectorDetails{});
  EXPECT_EQ(selector.RunAutoCombo(pageEntry, false).command, SelectorCommand::Nothing);
  EXPECT_EQ(selector.RunAutoCombo(999, false).command, SelectorCommand::Beep);
}

TEST(SelectorList, LargeAndAwkwardTitles) {
  SimpleCollation collation;
  LauncherModel model;
  // A single page whose count covers all 10001 items.
  model.Pages = {PageEntry{0, 100, 15, 0, 10001}};
  for (int i = 0; i < 10000; ++i) model.Items.push_back(MakeItem(L"Same", L"same" + std::to_wstring(i)));
  // 254 characters: "L" then 253 x's.
  const std::wstring longTitle = L"L" + std::wstring(253, L'x');
  model.Items.push_back(MakeItem(longTitle, L"long.exe"));
  ItemSelector s{model, collation};
  s.AddAutoCombo(L"F12");

  // One page entry, one separator, 10001 titles, and 11 entries for the command groups and their
  // separators.
  EXPECT_EQ(s.List().Count(), 1 + 1 + 10001 + 11);
  // Ten thousand equal titles after the long one, in item order: the first
  // is found and runs.
  EXPECT_EQ(s.List().Code(2), 10000);
  EXPECT_EQ(s.List().Code(3), 0);
  // The equal titles keep item order, so entries 3 to 10002 carry codes 0 to 9999.
  EXPECT_EQ(s.List().Code(10002), 9999);
  Box b{s};
  b.Play(L"sa");
  // Completion replaces the typed letters with the entry's own text, so "sa" shows as "Sa".
  EXPECT_EQ(Render(b.edit), L"Sa[me]");
  b.Press(kVkReturn);
  EXPECT_EQ(s.RunAutoCombo(*b.run, false).item, 0);

  Box l{s};
  l.Play(L"l");
  EXPECT_EQ(l.edit.text, longTitle);
  // Completing from "l" selects everything after the first character, 253 characters.
  EXPECT_EQ(l.edit.selLength, 253);
}

TEST(SelectorList, SearchesAgreeWithAScanWhateverTheLocaleOrder) {
  // Word sorting ignores hyphens, so the titles beginning with "co-" do not
  // lie together in the list; the searches must still give the first of them.
  class WordSort : public SimpleCollation {
   public:
    // Removes every hyphen before comparing, so "co-z" sorts as "coz" and the hyphenated titles
    // spread among the others.
    int Compare(std::wstring_view a, std::wstring_view b) override {
      auto strip = [](std::wstring_view t) {
        std::wstring s;
        for (wchar_t c : t)
          if (c != L'-') s += c;
        return s;
      };
      return SimpleCollation::Compare(strip(a), strip(b));
    }
  } collation;
  LauncherModel model;
  for (const wchar_t* t : {L"co-z", L"cop", L"Co-op", L"coop", L"CO-OP", L"c", L"co", L"-co", L"0 x", L"@e"})
    model.Items.push_back(MakeItem(t, L"x"));
  model.Pages = {PageEntry{0, 100, 15, 0, 10}};
  SelectorList list(collation);
  list.AddAutoCombo(model, L"F12");

  // Reference answer: the first entry, in list order, whose folded text starts with the folded
  // prefix. An empty prefix always gives -1.
  auto scanPrefix = [&](const std::wstring& p) {
    const std::wstring fp = collation.Fold(p);
    for (int i = 0; i < list.Count(); ++i)
      if (!p.empty() && collation.Fold(list.Text(i)).starts_with(fp)) return i;
    return -1;
  };
  // Reference answer: the first entry whose whole folded text equals the folded probe.
  auto scanExact = [&](const std::wstring& p) {
    for (int i = 0; i < list.Count(); ++i)
      if (collation.Fold(list.Text(i)) == collation.Fold(p)) return i;
    return -1;
  };
  // Every prefix of every entry's text, from the empty one to the whole text, is checked against
  // both scans.
  for (const auto& entry : list.Entries()) {
    for (size_t n = 0; n <= entry.text.size(); ++n) {
      const std::wstring p = entry.text.substr(0, n);
      EXPECT_EQ(list.FindPrefix(p), scanPrefix(p)) << p.size();
      EXPECT_EQ(list.FindExact(p), scanExact(p)) << p.size();
    }
  }
  // Checked on its own as well: with hyphens ignored in sorting, the first title starting "co-"
  // need not sit next to the others.
  EXPECT_EQ(list.FindPrefix(L"co-"), scanPrefix(L"co-"));
  EXPECT_EQ(list.FindPrefix(L"nothing"), -1);
}
