// Importing a tree of 10,000 files in 500 folders through the core's walk,
// sort and model against a bare recursive FindFirstFileExW walk of the tree.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/editor/folder_import.h"
#include "support/fakes.h"
#include "temp_folder.h"
#include "win/app/win_desktop.h"
#include "win/settings/win_ports.h"
#include "wine_clock.h"

namespace {

constexpr int kFolders = 500;  // 20 top folders of 24 subfolders, plus the 20 and the root's own files
constexpr int kFiles = 10000;
constexpr int kRuns = 9;

using bench_support::Now;

std::vector<std::wstring> MakeTree(const std::wstring& root) {
  std::vector<std::wstring> folders;
  for (int top = 0; top < 20 && static_cast<int>(folders.size()) < kFolders; ++top) {
    const std::wstring a = root + L"dir" + std::to_wstring(top) + L"\\";
    CreateDirectoryW(a.c_str(), nullptr);
    folders.push_back(a);
    for (int sub = 0; sub < 24 && static_cast<int>(folders.size()) < kFolders; ++sub) {
      const std::wstring b = a + L"sub" + std::to_wstring(sub) + L"\\";
      CreateDirectoryW(b.c_str(), nullptr);
      folders.push_back(b);
    }
  }
  for (int i = 0; i < kFiles; ++i) {
    const std::wstring file = folders[static_cast<size_t>(i) % folders.size()] + L"file" + std::to_wstring(i) +
                              (i % 4 == 0 ? L".exe" : L".txt");
    CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  return folders;
}

// The floor: every entry of every folder once, recursing into each folder.
size_t BareWalk(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  size_t files = 0;
  do {
    const std::wstring name = data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (name != L"." && name != L"..") files += BareWalk(folder + name + L"\\");
    } else {
      ++files;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return files;
}

struct NoProgress : core::ImportHost {
  void SetBusy(bool) override {}
  bool KeepWalking(size_t) override { return true; }
};

}  // namespace

int wmain() {
  const testing_support::TempFolder tree(L"tovrel-import-bench-");
  if (!tree.Made()) {
    std::printf("FAILED: no temporary folder\n");
    return 1;
  }
  const std::wstring& root = tree.Path();
  const auto folders = MakeTree(root);
  win::Win32FileSystem fs;
  NoProgress progress;
  testing_support::SilentDialogs dialogs(core::kIdYes);
  double bare = 1e9, all = 1e9, exe = 1e9, walk = 1e9;
  size_t bareFiles = 0, allItems = 0, exeItems = 0;
  for (int run = 0; run < kRuns; ++run) {
    const double t0 = Now();
    bareFiles = BareWalk(root);
    const double t1 = Now();
    core::LauncherModel model;
    model.List = core::PageList{{L"Boss", L"0"}, {false, false}, 1};
    model.Pages.push_back(core::PageEntry{});
    core::ImportRequest request;
    request.folder = root;
    request.condition = 4;  // all files
    request.recurse = true;
    allItems = static_cast<size_t>(core::ImportOk(request, model, {false, L"C:\\"}, fs, dialogs, progress).count);
    const double t2 = Now();
    request.condition = 0;  // executables: the pattern search and the subfolder listing in each folder
    core::LauncherModel model2 = model;
    exeItems = static_cast<size_t>(core::ImportOk(request, model2, {false, L"C:\\"}, fs, dialogs, progress).count);
    const double t3 = Now();
    core::WalkFolder(root, {L"*.*"}, true, fs);
    walk = std::min(walk, Now() - t3);
    bare = std::min(bare, t1 - t0);
    all = std::min(all, t2 - t1);
    exe = std::min(exe, t3 - t2);
  }
  std::printf("tree: %zu folders, %zu files (best of %d runs)\n", folders.size() + 1, bareFiles, kRuns);
  std::printf("bare FindFirstFileExW walk            %8.1f ms\n", bare);
  std::printf("the core's walk alone, \"*.*\"         %8.1f ms\n", walk);
  std::printf("import \"*.*\" with subfolders, %5zu items %8.1f ms  (%.2f x the bare walk)\n", allItems, all,
              all / bare);
  std::printf("import \"*.exe\" with subfolders, %4zu items %8.1f ms  (%.2f x the bare walk)\n", exeItems, exe,
              exe / bare);
  return 0;
}
