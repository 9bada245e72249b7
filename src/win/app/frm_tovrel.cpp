#include "win/app/frm_tovrel.h"

#include <shellapi.h>

#include "win/platform/handles.h"
#include "win/platform/layout.h"
#include "win/platform/owner.h"

namespace win {

namespace {
constexpr wchar_t kClass[] = L"TovrelEdge";
}  // namespace

int frmTovrel::TwipsPerPixelX() { return TwipsPerPixelAt(SystemDpi()); }
int frmTovrel::TwipsPerPixelY() { return TwipsPerPixelAt(SystemDpi()); }

int ShiftMaskOf(WPARAM mouseKeys) {
  int mask = 0;
  if (mouseKeys & MK_SHIFT) mask |= 1;
  if (mouseKeys & MK_CONTROL) mask |= 2;
  // Alt is in no mouse message: the physical key, since this thread's key
  // state is stale while another program is in front.
  if (GetAsyncKeyState(VK_MENU) & 0x8000) mask |= 4;
  return mask;
}

int ShiftMaskNow() {
  int mask = 0;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) mask |= 1;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) mask |= 2;
  if (GetAsyncKeyState(VK_MENU) & 0x8000) mask |= 4;
  return mask;
}

bool EdgeStrip::Create() {
  RegisterClassOnce(kClass, CS_DBLCLKS, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  return CreateWin(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES, kClass, L"Tovrel", WS_POPUP, 0, 0, 0, 0,
                   HiddenOwner()) != nullptr;
}

void EdgeStrip::Place(const core::Strip& strip) {
  m_strip = strip;
  const core::Rect& r = strip.rect;
  m_placing = true;
  SetWindowPos(Hwnd(), HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  m_placing = false;
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

double EdgeStrip::ScreenX(LPARAM lParam) const {
  return (static_cast<short>(LOWORD(lParam)) + m_strip.rect.left) * static_cast<double>(frmTovrel::TwipsPerPixelX());
}
double EdgeStrip::ScreenY(LPARAM lParam) const {
  return (static_cast<short>(HIWORD(lParam)) + m_strip.rect.top) * static_cast<double>(frmTovrel::TwipsPerPixelY());
}

void EdgeStrip::Paint() {
  PaintScope paint(Hwnd());
  RECT client;
  GetClientRect(Hwnd(), &client);
  // The outline: the strip in the window-text colour.
  FillRect(paint.dc(), &client, GetSysColorBrush(COLOR_WINDOWTEXT));
}

LRESULT EdgeStrip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const frmTovrel::Events& events = m_edge.events();
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: return 0;  // Alt+F4 and close requests: only the program removes the edge
    case WM_WINDOWPOSCHANGED: {
      // Moved or resized from outside: back to the strip.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT now{};
      GetWindowRect(Hwnd(), &now);
      const core::Rect& r = m_strip.rect;
      if (!m_placing && !(pos->flags & SWP_HIDEWINDOW) &&
          (now.left != r.left || now.top != r.top || now.right != r.right || now.bottom != r.bottom))
        PostMessageW(Hwnd(), WM_APP, 0, 0);
      return 0;
    }
    case WM_APP: Place(m_strip); return 0;
    case WM_LBUTTONDOWN:
      if (events.press) events.press(1, ShiftMaskOf(wParam), ScreenX(lParam), ScreenY(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      if (events.press) events.press(2, ShiftMaskOf(wParam), ScreenX(lParam), ScreenY(lParam));
      return 0;
    case WM_MBUTTONDOWN: return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      // The strip owns the pop-up menus; the menu window draws them.
      if (HWND menuWindow = m_edge.MenuWindow()) return SendMessageW(menuWindow, message, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
      if (events.move) events.move(ScreenX(lParam), ScreenY(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      if (events.doubleClick) events.doubleClick(ScreenX(lParam), ScreenY(lParam));
      return 0;
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      POINT at{};
      DragQueryPoint(drop, &at);
      std::vector<std::wstring> files;
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
        files.push_back(name);
      }
      DragFinish(drop);
      if (events.drop) events.drop(std::move(files), ShiftMaskNow(), ScreenX(MAKELPARAM(at.x, at.y)),
                                   ScreenY(MAKELPARAM(at.x, at.y)));
      return 0;
    }
  }
  return Default(message, wParam, lParam);
}

bool frmTovrel::Load() {
  if (!m_loaded) {
    m_loaded = true;
    m_dropCursor = LoadCursorW(nullptr, IDC_UPARROW);
  }
  return true;
}

void frmTovrel::Unload() {
  m_strips.clear();
  m_loaded = false;
}

ScreenModeInfo frmTovrel::RefreshScreenInfo(bool refit) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
    m_screenMode = {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                    static_cast<int>(mode.dmBitsPerPel)};
  } else {
    m_screenMode = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 32};
  }
  if (refit && m_loaded && !m_strips.empty()) Hazime(m_edgeMask);
  return m_screenMode;
}

void frmTovrel::Hazime(unsigned edgeMask) {
  if (!m_loaded) return;
  m_edgeMask = edgeMask;
  RefreshScreenInfo(false);
  const std::vector<core::Strip> wanted = core::EdgeStrips(edgeMask, m_screenMode.width, m_screenMode.height);
  while (m_strips.size() > wanted.size()) m_strips.pop_back();
  for (size_t k = 0; k < wanted.size(); ++k) {
    if (k == m_strips.size()) {
      auto strip = std::make_unique<EdgeStrip>(*this, wanted[k]);
      if (!strip->Create()) break;
      m_strips.push_back(std::move(strip));
    }
    m_strips[k]->Place(wanted[k]);
    EnableWindow(m_strips[k]->Hwnd(), m_enabled ? TRUE : FALSE);
  }
}

void frmTovrel::Enable(bool enabled) {
  m_enabled = enabled;
  for (auto& strip : m_strips) EnableWindow(strip->Hwnd(), enabled ? TRUE : FALSE);
}

void frmTovrel::Raise() {
  for (auto& strip : m_strips)
    SetWindowPos(strip->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void frmTovrel::SetDropCursor(bool on) { SetCursor(on ? m_dropCursor : LoadCursorW(nullptr, IDC_ARROW)); }

HWND frmTovrel::MenuOwner() const { return m_strips.empty() ? HiddenOwner() : m_strips.front()->Hwnd(); }

std::vector<HWND> frmTovrel::Strips() const {
  std::vector<HWND> windows;
  for (const auto& strip : m_strips) windows.push_back(strip->Hwnd());
  return windows;
}

}  // namespace win
