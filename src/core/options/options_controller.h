// The options dialog's behaviour: what each control does at once, the tray
// icon and the reserved work area it owns, OK and Reset. The options live in
// the resident program (the host); the dialog's window only shows them and
// reports changes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/editor/item_fields.h"
#include "core/options/options.h"
#include "core/settings/ini.h"
#include "core/settings/launcher_model.h"

namespace core {

class EventPump;
class Dialogs;

// A monitor carrying strips: where it lies, its work area and the edges its
// strips lie on, for the work-area reserve.
struct MonitorEdges {
  WorkRect monitor;
  WorkRect work;
  unsigned edges = 0;
};

// What the options' rules need from the resident program that holds them.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  virtual GlobalOptions& Options() = 0;
  // The items (converted between relative and absolute paths) and the boss
  // zone saved with the options.
  virtual LauncherModel& Model() = 0;
  // The edge placed again at the options' edges.
  virtual void Hazime() = 0;
  // The monitors as they are now, each with the edges it carries strips on.
  virtual std::vector<MonitorEdges> EdgesByMonitor() = 0;
  // The options that open something and switch themselves off when it fails.
  virtual void SetPictureOption(bool on) = 0;
  virtual void SetSoundOption(bool on) = 0;
  // Running items asks or tells nothing more (or again).
  virtual void SetNoMessage(bool on) = 0;
  // The icons and the owner-drawn item menu follow the icon options.
  virtual void ApplyMenuLook() = 0;
  // The pages the path conversion marked, saved while the dialog is shown.
  virtual SaveResult SaveConverted() = 0;
  virtual void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
                       int launchCode) = 0;
  // The options were saved and the dialog hidden: what is built from them
  // follows (the selector key may be another), and the edge answers again.
  virtual void OptionsSaved() = 0;
};

class WorkAreaPort {
 public:
  virtual ~WorkAreaPort() = default;
  virtual std::optional<WorkRect> WorkArea() = 0;
  virtual bool SetWorkArea(const WorkRect& area) = 0;
};

class TrayPort {
 public:
  virtual ~TrayPort() = default;
  // The notification-area icon with the program title as its tip.
  virtual bool AddIcon() = 0;
  virtual void RemoveIcon() = 0;
  // The program's button in the task list.
  virtual void ShowInTaskList(bool shown) = 0;
};

// The dialog and the windows its options change.
class OptionsView {
 public:
  virtual ~OptionsView() = default;
  virtual bool Visible() = 0;
  virtual void BringToFront() = 0;
  virtual void Hide() = 0;
  virtual void Focus(OptionsField field) = 0;
  // The controls show the options again.
  virtual void Refresh() = 0;
  virtual void SetNewCaptions(const std::wstring& caption) = 0;
  // The edge window back on top, where it is.
  virtual void RaiseEdge() = 0;
  // The busy pointer, and no input taken meanwhile.
  virtual void SetBusy(bool busy) = 0;
};

struct OptionsPorts {
  WorkAreaPort& workArea;
  TrayPort& tray;
  OptionsView& view;
  Dialogs& dialogs;
  FileSystem& fs;
  EventPump& pump;
  IniFiles& files;
};

class OptionsController {
 public:
  OptionsController(OptionsHost& host, const OptionsPorts& ports);
  ~OptionsController() { Release(); }
  OptionsController(const OptionsController&) = delete;
  OptionsController& operator=(const OptionsController&) = delete;

  // A row of the option list was switched.
  void SetRow(int row, bool on);
  // The edge boxes after a click; false when none would stay ticked (the
  // clicked box is ticked again and nothing changes).
  bool SetEdgeBoxes(const std::array<bool, 4>& boxes);
  void SetIconValid(bool on);
  void SetMenuType(int type);
  void SetBrushType(int type);
  // A picture chosen by the browse button or dropped: made relative when the
  // items are, put in the box and loaded when the picture option is on.
  void ChoosePicture(const std::wstring& path);
  // The box's path turned between its relative and absolute forms.
  void TogglePicturePath();
  // A picture picked from the box's list.
  void PicturePicked(const std::wstring& path);
  void IconClick(bool shift);

  // False when a check refused; the dialog stays open.
  bool Ok();
  void Reset();

  // Start-up has put the options in place: what the rows hold takes effect.
  void Started();
  // The shell started again (its tray is new).
  void TrayRestarted();
  // Gives back the tray icon and the work area (every end of the program).
  void Release();
  // The screen changed: a reserved work area that is no longer the one this
  // program set is the desktop's own again, and is reserved anew.
  void ScreenChanged();

  bool TrayShown() const { return m_trayShown; }

 private:
  // A work area this program changed: the desktop's own, and what it set.
  struct ReservedArea {
    WorkRect saved, applied;
  };
  // Where strips lie: each monitor's (the primary's only, unless the strips
  // are on every monitor) work area and the edges to keep free.
  struct AreaTarget {
    WorkRect work;
    unsigned edges = 0;
    int monitorLeft = 0, monitorTop = 0;
  };
  std::vector<AreaTarget> AreaTargets();
  ReservedArea Reserve(const AreaTarget& target);
  void ReserveWorkArea();
  void RestoreWorkArea();
  void Front();

  OptionsHost& m_host;
  OptionsPorts m_ports;
  bool m_trayShown = false;
  bool m_areaReserved = false;
  std::vector<ReservedArea> m_areas;
};

}  // namespace core
