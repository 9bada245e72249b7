/*
 * Drives the resident program. It holds the options, the page model, the monitor layout and the
 * boss-killer cover, and turns edge presses, drops, tray clicks and hot keys into menus shown
 * through the item menu and the view. What the user chooses runs through the execution object.
 * Menu entries are stamped with the model's revision, so an entry from an older menu is ignored.
 * Screen data is refreshed before it is used, strips are placed again when screens or the
 * foreground change but wait while the cover is up, and icons load in fixed-size idle steps.
 */
#include "core/app/launcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/platform/dialog_filter.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

Launcher::Launcher(const LauncherPorts& ports, LauncherView& view, IniFiles& files, const std::wstring& programFile,
                   bool ntFamily)
    : m_ports(ports),
      m_view(view),
      m_files(files),
      m_exec(ports.exec, files, m_state, ntFamily),
      m_boss(ports.cover, ports.mixer) {
  // m_exec holds m_state by reference, so what is set here is what it sees.
  m_state.programFolder = files.ProgramFolder();
  m_state.programFile = programFile;
  m_state.title = kProgramTitle;
}

void Launcher::Start() { RunStartup(*this, m_files); }

void Launcher::End(bool byProgram) {
  // Shutdown may lead back here, for example through a command run by the end batch; the flag
  // makes every call after the first return at once.
  if (m_ending) return;
  m_ending = true;
  // A batch in its sleep (AutoRun, say) ends with the program, not later.
  m_exec.CancelRunningBatches();
  // The cancel comes first, so a batch started by RunShutdown begins under the new count and is
  // not cancelled.
  RunShutdown(*this, m_files, byProgram, m_bossChecked);
  UnLoadIcon();
  m_view.Unload(AppWindow::frmPop);
  m_view.Quit();
}

void Launcher::Load(AppWindow window) {
  m_view.Load(window);
  if (window == AppWindow::frmPop) {
    m_model.LoadPages(m_files);
    m_session.Loaded();
  } else if (window == AppWindow::frmMnu) {
    // The display modes are read once per load; DispMode entries index into this list.
    m_modes = DisplayModeList(ListModes(m_ports.exec.display));
    // Remembered so that a swap made from this menu is undone at unload.
    m_swappedAtLoad = m_ports.mouse.Swapped();
  }
}

void Launcher::Unload(AppWindow window) {
  switch (window) {
    case AppWindow::frmVer:
      // Order matters: the controller is let go, then the cover comes down and the volume is
      // restored, and only then does the mixer close.
      if (m_optionsCtl) m_optionsCtl->Release();
      // The screen is uncovered and the volume given back while the mixer is
      // still open; closing it first would leave the speakers muted.
      m_boss.Unload(m_options.sndVol);
      m_ports.mixer.Close();
      if (m_menuHooked) m_view.UnhookMenuWindow();
      m_menuHooked = false;
      break;
    case AppWindow::frmTovrel:
      m_boss.Unload(m_options.sndVol);
      m_ports.pictures.Drop();
      break;
    case AppWindow::frmMnu:
      // A swap made from the extended menu lasts only while the program runs.
      if (m_ports.mouse.Swapped() != m_swappedAtLoad) m_ports.mouse.Swap(m_swappedAtLoad);
      break;
    default: break;
  }
  m_view.Unload(window);
}

void Launcher::ApplyMenuOptions(const GlobalOptions& options) {
  // The boss mark and the message setting come first; the picture and the sound then open their
  // resources, and the controller hears last.
  m_bossChecked = options.bossChecked;
  m_state.noMessage = options.noMessage;
  SetPictureOption(options.usePic);
  SetSoundOption(options.sndVol);
  // The edge is armed by now: the icons load from idle and the edge answers meanwhile.
  if (options.iconValid) SetIconOption(true);
  if (m_optionsCtl) m_optionsCtl->Started();
}

