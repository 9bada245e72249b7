#include "core/menu/menu_look.h"

#include <algorithm>

#include "core/menu/item_menu.h"

namespace core {

MenuLook MenuLookFrom(int menuType, int brushType) {
  MenuLook look;
  if (menuType >= 0 && menuType <= 2) look.type = static_cast<MenuType>(menuType);
  if (brushType >= kSolidBrush && brushType <= 5) look.brush = brushType;
  return look;
}

int ScaleForDpi(int pixelsAt96, int dpi) {
  if (dpi <= 0) dpi = 96;
  // Rounded half away from zero, as the system's MulDiv does.
  const long long product = static_cast<long long>(pixelsAt96) * dpi;
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

std::wstring MeasuredText(int itemIndex, const std::wstring& caption, const std::wstring& keyText) {
  return (itemIndex >= 0 ? EntryTag(itemIndex) : std::wstring()) + caption + L" " + keyText;
}

std::wstring ShownText(std::wstring_view text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

EntrySize MeasureEntry(bool separator, int textWidth, int dpi) {
  if (separator) return {0, ScaleForDpi(7, dpi)};
  // The system adds the check-mark column to what an owner-drawn entry
  // reports; a width below zero would wrap round to a huge unsigned one.
  const int width = std::max(textWidth, 0) - ScaleForDpi(15, dpi);
  return {std::max(width, 0), ScaleForDpi(18, dpi)};
}

EntrySize MeasureEntry(bool separator, int textWidth, const DrawnWidths& drawn, int dpi) {
  EntrySize size = MeasureEntry(separator, textWidth, dpi);
  if (separator) return size;
  // The system adds the same check-mark column to this width as to the other.
  const int needed = ScaleForDpi(22, dpi) + std::max(drawn.caption, 0) + std::max(drawn.blank, 0) +
                     std::max(drawn.keyText, 0) + ScaleForDpi(10, dpi) - ScaleForDpi(15, dpi);
  size.width = std::max(size.width, needed);
  return size;
}

EntryDrawing DrawEntry(const PixelRect& item, bool separator, bool selected, const MenuLook& look, int dpi) {
  auto px = [dpi](int value) { return ScaleForDpi(value, dpi); };
  EntryDrawing d;
  d.background = item;
  if (separator) {
    d.separator = true;
    const int y = item.top + (item.bottom - item.top) / 2 + px(1);
    d.separatorEdge = {item.left + px(1), y, item.right - px(1), y};
    return d;
  }
  const bool cool = look.type == MenuType::Cool;
  d.selection = item;
  if (look.type == MenuType::VB) d.selection.left += px(20);
  d.fillSelection = selected && !cool;
  d.brush = look.brush;
  // The system hands a selected entry over with the selected-text colour,
  // which is unreadable where no solid selection lies beneath it.
  d.textColour = selected && !cool && look.brush == kSolidBrush ? TextColour::SelectedText : TextColour::MenuText;
  d.caption = {item.left + px(22), item.top, item.right, item.bottom};
  d.keyText = {item.left, item.top, item.right - px(10), item.bottom};
  d.iconLeft = item.left + px(1);
  d.iconTop = item.top + px(1);
  if (look.type != MenuType::Normal) {
    d.frame = selected ? FrameEdge::Raised : FrameEdge::FlatSunken;
    d.frameRect = item;
    if (look.type == MenuType::VB) d.frameRect.right = item.left + px(19);
  }
  return d;
}

}  // namespace core
