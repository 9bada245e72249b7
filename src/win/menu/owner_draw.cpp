#include "win/menu/owner_draw.h"

#include <optional>

#include "core/menu/item_menu.h"

#include "win/menu/icon_source.h"

namespace win {

namespace {

RECT ToRect(const core::PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }
core::PixelRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }


HFONT MenuFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return nullptr;
  HDC screen = GetDC(nullptr);
  const int systemDpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  metrics.lfMenuFont.lfHeight = MulDiv(metrics.lfMenuFont.lfHeight, dpi, systemDpi);
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

// The colour of a flat sunken edge when the system draws it as a frame of
// one colour, nothing else inside: an edge drawn on a small bitmap, read back.
std::optional<COLORREF> FlatEdgeColour() {
  constexpr int kSize = 4;
  constexpr COLORREF kBlank = RGB(1, 2, 3);
  UniqueHdc dc(CreateCompatibleDC(nullptr));
  HDC screen = GetDC(nullptr);
  UniqueHbitmap bitmap(screen ? CreateCompatibleBitmap(screen, kSize, kSize) : nullptr);
  if (screen) ReleaseDC(nullptr, screen);
  if (!dc || !bitmap) return std::nullopt;
  SelectScope select(dc.get(), bitmap.get());
  RECT rect{0, 0, kSize, kSize};
  UniqueHbrush blank(CreateSolidBrush(kBlank));
  FillRect(dc.get(), &rect, blank.get());
  DrawEdge(dc.get(), &rect, BDR_SUNKENINNER, BF_RECT | BF_FLAT);
  const COLORREF colour = GetPixel(dc.get(), 0, 0);
  if (colour == kBlank || colour == CLR_INVALID) return std::nullopt;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool border = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      if (GetPixel(dc.get(), x, y) != (border ? colour : kBlank)) return std::nullopt;
    }
  return colour;
}

// The key text right-aligned on the caption's line. Without a mnemonic in it
// it is put out directly on the line the caption's drawing used: one-line
// drawing measures the text first, which a long menu pays for on every
// entry. captionBottom: 0 when unknown.
void DrawKeyText(HDC dc, RECT rect, std::wstring_view text, int captionBottom) {
  TEXTMETRICW metrics{};
  if (captionBottom <= 0 || text.find(L'&') != std::wstring_view::npos || !GetTextMetricsW(dc, &metrics)) {
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    return;
  }
  const UINT align = SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_NOUPDATECP);
  ExtTextOutW(dc, rect.right, rect.top + captionBottom - metrics.tmHeight, ETO_CLIPPED, &rect, text.data(),
              static_cast<UINT>(text.size()), nullptr);
  SetTextAlign(dc, align);
}

class SelectFont {
 public:
  SelectFont(HDC dc, HFONT font) : m_dc(dc), m_old(font ? SelectObject(dc, font) : nullptr) {}
  ~SelectFont() {
    if (m_old) SelectObject(m_dc, m_old);
  }
  SelectFont(const SelectFont&) = delete;
  SelectFont& operator=(const SelectFont&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

}  // namespace

std::wstring GetMenuText(HMENU menu, UINT id) {
  wchar_t buffer[core::kMenuTextBuffer] = {};
  const int length = GetMenuStringW(menu, id, buffer, static_cast<int>(core::kMenuTextBuffer), MF_BYCOMMAND);
  return core::GetMenuText(std::wstring_view(buffer, length > 0 ? static_cast<size_t>(length) : 0));
}

std::wstring GetMenuTag(HMENU menu, UINT id) { return core::GetMenuTag(GetMenuText(menu, id)); }
std::wstring GetMenuCaption(HMENU menu, UINT id) { return core::GetMenuCaption(GetMenuText(menu, id)); }
std::wstring GetMenuKeyText(HMENU menu, UINT id) { return core::GetMenuKeyText(GetMenuText(menu, id)); }

bool IsSeparator(HMENU menu, UINT id) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  return GetMenuItemInfoW(menu, id, FALSE, &info) && (info.fType & MFT_SEPARATOR);
}

MenuPaint MenuPaint::Install(const core::MenuLook& look, int dpi) {
  return MenuPaint(look,
                   {GetSysColor(COLOR_MENU), GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_MENUTEXT),
                    GetSysColor(COLOR_HIGHLIGHTTEXT)},
                   dpi);
}

MenuPaint::MenuPaint(const core::MenuLook& look, const MenuColours& colours, int dpi)
    : m_look(look),
      m_colours(colours),
      m_dpi(dpi),
      m_iconSize(SmallIconSize(dpi)),
      m_font(MenuFont(dpi)),
      m_measuring(CreateCompatibleDC(nullptr)),
      m_background(CreateSolidBrush(colours.background)),
      m_selection(look.brush == core::kSolidBrush ? CreateSolidBrush(colours.selection)
                                                   : CreateHatchBrush(look.brush, colours.selection)) {
  if (!m_measuring || !m_font) return;
  SelectObject(m_measuring.get(), m_font.get());
  auto width = [this](const wchar_t* text) {
    SIZE size{};
    return GetTextExtentPoint32W(m_measuring.get(), text, 1, &size) ? static_cast<int>(size.cx) : 0;
  };
  m_blank = width(L" ");
  for (int d = 0; d < 10; ++d) m_digits[d] = width(std::wstring(1, static_cast<wchar_t>(L'0' + d)).c_str());
  if (look.type != core::MenuType::Normal)
    if (const auto colour = FlatEdgeColour()) m_flatFrame.reset(CreateSolidBrush(*colour));
}

