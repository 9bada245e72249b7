// The resident launcher: the model, the options, the boss killer, the item
// menu and the execution, and every rule that answers the windows' events.
// The windows are reached through one narrow view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/edge.h"
#include "core/app/execution.h"
#include "core/app/monitors.h"
#include "core/app/startup.h"
#include "core/boss/boss_killer.h"
#include "core/editor/edit_session.h"
#include "core/editor/item_fields.h"
#include "core/editor/page_editor.h"
#include "core/editor/folder_import.h"
#include "core/exec/display.h"
#include "core/extmenu/ext_commands.h"
#include "core/hotkey/hotkey_registry.h"
#include "core/menu/command_menus.h"
#include "core/menu/icons.h"
#include "core/menu/item_menu.h"
#include "core/menu/menu_look.h"
#include "core/options/options_controller.h"
#include "core/selector/item_selector.h"
#include "core/settings/global_settings.h"
#include "core/settings/launcher_model.h"

namespace core {

struct ScreenInfo {
  int width = 0, height = 0, bits = 0;  // the display mode, in pixels
  int twipsPerPixelX = 15, twipsPerPixelY = 15;
};

// What the launcher asks of the windows; positions are twips of the screen.
class LauncherView {
 public:
  virtual ~LauncherView() = default;
  virtual void ShowSplash() = 0;
  virtual void HideSplash() = 0;
  virtual void Load(AppWindow window) = 0;
  virtual void Unload(AppWindow window) = 0;
  virtual void Show(AppWindow window) = 0;
  // Off the screen, as its close box would leave it.
  virtual void Hide(AppWindow /*window*/) {}
  virtual void BringToFront(AppWindow window) = 0;
  virtual bool IsVisible(AppWindow window) = 0;
  // These strips shown, topmost, and no other; taking clicks or not.
  virtual void PlaceEdge(const std::vector<Strip>& strips) = 0;
  virtual void EnableEdge(bool enabled) = 0;
  // Back on top of other topmost windows (after a message box).
  virtual void RaiseEdge() = 0;
  // The display mode now.
  virtual ScreenInfo RefreshScreenInfo() = 0;
  // The chosen entry of a pop-up menu, nothing when it was closed.
  virtual std::optional<MenuEntry> TrackMenu(const std::vector<MenuEntry>& entries, bool iconMenu, double x,
                                             double y) = 0;
  // The press goes on to the window below, one pixel inward from the edge,
  // with the button pressed.
  virtual void PassThrough(int edge, bool secondary) = 0;
  // The pop-up menu now open closes as if cancelled.
  virtual void CloseMenu() {}
  virtual void SetDropCursor(bool on) = 0;
  // The pointer over the program's windows while it works: the hourglass
  // (no input taken), or the arrow with it (icons loading, the edge answers).
  virtual void SetWaitCursor(bool on) = 0;
  virtual void SetWorkingCursor(bool on) = 0;
  // The message loop ends.
  virtual void Quit() = 0;
  // The item menu is drawn by the program in this look, with the system
  // colours of now; unhooked, it is a plain menu again.
  virtual void HookMenuWindow(const MenuLook& look) = 0;
  virtual void UnhookMenuWindow() = 0;
  // The notice "アイコン取得中..." while the icons load.
  virtual void ShowIconNotice(bool on) = 0;
  // Calls Launcher::LoadIconsStep whenever the program is idle, until it answers false.
  virtual void LoadIconsLater() = 0;
  // The folder import dialog, not modal, open on the folder with condition 0.
  virtual void OpenImport(const std::wstring& /*folder*/) {}
  // The item selector's window takes the list again (after AddAutoCombo).
  virtual void FillSelector() = 0;
  // The item selector at its place, in front, its title box focused.
  virtual void OpenSelector() = 0;
  // The whole set of global hot keys registered from scratch on the launcher
  // settings' window, the selector key first.
  virtual void SetHotKey(const std::wstring& menuHotKey, const std::vector<Item>& items) = 0;
  // A window takes input or not; minimised or restored.
  virtual void EnableWindow(AppWindow /*window*/, bool /*enabled*/) {}
  virtual void SetMinimised(AppWindow /*window*/, bool /*minimised*/) {}
};

// The mouse buttons as the system has them.
class MouseButtons {
 public:
  virtual ~MouseButtons() = default;
  virtual bool Swapped() = 0;
  virtual void Swap(bool swapped) = 0;
};

struct LauncherPorts {
  ExecutionPorts exec;
  MixerPort& mixer;
  CoverPort& cover;
  BossPictures& pictures;
  MouseButtons& mouse;
  IconLoader& iconLoader;
  ShellFolders& folders;
  Collation& collation;
  // The quick registration's sources; none: no text, the dialog cancelled.
  ClipboardReader* clipboardText = nullptr;
  FilePicker* filePicker = nullptr;
  // None: the screen of the display mode is the one monitor, nothing is in front.
  MonitorPort* monitors = nullptr;
};

// Button numbers and shift masks of the edge's events.
inline constexpr int kPrimaryButton = 1;
inline constexpr int kSecondaryButton = 2;
inline constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

inline constexpr wchar_t kHelpFile[] = L"HowTo.txt";

// The windows whose being open keeps the edge from opening menus.
inline constexpr AppWindow kEdgeBlockers[] = {AppWindow::frmPop, AppWindow::frmBatch, AppWindow::frmVer,
                                              AppWindow::frmImp, AppWindow::frmKey};

class Launcher final : public OptionsHost,
                       public ExtCommandsHost,
                       private StartupHost,
                       private HotKeyActions,
                       private SessionHost {
 public:
  Launcher(const LauncherPorts& ports, LauncherView& view, IniFiles& files, const std::wstring& programFile,
           bool ntFamily);
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The start-up sequence, up to the start-up batch.
  void Start();
  // The program ends itself (byProgram), or Windows ends the session.
  void End(bool byProgram);
  bool Ending() const { return m_ending; }

  // The edge's events, in twips of the screen.
  void EdgePress(int button, int shiftMask, double x, double y, bool force = false);
  void EdgeMove(double x, double y);
  void EdgeDoubleClick(double x, double y, int shiftMask = 0);
  void EdgeDrop(const std::vector<std::wstring>& files, int shiftMask, double x, double y);
  // A dialog that disabled the edge was closed.
  void DialogHidden(AppWindow window);
  // The edge opens menus exactly when none of kEdgeBlockers is open.
  void UpdateEdge();
  // The display mode, the monitors, a DPI or a work area changed.
  void ScreenChanged();
  // Now and then: the strips of a monitor that a program in front fills go
  // quiet, and come back when it leaves.
  void WatchForeground();
  // A close request from outside (the task list, a tool closing the
  // program's windows): the program ends as its quit entry ends it, once the
  // main loop has it again (no menu, box or batch in the middle).
  void CloseRequested() { m_closeRequested = true; }
  // The main loop between two messages.
  void MainLoopTurn();
  // The monitors as last read, and the edges each carries strips on.
  const std::vector<Monitor>& Monitors() const { return m_monitors; }
  std::vector<MonitorEdges> EdgesByMonitor() override;

  // The options that open something and switch themselves off when it fails.
  void SetPictureOption(bool on) override;
  void SetSoundOption(bool on) override;

  // Reads the display mode again; with refit, the strips follow the screen.
  void RefreshScreenInfo(bool refit);

  LauncherModel& Model() override { return m_model; }
  GlobalOptions& Options() override { return m_options; }
  DispatchState& State() { return m_state; }
  Execution& Exec() { return m_exec; }
  const BossKiller& Boss() const { return m_boss; }
  bool BossChecked() const { return m_bossChecked; }
  const std::vector<DisplayModeEntry>& DisplayModes() const { return m_modes; }

  // The selector list and the hot keys from scratch: at start-up, and after
  // the launcher settings or the options are saved.
  void SetHotKey();
  // A hot key of the program was pressed.
  void HotKeyPressed(int mask, int virtualKey);
  ItemSelector& Selector() { return m_selector; }
  // The selector has hidden itself; with run, the entry of that list index
  // runs (RunAutoCombo).
  void SelectorClosed(std::optional<int> run);

  std::vector<MenuEntry> ControlMenuEntries() const;
  std::vector<MenuEntry> ExtendedMenuEntries() const;
  void RunCommand(const MenuEntry& entry);
  void RunMenuItem(const MenuEntry& entry);

  // The icon box of the options: the icons and the owner-drawn item menu, on or off.
  void SetIconOption(bool on);
  // The style or the selection brush of the icon menu was chosen.
  void SetMenuLook(int menuType, int brushType);
  // The launcher settings were saved: with icons on, the icons follow the items.
  void ReloadIcons();
  // Loads the next few icons; true while some remain. Called from idle, so
  // that the edge answers while a long list loads.
  bool LoadIconsStep();
  const IconTable& Icons() const { return m_icons; }
  // The options dialog's rules and the extended commands, made beside the
  // launcher by the composition root.
  void Attach(OptionsController* options, ExtCommands* extended) {
    m_optionsCtl = options;
    m_extended = extended;
  }
  // The edge window placed again at the edges of the options.
  void Hazime() override { PlaceEdgeWindow(); }
  // The icon options changed: the item icons loaded or released, the look applied.
  void ApplyMenuLook() override;
  // A press on the tray icon: the extended menu (primary) or the control menu.
  void TrayClick(int button, double x, double y);
  // The batch editor's dealings with the launcher: a saved group added as an
  // item (waiting for the settings' OK), the items of a deleted group's file
  // removed, the editor closed, minimised or restored.
  bool RegisterBatch(const std::wstring& name, const std::wstring& path);
  void RmTvlFile(const std::wstring& fileName);
  void BatchEditorClosed();
  void BatchEditorMinimised(bool minimised);
  // The launcher settings editor over the model.
  PageEditor& Editor() { return m_editor; }
  // Cancel of the launcher settings: the model as the files hold it.
  void ReloadModel() { m_session.Cancel(); }
  // OK of the launcher settings: checked and saved, all or nothing (only
  // saved while the options are shown); what is built from the model follows.
  SaveResult SaveEditor() { return m_session.Ok(); }
  // The path conversion's save, with the options shown.
  SaveResult SaveConverted() override { return m_session.SaveConverted(); }
  // While the launcher settings are open, item hot keys only beep.
  bool SettingsOpen() { return m_view.IsVisible(AppWindow::frmPop); }

  // The folder import dialog put its files on the page: the page is kept
  // and the launcher settings show it.
  void Imported(int page);
  // The folder import dialog closed (any way).
  void ImportClosed();
  ImportSettings ImportOptions() const { return {m_options.relativePath, m_files.ProgramFolder()}; }

 private:
  // StartupHost
  void ShowSplash() override { m_view.ShowSplash(); }
  void HideSplash() override { m_view.HideSplash(); }
  void DoEvents() override { m_ports.exec.pump.DoEvents(); }
  void Sleep(int milliseconds) override { m_ports.exec.pump.Sleep(milliseconds); }
  bool IsShiftDown() override { return m_ports.exec.pump.IsShiftDown(); }
  std::int64_t Milliseconds() override { return m_ports.exec.pump.Milliseconds(); }
  void Load(AppWindow window) override;
  void Unload(AppWindow window) override;
  void ApplyOptions(const GlobalOptions& options) override;
  void PlaceEdgeWindow() override;
  void ApplyMenuOptions(const GlobalOptions& options) override;
  void RunBatch(const std::wstring& file) override { m_exec.RunBatch(file, false, 1); }

  // OptionsHost
  void SetNoMessage(bool on) override { m_state.noMessage = on; }
  void OptionsSaved() override;
  // OptionsHost and ExtCommandsHost
  void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
               int launchCode) override {
    m_exec.RunItem(path, workingFolder, arguments, launchCode);
  }

