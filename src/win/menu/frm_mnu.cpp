#include "win/menu/frm_mnu.h"

#include <utility>

#include "win/menu/icon_source.h"
#include "win/platform/layout.h"
#include "win/platform/owner.h"

namespace win {

namespace {

// Menu command ids are 16 bits wide in WM_COMMAND; entries past that are shown
// but cannot be chosen.
constexpr size_t kMaxCommands = 0xFFFE;

UINT BreakFlags(core::MenuBreak brk) {
  switch (brk) {
    case core::MenuBreak::Column: return MFT_MENUBREAK;
    case core::MenuBreak::ColumnWithBar: return MFT_MENUBARBREAK;
    case core::MenuBreak::None: break;
  }
  return 0;
}

void Fill(HMENU menu, const std::vector<core::MenuEntry>& entries, BuiltMenu& built, size_t ownerDrawn = 0) {
  for (size_t position = 0; position < entries.size(); ++position) {
    const core::MenuEntry& entry = entries[position];
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
    info.fType = BreakFlags(entry.brk);
    info.fState = entry.checked ? MFS_CHECKED : 0;
    std::wstring caption;
    if (entry.IsSeparator()) {
      info.fType |= MFT_SEPARATOR;
    } else {
      caption = core::PlainCaption(entry);
      info.fMask |= MIIM_STRING;
      info.dwTypeData = caption.data();
    }
    const bool hasSubmenu = entry.kind == core::EntryKind::Submenu || entry.kind == core::EntryKind::Extended;
    if (hasSubmenu) {
      HMENU sub = CreatePopupMenu();  // owned by its parent from here on
      Fill(sub, entry.submenu, built);
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = sub;
    } else if (!entry.IsSeparator() && built.table.size() < kMaxCommands) {
      built.table.push_back(&entry);
      info.wID = static_cast<UINT>(built.table.size());
    }
    if (position < ownerDrawn) {
      // The text stays for the keyboard's mnemonics; the program draws the rest.
      built.drawn.push_back(&entry);
      info.fType |= MFT_OWNERDRAW;
      info.fMask |= MIIM_DATA;
      info.dwItemData = built.drawn.size();
    }
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
  }
}

}  // namespace

BuiltMenu BuildMenu(const std::vector<core::MenuEntry>& entries, size_t ownerDrawn) {
  BuiltMenu built;
  built.menu.reset(CreatePopupMenu());
  if (built.menu) Fill(built.menu.get(), entries, built, ownerDrawn);
  return built;
}

bool frmMnu::Load() {
  if (Hwnd()) return true;
  RegisterClassOnce(L"TovrelMnu");
  return CreateWin(0, L"TovrelMnu", L"frmMnu", WS_POPUP, 0, 0, 0, 0, HiddenOwner()) != nullptr;
}

void frmMnu::HookMenuWindow(const core::MenuLook& look, int dpi) {
  m_paint.reset();  // one menu font at a time
  m_paint.emplace(MenuPaint::Install(look, dpi));
}

const BuiltMenu& frmMnu::Prepare(const std::vector<core::MenuEntry>& entries, bool iconMenu) {
  m_prepared = BuildMenu(entries, iconMenu && m_paint ? core::OwnerDrawnCount(entries.size()) : 0);
  m_current = &m_prepared;
  return m_prepared;
}

std::optional<core::MenuEntry> frmMnu::Track(const std::vector<core::MenuEntry>& entries, HWND owner, POINT at,
                                             bool iconMenu) {
  if (m_paint && iconMenu) {
    // The menu opens on the owner's monitor, whose DPI may have changed; the colours stay.
    const int dpi = DpiOf(owner);
    if (dpi != m_paint->Dpi()) {
      const core::MenuLook look = m_paint->Look();
      const MenuColours colours = m_paint->Colours();
      m_paint.reset();
      m_paint.emplace(look, colours, dpi);
    }
  }
  const BuiltMenu built = BuildMenu(entries, iconMenu && m_paint ? core::OwnerDrawnCount(entries.size()) : 0);
  const BuiltMenu* previous = std::exchange(m_current, &built);
  // Without the foreground the menu would not close on a click elsewhere.
  SetForegroundWindow(owner);
  const int chosen = static_cast<int>(TrackPopupMenu(
      built.menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  m_current = previous;
  const core::MenuEntry* entry = built.Chosen(chosen);
  if (!entry) return std::nullopt;
  return *entry;
}

OwnerDrawEntry frmMnu::EntryToDraw(const core::MenuEntry& entry) const {
  OwnerDrawEntry drawn;
  drawn.separator = entry.IsSeparator();
  // Entries of no item (help, extended menu) have a caption and no key text.
  const bool item = entry.kind == core::EntryKind::Item;
  drawn.itemIndex = item ? entry.index : -1;
  drawn.caption = entry.title;
  drawn.keyText = entry.keyText;
  if (item && m_icons) drawn.icon = ToHicon(m_icons->ForItem(entry.index, entry.revision));
  return drawn;
}

bool frmMnu::OnMeasureItem(MEASUREITEMSTRUCT& measure) {
  if (measure.CtlType != ODT_MENU || !m_current || !m_paint) return false;
  const core::MenuEntry* entry = m_current->Drawn(measure.itemData);
  if (!entry) return false;
  MeasureMenuEntry(m_paint->MeasuringDc(), EntryToDraw(*entry), *m_paint, measure);
  return true;
}

bool frmMnu::OnDrawItem(const DRAWITEMSTRUCT& draw) {
  if (draw.CtlType != ODT_MENU || !m_current || !m_paint) return false;
  const core::MenuEntry* entry = m_current->Drawn(draw.itemData);
  if (!entry) return false;
  DrawMenuEntry(draw, EntryToDraw(*entry), *m_paint);
  return true;
}

bool frmMnu::OnOwnerDraw(UINT message, LPARAM lParam) {
  if (message == WM_MEASUREITEM) return OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
  if (message == WM_DRAWITEM) return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  return false;
}

LRESULT frmMnu::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      if (OnOwnerDraw(message, lParam)) return TRUE;
      break;
    case WM_CLOSE: return 0;  // a close request from outside would leave the menus undrawn
    default: break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace win
