// The dispatcher, the commands and the batch runner as one object: each
// reaches the others directly, so neither the resident program nor a batch
// process has to tie them together late.
#pragma once

#include <string>
#include <vector>

#include "core/batch/batch_runner.h"
#include "core/exec/dispatcher.h"
#include "core/exec/exec_commands.h"
#include "core/settings/ini.h"

namespace core {

// Every port that running an item, a command or a batch entry may use.
struct ExecutionPorts {
  FileSystem& fs;
  CodePage& codePage;
  Dialogs& dialogs;
  Clipboard& clipboard;
  ProcessPort& process;
  ShellPort& shell;
  DesktopPort& desktop;
  KeyboardPort& keyboard;
  ShellFileOps& fileOps;
  AssociationPort& associations;
  ProcessListPort& processes;
  WindowListPort& windows;
  DisplayPort& display;
  SessionPort& session;
  EventPump& pump;
  PriorityPort& priority;
};

class Execution final : private BatchHost, private BatchStarter {
 public:
  // ntFamily: the Windows-exit flags of the NT family apply.
  Execution(const ExecutionPorts& ports, const IniFiles& files, DispatchState& state, bool ntFamily);
  Execution(const Execution&) = delete;
  Execution& operator=(const Execution&) = delete;

  DispatchState& State() { return m_state; }
  Dispatcher& Dispatch() { return m_dispatcher; }
  ExecCommands& Commands() { return m_commands; }

  void RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
               int launchCode) override {
    m_dispatcher.RunItem(path, workingFolder, arguments, launchCode);
  }
  void RunBatch(const std::wstring& file, bool terminateMode, int instance) override;
  void ExitWin(int code) override { m_commands.ExitWin(code, m_ntFamily); }
  // The program is ending: the batches running now stop at their next step.
  // One started afterwards (the end batch) runs.
  void CancelRunningBatches() { ++m_cancellations; }

 private:
  // BatchHost
  void DoEvents() override { m_ports.pump.DoEvents(); }
  void Sleep(int milliseconds) override { m_ports.pump.Sleep(milliseconds); }
  bool IsShiftDown() override { return m_ports.pump.IsShiftDown(); }
  std::int64_t Milliseconds() override { return m_ports.pump.Milliseconds(); }
  void SetIdlePriority() override { m_ports.priority.SetIdlePriority(); }
  void SetNormalPriority() override { m_ports.priority.SetNormalPriority(); }
  void TerminateApp(const std::wstring& program, int instance) override { m_commands.TerminateApp(program, instance); }
  // The innermost run asks: a run nested in another's pause is the one that steps.
  bool RunCancelled() override { return !m_runs.empty() && m_runs.back() != m_cancellations; }

  ExecutionPorts m_ports;
  const IniFiles& m_files;
  DispatchState& m_state;
  bool m_ntFamily;
  ExecCommands m_commands;
  Dispatcher m_dispatcher;
  unsigned m_cancellations = 0;
  std::vector<unsigned> m_runs;  // the cancellations each running batch started under
};

}  // namespace core
