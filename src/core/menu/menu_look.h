// How an owner-drawn item menu entry is measured and laid out: the sizes and
// offsets are for 96 DPI and scale with the DPI the menu is shown at.
#pragma once

#include <string>
#include <string_view>

namespace core {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

enum class MenuType { Normal = 0, VB = 1, Cool = 2 };

inline constexpr int kSolidBrush = -1;  // 0 to 5 are the system hatch styles

struct MenuLook {
  MenuType type = MenuType::Normal;
  int brush = kSolidBrush;
  bool operator==(const MenuLook&) const = default;
};

// [IconMenu] MenuType and BrushType; a value out of range takes the default.
MenuLook MenuLookFrom(int menuType, int brushType);

int ScaleForDpi(int pixelsAt96, int dpi);

// The entry's text as measured for its width: tag, caption, a blank, key text.
std::wstring MeasuredText(int itemIndex, const std::wstring& caption, const std::wstring& keyText);

// What a one-line text drawn with its mnemonic shows: each "&" stands for
// the character after it ("&&" for one "&"); one at the very end shows.
std::wstring ShownText(std::wstring_view text);

struct EntrySize {
  int width = 0;
  int height = 0;
  bool operator==(const EntrySize&) const = default;
};

// textWidth: the measured single-line width of MeasuredText in the menu's font.
EntrySize MeasureEntry(bool separator, int textWidth, int dpi);

// The same, and never narrower than the drawing needs: the caption at +22,
// a blank, and the key text ending 10 short of the right edge. Measured from
// the whole text alone, a long caption with a long hot key would overlap it.
struct DrawnWidths {
  int caption = 0, blank = 0, keyText = 0;
};
EntrySize MeasureEntry(bool separator, int textWidth, const DrawnWidths& drawn, int dpi);

enum class TextColour { MenuText, SelectedText };
enum class FrameEdge { None, Raised, FlatSunken };

struct EntryDrawing {
  PixelRect background;  // filled with the menu colour first
  bool separator = false;
  PixelRect separatorEdge;  // a raised inner edge, top and bottom sides: an etched line
  bool fillSelection = false;
  PixelRect selection;
  int brush = kSolidBrush;
  TextColour textColour = TextColour::MenuText;
  PixelRect caption;  // one line, left-aligned, vertically centred
  PixelRect keyText;  // one line, right-aligned, vertically centred
  int iconLeft = 0, iconTop = 0;
  FrameEdge frame = FrameEdge::None;
  PixelRect frameRect;
};

EntryDrawing DrawEntry(const PixelRect& item, bool separator, bool selected, const MenuLook& look, int dpi);

}  // namespace core
