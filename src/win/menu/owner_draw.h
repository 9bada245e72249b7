// The owner-drawn item menu: reading an entry's text from the menu, measuring
// an entry (WM_MEASUREITEM) and drawing it (WM_DRAWITEM) in the chosen look.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/menu/icons.h"
#include "core/menu/menu_look.h"
#include "win/platform/handles.h"

namespace win {

// The entry's text as the menu holds it, read by command identifier through
// the 128-character buffer; and its parts.
std::wstring GetMenuText(HMENU menu, UINT id);
std::wstring GetMenuTag(HMENU menu, UINT id);
std::wstring GetMenuCaption(HMENU menu, UINT id);
std::wstring GetMenuKeyText(HMENU menu, UINT id);
bool IsSeparator(HMENU menu, UINT id);

// What an owner-drawn entry shows.
struct OwnerDrawEntry {
  bool separator = false;
  int itemIndex = -1;  // -1 for entries of no item (the help entry)
  std::wstring_view caption;  // both seen, not kept: drawn while the menu's entries live
  std::wstring_view keyText;
  HICON icon = nullptr;  // owned by the icon table
};

struct MenuColours {
  COLORREF background = 0, selection = 0, text = 0, selectedText = 0;
};

// The look of the menu as it was when owner drawing was switched on: the
// style, the brush, the system colours of that moment and the menu font.
class MenuPaint {
 public:
  MenuPaint() = default;
  // Reads the four system colours now; later changes are seen at the next install.
  static MenuPaint Install(const core::MenuLook& look, int dpi);
  MenuPaint(const core::MenuLook& look, const MenuColours& colours, int dpi);

  const core::MenuLook& Look() const { return m_look; }
  const MenuColours& Colours() const { return m_colours; }
  int Dpi() const { return m_dpi; }
  int IconSize() const { return m_iconSize; }
  HFONT Font() const { return m_font.get(); }
  // A device context with the menu font selected, kept for measuring: a
  // long menu measures every entry, and a context of its own per entry
  // costs more than the measuring.
  HDC MeasuringDc() const { return m_measuring.get(); }
  // The brushes every entry is filled with, made once.
  HBRUSH Background() const { return m_background.get(); }
  HBRUSH Selection() const { return m_selection.get(); }
  // Widths in the menu font of what every entry has: the blank and the digits of a tag.
  int BlankWidth() const { return m_blank; }
  int TagWidth(int itemIndex) const;
  // The frame an unselected entry of the "VB" and "Cool" styles gets (a flat
  // sunken edge), drawn as the one-colour frame it is where the system draws
  // it so (told by drawing it once): the edge costs several times the frame.
  // Null where it is more than that.
  HBRUSH FlatFrame() const { return m_flatFrame.get(); }

 private:
  core::MenuLook m_look;
  MenuColours m_colours;
  int m_dpi = 96;
  int m_iconSize = 16;
  UniqueHfont m_font;
  UniqueHdc m_measuring;  // after the font: it goes first
  UniqueHbrush m_background, m_selection, m_flatFrame;
  int m_blank = 0;
  int m_digits[10] = {};
};

// WM_MEASUREITEM: the width and height to put into the MEASUREITEMSTRUCT.
// dc: any device context of the menu's window (the paint's measuring one
// will do); the menu font is selected for the measuring. The width of the
// whole entry text is the sum of its parts' widths (tag, caption, blank, key).
SIZE MeasureMenuEntry(HDC dc, const OwnerDrawEntry& entry, const MenuPaint& paint);
void MeasureMenuEntry(HDC dc, const OwnerDrawEntry& entry, const MenuPaint& paint, MEASUREITEMSTRUCT& measure);

// WM_DRAWITEM: draws the whole entry into rect.
void DrawMenuEntry(HDC dc, const RECT& rect, bool selected, const OwnerDrawEntry& entry, const MenuPaint& paint);
void DrawMenuEntry(const DRAWITEMSTRUCT& draw, const OwnerDrawEntry& entry, const MenuPaint& paint);

// The etched line of a separator entry; nothing without a device context.
void DrawSeparator(HDC dc, const RECT& rect, int dpi);

// The icon of the item a tag names, at the icon size of the paint.
void MyDrawIcon(HDC dc, int left, int top, const std::wstring& tag, const core::IconTable& icons,
                const MenuPaint& paint);

}  // namespace win
