// Where the edge strips and the boss killer's cover lie on the screen.
#pragma once

#include <vector>

namespace core {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Strip {
  int edge = 0;     // 0 top, 1 bottom, 2 left, 3 right
  Rect rect;        // in pixels of the screen, one pixel thick
  int monitor = 0;  // the monitor it lies on
  bool operator==(const Strip&) const = default;
};

// One strip per ticked edge of a screen of that size, in edge order.
std::vector<Strip> EdgeStrips(unsigned edgeMask, int widthPx, int heightPx);

struct CoverPlan {
  Rect cover;                     // every monitor, in screen pixels
  int pictureX = 0, pictureY = 0;  // the primary monitor's top-left, in the cover's own pixels
  bool operator==(const CoverPlan&) const = default;
};

// The boss killer covers the whole virtual screen; the picture sits on the
// primary monitor, the one whose top-left corner is the screen's origin.
CoverPlan CoverGeometry(const std::vector<Rect>& monitors);

}  // namespace core

namespace core {

// The click passed through to the window below: the button the user pressed
// (the primary one is the right one when the buttons are swapped) one pixel
// inward from the edge.
struct PassThroughPlan {
  int dx = 0, dy = 0;
  bool rightButton = false;
  bool operator==(const PassThroughPlan&) const = default;
};
PassThroughPlan PassThroughTo(int edge, bool buttonsSwapped, bool secondary = false);

}  // namespace core
