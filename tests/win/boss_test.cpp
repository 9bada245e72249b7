// The boss killer's pieces on a real desktop: the covering window, pictures
// in the three formats, the clipboard picture and the mixer.
#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>

#include <string>

#include "win/app/win_desktop.h"
#include "win/boss/boss_ports.h"
#include "win/settings/win_ports.h"
#include "temp_folder.h"

using namespace win;
using testing_support::TempFolder;

namespace {

const unsigned char kRedGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x03, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x03, 0x00, 0x00, 0x02, 0x03, 0x84, 0x8f, 0x56, 0x00, 0x3b,
};
const unsigned char kGreenJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02,
    0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04,
    0x04, 0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06, 0x07, 0x09, 0x08, 0x06,
    0x07, 0x09, 0x07, 0x06, 0x06, 0x08, 0x0b, 0x08, 0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08,
    0x0b, 0x0c, 0x0b, 0x0a, 0x0c, 0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02,
    0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03, 0x05, 0x0a, 0x07, 0x06, 0x07, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0xff, 0xc0,
    0x00, 0x11, 0x08, 0x00, 0x03, 0x00, 0x04, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00,
    0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x09, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00,
    0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x58, 0x15, 0xe1, 0x4d, 0xff, 0xd9,
};

std::string Bytes(const unsigned char* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const COLORREF color = GetPixel(memory, x, y);
  SelectObject(memory, old);
  DeleteDC(memory);
  return color;
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

HBITMAP SolidBitmap(int w, int h, COLORREF color) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH brush = CreateSolidBrush(color);
  RECT rect{0, 0, w, h};
  FillRect(memory, &rect, brush);
  DeleteObject(brush);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

TEST(BossPictures, BitmapGifAndJpegLoad) {
  CoInitialize(nullptr);
  TempFolder folder;
  HBITMAP blue = SolidBitmap(5, 2, RGB(0, 0, 255));
  ASSERT_TRUE(SaveBitmapFile(blue, folder / L"青.bmp"));
  DeleteObject(blue);
  folder.Write(L"red.gif", Bytes(kRedGif, sizeof(kRedGif)));
  folder.Write(L"green.jpg", Bytes(kGreenJpeg, sizeof(kGreenJpeg)));
  folder.Write(L"broken.jpg", "not a picture");

  Win32BossPictures pictures;
  ASSERT_TRUE(pictures.Load(folder / L"青.bmp"));
  EXPECT_EQ(SizeOf(pictures.Picture()).cx, 5);
  EXPECT_EQ(PixelOf(pictures.Picture(), 1, 1), RGB(0, 0, 255));
  ASSERT_TRUE(pictures.Load(folder / L"red.gif"));
  EXPECT_EQ(SizeOf(pictures.Picture()).cx, 4);
  EXPECT_EQ(PixelOf(pictures.Picture(), 0, 0), RGB(255, 0, 0));
  ASSERT_TRUE(pictures.Load(folder / L"green.jpg"));
  EXPECT_EQ(SizeOf(pictures.Picture()).cy, 3);
  EXPECT_GT(GetGValue(PixelOf(pictures.Picture(), 2, 1)), 200);
  EXPECT_FALSE(pictures.Load(folder / L"broken.jpg"));
  EXPECT_NE(pictures.Picture(), nullptr);  // a failed load keeps the last picture
  CoUninitialize();
}

TEST(BossPictures, ClipboardBitmapBecomesBossBmp) {
  TempFolder folder;
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, SolidBitmap(6, 4, RGB(255, 255, 0)));
  CloseClipboard();
  Win32BossPictures pictures;
  ASSERT_TRUE(pictures.ClipboardHasBitmap());
  ASSERT_TRUE(pictures.TakeClipboardBitmap());
  ASSERT_TRUE(pictures.SavePicture(folder / L"Boss.bmp"));
  Win32BossPictures again;
  ASSERT_TRUE(again.Load(folder / L"Boss.bmp"));
  EXPECT_EQ(SizeOf(again.Picture()).cx, 6);
  EXPECT_EQ(PixelOf(again.Picture(), 3, 2), RGB(255, 255, 0));
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(pictures.ClipboardHasBitmap());
}

TEST(BossCover, ACoverOfItsOwnOverEveryMonitorOnlyWhileCovering) {
  frmTovrel edge(frmTovrel::Events{});
  ASSERT_TRUE(edge.Load());
  edge.Hazime(core::LayoutStrips(DisplayMonitors(), 1, false));
  frmCover coverWindow({});
  Win32BossPictures pictures;
  Win32Cover cover(coverWindow, edge, pictures);
  cover.CoverScreen();
  EXPECT_TRUE(coverWindow.Covering());
  RECT rect{};
  GetWindowRect(coverWindow.Hwnd(), &rect);
  const core::CoverPlan plan = core::CoverGeometry(MonitorRects());
  EXPECT_EQ((core::Rect{rect.left, rect.top, rect.right, rect.bottom}), plan.cover);
  EXPECT_GE(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_TRUE(GetWindowLongPtrW(coverWindow.Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The strips stay one pixel thick beneath it.
  GetWindowRect(edge.Strips().front(), &rect);
  EXPECT_EQ(rect.bottom - rect.top, 1);
  SendMessageW(coverWindow.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(coverWindow.Covering());
  cover.PlaceAtEdges();
  EXPECT_FALSE(coverWindow.Covering());
  ASSERT_EQ(edge.Strips().size(), 1u);
  GetWindowRect(edge.Strips().front(), &rect);
  EXPECT_EQ(rect.bottom, 1);  // the top strip again
  edge.Unload();
}

TEST(BossMixer, WithoutASoundCardOpeningFailsWithItsCode) {
  Win32Mixer mixer;
  const int result = mixer.Open();
  if (result == 0) {
    // A machine with a mixer: the speaker volume reads and writes back.
    if (auto control = mixer.FindSpeakerVolume()) {
      const uint32_t volume = mixer.GetVolume(*control);
      EXPECT_EQ(mixer.SetVolume(*control, volume), 0);
    }
    mixer.Close();
    GTEST_SKIP() << "this machine has a mixer";
  }
  EXPECT_FALSE(mixer.IsOpen());
  EXPECT_FALSE(mixer.FindSpeakerVolume().has_value());
  EXPECT_EQ(mixer.GetVolume(1), 0u);
  EXPECT_FALSE(core::MixerErrorText(result).empty());
}
