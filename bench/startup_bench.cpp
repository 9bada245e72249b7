// Start-up of the resident program against a bare GUI program: the time from
// CreateProcessW until the edge window is armed (the bare window shown), and
// the working set once the program has settled, with 1,000 and with 10,000
// items (icons on, a selector key, Hide on). Under Wine both pay the same
// process and user32 start-up, so the difference is the program's own cost.
// The two programs start in turn, so that both see the same load of a
// shared machine. A benchmark that cannot measure says so and shows no figure.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench_pages.h"
#include "temp_folder.h"
#include "wine_clock.h"
#include "core/settings/global_settings.h"
#include "core/settings/ini.h"
#include "core/settings/launcher_model.h"
#include "win/settings/win_ports.h"

namespace {

constexpr int kPageCount = 10;
constexpr int kDefaultRuns = 7;
// The first start of a session may pay for a cold prefix; later ones not.
constexpr DWORD kFirstArmTimeoutMs = 120000;
constexpr DWORD kArmTimeoutMs = 30000;
constexpr DWORD kSettleMs = 500;
// A start that fails is tried again this many times before the size is given up.
constexpr int kTries = 3;
struct Size {
  int itemsPerPage;
  double targetOverBareMs;     // edge armed, over the bare program's window shown
  double targetWorkingSetMb;   // over the bare program's; 0: no target
};
constexpr Size kSizes[] = {{100, 100, 4}, {1000, 200, 0}};

constexpr wchar_t kEdgeClass[] = L"TovrelEdge";
constexpr wchar_t kBareClass[] = L"TovrelBenchBare";  // what bare_window.cpp registers
constexpr wchar_t kResidentMutex[] = L"Local\\Tovrel.Resident";  // held by the resident instance

using bench_support::Now;

std::wstring FullPath(const std::wstring& path) {
  wchar_t buffer[MAX_PATH * 2] = {};
  const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH * 2, buffer, nullptr);
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(buffer, n) : path;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring ThisProgramFolder() {
  wchar_t buffer[MAX_PATH * 2] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
  return FolderOf(std::wstring(buffer, n));
}

// A program folder as a user's: the options, and pages of items on every edge.
bool WriteSettings(const std::wstring& folder, bool icons, int itemsPerPage) {
  win::Win32FileSystem fs;
  win::Win32CodePage codePage;
  core::IniFiles files(fs, codePage, folder);
  core::IniDocument global;
  global.Set(L"Option", L"Version", core::VersionText());
  global.Set(L"Option", L"Location", L"1");
  global.Set(L"Option", L"Hide", L"True");
  // With the icon menu the icons load too, after the edge is armed.
  if (icons) global.Set(L"IconMenu", L"Valid", L"True");
  // A selector key: start-up fills the selector list and registers the hot keys.
  if (!_wgetenv(L"TOVREL_BENCH_NO_SELECTOR")) global.Set(L"Option", L"MenuHotKey", L"Ctrl + F12");
  if (!files.Replace(core::kGlobalIni, global)) return false;
  const core::LauncherModel model = bench_support::MakeModel(kPageCount, itemsPerPage);
  for (int page = 0; page < kPageCount; ++page)
    if (!model.SavePage(files, page)) return false;
  return true;
}

struct Target {
  const char* name;
  std::wstring exe;
  const wchar_t* windowClass;
  bool needsRegion;  // the edge window is armed once its region is not empty
  bool closeByMessage;
};

struct Search {
  DWORD processId;
  const Target* target;
  HWND found;
};

bool Ready(HWND hwnd, const Target& target) {
  wchar_t name[64] = {};
  if (!GetClassNameW(hwnd, name, 64) || std::wcscmp(name, target.windowClass) != 0) return false;
  if (!IsWindowVisible(hwnd)) return false;
  if (!target.needsRegion) return true;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(hwnd, region);
  DeleteObject(region);
  return kind == SIMPLEREGION || kind == COMPLEXREGION;
}

BOOL CALLBACK FindReady(HWND hwnd, LPARAM param) {
  Search& search = *reinterpret_cast<Search*>(param);
  DWORD processId = 0;
  GetWindowThreadProcessId(hwnd, &processId);
  if (processId != search.processId || !Ready(hwnd, *search.target)) return TRUE;
  search.found = hwnd;
  return FALSE;
}

BOOL CALLBACK ListVisible(HWND hwnd, LPARAM param) {
  DWORD processId = 0;
  GetWindowThreadProcessId(hwnd, &processId);
  if (processId != static_cast<DWORD>(param) || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  std::fprintf(stderr, "  visible window of class %ls\n", name);
  return TRUE;
}

// Ends the process and waits until it is gone: the program allows one
// resident instance per session, so none may outlive its run.
bool End(const PROCESS_INFORMATION& process, HWND window, bool byMessage) {
  if (byMessage && window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) == WAIT_OBJECT_0) return true;
  }
  TerminateProcess(process.hProcess, 0);
  return WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
}

