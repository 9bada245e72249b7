/*
 * Edits the launcher model's pages and items, where each page is a contiguous run (First, Count)
 * in the one flat Items vector. List entry 0 is the Boss entry and entry k+1 is page k. Each
 * operation validates the selection through Run, changes Items or Pages, marks the touched entries
 * through MarkChanged or Mark so OK rewrites those pages, and asks the optional view to redraw.
 * m_line holds the selected line of the selected page, or -1. Every removal or insertion shifts
 * the First of later pages so the runs stay back to back.
 */
#include "core/editor/page_editor.h"

#include <algorithm>

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

// Appended directly to the program folder in Entry when no picture name is set.
constexpr wchar_t kBossPicture[] = L"Boss.bmp";

// Only the characters of text are folded, so the needle must already be folded; Find folds its
// search text once before scanning.
bool ContainsIgnoreCase(const std::wstring& text, const std::wstring& folded) {
  if (folded.size() > text.size()) return false;
  const auto same = [](wchar_t a, wchar_t b) { return FoldCase(a) == b; };
  return std::search(text.begin(), text.end(), folded.begin(), folded.end(), same) != text.end();
}

// Title "-" marks a separator; LineOf shows it as kSeparatorLine.
Item SeparatorItem() { return Item{L"-", kSeparatorPath, L"", L"", L"", 0, true, kDefaultIcon}; }

Item NewItemRecord() { return Item{kNewItemTitle, kNewItemPath, L"", L"", L"", 0, true, kDefaultIcon}; }

}  // namespace

// Keeps a moved line visible. With topLine 5 and 10 rows, a move down to 16 gives 16 - 10 + 1 = 7,
// so rows 7..16 end on it; a move up to 3 gives 3. Fewer than one row counts as one.
int TopLineAfterMove(int topLine, int visibleRows, int movedTo, bool movedUp) {
  if (visibleRows < 1) visibleRows = 1;
  if (movedUp && movedTo < topLine) return movedTo;
  if (!movedUp && movedTo >= topLine + visibleRows) return movedTo - visibleRows + 1;
  return topLine;
}

ItemPlace FindItemPage(const LauncherModel& model, int index) {
  if (index < 0 || index > model.LastItemIndex()) return {};
  ItemPlace place;
  for (int page = 0; page <= model.LastPageIndex(); ++page) {
    if (model.Pages[static_cast<size_t>(page)].First > index) break;
    place.page = page;
  }
  if (place.page >= 0) place.line = index - model.Pages[static_cast<size_t>(place.page)].First;
  return place;
}

PageEditor::PageEditor(LauncherModel& model, const GlobalOptions& options, Dialogs& dialogs, FileSystem& fs,
                       std::wstring programFolder)
    : m_model(model), m_options(options), m_dialogs(dialogs), m_fs(fs), m_programFolder(std::move(programFolder)) {}

int PageEditor::SelectedPage() const { return m_model.List.SelectedPage(); }

// Clamps the stored run to the item vector so a stale entry never indexes past it. With 10 items,
// First 8 and Count 5, this gives first 8 and count 2. It is false only for a page index outside
// Pages.
bool PageEditor::Run(int page, int& first, int& count) const {
  if (page < 0 || page > m_model.LastPageIndex()) return false;
  const PageEntry& entry = m_model.Pages[static_cast<size_t>(page)];
  const int size = static_cast<int>(m_model.Items.size());
  first = std::clamp(entry.First, 0, size);
  count = std::clamp(entry.Count, 0, size - first);
  return true;
}

int PageEditor::LineCount() const {
  int first = 0, count = 0;
  return Run(SelectedPage(), first, count) ? count : 0;
}

ItemLine PageEditor::LineOf(int line) const {
  int first = 0, count = 0;
  if (!Run(SelectedPage(), first, count) || line < 0 || line >= count) return {};
  const Item& item = m_model.Items[static_cast<size_t>(first + line)];
  return ItemLine{item.TTL == L"-" ? std::wstring(kSeparatorLine) : item.TTL, item.Chk};
}

