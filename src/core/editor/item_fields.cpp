/*
 * Backs the item editing in the launcher settings. Hyouzi fills the detail view from the
 * selection. WriteBack, WriteLaunch, WriteIcon and ConvertSelectedPaths change the selected item
 * and mark its entry. The path helpers refill titles and folders as a path is browsed, dropped or
 * typed. SaveEditor ends OK: CheckBoss and CheckPages validate, then every marked page, plus the
 * global file for Boss, is written as one group. Entry 0 of the page list is Boss and entry n + 1
 * is page n.
 */
#include "core/editor/item_fields.h"

#include <algorithm>

#include "core/exec/commands.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

constexpr unsigned kCheckStyle = kMbOk | kMbIconExclamation;
constexpr wchar_t kCrLf[] = L"\r\n";
constexpr wchar_t kEditItem[] = L"アイテムの編集を行って下さい。";

bool EndsWithText(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Blanks at both ends go; a line break would split the value in the file,
// and what lies beyond the readers' limit would not come back.
std::wstring OneLine(const std::wstring& value) {
  std::wstring line = value;
  std::replace(line.begin(), line.end(), L'\r', L' ');
  std::replace(line.begin(), line.end(), L'\n', L' ');
  line = TrimSpaces(line);
  // Text longer than kIniValueLimit is cut to it, not refused.
  if (line.size() > kIniValueLimit) line.resize(kIniValueLimit);
  return line;
}

// A title shows only what follows its first "|".
bool TitleMissing(const std::wstring& title) {
  if (title.empty()) return true;
  const size_t bar = title.find(L'|');
  // A value counts as missing when it is empty or ends in its first bar: "a|" is missing, while
  // "|a" and "a" are not.
  return bar != std::wstring::npos && bar == title.size() - 1;
}

bool PathMissing(const std::wstring& path) { return path.empty() || path == kNewItemPath; }

bool BatchOnly(const std::wstring& path) {
  return path == L"Sleep" || path == L"Pause" || path == L"Wait" || path == L"WinExit";
}

std::wstring PageText(int page) { return L"Page " + std::to_wstring(page); }

bool Marked(const LauncherModel& model, int entry) {
  // An entry outside the mark list reads as unmarked, so it is never checked or written.
  return entry >= 0 && entry < static_cast<int>(model.List.marks.size()) && model.List.marks[static_cast<size_t>(entry)];
}

void Unmark(LauncherModel& model, int entry) {
  if (entry >= 0 && entry < static_cast<int>(model.List.marks.size())) model.List.marks[static_cast<size_t>(entry)] = false;
}

}  // namespace

bool IsAutoTitle(const std::wstring& title) {
  static const wchar_t* const kTitles[] = {kNewItemTitle, L"ファイル履歴の消去", L"スクリーンセーバ起動",
                                           L"コントロールパネル", L"何もしない", L"ごみ箱",
                                           L"日付と時刻の表示", L"Clip Board", L"Clip Board+"};
  if (title.empty()) return true;
  for (const wchar_t* t : kTitles)
    if (title == t) return true;
  // Titles of the kind AutoTitleFor makes may be replaced by a new path's title. These are the
  // fixed names, any title starting with the display-change text, and any ending with the suffix
  // Terminate App titles get.
  return title.rfind(L"解像度の変更", 0) == 0 || EndsWithText(title, L"の終了");
}

std::optional<std::wstring> AutoTitleFor(const std::wstring& path, const std::wstring& folder,
                                         const std::wstring& args, FileSystem& fs) {
  if (path == L"Clip Board" || path == L"Clip Board+") {
    // A set working folder becomes the title; otherwise it is the last component of the arguments,
    // and failing that the command name.
    if (!folder.empty()) return folder;
    std::wstring last = LastComponent(args, true, fs);
    return last.empty() ? path : last;
  }
  if (path == L"Control Panel") return std::wstring(L"コントロールパネル");
  if (path == L"Terminate App") return LastComponent(args, true, fs) + L"の終了";
  if (path == L"Key Press") {
    // A folder "Ctrl" with arguments "C" gives "Ctrl+C".
    std::wstring title = folder.empty() ? args : folder + L"+" + args;
    return title.empty() ? std::wstring(L"Key Press") : title;
  }
  if (path == L"Display") return L"解像度の変更" + args;
  if (path == L"Clear Recent Files") return std::wstring(L"ファイル履歴の消去");
  if (path == L"Screen Saver") return std::wstring(L"スクリーンセーバ起動");
  if (path == L"Nothing") return std::wstring(L"何もしない");
  if (path == L"What is Now ?") return std::wstring(L"日付と時刻の表示");
  if (path == L"Recycle Bin") return std::wstring(L"ごみ箱");
  return std::nullopt;
}

