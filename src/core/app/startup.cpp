/*
 * Turns the command line and the system version into the values the program acts on, and drives
 * the start-up and shutdown sequences through StartupHost. The options are read before anything
 * else, since they decide whether a splash is shown. The start-up batch runs only after every
 * window is loaded and the edge is placed.
 */
#include "core/app/startup.h"

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

// Every double quote is removed, not only the outer pair.
CommandLine ParseCommandLine(const std::wstring& arguments) {
  CommandLine result;
  result.path = ReplaceAll(arguments, L"\"", L"");
  result.batch = ItemKind(result.path) == L"tvl";
  return result;
}

// Examples: (1, 4, 0) gives 1, (1, 4, 10) gives 2, (2, 4, 0) gives 4, (2, 6, 1) gives 5.
int OsKindOf(int platformId, int major, int minor) {
  if (platformId == 0) return 0;
  if (platformId == 1) return minor == 0 ? 1 : 2;
  if (major == 3) return 3;
  if (major == 4) return 4;
  return 5;
}

StartupResult RunStartup(StartupHost& host, const IniFiles& files) {
  StartupResult result;
  result.options = ReadGlobalOptions(files.Load(kGlobalIni).doc, files.ProgramFolder());
  const GlobalOptions& o = result.options;

  int passes = 1;
  if (!o.hide) {
    host.ShowSplash();
    host.DoEvents();
    // With the splash up, shift is sampled over six passes of about 50 ms each, so there is time
    // to press it. Hidden, there is only one pass.
    passes = 6;
  }
  // Shift held at any sample skips the start-up batch.
  bool shift = host.IsShiftDown();
  for (int pass = 0; pass < passes; ++pass) {
    host.DoEvents();
    host.Sleep(50);
    host.DoEvents();
    shift = host.IsShiftDown() || shift;
  }
  host.HideSplash();
  host.DoEvents();

  // The dialogs are loaded before ApplyOptions, which fills them, and the edge window is loaded
  // after it and then placed. The menu options come only once the edge exists.
  for (AppWindow w : {AppWindow::frmVer, AppWindow::frmBatch, AppWindow::frmPop, AppWindow::frmMnu, AppWindow::frmKey,
                      AppWindow::frmDlg})
    host.Load(w);
  host.ApplyOptions(o);
  host.Load(AppWindow::frmTovrel);
  host.PlaceEdgeWindow();
  host.ApplyMenuOptions(o);
  host.Load(AppWindow::frmNow);
  shift = host.IsShiftDown() || shift;
  result.shiftHeld = shift;

  const std::wstring autoRun = files.ProgramFolder() + kAutoRun;
  // Shift seen at any sample, including this last one after the loads, skips AutoRun.tvl.
  if (!shift && files.Files().Exists(autoRun)) host.RunBatch(autoRun);
  return result;
}

void RunShutdown(StartupHost& host, IniFiles& files, bool byProgram, bool bossChecked) {
  const std::wstring autoEnd = files.ProgramFolder() + kAutoEnd;
  // The end batch runs only when the program ends itself and shift is not held; on a session end
  // it never runs.
  if (byProgram && !host.IsShiftDown() && files.Files().Exists(autoEnd)) host.RunBatch(autoEnd);
  // A failed state save is reported, and the windows are still unloaded.
  if (!SaveState(files, bossChecked)) files.SayNotSaved(kGlobalIni);
  for (AppWindow w : {AppWindow::frmKey, AppWindow::frmVer, AppWindow::frmImp, AppWindow::frmBatch,
                      AppWindow::frmTovrel, AppWindow::frmIco, AppWindow::frmMnu, AppWindow::frmNow, AppWindow::frmDlg})
    host.Unload(w);
}

std::wstring UnexpectedErrorText(std::string_view what) {
  std::wstring text = L"予期しないエラーが発生したため、Tovrelを終了します。";
  if (what.empty()) return text;
  text += L"\r\n\r\n";
  // Each byte outside printable ASCII becomes one '?', so a multi-byte character shows as several
  // question marks.
  for (const char c : what) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte >= 0x20 && byte < 0x7F ? static_cast<wchar_t>(byte) : L'?';
  }
  return text;
}

}  // namespace core