EntryView PageEditor::Entry() const {
  EntryView view;
  const int entry = m_model.List.selected;
  // The Boss entry shows fixed option lines and the boss zone instead of items.
  if (entry == 0) {
    view.boss = true;
    const std::wstring picture = m_options.picName.empty() ? m_programFolder + kBossPicture : m_options.picName;
    view.lines = {{kSeparatorLine},
                  {L"画像を使用 " + YesNoText(m_options.usePic)},
                  {L"→ " + LastComponent(picture, true, m_fs)},
                  {kSeparatorLine},
                  {L"音量を操作 " + YesNoText(m_options.sndVol)},
                  {kSeparatorLine}};
    view.left = m_model.Boss.left;
    view.right = m_model.Boss.right;
    view.locate = m_model.Boss.location;
    return view;
  }
  int first = 0, count = 0;
  // Any entry that is not a page, including no selection, shows as none.
  if (!Run(SelectedPage(), first, count)) {
    view.none = true;
    return view;
  }
  const PageEntry& page = m_model.Pages[static_cast<size_t>(SelectedPage())];
  view.left = page.Left;
  view.right = page.Right;
  view.locate = page.Locate;
  view.lines.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) view.lines.push_back(LineOf(k));
  return view;
}

void PageEditor::Show(int line, bool keepScroll) {
  const int count = LineCount();
  // The line is clamped into the page, and an empty page leaves no selection.
  m_line = count == 0 ? -1 : std::clamp(line, 0, count - 1);
  if (m_view) m_view->ShowEntry(keepScroll);
}

void PageEditor::SelectEntry(int entry, int line) {
  // An out-of-range entry becomes -1, which selects nothing.
  if (entry < -1 || entry >= static_cast<int>(m_model.List.entries.size())) entry = -1;
  m_model.List.selected = entry;
  Show(line);
}

void PageEditor::SelectLine(int line) { m_line = (line >= 0 && line < LineCount()) ? line : -1; }

// Sets the flag without Mark or a redraw, unlike MarkChanged.
void PageEditor::SetMark(int entry, bool mark) {
  if (entry < 0 || entry >= static_cast<int>(m_model.List.marks.size())) return;
  m_model.List.marks[static_cast<size_t>(entry)] = mark;
}

void PageEditor::MarkChanged(int entry) {
  if (entry < 0 || entry >= static_cast<int>(m_model.List.marks.size())) return;
  m_model.Mark(entry);
  if (m_view) m_view->ShowMarks();
}

// ---- pages

void PageEditor::AddPage() {
  // With no pages there is no run to append after.
  if (m_model.Pages.empty()) {
    m_dialogs.Beep();
    return;
  }
  int first = 0, count = 0;
  Run(m_model.LastPageIndex(), first, count);
  // A new page can only follow a page that holds items.
  if (count == 0) {
    m_dialogs.Beep();
    return;
  }
  // The new page's run starts right after the last page's items and holds none.
  m_model.AppendPage(PageEntry{0, 100, 15, first + count, 0});
  if (m_view) m_view->ShowPageList();
}

void PageEditor::RemovePage(int page) {
  int first = 0, count = 0;
  if (!Run(page, first, count)) return;
  // Only the model's items and runs change here; the caller updates the list entries and marks.
  m_model.Items.erase(m_model.Items.begin() + first, m_model.Items.begin() + first + count);
  m_model.Pages.erase(m_model.Pages.begin() + page);
  for (size_t later = static_cast<size_t>(page); later < m_model.Pages.size(); ++later)
    m_model.Pages[later].First -= count;
  m_model.Touch();
}

void PageEditor::DeletePage() {
  PageList& list = m_model.List;
  // Two entries are the Boss and a single page, and the last page cannot go.
  if (list.entries.size() <= 2) {
    m_dialogs.Message(L"このページは削除出来ません。", L"Page 0", kMbOk | kMbIconInformation);
    return;
  }
  const int page = SelectedPage();
  if (page < 0 || page > m_model.LastPageIndex()) {
    m_dialogs.Beep();
    return;
  }
  if (m_dialogs.Message(L"このページを削除します。", L"Page " + std::to_wstring(page), kMbOkCancel | kMbDefButton2) !=
      kIdOk)
    return;
  const bool last = page == m_model.LastPageIndex();
  RemovePage(page);
  // Page k is list entry k+1. Deleting page 1 of four erases entry 2, then renames entries 2 and 3
  // to "1" and "2" and marks them.
  const size_t entry = static_cast<size_t>(page) + 1;
  list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(entry));
  list.marks.erase(list.marks.begin() + static_cast<std::ptrdiff_t>(entry));
  // The later pages will be written under new file names.
  for (size_t k = entry; k < list.entries.size(); ++k) {
    list.entries[k] = std::to_wstring(k - 1);
    m_model.Mark(static_cast<int>(k));
  }
  // After deleting the last page, the new last page is selected; otherwise the page that moved
  // into the deleted slot is selected.
  list.selected = last ? static_cast<int>(entry) - 1 : static_cast<int>(entry);
  if (m_view) m_view->ShowPageList();
  Show(0);
}

