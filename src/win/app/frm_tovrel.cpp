#include "win/app/frm_tovrel.h"

#include <shellapi.h>

#include "win/menu/frm_mnu.h"
#include "win/platform/handles.h"
#include "win/platform/layout.h"
#include "win/platform/owner.h"

namespace win {

namespace {
constexpr wchar_t kClass[] = L"TovrelEdge";
constexpr UINT kSnapBack = WM_APP;          // moved from outside: back to the strip
constexpr UINT kScreenChanged = WM_APP + 1;  // the screen changed: answered from the queue

// Marks the strip taking a press for as long as its handler runs (a press
// handled inside another's menu hands the mark back afterwards).
class PressScope {
 public:
  PressScope(frmTovrel& edge, HWND strip) : m_edge(edge), m_outer(edge.Pressed()) { m_edge.SetPressed(strip); }
  ~PressScope() { m_edge.SetPressed(m_outer); }
  PressScope(const PressScope&) = delete;
  PressScope& operator=(const PressScope&) = delete;

 private:
  frmTovrel& m_edge;
  HWND m_outer;
};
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
  m_inUse = true;
  const core::Rect& r = strip.rect;
  m_placing = true;
  SetWindowPos(Hwnd(), HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  m_placing = false;
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void EdgeStrip::Retire() {
  m_inUse = false;
  m_placing = true;
  SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_placing = false;
}

void EdgeStrip::Press(int button, WPARAM wParam, LPARAM lParam) {
  const frmTovrel::Events& events = m_edge.events();
  PressScope pressed(m_edge, Hwnd());
  if (events.press) events.press(button, ShiftMaskOf(wParam), ScreenX(lParam), ScreenY(lParam));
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
    // A click on the edge leaves the program in front where it is (a
    // full-screen game would give way); a menu takes the foreground itself.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_WINDOWPOSCHANGED: {
      // Moved or resized from outside: back to the strip.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT now{};
      GetWindowRect(Hwnd(), &now);
      const core::Rect& r = m_strip.rect;
      if (!m_placing && m_inUse && !(pos->flags & SWP_HIDEWINDOW) &&
          (now.left != r.left || now.top != r.top || now.right != r.right || now.bottom != r.bottom))
        PostMessageW(Hwnd(), kSnapBack, 0, 0);
      return 0;
    }
    case kSnapBack:
      if (m_inUse) Place(m_strip);
      return 0;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
      m_edge.ScreenNotice(Hwnd());
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) m_edge.ScreenNotice(Hwnd());
      return 0;
    case kScreenChanged: m_edge.ScreenNoticeArrived(); return 0;
    case WM_LBUTTONDOWN: Press(1, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: Press(2, wParam, lParam); return 0;
    case WM_MBUTTONDOWN: return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      // The strip owns the pop-up menus; the menu window draws them.
      if (frmMnu* menus = m_edge.MenuWindow(); menus && menus->OnOwnerDraw(message, lParam)) return TRUE;
      break;
    case WM_MOUSEMOVE:
      if (events.move) events.move(ScreenX(lParam), ScreenY(lParam));
      return 0;
    case WM_LBUTTONDBLCLK: {
      PressScope pressed(m_edge, Hwnd());
      if (events.doubleClick) events.doubleClick(ShiftMaskOf(wParam), ScreenX(lParam), ScreenY(lParam));
      return 0;
    }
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
      PressScope pressed(m_edge, Hwnd());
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
  m_layout.clear();
  m_pressed = nullptr;
  m_noticePending = false;
  m_loaded = false;
}

ScreenModeInfo frmTovrel::RefreshScreenInfo() {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
    m_screenMode = {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                    static_cast<int>(mode.dmBitsPerPel)};
  } else {
    m_screenMode = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 32};
  }
  return m_screenMode;
}

void frmTovrel::Hazime(const std::vector<core::Strip>& strips) {
  if (!m_loaded) return;
  m_layout = strips;
  RefreshScreenInfo();
  size_t k = 0;
  for (; k < strips.size(); ++k) {
    if (k == m_strips.size()) {
      auto strip = std::make_unique<EdgeStrip>(*this, strips[k]);
      if (!strip->Create()) break;
      m_strips.push_back(std::move(strip));
    }
    m_strips[k]->Place(strips[k]);
    EnableWindow(m_strips[k]->Hwnd(), m_enabled ? TRUE : FALSE);
  }
  m_layout.resize(k);
  for (; k < m_strips.size(); ++k) m_strips[k]->Retire();
}

void frmTovrel::ScreenNotice(HWND strip) {
  // Answered from the queue: a work area this program sets tells every
  // window at once, from inside the call that sets it.
  if (m_noticePending) return;
  m_noticePending = PostMessageW(strip, kScreenChanged, 0, 0) != FALSE;
}

void frmTovrel::ScreenNoticeArrived() {
  m_noticePending = false;
  if (m_events.screenChanged) m_events.screenChanged();
}

void frmTovrel::Enable(bool enabled) {
  m_enabled = enabled;
  for (auto& strip : m_strips) EnableWindow(strip->Hwnd(), enabled ? TRUE : FALSE);
}

void frmTovrel::Raise() {
  for (HWND strip : Strips())
    SetWindowPos(strip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void frmTovrel::SetDropCursor(bool on) { SetCursor(on ? m_dropCursor : LoadCursorW(nullptr, IDC_ARROW)); }

HWND frmTovrel::MenuOwner() const {
  if (m_pressed && IsWindow(m_pressed)) return m_pressed;
  return m_layout.empty() ? HiddenOwner() : m_strips.front()->Hwnd();
}

std::vector<HWND> frmTovrel::Strips() const {
  std::vector<HWND> windows;
  for (size_t k = 0; k < m_layout.size(); ++k) windows.push_back(m_strips[k]->Hwnd());
  return windows;
}

}  // namespace win
