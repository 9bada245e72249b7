// How a command line is opened: what is the file, what the parameters, and
// what the shell is asked for.
#pragma once

#include <cstdint>
#include <string>

#include "core/platform/file_system.h"

namespace core {

inline constexpr uint32_t kSeeMaskNoCloseProcess = 0x40;
inline constexpr uint32_t kSeeMaskFlagNoUi = 0x400;
inline constexpr uint32_t kIdlePriorityClass = 0x40;
inline constexpr uint32_t kHighPriorityClass = 0x80;
// The shell's answer when the user declines its elevation prompt.
inline constexpr uint32_t kErrorCancelled = 1223;

struct ShellXRequest {
  std::wstring commandLine;  // trimmed; the fallback starts it whole
  std::wstring file;
  std::wstring parameters;
  uint32_t mask = kSeeMaskFlagNoUi;
  int showCommand = 1;
  uint32_t priorityClass = 0;  // 0: leave the priority alone
  bool wait = false;
  // The plain start when the shell refuses. The program is quoted, and given
  // exactly when it is a path, so that the system never tries the pieces of
  // a path with spaces ("D:\My Tools\x.exe" must not start "D:\My.exe").
  std::wstring fallbackProgram;  // empty: a bare name, looked up on the search path
  std::wstring fallbackLine;
  // A missing path with a drive or a network root: neither the shell nor the
  // plain start is asked, since either would look up a piece of it instead.
  bool nothingToStart = false;
  // The fallback start needs the process only to set its priority or wait.
  bool NeedsProcess() const { return wait || priorityClass != 0; }
};

// Splits by what exists: the whole line, else the longest existing prefix
// ending before a space (tried from the right), else the quoted beginning,
// else the first word alone, but never the first word of a missing rooted path.
ShellXRequest PlanShellX(const std::wstring& commandLine, int showCommand, int priority, bool wait, FileSystem& fs);

// Whether a refusal of the shell leaves the plain start to try: not when the
// user cancelled (an elevation prompt declined is no failure).
bool FallsBackAfter(uint32_t shellError);

// 1 "Lower" is the idle class, 2 "Higher" the high class; anything else none.
uint32_t PriorityClassOf(int priority);

}  // namespace core