void PageEditor::MovePage(bool up) {
  const int page = SelectedPage();
  const int pages = m_model.LastPageIndex() + 1;
  if (pages < 2 || page < 0 || page >= pages || (up && page == 0) || (!up && page == pages - 1)) {
    m_dialogs.Beep();
    return;
  }
  // upper is the first page of the swapped pair. The rotate puts the lower run first: upper run
  // 4..6 and lower run 7..8 become lower items at 4..5 and upper items at 6..8.
  const int upper = up ? page - 1 : page;
  int first = 0, upperCount = 0, lowerFirst = 0, lowerCount = 0;
  Run(upper, first, upperCount);
  Run(upper + 1, lowerFirst, lowerCount);
  if (lowerFirst != first + upperCount) lowerFirst = first + upperCount;  // runs are contiguous
  lowerCount = std::min(lowerCount, static_cast<int>(m_model.Items.size()) - lowerFirst);
  std::rotate(m_model.Items.begin() + first, m_model.Items.begin() + lowerFirst,
              m_model.Items.begin() + lowerFirst + lowerCount);
  PageEntry& a = m_model.Pages[static_cast<size_t>(upper)];
  PageEntry& b = m_model.Pages[static_cast<size_t>(upper) + 1];
  std::swap(a.Left, b.Left);
  std::swap(a.Right, b.Right);
  std::swap(a.Locate, b.Locate);
  std::swap(a.Count, b.Count);
  // After the counts are swapped, a.First stays 4 and b.First becomes 4 + 2 = 6 in the example.
  a.First = first;
  b.First = first + a.Count;
  // Both pages' entries are marked, since each page's file now holds the other page's contents.
  m_model.Mark(upper + 1);
  m_model.Mark(upper + 2);
  m_model.List.selected = (up ? upper : upper + 1) + 1;
  if (m_view) m_view->ShowPageList();
  Show(0);
}

// ---- placement

bool PageEditor::PlacementKey(wchar_t ch) { return DigitKeyFilter(ch, false, m_dialogs) != 0; }

// Returns replacement text "0" when the text is not a 16-bit integer; nullopt keeps the text as
// typed. Field 0 is left and 1 is right, and only a real change marks the entry.
std::optional<std::wstring> PageEditor::PlacementChanged(int field, const std::wstring& text) {
  const std::optional<int> value = TextToInt16(text);
  if (!value) return std::wstring(L"0");
  if (field != 0 && field != 1) return std::nullopt;
  int* stored = nullptr;
  if (BossSelected()) {
    stored = field == 0 ? &m_model.Boss.left : &m_model.Boss.right;
  } else if (PageSelected()) {
    PageEntry& page = m_model.Pages[static_cast<size_t>(SelectedPage())];
    stored = field == 0 ? &page.Left : &page.Right;
  }
  if (stored && *stored != *value) {
    *stored = *value;
    MarkChanged(m_model.List.selected);
  }
  return std::nullopt;
}

void PageEditor::LocateChanged(int mask) {
  // Only the low four bits are stored.
  mask &= 15;
  if (BossSelected()) {
    m_model.Boss.location = mask;
  } else if (PageSelected()) {
    m_model.Pages[static_cast<size_t>(SelectedPage())].Locate = mask;
  } else {
    return;
  }
  MarkChanged(m_model.List.selected);
}

// ---- items

void PageEditor::SetChk(int line, bool checked) {
  int first = 0, count = 0;
  if (!Run(SelectedPage(), first, count) || line < 0 || line >= count) return;
  Item& item = m_model.Items[static_cast<size_t>(first + line)];
  if (item.Chk == checked) return;
  item.Chk = checked;
  MarkChanged(m_model.List.selected);
}

// A line of -1 appends, and Show then selects the new last line. If Tsuika refuses the item,
// nothing is redrawn.
bool PageEditor::Insert(const Item& item, int line) {
  if (!m_model.Tsuika(item.TTL, item.Pth, item.Wdr, item.Cdl, item.Hk, item.Wst, item.Chk, item.Ico, line, -1))
    return false;
  if (m_view) m_view->ShowMarks();
  Show(line < 0 ? LineCount() - 1 : line);
  return true;
}