void Launcher::SetPictureOption(bool on) {
  // Off drops the picture without loading anything.
  if (!on) {
    m_ports.pictures.Drop();
    m_options.usePic = false;
    return;
  }
  m_view.SetWaitCursor(true);
  // picName may be relative to the program folder; it is made absolute before loading.
  const std::wstring picture = ToAbsolutePath(m_options.picName, m_files.ProgramFolder());
  const bool loaded =
      LoadBossImage(picture, m_files.ProgramFolder(), m_ports.exec.fs, m_ports.pictures, m_ports.exec.dialogs);
  // A message box may have come in between.
  m_view.RaiseEdge();
  if (m_view.IsVisible(AppWindow::frmVer)) m_view.BringToFront(AppWindow::frmVer);
  // usePic ends up true only if the load worked; a failed load drops whatever part was held.
  m_options.usePic = loaded;
  if (!loaded) m_ports.pictures.Drop();
  m_view.SetWaitCursor(false);
}

void Launcher::SetSoundOption(bool on) {
  if (on) {
    const int result = m_ports.mixer.Open();
    // Open returns 0 on success; any other value is passed to MixerErrorText for the message, and
    // the code then falls through to Close, so sndVol ends up false.
    if (result == 0) {
      m_options.sndVol = true;
      return;
    }
    m_ports.exec.dialogs.Message(MixerErrorText(result), kProgramTitle, kMbOk | kMbIconExclamation);
  }
  // Reached both when the option is turned off and when opening failed.
  m_ports.mixer.Close();
  m_options.sndVol = false;
}

void Launcher::RefreshScreenInfo(bool refit) {
  m_screen = m_view.RefreshScreenInfo();
  if (refit) PlaceEdgeWindow();
}

void Launcher::EdgePress(int button, int shiftMask, double x, double y, bool force) {
  // While the cover is up, edge presses are ignored here.
  if (m_boss.Mov()) return;
  RefreshScreenInfo(false);
  // Over a program that fills the monitor the press is that program's.
  if ((button == kPrimaryButton || button == kSecondaryButton) && QuietAt(x, y)) {
    const Rect monitor = MonitorRectAt(x, y);
    // The edge is worked out in pixels on the monitor under the pointer; the item menu's
    // remembered edge helps when the point is not on a single edge.
    const int edge = EdgeAt(monitor, PixelX(x), PixelY(y), m_itemMenu.RememberedEdge());
    m_view.PassThrough(edge, button == kSecondaryButton);
    return;
  }
  // With HideMenu a plain click does nothing: a modifier, Tab, a double
  // click or a drop opens the menu.
  if (m_options.hideMenu && shiftMask == 0 && !m_ports.exec.keyboard.IsKeyDown(kVkTab) && !force) return;
  // force comes from a double click or a drop, which open the menu even with HideMenu.
  if (button == kPrimaryButton) {
    // Both buttons held: the alternate set, as with a modifier.
    const bool alternate = shiftMask != 0 || m_ports.exec.keyboard.IsKeyDown(kVkRButton);
    ShowMenu(x, y, alternate, false);
  } else if (button == kSecondaryButton) {
    // The secondary button opens the control menu on the monitor clicked.
    if (auto chosen = TrackOn(MonitorRectAt(x, y), ControlMenuEntries(), false, x, y)) RunCommand(*chosen);
  }
}

// A move only asks the item menu; the plan may still show a menu or set the cover.
void Launcher::EdgeMove(double x, double y) { ShowMenu(x, y, false, true); }

void Launcher::EdgeDoubleClick(double x, double y, int shiftMask) {
  if (m_options.hideMenu) {
    EdgePress(kPrimaryButton, 0, x, y, true);
    return;
  }
  // Without HideMenu the second press of a double click is a press like any:
  // the first one's menu has closed by then (Esc, a quick click again), or
  // the first press went on to the window below, which wants the second too.
  EdgePress(kPrimaryButton, shiftMask, x, y);
}

void Launcher::EdgeDrop(const std::vector<std::wstring>& files, int shiftMask, double x, double y) {
  // An empty drop only beeps.
  if (files.empty()) {
    m_ports.exec.dialogs.Beep();
    return;
  }
  // No menu over a program that fills the monitor; a drop cannot be handed on.
  if (QuietAt(x, y)) return;
  // Each path is appended as a space and the quoted path: a.txt and b.txt give  "a.txt" "b.txt".
  // NewItem and NewPage read this list while the menu is open.
  for (const auto& file : files) m_state.droppedFiles += L" \"" + file + L"\"";
  m_view.SetDropCursor(true);
  EdgePress(kPrimaryButton, shiftMask, x, y, true);
  m_view.SetDropCursor(false);
  // Cleared after the menu, so a later plain press is not taken for a drop.
  m_state.droppedFiles.clear();
  // A drop is handled like a launch: the current folder is the program's again.
  m_ports.exec.process.SetCurrentFolder(m_files.ProgramFolder());
}

