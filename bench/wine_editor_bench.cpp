// The launcher settings window under Wine, made when it is first shown: the
// first opening (the window made then, in a process that has shown no other
// form), a later opening, and showing another page, with 100 pages of 100
// items against one page of one item. Each first opening runs in a fresh
// process of its own, the sizes in turn, so that both pay the same one-time
// costs of a first window.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "core/editor/page_editor.h"
#include "support/fakes.h"
#include "win/editor/frm_pop.h"
#include "win/settings/win_ports.h"
#include "wine_clock.h"

namespace {

constexpr int kRuns = 7;
constexpr double kTargetRatio = 1.5;
constexpr double kTargetFirstMs = 150;

using bench_support::Now;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

struct Figures {
  double first = 0, later = 0, page = 0;
};

// In the child: the window opened on page 0 as the control menu opens it.
Figures Child(int pages, int items) {
  win::Win32FileSystem fs;
  testing_support::SilentDialogs dialogs;
  core::GlobalOptions options;
  core::LauncherModel model = bench_support::MakeModel(pages, items);
  model.List = core::PageList{{L"Boss"}, {false}, -1};
  for (int p = 0; p < pages; ++p) {
    model.List.entries.push_back(std::to_wstring(p));
    model.List.marks.push_back(false);
  }
  core::PageEditor editor{model, options, dialogs, fs, L"C:\\"};
  win::frmPop form;
  form.Attach(editor, [] {});
  model.SetListener(&form);
  const auto open = [&] {
    const double from = Now();
    editor.SelectEntry(1);
    form.Show();
    UpdateWindow(form.Hwnd());
    Pump();
    return Now() - from;
  };
  Figures f;
  f.first = open();
  form.Hide();
  Pump();
  f.later = open();
  // The last page and back: what showing a page costs.
  const double from = Now();
  for (int k = 0; k < 10; ++k) {
    editor.SelectEntry(k % 2 ? 1 : pages);
    UpdateWindow(form.lstItem());
  }
  Pump();
  f.page = (Now() - from) / 10;
  model.SetListener(nullptr);
  form.Unload();
  return f;
}

// A fresh process for one first opening; nothing when it could not measure.
std::optional<Figures> RunChild(const std::wstring& self, int pages, int items) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return std::nullopt;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::wstring commandLine =
      L"\"" + self + L"\" child " + std::to_wstring(pages) + L" " + std::to_wstring(items);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read > 0) output.append(buffer, read);
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(readEnd);
  Figures f;
  if (std::sscanf(output.c_str(), "first %lf later %lf page %lf", &f.first, &f.later, &f.page) != 3) return std::nullopt;
  return f;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wcscmp(argv[1], L"child") == 0) {
    const Figures f = Child(_wtoi(argv[2]), _wtoi(argv[3]));
    std::printf("first %.3f later %.3f page %.3f\n", f.first, f.later, f.page);
    return 0;
  }
  wchar_t self[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
  struct Size {
    const char* name;
    int pages, items;
    std::vector<Figures> runs;
  } sizes[] = {{"1 page x 1", 1, 1, {}}, {"100 pages x 100", 100, 100, {}}};
  for (int run = 0; run < kRuns; ++run)
    for (Size& size : sizes)
      if (auto f = RunChild(self, size.pages, size.items)) size.runs.push_back(*f);
  std::printf("launcher settings, median of %d fresh processes (ms)   %10s %16s  ratio\n", kRuns, sizes[0].name,
              sizes[1].name);
  if (sizes[0].runs.empty() || sizes[1].runs.empty()) {
    std::printf("FAILED: the window could not be opened in a child process: no figures\n");
    return 0;
  }
  const auto row = [&](const char* label, double Figures::*field, const char* target) {
    std::vector<double> small, large;
    for (const Figures& f : sizes[0].runs) small.push_back(f.*field);
    for (const Figures& f : sizes[1].runs) large.push_back(f.*field);
    const double a = Median(small), b = Median(large);
    std::printf("  %-50s %10.2f %16.2f  %5.2f%s\n", label, a, b, b / a, target);
  };
  char firstTarget[96];
  std::snprintf(firstTarget, sizeof(firstTarget), "   (targets: ratio <= %.1f, 100 x 100 < %.0f ms)", kTargetRatio,
                kTargetFirstMs);
  row("first opening, the window made then", &Figures::first, firstTarget);
  row("a later opening", &Figures::later, "");
  row("showing another page", &Figures::page, "");
  return 0;
}