int MenuPaint::TagWidth(int itemIndex) const {
  if (itemIndex < 0) return 0;
  // An extent is the sum of its characters' advances.
  int width = 0;
  for (wchar_t digit : core::EntryTag(itemIndex)) width += m_digits[digit - L'0'];
  return width;
}

SIZE MeasureMenuEntry(HDC dc, const OwnerDrawEntry& entry, const MenuPaint& paint) {
  int textWidth = 0;
  core::DrawnWidths drawn;
  if (!entry.separator && dc) {
    SelectFont font(dc, paint.Font());
    // As wide as one line drawn with its mnemonic: the extent of what it shows
    // (a long menu measures every entry; the extent is the cheaper call).
    auto width = [dc](std::wstring_view text) {
      const std::wstring shown = core::ShownText(text);
      SIZE size{};
      if (shown.empty() || !GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size)) return 0;
      return static_cast<int>(size.cx);
    };
    // The caption, the costly part, is measured once.
    const int blank = paint.BlankWidth();
    drawn = {width(entry.caption), entry.keyText.empty() ? 0 : blank, width(entry.keyText)};
    textWidth = paint.TagWidth(entry.itemIndex) + drawn.caption + blank + drawn.keyText;
  }
  const core::EntrySize size = core::MeasureEntry(entry.separator, textWidth, drawn, paint.Dpi());
  return {size.width, size.height};
}

void MeasureMenuEntry(HDC dc, const OwnerDrawEntry& entry, const MenuPaint& paint, MEASUREITEMSTRUCT& measure) {
  const SIZE size = MeasureMenuEntry(dc, entry, paint);
  measure.itemWidth = static_cast<UINT>(size.cx);
  measure.itemHeight = static_cast<UINT>(size.cy);
}

void DrawSeparator(HDC dc, const RECT& rect, int dpi) {
  if (!dc) return;
  const core::EntryDrawing d = core::DrawEntry(FromRect(rect), true, false, {}, dpi);
  RECT edge = ToRect(d.separatorEdge);
  DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_TOP | BF_BOTTOM);
}

void DrawMenuEntry(HDC dc, const RECT& rect, bool selected, const OwnerDrawEntry& entry, const MenuPaint& paint) {
  if (!dc) return;
  const core::EntryDrawing d = core::DrawEntry(FromRect(rect), entry.separator, selected, paint.Look(), paint.Dpi());
  const MenuColours& colours = paint.Colours();
  SetBkMode(dc, TRANSPARENT);
  const RECT background = ToRect(d.background);
  FillRect(dc, &background, paint.Background());
  if (d.separator) {
    DrawSeparator(dc, rect, paint.Dpi());
    return;
  }
  if (d.fillSelection) {
    const RECT selection = ToRect(d.selection);
    FillRect(dc, &selection, paint.Selection());
  }
  if (d.textColour == core::TextColour::SelectedText) SetTextColor(dc, colours.selectedText);
  if (d.textColour == core::TextColour::MenuText) SetTextColor(dc, colours.text);
  RECT caption = ToRect(d.caption), keyText = ToRect(d.keyText);
  // With DT_VCENTER the result is where the line's bottom went.
  const int captionBottom = DrawTextW(dc, entry.caption.data(), static_cast<int>(entry.caption.size()), &caption,
                                      DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!entry.keyText.empty()) DrawKeyText(dc, keyText, entry.keyText, entry.caption.empty() ? 0 : captionBottom);
  if (entry.icon)
    DrawIconEx(dc, d.iconLeft, d.iconTop, entry.icon, paint.IconSize(), paint.IconSize(), 0, nullptr, DI_NORMAL);
  if (d.frame != core::FrameEdge::None) {
    RECT frame = ToRect(d.frameRect);
    if (d.frame == core::FrameEdge::Raised)
      DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);
    else if (paint.FlatFrame())
      FrameRect(dc, &frame, paint.FlatFrame());
    else
      DrawEdge(dc, &frame, BDR_SUNKENINNER, BF_RECT | BF_FLAT);
  }
}

void DrawMenuEntry(const DRAWITEMSTRUCT& draw, const OwnerDrawEntry& entry, const MenuPaint& paint) {
  if (draw.CtlType != ODT_MENU) return;
  DrawMenuEntry(draw.hDC, draw.rcItem, (draw.itemState & ODS_SELECTED) != 0, entry, paint);
}

void MyDrawIcon(HDC dc, int left, int top, const std::wstring& tag, const core::IconTable& icons,
                const MenuPaint& paint) {
  const HICON icon = ToHicon(icons.ForTag(tag));
  if (dc && icon) DrawIconEx(dc, left, top, icon, paint.IconSize(), paint.IconSize(), 0, nullptr, DI_NORMAL);
}

}  // namespace win