void Launcher::ShowMenu(double x, double y, bool alternate, bool moveOnly, int pinPoint) {
  // A width of 0 means the screen has not been read yet.
  if (m_screen.width == 0) RefreshScreenInfo(false);
  if (m_monitors.empty()) ReadMonitors();
  // Places along an edge are measured on the monitor clicked; under the
  // cover, on the monitor whose edge fired it.
  const Rect monitor = m_boss.Mov() ? m_bossMonitor : MonitorRectAt(x, y);
  MenuSettings s;
  s.screenWidthPx = monitor.Width();
  s.screenHeightPx = monitor.Height();
  s.twipsPerPixelX = m_screen.twipsPerPixelX;
  s.twipsPerPixelY = m_screen.twipsPerPixelY;
  s.bossArmed = m_bossChecked;
  s.bossActive = m_boss.Mov();
  s.splitEnabled = m_options.splitEnabled;
  s.splitType = m_options.splitType;
  s.itemCount = m_options.itemCount;
  s.iconMenu = m_options.iconValid;
  s.extendedMenu = m_options.exMenuVisible;
  s.droppedFiles = !m_state.droppedFiles.empty();
  // x is in twips and monitor.left in pixels: with 15 twips a pixel, monitor.left 1920 and x
  // 30000, localX is 30000 - 28800 = 1200 twips.
  const double localX = x - static_cast<double>(monitor.left) * m_screen.twipsPerPixelX;
  const double localY = y - static_cast<double>(monitor.top) * m_screen.twipsPerPixelY;
  MenuPlan plan = m_itemMenu.ShowMenu(MenuRequest{localX, localY, alternate, moveOnly, pinPoint}, s, m_model);
  // Stamped before use, so any entry chosen carries the revision of the model it was built from.
  Stamp(plan.entries);
  switch (plan.outcome) {
    case MenuOutcome::Nothing: break;
    case MenuOutcome::SetBossKiller:
      // The monitor is kept only when the cover goes up, so ShowMenu under the cover measures on
      // the monitor that raised it.
      if (!m_boss.Mov()) m_bossMonitor = monitor;
      m_boss.SetBossKiller(m_options.sndVol, m_options.usePic);
      break;
    case MenuOutcome::UnSetBossKiller:
      m_boss.UnSetBossKiller(m_options.sndVol);
      // A screen change under the cover only marked the layout stale; the strips are placed now.
      if (m_layoutStale) PlaceEdgeWindow();
      break;
    case MenuOutcome::ShowItemMenu: {
      if (plan.bringEditorToFront) {
        m_view.BringToFront(AppWindow::frmPop);
        m_ports.exec.pump.DoEvents();
      }
      // The extended submenu is built here, fresh and already stamped.
      for (MenuEntry& entry : plan.entries)
        if (entry.kind == EntryKind::Extended) entry.submenu = ExtendedMenuEntries();
      if (auto chosen = TrackOn(monitor, plan.entries, plan.iconMenu, x, y)) {
        if (chosen->kind == EntryKind::Command)
          RunCommand(*chosen);  // the extended menu hangs off the item menu
        else
          RunMenuItem(*chosen);
      }
      break;
    }
    case MenuOutcome::ShowExtendedMenu:
      if (auto chosen = TrackOn(monitor, ExtendedMenuEntries(), false, x, y)) RunCommand(*chosen);
      break;
    // Hands the click to the window below with the primary button.
    case MenuOutcome::PassThrough: m_view.PassThrough(plan.edge, false); break;
  }
}

std::optional<MenuEntry> Launcher::TrackOn(const Rect& monitor, const std::vector<MenuEntry>& entries,
                                           bool iconMenu, double x, double y) {
  // The outer monitor is saved and put back, so a menu tracked while another is open leaves the
  // outer one's monitor in place; ScreenChanged compares against it.
  const std::optional<Rect> outer = std::exchange(m_menuMonitor, monitor);
  std::optional<MenuEntry> chosen = m_view.TrackMenu(entries, iconMenu, x, y);
  m_menuMonitor = outer;
  return chosen;
}

