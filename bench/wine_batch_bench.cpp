// The batch editor under Wine: opening it on a program folder with 200 batch
// files against one with 3 (each file of 50 entries, read only when chosen),
// and choosing a group of 1,000 entries.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/batch/batch_editor.h"
#include "support/batch_fakes.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/batch/frm_batch.h"
#include "win/settings/win_ports.h"
#include "wine_clock.h"

namespace {

constexpr int kRuns = 7;

using bench_support::Now;

std::string Group(int entries) {
  std::string bytes;
  for (int n = 0; n < entries; ++n)
    bytes += "[No." + std::to_string(n) + "]\r\nData1=C:\\Tools\\program" + std::to_string(n) +
             ".exe\r\nData2=C:\\Tools\\\r\nData3=/a /b\r\nData6=0\r\n";
  return bytes;
}

// That many batch files of 50 entries, and "Big.tvl" of 1,000 when asked.
void Fill(const testing_support::TempFolder& folder, int files, bool big) {
  const std::string fifty = Group(50);
  for (int k = 0; k < files; ++k) folder.Write(L"group" + std::to_wstring(k) + L".tvl", fifty);
  if (big) folder.Write(L"Big.tvl", Group(1000));
}

double Open(const std::wstring& folder, double* bigGroup) {
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  core::IniFiles files(fs, codePage, folder);
  testing_support::SilentDialogs dialogs(core::kIdNo);
  testing_support::FixedShellFolders folders;
  testing_support::QuietBatchHost host;
  core::GlobalOptions options;
  core::BatchEditor editor(files, dialogs, folders, host, options);
  win::frmBatch form(editor);
  form.Load();
  const double open = bench_support::BestOf(kRuns, [&] {
    form.Open();
    form.Hide();
  });
  if (bigGroup) {
    form.Open();
    const auto& groups = editor.Groups();
    const int big = static_cast<int>(std::find(groups.begin(), groups.end(), L"Big") - groups.begin());
    *bigGroup = bench_support::BestOf(kRuns, [&] {
      SendMessageW(form.cmbName(), CB_SETCURSEL, static_cast<WPARAM>(big), 0);
      SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(win::frmBatch::kCmbName, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(form.cmbName()));
    });
    form.Hide();
  }
  form.Unload();
  return open;
}

}  // namespace

int wmain() {
  const testing_support::TempFolder fewFiles(L"tovrel-batch-bench-"), manyFiles(L"tovrel-batch-bench-");
  if (!fewFiles.Made() || !manyFiles.Made()) {
    std::printf("FAILED: no temporary folder\n");
    return 1;
  }
  Fill(fewFiles, 3, false);
  Fill(manyFiles, 199, true);
  const std::wstring& few = fewFiles.Path();
  const std::wstring& many = manyFiles.Path();
  Open(few, nullptr);  // the first window of the process pays for the classes and fonts
  double big = 0;
  const double openFew = Open(few, nullptr);
  const double openMany = Open(many, &big);
  std::printf("batch editor opened: 3 files %7.2f ms   200 files %7.2f ms   ratio %.2f (target at most 2)\n", openFew,
              openMany, openMany / openFew);
  std::printf("a group of 1,000 entries chosen and shown: %7.2f ms\n", big);
  return 0;
}
