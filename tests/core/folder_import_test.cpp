// The folder walk, the search conditions and the import into the model.
#include <gtest/gtest.h>

#include "core/editor/folder_import.h"
#include "core/settings/text.h"
#include "support/fakes.h"

using namespace core;
using namespace testing_support;

namespace {

// The memory file system, with folders whose listing is refused and a count
// of the searches.
struct WalkFileSystem : core::FileSystem {
  MemoryFileSystem inner;
  std::set<std::wstring> unlistable;  // folders, without the trailing backslash
  int searches = 0;
  bool Exists(const std::wstring& p) override { return inner.Exists(p); }
  std::optional<uint32_t> Attributes(const std::wstring& p) override { return inner.Attributes(p); }
  FileRead ReadAll(const std::wstring& p) override { return inner.ReadAll(p); }
  std::unique_ptr<FileWriter> Create(const std::wstring& p, uint32_t a) override { return inner.Create(p, a); }
  bool MoveReplacing(const std::wstring& f, const std::wstring& t) override { return inner.MoveReplacing(f, t); }
  bool Delete(const std::wstring& p) override { return inner.Delete(p); }
  std::optional<std::wstring> LongName(const std::wstring& p) override { return inner.LongName(p); }
  std::unique_ptr<FileSearch> FindFirst(const std::wstring& pattern, FoundFile& first) override {
    ++searches;
    if (unlistable.count(pattern.substr(0, pattern.rfind(L'\\')))) return nullptr;
    return inner.FindFirst(pattern, first);
  }
};

struct Host : ImportHost {
  EventLog log;
  int stopAfter = -1;  // calls of KeepWalking before Esc
  int calls = 0;
  void SetBusy(bool busy) override { log.Add(busy ? L"busy" : L"idle"); }
  bool KeepWalking(size_t) override { return stopAfter < 0 || ++calls <= stopAfter; }
};

ImportRequest Req(std::wstring folder, int condition, std::wstring typed = L"", bool recurse = false) {
  ImportRequest request;
  request.folder = std::move(folder);
  request.condition = condition;
  request.typed = std::move(typed);
  request.recurse = recurse;
  return request;
}

LauncherModel OnePage(int items) {
  LauncherModel model;
  model.List = PageList{{L"Boss", L"0"}, {false, false}, 1};
  model.Pages.push_back(PageEntry{0, 100, 1, 0, items});
  for (int i = 0; i < items; ++i) model.Items.push_back(Item{L"i", L"C:\\i.exe", L"", L"", L"", 0, true, kDefaultIcon});
  return model;
}

std::vector<std::wstring> Names(const std::vector<std::wstring>& paths) {
  std::vector<std::wstring> names;
  for (const auto& p : paths) names.push_back(p.substr(p.rfind(L'\\') + 1));
  return names;
}

struct ImportFixture : ::testing::Test {
  WalkFileSystem fs;
  EventLog log;
  RecordingDialogs dialogs{&log};
  Host host;
  ImportSettings settings{false, L"C:\\Tovrel\\"};
  ImportFixture() {
    fs.inner.AddFolder(L"C:\\T");
    fs.inner.AddFile(L"C:\\T\\B.EXE", "");
    fs.inner.AddFile(L"C:\\T\\a.exe", "");
    fs.inner.AddFile(L"C:\\T\\readme.txt", "");
    fs.inner.AddFile(L"C:\\T\\setup.ini", "");
    fs.inner.AddFolder(L"C:\\T\\doc");
    fs.inner.AddFile(L"C:\\T\\doc\\index.html", "");
    fs.inner.AddFile(L"C:\\T\\doc\\c.exe", "");
    fs.inner.AddFolder(L"C:\\T\\help");
    fs.inner.AddFile(L"C:\\T\\help\\index.html", "");
    fs.inner.AddFolder(L"C:\\T\\help\\deep");
    fs.inner.AddFile(L"C:\\T\\help\\deep\\d.exe", "");
  }
  std::vector<std::wstring> Titles(const LauncherModel& model, int page) const {
    std::vector<std::wstring> titles;
    const auto& entry = model.Pages[static_cast<size_t>(page)];
    for (int i = 0; i < entry.Count; ++i) titles.push_back(model.Items[static_cast<size_t>(entry.First + i)].TTL);
    return titles;
  }
};

using V = std::vector<std::wstring>;

}  // namespace