void SplitIconSpec(const std::wstring& spec, std::wstring& file, int& index) {
  // rfind takes the last marker, so a file name that itself contains "?icon=" still splits at the
  // index.
  const size_t at = spec.rfind(L"?icon=");
  if (at == std::wstring::npos) {
    file = spec;
    index = 0;
    return;
  }
  file = spec.substr(0, at);
  const std::wstring digits = spec.substr(at + 6);
  index = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') break;
    // Digits stop at the first non-digit and the value is capped at 1 << 20, so "12x" gives 12 and
    // a long run of digits cannot overflow int.
    index = std::min(index * 10 + (c - L'0'), 1 << 20);
  }
}

DetailView Hyouzi(const PageEditor& editor, FileSystem& fs, const std::function<int(const std::wstring&)>& iconCount) {
  DetailView view;
  if (editor.BossSelected()) {
    view.boss = true;
    view.title = kBossDetailTitle;
    view.path = view.folder = view.args = view.hotKey = kSeparatorLine;
    view.number = L"Boss";
    return view;
  }
  const Item* item = editor.SelectedItem();
  if (!item) return view;
  view.item = true;
  view.title = item->TTL;
  view.path = item->Pth;
  view.folder = item->Wdr;
  view.args = item->Cdl;
  view.hotKey = item->Hk;
  view.winSize = WindowStyleOf(item->Wst);
  view.priority = PriorityOf(item->Wst);
  if (view.winSize > 2) view.winSize = 0;
  if (view.priority > 2) view.priority = 0;
  std::wstring file;
  int index = 0;
  SplitIconSpec(item->Ico, file, index);
  // The default icon file and missing files leave iconFile empty.
  if (!file.empty() && file != kDefaultIconFile && fs.Exists(file)) {
    const int count = iconCount ? iconCount(file) : 0;
    view.iconFile = file;
    // An index past the icon count shows as 0: index 7 in a file of 5 icons gives 0, and with no
    // callback every index above -1 gives 0.
    view.iconIndex = index > count - 1 ? 0 : index;
  }
  view.number = std::to_wstring(editor.SelectedLine());
  return view;
}

bool WriteBack(PageEditor& editor, Field field, const std::wstring& value) {
  Item* item = editor.SelectedItem();
  if (!item || editor.BossSelected()) return false;
  const std::wstring line = OneLine(value);
  std::wstring* target = nullptr;
  switch (field) {
    case Field::Title: target = &item->TTL; break;
    case Field::Folder: target = &item->Wdr; break;
    case Field::Args: target = &item->Cdl; break;
    case Field::Icon: target = &item->Ico; break;
    case Field::HotKey: target = &item->Hk; break;
    case Field::Path: target = &item->Pth; break;
    case Field::Launch: return false;
  }
  // An unchanged value leaves the entry unmarked, so OK has nothing to write for it.
  if (*target == line) return false;
  *target = line;
  editor.MarkChanged(editor.SelectedEntry());
  return true;
}

bool WriteLaunch(PageEditor& editor, int winSize, int priority) {
  Item* item = editor.SelectedItem();
  if (!item || editor.BossSelected()) return false;
  // Size and priority are stored as one number: size 1 with priority 2 gives 21.
  const int code = winSize + 10 * priority;
  if (item->Wst == code) return false;
  item->Wst = code;
  editor.MarkChanged(editor.SelectedEntry());
  return true;
}

bool WriteIcon(PageEditor& editor, const std::wstring& iconFile, int index) {
  // An empty file stores kDefaultIconFile explicitly, followed by "?icon=" and the index.
  const std::wstring file = iconFile.empty() ? std::wstring(kDefaultIconFile) : iconFile;
  return WriteBack(editor, Field::Icon, file + L"?icon=" + std::to_wstring(index));
}

bool ApplyBrowsedPath(FieldTexts& shown, const Item& stored, const std::wstring& path, FileSystem& fs) {
  shown.path = path;
  // The folder follows the new path only if it still holds the stored value; the title only if it
  // is automatic.
  if (shown.folder == stored.Wdr) shown.folder = FolderOf(path, true, fs);
  if (!IsAutoTitle(shown.title)) return false;
  shown.title = LastComponent(path, true, fs);
  if (shown.args == stored.Cdl) shown.args.clear();
  // A screen saver gets "/s" even when other arguments were typed.
  if (EqualsIgnoreCase(ItemKind(path), L"scr")) shown.args = L"/s";
  if (shown.hotKey == stored.Hk) shown.hotKey.clear();
  // Launch settings reset only while size and priority together still equal the stored code.
  if (shown.winSize + 10 * shown.priority == stored.Wst) shown.winSize = shown.priority = 0;
  return true;
}