// Twips to pixels, rounded: 1207 at 15 twips a pixel is 80. The max with 1 keeps an unread measure
// of 0 from dividing by zero.
int Launcher::PixelX(double x) const {
  return static_cast<int>(std::lround(x / std::max(1, m_screen.twipsPerPixelX)));
}
int Launcher::PixelY(double y) const {
  return static_cast<int>(std::lround(y / std::max(1, m_screen.twipsPerPixelY)));
}

void Launcher::ReadMonitors() {
  m_monitors.clear();
  if (m_ports.monitors) m_monitors = m_ports.monitors->Monitors();
  // The monitor port may be absent or report none.
  if (!m_monitors.empty()) return;
  // Told of no monitor: the screen of the display mode is the one there is.
  if (m_screen.width == 0) RefreshScreenInfo(false);
  const Rect screen{0, 0, m_screen.width, m_screen.height};
  // The fallback monitor's rectangle and work area are both the whole screen.
  m_monitors.push_back(Monitor{screen, screen, true});
}

Rect Launcher::MonitorRectAt(double x, double y) const {
  // A point on no monitor falls back to the primary; with no primary either, the whole screen is
  // used.
  int at = MonitorAt(m_monitors, PixelX(x), PixelY(y));
  if (at < 0) at = PrimaryIndex(m_monitors);
  return at < 0 ? Rect{0, 0, m_screen.width, m_screen.height} : m_monitors[static_cast<size_t>(at)].rect;
}

std::vector<Strip> Launcher::ShownStrips() {
  std::vector<Strip> strips = LayoutStrips(m_monitors, EdgeMask(m_options.location), m_options.allMonitors);
  // Without the full-screen option or a monitor port, every laid-out strip is shown.
  if (!m_options.fullScreenQuiet || !m_ports.monitors) return strips;
  const std::vector<bool> quiet =
      QuietMonitors(m_monitors, m_ports.monitors->Foreground(), m_ports.monitors->Shell());
  // The boss edges keep watching the pointer: hiding a full-screen program is their job.
  std::erase_if(strips, [&](const Strip& strip) {
    // The index is checked against the quiet list before it is read.
    return static_cast<size_t>(strip.monitor) < quiet.size() && quiet[static_cast<size_t>(strip.monitor)] &&
           !IsBossEdge(strip.edge);
  });
  return strips;
}

bool Launcher::QuietAt(double x, double y) {
  if (!m_options.fullScreenQuiet || !m_ports.monitors) return false;
  if (m_monitors.empty()) ReadMonitors();
  const int at = MonitorAt(m_monitors, PixelX(x), PixelY(y));
  // A point outside every monitor never counts as quiet.
  if (at < 0) return false;
  const std::vector<bool> quiet =
      QuietMonitors(m_monitors, m_ports.monitors->Foreground(), m_ports.monitors->Shell());
  return quiet[static_cast<size_t>(at)];
}

void Launcher::PlaceEdgeWindow() {
  // The twips of the events are converted with the screen's own measure.
  RefreshScreenInfo(false);
  // Monitors are read again each time, never kept from before.
  ReadMonitors();
  // Placing clears the stale mark left by a screen change under the cover.
  m_layoutStale = false;
  m_placed = ShownStrips();
  m_view.PlaceEdge(m_placed);
}

void Launcher::WatchForeground() {
  // Under the cover the strips wait; uncovering places them again.
  if (!m_options.fullScreenQuiet || !m_ports.monitors || m_boss.Mov() || m_monitors.empty()) return;
  std::vector<Strip> shown = ShownStrips();
  // An unchanged set is not placed again, so a repeated call costs nothing in the view.
  if (shown == m_placed) return;
  m_placed = std::move(shown);
  m_view.PlaceEdge(m_placed);
}

