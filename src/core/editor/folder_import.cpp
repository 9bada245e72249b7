/*
 * Drives the folder import and quick registration. WalkFolder lists matching files depth-first
 * from its own stack of folders. ImportOk checks the conditions, walks, sorts and drops
 * duplicates, then appends one item per file to an empty or new last page. ImportHost shows the
 * busy state and, as the walk's WalkProgress, can stop it. The smaller helpers build the folder
 * list, normalise drive roots and dropped paths, and make a new item from a file or the clipboard
 * text.
 */
#include "core/editor/folder_import.h"

#include <algorithm>

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

bool IsDots(const std::wstring& name) { return name == L"." || name == L".."; }

// How often a long listing reports its progress, in entries seen.
constexpr size_t kEntriesPerReport = 256;

// The name after the last backslash of a path known to name a file.
std::wstring NameOf(const std::wstring& path) {
  const size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring WithoutExtension(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

WalkResult WalkFolder(const std::wstring& folder, const std::vector<std::wstring>& patterns, bool recurse,
                      FileSystem& fs, WalkProgress* progress) {
  WalkResult result;
  // Every folder on the stack ends in a backslash, so names found in it are appended directly.
  std::vector<std::wstring> pending{AddBackslash(folder)};
  size_t seen = 0;
  // Once the host answers false, stopped stays true and every later check fails at once, so the
  // walk returns the files found so far.
  auto keepWalking = [&] {
    if (progress && !progress->KeepWalking(result.files.size())) result.stopped = true;
    return !result.stopped;
  };
  while (!pending.empty()) {
    if (!keepWalking()) return result;
    const std::wstring base = std::move(pending.back());
    pending.pop_back();
    // Subfolders found in base are pushed above this index and that range is reversed afterwards;
    // found a, b, c sit as c, b, a, so a is popped first.
    const size_t subfoldersAt = pending.size();
    auto list = [&](const std::wstring& pattern, bool files, bool folders) {
      FoundFile found;
      auto search = fs.FindFirst(base + pattern, found);
      // A failed FindFirst, for an unreadable folder or no match, gives null and the loop never
      // runs, so that folder is passed over.
      for (bool more = search != nullptr; more; more = search->Next(found)) {
        // The count runs over the whole walk, not per folder, so a single long listing can still
        // be stopped partway.
        if (++seen % kEntriesPerReport == 0 && !keepWalking()) return false;
        const bool isFolder = (found.attributes & kAttrDirectory) != 0;
        if (!isFolder && files) result.files.push_back(base + found.name);
        // A link may lead back up the tree: never entered.
        if (isFolder && folders && !IsDots(found.name) && !(found.attributes & kAttrReparsePoint))
          pending.push_back(base + found.name + L"\\");
      }
      return true;
    };
    // "*" and "*.*" match every name: one listing gives the files and the subfolders.
    const bool everything = std::any_of(patterns.begin(), patterns.end(),
                                        [](const std::wstring& p) { return p == L"*" || p == L"*.*"; });
    if (everything) {
      if (!list(L"*", true, recurse)) return result;
    } else {
      for (const auto& pattern : patterns)
        if (!list(pattern, true, false)) return result;
      // Specific patterns may not match folder names, so a separate "*" listing collects only the
      // subfolders.
      if (recurse && !list(L"*", false, true)) return result;
    }
    // Subfolders in the order listed, each whole before the next.
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(subfoldersAt), pending.end());
  }
  return result;
}

std::vector<std::wstring> ImportPatterns(int condition, const std::wstring& typed) {
  // A valid entry index uses its one built-in pattern and ignores the typed text. -1 or any other
  // index uses the typed text, so " *.txt;;*.ini " gives "*.txt" and "*.ini".
  if (condition >= 0 && condition < static_cast<int>(std::size(kImportConditions)))
    return {kImportConditions[condition].pattern};
  std::vector<std::wstring> patterns;
  for (auto& piece : Split(TrimSpaces(typed), L';'))
    if (!piece.empty()) patterns.push_back(std::move(piece));
  return patterns;
}

bool IsNamePattern(const std::wstring& pattern) {
  // "*.txt" passes; "sub\*.txt", "C:x" and ".." fail.
  return pattern.find_first_of(L"\\/:") == std::wstring::npos && !IsDots(pattern);
}

std::wstring ImportTitle(int condition, const std::wstring& path, FileSystem& fs) {
  switch (condition) {
    case 0:
    case 1:
    // Conditions 0 to 2 drop the extension, 3 takes the title of the file's folder, and the typed
    // condition and 4 keep the whole name.
    case 2: return WithoutExtension(NameOf(path));
    case 3: return FileTitle(FolderOf(path, false, fs), false, fs);
    default: return NameOf(path);
  }
}

std::wstring DriveRoot(const std::wstring& drive) {
  if (drive.empty()) return std::wstring();
  std::wstring root(1, drive[0]);
  // Only the first character is used and a lowercase letter is uppercased, so "d:\work" gives
  // "D:\".
  if (root[0] >= L'a' && root[0] <= L'z') root[0] = static_cast<wchar_t>(root[0] - L'a' + L'A');
  return root + L":\\";
}

bool CanReadFolder(const std::wstring& folder, FileSystem& fs) {
  FoundFile found;
  return fs.FindFirst(AddBackslash(folder) + L"*", found) != nullptr;
}

std::vector<FolderLine> FolderListLines(const std::wstring& folder, FileSystem& fs) {
  std::vector<FolderLine> lines;
  const std::wstring open = AddBackslash(folder);
  const auto root = StripToRoot(open);
  // A folder with no recognisable root gives an empty list.
  if (!root) return lines;
  std::wstring path = AddBackslash(*root);
  // Each line's depth is the count of lines before it: the root is at 0 and shows its full path,
  // and each later ancestor sits one level deeper.
  lines.push_back({path, path, 0, true});
  for (const auto& part : Split(std::wstring_view(open).substr(path.size()), L'\\')) {
    if (part.empty()) continue;
    path += part + L"\\";
    lines.push_back({part, path, static_cast<int>(lines.size()), true});
  }
  std::vector<std::wstring> names;
  FoundFile found;
  auto search = fs.FindFirst(open + L"*", found);
  for (bool more = search != nullptr; more; more = search->Next(found))
    if ((found.attributes & kAttrDirectory) && !IsDots(found.name)) names.push_back(found.name);
  SortStrings(names, 1, Compare::IgnoreCase);
  // Subfolders sit one level below the open folder, which is the last ancestor line.
  const int depth = static_cast<int>(lines.size());
  for (const auto& name : names) lines.push_back({name, open + name + L"\\", depth, false});
  return lines;
}

std::wstring DroppedFolder(const std::wstring& path, FileSystem& fs) {
  std::wstring folder = FolderOf(path, true, fs);
  // The drive letter is uppercased and the rest is kept after the first three characters, so
  // "c:\Tools" becomes "C:\Tools" and "c:" becomes "C:\".
  if (folder.size() >= 2 && folder[1] == L':') folder = DriveRoot(folder) + folder.substr(std::min<size_t>(3, folder.size()));
  return folder;
}

int PageForImport(LauncherModel& model) {
  const int last = model.LastPageIndex();
  if (last >= 0 && model.Pages[static_cast<size_t>(last)].Count == 0) return last;
  PageEntry entry;
  // The new page's items follow the last page's: First 10 with Count 5 gives First 15. With no
  // pages, the PageEntry default stays.
  if (last >= 0) entry.First = model.Pages[static_cast<size_t>(last)].First + model.Pages[static_cast<size_t>(last)].Count;
  model.AppendPage(entry);
  // With no pages last is -1, so the new page is index 0.
  return last + 1;
}

void AppendNewItem(LauncherModel& model, int page, const std::wstring& title, const std::wstring& path,
                   const std::wstring& workingFolder) {
  model.Tsuika(title, path, workingFolder, L"", L"", 0, true, kDefaultIcon, -1, page);
}

ImportResult ImportOk(const ImportRequest& request, LauncherModel& model, const ImportSettings& settings,
                      FileSystem& fs, Dialogs& dialogs, ImportHost& host) {
  const std::vector<std::wstring> patterns = ImportPatterns(request.condition, request.typed);
  if (patterns.empty()) {
    const int answer =
        dialogs.Message(L"検索条件を設定して下さい。", L"検索条件の不足", kMbOkCancel | kMbIconExclamation);
    return {answer == kIdOk ? ImportEnd::SelectFirstCondition : ImportEnd::Close};
  }
  // Files found through another folder would be recorded under the chosen one.
  for (const std::wstring& pattern : patterns) {
    if (IsNamePattern(pattern)) continue;
    const int answer = dialogs.Message(L"\"" + pattern + L"\"は検索条件に使えません。\r\n"
                                       L"フォルダを含まないファイル名の条件(*.txt;*.ini など)を指定して下さい。",
                                       L"検索条件の不備", kMbOkCancel | kMbIconExclamation);
    return {answer == kIdOk ? ImportEnd::FocusCondition : ImportEnd::Close};
  }
  if (request.recurse &&
      dialogs.Message(L"サブフォルダを検索対象に含めるチェックボックスがONになっています。\r\n"
                      L"この場合、検索に非常に時間が掛かる場合があります。\r\n\r\n検索を続行しますか？",
                      L"確認－登録アイテムの検索", kMbYesNo | kMbIconExclamation) != kIdYes)
    return {ImportEnd::Close};

  host.SetBusy(true);
  WalkResult walk = WalkFolder(request.folder, patterns, request.recurse, fs, &host);
  // A walk stopped with Esc discards its partial list, and the dialog stays open.
  if (walk.stopped) {
    host.SetBusy(false);
    return {ImportEnd::Stay};
  }
  // std::unique drops only adjacent equals, so this case-insensitive sort first puts duplicates
  // side by side.
  SortStrings(walk.files, 1, Compare::IgnoreCase);
  // Patterns that overlap find a file twice; it is registered once.
  walk.files.erase(std::unique(walk.files.begin(), walk.files.end(),
                               [](const std::wstring& a, const std::wstring& b) { return EqualsIgnoreCase(a, b); }),
                   walk.files.end());
  if (walk.files.empty()) {
    host.SetBusy(false);
    const int answer = dialogs.Message(
        L"検索条件を満たすアイテムは見付かりませんでした。\r\n別の条件で検索をやり直しますか？",
        L"フォルダのインポート", kMbYesNo | kMbIconQuestion);
    return {answer == kIdYes ? ImportEnd::FocusCondition : ImportEnd::Close};
  }

  const int page = PageForImport(model);
  for (const auto& file : walk.files) {
    // Titles come from the full path: a relative one would be looked up in the current folder.
    const std::wstring title = ImportTitle(request.condition, file, fs);
    // Every walk path contains a backslash, so the working folder is the file's folder with its
    // trailing backslash.
    const std::wstring folder = file.substr(0, file.rfind(L'\\') + 1);
    const bool relative = settings.relativePath;
    AppendNewItem(model, page, title, relative ? ToRelativePath(settings.programFolder, file, L'\\') : file,
                  relative ? ToRelativePath(settings.programFolder, folder, L'\\') : folder);
  }
  // Entry 0 of the page list is Boss, so page n is selected as entry n + 1.
  model.List.selected = page + 1;
  host.SetBusy(false);
  return {ImportEnd::Imported, page, static_cast<int>(walk.files.size())};
}

NewItemText ItemForFile(const std::wstring& path, const ImportSettings& settings, FileSystem& fs) {
  NewItemText item{LastComponent(path, true, fs), path, FolderOf(path, true, fs)};
  if (settings.relativePath) {
    item.path = ToRelativePath(settings.programFolder, item.path, L'\\');
    item.workingFolder = ToRelativePath(settings.programFolder, item.workingFolder, L'\\');
  }
  return item;
}

std::optional<NewItemText> ItemForClipboardText(const std::wstring& text) {
  const std::wstring trimmed = TrimSpaces(text);
  // A title of blanks only would end its page when the file is read again.
  if (trimmed.empty()) return std::nullopt;
  // Text containing "@" or starting with "http" or "ftp" (case-sensitive) is run as its own path.
  // Any other text becomes the working folder of a "Clip Board" item.
  const bool address = trimmed.find(L'@') != std::wstring::npos || trimmed.rfind(L"http", 0) == 0 ||
                       trimmed.rfind(L"ftp", 0) == 0;
  if (address) return NewItemText{trimmed, trimmed, L""};
  return NewItemText{trimmed, L"Clip Board", trimmed};
}

}  // namespace core
