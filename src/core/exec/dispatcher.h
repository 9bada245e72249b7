// RunItem: every way of running something ends here.
#pragma once

#include <string>

#include "core/exec/keys.h"
#include "core/exec/ports.h"
#include "core/platform/file_system.h"
#include "core/platform/ports.h"

namespace core {

// What the dispatcher reads of the program's state.
struct DispatchState {
  std::wstring programFolder;  // with a trailing "\"; the current folder between runs
  std::wstring programFile;    // the running program, started again for batch files
  // Dropped paths, each as a space and the quoted path; set only while the
  // menu opened by a drop is up.
  std::wstring droppedFiles;
  WindowId lastActiveWindow = 0;
  bool noMessage = false;
  bool batchProcess = false;  // no window of the program is loaded
  std::wstring title;         // caption of message boxes that name none
};

struct DispatchPorts {
  FileSystem& fs;
  CodePage& codePage;
  Dialogs& dialogs;
  Clipboard& clipboard;
  ProcessPort& process;
  ShellPort& shell;
  DesktopPort& desktop;
  KeyboardPort& keyboard;
  ShellFileOps& fileOps;
  CommandSeams& seams;
};

class Dispatcher {
 public:
  Dispatcher(const DispatchPorts& ports, DispatchState& state) : m_ports(ports), m_state(state) {}

  void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
               int launchCode);

 private:
  std::wstring ClipboardText(const std::wstring& workingFolder, const std::wstring& arguments);
  // The "?" prompt; nothing when Esc was held as it closed.
  std::optional<std::wstring> AskArguments(const std::wstring& firstLine);
  void ControlPanel(const std::wstring& applet);
  // A relative item path made absolute against the program folder.
  std::wstring ResolveItemPath(const std::wstring& path) const;
  void GeneralLaunch(const std::wstring& itemPath, const std::wstring& workingFolder, const std::wstring& arguments,
                     int launchCode);
  // Inside the item's working folder; path is the item's path resolved.
  LaunchResult Launch(const std::wstring& itemPath, const std::wstring& path, std::wstring arguments,
                      int launchCode);
  void LaunchError();

  DispatchPorts m_ports;
  DispatchState& m_state;
};

}  // namespace core
