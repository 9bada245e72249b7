// frmTovrel: the edge. One thin topmost tool window per strip the core lays
// out, each exactly its one-pixel strip; never a topmost window as large as
// the monitor, which the shell would take for a full-screen program.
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
class frmMnu;

// One strip; its events go to the edge in twips of the screen.
class EdgeStrip : public WindowBase<EdgeStrip> {
 public:
  EdgeStrip(frmTovrel& edge, core::Strip strip) : m_edge(edge), m_strip(strip) {}
  bool Create();
  void Place(const core::Strip& strip);
  // Out of use: hidden until a layout needs it again.
  void Retire();
  bool InUse() const { return m_inUse; }
  const core::Strip& Strip() const { return m_strip; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();
  void Press(int button, WPARAM wParam, LPARAM lParam);
  double ScreenX(LPARAM lParam) const;
  double ScreenY(LPARAM lParam) const;

  frmTovrel& m_edge;
  core::Strip m_strip;
  bool m_placing = false;
  bool m_inUse = false;
};

class frmTovrel {
 public:
  struct Events {
    // Button 1 primary, 2 secondary; shift mask 1 Shift, 2 Ctrl, 4 Alt; twips.
    std::function<void(int button, int shift, double x, double y)> press;
    std::function<void(double x, double y)> move;
    std::function<void(int shift, double x, double y)> doubleClick;
    std::function<void(std::vector<std::wstring> files, int shift, double x, double y)> drop;
    // The display mode, the monitors, a DPI or a work area changed (once
    // for a burst of notices, after the one that set it off was answered).
    std::function<void()> screenChanged;
  };

  explicit frmTovrel(Events events) : m_events(std::move(events)) {}
  ~frmTovrel() { Unload(); }
  frmTovrel(const frmTovrel&) = delete;
  frmTovrel& operator=(const frmTovrel&) = delete;

  bool Load();
  void Unload();
  bool Loaded() const { return m_loaded; }

  // Shows these strips, topmost, and hides the others. Strip windows are
  // kept for the whole run and only hidden when out of use: a layout that
  // changes while a menu of a strip is open never destroys that strip.
  void Hazime(const std::vector<core::Strip>& strips);
  // The strips again, as last placed (after the cover).
  void Replace() { Hazime(m_layout); }
  // Reads the display mode.
  ScreenModeInfo RefreshScreenInfo();
  const ScreenModeInfo& ScreenMode() const { return m_screenMode; }

  void Enable(bool enabled);
  void Raise();
  void SetDropCursor(bool on);
  // The window menus are tracked for: the strip taking the click now, else
  // the first strip shown. A menu owned by another strip than the clicked
  // one leaves the clicked one deaf afterwards under Wine.
  HWND MenuOwner() const;
  // Where the strips pass the drawing messages of an owner-drawn menu.
  void SetMenuWindow(frmMnu* menus) { m_menuWindow = menus; }
  frmMnu* MenuWindow() const { return m_menuWindow; }
  // The strips shown.
  std::vector<HWND> Strips() const;
  // A strip heard of a change of the screen.
  void ScreenNotice(HWND strip);
  void ScreenNoticeArrived();
  // The strip handling a press, a double click or a drop while it does.
  void SetPressed(HWND strip) { m_pressed = strip; }
  HWND Pressed() const { return m_pressed; }

  // Twips per pixel of the screen.
  static int TwipsPerPixelX();
  static int TwipsPerPixelY();

  const Events& events() const { return m_events; }

 private:
  Events m_events;
  ScreenModeInfo m_screenMode;
  std::vector<core::Strip> m_layout;
  bool m_loaded = false;
  bool m_enabled = true;
  bool m_noticePending = false;
  std::vector<std::unique_ptr<EdgeStrip>> m_strips;  // the first m_layout.size() in use
  HCURSOR m_dropCursor = nullptr;
  frmMnu* m_menuWindow = nullptr;
  HWND m_pressed = nullptr;
};

// Shift mask of a mouse message: 1 Shift, 2 Ctrl (its MK_ flags), 4 Alt (the physical key).
int ShiftMaskOf(WPARAM mouseKeys);
// Shift mask of the physical keys now (for drops, made while another program is in front).
int ShiftMaskNow();

}  // namespace win