void Launcher::ScreenChanged() {
  RefreshScreenInfo(false);
  ReadMonitors();
  // A menu on a monitor that is gone or changed closes: nothing of it is left to click.
  if (m_menuMonitor && std::none_of(m_monitors.begin(), m_monitors.end(),
                                    [&](const Monitor& m) { return m.rect == *m_menuMonitor; }))
    m_view.CloseMenu();
  // Under the cover the cover is fitted to the new screen, and the strips wait for
  // UnSetBossKiller.
  if (m_boss.Mov()) {
    m_ports.cover.CoverScreen();
    m_layoutStale = true;
  } else {
    PlaceEdgeWindow();
  }
  if (m_optionsCtl) m_optionsCtl->ScreenChanged();
}

void Launcher::MainLoopTurn() {
  // A close request waits for a turn of the main loop; End then runs outside whatever asked for
  // it.
  if (!m_closeRequested) return;
  m_closeRequested = false;
  End(true);
}

namespace {
WorkRect WorkRectOf(const Rect& r) { return WorkRect{r.left, r.top, r.right, r.bottom}; }
}  // namespace

std::vector<MonitorEdges> Launcher::EdgesByMonitor() {
  ReadMonitors();
  // Unlike ShownStrips, no strip is left out for a quiet monitor here.
  const std::vector<Strip> strips = LayoutStrips(m_monitors, EdgeMask(m_options.location), m_options.allMonitors);
  std::vector<MonitorEdges> edges;
  // A monitor with no edge has a mask of 0 and is left out.
  for (size_t m = 0; m < m_monitors.size(); ++m)
    if (const unsigned mask = EdgesOn(strips, static_cast<int>(m)))
      edges.push_back(MonitorEdges{WorkRectOf(m_monitors[m].rect), WorkRectOf(m_monitors[m].work), mask});
  return edges;
}

void Launcher::RunMenuItem(const MenuEntry& entry) {
  if (entry.kind == EntryKind::Item) {
    // An entry of a menu built before the model changed names another item now.
    if (entry.revision != m_model.Revision()) return;
    // After the revision check, the index must still lie within the current items.
    if (entry.index < 0 || entry.index > m_model.LastItemIndex()) return;
    // The item is copied, so what runs does not depend on the model afterwards.
    const Item item = m_model.Items[static_cast<size_t>(entry.index)];
    m_exec.RunItem(item.Pth, item.Wdr, item.Cdl, item.Wst);
  } else if (entry.kind == EntryKind::Help) {
    // The help file is looked for beside the program; if it is missing, a message says it cannot
    // be found.
    const std::wstring help = m_files.ProgramFolder() + kHelpFile;
    if (m_ports.exec.fs.Exists(help))
      m_exec.RunItem(help, L"", L"", 0);
    else
      m_ports.exec.dialogs.Message(L"\"" + help + L"\"が見つかりません。", kProgramTitle, kMbIconError);
  }
}

CommandMenuMarks Launcher::Marks() const {
  CommandMenuMarks marks;
  marks.bossChecked = m_bossChecked;
  marks.buttonsSwapped = m_ports.mouse.Swapped();
  marks.keepRegistry = m_keepRegistry;
  marks.currentMode = DispModeText(m_screen.width, m_screen.height, m_screen.bits);
  // A model with no pages reports a negative index; the marks show 0.
  marks.lastPageIndex = std::max(0, m_model.LastPageIndex());
  return marks;
}

void Launcher::Stamp(std::vector<MenuEntry>& entries) const {
  for (MenuEntry& entry : entries) {
    entry.revision = m_model.Revision();
    // Submenus are stamped too, however deep.
    Stamp(entry.submenu);
  }
}

std::vector<MenuEntry> Launcher::ControlMenuEntries() const {
  std::vector<MenuEntry> entries = ControlMenu(Marks());
  Stamp(entries);
  return entries;
}

std::vector<MenuEntry> Launcher::ExtendedMenuEntries() const {
  std::vector<MenuEntry> entries = ExtendedMenu(Marks(), m_modes);
  Stamp(entries);
  return entries;
}

void Launcher::UpdateEdge() {
  bool open = false;
  // The edge stays disabled while any blocking window is visible.
  for (AppWindow window : kEdgeBlockers) open = open || m_view.IsVisible(window);
  m_view.EnableEdge(!open);
}

void Launcher::ShowDialog(AppWindow window) {
  m_view.Show(window);
  // The batch editor disables the settings window until BatchEditorClosed enables it again.
  if (window == AppWindow::frmBatch) m_view.EnableWindow(AppWindow::frmPop, false);
  UpdateEdge();
}

