#include "core/selector/selector_list.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace core {

namespace {

struct FixedEntry {
  const wchar_t* text;
  int code;
  const wchar_t* description;
};

// The @-commands and their separators, in list order.
constexpr FixedEntry kFixedEntries[] = {
    {kSelectorSeparator, kCodeSeparator, L""},
    {L"@ExMenu", kCodeExMenu, L"拡張メニューを表示する"},
    {L"@Launcher", kCodeLauncher, L"ランチャー設定を開く"},
    {L"@Batch", kCodeBatch, L"バッチ処理項目を編集する"},
    {L"@Option", kCodeOption, L"オプション設定を開く"},
    {kSelectorSeparator, kCodeSeparator, L""},
    {L"@TovrelEnd", kCodeTovrelEnd, L"Tovrelの終了"},
    {kSelectorSeparator, kCodeSeparator, L""},
    {L"@WinShutDown", kCodeWinShutDown, L"PCのｼｬｯﾄﾀﾞｳﾝ(Shift+実行で強制ｼｬｯﾄﾀﾞｳﾝ)"},
    {L"@WinReBoot", kCodeWinReBoot, L"PCの再起動(Shift+実行で強制再起動)"},
    {L"@WinLogOff", kCodeWinLogOff, L"Windowsのﾛｸﾞｵﾌ(Shift+実行で強制ﾛｸﾞｵﾌ)"},
};

constexpr wchar_t kPageDescription[] = L"指定ページのメニューを表示(Shift+実行で反転)";

}  // namespace

void SelectorList::Add(std::wstring text, int code) { m_entries.push_back({std::move(text), code}); }

void SelectorList::AddAutoCombo(const LauncherModel& model, const std::wstring& selectorHotKey) {
  m_entries.clear();
  if (!selectorHotKey.empty()) {
    for (int page = 0; page <= model.LastPageIndex(); ++page)
      Add(std::to_wstring(page) + L" ページを表示", kCodeFirstPage - page);
    Add(kSelectorSeparator, kCodeSeparator);

    // Each title is sorted once, its items following in their order: the
    // system's comparison is at its slowest on two equal texts, and a list
    // repeats titles.
    std::unordered_map<std::wstring_view, size_t> seen;
    std::vector<std::vector<int>> byTitle;
    for (int index = 0; index <= model.LastItemIndex(); ++index) {
      const std::wstring& title = model.Items[static_cast<size_t>(index)].TTL;
      // An empty title could neither be typed nor run; "-" is a separator item.
      if (title == L"-" || title.empty()) continue;
      const auto [at, added] = seen.try_emplace(title, byTitle.size());
      if (added) byTitle.emplace_back();
      byTitle[at->second].push_back(index);
    }
    std::vector<size_t> order(byTitle.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto titleOf = [&](size_t group) -> const std::wstring& {
      return model.Items[static_cast<size_t>(byTitle[group].front())].TTL;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_collation.Compare(titleOf(a), titleOf(b)) < 0; });
    // Titles the comparison finds equal ("Paint", "paint") keep their items' order.
    std::vector<int> run;
    for (size_t k = 0; k < order.size(); ++k) {
      run.insert(run.end(), byTitle[order[k]].begin(), byTitle[order[k]].end());
      if (k + 1 < order.size() && m_collation.Compare(titleOf(order[k]), titleOf(order[k + 1])) == 0) continue;
      std::sort(run.begin(), run.end());
      for (int index : run) Add(model.Items[static_cast<size_t>(index)].TTL, index);
      run.clear();
    }
    for (const FixedEntry& e : kFixedEntries) Add(e.text, e.code);
  }
  BuildIndex();
}

void SelectorList::BuildIndex() {
  const size_t n = m_entries.size();
  std::vector<std::pair<std::wstring, int>> keyed;
  keyed.reserve(n);
  for (size_t i = 0; i < n; ++i) keyed.emplace_back(m_collation.Fold(m_entries[i].text), static_cast<int>(i));
  std::sort(keyed.begin(), keyed.end());

  m_keys.clear();
  m_keys.reserve(n);
  m_first.assign(1, std::vector<int>(n));
  for (size_t i = 0; i < n; ++i) {
    m_keys.push_back(std::move(keyed[i].first));
    m_first[0][i] = keyed[i].second;
  }
  for (size_t width = 2; width <= n; width *= 2) {
    const std::vector<int>& below = m_first.back();
    std::vector<int> level(n - width + 1);
    for (size_t i = 0; i < level.size(); ++i) level[i] = std::min(below[i], below[i + width / 2]);
    m_first.push_back(std::move(level));
  }
}

int SelectorList::FirstEntry(size_t from, size_t to) const {
  const size_t k = std::bit_width(to - from) - 1;
  return std::min(m_first[k][from], m_first[k][to - (size_t{1} << k)]);
}

int SelectorList::FindPrefix(std::wstring_view text) const {
  if (text.empty()) return -1;
  const std::wstring key = m_collation.Fold(text);
  const auto from = std::lower_bound(m_keys.begin(), m_keys.end(), key);
  const auto to = std::partition_point(from, m_keys.end(), [&](const std::wstring& k) { return k.starts_with(key); });
  if (from == to) return -1;
  return FirstEntry(static_cast<size_t>(from - m_keys.begin()), static_cast<size_t>(to - m_keys.begin()));
}

int SelectorList::FindExact(std::wstring_view text) const {
  const std::wstring key = m_collation.Fold(text);
  const auto from = std::lower_bound(m_keys.begin(), m_keys.end(), key);
  if (from == m_keys.end() || *from != key) return -1;
  // Equal keys are ordered by entry index.
  return m_first[0][static_cast<size_t>(from - m_keys.begin())];
}

SelectorDetails SelectorList::ChangeAutoCombo(int index, const LauncherModel& model) const {
  SelectorDetails details;
  if (index < 0 || index >= Count()) return details;
  const int code = Code(index);
  if (code >= 0) {
    // The model may have changed since the list was built.
    if (code <= model.LastItemIndex()) {
      const Item& item = model.Items[static_cast<size_t>(code)];
      details = {item.Pth, item.Wdr, item.Cdl};
    }
  } else if (code <= kCodeFirstPage) {
    details[0] = kPageDescription;
  } else {
    for (const FixedEntry& e : kFixedEntries)
      if (e.code == code) details[0] = e.description;
  }
  return details;
}

}  // namespace core
