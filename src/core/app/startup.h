// The program's entry decisions and its start-up and shutdown sequences.
#pragma once

#include <string>
#include <string_view>

#include "core/platform/ports.h"
#include "core/settings/global_settings.h"
#include "core/settings/ini.h"

namespace core {

enum class AppWindow { frmIco, frmVer, frmBatch, frmPop, frmMnu, frmKey, frmDlg, frmTovrel, frmNow, frmImp };

struct CommandLine {
  bool batch = false;  // a ".tvl" path: run it and end
  std::wstring path;   // the command line without its double quotes
};
CommandLine ParseCommandLine(const std::wstring& arguments);

// 0 Win32s, 1 Windows 95, 2 other 9x, 3 NT 3, 4 NT 4, 5 any later NT; from
// the platform id the system reports (0 Win32s, 1 9x, 2 NT) and its version.
int OsKindOf(int platformId, int major, int minor);

// The windows and waits the sequences drive. Each call stands for one step,
// which fails on its own without stopping the sequence.
class StartupHost : public EventPump {
 public:
  virtual void ShowSplash() = 0;
  virtual void HideSplash() = 0;
  virtual void Load(AppWindow window) = 0;
  virtual void Unload(AppWindow window) = 0;
  // The menu hot key, the selector list and hot keys, the edge boxes.
  virtual void ApplyOptions(const GlobalOptions& options) = 0;
  virtual void PlaceEdgeWindow() = 0;
  // The boss picture, the boss mark, the menu split, icons, the option list, the filter.
  virtual void ApplyMenuOptions(const GlobalOptions& options) = 0;
  virtual void RunBatch(const std::wstring& file) = 0;
};

inline constexpr wchar_t kAutoRun[] = L"AutoRun.tvl";
inline constexpr wchar_t kAutoEnd[] = L"AutoEnd.tvl";

struct StartupResult {
  GlobalOptions options;
  bool shiftHeld = false;
};

StartupResult RunStartup(StartupHost& host, const IniFiles& files);

// byProgram: the program ends itself (not Windows shutting down or logging off).
void RunShutdown(StartupHost& host, IniFiles& files, bool byProgram, bool bossChecked);

// What the user is told when the program ends on a fault of its own; `what`
// is the fault's description as the library gives it (plain ASCII), if any.
std::wstring UnexpectedErrorText(std::string_view what);

}  // namespace core
