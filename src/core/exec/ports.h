// What the dispatcher needs from the machine besides files and dialogs.
#pragma once

#include <string>

#include "app/ports.h"

namespace core {

// Show commands the system gives a new window.
inline constexpr int kShowNormal = 1;

class ProcessPort {
 public:
  virtual ~ProcessPort() = default;
  // Opens a command line (file and parameters split by what exists) with the
  // show command and priority (0 Normal, 1 Lower, 2 Higher); waits for the
  // process when asked. True when anything was started.
  virtual bool ShellX(const std::wstring& commandLine, int showCommand, int priority, bool wait) = 0;
  // A new process with a normal, activated window.
  virtual bool StartProcess(const std::wstring& commandLine) = 0;
  // The folder in Explorer's view.
  virtual bool Explore(const std::wstring& folder, int showCommand) = 0;
  virtual bool SetCurrentFolder(const std::wstring& folder) = 0;
};

class ShellPort {
 public:
  virtual ~ShellPort() = default;
  virtual void EmptyRecycleBin() = 0;  // the system asks first
  virtual void ClearRecentDocuments() = 0;
  virtual void StartScreenSaver() = 0;
};

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;
  virtual void Activate(WindowId window) = 0;
  virtual void DoEvents() = 0;
  // The date-and-time window, topmost.
  virtual void ShowDateTime() = 0;
};

class KeyboardPort {
 public:
  virtual ~KeyboardPort() = default;
  virtual bool IsKeyDown(int virtualKey) = 0;
  virtual void SendKey(int virtualKey, bool up) = 0;
};

// The commands whose own machinery lives elsewhere.
class CommandSeams {
 public:
  virtual ~CommandSeams() = default;
  virtual void KeyPress(const std::wstring& /*modifiers*/, const std::wstring& /*keys*/) {}
  virtual void TerminateApp(const std::wstring& /*program*/, int /*instance*/) {}
  virtual void RunBatch(const std::wstring& /*file*/, bool /*terminateMode*/, int /*instance*/) {}
  virtual void SetResolution(const std::wstring& /*arguments*/) {}
};

}  // namespace core
