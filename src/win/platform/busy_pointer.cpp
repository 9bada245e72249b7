#include "win/platform/busy_pointer.h"

namespace win {

namespace {

int g_waits[2] = {0, 0};

int& Waits(BusyPointer kind) { return g_waits[kind == BusyPointer::Hourglass ? 0 : 1]; }

// The window under the mouse takes the new pointer now, not at the next movement.
void Refresh() {
  POINT at{};
  if (!GetCursorPos(&at)) return;
  HWND under = WindowFromPoint(at);
  if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) return;
  const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(LOWORD(hit), WM_MOUSEMOVE));
}

}  // namespace

void BeginBusyPointer(BusyPointer kind) {
  ++Waits(kind);
  Refresh();
}

void EndBusyPointer(BusyPointer kind) {
  if (Waits(kind) > 0) --Waits(kind);
  Refresh();
}

bool SetBusyPointer(LPARAM hitTestAndMessage) {
  const wchar_t* pointer = Waits(BusyPointer::Hourglass) > 0 ? IDC_WAIT
                           : Waits(BusyPointer::Working) > 0 ? IDC_APPSTARTING
                                                             : nullptr;
  if (!pointer) return false;
  SetCursor(LoadCursorW(nullptr, pointer));
  // A click where the window takes none still gets the system's own answer, a beep.
  return !(static_cast<short>(LOWORD(hitTestAndMessage)) == HTERROR && HIWORD(hitTestAndMessage) != WM_MOUSEMOVE);
}

}  // namespace win
