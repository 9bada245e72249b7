// frmTovrel: the edge. One thin topmost tool window per ticked edge, each
// exactly its one-pixel strip; never a topmost window as large as the
// monitor, which the shell would take for a full-screen program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/edge.h"
#include "win/platform/window_base.h"

namespace win {

struct ScreenModeInfo {
  int width = 0, height = 0, bits = 0;
};

class frmTovrel;

// One strip; its events go to the edge in twips of the screen.
class EdgeStrip : public WindowBase<EdgeStrip> {
 public:
  EdgeStrip(frmTovrel& edge, core::Strip strip) : m_edge(edge), m_strip(strip) {}
  bool Create();
  void Place(const core::Strip& strip);
  const core::Strip& Strip() const { return m_strip; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();
  double ScreenX(LPARAM lParam) const;
  double ScreenY(LPARAM lParam) const;

  frmTovrel& m_edge;
  core::Strip m_strip;
  bool m_placing = false;
};

class frmTovrel {
 public:
  struct Events {
    // Button 1 primary, 2 secondary; shift mask 1 Shift, 2 Ctrl, 4 Alt; twips.
    std::function<void(int button, int shift, double x, double y)> press;
    std::function<void(double x, double y)> move;
    std::function<void(double x, double y)> doubleClick;
    std::function<void(std::vector<std::wstring> files, int shift, double x, double y)> drop;
  };

  explicit frmTovrel(Events events) : m_events(std::move(events)) {}
  ~frmTovrel() { Unload(); }
  frmTovrel(const frmTovrel&) = delete;
  frmTovrel& operator=(const frmTovrel&) = delete;

  bool Load();
  void Unload();
  bool Loaded() const { return m_loaded; }

  // Places the strips on the edges of the mask (bit 0 top, 1 bottom, 2 left, 3 right).
  void Hazime(unsigned edgeMask);
  // The strips again, as last placed (after the cover, or a resize from outside).
  void Replace() { Hazime(m_edgeMask); }
  // Reads the display mode; with refit, the strips follow it.
  ScreenModeInfo RefreshScreenInfo(bool refit);
  const ScreenModeInfo& ScreenMode() const { return m_screenMode; }

  void Enable(bool enabled);
  void Raise();
  void SetDropCursor(bool on);
  // The window menus are tracked for: a strip of the edge.
  HWND MenuOwner() const;
  // Where the strips pass the drawing messages of an owner-drawn menu.
  void SetMenuWindow(HWND window) { m_menuWindow = window; }
  HWND MenuWindow() const { return m_menuWindow; }
  std::vector<HWND> Strips() const;

  // Twips per pixel of the screen.
  static int TwipsPerPixelX();
  static int TwipsPerPixelY();

  const Events& events() const { return m_events; }

 private:
  Events m_events;
  ScreenModeInfo m_screenMode;
  unsigned m_edgeMask = 1;
  bool m_loaded = false;
  bool m_enabled = true;
  std::vector<std::unique_ptr<EdgeStrip>> m_strips;
  HCURSOR m_dropCursor = nullptr;
  HWND m_menuWindow = nullptr;
};

// Shift mask of a mouse message: 1 Shift, 2 Ctrl (its MK_ flags), 4 Alt (the physical key).
int ShiftMaskOf(WPARAM mouseKeys);
// Shift mask of the physical keys now (for drops, made while another program is in front).
int ShiftMaskNow();

}  // namespace win