std::wstring DroppedOnTitle(const std::wstring& path, FileSystem& fs) { return LastComponent(path, true, fs); }

std::wstring DroppedOnFolder(const std::wstring& path, FileSystem& fs) { return FolderOf(path, true, fs); }

std::wstring FolderNameTitle(const std::wstring& path, const std::wstring& folder, const std::wstring& args,
                             FileSystem& fs) {
  if (std::find_if(kPathCommands.begin(), kPathCommands.end(), [&](const wchar_t* c) { return path == c; }) !=
      kPathCommands.end())
    return AutoTitleFor(path, folder, args, fs).value_or(std::wstring());
  return FileTitle(FolderOf(path, false, fs), false, fs);
}

std::optional<FieldTexts> PathChange(const PageEditor& editor, FieldTexts shown, bool relative,
                                     const std::wstring& programFolder, FileSystem& fs, ShellFolders* folders) {
  if (editor.SelectedPage() < 0) return std::nullopt;
  // A typed title leaves every field as shown.
  if (!IsAutoTitle(shown.title)) return shown;
  if (auto title = AutoTitleFor(shown.path, shown.folder, shown.args, fs)) {
    shown.title = *title;
  } else if (folders) {
    // Only a path with no automatic title may be expanded as a folder shortcut, and only when
    // shell folders were given.
    if (auto folder = ExpandFolderShortcut(shown.path, relative, programFolder, *folders)) shown.path = *folder;
  }
  return shown;
}

IconBrowse IconBrowseFor(const PageEditor& editor, const std::wstring& title) {
  if (editor.SelectedPage() < 0) return IconBrowse::Ignore;
  // Boss, which has no item, or a "-" title gets a beep instead of the icon browser.
  return editor.SelectedItem() && title != L"-" ? IconBrowse::Browse : IconBrowse::Beep;
}

bool ConvertSelectedPaths(PageEditor& editor, const std::wstring& programFolder) {
  Item* item = editor.SelectedItem();
  if (!item || editor.BossSelected()) return false;
  for (const std::wstring* field : {&item->Ico, &item->Pth, &item->Wdr, &item->Cdl}) {
    if (PathKind(*field) == -1) continue;
    bool relative = false;
    for (const wchar_t* start : {L"\\", L"/", L".\\", L"./", L"..\\", L"../"})
      if (field->rfind(start, 0) == 0) relative = true;
    ConvertItemPaths(*item, !relative, programFolder);
    editor.MarkChanged(editor.SelectedEntry());
    return true;
  }
  return false;
}

std::optional<CheckFailure> CheckBoss(const LauncherModel& model) {
  if (!Marked(model, 0)) return std::nullopt;
  const BossZone& b = model.Boss;
  // Both bounds must lie in 0 to 100 with left strictly below right, so 30 and 30 fail.
  if (b.left >= 0 && b.left <= 100 && b.right >= 0 && b.right <= 100 && b.left < b.right)
    return std::nullopt;
  return CheckFailure{L"ボスキラー禁止区域の範囲が不正です。", L"ボスエラー", 0, -1, CheckFailure::Focus::Placement};
}

