// The hidden window the system's messages for the resident program come to:
// the hot keys, the tray icon's clicks, the shell starting again, the end of
// the session, and the idle moments that load the icons. It is made at
// start-up, before the edge is armed, and holds no control: a control would
// load the common controls, which only the dialogs need.
#pragma once

#include <windows.h>

#include <functional>

#include "win/platform/message_listeners.h"
#include "win/platform/window_base.h"

namespace win {

// The tray icon's mouse events reach the window as this message.
inline constexpr UINT kTrayMessage = WM_APP + 0x21;

class ResidentWindow : public WindowBase<ResidentWindow> {
 public:
  static constexpr wchar_t kClassName[] = L"TovrelResident";

  bool Load();
  void Unload() { Destroy(); }

  // Objects that see its messages first (the hot keys hear WM_HOTKEY here).
  MessageListeners& Listeners() { return m_listeners; }
  // A press on the tray icon: 1 the primary button, 2 the secondary.
  std::function<void(int button)> onTray;
  // The shell started again and its tray is new.
  std::function<void()> onTaskbarCreated;
  // Windows ends the session: the program ends without its end batch.
  std::function<void()> sessionEnding;
  // Calls step at each idle moment until it answers false.
  void RunWhileIdle(std::function<bool()> step);

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void IdleTurn();

  MessageListeners m_listeners;
  UINT m_taskbarCreated = 0;
  std::function<bool()> m_step;
};

}  // namespace win
