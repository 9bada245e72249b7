// The program's entry: batch mode or the one resident launcher.
#include <windows.h>
#include <objbase.h>

#include <exception>
#include <string>

#include "core/app/startup.h"
#include "core/settings/global_settings.h"
#include "core/settings/paths.h"
#include "win/app/adapters.h"
#include "win/app/app.h"
#include "win/batch/batch_process.h"
#include "win/platform/handles.h"

namespace {

int OsKind() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&info)) return 5;
#pragma GCC diagnostic pop
  return core::OsKindOf(static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                        static_cast<int>(info.dwMinorVersion));
}

// COM for the picture loader and the shell's taskbar list, for the whole run.
struct ComScope {
  const bool ok = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ~ComScope() {
    if (ok) CoUninitialize();
  }
};

// The program's whole run. `title` is the caption of its message boxes, the
// batch's own in batch mode.
int Main(const wchar_t* commandLine, std::wstring& title) {
  ComScope com;
  win::Win32Adapters ports;

  const std::wstring programFile = win::ModulePath();
  const std::wstring programFolder = core::ProgramFolderOf(programFile, ports.fs);
  // Items in the subfolder form (sub\file.exe) are found from here.
  SetCurrentDirectoryW(programFolder.c_str());
  core::IniFiles files(ports.fs, ports.codePage, programFolder, &ports.dialogs);
  core::MigrateSettings(files, ports.screen);

  const bool ntFamily = OsKind() >= 3;
  const core::CommandLine parsed = core::ParseCommandLine(commandLine ? commandLine : L"");
  if (parsed.batch) {
    title = core::BatchProcessTitle(parsed.path);
    return win::RunBatchProcess(ports, programFile, programFolder, parsed.path, ntFamily);
  }

  // One resident launcher per session.
  win::UniqueKernelHandle single(CreateMutexW(nullptr, TRUE, L"Local\\Tovrel.Resident"));
  if (!single || GetLastError() == ERROR_ALREADY_EXISTS) {
    MessageBoxW(nullptr, L"私なら一人で大丈夫です。", core::kProgramTitle, MB_OK | MB_SETFOREGROUND);
    return 0;
  }

  win::LeaveBatchChain();
  win::App app(ports, programFile, programFolder, ntFamily);
  return app.Run();
}

}  // namespace

// A fault that escapes the run still gets its message box; by then every
// object of the run has given back what it took.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  std::wstring title = core::kProgramTitle;
  try {
    return Main(commandLine, title);
  } catch (const std::exception& e) {
    win::TellUnexpectedError(e.what(), title);
  } catch (...) {
    win::TellUnexpectedError("", title);
  }
  return 1;
}
