// Loading the icons of 1,000 items (600 over 100 programs, 400 documents of
// 20 types) through the icon table, against a plain loop that asks the system
// once per item. Also the GDI and USER object counts over 100 rounds.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/menu/icons.h"
#include "core/settings/paths.h"
#include "temp_folder.h"
#include "win/menu/icon_source.h"
#include "win/settings/win_ports.h"
#include "wine_clock.h"

namespace {

constexpr int kPrograms = 100;
constexpr int kTypes = 20;
constexpr int kProgramItems = 600;
constexpr int kDocumentItems = 400;
constexpr int kRuns = 5;
constexpr int kRounds = 100;

std::wstring ExeFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.rfind(L'\\') + 1);
}

void Touch(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

std::vector<core::Item> MakeItems(const std::wstring& folder) {
  const std::wstring program = ExeFolder() + L"icon_program.exe";
  static const wchar_t* types[kTypes] = {L"txt", L"ini", L"log", L"csv", L"htm", L"html", L"xml", L"bmp", L"jpg",
                                         L"png", L"gif", L"doc", L"xls", L"pdf", L"zip", L"wav", L"mp3", L"rtf",
                                         L"tvl", L"md"};
  std::vector<core::Item> items;
  for (int i = 0; i < kPrograms; ++i) {
    const std::wstring path = folder + L"program" + std::to_wstring(i) + L".exe";
    CopyFileW(program.c_str(), path.c_str(), FALSE);
  }
  for (int i = 0; i < kProgramItems; ++i) {
    core::Item item;
    item.TTL = L"p";
    item.Pth = folder + L"program" + std::to_wstring(i % kPrograms) + L".exe";
    items.push_back(item);
  }
  for (int i = 0; i < kDocumentItems; ++i) {
    core::Item item;
    item.TTL = L"d";
    // "tvl" is a batch file, which has a fixed icon: keep the documents plain.
    const std::wstring type = types[i % kTypes] == std::wstring(L"tvl") ? L"dat" : types[i % kTypes];
    item.Pth = folder + L"doc" + std::to_wstring(i) + L"." + type;
    Touch(item.Pth);
    items.push_back(item);
  }
  return items;
}

// What loading one icon per item does: the same existence test and one
// system call per item, every handle its own.
void PlainLoop(const std::vector<core::Item>& items, std::vector<HICON>& icons) {
  for (const core::Item& item : items) {
    HICON icon = nullptr;
    if (GetFileAttributesW(item.Pth.c_str()) != INVALID_FILE_ATTRIBUTES) {
      const std::wstring kind = core::ItemKind(item.Pth);
      if (kind == L"exe") {
        ExtractIconExW(item.Pth.c_str(), 0, nullptr, &icon, 1);
      } else {
        SHFILEINFOW info{};
        if (SHGetFileInfoW(item.Pth.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON)) icon = info.hIcon;
      }
    }
    icons.push_back(icon);
  }
}

// Counts what the table takes and gives back: GetGuiResources is a stub
// under Wine, so the balance is kept here as well.
class Counting final : public core::IconLoader {
 public:
  explicit Counting(core::IconLoader& inner) : m_inner(inner) {}
  size_t made = 0, destroyed = 0, refused = 0;
  core::IconHandle FileIcon(const std::wstring& file, int index) override { return Made(m_inner.FileIcon(file, index)); }
  core::IconHandle OwnIcon(int index) override { return Made(m_inner.OwnIcon(index)); }
  core::IconHandle AssociatedIcon(const std::wstring& path) override { return Made(m_inner.AssociatedIcon(path)); }
  void Destroy(core::IconHandle icon) override {
    if (DestroyIcon(win::ToHicon(icon))) ++destroyed;
    else ++refused;
  }

 private:
  core::IconHandle Made(core::IconHandle icon) {
    made += icon != 0;
    return icon;
  }
  core::IconLoader& m_inner;
};

void Counts(const char* when) {
  std::printf("  %-34s GDI %lu, USER %lu\n", when, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
              GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
}

}  // namespace

int wmain() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const testing_support::TempFolder temp(L"tovrel-icons-");
  if (!temp.Made()) {
    std::printf("FAILED: no temporary folder\n");
    return 1;
  }
  const std::wstring& folder = temp.Path();
  const std::vector<core::Item> items = MakeItems(folder);
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const core::IconContext context{folder, std::wstring(system) + L"\\"};
  win::Win32FileSystem fs;
  win::WinIconLoader loader(win::SmallIconSize(96));
  core::IconTable table(loader);

  // One warm-up of each, so that neither pays for the first file reads.
  std::vector<HICON> plain;
  PlainLoop(items, plain);
  for (HICON icon : plain) if (icon) DestroyIcon(icon);
  table.LoadIcon(items, context, fs);
  table.UnLoadIcon();

  size_t plainHandles = 0;
  const double plainMs = bench_support::MedianOf(kRuns, [&] {
    plain.clear();
    PlainLoop(items, plain);
    plainHandles = static_cast<size_t>(std::count_if(plain.begin(), plain.end(), [](HICON i) { return i; }));
    for (HICON icon : plain) if (icon) DestroyIcon(icon);
  });
  size_t withIcon = 0, loaded = 0;
  const double tableMs = bench_support::MedianOf(kRuns, [&] {
    table.LoadIcon(items, context, fs);
    withIcon = 0;
    for (int i = 0; i <= table.LastIconIndex(); ++i) withIcon += table.ForItem(i) != 0;
    loaded = table.LoadedCount();
    table.UnLoadIcon();
  });
  std::printf("LoadIcon, %zu items (%d over %d programs, %d documents of %d types), median of %d runs:\n",
              items.size(), kProgramItems, kPrograms, kDocumentItems, kTypes, kRuns);
  std::printf("  plain loop, one system call an item: %8.1f ms (%zu icon handles)\n", plainMs, plainHandles);
  std::printf("  icon table, one load a source:      %8.1f ms (%zu items with an icon, %zu sources)\n", tableMs,
              withIcon, loaded);
  std::printf("  speed-up: %.1fx\n", tableMs > 0 ? plainMs / tableMs : 0.0);

  std::printf("Handles over %d rounds of LoadIcon/UnLoadIcon:\n", kRounds);
  Counting counting(loader);
  core::IconTable counted(counting);
  counted.LoadIcon(items, context, fs);
  counted.UnLoadIcon();
  Counts("after the first round:");
  for (int round = 1; round < kRounds; ++round) {
    counted.LoadIcon(items, context, fs);
    counted.UnLoadIcon();
  }
  Counts("after 100 rounds:");
  counted.LoadIcon(items, context, fs);
  Counts("while loaded:");
  counted.UnLoadIcon();
  std::printf("  icons made %zu, destroyed %zu, destroys refused %zu\n", counting.made, counting.destroyed,
              counting.refused);

  CoUninitialize();
  return 0;
}
