// The resident program's composition root: the windows, the launcher, and the
// view through which the launcher reaches the windows. It routes and wires;
// the rules are the launcher's. The windows are one table: what the
// start-up's load step makes of each (only what must exist before the edge
// is armed), and how each is shown, hidden, unloaded and found; the dialogs
// are made when first shown.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/launcher.h"
#include "core/extmenu/ext_commands.h"
#include "core/options/options_controller.h"
#include "core/batch/batch_editor.h"
#include "win/app/adapters.h"
#include "win/app/frm_ico.h"
#include "win/app/frm_tovrel.h"
#include "win/app/resident_window.h"
#include "win/batch/frm_batch.h"
#include "win/boss/frm_cover.h"
#include "win/editor/frm_imp.h"
#include "win/editor/frm_pop.h"
#include "win/exec/frm_now.h"
#include "win/hotkey/hotkey_registry.h"
#include "win/menu/frm_dlg.h"
#include "win/menu/frm_mnu.h"
#include "win/extmenu/ext_ports.h"
#include "win/options/frm_ver.h"
#include "win/selector/frm_key.h"
#include "win/options/options_ports.h"

namespace win {

// The message box of a fault that ends the program, with its title.
void TellUnexpectedError(std::string_view what, const std::wstring& title);

class App final : private core::LauncherView, private core::BatchEditorHost {
 public:
  App(Win32Adapters& adapters, const std::wstring& programFile, const std::wstring& programFolder, bool ntFamily);
  ~App() override;

  // The start-up sequence, the message loop, the shutdown; the exit code.
  int Run();
  // Runs the program's work. A fault that escapes it ends the program as
  // the end of the session does, everything given back, and is told.
  int Guarded(const std::function<int()>& work) noexcept;

  core::Launcher& Launcher() { return m_launcher; }
  core::OptionsController& OptionsCtl() { return m_optionsCtl; }
  frmVer& Ver() { return m_ver; }
  frmPop& Pop() { return m_pop; }
  core::BatchEditor& BatchEditor() { return m_batchEditor; }
  // The window the hot keys, the tray icon and the session's end come to.
  HWND ResidentHwnd() const { return m_resident.Hwnd(); }

 private:
  // LauncherView
  void ShowSplash() override;
  void HideSplash() override;
  void Load(core::AppWindow window) override;
  void Unload(core::AppWindow window) override;
  void Show(core::AppWindow window) override;
  void Hide(core::AppWindow window) override;
  void BringToFront(core::AppWindow window) override;
  bool IsVisible(core::AppWindow window) override;
  void PlaceEdge(const std::vector<core::Strip>& strips) override { m_tovrel.Hazime(strips); }
  void EnableEdge(bool enabled) override { m_tovrel.Enable(enabled); }
  void RaiseEdge() override { m_tovrel.Raise(); }
  core::ScreenInfo RefreshScreenInfo() override;
  std::optional<core::MenuEntry> TrackMenu(const std::vector<core::MenuEntry>& entries, bool iconMenu, double x,
                                           double y) override;
  void PassThrough(int edge, bool secondary) override;
  void CloseMenu() override { EndMenu(); }
  void SetDropCursor(bool on) override { m_tovrel.SetDropCursor(on); }
  void SetWaitCursor(bool on) override;
  void SetWorkingCursor(bool on) override;
  void Quit() override { PostQuitMessage(0); }
  void HookMenuWindow(const core::MenuLook& look) override;
  void UnhookMenuWindow() override { m_mnu.UnhookMenuWindow(); }
  void ShowIconNotice(bool on) override { m_dlg.ShowNotice(on); }
  void LoadIconsLater() override {
    m_resident.RunWhileIdle([this] { return m_launcher.LoadIconsStep(); });
  }
  void OpenImport(const std::wstring& folder) override { m_imp.Open(folder); }
  void FillSelector() override { m_key.FillList(); }
  void OpenSelector() override { m_key.Open(); }
  void SetHotKey(const std::wstring& menuHotKey, const std::vector<core::Item>& items) override;
  void EnableWindow(core::AppWindow window, bool enabled) override;
  void SetMinimised(core::AppWindow window, bool minimised) override;

  // BatchEditorHost
  std::wstring Browse(const std::wstring& title) override { return m_ports.folderBrowser.Browse(title); }
  std::wstring BrowseFile(const std::wstring& title, const std::wstring& filter) override;
  void RunItem(const core::BatchEntry& entry) override;
  void RmTvlFile(const std::wstring& fileName) override { m_launcher.RmTvlFile(fileName); }
  void Register(const std::wstring& name, const std::wstring& path) override { m_launcher.RegisterBatch(name, path); }
  void Closed() override { m_launcher.BatchEditorClosed(); }

  HWND WindowOf(core::AppWindow window) const;

  struct WindowRow {
    std::function<void()> make;    // the start-up's load step; nothing for a dialog
    std::function<void()> show;    // a dialog is made here the first time
    std::function<void()> hide;
    std::function<void()> unload;
    std::function<HWND()> handle;  // null while not made
  };
  static constexpr size_t kWindowCount = static_cast<size_t>(core::AppWindow::frmImp) + 1;
  std::array<WindowRow, kWindowCount> MakeWindowTable();
  const WindowRow& Row(core::AppWindow window) const { return m_windows[static_cast<size_t>(window)]; }

  Win32Adapters& m_ports;
  core::IniFiles m_files;
  frmIco m_ico{core::kProgramTitle};
  frmVer m_ver;
  frmBatch m_batch{m_batchEditor};  // the editor is made after the launcher
  frmPop m_pop;
  frmMnu m_mnu;
  frmDlg m_dlg;
  frmTovrel m_tovrel;
  frmCover m_cover;
  ResidentWindow m_resident;
  Win32Cover m_coverPort{m_cover, m_tovrel, m_ports.pictures};
  core::Launcher m_launcher;
  core::BatchEditor m_batchEditor;
  frmNow m_now;
  frmKey m_key{m_launcher.Selector()};
  frmImp m_imp{frmImp::Services{m_launcher.Model(), m_ports.fs, m_ports.dialogs,
                                [this] { return m_launcher.ImportOptions(); }}};
  // Last, so it goes before frmPop's window and listeners whatever the exit path.
  std::unique_ptr<HotKeyRegistry> m_hotKeys;
  // The options dialog's machine state and the extended commands.
  Win32WorkArea m_workArea;
  Win32Tray m_tray{m_resident};
  OptionsWindows m_optionsView{m_ver, m_tovrel};
  core::OptionsController m_optionsCtl;
  Win32ClipboardContents m_clipboardContents;
  Win32CurrentFolder m_currentFolder;
  Win32FolderBrowser m_folders;
  core::ExtCommands m_extended;
  std::array<WindowRow, kWindowCount> m_windows = MakeWindowTable();
};

}  // namespace win
