// The program's entry: wires the real ports to the core and starts.
#include <windows.h>

#include "app/win_desktop.h"
#include "settings/global_settings.h"
#include "settings/ini.h"
#include "settings/paths.h"
#include "settings/win_ports.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  win::Win32Screen screen;

  const std::wstring programFolder = core::ProgramFolderOf(win::ModulePath(), fs);
  core::IniFiles files(fs, codePage, programFolder);
  core::MigrateSettings(files, screen);
  return 0;
}
