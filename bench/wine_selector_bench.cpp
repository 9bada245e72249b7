// The selector under Wine: its list from 10,000 items with the system's
// comparison, the same list put into a real combo box, and the search made
// for each keystroke; typing a title into the real selector window; and what
// the start-up adds for the selector and the hot keys.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "core/selector/item_selector.h"
#include "core/selector/selector_list.h"
#include "win/hotkey/hotkey_registry.h"
#include "win/platform/message_loop.h"
#include "win/platform/ui.h"
#include "win/selector/frm_key.h"
#include "win/selector/win_collation.h"
#include "wine_clock.h"

namespace {

constexpr int kRuns = 5;

using bench_support::Now;

void Measure(const char* name, const core::LauncherModel& model) {
  win::WinCollation collation;
  core::SelectorList list(collation);
  const double build = bench_support::BestOf(kRuns, [&] { list.AddAutoCombo(model, L"Ctrl + F12"); });

  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWN | WS_VSCROLL, 0, 0, 300, 200, parent,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  const double fill = bench_support::BestOf(kRuns, [&] {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    SendMessageW(combo, CB_INITSTORAGE, static_cast<WPARAM>(list.Count()), 64 * sizeof(wchar_t));
    for (const auto& entry : list.Entries())
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
  });
  const LRESULT shown = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  DestroyWindow(parent);
  if (shown != list.Count()) std::printf("the combo box holds %ld entries of %d\n", static_cast<long>(shown), list.Count());

  std::vector<std::wstring> prefixes;
  for (size_t i : {17u, 4242u, 9999u}) {
    const std::wstring& title = model.Items[i].TTL;
    for (size_t n = 1; n <= title.size(); ++n) prefixes.push_back(title.substr(0, n));
  }
  constexpr int kRounds = 200;
  const double search = bench_support::BestOf(kRuns, [&] {
    for (int round = 0; round < kRounds; ++round)
      for (const auto& p : prefixes) list.FindPrefix(p);
  });
  std::printf("%-10s AddAutoCombo %7.1f ms   combo box filled %7.1f ms   search %6.2f us a keystroke (%d entries)\n",
              name, build, fill, 1000.0 * search / (kRounds * static_cast<double>(prefixes.size())), list.Count());
}

// Each keystroke of a title typed into frmKey, from the key message to the
// completion shown in the box; the slowest of the keystrokes.
void MeasureTyping(const core::LauncherModel& model, const std::wstring& title) {
  win::WinCollation collation;
  core::ItemSelector selector(model, collation);
  selector.AddAutoCombo(L"Ctrl + F12");
  win::frmKey form(selector);
  if (!form.Load()) return;
  form.Open();
  win::DoEvents();
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(form.cmbTTL(), &info);
  double slowest = 0, total = 0;
  std::string each;
  for (size_t n = 0; n < title.size(); ++n) {
    const UINT vk = static_cast<UINT>(VkKeyScanW(title[n]) & 0xFF);
    const double from = Now();
    PostMessageW(info.hwndItem, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16)));
    win::DoEvents();
    const double took = Now() - from;
    slowest = std::max(slowest, took);
    total += took;
    each += " " + std::to_string(static_cast<int>(took * 100 + 0.5) / 100.0).substr(0, 5);
  }
  const std::wstring shown = win::WindowText(form.cmbTTL());
  // The box shows the completed entry, which begins with what was typed.
  const bool completed = shown.size() >= title.size() && _wcsnicmp(shown.c_str(), title.c_str(), title.size()) == 0;
  std::printf("typing %zu letters into frmKey (%d entries): slowest keystroke %.2f ms, mean %.2f ms (target < 16 ms)%s\n"
              "  each keystroke, ms:%s\n",
              title.size(), selector.List().Count(), slowest, total / static_cast<double>(title.size()),
              completed ? "" : "   (the box does not show the title)", each.c_str());
  form.Unload();
}

// Start-up step 8 with 1,000 items: the selector list, the window's list and
// every hot key registered on a window.
void MeasureStartupStep() {
  const core::LauncherModel model = bench_support::MakeModel(10);
  win::WinCollation collation;
  core::ItemSelector selector(model, collation);
  win::frmKey form(selector);
  form.Load();
  HWND target = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  win::HotKeyRegistry hotKeys(target, nullptr);
  const double list = bench_support::BestOf(kRuns, [&] { selector.AddAutoCombo(L"Ctrl + F12"); });
  const double fill = bench_support::BestOf(kRuns, [&] { form.FillList(); });
  const double keys = bench_support::BestOf(kRuns, [&] { hotKeys.SetHotKey(L"Ctrl + F12", model.Items); });
  std::printf("start-up, 1,000 items: AddAutoCombo %.1f ms, frmKey's list %.1f ms, SetHotKey %.2f ms (%zu keys)\n",
              list, fill, keys, hotKeys.Keys().RegisteredTexts().size());
  form.Unload();
  DestroyWindow(target);
}

}  // namespace

int wmain() {
  MeasureStartupStep();
  core::LauncherModel model = bench_support::MakeModel(100);
  Measure("10,000", model);
  bench_support::MakeTitlesDistinct(model);
  Measure("distinct", model);
  MeasureTyping(model, model.Items[4242].TTL.substr(0, 6));
  return 0;
}
