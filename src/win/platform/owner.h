// A hidden top-level window that owns the program's windows, so that none of
// them shows in the taskbar.
#pragma once

#include <windows.h>

#include <functional>

#include "core/platform/ports.h"

namespace win {

HWND HiddenOwner();

// What a close request to the hidden owner does (it stands for the program
// in the task list); without one the request is refused. Either way the
// owner, and with it every window of the program, stays.
void OnOwnerClose(std::function<void()> handler);

inline core::WindowId ToWindowId(HWND hwnd) {
  return static_cast<core::WindowId>(reinterpret_cast<UINT_PTR>(hwnd));
}
inline HWND ToHwnd(core::WindowId id) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)); }

// A window of this process: one of the program's own.
bool IsOwnWindow(HWND hwnd);

}  // namespace win
