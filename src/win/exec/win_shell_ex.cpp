#include "win/exec/win_shell_ex.h"

#include <windows.h>
#include <shellapi.h>

#include "core/exec/shell_ex.h"
#include "win/platform/ui.h"

namespace win {

UniqueKernelHandle StartNormalProcess(const std::wstring& commandLine, DWORD* processId, const std::wstring& program) {
  std::wstring line = commandLine;  // the call may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION created{};
  if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &created))
    return UniqueKernelHandle();
  const UniqueKernelHandle thread(created.hThread);
  if (processId) *processId = created.dwProcessId;
  return UniqueKernelHandle(created.hProcess);
}

core::LaunchResult clsShellEx::ShellX(std::wstring& strCommandLine, int WindowStyle, int lngPriority, bool blnWait) {
  const core::ShellXRequest request = core::PlanShellX(strCommandLine, WindowStyle, lngPriority, blnWait, m_fs);
  strCommandLine = request.commandLine;
  if (request.nothingToStart) return core::LaunchResult::Failed;

  UniqueKernelHandle process;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = request.mask;
  info.lpVerb = L"open";
  info.lpFile = request.file.c_str();
  info.lpParameters = request.parameters.c_str();
  info.nShow = request.showCommand;
  if (ShellExecuteExW(&info)) {
    process.reset(info.hProcess);  // none when no handle was asked for or no new process started
  } else {
    if (!core::FallsBackAfter(GetLastError())) return core::LaunchResult::Cancelled;
    // The shell refused: start the program as a process of its own.
    DWORD id = 0;
    process = StartNormalProcess(request.fallbackLine, &id, request.fallbackProgram);
    if (!process || id == 0) return core::LaunchResult::Failed;
    if (!request.NeedsProcess()) return core::LaunchResult::Started;
  }

  if (process) {
    if (request.priorityClass) SetPriorityClass(process.get(), request.priorityClass);
    if (request.wait) {
      WaitForSingleObject(process.get(), INFINITE);
      DoEvents();
    }
  }
  return core::LaunchResult::Started;
}

}  // namespace win
