// What the item menu offers at a place of the screen edge: the pages, the
// entries, the breaks, or what happens instead (boss killer, pass-through).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/launcher_model.h"

namespace core {

enum class MenuBreak { None, Column, ColumnWithBar };

// What an entry of one of the program's menus is.
enum class EntryKind { Separator, Item, PageTitle, Help, Extended, Cancel, Command, Submenu };

// The commands of the control and extended menus.
enum class Command {
  None,
  Launcher, Batch, Boss, WinExit, Option, End,                  // control menu
  RunFile, Dos, NewItem, NewPage, ClipCopy, ClipClear, DispMode,  // extended menu
  DispReg, Swap, Back,
};

// One entry, typed: nobody reads a caption back to learn what it stands for.
struct MenuEntry {
  EntryKind kind = EntryKind::Separator;
  // The item (Item), or the element of a command's list: the page of
  // NewItem, the exit code of WinExit, the form of ClipCopy, the mode of DispMode.
  int index = -1;
  std::wstring title;    // the caption without its hot key
  std::wstring keyText;  // the hot key, shown apart
  MenuBreak brk = MenuBreak::None;
  Command command = Command::None;
  bool checked = false;
  std::vector<MenuEntry> submenu;  // Submenu and Extended
  // The model's revision when the entry was built: an item entry of an
  // older model is neither run nor drawn with an icon.
  std::uint64_t revision = 0;
  bool IsSeparator() const { return kind == EntryKind::Separator; }
  bool operator==(const MenuEntry&) const = default;
};

inline MenuEntry MakeEntry(EntryKind kind, int index, std::wstring title, std::wstring keyText = {}) {
  MenuEntry entry;
  entry.kind = kind;
  entry.index = index;
  entry.title = std::move(title);
  entry.keyText = std::move(keyText);
  return entry;
}

// The caption a plain (not owner-drawn) menu shows: the title, a TAB and the key.
std::wstring PlainCaption(const MenuEntry& entry);

// Where the pointer is and what the program is set to, for one ShowMenu.
struct MenuRequest {
  double x = 0, y = 0;  // twips from the screen's top-left corner
  bool shift = false;   // the alternate item set
  bool moveOnly = false;
  int pinPoint = -1;  // a page to show whatever the place
};

struct MenuSettings {
  int screenWidthPx = 0, screenHeightPx = 0;
  int twipsPerPixelX = 15, twipsPerPixelY = 15;
  bool bossArmed = false;   // "ボスキラーを使う(&B)" is checked
  bool bossActive = false;  // the boss killer covers the screen
  bool splitEnabled = false;
  int splitType = 0;
  std::wstring itemCount = L"25";
  bool iconMenu = false;
  bool extendedMenu = false;  // [ExMenu] Visible
  bool droppedFiles = false;
};

enum class MenuOutcome {
  Nothing,           // a click outside the free zone, or a movement elsewhere
  SetBossKiller,
  UnSetBossKiller,
  ShowItemMenu,
  ShowExtendedMenu,  // dropped files where no page lies
  PassThrough,       // click the window below, one pixel inward
};

struct MenuPlan {
  MenuOutcome outcome = MenuOutcome::Nothing;
  int edge = 0;                    // the remembered edge after the call
  bool bringEditorToFront = false;  // a pinned page
  std::vector<MenuEntry> entries;  // the whole item menu, fixed entries included
  size_t dynamicCount = 0;         // entries before the fixed ones
  bool iconMenu = false;           // drawn with icons by the program
};

// The fixed entries at the end of the item menu.
inline constexpr wchar_t kExtendedMenuCaption[] = L"拡張メニュー(&E)";
inline constexpr wchar_t kCancelCaption[] = L"キャンセル(&C)";
inline constexpr wchar_t kHelpCaption[] = L"Tovrelの使い方(&H)";

// How many entries from the first an icon menu draws itself: all but the
// last two, which are the separator and "キャンセル(&C)" after the extended
// menu, or after the items when there is none.
inline size_t OwnerDrawnCount(size_t entryCount) { return entryCount > 2 ? entryCount - 2 : 0; }

// The entry of an item: its title after any "|" and its hot key without the
// blanks around "+".
MenuEntry ItemEntry(const Item& item, int index);
// "0000" format of an item index (the tag an owner-drawn entry carries).
std::wstring EntryTag(int index);

// Column breaks before every n-th entry (none for the first); n below 1
// changes nothing.
void SetMenuBreaks(std::vector<MenuEntry>& entries, int n, bool withBar);

class ItemMenu {
 public:
  MenuPlan ShowMenu(const MenuRequest& request, const MenuSettings& settings, const LauncherModel& model);
  int RememberedEdge() const { return m_edge; }

 private:
  int m_edge = 0;  // 0 top, 1 bottom, 2 left, 3 right
};

}  // namespace core
