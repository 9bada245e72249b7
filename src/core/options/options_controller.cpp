#include "core/options/options_controller.h"

#include <algorithm>

#include "core/editor/scan.h"
#include "core/settings/paths.h"

namespace core {

namespace {
// The conversion runs while this dialog is shown, so the settings' save only
// writes the pages.
class ConversionInDialog final : public ConversionHost {
 public:
  ConversionInDialog(OptionsHost& host, OptionsView& view) : m_host(host), m_view(view) {}
  void SetBusy(bool busy) override { m_view.SetBusy(busy); }
  bool SaveMarkedPages() override { return m_host.SaveConverted().Saved(); }

 private:
  OptionsHost& m_host;
  OptionsView& m_view;
};
}  // namespace

OptionsController::OptionsController(OptionsHost& host, const OptionsPorts& ports) : m_host(host), m_ports(ports) {}

void OptionsController::Front() {
  if (m_ports.view.Visible()) m_ports.view.BringToFront();
}

std::vector<OptionsController::AreaTarget> OptionsController::AreaTargets() {
  std::vector<AreaTarget> targets;
  if (!m_host.Options().allMonitors) {
    if (auto area = m_ports.workArea.WorkArea()) targets.push_back({*area, EdgeMask(m_host.Options().location)});
    return targets;
  }
  for (const MonitorEdges& m : m_host.EdgesByMonitor())
    targets.push_back({m.work, m.edges, m.monitor.left, m.monitor.top});
  return targets;
}

OptionsController::ReservedArea OptionsController::Reserve(const AreaTarget& target) {
  const ReservedArea area{target.work,
                          ReservedWorkArea(target.work, target.edges, target.monitorLeft, target.monitorTop)};
  m_ports.workArea.SetWorkArea(area.applied);
  return area;
}

void OptionsController::ReserveWorkArea() {
  if (m_areaReserved) return;  // already reserved: the saved areas are the desktop's own
  m_areaReserved = true;
  m_areas.clear();
  for (const AreaTarget& target : AreaTargets()) m_areas.push_back(Reserve(target));
}

void OptionsController::RestoreWorkArea() {
  if (!m_areaReserved) return;
  for (const ReservedArea& area : m_areas) m_ports.workArea.SetWorkArea(area.saved);
  m_areas.clear();
  m_areaReserved = false;
}

void OptionsController::ScreenChanged() {
  if (!m_areaReserved) return;
  std::vector<ReservedArea> kept;
  for (const AreaTarget& target : AreaTargets()) {
    const auto ours = std::find_if(m_areas.begin(), m_areas.end(),
                                   [&](const ReservedArea& area) { return area.applied == target.work; });
    kept.push_back(ours != m_areas.end() ? *ours : Reserve(target));
  }
  // The areas of monitors that are gone are forgotten with them.
  m_areas = std::move(kept);
}

void OptionsController::SetRow(int row, bool on) {
  GlobalOptions& o = m_host.Options();
  switch (row) {
    case kRowTaskTray:
      o.taskTray = on;
      m_ports.tray.ShowInTaskList(on);
      if (on && !m_trayShown) {
        m_trayShown = m_ports.tray.AddIcon();
      } else if (!on && m_trayShown) {
        m_ports.tray.RemoveIcon();
        m_trayShown = false;
      }
      break;
    case kRowWorkArea:
      o.workArea = on;
      if (on)
        ReserveWorkArea();
      else
        RestoreWorkArea();
      m_host.Hazime();
      Front();
      break;
    case kRowUsePic:
      m_host.SetPictureOption(on);
      // A picture that does not load unchecks the row again.
      if (o.usePic != on) m_ports.view.Refresh();
      break;
    case kRowSndVol:
      m_host.SetSoundOption(on);
      if (o.sndVol != on) m_ports.view.Refresh();
      break;
    case kRowOpenDialog:
      o.openDialog = on;
      m_ports.view.SetNewCaptions(NewButtonCaption(on));
      break;
    case kRowNoMessage:
      o.noMessage = on;
      m_host.SetNoMessage(on);
      break;
    case kRowRelativePath: {
      o.relativePath = on;
      ConversionInDialog host(m_host, m_ports.view);
      AitemTransrate(m_host.Model(), on, o.noMessage, m_ports.files.ProgramFolder(), m_ports.dialogs, host);
      break;
    }
    default:
      // The menu reads the others when it opens.
      SetRowValue(o, row, on);
      break;
  }
}

bool OptionsController::SetEdgeBoxes(const std::array<bool, 4>& boxes) {
  const unsigned mask = EdgeMaskOfBoxes(boxes);
  if (mask == 0) return false;
  m_host.Options().location = static_cast<int>(mask);
  if (m_host.Options().workArea) {
    // The reserved edges follow the new ones.
    RestoreWorkArea();
    m_host.Hazime();
    ReserveWorkArea();
  }
  m_host.Hazime();
  Front();
  return true;
}

void OptionsController::SetIconValid(bool on) {
  m_host.Options().iconValid = on;
  m_host.ApplyMenuLook();
}

void OptionsController::SetMenuType(int type) {
  m_host.Options().menuType = type;
  m_host.ApplyMenuLook();
}

void OptionsController::SetBrushType(int type) {
  m_host.Options().brushType = type;
  m_host.ApplyMenuLook();
}

void OptionsController::ChoosePicture(const std::wstring& path) {
  GlobalOptions& o = m_host.Options();
  const std::wstring folder = m_ports.files.ProgramFolder();
  o.picName = o.relativePath ? ToRelativePath(folder, path, L'\\') : path;
  if (o.usePic) SetRow(kRowUsePic, true);
  m_ports.view.Refresh();
}

void OptionsController::TogglePicturePath() {
  GlobalOptions& o = m_host.Options();
  const std::wstring folder = m_ports.files.ProgramFolder();
  switch (PathKind(o.picName)) {
    case 0: o.picName = ToAbsolutePath(o.picName, folder); break;
    case 1: o.picName = ToRelativePath(folder, o.picName, L'\\'); break;
    default: break;  // a bare name stays
  }
  m_ports.view.Refresh();
}

void OptionsController::PicturePicked(const std::wstring& path) {
  m_host.Options().picName = path;
  if (m_host.Options().usePic) SetRow(kRowUsePic, true);
}

void OptionsController::IconClick(bool shift) {
  if (shift) {
    m_host.RunItem(kBetaArchive, L"", L"", 0);
    return;
  }
  if (m_ports.dialogs.Message(HomePageQuestion(), kProgramTitle, kMbYesNo) == kIdYes)
    m_host.RunItem(kHomePage, L"", L"", 0);
  m_ports.view.RaiseEdge();
}

bool OptionsController::Ok() {
  GlobalOptions& o = m_host.Options();
  if (auto refusal = CheckOptions(o, m_ports.files.ProgramFolder(), m_ports.fs)) {
    m_ports.dialogs.Message(refusal->text, refusal->title, kMbOk | kMbIconExclamation);
    m_ports.view.Focus(refusal->field);
    return false;
  }
  o.filterText = SavedFilterText(o.filterText);
  m_ports.view.Hide();
  m_ports.pump.DoEvents();
  // The options stay in force for this run either way; only the file can tell of a loss.
  if (!SaveGlobalSettings(m_ports.files, o, m_host.Model().Boss)) m_ports.files.SayNotSaved(kGlobalIni);
  m_host.OptionsSaved();
  return true;
}

void OptionsController::Reset() {
  if (m_ports.dialogs.Message(kResetQuestion, kProgramTitle, kMbOkCancel | kMbIconExclamation) != kIdOk) return;
  GlobalOptions& o = m_host.Options();
  const bool iconsShown = o.iconValid;
  ResetOptions(o, m_ports.files.ProgramFolder());
  // Each control's own handling runs as if it had been changed by hand.
  SetEdgeBoxes({true, false, false, false});
  if (o.usePic) SetRow(kRowUsePic, true);
  if (iconsShown) m_host.ApplyMenuLook();
  m_ports.view.Refresh();
}

void OptionsController::Started() {
  const GlobalOptions& o = m_host.Options();
  if (o.taskTray) SetRow(kRowTaskTray, true);
  if (o.workArea) SetRow(kRowWorkArea, true);
  m_ports.view.SetNewCaptions(NewButtonCaption(o.openDialog));
  m_ports.view.Refresh();
}

void OptionsController::TrayRestarted() {
  if (m_host.Options().taskTray) m_trayShown = m_ports.tray.AddIcon();
}

void OptionsController::Release() {
  if (m_trayShown) m_ports.tray.RemoveIcon();
  m_trayShown = false;
  if (m_host.Options().taskTray) m_ports.tray.ShowInTaskList(false);
  RestoreWorkArea();
}

}  // namespace core