  // ExtCommandsHost
  std::wstring ProgramFolder() override { return m_state.programFolder; }
  std::wstring& DroppedFiles() override { return m_state.droppedFiles; }

  // SessionHost
  bool SettingsShown() override { return m_view.IsVisible(AppWindow::frmPop); }
  bool OptionsShown() override { return m_view.IsVisible(AppWindow::frmVer); }
  void ShowSettings() override { ShowDialog(AppWindow::frmPop); }
  void HideSettings() override;
  void ModelChanged() override;

  // HotKeyActions
  void Beep() override { m_ports.exec.dialogs.Beep(); }
  void RunItem(const Item& item) override;
  void OpenSelector() override;

  void ShowMenu(double x, double y, bool alternate, bool moveOnly, int pinPoint = -1);
  // A menu opened from a strip of that monitor.
  std::optional<MenuEntry> TrackOn(const Rect& monitor, const std::vector<MenuEntry>& entries, bool iconMenu,
                                   double x, double y);
  void ReadMonitors();
  // The monitor under a point given in twips; the primary one when none is.
  Rect MonitorRectAt(double x, double y) const;
  // The strips to show: the layout less those of quiet monitors, boss edges excepted.
  std::vector<Strip> ShownStrips();
  bool IsBossEdge(int edge) const { return m_bossChecked && (m_model.Boss.location & (1 << edge)) != 0; }
  // A program in front fills the monitor under the point (twips).
  bool QuietAt(double x, double y);
  int PixelX(double x) const;
  int PixelY(double y) const;
  void RunSelectorAction(const SelectorAction& action);
  void ShowDialog(AppWindow window);
  CommandMenuMarks Marks() const;
  void LoadIcon();
  void UnLoadIcon();
  void EndIconNotice();
  // The extended menu's quick registration on a page, and quick page creation.
  void NewItem(int page);
  void NewPage();
  // The menu's entries carry the model they were built from.
  void Stamp(std::vector<MenuEntry>& entries) const;

