/*
 * Wires the commands and the dispatcher to shared ports and state, and runs each batch under a
 * record of the cancellation count it started with.
 */
#include "core/app/execution.h"

namespace core {

Execution::Execution(const ExecutionPorts& ports, const IniFiles& files, DispatchState& state, bool ntFamily)
    : m_ports(ports),
      m_files(files),
      m_state(state),
      m_ntFamily(ntFamily),
      m_commands(ExecPorts{ports.fs, ports.dialogs, ports.keyboard, ports.desktop, ports.associations,
                           ports.processes, ports.windows, ports.display, ports.session},
                 state, *this),
      m_dispatcher(DispatchPorts{ports.fs, ports.codePage, ports.dialogs, ports.clipboard, ports.process,
                                 ports.shell, ports.desktop, ports.keyboard, ports.fileOps, m_commands},
                   state) {}

void Execution::RunBatch(const std::wstring& file, bool terminateMode, int instance) {
  struct RunScope {
    std::vector<unsigned>& runs;
    ~RunScope() { runs.pop_back(); }
  };
  // The count is pushed before the run and popped by the scope on any exit, so a cancel during
  // this run makes the top differ.
  m_runs.push_back(m_cancellations);
  const RunScope scope{m_runs};
  core::RunBatch(file, terminateMode, instance, m_files, m_ports.dialogs, *this);
}

}  // namespace core
