// The batch editor's host, for the editor's window where nothing it asks of
// the launcher matters: no browsing, nothing run, registered or removed.
#pragma once

#include <string>

#include "core/batch/batch_editor.h"

namespace testing_support {

struct QuietBatchHost : core::BatchEditorHost {
  std::wstring Browse(const std::wstring&) override { return L""; }
  std::wstring BrowseFile(const std::wstring&, const std::wstring&) override { return L""; }
  void RunItem(const core::BatchEntry&) override {}
  void RmTvlFile(const std::wstring&) override {}
  void Register(const std::wstring&, const std::wstring&) override {}
  void Closed() override {}
};

}  // namespace testing_support
