// The rules of a batch process (a second instance that runs one batch file
// and ends): the window its entries go to, and the chain of batch files that
// keeps a batch from starting itself again without end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/ports.h"

namespace core {

// A top-level window as the batch process sees it when it starts.
struct TopWindow {
  WindowId id = 0;
  std::wstring processFile;  // the program file of the window's process; empty when unknown
  bool visible = false;
  bool titled = false;
};

// The window the user last worked in: the window in front unless it is one
// of this program's (the menu that chose the batch has just brought the
// launcher forward), else the first visible, titled window in Z order that
// belongs to no process of this program file. 0 when there is none.
WindowId BatchTargetWindow(WindowId foreground, const std::vector<TopWindow>& zOrder,
                           const std::wstring& programFile);

// The environment a process hands down to the processes it starts.
class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::wstring> Get(const std::wstring& name) = 0;
  virtual void Set(const std::wstring& name, const std::wstring& value) = 0;
  virtual void Remove(const std::wstring& name) = 0;
};

// Names the batch files the batch processes above this one are running,
// separated by "|", which no file name holds.
inline constexpr wchar_t kBatchChainVariable[] = L"TOVREL_BATCHES";

// The chain a new batch process of `file` (a full path) hands down, or
// nothing when that file already runs above it: a batch that starts this
// program with its own file again would multiply without end.
std::optional<std::wstring> EnterBatchChain(const std::wstring& chain, const std::wstring& file);

// Reads the chain, and puts this file into it for the processes the batch
// starts. False when the batch must not run.
bool JoinBatchChain(const std::wstring& file, Environment& environment);

}  // namespace core
