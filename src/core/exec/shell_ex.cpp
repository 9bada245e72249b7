#include "core/exec/shell_ex.h"

#include "core/settings/text.h"

namespace core {

namespace {

std::wstring Quoted(const std::wstring& program) { return L"\"" + program + L"\""; }

bool IsPath(const std::wstring& program) { return program.find_first_of(L"\\/:") != std::wstring::npos; }

// A drive ("D:...") or a network root ("\\server..."): the text names one
// place, which the shell must not look up in pieces.
bool IsRooted(const std::wstring& path) {
  const bool drive = path.size() >= 2 && path[1] == L':' &&
                     ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  return drive || path.rfind(L"\\\\", 0) == 0 || path.rfind(L"//", 0) == 0;
}

// The plan for a line the split found nothing in: its quoted beginning, or
// its first word, is the program.
void PlanUnfound(ShellXRequest& request) {
  const std::wstring& line = request.commandLine;
  std::wstring program, rest;
  if (!line.empty() && line.front() == L'"') {
    const size_t close = line.find(L'"', 1);
    program = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    if (close != std::wstring::npos) rest = TrimSpaces(line.substr(close + 1));
    // Quoted, the program is named whole: the shell gets it as it stands.
    request.file = program;
    request.parameters = rest;
  } else {
    const size_t space = line.find(L' ');
    program = line.substr(0, space);
    if (space != std::wstring::npos) rest = TrimSpaces(line.substr(space + 1));
    // "D:\My Tools\x.exe -a" with nothing of it there: "D:\My" would start D:\My.exe.
    if (space != std::wstring::npos && IsRooted(program)) {
      request.nothingToStart = true;
      return;
    }
    request.file = program;
  }
  if (program.empty()) return;
  if (IsPath(program)) request.fallbackProgram = program;
  request.fallbackLine = Quoted(program) + (rest.empty() ? L"" : L" " + rest);
}

}  // namespace

uint32_t PriorityClassOf(int priority) {
  return priority == 1 ? kIdlePriorityClass : priority == 2 ? kHighPriorityClass : 0;
}

bool FallsBackAfter(uint32_t shellError) { return shellError != kErrorCancelled; }

ShellXRequest PlanShellX(const std::wstring& commandLine, int showCommand, int priority, bool wait, FileSystem& fs) {
  ShellXRequest request;
  request.commandLine = TrimSpaces(commandLine);
  const std::wstring& line = request.commandLine;
  request.showCommand = showCommand;
  request.priorityClass = PriorityClassOf(priority);
  request.wait = wait;
  if (wait || priority != 0) request.mask |= kSeeMaskNoCloseProcess;

  auto found = [&request](std::wstring file, std::wstring parameters) {
    request.fallbackProgram = file;  // it exists: exactly this file
    request.fallbackLine = Quoted(file) + (parameters.empty() ? L"" : L" " + parameters);
    request.file = std::move(file);
    request.parameters = std::move(parameters);
    return request;
  };
  if (fs.Exists(line)) return found(line, L"");
  for (size_t space = line.rfind(L' '); space != std::wstring::npos && space > 0;
       space = line.rfind(L' ', space - 1)) {
    const std::wstring candidate = line.substr(0, space);
    if (fs.Exists(candidate)) return found(candidate, line.substr(space + 1));
  }
  PlanUnfound(request);
  return request;
}

}  // namespace core
