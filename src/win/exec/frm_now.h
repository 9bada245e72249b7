// frmNow: the date-and-time window. It stays loaded and hidden for the whole
// run; its 250 ms timer also tracks the last foreign window in front.
#pragma once

#include <functional>

#include "core/exec/foreground_tracker.h"
#include "win/platform/window_base.h"

namespace win {

class frmNow : public WindowBase<frmNow> {
 public:
  // lastActiveWindow lives in the dispatcher's state; adjustOn reads the
  // Adjust option; refit fits the edge window to the screen again.
  frmNow(core::WindowId& lastActiveWindow, std::function<bool()> adjustOn, std::function<void()> refit);

  bool Load();
  void Unload();
  // "What is Now ?": the current time, in front of everything.
  void ShowNow();
  void Hide();
  void Tick();

  HWND lblNow = nullptr;
  HWND cmdOK = nullptr;
  // Every tick, after the foreground is noted.
  std::function<void()> onTick;

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void CreateControls();

  core::WindowId& m_lastActiveWindow;
  std::function<bool()> m_adjustOn;
  std::function<void()> m_refit;
  core::ForegroundTracker m_tracker;
};

// The current date and time in the system's general format.
std::wstring GeneralDateTime();

}  // namespace win