TEST_F(ImportFixture, WalkFindsByPatternAndRecursesOnlyWhenAsked) {
  EXPECT_EQ(Names(WalkFolder(L"C:\\T", {L"*.exe"}, false, fs).files), (V{L"a.exe", L"B.EXE"}));
  auto all = WalkFolder(L"C:\\T\\", {L"*.exe"}, true, fs).files;
  SortStrings(all, 1, Compare::IgnoreCase);
  EXPECT_EQ(all, (V{L"C:\\T\\a.exe", L"C:\\T\\B.EXE", L"C:\\T\\doc\\c.exe", L"C:\\T\\help\\deep\\d.exe"}));
  // One search per pattern and one for the subfolders, in each of the four folders.
  fs.searches = 0;
  WalkFolder(L"C:\\T", {L"*.exe", L"*.txt"}, true, fs);
  EXPECT_EQ(fs.searches, 12);
  // "*.*" lists each folder once, for its files and its subfolders alike.
  fs.searches = 0;
  EXPECT_EQ(WalkFolder(L"C:\\T", {L"*.txt", L"*.*"}, true, fs).files.size(), 8u);
  EXPECT_EQ(fs.searches, 4);
}

TEST_F(ImportFixture, WalkNeverEntersLinksAndPassesOverUnreadableFolders) {
  // A junction back up the tree: in memory, a folder with the reparse-point bit.
  fs.inner.AddFolder(L"C:\\T\\help\\up");
  fs.inner.SetAttributes(L"C:\\T\\help\\up", kAttrDirectory | kAttrReparsePoint);
  fs.inner.AddFile(L"C:\\T\\help\\up\\loop.exe", "");
  fs.unlistable = {L"C:\\T\\doc"};
  auto found = Names(WalkFolder(L"C:\\T", {L"*.exe"}, true, fs).files);
  SortStrings(found, 1, Compare::IgnoreCase);
  EXPECT_EQ(found, (V{L"a.exe", L"B.EXE", L"d.exe"}));

  fs.unlistable = {L"C:\\T"};
  const WalkResult none = WalkFolder(L"C:\\T", {L"*.exe"}, true, fs);
  EXPECT_TRUE(none.files.empty());
  EXPECT_FALSE(none.stopped);
}

TEST_F(ImportFixture, WalkStopsWhenTheProgressSaysSo) {
  for (int i = 0; i < 1000; ++i) fs.inner.AddFile(L"C:\\T\\help\\f" + std::to_wstring(i) + L".exe", "");
  host.stopAfter = 3;  // the first folders, then Esc inside the long listing
  const WalkResult walk = WalkFolder(L"C:\\T", {L"*.exe"}, true, fs, &host);
  EXPECT_TRUE(walk.stopped);
  EXPECT_LT(walk.files.size(), 1000u);
}

TEST(ImportPatterns, EntriesAndTypedText) {
  EXPECT_EQ(ImportPatterns(0, L"ignored"), (V{L"*.exe"}));
  EXPECT_EQ(ImportPatterns(3, L""), (V{L"index.htm*"}));
  EXPECT_EQ(ImportPatterns(kTypedCondition, L"  *.txt;*.ini "), (V{L"*.txt", L"*.ini"}));
  EXPECT_EQ(ImportPatterns(kTypedCondition, L"*.txt;;*.ini;"), (V{L"*.txt", L"*.ini"}));
  EXPECT_TRUE(ImportPatterns(kTypedCondition, L"   ").empty());
  EXPECT_TRUE(ImportPatterns(kTypedCondition, L";;").empty());
  EXPECT_EQ(std::wstring(kImportConditions[4].entry), L"全てのファイル(*.*)");
}

