// A small window with the hot-key box, a plain edit box and a default OK
// button, in front with the hot-key box focused, as the settings have it.
#pragma once

#include <windows.h>

#include <string>

#include "test_window.h"
#include "win/hotkey/key_capture_box.h"
#include "win/platform/message_loop.h"
#include "win/platform/ui.h"

namespace testing_support {

struct CaptureForm {
  TestWindow window{L"ホットキー", 360, 160};
  HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10,
                             10, 220, 24, window.hwnd, reinterpret_cast<HMENU>(11), nullptr, nullptr);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 44, 220, 24,
                              window.hwnd, reinterpret_cast<HMENU>(12), nullptr, nullptr);
  HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 240, 10, 90, 26,
                            window.hwnd, reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
  win::KeyCaptureBox capture;
  CaptureForm() {
    for (HWND control : {box, edit, ok}) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(win::DialogFont()), 0);
    capture.Attach(box);
    window.ShowInFront();
    SetFocus(box);
    Settle();
  }
  std::wstring Shown() const { return win::WindowText(box); }
  bool OkIsDefault() const { return (GetWindowLongPtrW(ok, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

  // This thread's messages let through for a while, so that what the keys
  // sent to the system have done has arrived.
  static void Settle() {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 150; Sleep(10)) win::DoEvents();
  }
};

}  // namespace testing_support