Item PageEditor::DetailOrEmpty() {
  // On an empty page the new item takes over whatever the detail fields hold, with the check and
  // the icon reset.
  if (LineCount() == 0 && m_view) {
    if (std::optional<Item> fields = m_view->DetailFields()) {
      Item item = *fields;
      item.Chk = true;
      item.Ico = kDefaultIcon;
      return item;
    }
  }
  return Item{L"", L"", L"", L"", L"", 0, true, kDefaultIcon};
}

void PageEditor::ApplyBrowseRule() {
  if (!m_view) return;
  // Held keys invert the open-dialog option: the browser opens when exactly one of the two is set.
  if (m_options.openDialog != m_view->BrowseKeysHeld()) m_view->BrowsePath();
}

void PageEditor::NewItem() {
  if (!PageSelected()) {
    m_dialogs.Beep();
    return;
  }
  Item item = DetailOrEmpty();
  if (item.TTL.empty()) item.TTL = kNewItemTitle;
  if (item.Pth.empty()) item.Pth = kNewItemPath;
  if (Insert(item, -1)) ApplyBrowseRule();
}

void PageEditor::AddBar() {
  if (!PageSelected()) {
    m_dialogs.Beep();
    return;
  }
  Insert(SeparatorItem(), -1);
}

void PageEditor::InsertHere(bool separator) {
  if (!PageSelected()) {
    m_dialogs.Beep();
    return;
  }
  // With no line selected, m_line -1 reaches Tsuika, and Insert treats the negative line as an
  // append.
  if (!Insert(separator ? SeparatorItem() : NewItemRecord(), m_line)) return;
  if (!separator) ApplyBrowseRule();
  if (m_view) m_view->FocusList();
}

void PageEditor::Remove() {
  int first = 0, count = 0;
  const int page = SelectedPage();
  if (!Run(page, first, count) || m_line < 0 || m_line >= count) {
    m_dialogs.Beep();
    return;
  }
  const int line = m_line;
  // Removing the only line of a page deletes the whole page, with its confirmation, unless it is
  // the sole page; that page is emptied instead, and its items are then all the items.
  if (count == 1) {
    if (m_model.LastPageIndex() > 0) {
      DeletePage();
      return;
    }
    m_model.Items.clear();
    m_model.Pages[0].Count = 0;
  } else {
    m_model.Items.erase(m_model.Items.begin() + first + line);
    --m_model.Pages[static_cast<size_t>(page)].Count;
    for (size_t later = static_cast<size_t>(page) + 1; later < m_model.Pages.size(); ++later)
      --m_model.Pages[later].First;
  }
  MarkChanged(m_model.List.selected);
  // keepScroll holds the list position, and Show clamps the old line to the shorter page.
  Show(line, true);
}

void PageEditor::MoveItem(bool up) {
  int first = 0, count = 0;
  if (!Run(SelectedPage(), first, count) || m_line < 0 || m_line >= count || (up && m_line == 0) ||
      (!up && m_line == count - 1)) {
    m_dialogs.Beep();
    return;
  }
  const int upper = up ? m_line - 1 : m_line;
  std::swap(m_model.Items[static_cast<size_t>(first + upper)], m_model.Items[static_cast<size_t>(first + upper + 1)]);
  // The selection follows the moved item.
  m_line = up ? upper : upper + 1;
  if (m_view) m_view->ShowSwappedLines(upper, up);
  MarkChanged(m_model.List.selected);
}

void PageEditor::Copy() {
  int first = 0, count = 0;
  if (!Run(SelectedPage(), first, count) || m_line < 0 || m_line >= count) {
    m_dialogs.Beep();
    return;
  }
  m_clip = m_model.Items[static_cast<size_t>(first + m_line)];
}

void PageEditor::Cut() {
  if (!PageSelected()) {
    m_dialogs.Beep();
    return;
  }
  // Remove may delete or empty the whole page when the cut line was its only one.
  Copy();
  Remove();
  if (m_view) m_view->FocusList();
}

void PageEditor::Paste() {
  if (!PageSelected() || !ClipboardHolds()) {
    m_dialogs.Beep();
    return;
  }
  Insert(m_clip, m_line);
  if (m_view) m_view->FocusList();
}