TEST_F(ImportFixture, ImportFillsANewPageInOrderWithTheConditionsTitles) {
  struct Case {
    const char* name;
    ImportRequest request;
    V titles;
  } cases[] = {
      {"executables, sorted without case", Req(L"C:\\T", 0), {L"a", L"B"}},
      {"web pages in subfolders", Req(L"C:\\T", 3, L"", true), {L"doc", L"help"}},
      {"typed patterns", Req(L"C:\\T", kTypedCondition, L"*.txt;*.ini"), {L"readme.txt", L"setup.ini"}},
      {"overlapping patterns find a file once", Req(L"C:\\T", kTypedCondition, L"*.exe;a*;"), {L"a.exe", L"B.EXE"}},
      {"all files", Req(L"C:\\T", 4), {L"a.exe", L"B.EXE", L"readme.txt", L"setup.ini"}},
  };
  for (const auto& c : cases) {
    LauncherModel model = OnePage(1);
    dialogs.answer = kIdYes;
    const ImportResult result = ImportOk(c.request, model, settings, fs, dialogs, host);
    EXPECT_EQ(result.end, ImportEnd::Imported) << c.name;
    ASSERT_EQ(model.Pages.size(), 2u) << c.name;
    EXPECT_EQ(result.page, 1);
    EXPECT_EQ(model.Pages[1], (PageEntry{0, 100, 15, 1, static_cast<int>(c.titles.size())})) << c.name;
    EXPECT_EQ(Titles(model, 1), c.titles) << c.name;
    EXPECT_EQ(model.List.entries, (V{L"Boss", L"0", L"1"}));
    EXPECT_EQ(model.List.marks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(model.List.selected, 2) << "the page list shows the new page";
  }
  LauncherModel model = OnePage(1);
  ImportOk(Req(L"C:\\T", 0), model, settings, fs, dialogs, host);
  EXPECT_EQ(model.Items[1], (Item{L"a", L"C:\\T\\a.exe", L"C:\\T\\", L"", L"", 0, true, kDefaultIcon}));
  ImportOk(Req(L"C:\\T\\help", 3), model, settings, fs, dialogs, host);
  EXPECT_EQ(model.Pages.size(), 3u) << "every import adds its own page";
  EXPECT_EQ(model.Items.back().Wdr, L"C:\\T\\help\\");
}

TEST_F(ImportFixture, AnEmptyLastPageIsFilledAndPathsMayBeRelative) {
  fs.inner.AddFolder(L"C:\\Tovrel\\tools");
  fs.inner.AddFile(L"C:\\Tovrel\\tools\\x.exe", "");
  LauncherModel model = OnePage(1);
  model.Pages.push_back(PageEntry{0, 100, 15, 1, 0});
  model.List.entries.push_back(L"1");
  model.List.marks.push_back(false);
  settings.relativePath = true;
  const ImportResult result = ImportOk(Req(L"C:\\Tovrel\\tools", 0), model, settings, fs, dialogs, host);
  EXPECT_EQ(result.page, 1);
  EXPECT_EQ(model.Pages.size(), 2u);
  EXPECT_EQ(model.Items[1], (Item{L"x", L".\\tools\\x.exe", L".\\tools\\", L"", L"", 0, true, kDefaultIcon}));
  EXPECT_EQ(model.List.marks[2], true);
}

TEST_F(ImportFixture, MessagesOfOk) {
  LauncherModel model = OnePage(1);
  const std::wstring missing = L"message 検索条件を設定して下さい。 | 検索条件の不足 | 49";
  dialogs.answers = {kIdOk};
  EXPECT_EQ(ImportOk(Req(L"C:\\T", kTypedCondition, L"  "), model, settings, fs, dialogs, host).end,
            ImportEnd::SelectFirstCondition);
  dialogs.answers = {kIdCancel};
  EXPECT_EQ(ImportOk(Req(L"C:\\T", kTypedCondition, L""), model, settings, fs, dialogs, host).end, ImportEnd::Close);
  EXPECT_EQ(log.Take(), (V{missing, missing}));

  dialogs.answers = {kIdNo};
  EXPECT_EQ(ImportOk(Req(L"C:\\T", 0, L"", true), model, settings, fs, dialogs, host).end, ImportEnd::Close);
  EXPECT_EQ(log.Take(), (V{L"message サブフォルダを検索対象に含めるチェックボックスがONになっています。\r\n"
                           L"この場合、検索に非常に時間が掛かる場合があります。\r\n\r\n検索を続行しますか？ | "
                           L"確認－登録アイテムの検索 | 52"}));

  const std::wstring none = L"message 検索条件を満たすアイテムは見付かりませんでした。\r\n"
                            L"別の条件で検索をやり直しますか？ | フォルダのインポート | 36";
  dialogs.answers = {kIdYes};
  EXPECT_EQ(ImportOk(Req(L"C:\\T", 1), model, settings, fs, dialogs, host).end, ImportEnd::FocusCondition);
  dialogs.answers = {kIdNo};
  EXPECT_EQ(ImportOk(Req(L"C:\\T", 2), model, settings, fs, dialogs, host).end, ImportEnd::Close);
  EXPECT_EQ(log.Take(), (V{none, none}));
  EXPECT_EQ(host.log.lines, (V{L"busy", L"idle", L"busy", L"idle"})) << "the pointer is back before the question";

  host.stopAfter = 0;
  EXPECT_EQ(ImportOk(Req(L"C:\\T", 0), model, settings, fs, dialogs, host).end, ImportEnd::Stay);
  EXPECT_EQ(model.Pages.size(), 1u) << "nothing changed";
}

TEST_F(ImportFixture, TypedPatternsStayInTheChosenFolder) {
  struct Case {
    std::wstring typed;
    int answer;
    ImportEnd end;
  } cases[] = {
      {L"..\\*.exe", kIdOk, ImportEnd::FocusCondition},  // the typed text stays to be mended
      {L"*.txt;doc\\*.exe", kIdCancel, ImportEnd::Close},
      {L"doc/*.exe", kIdOk, ImportEnd::FocusCondition},
      {L"C:*.exe", kIdOk, ImportEnd::FocusCondition},
      {L"a.exe:stream", kIdOk, ImportEnd::FocusCondition},
      {L"..", kIdOk, ImportEnd::FocusCondition},
      {L"*.exe;..*;a..b*", kIdOk, ImportEnd::Imported},  // dots inside a name are a name
  };
  for (const auto& c : cases) {
    LauncherModel model = OnePage(1);
    dialogs.answers = {c.answer};
    dialogs.shown.clear();
    EXPECT_EQ(ImportOk(Req(L"C:\\T\\doc", kTypedCondition, c.typed), model, settings, fs, dialogs, host).end, c.end)
        << c.typed;
    if (c.end == ImportEnd::Imported) continue;
    EXPECT_EQ(model.Pages.size(), 1u) << c.typed;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.shown[0].caption, L"検索条件の不備");
    EXPECT_EQ(dialogs.shown[0].style, kMbOkCancel | kMbIconExclamation);
  }
  EXPECT_EQ(log.Take()[0], L"message \"..\\*.exe\"は検索条件に使えません。\r\n"
                           L"フォルダを含まないファイル名の条件(*.txt;*.ini など)を指定して下さい。 | 検索条件の不備 | 49");
}

