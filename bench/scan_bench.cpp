// The scan for invalid items over 10,000 items: its time and the file-system
// calls it makes through the port (one an item at most).
#include <benchmark/benchmark.h>

#include "core/editor/scan.h"
#include "support/fakes.h"

namespace {

// Counts every call that reaches the file system.
struct CountingFileSystem : core::FileSystem {
  testing_support::MemoryFileSystem inner;
  long calls = 0;
  bool Exists(const std::wstring& p) override { return ++calls, inner.Exists(p); }
  std::optional<uint32_t> Attributes(const std::wstring& p) override { return ++calls, inner.Attributes(p); }
  core::FileRead ReadAll(const std::wstring& p) override { return ++calls, inner.ReadAll(p); }
  std::unique_ptr<core::FileWriter> Create(const std::wstring& p, uint32_t a) override {
    return ++calls, inner.Create(p, a);
  }
  bool MoveReplacing(const std::wstring& f, const std::wstring& t) override { return ++calls, inner.MoveReplacing(f, t); }
  bool Delete(const std::wstring& p) override { return ++calls, inner.Delete(p); }
  std::optional<std::wstring> LongName(const std::wstring& p) override { return ++calls, inner.LongName(p); }
  std::unique_ptr<core::FileSearch> FindFirst(const std::wstring& p, core::FoundFile& f) override {
    return ++calls, inner.FindFirst(p, f);
  }
};

struct NoSelection : core::EditorSelection {
  void SelectItem(int, int) override {}
  void FocusField(core::ItemField) override {}
};

void ScanTenThousandItems(benchmark::State& state) {
  CountingFileSystem fs;
  core::LauncherModel model;
  model.List = core::PageList{{L"Boss"}, {false}, 0};
  for (int page = 0; page < 100; ++page) {
    model.Pages.push_back(core::PageEntry{0, 100, 15, page * 100, 100});
    model.List.entries.push_back(std::to_wstring(page));
    model.List.marks.push_back(false);
  }
  for (int i = 0; i < 10000; ++i) {
    const std::wstring path = L"C:\\Apps\\tool" + std::to_wstring(i) + L".exe";
    // Every tenth target is gone; some items are commands or addresses.
    if (i % 10 != 0) fs.inner.AddFile(path, "");
    core::Item item;
    item.TTL = L"t" + std::to_wstring(i);
    item.Pth = path;
    if (i % 50 == 1) item.Pth = L"http://example.com/";
    if (i % 50 == 2) item.Pth = L"Clip Board", item.Wdr = L"text";
    model.Items.push_back(item);
  }
  testing_support::SilentDialogs dialogs(core::kIdYes);  // all pages, and OK at every item
  NoSelection selection;
  long calls = 0, prompts = 0;
  for (auto _ : state) {
    fs.calls = 0;
    dialogs.messages = 0;
    core::ScanItems(model, L"C:\\Tovrel\\", fs, dialogs, selection);
    calls = fs.calls;
    prompts = dialogs.messages;
  }
  state.counters["fs_calls"] = static_cast<double>(calls);
  state.counters["prompts"] = static_cast<double>(prompts);
}
BENCHMARK(ScanTenThousandItems)->Unit(benchmark::kMillisecond);

}  // namespace