void Launcher::DialogHidden(AppWindow) { UpdateEdge(); }

void Launcher::HideSettings() {
  m_view.Hide(AppWindow::frmPop);
  // Gone from the screen before the program goes on.
  m_ports.exec.pump.DoEvents();
  UpdateEdge();
}

void Launcher::ModelChanged() {
  SetHotKey();
  ReloadIcons();
  m_editor.Refresh();
}

void Launcher::BatchEditorClosed() { m_view.EnableWindow(AppWindow::frmPop, true); }

void Launcher::BatchEditorMinimised(bool minimised) {
  if (m_view.IsVisible(AppWindow::frmPop)) m_view.SetMinimised(AppWindow::frmPop, minimised);
}

bool Launcher::RegisterBatch(const std::wstring& name, const std::wstring& path) {
  return m_session.RegisterBatch(name, path, m_files.ProgramFolder());
}

void Launcher::RmTvlFile(const std::wstring& fileName) { m_session.RmTvlFile(fileName); }

void Launcher::RunCommand(const MenuEntry& entry) {
  switch (entry.command) {
    case Command::Launcher:
      m_editor.SelectEntry(1);  // page 0, shown afresh
      ShowDialog(AppWindow::frmPop);
      break;
    case Command::Batch:
      // The batch editor opens only when the list has more than its first entry; otherwise it
      // beeps, or says no valid page exists, following noMessage.
      if (m_model.List.entries.size() > 1) {
        m_editor.SelectEntry(0);  // "Boss": the batch editor preselects no batch
        ShowDialog(AppWindow::frmBatch);
      } else if (m_state.noMessage) {
        m_ports.exec.dialogs.Beep();
      } else {
        m_ports.exec.dialogs.Message(L"有効なページがありません。\r\n先にランチャー設定よりページの追加を行って下さい。",
                                     L"ページエラー", kMbIconInformation);
      }
      break;
    case Command::Boss: m_bossChecked = !m_bossChecked; break;
    case Command::WinExit:
      // State is saved before Windows exits; a failed save is reported and the exit goes ahead
      // with entry.index as the exit code.
      if (!SaveState(m_files, m_bossChecked)) m_files.SayNotSaved(kGlobalIni);
      m_exec.ExitWin(entry.index);
      break;
    case Command::Option:
      ShowDialog(AppWindow::frmVer);
      m_ports.exec.pump.DoEvents();
      break;
    case Command::End: End(true); break;
    case Command::DispReg: m_keepRegistry = !m_keepRegistry; break;
    case Command::DispMode:
      // An index outside the list read at menu load does nothing.
      if (entry.index >= 0 && static_cast<size_t>(entry.index) < m_modes.size())
        m_exec.Commands().ChangeDispMode(m_modes[static_cast<size_t>(entry.index)].modeNumber, m_keepRegistry);
      break;
    case Command::RunFile:
    case Command::Dos:
    case Command::ClipCopy:
    case Command::ClipClear:
      // These four need the extended port, and do nothing without it.
      if (m_extended) m_extended->Run(entry);
      break;
    // Swaps when the menu showed the buttons normal, restores when swapped.
    case Command::Swap: m_ports.mouse.Swap(!entry.checked); break;
    // Back places the strips again from fresh screen and monitor data.
    case Command::Back: PlaceEdgeWindow(); break;
    case Command::NewItem:
      // The page numbers of an older menu may name other pages now.
      if (entry.revision == m_model.Revision()) NewItem(entry.index);
      break;
    case Command::NewPage: NewPage(); break;
    default: break;
  }
}

void Launcher::OptionsSaved() {
  m_session.OptionsSaved();
  DialogHidden(AppWindow::frmVer);
}

void Launcher::ApplyMenuLook() {
  if (!m_options.iconValid) {
    // Three cases: icons off while hooked unhooks, icons on while unhooked hooks and loads, and on
    // while hooked only changes the look.
    if (m_menuHooked) SetIconOption(false);
  } else if (!m_menuHooked) {
    SetIconOption(true);
  } else {
    SetMenuLook(m_options.menuType, m_options.brushType);
  }
}

