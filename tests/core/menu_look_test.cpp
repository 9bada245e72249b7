#include <gtest/gtest.h>

#include "core/menu/menu_look.h"

using namespace core;

namespace {

TEST(MenuLook, OutOfRangeSettingsTakeTheDefaults) {
  EXPECT_EQ(MenuLookFrom(2, 5), (MenuLook{MenuType::Cool, 5}));
  EXPECT_EQ(MenuLookFrom(1, -1), (MenuLook{MenuType::VB, -1}));
  EXPECT_EQ(MenuLookFrom(3, 6), MenuLook{});
  EXPECT_EQ(MenuLookFrom(-1, -2), MenuLook{});
}

TEST(MenuLook, Measure) {
  struct Case {
    bool separator;
    int textWidth, dpi;
    EntrySize size;
  };
  const Case cases[] = {
      {true, 300, 96, {0, 7}},  // a separator never widens the menu
      {true, 0, 192, {0, 14}},
      {false, 100, 96, {85, 18}},
      {false, 100, 144, {77, 27}},
      {false, 10, 96, {0, 18}},   // never below zero
      {false, -4, 96, {0, 18}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MeasureEntry(c.separator, c.textWidth, c.dpi), c.size) << c.textWidth << " at " << c.dpi;
  EXPECT_EQ(MeasuredText(7, L"My Tool", L"Ctrl+T"), L"0007My Tool Ctrl+T");
  // Never narrower than caption and key text side by side: 22 + 80 + 3 + 60 + 10 - 15.
  EXPECT_EQ(MeasureEntry(false, 150, DrawnWidths{80, 3, 60}, 96), (EntrySize{160, 18}));
  EXPECT_EQ(MeasureEntry(false, 300, DrawnWidths{80, 3, 60}, 96), (EntrySize{285, 18}));
  EXPECT_EQ(MeasureEntry(false, 150, DrawnWidths{80, 3, 60}, 192), (EntrySize{177, 36}));
  EXPECT_EQ(MeasureEntry(true, 150, DrawnWidths{80, 3, 60}, 96), (EntrySize{0, 7}));
  EXPECT_EQ(MeasuredText(-1, L"Tovrelの使い方(&H)", L""), L"Tovrelの使い方(&H) ");
  // Measured as shown: the mnemonic's "&" takes no room.
  EXPECT_EQ(ShownText(L"Tovrelの使い方(&H)"), L"Tovrelの使い方(H)");
  EXPECT_EQ(ShownText(L"A && B"), L"A & B");
  EXPECT_EQ(ShownText(L"&&&x"), L"&x");
  EXPECT_EQ(ShownText(L"end&"), L"end&");
  EXPECT_EQ(ShownText(L""), L"");
}

const PixelRect kItem{10, 40, 210, 58};

TEST(MenuLook, EveryStyleSelectedAndNot) {
  struct Case {
    MenuLook look;
    bool selected;
    bool fill;
    PixelRect selection;
    TextColour text;
    FrameEdge frame;
    PixelRect frameRect;
  };
  const PixelRect none{};
  const PixelRect vbFill{30, 40, 210, 58}, iconColumn{10, 40, 29, 58};
  const Case cases[] = {
      {{MenuType::Normal, -1}, true, true, kItem, TextColour::SelectedText, FrameEdge::None, none},
      {{MenuType::Normal, -1}, false, false, kItem, TextColour::MenuText, FrameEdge::None, none},
      // Over a hatch or no fill at all, the selected-text colour would be unreadable.
      {{MenuType::Normal, 4}, true, true, kItem, TextColour::MenuText, FrameEdge::None, none},
      // "VB" leaves the icon column unfilled and frames only it.
      {{MenuType::VB, -1}, true, true, vbFill, TextColour::SelectedText, FrameEdge::Raised, iconColumn},
      {{MenuType::VB, 2}, false, false, vbFill, TextColour::MenuText, FrameEdge::FlatSunken, iconColumn},
      // "Cool" never fills: a raised frame round the whole entry instead.
      {{MenuType::Cool, -1}, true, false, kItem, TextColour::MenuText, FrameEdge::Raised, kItem},
      {{MenuType::Cool, 0}, false, false, kItem, TextColour::MenuText, FrameEdge::FlatSunken, kItem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.look.type) << " brush " << c.look.brush
                                    << (c.selected ? " selected" : ""));
    const EntryDrawing d = DrawEntry(kItem, false, c.selected, c.look, 96);
    EXPECT_EQ(d.background, kItem);
    EXPECT_FALSE(d.separator);
    EXPECT_EQ(d.fillSelection, c.fill);
    EXPECT_EQ(d.selection, c.selection);
    EXPECT_EQ(d.brush, c.look.brush);
    EXPECT_EQ(d.textColour, c.text);
    EXPECT_EQ(d.frame, c.frame);
    if (c.frame != FrameEdge::None) {
      EXPECT_EQ(d.frameRect, c.frameRect);
    }
    EXPECT_EQ(d.caption, (PixelRect{32, 40, 210, 58}));
    EXPECT_EQ(d.keyText, (PixelRect{10, 40, 200, 58}));
    EXPECT_EQ(d.iconLeft, 11);
    EXPECT_EQ(d.iconTop, 41);
  }
}

TEST(MenuLook, OffsetsScaleWithTheDpi) {
  const PixelRect item{0, 0, 400, 36};
  const EntryDrawing d = DrawEntry(item, false, true, {MenuType::VB, -1}, 192);
  EXPECT_EQ(d.selection.left, 40);
  EXPECT_EQ(d.frameRect.right, 38);
  EXPECT_EQ(d.caption.left, 44);
  EXPECT_EQ(d.keyText.right, 380);
  EXPECT_EQ(d.iconLeft, 2);
}

TEST(MenuLook, SeparatorIsAnEtchedLineLessOnePixelAtEachEnd) {
  const EntryDrawing d = DrawEntry({10, 40, 210, 47}, true, true, {MenuType::Cool, 3}, 96);
  EXPECT_TRUE(d.separator);
  EXPECT_EQ(d.background, (PixelRect{10, 40, 210, 47}));
  EXPECT_EQ(d.separatorEdge, (PixelRect{11, 44, 209, 44}));
  EXPECT_FALSE(d.fillSelection);
  EXPECT_EQ(d.frame, FrameEdge::None);
}

}  // namespace
