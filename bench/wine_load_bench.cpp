// Loading 100 page files of 100 items through the core's reader against the
// same reads made key by key with GetPrivateProfileStringW.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_pages.h"
#include "temp_folder.h"
#include "wine_clock.h"
#include "core/settings/ini.h"
#include "core/settings/launcher_model.h"
#include "win/settings/win_ports.h"

namespace {

constexpr int kPageCount = 100;
constexpr int kLoadRuns = 5;

using bench_support::Now;

// What a loader built on the profile functions does: the same probes for the
// page files, then one call per key, and the failing title read that ends a page.
size_t ProfileLoad(const std::wstring& folder) {
  int pageCount = 0;
  while (GetFileAttributesW((folder + core::PageFileName(pageCount)).c_str()) != INVALID_FILE_ATTRIBUTES)
    ++pageCount;
  static const wchar_t* const kOtherKeys[] = {L"Data1", L"Data2", L"Data3", L"Data5",
                                              L"Data6", L"Data7", L"Data8"};
  wchar_t buffer[255];
  size_t items = 0;
  for (int page = 0; page < pageCount; ++page) {
    const std::wstring path = folder + core::PageFileName(page);
    for (const wchar_t* key : {L"Left", L"Right", L"Locate"})
      GetPrivateProfileStringW(L"Config", key, L"", buffer, 255, path.c_str());
    for (int item = 0;; ++item) {
      const std::wstring section = L"No." + std::to_wstring(item);
      if (GetPrivateProfileStringW(section.c_str(), L"Data0", L"", buffer, 255, path.c_str()) == 0) break;
      for (const wchar_t* key : kOtherKeys)
        GetPrivateProfileStringW(section.c_str(), key, L"", buffer, 255, path.c_str());
      ++items;
    }
  }
  return items;
}

}  // namespace

int wmain() {
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  const testing_support::TempFolder temp(L"tovrel-bench-");
  if (!temp.Made()) {
    std::printf("FAILED: no temporary folder\n");
    return 1;
  }
  const std::wstring& folder = temp.Path();
  core::IniFiles files(fs, codePage, folder);

  const core::LauncherModel source = bench_support::MakeModel(kPageCount);
  const size_t expected = source.Items.size();
  for (int page = 0; page < kPageCount; ++page) {
    if (!source.SavePage(files, page)) {
      std::printf("FAILED: could not write page %d\n", page);
      return 1;
    }
  }

  double best = 0;
  size_t loaded = 0;
  for (int run = 0; run < kLoadRuns; ++run) {
    core::LauncherModel model;
    const double from = Now();
    model.LoadPages(files);
    const double ms = Now() - from;
    if (run == 0 || ms < best) best = ms;
    loaded = model.Items.size();
    if (run == 0 && !(model.Items == source.Items)) std::fprintf(stderr, "warning: loaded items differ from written\n");
  }

  const double from = Now();
  const size_t profileItems = ProfileLoad(folder);
  const double profileMs = Now() - from;

  if (loaded != expected || profileItems != expected)
    std::fprintf(stderr, "warning: %u items written, %u loaded, %u read key by key\n",
                 static_cast<unsigned>(expected), static_cast<unsigned>(loaded), static_cast<unsigned>(profileItems));
  std::printf("LoadPages %u items: %.1f ms (best of %d)\n", static_cast<unsigned>(loaded), best, kLoadRuns);
  std::printf("GetPrivateProfileStringW key by key: %.1f ms\n", profileMs);
  std::printf("ratio: %.1f\n", best > 0 ? profileMs / best : 0.0);
  return 0;
}