void Launcher::TrayClick(int button, double x, double y) {
  if (button == kPrimaryButton) {
    RefreshScreenInfo(false);
    // Tray menus go straight to the view, so m_menuMonitor is not set for them.
    if (auto chosen = m_view.TrackMenu(ExtendedMenuEntries(), false, x, y)) RunCommand(*chosen);
  } else if (button == kSecondaryButton) {
    if (auto chosen = m_view.TrackMenu(ControlMenuEntries(), false, x, y)) RunCommand(*chosen);
  }
}

void Launcher::ApplyOptions(const GlobalOptions& options) {
  m_options = options;
  SetHotKey();
}

void Launcher::SetHotKey() {
  // The list before the keys: the selector key opens it.
  m_selector.AddAutoCombo(m_options.menuHotKey);
  m_view.FillSelector();
  m_view.SetHotKey(m_options.menuHotKey, m_model.Items);
}

void Launcher::HotKeyPressed(int mask, int virtualKey) {
  HotKey(mask, virtualKey, m_view.IsVisible(AppWindow::frmPop), m_options.menuHotKey, m_model.Items, *this);
}

void Launcher::RunItem(const Item& item) { m_exec.RunItem(item.Pth, item.Wdr, item.Cdl, item.Wst); }

void Launcher::OpenSelector() {
  m_view.OpenSelector();
  UpdateEdge();
}

void Launcher::SelectorClosed(std::optional<int> run) {
  UpdateEdge();
  // An index comes only when the selector chose something; Shift held is passed on.
  if (run) RunSelectorAction(m_selector.RunAutoCombo(*run, m_ports.exec.keyboard.IsKeyDown(kVkShift)));
}

void Launcher::RunSelectorAction(const SelectorAction& action) {
  // The entries built here keep their default revision; RunCommand checks revisions only for
  // NewItem, which is never built here.
  auto command = [](Command c, int index = -1) {
    MenuEntry entry = MakeEntry(EntryKind::Command, index, L"");
    entry.command = c;
    return entry;
  };
  switch (action.command) {
    case SelectorCommand::Nothing: break;
    case SelectorCommand::Beep: m_ports.exec.dialogs.Beep(); break;
    case SelectorCommand::RunItem:
      // RunAutoCombo checked the index against the model.
      RunItem(m_model.Items[static_cast<size_t>(action.item)]);
      break;
    case SelectorCommand::ShowPageMenu:
      RefreshScreenInfo(false);
      // Opens the page menu at (0, 0), pinned to the page the selector named.
      ShowMenu(0, 0, action.shift, false, action.page);
      break;
    case SelectorCommand::ExMenu:
      RefreshScreenInfo(false);
      if (auto chosen = m_view.TrackMenu(ExtendedMenuEntries(), false, 0, 0)) RunCommand(*chosen);
      break;
    case SelectorCommand::Launcher: RunCommand(command(Command::Launcher)); break;
    case SelectorCommand::Batch: RunCommand(command(Command::Batch)); break;
    case SelectorCommand::Option: RunCommand(command(Command::Option)); break;
    case SelectorCommand::TovrelEnd: End(true); break;
    case SelectorCommand::WinExit: RunCommand(command(Command::WinExit, action.exitType)); break;
  }
}

}  // namespace core