TEST_F(ImportFixture, FolderListAndDrives) {
  const auto lines = FolderListLines(L"C:\\T\\help", fs);
  V texts, paths;
  for (const auto& l : lines) texts.push_back(std::wstring(static_cast<size_t>(l.depth), L'.') + l.text + (l.open ? L"*" : L""));
  for (const auto& l : lines) paths.push_back(l.path);
  EXPECT_EQ(texts, (V{L"C:\\*", L".T*", L"..help*", L"...deep"}));
  EXPECT_EQ(paths, (V{L"C:\\", L"C:\\T\\", L"C:\\T\\help\\", L"C:\\T\\help\\deep\\"}));
  EXPECT_EQ(FolderListLines(L"C:\\T", fs).back().text, L"help");

  EXPECT_EQ(DriveRoot(L"d:"), L"D:\\");
  EXPECT_EQ(DriveRoot(L"c: [System]"), L"C:\\");
  EXPECT_TRUE(CanReadFolder(L"C:\\T", fs));
  EXPECT_FALSE(CanReadFolder(L"E:\\", fs)) << "a drive without a medium";
  EXPECT_EQ(DroppedFolder(L"c:\\T\\a.exe", fs), L"C:\\T\\");
  EXPECT_EQ(DroppedFolder(L"C:\\T\\doc", fs), L"C:\\T\\doc\\");
}

TEST_F(ImportFixture, NewItemTexts) {
  EXPECT_EQ(ItemForFile(L"C:\\T\\a.exe", settings, fs).title, L"a.exe");
  const NewItemText folder = ItemForFile(L"C:\\T\\doc", settings, fs);
  EXPECT_EQ(folder.title, L"doc\\");
  EXPECT_EQ(folder.workingFolder, L"C:\\T\\doc\\");
  settings.relativePath = true;
  const NewItemText relative = ItemForFile(L"C:\\Tovrel\\sub\\b.exe", settings, fs);
  EXPECT_EQ(relative.path, L".\\sub\\b.exe");
  EXPECT_EQ(relative.workingFolder, L".\\sub\\");

  struct Case {
    const wchar_t* text;
    const wchar_t *title, *path, *folder;
  } cases[] = {
      {L" http://example.com/ ", L"http://example.com/", L"http://example.com/", L""},
      {L"ftp.example.com", L"ftp.example.com", L"ftp.example.com", L""},
      {L"me@example.com", L"me@example.com", L"me@example.com", L""},
      {L"Hello", L"Hello", L"Clip Board", L"Hello"},
      {L"HTTP://X", L"HTTP://X", L"Clip Board", L"HTTP://X"},
  };
  for (const auto& c : cases) {
    const auto item = ItemForClipboardText(c.text);
    ASSERT_TRUE(item) << c.text;
    EXPECT_EQ(item->title, c.title);
    EXPECT_EQ(item->path, c.path);
    EXPECT_EQ(item->workingFolder, c.folder);
  }
  EXPECT_FALSE(ItemForClipboardText(L"   "));
}
