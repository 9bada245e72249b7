// "Global.ini": the options with their defaults, the conversion of files from
// versions before 3.2, and the writers of the global settings.
#pragma once

#include <string>

#include "core/platform/ports.h"
#include "core/settings/ini.h"

namespace core {

inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 35;
inline constexpr wchar_t kGlobalIni[] = L"Global.ini";

// "3.35": major, ".", minor as two digits.
std::wstring VersionText();

// The boss-killer-free zone on the boss edges, in percent of the edge.
struct BossZone {
  int location = 0;
  int left = 0;
  int right = 50;
};

struct GlobalOptions {
  // [Option]
  int location = 1;
  bool taskTray = false;
  std::wstring menuHotKey;
  bool workArea = false;
  bool adjust = false;
  bool hide = false;
  bool hideMenu = false;
  bool openDialog = false;
  bool relativePath = false;
  bool noMessage = false;
  // No item menu from the strips of a monitor that a program in front fills.
  bool fullScreenQuiet = true;
  // Strips on every monitor, not only the primary one.
  bool allMonitors = false;
  // [Boss]
  bool bossChecked = false;
  bool usePic = false;
  std::wstring picName;  // empty: the program folder's "Boss.bmp"
  bool sndVol = false;
  // [ExMenu]
  bool exMenuVisible = false;
  bool msDos = false;
  // [MenuSplit]
  bool splitEnabled = false;
  int splitType = 0;
  std::wstring itemCount = L"25";
  // [IconMenu]
  bool iconValid = false;
  int menuType = 0;
  int brushType = -1;
  // [Filter]
  std::wstring filterText;
};

// The file-dialog filter used when [Filter] holds no line.
std::wstring DefaultFilterText();

// [Filter] "Line0", "Line1" … up to the first missing or empty one, joined by
// CR LF; the default filter when nothing remains.
std::wstring ReadFilterText(const IniDocument& global);

// Every option of the file, each read on its own: what is missing, not of its
// type or out of its range keeps the default.
GlobalOptions ReadGlobalOptions(const IniDocument& global, const std::wstring& programFolder);

BossZone ReadBossZone(const IniDocument& global);

// Converts a "Global.ini" older than 3.2 (and creates a missing one). A file
// that exists but cannot be read is left alone.
void MigrateSettings(IniFiles& files, Screen& screen);

// [Option] Version and [Boss] Checked.
bool SaveState(IniFiles& files, bool bossChecked);

// Writes the whole file anew from the options, in one replacement.
bool SaveGlobalSettings(IniFiles& files, const GlobalOptions& options, const BossZone& zone);

// Puts the text on the clipboard and, unless NoMessage is on, says so.
void SendToClipboard(const std::wstring& text, bool noMessage, Clipboard& clipboard, Dialogs& dialogs,
                     const std::wstring& caption);

}  // namespace core