struct Sample {
  double ms = 0;
  double workingSetMb = 0;
};

// One start; nothing when the window never came or the process outlived its end.
// The working set once it stops growing: the icons load after the edge is armed.
double WorkingSetAtRest(HANDLE process) {
  WaitForInputIdle(process, 5000);
  SIZE_T last = 0;
  for (int poll = 0, still = 0; poll < 100 && still < 3; ++poll) {
    Sleep(100);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) return 0;
    still = counters.WorkingSetSize > last + 64 * 1024 ? 0 : still + 1;
    last = std::max(last, counters.WorkingSetSize);
  }
  return static_cast<double>(last) / (1024.0 * 1024.0);
}

std::optional<Sample> StartOnce(const Target& target, const std::wstring& folder, DWORD timeoutMs,
                                bool& processLeft) {
  std::wstring commandLine = L"\"" + target.exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const double from = Now();
  double to = from;
  if (!CreateProcessW(target.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &process)) {
    std::fprintf(stderr, "%s: could not start (error %lu)\n", target.name, GetLastError());
    return std::nullopt;
  }
  Search search{process.dwProcessId, &target, nullptr};
  bool exited = false;
  for (;;) {
    EnumWindows(FindReady, reinterpret_cast<LPARAM>(&search));
    to = Now();
    if (search.found) break;
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
      exited = true;
      break;
    }
    if (to - from > timeoutMs) break;
  }

  std::optional<Sample> sample;
  if (search.found) {
    sample.emplace();
    sample->ms = to - from;
    // The working set of the program at rest, after what it does past arming.
    sample->workingSetMb = WorkingSetAtRest(process.hProcess);
  } else if (exited) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::fprintf(stderr, "%s: ended (exit code %lu) before its window was ready\n", target.name, code);
  } else {
    std::fprintf(stderr, "%s: no ready window after %lu ms; its visible windows:\n", target.name, timeoutMs);
    EnumWindows(ListVisible, static_cast<LPARAM>(process.dwProcessId));
  }
  if (!exited && !End(process, search.found, target.closeByMessage)) {
    std::fprintf(stderr, "%s: the process did not end\n", target.name);
    processLeft = true;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // The desktop and the X server finish with the ended process before the
  // next one starts.
  Sleep(kSettleMs);
  return sample;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
  std::vector<double> ms, workingSetMb;
};

void PrintRuns(const char* label, const std::vector<double>& values, const char* unit) {
  std::printf("%-18s", label);
  for (double value : values) std::printf(" %7.1f", value);
  std::printf(" %s\n", unit);
}

// A start, tried again when it fails (a shared machine may stall one).
std::optional<Sample> Start(const Target& target, const std::wstring& folder, DWORD timeoutMs, bool& processLeft) {
  for (int attempt = 0; attempt < kTries && !processLeft; ++attempt)
    if (auto sample = StartOnce(target, folder, timeoutMs, processLeft)) return sample;
  return std::nullopt;
}

