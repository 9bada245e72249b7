// "Terminate App": finds the main window of a running program and asks it to
// close, as its close box would. Nothing is ever killed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/exec/ports.h"
#include "core/platform/file_system.h"

namespace core {

struct AppLookupPorts {
  FileSystem& fs;
  AssociationPort& associations;
  ProcessListPort& processes;
  WindowListPort& windows;
};

// The program file the shell would open the target with. The answer buffer
// may hold a path with spaces and no quotes: the first prefix ending before a
// space that is an existing file wins.
std::optional<std::wstring> FindExePath(const std::wstring& target, AssociationPort& associations, FileSystem& fs);

// The n-th running copy of the executable in the system's order (n = 0: the
// last one); 0 when there is none. Bare process names match the file name,
// listed paths the whole path, without regard to case.
std::uint32_t FindProcessId(const std::wstring& executable, int n, ProcessListPort& processes, FileSystem& fs);

// A main window: top-level, of the process, with a title and a child window.
bool EnumAppWindow(WindowId window, std::uint32_t processId, WindowListPort& windows);

WindowId FindAppWindow(const std::wstring& target, int n, const AppLookupPorts& ports);

// programFile is the running program, which never closes itself this way.
void TerminateApp(const std::wstring& target, int n, const std::wstring& programFile, const AppLookupPorts& ports,
                  DesktopPort& desktop);

}  // namespace core
