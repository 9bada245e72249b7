// frmMnu: the hidden window that holds the pop-up menus. A menu is built from
// the core's entries each time it pops up; its command ids are positions in
// that one menu's table, so no two entries of a menu can share an id however
// long its lists grow. With icons on, frmMnu measures and draws the item
// menu's entries (the menu's owner passes WM_MEASUREITEM and WM_DRAWITEM on).
#pragma once

#include <optional>
#include <vector>

#include "core/menu/icons.h"
#include "core/menu/item_menu.h"
#include "win/menu/owner_draw.h"
#include "win/platform/handles.h"
#include "win/platform/window_base.h"

namespace win {

struct BuiltMenu {
  UniqueHmenu menu;
  // The entry behind each command id: id n is table[n - 1].
  std::vector<const core::MenuEntry*> table;
  // The entries the program draws: item data n is drawn[n - 1].
  std::vector<const core::MenuEntry*> drawn;
  const core::MenuEntry* Chosen(int id) const {
    return id >= 1 && static_cast<size_t>(id) <= table.size() ? table[static_cast<size_t>(id) - 1] : nullptr;
  }
  const core::MenuEntry* Drawn(ULONG_PTR data) const {
    return data >= 1 && data <= drawn.size() ? drawn[data - 1] : nullptr;
  }
};

// The menu as the system shows it; the entries must outlive it. The first
// ownerDrawn entries of the top level are drawn by the program.
BuiltMenu BuildMenu(const std::vector<core::MenuEntry>& entries, size_t ownerDrawn = 0);

class frmMnu : public WindowBase<frmMnu> {
 public:
  bool Load();
  void Unload() {
    UnhookMenuWindow();
    Destroy();
  }

  // Icon menus from now on, in this look, with the system colours of now.
  void HookMenuWindow(const core::MenuLook& look, int dpi);
  void UnhookMenuWindow() { m_paint.reset(); }
  bool Hooked() const { return m_paint.has_value(); }
  // Where the entries' icons come from; it must outlive the window.
  void SetIcons(const core::IconTable* icons) { m_icons = icons; }

  // The chosen entry; nothing when the menu was closed. An icon menu is drawn
  // by the program while hooked; owner must pass the drawing messages here.
  std::optional<core::MenuEntry> Track(const std::vector<core::MenuEntry>& entries, HWND owner, POINT at,
                                       bool iconMenu = false);
  // The menu Track would show, kept until the next one: what the drawing
  // messages refer to.
  const BuiltMenu& Prepare(const std::vector<core::MenuEntry>& entries, bool iconMenu);

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_MEASUREITEM and WM_DRAWITEM as the menu's owner hears them, handed
  // over by a direct call: a long menu sends two for each entry. True when
  // the entry is one of the program's.
  bool OnOwnerDraw(UINT message, LPARAM lParam);

 private:
  OwnerDrawEntry EntryToDraw(const core::MenuEntry& entry) const;
  bool OnMeasureItem(MEASUREITEMSTRUCT& measure);
  bool OnDrawItem(const DRAWITEMSTRUCT& draw);

  std::optional<MenuPaint> m_paint;
  const core::IconTable* m_icons = nullptr;
  BuiltMenu m_prepared;
  const BuiltMenu* m_current = nullptr;  // the menu up now
};

}  // namespace win