// One size: one warm-up start of each, then the runs side by side. False,
// with the reason said, when the size could not be measured.
bool Measure(const Size& size, const std::wstring& tovrelSource, const std::wstring& bareSource, int runs,
             bool& firstStart, Figures& tovrelFigures, Figures& bareFigures, bool& processLeft) {
  testing_support::TempFolder temp(L"tovrel-startup-");
  if (!temp.Made()) {
    std::printf("FAILED: no temporary folder\n");
    return false;
  }
  const std::wstring folder = temp.Path();
  // Both run from the same fresh folder, so neither starts from a warmer file.
  Target tovrel{"tovrel.exe", folder + L"tovrel.exe", kEdgeClass, false, false};
  Target bare{"bare_window.exe", folder + L"bare_window.exe", kBareClass, false, true};
  if (!CopyFileW(tovrelSource.c_str(), tovrel.exe.c_str(), FALSE) ||
      !CopyFileW(bareSource.c_str(), bare.exe.c_str(), FALSE) || !WriteSettings(folder, true, size.itemsPerPage)) {
    std::printf("FAILED: could not prepare %ls (from %ls and %ls)\n", folder.c_str(), tovrelSource.c_str(),
                bareSource.c_str());
    return false;
  }
  bool ok = true;
  for (int run = -1; run < runs && ok && !processLeft; ++run) {
    for (auto [target, figures] : {std::pair{&tovrel, &tovrelFigures}, std::pair{&bare, &bareFigures}}) {
      const DWORD timeout = firstStart ? kFirstArmTimeoutMs : kArmTimeoutMs;
      firstStart = false;
      const std::optional<Sample> sample = Start(*target, folder, timeout, processLeft);
      if (!sample) {
        std::printf("FAILED: %s did not start %d times in a row (see above)\n", target->name, kTries);
        ok = false;
        break;
      }
      if (run < 0) continue;
      figures->ms.push_back(sample->ms);
      figures->workingSetMb.push_back(sample->workingSetMb);
    }
  }
  if (processLeft) temp.Keep();  // what still runs from it keeps its files
  return ok && !processLeft;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_bench tovrel.exe [bare_window.exe] [runs]\n");
    return 1;
  }
  const std::wstring tovrelSource = FullPath(argv[1]);
  const std::wstring bareSource = FullPath(argc > 2 ? argv[2] : ThisProgramFolder() + L"bare_window.exe");
  const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : kDefaultRuns;

  // A resident instance (make run, say) in this Wine session would turn every
  // start into the program's "already running" message.
  if (HANDLE resident = OpenMutexW(SYNCHRONIZE, FALSE, kResidentMutex)) {
    CloseHandle(resident);
    std::printf("FAILED: a resident tovrel.exe runs in this Wine session: start-up not measured\n");
    return 0;
  }

  std::printf("Start-up under Wine, %d pages, icons on, selector key set, Hide on; median of %d runs of each,\n"
              "the two programs in turn (after one warm-up start each)\n",
              kPageCount, runs);
  bool firstStart = true, processLeft = false;
  for (const Size& size : kSizes) {
    Figures tovrel, bare;
    const int items = kPageCount * size.itemsPerPage;
    std::printf("\n%d items (%d a page)\n", items, size.itemsPerPage);
    if (!Measure(size, tovrelSource, bareSource, runs, firstStart, tovrel, bare, processLeft)) {
      std::printf("FAILED: no figures for %d items\n", items);
      if (processLeft) {
        std::printf("FAILED: a process outlived its run; nothing more is measured\n");
        break;
      }
      continue;
    }
    const double tMed = Median(tovrel.ms), bMed = Median(bare.ms);
    const double tWs = Median(tovrel.workingSetMb), bWs = Median(bare.workingSetMb);
    // Each pair started back to back under the same load of the machine.
    std::vector<double> pairs;
    for (size_t k = 0; k < tovrel.ms.size() && k < bare.ms.size(); ++k) pairs.push_back(tovrel.ms[k] - bare.ms[k]);
    std::printf("  %-34s %8.1f ms\n", "tovrel.exe: edge armed", tMed);
    std::printf("  %-34s %8.1f ms\n", "bare_window.exe: window shown", bMed);
    std::printf("  %-34s %8.1f ms   (target <= %.0f ms)\n", "difference of the medians", tMed - bMed,
                size.targetOverBareMs);
    std::printf("  %-34s %8.1f ms\n", "median of the pairs' differences", Median(pairs));
    std::printf("  %-34s %8.2f MB\n", "working set at rest, tovrel.exe", tWs);
    std::printf("  %-34s %8.2f MB\n", "working set at rest, bare_window", bWs);
    std::printf("  %-34s %8.2f MB", "difference", tWs - bWs);
    if (size.targetWorkingSetMb > 0) std::printf("   (target <= %.0f MB)", size.targetWorkingSetMb);
    std::printf("\n");
    PrintRuns("  tovrel.exe", tovrel.ms, "ms");
    PrintRuns("  bare_window.exe", bare.ms, "ms");
  }
  return 0;
}
