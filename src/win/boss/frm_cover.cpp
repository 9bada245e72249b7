#include "win/boss/frm_cover.h"

#include <shobjidl.h>

#include "win/app/win_desktop.h"
#include "win/platform/handles.h"
#include "win/platform/layout.h"
#include "win/platform/owner.h"

namespace win {

namespace {
constexpr wchar_t kClass[] = L"TovrelCover";
}  // namespace

std::vector<core::Rect> MonitorRects() {
  std::vector<core::Rect> monitors;
  for (const core::Monitor& monitor : DisplayMonitors()) monitors.push_back(monitor.rect);
  if (monitors.empty())
    monitors.push_back(core::Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  return monitors;
}

bool frmCover::Cover(const core::CoverPlan& plan, HBITMAP picture) {
  m_plan = plan;
  m_picture = picture;
  if (!Hwnd()) {
    RegisterClassOnce(kClass, 0, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!CreateWin(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, L"Tovrel", WS_POPUP, 0, 0, 0, 0, HiddenOwner()))
      return false;
  }
  SetWindowPos(Hwnd(), HWND_TOPMOST, plan.cover.left, plan.cover.top, plan.cover.Width(), plan.cover.Height(),
               SWP_SHOWWINDOW);
  MarkFullscreen(true);
  InvalidateRect(Hwnd(), nullptr, TRUE);
  UpdateWindow(Hwnd());
  return true;
}

void frmCover::Uncover() {
  if (!Hwnd()) return;
  MarkFullscreen(false);
  m_picture = nullptr;
  ShowWindow(Hwnd(), SW_HIDE);
}

void frmCover::SetPicture(HBITMAP picture) {
  m_picture = picture;
  if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

// The shell treats a window marked so as a full-screen program while it is
// shown, and only then.
// https://learn.microsoft.com/windows/win32/api/shobjidl_core/nf-shobjidl_core-itaskbarlist2-markfullscreenwindow
void frmCover::MarkFullscreen(bool fullscreen) {
  ComPtr<ITaskbarList2> taskbar;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList2,
                              taskbar.put_void())))
    return;
  if (SUCCEEDED(taskbar->HrInit())) taskbar->MarkFullscreenWindow(Hwnd(), fullscreen ? TRUE : FALSE);
}

void frmCover::Paint() {
  PaintScope paint(Hwnd());
  RECT client;
  GetClientRect(Hwnd(), &client);
  FillRect(paint.dc(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!m_picture) return;
  // At its own size at the primary monitor's top-left corner, on black.
  BITMAP info{};
  GetObjectW(m_picture, sizeof(info), &info);
  UniqueHdc memory(CreateCompatibleDC(paint.dc()));
  if (!memory) return;
  SelectScope select(memory.get(), m_picture);
  BitBlt(paint.dc(), m_plan.pictureX, m_plan.pictureY, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
}

LRESULT frmCover::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: return 0;  // only the program uncovers
    case WM_MOUSEMOVE:
      if (m_moved) {
        const int tpp = TwipsPerPixelAt(SystemDpi());
        const int x = static_cast<short>(LOWORD(lParam)) + m_plan.cover.left;
        const int y = static_cast<short>(HIWORD(lParam)) + m_plan.cover.top;
        m_moved(static_cast<double>(x) * tpp, static_cast<double>(y) * tpp);
      }
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace win
