// Owner-drawn menu entries drawn into a bitmap and checked at a few pixels;
// the icon loader against real files. The pictures of every style are kept
// in menu-shots\ beside the test program for a person to look at.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "temp_folder.h"
#include "win/menu/icon_source.h"
#include "win/app/frm_tovrel.h"
#include "win/app/resident_window.h"
#include "win/app/win_desktop.h"
#include "win/menu/frm_dlg.h"
#include "win/menu/frm_mnu.h"
#include "win/menu/owner_draw.h"
#include "win/platform/owner.h"

using namespace win;
using core::MenuType;

namespace {

// Returns the folder of the running test program with its trailing backslash kept (rfind + 1). If
// the path had no backslash, rfind gives npos and npos + 1 wraps to 0, so the result is empty.
std::wstring ExeFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.rfind(L'\\') + 1);
}

// The program itself, whose icon resources are the menu's own icons.
std::wstring ProgramFile() { return ExeFolder() + L"..\\..\\src\\win\\tovrel.exe"; }

// Joins the Windows system folder and a file name, e.g. shell32.dll, to get a file that always
// carries icons.
std::wstring SystemFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder) + L"\\" + name;
}

// Reads an icon's width in pixels, or 0 when GetIconInfo rejects the handle. GetIconInfo hands
// back bitmaps that the caller must delete, so both are freed here. A monochrome icon has no
// colour bitmap, so its mask is measured instead; the mask's width is the icon's width.
int IconWidth(core::IconHandle icon) {
  ICONINFO info{};
  if (!GetIconInfo(ToHicon(icon), &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// Maps the program file as a data file, so its icon resources can be read without running any of
// its code. The module is freed when the holder goes out of scope.
struct ProgramModule {
  HMODULE module = LoadLibraryExW(ProgramFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ~ProgramModule() {
    if (module) FreeLibrary(module);
  }
};

// ExtractIconExW with index -1 returns the number of icons in the file. Nine means the main icon
// at index 0 plus the eight menu icons at 1 to 8. Each must load at the loader's size, and index
// 9, one past the end, must give 0.
TEST(IconLoader, TheProgramCarriesItsEightMenuIconsAfterTheMainIcon) {
  EXPECT_EQ(ExtractIconExW(ProgramFile().c_str(), -1, nullptr, nullptr, 0), 9u);
  ProgramModule program;
  ASSERT_NE(program.module, nullptr);
  WinIconLoader loader(16, program.module);
  for (int index = 0; index <= 8; ++index) {
    const core::IconHandle icon = loader.OwnIcon(index);
    ASSERT_NE(icon, 0u) << index;
    EXPECT_EQ(IconWidth(icon), 16) << index;
    loader.Destroy(icon);
  }
  EXPECT_EQ(loader.OwnIcon(9), 0u);
  // A second loader at size 32 checks that the size passed to the constructor picks the icon size.
  WinIconLoader big(32, program.module);
  const core::IconHandle icon = big.OwnIcon(core::kOwnClipBoard);
  EXPECT_EQ(IconWidth(icon), 32);
  big.Destroy(icon);
}

// FileIcon reads an icon by index from a file, and AssociatedIcon asks the shell for the icon of a
// document or folder. Each call that cannot produce an icon must return 0 instead of failing.
TEST(IconLoader, FilesDocumentsAndBadSources) {
  testing_support::TempFolder folder;
  folder.Write(L"notes.txt", "text");
  folder.Write(L"fake.ico", "this is not an icon");
  CreateDirectoryW((folder / L"sub").c_str(), nullptr);
  WinIconLoader loader(16);

  const core::IconHandle shell = loader.FileIcon(SystemFile(L"shell32.dll"), 0);
  EXPECT_NE(shell, 0u);
  // The loader was made for 16, but the shell32 icon is expected at the system's small-icon width,
  // so the two are compared with that system value.
  EXPECT_EQ(IconWidth(shell), GetSystemMetrics(SM_CXSMICON));
  loader.Destroy(shell);
  const core::IconHandle document = loader.AssociatedIcon(folder / L"notes.txt");
  EXPECT_NE(document, 0u);
  loader.Destroy(document);
  const core::IconHandle subfolder = loader.AssociatedIcon(folder / L"sub");
  EXPECT_NE(subfolder, 0u);
  loader.Destroy(subfolder);

  EXPECT_EQ(loader.FileIcon(SystemFile(L"shell32.dll"), 100000), 0u);  // beyond the file's icons
  // A file named .ico that holds plain text, a text file, a folder and a missing file all carry no
  // icon resources, so each must give 0.
  EXPECT_EQ(loader.FileIcon(folder / L"fake.ico", 0), 0u);
  EXPECT_EQ(loader.FileIcon(folder / L"notes.txt", 0), 0u);
  EXPECT_EQ(loader.FileIcon(folder / L"sub", 0), 0u);
  EXPECT_EQ(loader.FileIcon(folder / L"missing.dll", 0), 0u);
  EXPECT_EQ(loader.AssociatedIcon(folder / L"missing.txt"), 0u);
}

// A menu item's text is read as a four-character tag, then the caption, a blank and an optional
// key text. "0003Notes " keeps its trailing blank in the menu, but the caption comes back without
// it and the key text comes back empty.
TEST(MenuText, ReadFromTheMenuThroughTheBuffer) {
  UniqueHmenu menu(CreatePopupMenu());
  const std::wstring longText = L"0009" + std::wstring(150, L'x') + L" Ctrl+A";
  AppendMenuW(menu.get(), MF_STRING, 7, L"0007My Tool Ctrl+T");
  AppendMenuW(menu.get(), MF_STRING, 3, L"0003Notes ");
  AppendMenuW(menu.get(), MF_STRING, 9, longText.c_str());
  AppendMenuW(menu.get(), MF_SEPARATOR, 5, nullptr);
  EXPECT_EQ(GetMenuTag(menu.get(), 7), L"0007");
  EXPECT_EQ(GetMenuCaption(menu.get(), 7), L"My Tool");
  EXPECT_EQ(GetMenuKeyText(menu.get(), 7), L"Ctrl+T");
  EXPECT_EQ(GetMenuCaption(menu.get(), 3), L"Notes");
  EXPECT_EQ(GetMenuKeyText(menu.get(), 3), L"");
  // The long item's text is 4 + 150 + 7 = 161 characters, and reading it stops at 127. So the read
  // goes through a fixed buffer and cuts long texts off.
  EXPECT_EQ(GetMenuText(menu.get(), 9), longText.substr(0, 127));
  EXPECT_TRUE(IsSeparator(menu.get(), 5));
  EXPECT_FALSE(IsSeparator(menu.get(), 7));
  // Id 42 is not in the menu, so the read fails and gives an empty string.
  EXPECT_EQ(GetMenuText(menu.get(), 42), L"");
}

// Colours no system theme uses, so that every pixel says what drew it.
const MenuColours kColours{RGB(250, 250, 240), RGB(0, 0, 200), RGB(0, 0, 0), RGB(255, 255, 0)};
// The icon colour differs from all four menu colours, so counting it finds exactly the icon's
// pixels.
constexpr COLORREF kIconColour = RGB(200, 0, 0);

// A 16 x 16 icon of one colour.
UniqueHicon PlainIcon() {
  // The 32-bit colour bitmap is 16 x 16, with every pixel set to the icon colour. The AND mask is
  // all zero bits, so every pixel of the icon shows its colour. The mask takes 16 rows of 2 bytes,
  // because CreateBitmap rows are WORD-aligned.
  std::vector<DWORD> pixels(16 * 16, 0xFFC80000);  // opaque kIconColour as BGRA
  UniqueHbitmap colour(CreateBitmap(16, 16, 1, 32, pixels.data()));
  std::vector<BYTE> maskBits(16 * 2, 0);
  UniqueHbitmap mask(CreateBitmap(16, 16, 1, 1, maskBits.data()));
  // TRUE makes this an icon, not a cursor, so the two hotspot fields are not used.
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return UniqueHicon(CreateIconIndirect(&info));
}

// A top-down 32-bit bitmap selected into a memory DC, with the menu font.
class Canvas {
 public:
  // The negative height makes the DIB top-down, so m_bits[y * width + x] is row y counted from the
  // top. Each DWORD holds a pixel as 0x00RRGGBB, and GDI leaves the top byte at 0.
  Canvas(int width, int height) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_bitmap.reset(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
    m_old = SelectObject(m_dc, m_bitmap.get());
  }
  // The old bitmap is put back before the DC is deleted. The member m_bitmap is destroyed only
  // after this body runs, so it is no longer selected into any DC when it is deleted.
  ~Canvas() {
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  // GdiFlush finishes any batched GDI drawing before the bits are read. The shifts turn the DIB's
  // 0x00RRGGBB layout into COLORREF's 0x00BBGGRR by way of RGB.
  COLORREF At(int x, int y) const {
    GdiFlush();
    const DWORD p = m_bits[y * m_width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Counts the pixels of one colour in a half-open rectangle. For example, {1, 1, 17, 17} covers
  // 16 x 16 = 256 pixels.
  int Count(const RECT& r, COLORREF colour) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == colour;
    return n;
  }
  // Writes the canvas as a .bmp file: the file header, then a top-down 32-bit info header, then
  // the pixels. 32-bit rows need no padding, so the pixel data is exactly width x height x 4
  // bytes. The offset to the pixels is the size of the two headers together.
  void Save(const std::wstring& path) const {
    GdiFlush();
    const DWORD size = static_cast<DWORD>(m_width * m_height * 4);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0,
                          0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), m_width, -m_height, 1, 32, BI_RGB, size, 0, 0, 0, 0};
    // Opening through std::filesystem::path lets the wide-character path reach the file system
    // unchanged.
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    // GDI leaves the alpha bytes at 0; viewers would take the picture for transparent.
    std::vector<DWORD> opaque(m_bits, m_bits + m_width * m_height);
    for (DWORD& p : opaque) p |= 0xFF000000;
    out.write(reinterpret_cast<const char*>(opaque.data()), size);
  }

 private:
  int m_width, m_height;
  HDC m_dc = nullptr;
  UniqueHbitmap m_bitmap;
  HGDIOBJ m_old = nullptr;
  // m_bits points into the DIB section's memory, which m_bitmap owns. It is only valid while that
  // bitmap lives.
  DWORD* m_bits = nullptr;
};

// An entry whose only setting is the separator flag. Its other fields keep their default values.
OwnerDrawEntry Separator() {
  OwnerDrawEntry entry;
  entry.separator = true;
  return entry;
}

constexpr int kWidth = 200;
// Every normal entry in these tests is 200 x 18 pixels, which is the height MenuPaint measures at
// 96.
const RECT kEntry{0, 0, kWidth, 18};

// Draws the entry with tag 7, "My Tool" and "Ctrl+T" into a fresh canvas. The paint's font is
// selected into the canvas first, so the canvas draws text in the menu font.
std::unique_ptr<Canvas> DrawOne(const core::MenuLook& look, bool selected, HICON icon) {
  auto canvas = std::make_unique<Canvas>(kWidth, 18);
  MenuPaint paint(look, kColours, 96);
  SelectObject(canvas->dc(), paint.Font());
  DrawMenuEntry(canvas->dc(), kEntry, selected, {false, 7, L"My Tool", L"Ctrl+T", icon}, paint);
  return canvas;
}

// For each style, four probe pixels on row 9 tell the selection fill, the background, and the
// light and shadow colours of a frame apart. The icon must also show in full at (1, 1).
TEST(OwnerDraw, EachStyleAtTheIconColumnTheSelectionAndTheFrame) {
  const UniqueHicon icon = PlainIcon();
  const COLORREF back = kColours.background, fill = kColours.selection;
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  struct Case {
    core::MenuLook look;
    bool selected;
    COLORREF farRight;      // (196, 9): past the key text
    COLORREF iconColumn;    // (18, 9): right of the icon, left of the caption
    COLORREF leftEdge;      // (0, 9)
    COLORREF columnEdge;    // (18, 9) drawn over by "VB"'s frame, or the column itself
  };
  const Case cases[] = {
      {{MenuType::Normal, -1}, true, fill, fill, fill, fill},
      {{MenuType::Normal, -1}, false, back, back, back, back},
      {{MenuType::VB, -1}, true, fill, back, light, shadow},
      {{MenuType::Cool, -1}, true, back, back, light, back},
  };
  for (const auto& c : cases) {
    // Tags every failure in the loop with the style number and whether the entry was drawn
    // selected.
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.look.type) << (c.selected ? " selected" : ""));
    const auto canvas = DrawOne(c.look, c.selected, icon.get());
    EXPECT_EQ(canvas->At(196, 9), c.farRight);
    // For "VB", column 18 carries the frame's shadow line, so the icon column is probed one pixel
    // to the left, at 17.
    EXPECT_EQ(canvas->At(c.look.type == MenuType::VB ? 17 : 18, 9), c.iconColumn);
    EXPECT_EQ(canvas->At(0, 9), c.leftEdge);
    EXPECT_EQ(canvas->At(18, 9), c.columnEdge);
    EXPECT_EQ(canvas->At(8, 8), kIconColour);  // the icon at (left + 1, top + 1)
    EXPECT_EQ(canvas->Count({1, 1, 17, 17}, kIconColour), 256);
    if (c.look.type == MenuType::Cool) {
      // Only "Cool" has its rightmost column checked; it must be the shadow colour.
      EXPECT_EQ(canvas->At(kWidth - 1, 9), shadow);
    }
  }
}

// The selected text colour must appear where the caption starts, at x = 22, and at the
// right-aligned key text. It must not appear in the 22 columns left of the caption or in the last
// 10 columns. An unselected entry must not use the selected text colour anywhere.
TEST(OwnerDraw, TextColoursAndPlaces) {
  const auto selected = DrawOne({MenuType::Normal, -1}, true, nullptr);
  const auto plain = DrawOne({MenuType::Normal, -1}, false, nullptr);
  const COLORREF text = kColours.selectedText;
  EXPECT_GT(selected->Count({22, 0, 100, 18}, text), 0);      // the caption from +22
  EXPECT_EQ(selected->Count({0, 0, 22, 18}, text), 0);
  EXPECT_GT(selected->Count({120, 0, kWidth - 10, 18}, text), 0);  // the key text, right-aligned
  EXPECT_EQ(selected->Count({kWidth - 10, 0, kWidth, 18}, text), 0);
  EXPECT_GT(plain->Count({22, 0, 100, 18}, kColours.text), 0);
  EXPECT_EQ(plain->Count({0, 0, kWidth, 18}, text), 0);
}

TEST(OwnerDraw, HatchBrushLeavesTheBackgroundBetweenItsLines) {
  // Brush values 0 to 5 are the six Windows hatch styles, and -1, used elsewhere, is a solid fill.
  // Each hatch must leave both the selection colour and the background visible in an 8 x 14 patch
  // near the right end.
  for (int brush = 0; brush <= 5; ++brush) {
    const auto canvas = DrawOne({MenuType::Normal, brush}, true, nullptr);
    const RECT patch{kWidth - 9, 2, kWidth - 1, 16};
    EXPECT_GT(canvas->Count(patch, kColours.selection), 0) << brush;
    EXPECT_GT(canvas->Count(patch, kColours.background), 0) << brush;
  }
}

TEST(OwnerDraw, SeparatorIsSevenHighAndEtched) {
  // {} is the default look, and a separator must measure 0 wide and 7 high.
  MenuPaint paint({}, kColours, 96);
  Canvas canvas(kWidth, 7);
  DrawMenuEntry(canvas.dc(), {0, 0, kWidth, 7}, true, Separator(), paint);
  const SIZE size = MeasureMenuEntry(canvas.dc(), Separator(), paint);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 7);
  // y = 0 + 7 / 2 + 1 = 4: a light line there and a dark one above it, one pixel short at each end.
  EXPECT_EQ(canvas.At(1, 4), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(canvas.At(kWidth - 2, 4), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(canvas.At(0, 4), kColours.background);
  EXPECT_EQ(canvas.At(kWidth - 1, 4), kColours.background);
  EXPECT_EQ(canvas.At(100, 3), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas.At(100, 1), kColours.background);
}

// For "VB" and "Cool", the paint's flat frame brush must reproduce a flat DrawEdge with
// BDR_SUNKENINNER pixel for pixel. Both canvases are filled white first, so every pixel the two
// calls leave untouched also matches. "Normal" has no such brush.
TEST(OwnerDraw, AnUnselectedEntrysFlatEdgeIsDrawnAsTheFrameItIs) {
  for (const MenuType type : {MenuType::VB, MenuType::Cool}) {
    const MenuPaint paint({type, -1}, kColours, 96);
    ASSERT_NE(paint.FlatFrame(), nullptr);
    Canvas edge(40, 18), frame(40, 18);
    for (const Canvas* canvas : {&edge, &frame}) {
      RECT all{0, 0, 40, 18};
      FillRect(canvas->dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    RECT rect{2, 1, 21, 17};
    DrawEdge(edge.dc(), &rect, BDR_SUNKENINNER, BF_RECT | BF_FLAT);
    FrameRect(frame.dc(), &rect, paint.FlatFrame());
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(frame.At(x, y), edge.At(x, y)) << x << "," << y;
  }
  EXPECT_EQ(MenuPaint({MenuType::Normal, -1}, kColours, 96).FlatFrame(), nullptr);  // no frame there
}

// The key text must land exactly where DrawTextW puts it on one line: centred vertically and
// right-aligned in a rectangle that ends 10 pixels before the entry's right edge. The keys include
// a long combination and a trailing "&", which DrawTextW treats as a prefix marker.
TEST(OwnerDraw, TheKeyTextLiesWhereOneLineDrawingPutsIt) {
  const MenuPaint paint({MenuType::Normal, -1}, kColours, 96);
  for (const wchar_t* key : {L"Ctrl+Shift+F5", L"Alt+A", L"Shift+&"}) {
    for (const bool selected : {false, true}) {
      SCOPED_TRACE(selected);
      Canvas put(kWidth, 18), drawn(kWidth, 18);
      const RECT rect{0, 0, kWidth, 18};
      for (const Canvas* canvas : {&put, &drawn}) SelectObject(canvas->dc(), paint.Font());
      DrawMenuEntry(put.dc(), rect, selected, {false, 3, L"家計簿(&K)", key, nullptr}, paint);
      // The second canvas gets the same entry with no key text. DrawTextW then adds the key using
      // the text colour and background mode DrawMenuEntry left in that DC, and the two canvases
      // must match pixel for pixel.
      DrawMenuEntry(drawn.dc(), rect, selected, {false, 3, L"家計簿(&K)", L"", nullptr}, paint);
      RECT keyRect{0, 0, kWidth - 10, 18};
      DrawTextW(drawn.dc(), key, -1, &keyRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
      int differing = 0;
      for (int y = 0; y < 18; ++y)
        for (int x = 0; x < kWidth; ++x) differing += put.At(x, y) != drawn.At(x, y);
      EXPECT_EQ(differing, 0);
      // Guards against both canvases being empty on the right. Key pixels in the expected text
      // colour must be present.
      EXPECT_GT(put.Count({kWidth / 2, 0, kWidth, 18}, selected ? kColours.selectedText : kColours.text), 0);
    }
  }
}

// The width reported is the larger of two widths, less 15. One is the raw item text, tag included.
// The other is the drawn layout: 22 + caption + blank + key text + 10. For example, if the raw
// text is 110 wide and the layout 120, the width is 120 - 15 = 105.
TEST(OwnerDraw, MeasureIsTheTextWidthLessTheCheckColumn) {
  MenuPaint paint({}, kColours, 96);
  Canvas canvas(10, 10);
  const OwnerDrawEntry entry{false, 7, L"My Tool", L"Ctrl+T", nullptr};
  SelectObject(canvas.dc(), paint.Font());
  auto width = [&](const wchar_t* text) {
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc(), text, lstrlenW(text), &size);
    return static_cast<int>(size.cx);
  };
  const int whole = width(L"0007My Tool Ctrl+T");
  // Room for the caption at +22, a blank and the key text ending at -10.
  const int drawn = 22 + width(L"My Tool") + width(L" ") + width(L"Ctrl+T") + 10;
  // The system font is selected before measuring, so the result only matches if MeasureMenuEntry
  // uses the paint's font and not whatever the DC holds.
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  MEASUREITEMSTRUCT measure{};
  MeasureMenuEntry(canvas.dc(), entry, paint, measure);
  EXPECT_EQ(measure.itemHeight, 18u);
  EXPECT_EQ(static_cast<int>(measure.itemWidth), std::max(whole, drawn) - 15);
  // At 192 the height doubles from 18 to 36, so the height scales with the value given to
  // MenuPaint.
  EXPECT_EQ(MeasureMenuEntry(canvas.dc(), entry, MenuPaint({}, kColours, 192)).cy, 36);

  // What an entry shows is as wide as the system's one-line drawing measures it.
  SelectObject(canvas.dc(), paint.Font());
  // ShownText must leave out exactly what DrawTextW's prefix handling hides: a single "&" before a
  // letter, doubled "&&", a trailing "&" and mixed runs like "&&&x". Each text's extent must equal
  // DrawTextW's one-line size. The texts include full-width and half-width Japanese.
  for (const wchar_t* text : {L"メモ帳(&M)", L"A && B", L"ｽｸﾘｰﾝｾｰﾊﾞｰ", L"end&", L"&&&x", L"Ctrl+Shift+F5"}) {
    RECT calc{0, 0, 0, 0};
    DrawTextW(canvas.dc(), text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    const std::wstring shown = core::ShownText(text);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc(), shown.c_str(), static_cast<int>(shown.size()), &size);
    EXPECT_EQ(size.cx, calc.right - calc.left) << shown.size();
  }
}

// Every item gets the program's one icon; there are no files.
class OneIcon final : public core::IconLoader {
 public:
  HICON icon = nullptr;
  core::IconHandle FileIcon(const std::wstring&, int) override { return 0; }
  core::IconHandle OwnIcon(int) override { return reinterpret_cast<core::IconHandle>(icon); }
  core::IconHandle AssociatedIcon(const std::wstring&) override { return 0; }
  void Destroy(core::IconHandle) override {}
};
// Every query reports that no file exists, and every write, move or delete fails. The icon table
// is therefore left with nothing from the file system.
struct NoFiles final : core::FileSystem {
  bool Exists(const std::wstring&) override { return false; }
  std::optional<uint32_t> Attributes(const std::wstring&) override { return std::nullopt; }
  core::FileRead ReadAll(const std::wstring&) override { return {}; }
  std::unique_ptr<core::FileWriter> Create(const std::wstring&, uint32_t) override { return nullptr; }
  bool MoveReplacing(const std::wstring&, const std::wstring&) override { return false; }
  bool Delete(const std::wstring&) override { return false; }
  std::optional<std::wstring> LongName(const std::wstring&) override { return std::nullopt; }
  std::unique_ptr<core::FileSearch> FindFirst(const std::wstring&, core::FoundFile&) override { return nullptr; }
};

TEST(OwnerDraw, MyDrawIconByTag) {

  // The icon table is filled from one item with path "Nothing". The file system has no files and
  // FileIcon and AssociatedIcon return 0, so the icon drawn for tag "0000" can only come from
  // OwnIcon.
  UniqueHicon icon = PlainIcon();
  OneIcon loader;
  loader.icon = icon.get();
  core::IconTable table(loader);
  core::Item item;
  item.Pth = L"Nothing";
  NoFiles fs;
  table.LoadIcon({item}, {L"C:\\", L"C:\\"}, fs);
  MenuPaint paint({}, kColours, 96);
  Canvas canvas(40, 20);
  MyDrawIcon(canvas.dc(), 2, 2, L"0000", table, paint);
  MyDrawIcon(canvas.dc(), 20, 2, L"Tovr", table, paint);
  EXPECT_EQ(canvas.Count({2, 2, 18, 18}, kIconColour), 256);
  // Tag "Tovr" must draw nothing anywhere in its 20 x 20 area.
  EXPECT_EQ(canvas.Count({20, 0, 40, 20}, kIconColour), 0);
}

// One picture per style and brush, with the program's own icons.
TEST(OwnerDraw, PicturesOfEveryStyle) {
  // Each picture stacks four entries and one separator, 18 x 4 + 7 = 79 pixels high. The second
  // entry is drawn selected.
  ProgramModule program;
  WinIconLoader loader(16, program.module);
  const std::wstring shots = ExeFolder() + L"menu-shots\\";
  CreateDirectoryW(shots.c_str(), nullptr);
  struct Style {
    const wchar_t* name;
    core::MenuLook look;
  };
  const Style styles[] = {{L"normal-solid", {MenuType::Normal, -1}}, {L"normal-hatch4", {MenuType::Normal, 4}},
                          {L"vb-solid", {MenuType::VB, -1}},         {L"vb-hatch2", {MenuType::VB, 2}},
                          {L"cool-solid", {MenuType::Cool, -1}},     {L"cool-hatch5", {MenuType::Cool, 5}}};
  std::vector<core::IconHandle> icons;
  for (int i : {core::kOwnClipBoard, core::kOwnKeyPress, core::kOwnMail, core::kOwnTerminateApp})
    icons.push_back(loader.OwnIcon(i));
  for (const auto& style : styles) {
    // Install gives the paint its colours itself, unlike the other tests, which pass kColours.
    MenuPaint paint = MenuPaint::Install(style.look, 96);
    const OwnerDrawEntry entries[] = {
        {false, 0, L"クリップボード", L"Ctrl+Shift+C", ToHicon(icons[0])},
        {false, 1, L"Key Press", L"Alt+F5", ToHicon(icons[1])},
        Separator(),
        {false, 2, L"メール", L"", ToHicon(icons[2])},
        {false, 3, L"Terminate App", L"Ctrl+Q", ToHicon(icons[3])},
    };
    Canvas canvas(kWidth, 18 * 4 + 7);
    SelectObject(canvas.dc(), paint.Font());
    int top = 0;
    // Each entry's top is the sum of the measured heights above it, so the separator's 7 pixels
    // shift the entries that follow it.
    for (size_t i = 0; i < std::size(entries); ++i) {
      const int height = MeasureMenuEntry(canvas.dc(), entries[i], paint).cy;
      DrawMenuEntry(canvas.dc(), {0, top, kWidth, top + height}, i == 1, entries[i], paint);
      top += height;
    }
    canvas.Save(shots + style.name + L".bmp");
  }
  // The icons are checked only after the pictures are saved, so a missing icon still leaves a
  // picture to look at.
  for (auto icon : icons) EXPECT_NE(icon, 0u);
  for (auto icon : icons) loader.Destroy(icon);
}

}  // namespace

namespace {

using core::EntryKind;

// An item menu as the launcher plans it: two items, a separator, the
// extended menu, then the separator and "キャンセル(&C)" that stay plain.
std::vector<core::MenuEntry> IconMenuEntries() {
  // A value-initialised MenuEntry is a separator, as IsSeparator shows in the menu test. Entries
  // that are not items get index -1.
  std::vector<core::MenuEntry> entries;
  entries.push_back(core::MakeEntry(EntryKind::Item, 0, L"My Tool", L"Ctrl+T"));
  entries.push_back(core::MakeEntry(EntryKind::Item, 1, L"Notes"));
  entries.push_back(core::MenuEntry{});
  core::MenuEntry extended = core::MakeEntry(EntryKind::Extended, -1, L"拡張メニュー(&E)");
  extended.submenu.push_back(core::MakeEntry(EntryKind::Command, -1, L"ファイル名を指定して実行(&R)"));
  entries.push_back(extended);
  entries.push_back(core::MenuEntry{});
  entries.push_back(core::MakeEntry(EntryKind::Cancel, -1, L"キャンセル(&C)"));
  return entries;
}

// Reads one item by position (TRUE), fetching its type, id, item data and submenu. If the call
// fails, the returned fields stay zero because the struct starts value-initialised.
MENUITEMINFOW ItemAt(HMENU menu, UINT position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
  GetMenuItemInfoW(menu, position, TRUE, &info);
  return info;
}

// Item 0 shows the one icon; item 1 has none.
struct IconFixture {


  // The members are declared in this order on purpose: the icon and the loader are built before
  // the table that takes the loader by reference. The constructor body then points the loader at
  // the icon and loads two items, one with the path "Nothing" and one left empty.
  UniqueHicon icon = PlainIcon();
  OneIcon loader;
  NoFiles fs;
  core::IconTable table{loader};
  IconFixture() {
    loader.icon = icon.get();
    core::Item nothing, empty;
    nothing.Pth = L"Nothing";
    table.LoadIcon({nothing, empty}, {L"C:\\", L"C:\\"}, fs);
  }
};

}  // namespace

// OwnerDrawnCount(6) must make the first four entries owner-drawn and leave the last separator and
// "キャンセル(&C)" plain. A build without a count draws no entry itself. Drawn maps an item's data back
// to the address of the entry in the vector passed to BuildMenu.
TEST(IconMenu, BuiltWithTheEntriesBeforeTheLastTwoDrawnByTheProgram) {
  const auto entries = IconMenuEntries();
  const BuiltMenu plain = BuildMenu(entries);
  const BuiltMenu built = BuildMenu(entries, core::OwnerDrawnCount(entries.size()));
  ASSERT_EQ(GetMenuItemCount(built.menu.get()), 6);
  for (UINT p = 0; p < 6; ++p) {
    const MENUITEMINFOW info = ItemAt(built.menu.get(), p);
    EXPECT_EQ((info.fType & MFT_OWNERDRAW) != 0, p < 4) << p;
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, entries[p].IsSeparator()) << p;
    EXPECT_EQ(ItemAt(plain.menu.get(), p).fType & MFT_OWNERDRAW, 0u) << p;
    if (p < 4) {
      EXPECT_EQ(built.Drawn(info.dwItemData), &entries[p]) << p;
    }
  }
  // The extended menu's own entries stay plain.
  const MENUITEMINFOW extended = ItemAt(built.menu.get(), 3);
  ASSERT_NE(extended.hSubMenu, nullptr);
  EXPECT_EQ(ItemAt(extended.hSubMenu, 0).fType & MFT_OWNERDRAW, 0u);
  // The data values 0 and 5 must map to no entry.
  EXPECT_EQ(built.Drawn(0), nullptr);
  EXPECT_EQ(built.Drawn(5), nullptr);
}

// The strip window passes WM_MEASUREITEM and WM_DRAWITEM on to the menu window set on it, and
// returns TRUE when the message was handled. Both results must match what MeasureMenuEntry and
// DrawMenuEntry give for the same entries, look and font.
TEST(IconMenu, TheMenuWindowMeasuresAndDrawsThroughTheStrip) {
  IconFixture icons;
  const auto entries = IconMenuEntries();
  frmMnu mnu;
  ASSERT_TRUE(mnu.Load());
  mnu.SetIcons(&icons.table);
  // Not hooked: an icon menu is a plain one.
  EXPECT_EQ(ItemAt(mnu.Prepare(entries, true).menu.get(), 0).fType & MFT_OWNERDRAW, 0u);

  const core::MenuLook look{MenuType::VB, -1};
  // Only after HookMenuWindow does Prepare build owner-drawn items. The returned reference is kept
  // and used for the rest of the test.
  mnu.HookMenuWindow(look, 96);
  const BuiltMenu& built = mnu.Prepare(entries, true);
  frmTovrel edge(frmTovrel::Events{});
  edge.Load();
  edge.Hazime(core::LayoutStrips(DisplayMonitors(), 1, false));
  const HWND strip = edge.MenuOwner();
  // The menu's owner must be the strip itself and not the hidden fallback owner, or the strip
  // would never receive the item messages.
  ASSERT_NE(strip, HiddenOwner());
  edge.SetMenuWindow(&mnu);

  // What the menu's own drawing gives, for comparison: the same look and font.
  const MenuPaint paint = MenuPaint::Install(look, 96);
  Canvas reference(10, 10);
  const OwnerDrawEntry expected[] = {{false, 0, L"My Tool", L"Ctrl+T", icons.icon.get()},
                                     {false, 1, L"Notes", L"", nullptr},
                                     Separator(),
                                     {false, -1, L"拡張メニュー(&E)", L"", nullptr}};
  for (UINT p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const MENUITEMINFOW info = ItemAt(built.menu.get(), p);
    // For a menu, itemID carries the item's id and itemData carries the value Drawn looks entries
    // up by.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
    EXPECT_EQ(SendMessageW(strip, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    const SIZE size = MeasureMenuEntry(reference.dc(), expected[p], paint);
    EXPECT_EQ(static_cast<int>(measure.itemWidth), size.cx);
    EXPECT_EQ(static_cast<int>(measure.itemHeight), size.cy);

    Canvas canvas(kWidth, 18);
    // For ODT_MENU, the hwndItem field holds the menu handle. Every entry is drawn selected.
    DRAWITEMSTRUCT draw{ODT_MENU, 0, info.wID, ODA_DRAWENTIRE, ODS_SELECTED, reinterpret_cast<HWND>(built.menu.get()),
                        canvas.dc(), {0, 0, kWidth, static_cast<LONG>(measure.itemHeight)}, info.dwItemData};
    EXPECT_EQ(SendMessageW(strip, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
    // The icon of item 0 only; "VB" fills the selection right of the icon column.
    EXPECT_EQ(canvas.Count({1, 1, 17, 17}, kIconColour), p == 0 ? 256 : 0);
    // The separator, at position 2, is skipped, because it has no selection fill to test.
    if (p != 2) {
      EXPECT_EQ(canvas.At(kWidth - 2, 9), paint.Colours().selection);
    }
  }

  // What is not one of this menu's drawn entries goes on to the default handling.
  MEASUREITEMSTRUCT stranger{ODT_MENU, 0, 1, 0, 0, 99};
  EXPECT_EQ(SendMessageW(strip, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&stranger)), FALSE);
  MEASUREITEMSTRUCT control{ODT_BUTTON, 0, 1, 0, 0, ItemAt(built.menu.get(), 0).dwItemData};
  EXPECT_EQ(SendMessageW(strip, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&control)), FALSE);
  mnu.UnhookMenuWindow();
  MEASUREITEMSTRUCT unhooked{ODT_MENU, 0, 1, 0, 0, ItemAt(built.menu.get(), 0).dwItemData};
  EXPECT_EQ(SendMessageW(strip, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&unhooked)), FALSE);
  edge.Unload();
  mnu.Unload();
}

// The notice window is only made the first time it is shown. Its caption bits must hold
// WS_DLGFRAME alone, because WS_CAPTION is WS_BORDER together with WS_DLGFRAME. It has no system
// menu, is disabled so it takes no input, stays topmost and does not become the foreground window.
TEST(IconNotice, NoCaptionNotMovableOnTopAndTheLoadingRunsWhenIdle) {
  frmDlg dlg;
  EXPECT_EQ(dlg.Hwnd(), nullptr) << "made when first shown";
  dlg.ShowNotice(true);
  const HWND hwnd = dlg.Hwnd();
  ASSERT_NE(hwnd, nullptr);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, static_cast<LONG_PTR>(WS_DLGFRAME));  // a frame, no caption bar to drag
  EXPECT_EQ(style & WS_SYSMENU, 0);
  EXPECT_NE(style & WS_DISABLED, 0);
  wchar_t label[64] = {};
  GetWindowTextW(dlg.Control(0), label, 64);
  EXPECT_STREQ(label, L"アイコン取得中...");
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_NE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_NE(GetForegroundWindow(), hwnd);  // the user's window keeps the focus

  // The steps run from the message loop until the last one says so, then stop.
  ResidentWindow resident;
  int steps = 0;
  // The step keeps returning true until its 40th call. The loop pumps messages until then, with a
  // 5-second limit so a step that never runs cannot hang the test. GetMessageW returning 0 (quit)
  // or -1 (error) ends the loop early.
  resident.RunWhileIdle([&] { return ++steps < 40; });
  const DWORD until = GetTickCount() + 5000;
  while (steps < 40 && GetTickCount() < until) {
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(steps, 40);
  // The pause and the extra DoEvents give any leftover idle work a chance to run, and the count
  // must still be 40.
  Sleep(50);
  DoEvents();
  EXPECT_EQ(steps, 40);

  // A step that throws ends the loading; it is not called again and again.
  int failed = 0;
  // The throwing step is pumped with DoEvents every 20 ms for 300 ms, and must be called once
  // only.
  resident.RunWhileIdle([&]() -> bool { ++failed; throw std::runtime_error("failed"); });
  for (const DWORD quiet = GetTickCount() + 300; GetTickCount() < quiet; Sleep(20)) DoEvents();
  EXPECT_EQ(failed, 1);
  dlg.ShowNotice(false);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  dlg.Unload();
  resident.Unload();
}
