#include "core/editor/scan.h"

#include "core/exec/commands.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

bool StartsWith(std::wstring_view s, std::wstring_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The stored text as the system looks it up with the program folder as the
// current folder: the scan runs there between launches.
std::wstring InProgramFolder(const std::wstring& path, const std::wstring& programFolder) {
  if (StartsWith(path, L"\\\\")) return path;
  if (StartsWith(path, L"\\")) return StripToRoot(programFolder).value_or(L"").substr(0, 2) + path;
  if (path.size() >= 2 && path[1] == L':') return path;
  const std::wstring joined = AddBackslash(programFolder) + path;
  return CanonicalizePath(joined).value_or(joined);
}

const std::wstring kLineBreak = L"\r\n";

}  // namespace

std::wstring ItemPlaceText(int page, int line) {
  return L"Page" + std::to_wstring(page) + L"-" + std::to_wstring(line);
}

std::optional<ScanFinding> CheckItem(const Item& item, const std::wstring& programFolder, FileSystem& fs) {
  const std::wstring& pa = item.Pth;
  const std::wstring& wd = item.Wdr;
  const std::wstring& ar = item.Cdl;
  if (item.TTL.empty()) return ScanFinding{L"タイトルが不足しています。", ItemField::Title};
  if (item.TTL == L"-") return std::nullopt;
  if (pa == L"Clip Board" || pa == L"Clip Board+") {
    if (!ar.empty()) {
      const auto attributes = fs.Attributes(InProgramFolder(ar, programFolder));
      if (!attributes || (*attributes & kAttrDirectory))
        return ScanFinding{pa + kLineBreak + L"\"" + ar + L"\"" + kLineBreak + L"は存在しないか、あるいはフォルダです。",
                           ItemField::Arguments};
      return std::nullopt;
    }
    if (wd.empty())
      return ScanFinding{pa + kLineBreak + L"ファイル、あるいは文字列の指定が必要です。", ItemField::Arguments};
    return std::nullopt;
  }
  if (pa == L"Key Press") {
    if (wd.empty() && ar.empty())
      return ScanFinding{pa + kLineBreak + L"キー、あるいはマスクの指定が必要です。", ItemField::Arguments};
    return std::nullopt;
  }
  if (pa == L"Display") {
    if (ar.empty()) return ScanFinding{pa + kLineBreak + L"ｺﾏﾝﾄﾞﾗｲﾝ引数が必要です。", ItemField::Arguments};
    return std::nullopt;
  }
  if (pa == L"Terminate App") {
    if (ar.empty() || !fs.Exists(InProgramFolder(ar, programFolder)))
      return ScanFinding{pa + kLineBreak + L"ｺﾏﾝﾄﾞﾗｲﾝ引数に有効なパスがありません。", ItemField::Arguments};
    return std::nullopt;
  }
  for (const wchar_t* always : {L"Screen Saver", L"Control Panel", L"Clear Recent Files", L"What is Now ?",
                                L"Nothing", L"Recycle Bin"})
    if (pa == always) return std::nullopt;
  if (StartsWith(pa, L"http") || StartsWith(pa, L"ftp") || pa.find(L'@') != std::wstring::npos) return std::nullopt;
  const std::wstring target = RemoveBackslash(pa);
  if (target.empty() || !fs.Exists(InProgramFolder(target, programFolder)))
    return ScanFinding{item.TTL + kLineBreak + L"\"" + pa + L"\"" + kLineBreak + L"は存在しません。", ItemField::Path};
  return std::nullopt;
}

void ScanItems(const LauncherModel& model, const std::wstring& programFolder, FileSystem& fs, Dialogs& dialogs,
               EditorSelection& editor) {
  int first = 0, count = 0;
  std::wstring scope;
  if (dialogs.Message(L"全てのページを検索しますか？", L"確認", kMbYesNo | kMbDefButton2) == kIdYes) {
    count = static_cast<int>(model.Items.size());
    scope = L"全てのページ";
  } else if (const int page = model.List.SelectedPage(); page >= 0 && page <= model.LastPageIndex()) {
    first = model.Pages[static_cast<size_t>(page)].First;
    count = model.Pages[static_cast<size_t>(page)].Count;
    scope = L"Page " + std::to_wstring(page);
  }
  // A page whose run does not fit the array ends the walk at the array's end.
  for (int index = first; index < first + count && index <= model.LastItemIndex(); ++index) {
    const auto finding = CheckItem(model.Items[static_cast<size_t>(index)], programFolder, fs);
    if (!finding) continue;
    const ItemPlace place = FindItemPage(model, index);
    if (place.page < 0) break;
    editor.SelectItem(place.page, place.line);
    const std::wstring prompt = finding->prompt + kLineBreak + kLineBreak + kScanCancelLine;
    if (dialogs.Message(prompt, ItemPlaceText(place.page, place.line), kMbOkCancel) == kIdCancel) {
      editor.FocusField(finding->field);
      return;
    }
  }
  dialogs.Message(kScanEnded, scope, kMbOk);
}

void AitemTransrate(LauncherModel& model, bool relativePath, bool noMessage, const std::wstring& programFolder,
                    Dialogs& dialogs, ConversionHost& host) {
  if (model.Items.empty()) return;
  const std::wstring word = relativePath ? L"相対" : L"絶対";
  const std::wstring question = L"全てのアイテムを" + word + L"パスに変換しますか？" + kLineBreak + kLineBreak +
                                L"(バッチ処理に登録されたアイテムは変換しません)";
  if (dialogs.Message(question, kConversionTitle, kMbYesNo | kMbDefButton2) != kIdYes) return;
  host.SetBusy(true);
  for (Item& item : model.Items) ConvertItemPaths(item, relativePath, programFolder);
  for (int entry = 1; entry < static_cast<int>(model.List.marks.size()); ++entry) model.Mark(entry);
  const bool saved = host.SaveMarkedPages();
  if (saved && !noMessage) dialogs.Message(word + L"パスへの変換が完了しました。", kConversionTitle, kMbOk);
  host.SetBusy(false);
}

void RmTvlFile(const std::wstring& name, LauncherModel& model, FileSystem& fs, Dialogs& dialogs, RemovalHost& host) {
  for (int index = 0; index <= model.LastItemIndex();) {
    const Item& item = model.Items[static_cast<size_t>(index)];
    const ItemPlace place = FindItemPage(model, index);
    if (LastComponent(item.Pth, true, fs) != name || place.page < 0) {
      ++index;
      continue;
    }
    host.SelectItem(place.page, place.line);
    if (dialogs.Message(L"ランチャーの登録を解除しますか？", ItemPlaceText(place.page, place.line),
                        kMbYesNo | kMbIconQuestion) != kIdYes) {
      ++index;
      continue;
    }
    const size_t before = model.Items.size();
    host.RemoveItem(index);
    // Declining the page's deletion keeps the item: it is not asked about again.
    if (model.Items.size() >= before) ++index;
  }
  if (!host.EditorVisible()) host.RunOk();
}

int BatchGroupFor(bool pageSelected, const std::wstring& pathText, const std::vector<std::wstring>& groups,
                  FileSystem& fs) {
  if (!pageSelected || ItemKind(pathText) != L"tvl") return 0;
  const std::wstring title = FileTitle(pathText, false, fs);
  for (int entry = static_cast<int>(groups.size()) - 1; entry >= 1; --entry)
    if (groups[static_cast<size_t>(entry)] == title) return entry;
  return 0;
}

}  // namespace core
