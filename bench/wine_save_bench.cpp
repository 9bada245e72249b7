// OK of the launcher settings under Wine: 100 marked pages of 100 items each
// saved as whole files, against the same keys written one by one with
// WritePrivateProfileStringW (measured on the first pages and scaled, since
// the one-by-one writes of all pages take minutes). Also the number of file
// replacements when one page of 100 is marked.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "bench_pages.h"
#include "core/editor/item_fields.h"
#include "core/settings/text.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/settings/win_ports.h"
#include "wine_clock.h"

namespace {

constexpr int kPages = 100;
constexpr int kSlowPages = 2;

using bench_support::Now;

// Counts the replacements that reach the disk.
class CountingFileSystem final : public core::FileSystem {
 public:
  explicit CountingFileSystem(core::FileSystem& inner) : m(inner) {}
  int moves = 0, creates = 0, deletes = 0;
  bool Exists(const std::wstring& p) override { return m.Exists(p); }
  std::optional<uint32_t> Attributes(const std::wstring& p) override { return m.Attributes(p); }
  core::FileRead ReadAll(const std::wstring& p) override { return m.ReadAll(p); }
  std::unique_ptr<core::FileWriter> Create(const std::wstring& p, uint32_t a) override {
    ++creates;
    return m.Create(p, a);
  }
  bool MoveReplacing(const std::wstring& f, const std::wstring& t) override {
    ++moves;
    return m.MoveReplacing(f, t);
  }
  bool Delete(const std::wstring& p) override {
    ++deletes;
    return m.Delete(p);
  }
  std::optional<std::wstring> LongName(const std::wstring& p) override { return m.LongName(p); }
  std::unique_ptr<core::FileSearch> FindFirst(const std::wstring& p, core::FoundFile& f) override {
    return m.FindFirst(p, f);
  }

 private:
  core::FileSystem& m;
};

core::LauncherModel Marked(int pages) {
  core::LauncherModel model = bench_support::MakeModel(pages);
  for (core::Item& item : model.Items) item.Hk.clear();  // OK refuses hot keys used twice
  model.List = core::PageList{{L"Boss"}, {false}, 1};
  for (int p = 0; p < pages; ++p) {
    model.List.entries.push_back(std::to_wstring(p));
    model.List.marks.push_back(true);
  }
  return model;
}

// The keys of one page written one call each, as the page writer writes them.
void WriteOneByOne(const core::LauncherModel& model, int page, const std::wstring& folder) {
  const std::wstring file = folder + core::PageFileName(page);
  DeleteFileW(file.c_str());
  const auto put = [&](const std::wstring& section, const wchar_t* key, const std::wstring& value) {
    WritePrivateProfileStringW(section.c_str(), key, value.c_str(), file.c_str());
  };
  const core::PageEntry& entry = model.Pages[static_cast<size_t>(page)];
  put(L"Config", L"Left", std::to_wstring(entry.Left));
  put(L"Config", L"Right", std::to_wstring(entry.Right));
  put(L"Config", L"Locate", std::to_wstring(entry.Locate));
  for (int k = 0; k < entry.Count; ++k) {
    const core::Item& item = model.Items[static_cast<size_t>(entry.First + k)];
    const std::wstring section = L"No." + std::to_wstring(k);
    put(section, L"Data0", item.TTL);
    put(section, L"Data1", item.Pth);
    put(section, L"Data2", item.Wdr);
    put(section, L"Data3", item.Cdl);
    put(section, L"Data5", item.Hk);
    put(section, L"Data6", std::to_wstring(item.Wst));
    put(section, L"Data7", core::BoolText(item.Chk));
    put(section, L"Data8", item.Ico);
  }
}

}  // namespace

int wmain() {
  const testing_support::TempFolder temp(L"tovrel-save-");
  if (!temp.Made()) {
    std::printf("FAILED: no temporary folder\n");
    return 1;
  }
  const std::wstring& folder = temp.Path();
  win::Win32FileSystem disk;
  win::Win32CodePage codePage;
  testing_support::SilentDialogs dialogs;

  // One marked page of 100.
  {
    CountingFileSystem counting(disk);
    core::IniFiles files(counting, codePage, folder);
    core::LauncherModel model = Marked(kPages);
    core::SaveEditor(model, files, dialogs, true);  // the files exist from here on
    std::fill(model.List.marks.begin(), model.List.marks.end(), false);
    model.List.marks[51] = true;
    counting.moves = counting.creates = counting.deletes = 0;
    core::SaveEditor(model, files, dialogs, false);
    std::printf("OK with 1 of %d pages marked: %d file(s) created, %d replaced, %d deleted\n", kPages, counting.creates,
                counting.moves, counting.deletes);
  }

  double whole = 1e300, oneByOne = 1e300;
  bool saved = true;
  for (int run = 0; run < 3; ++run) {
    core::IniFiles files(disk, codePage, folder);
    core::LauncherModel model = Marked(kPages);
    double start = Now();
    const core::SaveResult result = core::SaveEditor(model, files, dialogs, false);
    whole = std::min(whole, Now() - start);
    if (result.failure) std::printf("FAILED: the check refused the pages: %ls\n", result.failure->text.c_str());
    if (!result.unwritten.empty()) std::printf("FAILED: %zu files not written\n", result.unwritten.size());
    saved = saved && !result.failure && result.unwritten.empty();
    start = Now();
    for (int p = 0; p < kSlowPages; ++p) WriteOneByOne(model, p, folder);
    oneByOne = std::min(oneByOne, (Now() - start) * kPages / kSlowPages);
  }
  if (!saved) return 1;
  std::printf("%d marked pages of %d items: whole files %.1f ms, key by key %.1f ms (from %d pages, scaled), %.0f x\n",
              kPages, bench_support::kItemsPerPage, whole, oneByOne, kSlowPages, oneByOne / whole);
  return 0;
}
