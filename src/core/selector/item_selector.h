// The item selector frmKey as decisions: the list, the title box's text with
// its caret and selection, the completion rules, and what running an entry
// does. The window only shows View() and reports what the user did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/exec/keys.h"
#include "core/selector/selector_list.h"
#include "core/settings/launcher_model.h"

namespace core {

// Key codes the title box reacts to, with the system's values (the rest
// are the key routines').
inline constexpr int kVkEnd = 35;
inline constexpr int kVkHome = 36;
inline constexpr int kVkLeft = 37;
inline constexpr int kVkUp = 38;
inline constexpr int kVkRight = 39;
inline constexpr int kVkDown = 40;
inline constexpr int kVkInsert = 45;
inline constexpr int kVkApps = 93;
inline constexpr int kVkF4 = 115;
inline constexpr int kVkProcessKey = 229;  // a key the input method took

// The title box as the edit control holds it (positions in UTF-16 units).
struct BoxText {
  std::wstring text;
  int selStart = 0;   // the caret when nothing is selected
  int selLength = 0;
  bool operator==(const BoxText&) const = default;
};

// Everything frmKey shows.
struct SelectorView {
  BoxText box;
  int listIndex = -1;    // the list's selected entry, scrolled into view
  bool dropped = false;  // the drop-down list is open
  SelectorDetails details;  // txtData[0] to txtData[2]
};

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// What the window does after an event.
struct SelectorReply {
  bool refresh = false;  // show View() again
  bool beep = false;
  bool handled = false;  // the key is used up
  // Hide the selector, let pending events run, enable the edge window again.
  bool close = false;
  // After closing: RunAutoCombo with this list index.
  std::optional<int> run;
};

enum class SelectorCommand {
  Nothing,
  Beep,
  RunItem,       // the item through RunItem, as a menu choice runs it
  ShowPageMenu,  // the page's item menu at the top-left screen corner
  ExMenu,        // the extended submenu over the edge window at (0, 0)
  Launcher,      // as the control menu's "ランチャー設定(&L)"
  Batch,         // as "バッチ処理(&K)"
  Option,        // as "オプション設定(&O)"
  TovrelEnd,     // unload the launcher settings form: the program ends
  WinExit,
};

struct SelectorAction {
  SelectorCommand command = SelectorCommand::Nothing;
  int item = -1;       // RunItem: the index in Items
  int page = -1;       // ShowPageMenu
  bool shift = false;  // ShowPageMenu: the menu's Shift flag
  int exitType = 0;    // WinExit: 0 shut down, 1 restart, 2 log off; +4 forced
  bool operator==(const SelectorAction&) const = default;
};

class ItemSelector {
 public:
  ItemSelector(const LauncherModel& model, Collation& collation) : m_model(model), m_list(collation) {}

  void AddAutoCombo(const std::wstring& selectorHotKey);
  const SelectorList& List() const { return m_list; }
  const SelectorView& View() const { return m_view; }
  int CurrentMatch() const { return m_match; }
  // The model's revision the list was built from; the list's item entries
  // are good only while it is the model's.
  std::uint64_t Revision() const { return m_revision; }
  bool Current() const { return m_revision == m_model.Revision(); }

  // An item of a list built from an older model shows nothing.
  SelectorDetails ChangeAutoCombo(int index) const;
  // shiftDown: the Shift key as the entry runs. An item of a list built from
  // an older model only beeps.
  SelectorAction RunAutoCombo(int index, bool shiftDown) const;

  // A key pressed while the title box has the focus, seen first by the form.
  // now: the box as it is before the key acts.
  SelectorReply KeyDown(int virtualKey, KeyModifiers modifiers, const BoxText& now);
  // The edit control changed its own text (typing, deleting, pasting).
  SelectorReply TextChanged(const BoxText& now);
  // An entry chosen in the list (mouse or arrows); the box shows its text.
  SelectorReply ListPicked(int index);
  // The drop-down list opened or closed by itself.
  void ListDropped(bool open) { m_view.dropped = open; }
  // The input method's composition window opens and closes.
  void ImeStartComposition(const BoxText& now);
  SelectorReply ImeEndComposition(const BoxText& now);
  SelectorReply RunClicked();     // cmdRun, or Enter through the default button
  SelectorReply CancelClicked();  // cmdCancel, Esc as the cancel key, the close box

 private:
  SelectorReply Complete();
  void ClearBox();

  const LauncherModel& m_model;
  std::uint64_t m_revision = 0;
  SelectorList m_list;
  SelectorView m_view;
  std::uint16_t m_key = 0;  // the last key pressed in the box
  int m_match = -1;         // the current match
  BoxText m_accepted;       // the last accepted state of the box
  bool m_composing = false;
  std::wstring m_beforeComposition;
};

}  // namespace core