namespace core {

namespace {
// Items per idle step: a step stays short even when every item has a file of its own.
constexpr size_t kIconsPerStep = 16;
}  // namespace

void Launcher::SetIconOption(bool on) {
  // The option is stored first, so ShowMenu and ApplyMenuLook see the new state.
  m_options.iconValid = on;
  if (on) {
    m_view.HookMenuWindow(MenuLookFrom(m_options.menuType, m_options.brushType));
    m_menuHooked = true;
    LoadIcon();
    return;
  }
  if (m_menuHooked) m_view.UnhookMenuWindow();
  m_menuHooked = false;
  UnLoadIcon();
}

void Launcher::SetMenuLook(int menuType, int brushType) {
  m_options.menuType = menuType;
  m_options.brushType = brushType;
  // The look is stored even while unhooked, and is used by the next hook.
  if (m_menuHooked) m_view.HookMenuWindow(MenuLookFrom(menuType, brushType));
}

void Launcher::ReloadIcons() {
  if (m_options.iconValid) LoadIcon();
}

void Launcher::LoadIcon() {
  // A notice from an earlier load comes down before the new one starts.
  EndIconNotice();
  const std::wstring system = m_ports.folders.SystemFolder();
  // A system folder gets a trailing backslash; an empty one stays empty.
  m_icons.Start(m_model.Items, IconContext{m_files.ProgramFolder(), system.empty() ? system : AddBackslash(system)},
                m_model.Revision());
  m_iconsLoading = true;
  // With hide set, a working pointer stands in for the notice.
  m_iconBusyPointer = m_options.hide;
  if (m_iconBusyPointer)
    m_view.SetWorkingCursor(true);
  else
    m_view.ShowIconNotice(true);
  m_view.LoadIconsLater();
}

bool Launcher::LoadIconsStep() {
  if (!m_iconsLoading) return false;
  // true means there is more to load and the caller should step again; false means loading has
  // finished or was never started.
  if (!m_icons.Step(kIconsPerStep, m_ports.exec.fs)) return true;
  EndIconNotice();
  return false;
}

void Launcher::EndIconNotice() {
  if (!m_iconsLoading) return;
  m_iconsLoading = false;
  if (m_iconBusyPointer)
    m_view.SetWorkingCursor(false);
  else
    m_view.ShowIconNotice(false);
}

void Launcher::UnLoadIcon() {
  EndIconNotice();
  m_icons.UnLoadIcon();
}

}  // namespace core

namespace core {

void Launcher::NewItem(int page) {
  if (page < 0 || page > m_model.LastPageIndex()) return;
  const ImportSettings settings = ImportOptions();
  FileSystem& fs = m_ports.exec.fs;
  std::vector<std::wstring> dropped;
  std::optional<std::wstring> text;
  // A parsed drop list wins; next comes clipboard text that makes an item, and last a file picked
  // in a dialog.
  if (ParsePathList(m_state.droppedFiles, dropped, fs) >= 0) {
    // In the order of the paths as they are stored.
    std::vector<std::wstring> sorted;
    GetDroppedFiles(dropped, settings.relativePath, settings.programFolder, sorted);
    for (const auto& path : sorted) {
      // With relative paths on, a stored path is made absolute before its item is built.
      const std::wstring full = settings.relativePath ? ToAbsolutePath(path, settings.programFolder) : path;
      const NewItemText item = ItemForFile(full, settings, fs);
      AppendNewItem(m_model, page, item.title, item.path, item.workingFolder);
    }
  } else if (auto item = m_ports.clipboardText ? ItemForClipboardText(m_ports.clipboardText->Text().value_or(L""))
                                               : std::nullopt) {
    AppendNewItem(m_model, page, item->title, item->path, item->workingFolder);
  } else {
    const std::wstring file =
        m_ports.filePicker
            ? m_ports.filePicker->Open(L"登録するアイテムを選択して下さい。", DialogFilter(m_options.filterText))
            : std::wstring();
    // A cancelled or absent picker adds nothing and tells the session nothing.
    if (file.empty()) return;
    const NewItemText chosen = ItemForFile(file, settings, fs);
    // Every source adds to the end of the page, so Count - 1 is the last item added.
    AppendNewItem(m_model, page, chosen.title, chosen.path, chosen.workingFolder);
  }
  // The last new item is shown; they all wait for the settings' OK.
  m_session.Added(page, m_model.Pages[static_cast<size_t>(page)].Count - 1);
}

void Launcher::NewPage() {
  std::vector<std::wstring> dropped;
  std::wstring folder;
  if (ParsePathList(m_state.droppedFiles, dropped, m_ports.exec.fs) >= 0) {
    // The import starts in the folder of the first dropped path.
    folder = DroppedFolder(dropped.front(), m_ports.exec.fs);
  } else {
    // The root of the current folder, which is the program's between launches.
    folder = PathRoot(m_files.ProgramFolder(), m_files.ProgramFolder());
    for (auto& c : folder)
      if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  // The import window is open from here on, so the edge is updated and ImportClosed updates it
  // again.
  m_view.OpenImport(folder);
  UpdateEdge();
}

void Launcher::Imported(int page) { m_session.Imported(page); }

void Launcher::ImportClosed() { UpdateEdge(); }

}  // namespace core