void PageEditor::Drag(int source, int target) {
  int first = 0, count = 0;
  if (!Run(SelectedPage(), first, count) || source < 0 || source >= count || target < 0 || target >= count) return;
  // target is an insertion gap: dropping at the source or just below it keeps the order.
  if (target == source || target == source + 1) return;
  const Item moved = m_model.Items[static_cast<size_t>(first + source)];
  m_model.Items.erase(m_model.Items.begin() + first + source);
  --m_model.Pages[static_cast<size_t>(SelectedPage())].Count;
  for (size_t later = static_cast<size_t>(SelectedPage()) + 1; later < m_model.Pages.size(); ++later)
    --m_model.Pages[later].First;
  const int at = source < target ? target - 1 : target;
  if (!m_model.Tsuika(moved.TTL, moved.Pth, moved.Wdr, moved.Cdl, moved.Hk, moved.Wst, moved.Chk, moved.Ico, at, -1))
    return;
  // A drag is a cut and a paste that leaves nothing to paste.
  m_clip = Item{L"", L"", L"", L"", L"", 0, true, L""};
  if (m_view) m_view->ShowMarks();
  Show(at, true);
}

void PageEditor::DropFiles(const std::vector<std::wstring>& paths) {
  if (!PageSelected()) return;
  if (paths.empty()) {
    m_dialogs.Beep();
    return;
  }
  std::vector<std::wstring> list;
  // GetDroppedFiles may rewrite the paths relative to the program folder when relativePath is set;
  // each path becomes an appended item titled with its last component and using its own folder.
  GetDroppedFiles(paths, m_options.relativePath, m_programFolder, list);
  bool any = false;
  for (const std::wstring& path : list)
    any |= m_model.Tsuika(LastComponent(path, true, m_fs), path, FolderOf(path, true, m_fs), L"", L"", 0, true,
                          kDefaultIcon, -1, -1);
  if (!any) return;
  if (m_view) m_view->ShowMarks();
  Show(LineCount() - 1);
}

void PageEditor::Find() {
  const std::optional<std::wstring> answer =
      m_dialogs.Input(L"検索に使用する文字列を入力して下さい。\r\rアイテムの全ての情報に対して検索を行います。",
                      L"アイテムの検索", L"");
  if (!answer) return;
  std::wstring text = TrimSpaces(*answer);
  if (text.empty()) return;
  for (wchar_t& c : text) c = FoldCase(c);

  int hits = 0;
  // Scans items in model order across all pages. Each hit selects its page and line and asks
  // whether to go on; the caption reads "page-line", such as "2-5".
  for (int index = 0; index <= m_model.LastItemIndex(); ++index) {
    const Item& item = m_model.Items[static_cast<size_t>(index)];
    if (!ContainsIgnoreCase(item.TTL, text) && !ContainsIgnoreCase(item.Pth, text) &&
        !ContainsIgnoreCase(item.Wdr, text) && !ContainsIgnoreCase(item.Cdl, text) &&
        !ContainsIgnoreCase(item.Hk, text))
      continue;
    const ItemPlace place = FindItemPage(m_model, index);
    if (place.page < 0) continue;
    m_model.List.selected = place.page + 1;
    if (m_view) m_view->ShowPageList();
    Show(place.line);
    ++hits;
    const std::wstring where = std::to_wstring(place.page) + L"-" + std::to_wstring(place.line);
    if (m_dialogs.Message(L"検索を続行しますか？", where, kMbYesNo) == kIdNo) break;
  }
  m_dialogs.Message(L"検索を終了しました。", std::to_wstring(hits) + L" 件ヒット", kMbOk);
}

Item* PageEditor::SelectedItem() {
  // Delegates to the const overload so both share one bounds check.
  return const_cast<Item*>(static_cast<const PageEditor&>(*this).SelectedItem());
}

const Item* PageEditor::SelectedItem() const {
  int first = 0, count = 0;
  if (!Run(SelectedPage(), first, count) || m_line < 0 || m_line >= count) return nullptr;
  return &m_model.Items[static_cast<size_t>(first + m_line)];
}

void PageEditor::Refresh() {
  // Pulls a selection left past the end, after deletions, back to the last entry.
  if (m_model.List.selected >= static_cast<int>(m_model.List.entries.size()))
    m_model.List.selected = static_cast<int>(m_model.List.entries.size()) - 1;
  if (m_view) m_view->ShowPageList();
  Show(m_line, true);
}

void PageEditor::Reload(const IniFiles& files) {
  m_model.LoadPages(files);
  if (m_model.List.selected < 0 || m_model.List.selected >= static_cast<int>(m_model.List.entries.size()))
    m_model.List.selected = 1;
  if (m_view) m_view->ShowPageList();
  Show(0);
}

}  // namespace core
