#include "win/app/app.h"

#include <exception>

#include "core/editor/folder_import.h"
#include "core/editor/scan.h"

#include "win/platform/busy_pointer.h"
#include "win/platform/file_dialog.h"
#include "win/platform/layout.h"
#include "win/platform/message_loop.h"
#include "win/platform/owner.h"

namespace win {

App::App(Win32Adapters& adapters, const std::wstring& programFile, const std::wstring& programFolder, bool ntFamily)
    : m_ports(adapters),
      m_files(adapters.fs, adapters.codePage, programFolder, &adapters.dialogs),
      m_tovrel(frmTovrel::Events{
          [this](int button, int shift, double x, double y) { m_launcher.EdgePress(button, shift, x, y); },
          [this](double x, double y) { m_launcher.EdgeMove(x, y); },
          [this](int shift, double x, double y) { m_launcher.EdgeDoubleClick(x, y, shift); },
          [this](std::vector<std::wstring> files, int shift, double x, double y) {
            m_launcher.EdgeDrop(files, shift, x, y);
          },
          [this] { m_launcher.ScreenChanged(); }}),
      m_cover([this](double x, double y) { m_launcher.EdgeMove(x, y); }),
      m_launcher(core::LauncherPorts{adapters.Exec(), adapters.mixer, m_coverPort, adapters.pictures, adapters.mouse,
                                     adapters.iconLoader, adapters.folders, adapters.collation,
                                     &adapters.clipboardText, &adapters.filePicker, &adapters.monitors},
                 *this, m_files, programFile, ntFamily),
      m_batchEditor(m_files, adapters.dialogs, adapters.folders, *this, m_launcher.Options()),
      m_now(m_launcher.State().lastActiveWindow, [this] { return m_launcher.Options().adjust; },
            [this] { m_launcher.RefreshScreenInfo(true); }),
      m_optionsCtl(m_launcher, core::OptionsPorts{m_workArea, m_tray, m_optionsView, adapters.dialogs, adapters.fs,
                                                  adapters.pump, m_files}),
      m_extended(m_launcher,
                 core::ExtCommandPorts{adapters.fs, adapters.dialogs, adapters.clipboard, m_clipboardContents,
                                       adapters.process, adapters.filePicker, m_folders, m_currentFolder},
                 ntFamily ? 5 : 2) {
  m_launcher.Attach(&m_optionsCtl, &m_extended);
  m_ver.Attach(m_launcher, m_optionsCtl);
  m_resident.onTray = [this](int button) {
    SetForegroundWindow(m_resident.Hwnd());
    DoEvents();
    POINT at{};
    GetCursorPos(&at);
    m_launcher.TrayClick(button, at.x * frmTovrel::TwipsPerPixelX(), at.y * frmTovrel::TwipsPerPixelY());
  };
  m_resident.onTaskbarCreated = [this] { m_optionsCtl.TrayRestarted(); };
  m_resident.sessionEnding = [this] { m_launcher.End(false); };
  m_now.onTick = [this] { m_launcher.WatchForeground(); };
  // The program's button in the task list closes the program as its quit
  // entry does; the main loop takes the request once it runs again.
  OnOwnerClose([this] {
    m_launcher.CloseRequested();
    PostMessageW(HiddenOwner(), WM_NULL, 0, 0);
  });
  m_ver.onHide = [this] { m_launcher.DialogHidden(core::AppWindow::frmVer); };
  m_pop.onHide = [this] { m_launcher.DialogHidden(core::AppWindow::frmPop); };
  m_batch.onHide = [this] { m_launcher.DialogHidden(core::AppWindow::frmBatch); };
  m_mnu.SetIcons(&m_launcher.Icons());
  m_key.onClosed = [this](std::optional<int> run) { m_launcher.SelectorClosed(run); };
  m_batch.onMinimised = [this](bool minimised) { m_launcher.BatchEditorMinimised(minimised); };
  m_pop.Attach(m_launcher.Editor(), [this] { m_launcher.ReloadModel(); });
  m_pop.filterText = [this] { return m_launcher.Options().filterText; };
  m_pop.save = [this] { return m_launcher.SaveEditor(); };
  m_pop.files = &m_ports.fs;
  m_pop.shellFolders = &m_ports.folders;
  m_pop.folderBrowser = &m_ports.folderBrowser;
  m_pop.programFolder = programFolder;
  m_pop.relativePaths = [this] { return m_launcher.Options().relativePath; };
  m_pop.hotKeyRefused = [this](const std::wstring& key) { return m_hotKeys && m_hotKeys->Keys().Refused(key); };
  m_launcher.Model().SetListener(&m_pop);
  m_pop.dialogs = &m_ports.dialogs;
  m_pop.importFolder = [this] {
    wchar_t current[MAX_PATH + 1]{};
    GetCurrentDirectoryW(MAX_PATH + 1, current);
    m_imp.Open(core::DriveRoot(current), m_pop.Hwnd());
  };
  m_pop.openBatch = [this](bool pageSelected, const std::wstring& pathText) {
    m_batch.SetNewCaption(m_launcher.Options().openDialog);
    m_batch.Open();
    if (!m_batch.Hwnd()) return;
    m_batch.SelectGroup(core::BatchGroupFor(pageSelected, pathText, m_batchEditor.Groups(), m_ports.fs));
    EnableWindow(core::AppWindow::frmPop, false);
  };
  m_imp.onImported = [this](int page) { m_launcher.Imported(page); };
  m_imp.onHide = [this] { m_launcher.ImportClosed(); };
}

App::~App() {
  OnOwnerClose(nullptr);
  m_ports.desktop.SetNowWindow(nullptr);
}

void TellUnexpectedError(std::string_view what, const std::wstring& title) {
  MessageBoxW(nullptr, core::UnexpectedErrorText(what).c_str(), title.c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

int App::Run() {
  return Guarded([this] {
    m_launcher.Start();
    return RunMessageLoop([this] {
      m_launcher.MainLoopTurn();
      return m_launcher.Ending();
    });
  });
}

int App::Guarded(const std::function<int()>& work) noexcept {
  std::string what;
  try {
    return work();
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  // Work area, tray icon, mouse buttons, volume, hot keys: back first, so
  // they are given back even if the box below is never answered.
  try {
    m_launcher.End(false);
  } catch (...) {
  }
  // The end posted the loop's quit, which would close the box at once.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  TellUnexpectedError(what, core::kProgramTitle);
  return 1;
}

void App::ShowSplash() {
  if (!m_ico.Load()) return;
  ShowWindow(m_ico.Hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(m_ico.Hwnd());
}

void App::HideSplash() {
  if (m_ico.Hwnd()) ShowWindow(m_ico.Hwnd(), SW_HIDE);
}

std::array<App::WindowRow, App::kWindowCount> App::MakeWindowTable() {
  using core::AppWindow;
  std::array<WindowRow, kWindowCount> t;
  auto row = [&t](AppWindow window) -> WindowRow& { return t[static_cast<size_t>(window)]; };
  // The splash is made and shown by ShowSplash, when it is shown at all.
  row(AppWindow::frmIco) = {nullptr, nullptr, [this] { HideSplash(); }, [this] { m_ico.Unload(); },
                            [this] { return m_ico.Hwnd(); }};
  row(AppWindow::frmVer) = {nullptr,
                            [this] {
                              m_ver.ShowOptions();
                              m_ver.Show();
                              m_ver.FocusOk();
                            },
                            [this] { m_ver.Hide(); }, [this] { m_ver.Unload(); }, [this] { return m_ver.Hwnd(); }};
  row(AppWindow::frmBatch) = {nullptr,
                              [this] {
                                m_batch.SetNewCaption(m_launcher.Options().openDialog);
                                m_batch.Open();
                              },
                              [this] { m_batch.Hide(); }, [this] { m_batch.Unload(); },
                              [this] { return m_batch.Hwnd(); }};
  // Of the launcher settings, start-up makes only the window the hot keys,
  // the tray icon and the session's end come to.
  row(AppWindow::frmPop) = {[this] { m_resident.Load(); }, [this] { m_pop.Show(); }, [this] { m_pop.Hide(); },
                            [this] {
                              // The hot keys listen on the resident window: they go first.
                              m_hotKeys.reset();
                              m_pop.Unload();
                              m_resident.Unload();
                            },
                            [this] { return m_pop.Hwnd(); }};
  row(AppWindow::frmMnu) = {[this] {
                              m_mnu.Load();
                              m_tovrel.SetMenuWindow(&m_mnu);
                            },
                            nullptr, nullptr,
                            [this] {
                              m_tovrel.SetMenuWindow(nullptr);
                              m_mnu.Unload();
                            },
                            [this] { return m_mnu.Hwnd(); }};
  row(AppWindow::frmKey) = {nullptr, [this] { m_key.Open(); }, [this] { m_key.Hide(); }, [this] { m_key.Unload(); },
                            [this] { return m_key.Hwnd(); }};
  row(AppWindow::frmDlg) = {nullptr, [this] { m_dlg.ShowNotice(true); }, [this] { m_dlg.ShowNotice(false); },
                            [this] { m_dlg.Unload(); }, [this] { return m_dlg.Hwnd(); }};
  row(AppWindow::frmTovrel) = {[this] { m_tovrel.Load(); }, nullptr, nullptr,
                               [this] {
                                 m_cover.Uncover();
                                 m_tovrel.Unload();
                               },
                               [this] { return m_tovrel.MenuOwner(); }};
  row(AppWindow::frmNow) = {[this] {
                              m_now.Load();
                              m_ports.desktop.SetNowWindow(&m_now);
                            },
                            nullptr, [this] { m_now.Hide(); },
                            [this] {
                              m_ports.desktop.SetNowWindow(nullptr);
                              m_now.Unload();
                            },
                            [this] { return m_now.Hwnd(); }};
  // Opened on a folder by OpenImport.
  row(AppWindow::frmImp) = {nullptr, nullptr, [this] { m_imp.Hide(); }, [this] { m_imp.Unload(); },
                            [this] { return m_imp.Hwnd(); }};
  return t;
}

void App::Load(core::AppWindow window) {
  if (const auto& make = Row(window).make) make();
}

void App::Unload(core::AppWindow window) {
  if (const auto& unload = Row(window).unload) unload();
}

void App::Show(core::AppWindow window) {
  if (const auto& show = Row(window).show) show();
}

void App::Hide(core::AppWindow window) {
  if (const auto& hide = Row(window).hide) hide();
}

HWND App::WindowOf(core::AppWindow window) const { return Row(window).handle(); }

void App::BringToFront(core::AppWindow window) {
  if (HWND hwnd = WindowOf(window)) SetForegroundWindow(hwnd);
}

bool App::IsVisible(core::AppWindow window) {
  HWND hwnd = WindowOf(window);
  return hwnd && IsWindowVisible(hwnd);
}

core::ScreenInfo App::RefreshScreenInfo() {
  const ScreenModeInfo mode = m_tovrel.RefreshScreenInfo();
  return core::ScreenInfo{mode.width, mode.height, mode.bits, frmTovrel::TwipsPerPixelX(),
                          frmTovrel::TwipsPerPixelY()};
}

std::optional<core::MenuEntry> App::TrackMenu(const std::vector<core::MenuEntry>& entries, bool iconMenu,
                                              double x, double y) {
  const POINT at{static_cast<LONG>(x / frmTovrel::TwipsPerPixelX()), static_cast<LONG>(y / frmTovrel::TwipsPerPixelY())};
  return m_mnu.Track(entries, m_tovrel.MenuOwner(), at, iconMenu);
}

void App::HookMenuWindow(const core::MenuLook& look) { m_mnu.HookMenuWindow(look, DpiOf(m_tovrel.MenuOwner())); }

void App::PassThrough(int edge, bool secondary) {
  const core::PassThroughPlan plan = core::PassThroughTo(edge, m_ports.mouse.Swapped(), secondary);
  const DWORD up = plan.rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  const DWORD down = plan.rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  mouse_event(up, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(plan.dx), static_cast<DWORD>(plan.dy), 0, 0);
  mouse_event(down, 0, 0, 0, 0);
}

void App::SetWaitCursor(bool on) {
  if (on)
    BeginBusyPointer(BusyPointer::Hourglass);
  else
    EndBusyPointer(BusyPointer::Hourglass);
}

void App::SetWorkingCursor(bool on) {
  if (on)
    BeginBusyPointer(BusyPointer::Working);
  else
    EndBusyPointer(BusyPointer::Working);
}

void App::SetHotKey(const std::wstring& menuHotKey, const std::vector<core::Item>& items) {
  if (!m_hotKeys) {
    if (!m_resident.Hwnd()) return;
    m_hotKeys = std::make_unique<HotKeyRegistry>(
        m_resident.Hwnd(), [this](int mask, int virtualKey) { m_launcher.HotKeyPressed(mask, virtualKey); },
        &m_resident.Listeners());
  }
  m_hotKeys->SetHotKey(menuHotKey, items);
}

}  // namespace win

namespace win {

void App::EnableWindow(core::AppWindow window, bool enabled) {
  if (HWND hwnd = WindowOf(window)) ::EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

void App::SetMinimised(core::AppWindow window, bool minimised) {
  if (HWND hwnd = WindowOf(window)) ShowWindow(hwnd, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
}

std::wstring App::BrowseFile(const std::wstring& title, const std::wstring& filter) {
  return OpenFileDialog(title, filter, m_batch.Hwnd());
}

void App::RunItem(const core::BatchEntry& entry) {
  m_launcher.Exec().RunItem(entry.path, entry.folder, entry.args, entry.code);
}

}  // namespace win
