// The pointer of a wait, over every window of the program for as long as the
// wait lasts. The system asks a window for its pointer (WM_SETCURSOR) at each
// movement of the mouse, so a pointer set once is gone at the next one;
// every window of the program answers with the wait's pointer instead.
#pragma once

#include <windows.h>

namespace win {

enum class BusyPointer {
  Hourglass,  // the program takes no input until the work is done
  Working,    // the arrow with the hourglass: the program works on and still answers
};

// Waits may overlap; while any lasts its pointer shows, the hourglass before
// the arrow with it. Each Begin is ended by one End of the same kind.
void BeginBusyPointer(BusyPointer kind);
void EndBusyPointer(BusyPointer kind);

// The answer of a window of the program to WM_SETCURSOR: true when a wait's
// pointer was set, which the window then returns as TRUE.
bool SetBusyPointer(LPARAM hitTestAndMessage);

}  // namespace win
