// The date-and-time window's timer remembers the last foreign window in front
// and, with the Adjust option, refits the edge window every other tick.
#pragma once

#include "core/platform/ports.h"

namespace core {

class ForegroundTracker {
 public:
  // One tick. True when the edge window should be refitted now.
  bool Tick(WindowId foreground, bool ownWindow, bool adjust, WindowId& lastActiveWindow) {
    if (ownWindow) return false;  // the program's own windows are never the target
    lastActiveWindow = foreground;
    m_toggle = !m_toggle;
    return adjust && m_toggle;
  }

 private:
  bool m_toggle = false;
};

}  // namespace core
