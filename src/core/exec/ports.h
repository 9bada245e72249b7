// What the dispatcher needs from the machine besides files and dialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/ports.h"

namespace core {

// Show commands the system gives a new window.
inline constexpr int kShowNormal = 1;

// How a launch ended. Cancelled is the user's own choice (an elevation prompt
// declined, a question left with Esc): no error to report.
enum class LaunchResult { Started, Failed, Cancelled };

class ProcessPort {
 public:
  virtual ~ProcessPort() = default;
  // Opens a command line (file and parameters split by what exists) with the
  // show command and priority (0 Normal, 1 Lower, 2 Higher); waits for the
  // process when asked.
  virtual LaunchResult ShellX(const std::wstring& commandLine, int showCommand, int priority, bool wait) = 0;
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
  // The toggle bit (Caps Lock, Kanji) as the system reports it now.
  virtual bool IsToggled(int virtualKey) = 0;
  virtual void SendKey(int virtualKey, bool up) = 0;
};

// The shell's association of a target with a program.
struct ExecutableLookup {
  int result = 0;       // the system's code: 32 and above is success
  std::wstring buffer;  // the whole 260-character answer buffer, NULs and all
};

class AssociationPort {
 public:
  virtual ~AssociationPort() = default;
  virtual ExecutableLookup AssociatedProgram(const std::wstring& target) = 0;
};

struct ProcessEntry {
  std::uint32_t id = 0;
  std::wstring exeName;  // as the system lists it: a bare name or a full path
};

class ProcessListPort {
 public:
  virtual ~ProcessListPort() = default;
  // The running processes in the system's order; nothing when no list could be taken.
  virtual std::optional<std::vector<ProcessEntry>> Processes() = 0;
};

class WindowListPort {
 public:
  virtual ~WindowListPort() = default;
  // Visits the top-level windows in the system's order until visit says stop.
  virtual void EnumTopLevel(const std::function<bool(WindowId)>& visit) = 0;
  virtual bool HasParent(WindowId window) = 0;
  virtual std::uint32_t ProcessOf(WindowId window) = 0;
  virtual bool HasTitle(WindowId window) = 0;
  virtual bool HasChild(WindowId window) = 0;
  // Asks the window to close, as its close box does, and waits until it has
  // handled the request, or a few seconds when it does not answer.
  virtual void Close(WindowId window) = 0;
};

struct DisplayMode {
  int width, height, depth;
  bool operator==(const DisplayMode&) const = default;
};

// Results of a display change, with the system's values.
inline constexpr int kDispChangeSuccessful = 0;
inline constexpr int kDispChangeRestart = 1;
inline constexpr int kDispChangeFailed = -1;
inline constexpr int kDispChangeBadMode = -2;
inline constexpr int kDispChangeNotUpdated = -3;
inline constexpr int kDispChangeBadFlags = -4;
inline constexpr int kDispChangeBadParam = -5;
inline constexpr unsigned kCdsUpdateRegistry = 1;

class DisplayPort {
 public:
  virtual ~DisplayPort() = default;
  // Mode n in the driver's numbering; nothing from the first number refused.
  virtual std::optional<DisplayMode> Mode(int n) = 0;
  virtual DisplayMode Current() = 0;
  // Switches to mode n, giving only its size and depth; the system's result.
  virtual int Change(int n, unsigned flags) = 0;
};

class SessionPort {
 public:
  virtual ~SessionPort() = default;
  // True when the privilege is enabled in the program's access token.
  virtual bool EnablePrivilege(const std::wstring& name) = 0;
  // Starts the end of the session; the result is not looked at.
  virtual void EndSession(unsigned flags) = 0;
};

// The program's own process: a batch "Wait" runs it at idle priority.
class PriorityPort {
 public:
  virtual ~PriorityPort() = default;
  virtual void SetIdlePriority() = 0;
  virtual void SetNormalPriority() = 0;
};

// Where batch files run: inside the program, or in a process of their own.
class BatchStarter {
 public:
  virtual ~BatchStarter() = default;
  virtual void RunBatch(const std::wstring& file, bool terminateMode, int instance) = 0;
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
