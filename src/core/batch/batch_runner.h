// Batch files: entries "No.0", "No.1" … run one after another, with the
// commands that exist only here (Sleep, Pause, ReStart, Wait, WinExit).
#pragma once

#include <cstdint>
#include <string>

#include "core/platform/ports.h"
#include "core/settings/ini.h"

namespace core {

// What a run needs from the machine and the rest of the program.
class BatchHost : public EventPump {
 public:
  // The runner's own process at idle priority, and back to normal.
  virtual void SetIdlePriority() = 0;
  virtual void SetNormalPriority() = 0;
  virtual void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
                       int launchCode) = 0;
  virtual void TerminateApp(const std::wstring& program, int instance) = 0;
  virtual void ExitWin(int code) = 0;
  // The program began to end (a quit, Windows ending the session) after this
  // run started: the run stops at its next step, and nothing more of it runs.
  virtual bool RunCancelled() { return false; }
};

// A "Sleep" waits in slices this long, letting events through between them,
// so that the program stays responsive and Shift or a quit can end the wait.
inline constexpr int kSleepSliceMs = 50;
// An endless ReStart over entries that take no time would keep a processor
// busy for nothing; each of its rounds lasts at least this long, which no
// one notices and which leaves the processor to others.
inline constexpr int kEndlessRoundMs = 100;

// Milliseconds of a "Sleep" entry: decimal seconds; not a number is one
// second, a negative value no wait at all.
int SleepMilliseconds(const std::wstring& seconds);

// The file a batch name stands for: a name without "\" lies in the program
// folder.
std::wstring BatchFilePath(const std::wstring& file, const std::wstring& programFolder);

// Runs a batch file (a name without "\" lies in the program folder). In
// terminate mode every program entry is closed instead of started.
void RunBatch(const std::wstring& file, bool terminateMode, int instance, const IniFiles& files, Dialogs& dialogs,
              BatchHost& host);

// The caption a batch process gives its message boxes.
std::wstring BatchProcessTitle(const std::wstring& file);

}  // namespace core
