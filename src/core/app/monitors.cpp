/*
 * Works out, in screen pixels, which one-pixel strips along the monitors' edges carry the edge,
 * which monitor and edge a pixel falls on, and which monitors a program in front fills.
 * LayoutStrips walks each monitor that carries strips and each ticked edge. With every monitor
 * carrying strips, it trims away, by way of Crossings and Remaining, the stretches where the
 * pointer would pass onto a neighbour. QuietMonitors works only from a snapshot of the front
 * window and the shell state, so the caller decides how often to read them.
 */
#include "core/app/monitors.h"

#include <algorithm>
#include <utility>

namespace core {

namespace {

// A rectangle whose right or bottom does not pass its left or top, such as an empty monitor, has
// no area and is skipped everywhere.
bool HasArea(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

// Half-open on both axes: the right and bottom lines belong to the next rectangle, not this one.
bool Holds(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Covers(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// The sides are subtracted as ints, but their product is formed in long long so that a large
// window times a large monitor cannot overflow; no overlap at all gives 0.
long long Overlap(const Rect& a, const Rect& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The parts of [from, to) that no interval of cut touches.
std::vector<std::pair<int, int>> Remaining(int from, int to, std::vector<std::pair<int, int>> cut) {
  // Sorting by start lets one forward sweep suffice. `at` only grows, so overlapping cuts merge;
  // for example [0,1920) less {(0,800),(600,1000)} leaves {(1000,1920)}.
  std::sort(cut.begin(), cut.end());
  std::vector<std::pair<int, int>> left;
  int at = from;
  for (const auto& [a, b] : cut) {
    if (b <= at || a >= to) continue;
    if (a > at) left.emplace_back(at, a);
    at = std::max(at, b);
  }
  if (at < to) left.emplace_back(at, to);
  return left;
}

// Where the pointer passes from monitor m across its edge: the stretches
// whose pixels just outside the edge belong to another monitor.
std::vector<std::pair<int, int>> Crossings(const std::vector<Monitor>& monitors, size_t m, int edge) {
  const Rect& r = monitors[m].rect;
  std::vector<std::pair<int, int>> cut;
  for (size_t n = 0; n < monitors.size(); ++n) {
    const Rect& o = monitors[n].rect;
    if (n == m || !HasArea(o)) continue;
    // Edges 0 and 1 (top, bottom) run across, so their stretches are x ranges; edges 2 and 3 run
    // down, as y ranges.
    const bool across = edge <= 1;
    // The line of pixels just outside the edge.
    const int outside = edge == 0 ? r.top - 1 : edge == 1 ? r.bottom : edge == 2 ? r.left - 1 : r.right;
    // The other monitor counts only if the outside line falls within its span. For example, with A
    // at x 0..1920 and B at 1920..3840, both y 0..1080, A's right edge looks at x 1920, inside B,
    // and cuts y [0,1080). A's top edge looks at y -1, outside B, and cuts nothing.
    const bool touches = across ? (outside >= o.top && outside < o.bottom) : (outside >= o.left && outside < o.right);
    if (!touches) continue;
    const int a = across ? std::max(r.left, o.left) : std::max(r.top, o.top);
    const int b = across ? std::min(r.right, o.right) : std::min(r.bottom, o.bottom);
    if (a < b) cut.emplace_back(a, b);
  }
  return cut;
}

// One pixel thick on the inner side of the edge; any edge number above 2 is taken as the right
// edge.
Rect StripRect(const Rect& r, int edge, int from, int to) {
  switch (edge) {
    case 0: return {from, r.top, to, r.top + 1};
    case 1: return {from, r.bottom - 1, to, r.bottom};
    case 2: return {r.left, from, r.left + 1, to};
    default: return {r.right - 1, from, r.right, to};
  }
}

// The shell's own windows, which cover the screen without being a program in front.
bool IsShellClass(const std::wstring& name) {
  static const wchar_t* const kShell[] = {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"};
  return std::any_of(std::begin(kShell), std::end(kShell), [&](const wchar_t* c) { return name == c; });
}

}  // namespace

// For a list with no monitor marked primary, the monitor holding pixel 0, 0 stands in for the
// primary one.
int PrimaryIndex(const std::vector<Monitor>& monitors) {
  for (size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].primary) return static_cast<int>(i);
  const int origin = MonitorAt(monitors, 0, 0);
  if (origin >= 0) return origin;
  return monitors.empty() ? -1 : 0;
}

int MonitorAt(const std::vector<Monitor>& monitors, int x, int y) {
  for (size_t i = 0; i < monitors.size(); ++i)
    if (Holds(monitors[i].rect, x, y)) return static_cast<int>(i);
  return -1;
}

// Tested in this order, a corner pixel counts as top or bottom rather than left or right: (0,0) on
// a monitor at the origin gives 0.
int EdgeAt(const Rect& monitor, int x, int y, int fallback) {
  if (y == monitor.top) return 0;
  if (y == monitor.bottom - 1) return 1;
  if (x == monitor.left) return 2;
  if (x == monitor.right - 1) return 3;
  return fallback;
}

std::vector<Strip> LayoutStrips(const std::vector<Monitor>& monitors, unsigned edgeMask, bool everyMonitor) {
  std::vector<Strip> strips;
  const int primary = PrimaryIndex(monitors);
  for (size_t m = 0; m < monitors.size(); ++m) {
    const bool carries = everyMonitor || static_cast<int>(m) == primary;
    const Rect& r = monitors[m].rect;
    if (!carries || !HasArea(r)) continue;
    for (int edge = 0; edge < 4; ++edge) {
      if (!(edgeMask & (1u << edge))) continue;
      const bool across = edge <= 1;
      const int from = across ? r.left : r.top, to = across ? r.right : r.bottom;
      // With only the primary monitor carrying strips, each edge stays whole even where it meets
      // another monitor.
      const auto stretches = everyMonitor ? Remaining(from, to, Crossings(monitors, m, edge))
                                          : std::vector<std::pair<int, int>>{{from, to}};
      for (const auto& [a, b] : stretches) strips.push_back(Strip{edge, StripRect(r, edge, a, b), static_cast<int>(m)});
    }
  }
  return strips;
}

unsigned EdgesOn(const std::vector<Strip>& strips, int monitor) {
  unsigned mask = 0;
  for (const Strip& s : strips)
    if (s.monitor == monitor) mask |= 1u << s.edge;
  return mask;
}

std::vector<bool> QuietMonitors(const std::vector<Monitor>& monitors, const FrontWindow& front, ShellState shell) {
  // Presentation mode quiets every monitor at once, whatever is in front.
  std::vector<bool> quiet(monitors.size(), shell == ShellState::Presentation);
  if (shell == ShellState::Presentation) return quiet;
  const bool program = front.id != 0 && front.visible && !front.minimised && !front.ownProcess && !front.desktop &&
                       !IsShellClass(front.className);
  if (!program) return quiet;
  for (size_t m = 0; m < monitors.size(); ++m)
    if (HasArea(monitors[m].rect) && Covers(front.client, monitors[m].rect)) quiet[m] = true;
  // Ties keep the earlier monitor, since only a strictly larger overlap moves mostAt. A window
  // that overlaps no monitor adds nothing.
  if (shell == ShellState::FullScreen) {
    long long most = 0;
    size_t mostAt = monitors.size();
    for (size_t m = 0; m < monitors.size(); ++m) {
      const long long area = Overlap(front.client, monitors[m].rect);
      if (area > most) most = area, mostAt = m;
    }
    if (mostAt < monitors.size()) quiet[mostAt] = true;
  }
  return quiet;
}

}  // namespace core