  LauncherPorts m_ports;
  LauncherView& m_view;
  IniFiles& m_files;
  DispatchState m_state;
  Execution m_exec;
  LauncherModel m_model;
  GlobalOptions m_options;
  ItemMenu m_itemMenu;
  BossKiller m_boss;
  ScreenInfo m_screen;
  std::vector<Monitor> m_monitors;
  std::vector<Strip> m_placed;
  std::optional<Rect> m_menuMonitor;  // of the menu open now
  Rect m_bossMonitor;                 // of the edge that fired the boss killer
  bool m_layoutStale = false;         // the screen changed under the cover
  bool m_closeRequested = false;
  std::vector<DisplayModeEntry> m_modes;
  bool m_bossChecked = false;
  bool m_keepRegistry = true;
  bool m_swappedAtLoad = false;
  bool m_ending = false;
  IconTable m_icons{m_ports.iconLoader};
  bool m_menuHooked = false;
  bool m_iconsLoading = false;
  bool m_iconBusyPointer = false;  // the pointer instead of the notice
  ItemSelector m_selector{m_model, m_ports.collation};
  OptionsController* m_optionsCtl = nullptr;
  ExtCommands* m_extended = nullptr;
  PageEditor m_editor{m_model, m_options, m_ports.exec.dialogs, m_ports.exec.fs, m_files.ProgramFolder()};
  EditSession m_session{m_model, m_editor, m_files, m_ports.exec.dialogs, *this};
};

}  // namespace core
