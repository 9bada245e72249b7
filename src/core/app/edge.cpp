/*
 * Computes screen geometry in pixels: one-pixel strips along the ticked edges of a screen, the
 * rectangle spanning every monitor with the origin's place inside it, and the inward step and
 * button of a click passed on from an edge.
 */
#include "core/app/edge.h"

#include <algorithm>

namespace core {

std::vector<Strip> EdgeStrips(unsigned edgeMask, int widthPx, int heightPx) {
  std::vector<Strip> strips;
  if (widthPx <= 0 || heightPx <= 0) return strips;
  // Right and bottom are exclusive: for 800 by 600 the bottom strip is {0, 599, 800, 600}, one
  // pixel high.
  const Rect rects[] = {{0, 0, widthPx, 1},
                        {0, heightPx - 1, widthPx, heightPx},
                        {0, 0, 1, heightPx},
                        {widthPx - 1, 0, widthPx, heightPx}};
  for (int edge = 0; edge < 4; ++edge)
    if (edgeMask & (1u << edge)) strips.push_back(Strip{edge, rects[edge]});
  return strips;
}

CoverPlan CoverGeometry(const std::vector<Rect>& monitors) {
  CoverPlan plan;
  if (monitors.empty()) return plan;
  plan.cover = monitors.front();
  for (const Rect& m : monitors) {
    plan.cover.left = std::min(plan.cover.left, m.left);
    plan.cover.top = std::min(plan.cover.top, m.top);
    plan.cover.right = std::max(plan.cover.right, m.right);
    plan.cover.bottom = std::max(plan.cover.bottom, m.bottom);
  }
  plan.pictureX = -plan.cover.left;
  plan.pictureY = -plan.cover.top;
  return plan;
}

}  // namespace core

namespace core {

PassThroughPlan PassThroughTo(int edge, bool buttonsSwapped, bool secondary) {
  PassThroughPlan plan;
  // Inward: the left edge, 2, steps right.
  plan.dx = edge == 2 ? 1 : edge == 3 ? -1 : 0;
  plan.dy = edge == 0 ? 1 : edge == 1 ? -1 : 0;
  plan.rightButton = buttonsSwapped != secondary;
  return plan;
}

}  // namespace core
