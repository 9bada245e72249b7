// The extended menu's own commands: running a file chosen in a dialog, the
// command prompt, paths to the clipboard and clearing the clipboard. They
// work on the paths dropped on the edge while the menu is up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/exec/ports.h"
#include "core/menu/item_menu.h"
#include "core/settings/global_settings.h"
#include "core/platform/file_system.h"
#include "core/platform/ports.h"

namespace core {

// What the extended commands need from the resident program.
class ExtCommandsHost {
 public:
  virtual ~ExtCommandsHost() = default;
  virtual const GlobalOptions& Options() = 0;
  // The program's folder, the current one between runs.
  virtual std::wstring ProgramFolder() = 0;
  // The paths dropped on the edge while the menu is up, each as a space and
  // the quoted path; put in order here, the item run next takes that order.
  virtual std::wstring& DroppedFiles() = 0;
  virtual void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
                       int launchCode) = 0;
};

// What clearing the clipboard needs besides putting a text on it.
class ClipboardContents {
 public:
  virtual ~ClipboardContents() = default;
  // The plain text on the clipboard; nothing when it holds none.
  virtual std::optional<std::wstring> Text() = 0;
  virtual bool Empty() = 0;
};

class CurrentFolder {
 public:
  virtual ~CurrentFolder() = default;
  virtual std::wstring Get() = 0;
};

struct ExtCommandPorts {
  FileSystem& fs;
  Dialogs& dialogs;
  Clipboard& clipboard;
  ClipboardContents& contents;
  ProcessPort& process;
  FilePicker& picker;
  FolderBrowser& folders;
  CurrentFolder& current;
};

// The command interpreter by system family (OsKind 4 and 5 are NT 4 and later).
std::wstring PromptCommand(int osKind);

// The text "クリップボードにパスを送る(&P)" copies for dropped paths (already
// parsed): sorted without regard to case, each in form k, joined by CR LF.
std::wstring PathsText(std::vector<std::wstring> paths, int form, FileSystem& fs);

class ExtCommands {
 public:
  ExtCommands(ExtCommandsHost& host, const ExtCommandPorts& ports, int osKind)
      : m_host(host), m_ports(ports), m_osKind(osKind) {}

  void Run(const MenuEntry& entry);

  void RunFile();
  void Prompt();
  void CopyPaths(int form);
  void ClearClipboard(int what);

 private:
  bool OpenPrompt();
  // A prompt in the folder of each path dropped (the user may take only the
  // first); start: where one opens when its folder cannot be entered.
  void PromptsInDroppedFolders(const std::wstring& start);
  void PromptInChosenFolder(const std::wstring& start);

  ExtCommandsHost& m_host;
  ExtCommandPorts m_ports;
  int m_osKind;
};

}  // namespace core
