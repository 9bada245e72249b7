// The monitors the edge lies on: which strips each one carries, which
// monitor a point is on, and when a program in front fills a monitor so that
// its strips keep quiet.
#pragma once

#include <string>
#include <vector>

#include "core/app/edge.h"
#include "core/platform/ports.h"

namespace core {

struct Monitor {
  Rect rect;  // in screen pixels; the primary monitor's top-left corner is 0, 0
  Rect work;  // its work area
  bool primary = false;
  bool operator==(const Monitor&) const = default;
};

// The window in front, as the full-screen rule needs it.
struct FrontWindow {
  WindowId id = 0;  // 0: none
  Rect client;      // its client area, in screen pixels
  bool visible = false;
  bool minimised = false;
  bool ownProcess = false;
  bool desktop = false;  // the system's desktop window or the shell's
  std::wstring className;
};

// What the shell says of the user's state.
enum class ShellState { Normal, FullScreen, Presentation };

class MonitorPort {
 public:
  virtual ~MonitorPort() = default;
  virtual std::vector<Monitor> Monitors() = 0;
  virtual FrontWindow Foreground() = 0;
  virtual ShellState Shell() = 0;
};

// The primary monitor's index: the one marked so, else the one at the
// origin, else the first; -1 for none.
int PrimaryIndex(const std::vector<Monitor>& monitors);

// The index of the monitor holding the pixel, or -1.
int MonitorAt(const std::vector<Monitor>& monitors, int x, int y);

// The edge of a monitor a pixel lies on, tested as a click's is: top,
// bottom, left, right; fallback when on none.
int EdgeAt(const Rect& monitor, int x, int y, int fallback);

// The strips along the ticked edges. Only the primary monitor carries them,
// whole, unless everyMonitor: then every monitor does, except on the
// stretches of an edge across which the pointer passes to another monitor.
// A monitor without area carries none. Strip::monitor indexes monitors.
std::vector<Strip> LayoutStrips(const std::vector<Monitor>& monitors, unsigned edgeMask, bool everyMonitor);

// The edges of the mask that carry at least one strip on that monitor.
unsigned EdgesOn(const std::vector<Strip>& strips, int monitor);

// The monitors a program in front fills: its client area covers the whole
// monitor; or the shell reports a full-screen program (on the monitor that
// holds most of the window in front) or the presentation mode (every
// monitor). The desktop, the shell and this program's own windows never
// count.
std::vector<bool> QuietMonitors(const std::vector<Monitor>& monitors, const FrontWindow& front, ShellState shell);

}  // namespace core