std::optional<CheckFailure> CheckPages(const LauncherModel& model) {
  const auto& items = model.Items;
  for (size_t i = 0; i < items.size(); ++i) {
    // Equal non-empty Hk texts fail across all items, whether their pages are marked or not, and
    // the first pair found is reported.
    if (items[i].Hk.empty()) continue;
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[j].Hk == items[i].Hk)
        return CheckFailure{L"\"" + items[i].Hk + L"\"は重複しています。", L"ホットキーエラー"};
  }
  const int last = model.LastPageIndex();
  for (int page = 0; page <= last; ++page) {
    const int entry = page + 1;
    if (!Marked(model, entry)) continue;
    const PageEntry& p = model.Pages[static_cast<size_t>(page)];
    if (p.Count <= 0) {
      if (last == 0) continue;  // the only page may stay empty
      return CheckFailure{PageText(page) + L" には有効なアイテムがありません。" + kCrLf +
                              L"アイテムの編集を行うか、ページを削除して下さい。",
                          L"ページエラー", entry};
    }
    for (int n = 0; n < p.Count; ++n) {
      const size_t index = static_cast<size_t>(p.First + n);
      // Items past the end of the list end the page's check rather than read beyond it.
      if (index >= items.size()) break;
      const Item& item = items[index];
      const std::wstring where = PageText(page) + L" - " + std::to_wstring(n);
      if (TitleMissing(item.TTL))
        return CheckFailure{where + L" にはタイトルが不足しています。" + kCrLf + kEditItem, L"アイテムエラー", entry, n,
                            CheckFailure::Focus::Title};
      // An item without a path passes only when titled "-", and the batch-only commands may not be
      // launcher items.
      if (!PathMissing(item.Pth)) {
        if (BatchOnly(item.Pth))
          return CheckFailure{where + L" \"" + item.Pth + L"\"はバッチ処理専用コマンドです。", L"アイテムエラー", entry,
                              n, CheckFailure::Focus::Path};
      } else if (item.TTL != L"-") {
        return CheckFailure{where + L" \"" + item.TTL + L"\"にはパスが不足しています。" + kCrLf + kEditItem,
                            L"アイテムエラー", entry, n, CheckFailure::Focus::Path};
      }
    }
    // Unlike Boss, a page may have equal bounds: 40 and 40 pass, while 50 and 40 fail.
    if (p.Left < 0 || p.Left > 100 || p.Right < 0 || p.Right > 100 || p.Right < p.Left)
      return CheckFailure{PageText(page) + L" の表示位置が不正です。", L"ページエラー", entry, -1,
                          CheckFailure::Focus::Placement};
  }
  return std::nullopt;
}

SaveResult SaveEditor(LauncherModel& model, IniFiles& files, Dialogs& dialogs, bool saveOnly) {
  SaveResult result;
  result.saveOnly = saveOnly;
  // With the options shown the checks are skipped, and neither the Boss keys nor surplus page
  // files are written or removed.
  if (!saveOnly) {
    // Every check comes before any file is touched: OK saves all or nothing.
    result.failure = CheckBoss(model);
    if (!result.failure) result.failure = CheckPages(model);
    if (result.failure) {
      dialogs.Message(result.failure->text, result.failure->caption, kCheckStyle);
      return result;
    }
  }
  const int last = model.LastPageIndex();
  std::vector<std::pair<std::wstring, IniDocument>> writes;
  std::vector<int> written;  // the entries whose marks the writes clear
  if (!saveOnly && Marked(model, 0)) {
    IniDocument global = files.Load(kGlobalIni).doc;
    model.SetBossKeys(global);
    writes.emplace_back(kGlobalIni, std::move(global));
    written.push_back(0);
  }
  // The only page, empty and marked, is written as a bare Config section with default placement
  // instead of its item document.
  const bool onlyEmpty = last == 0 && model.Pages[0].Count <= 0 && Marked(model, 1);
  for (int page = 0; page <= last; ++page) {
    if (!Marked(model, page + 1)) continue;
    IniDocument doc;
    if (onlyEmpty) {
      doc.Append(L"Config", L"Left", L"0");
      doc.Append(L"Config", L"Right", L"100");
      doc.Append(L"Config", L"Locate", L"15");
    } else {
      doc = model.PageDocument(page);
    }
    // The new file keeps the encoding of the old one.
    doc.SetEncoding(files.Load(PageFileName(page)).doc.GetEncoding());
    writes.emplace_back(PageFileName(page), std::move(doc));
    written.push_back(page + 1);
  }
  std::vector<std::wstring> surplus;
  if (!saveOnly) {
    FileSystem& fs = files.Files();
    // Page files after the last page are removed up to the first missing one: with pages 0 to 2
    // and files for 3, 4 and 5, all three go.
    for (int page = std::max(last, 0) + 1; fs.Exists(files.PathOf(PageFileName(page))); ++page)
      surplus.push_back(PageFileName(page));
  }
  if (const auto failed = files.ReplaceGroup(writes, surplus)) {
    // Every file is as it was; the edits stay in memory, marked.
    result.unwritten.push_back(failed->file);
    if (failed->unreadable)
      dialogs.Message(UnreadableFileText(files.PathOf(failed->file)), kProgramTitle, kMbOk | kMbIconError);
    else
      dialogs.Message(L"次のファイルを保存できませんでした。" + std::wstring(kCrLf) + failed->file, L"保存エラー",
                      kMbOk | kMbIconExclamation);
    return result;
  }
  // Marks clear only after the whole group was replaced, so the next OK retries a failed save in
  // full.
  for (int entry : written) Unmark(model, entry);
  return result;
}

}  // namespace core
