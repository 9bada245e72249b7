#include <gtest/gtest.h>

#include <map>

#include "core/editor/item_fields.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

using namespace core;
using namespace testing_support;

namespace {

Item Named(std::wstring title, std::wstring path = L"") {
  if (path.empty()) path = L"C:\\" + title + L".exe";
  return Item{std::move(title), std::move(path), L"", L"", L"", 0, true, kDefaultIcon};
}

struct FieldsFixture : ::testing::Test {
  RecordingDialogs dialogs;
  MemoryFileSystem fs;
  GlobalOptions options;
  LauncherModel model;
  IniFiles files{fs, TestCodePage(), L"C:\\App\\"};
  PageEditor editor{model, options, dialogs, fs, L"C:\\App\\"};

  FieldsFixture() { fs.AddFolder(L"C:\\App"); }

  // Pages holding these many items, titled "page.line".
  void Build(const std::vector<int>& counts, int selected = 1) {
    model.Pages.clear();
    model.Items.clear();
    model.List = PageList{{L"Boss"}, {false}, -1};
    for (size_t p = 0; p < counts.size(); ++p) {
      model.Pages.push_back(PageEntry{0, 100, 15, static_cast<int>(model.Items.size()), counts[p]});
      for (int k = 0; k < counts[p]; ++k) model.Items.push_back(Named(std::to_wstring(p) + L"." + std::to_wstring(k)));
      model.List.entries.push_back(std::to_wstring(p));
      model.List.marks.push_back(false);
    }
    editor.SelectEntry(selected);
  }
  void Mark(int entry) { model.List.marks[static_cast<size_t>(entry)] = true; }
  Item& At(int page, int line) { return model.Items[static_cast<size_t>(model.Pages[static_cast<size_t>(page)].First + line)]; }
  std::string File(int page) { return fs.Bytes(L"C:\\App\\" + PageFileName(page)); }
};

TEST(AutoTitle, RuleAndTable) {
  for (const wchar_t* t : {L"", L"新規アイテム", L"ごみ箱", L"Clip Board+", L"解像度の変更800", L"Notepadの終了"})
    EXPECT_TRUE(IsAutoTitle(t)) << t;
  for (const wchar_t* t : {L"Editor", L"clip board", L"x解像度の変更", L"の終了x"}) EXPECT_FALSE(IsAutoTitle(t)) << t;

  MemoryFileSystem fs;
  struct Case {
    const wchar_t *path, *folder, *args, *title;
  } cases[] = {
      {L"Display", L"", L"1024,768,16", L"解像度の変更1024,768,16"},
      {L"Key Press", L"Ctrl", L"C", L"Ctrl+C"},
      {L"Key Press", L"", L"C", L"C"},
      {L"Key Press", L"", L"", L"Key Press"},
      {L"Clip Board", L"hello", L"C:\\a.txt", L"hello"},
      {L"Clip Board", L"", L"C:\\t\\a.txt", L"a.txt"},
      {L"Clip Board+", L"", L"", L"Clip Board+"},
      {L"Terminate App", L"", L"C:\\p\\note.exe", L"note.exeの終了"},
      {L"Control Panel", L"", L"", L"コントロールパネル"},
      {L"What is Now ?", L"", L"", L"日付と時刻の表示"},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoTitleFor(c.path, c.folder, c.args, fs), std::wstring(c.title)) << c.path;
  EXPECT_FALSE(AutoTitleFor(L"C:\\x.exe", L"", L"", fs));
  EXPECT_FALSE(AutoTitleFor(L"display", L"", L"", fs));
}

TEST_F(FieldsFixture, HyouziShowsItemBossAndEmptyPage) {
  Build({2, 0});
  At(0, 1) = Item{L"T", L"P", L"W", L"C", L"Ctrl+A", 21, true, L"C:\\i.dll?icon=9"};
  fs.AddFile(L"C:\\i.dll", "x");
  editor.SelectLine(1);
  DetailView v = Hyouzi(editor, fs, [](const std::wstring&) { return 5; });
  EXPECT_EQ(v.title, L"T");
  EXPECT_EQ(v.hotKey, L"Ctrl+A");
  EXPECT_EQ(v.winSize, 1);
  EXPECT_EQ(v.priority, 2);
  EXPECT_EQ(v.iconFile, L"C:\\i.dll");
  EXPECT_EQ(v.iconIndex, 0) << "an index beyond the file's icons shows as 0";
  EXPECT_EQ(v.number, L"1");
  EXPECT_TRUE(v.item);

  At(0, 1).Wst = 35;  // digits above 2 show as 0
  At(0, 1).Ico = L"C:\\gone.dll?icon=2";
  v = Hyouzi(editor, fs, {});
  EXPECT_EQ(v.winSize + v.priority, 0);
  EXPECT_EQ(v.iconFile, L"");

  editor.SelectEntry(0);
  v = Hyouzi(editor, fs, {});
  EXPECT_TRUE(v.boss);
  EXPECT_EQ(v.title, kBossDetailTitle);
  EXPECT_EQ(v.path, kSeparatorLine);
  EXPECT_EQ(v.number, L"Boss");
  EXPECT_FALSE(WriteBack(editor, Field::Title, L"x")) << "the boss entry takes no edits";

  editor.SelectEntry(2);
  v = Hyouzi(editor, fs, {});
  EXPECT_EQ(v, DetailView{});
  EXPECT_FALSE(WriteBack(editor, Field::Path, L"x"));
}

TEST_F(FieldsFixture, WriteBackStoresOneLineAndMarksOnlyChanges) {
  Build({1, 1}, 2);
  EXPECT_FALSE(WriteBack(editor, Field::Title, L"  1.0 "));
  EXPECT_FALSE(model.List.marks[2]);
  EXPECT_TRUE(WriteBack(editor, Field::Path, L" a\r\nb "));
  EXPECT_EQ(At(1, 0).Pth, L"a  b");
  EXPECT_TRUE(model.List.marks[2]);
  EXPECT_FALSE(model.List.marks[1]);
  EXPECT_TRUE(WriteBack(editor, Field::Title, std::wstring(300, L'あ')));
  EXPECT_EQ(At(1, 0).TTL, std::wstring(kIniValueLimit, L'あ')) << "no more than the file gives back";
  EXPECT_TRUE(WriteLaunch(editor, 2, 1));
  EXPECT_EQ(At(1, 0).Wst, 12);
  EXPECT_FALSE(WriteIcon(editor, L"", 0)) << "the default is stored as 既定?icon=0";
  EXPECT_TRUE(WriteIcon(editor, L"C:\\i.dll", 4));
  EXPECT_EQ(At(1, 0).Ico, L"C:\\i.dll?icon=4");
  EXPECT_TRUE(WriteIcon(editor, L"", 0));
  EXPECT_EQ(At(1, 0).Ico, L"既定?icon=0");
}

// The checks in their order, each with its message and where it sends the user.
TEST_F(FieldsFixture, ChecksInOrder) {
  using F = CheckFailure::Focus;
  struct Case {
    const char* name;
    std::function<void(FieldsFixture&)> setup;
    std::optional<CheckFailure> expected;
  } cases[] = {
      {"clean", [](FieldsFixture& f) { f.Mark(1); }, std::nullopt},
      {"hot keys on unmarked pages",
       [](FieldsFixture& f) { f.At(0, 0).Hk = L"Ctrl+A"; f.At(1, 1).Hk = L"Ctrl+A"; },
       CheckFailure{L"\"Ctrl+A\"は重複しています。", L"ホットキーエラー"}},
      {"hot keys differing in case", [](FieldsFixture& f) { f.At(0, 0).Hk = L"Ctrl+A"; f.At(1, 1).Hk = L"ctrl+A"; },
       std::nullopt},
      {"Mail| is missing", [](FieldsFixture& f) { f.Mark(2); f.At(1, 1).TTL = L"Mail|"; },
       CheckFailure{L"Page 1 - 1 にはタイトルが不足しています。\r\nアイテムの編集を行って下さい。", L"アイテムエラー", 2, 1,
                    F::Title}},
      {"|Mail and a|b| pass", [](FieldsFixture& f) { f.Mark(2); f.At(1, 0).TTL = L"|Mail"; f.At(1, 1).TTL = L"a|b|"; },
       std::nullopt},
      {"Sleep on a marked page", [](FieldsFixture& f) { f.Mark(2); f.At(1, 0).Pth = L"Sleep"; },
       CheckFailure{L"Page 1 - 0 \"Sleep\"はバッチ処理専用コマンドです。", L"アイテムエラー", 2, 0, F::Path}},
      {"Sleep on an unmarked page", [](FieldsFixture& f) { f.Mark(1); f.At(1, 0).Pth = L"Sleep"; }, std::nullopt},
      {"new item without path",
       [](FieldsFixture& f) { f.Mark(3); f.At(2, 1) = Item{kNewItemTitle, kNewItemPath, L"", L"", L"", 0, true, kDefaultIcon}; },
       CheckFailure{L"Page 2 - 1 \"新規アイテム\"にはパスが不足しています。\r\nアイテムの編集を行って下さい。",
                    L"アイテムエラー", 3, 1, F::Path}},
      {"separator without path", [](FieldsFixture& f) { f.Mark(3); f.At(2, 0) = Item{L"-", L"", L"", L"", L"", 0, true, kDefaultIcon}; },
       std::nullopt},
      {"placement 50/50 passes", [](FieldsFixture& f) { f.Mark(1); f.model.Pages[0].Left = 50; f.model.Pages[0].Right = 50; },
       std::nullopt},
      {"placement reversed", [](FieldsFixture& f) { f.Mark(1); f.model.Pages[0].Left = 60; f.model.Pages[0].Right = 50; },
       CheckFailure{L"Page 0 の表示位置が不正です。", L"ページエラー", 1, -1, F::Placement}},
      {"placement above 100", [](FieldsFixture& f) { f.Mark(1); f.model.Pages[0].Right = 101; },
       CheckFailure{L"Page 0 の表示位置が不正です。", L"ページエラー", 1, -1, F::Placement}},
  };
  for (const Case& c : cases) {
    Build({2, 2, 2});
    c.setup(*this);
    EXPECT_EQ(CheckPages(model), c.expected) << c.name;
  }
  Build({2, 0});
  Mark(2);
  EXPECT_EQ(CheckPages(model),
            (CheckFailure{L"Page 1 には有効なアイテムがありません。\r\nアイテムの編集を行うか、ページを削除して下さい。",
                          L"ページエラー", 2}));
  Build({0});
  Mark(1);
  EXPECT_EQ(CheckPages(model), std::nullopt) << "the only page may be empty";
}

// Every check comes before any file is written: a page that fails leaves
// the zone unwritten too.
TEST_F(FieldsFixture, BossZoneCheckedWithThePagesBeforeAnythingIsWritten) {
  Build({1, 0});
  Mark(0);
  Mark(2);  // an empty page: the page check fails after the zone
  model.Boss.left = 50;
  model.Boss.right = 50;
  SaveResult r = SaveEditor(model, files, dialogs, false);
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->text, L"ボスキラー禁止区域の範囲が不正です。");
  EXPECT_EQ(r.failure->entry, 0);

  model.Boss.left = 10;
  r = SaveEditor(model, files, dialogs, false);
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->caption, L"ページエラー");
  EXPECT_FALSE(fs.HasFile(L"C:\\App\\Global.ini"));
  EXPECT_TRUE(model.List.marks[0]);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].style, kMbOk | kMbIconExclamation);

  model.List.marks[2] = false;
  EXPECT_TRUE(SaveEditor(model, files, dialogs, false).Saved());
  EXPECT_EQ(files.Read(L"Boss", L"Left", kGlobalIni), L"10");
  EXPECT_FALSE(model.List.marks[0]);
}

TEST_F(FieldsFixture, DeletedPageRewritesFollowersAndDeletesSurplus) {
  for (int p = 0; p < 4; ++p) fs.AddFile(L"C:\\App\\" + PageFileName(p), "old" + std::to_string(p));
  Build({1, 1, 1});  // page 1 of four was deleted: pages 1 and 2 marked
  Mark(2);
  Mark(3);
  At(2, 0) = Item{L"メモ", L"C:\\n.exe", L"C:\\", L"-x", L"Ctrl+N", 12, false, L"既定?icon=0"};
  const SaveResult r = SaveEditor(model, files, dialogs, false);
  EXPECT_TRUE(r.Saved());
  EXPECT_EQ(File(0), "old0");
  EXPECT_EQ(File(1),
            "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n[No.0]\r\nData0=1.0\r\nData1=C:\\1.0.exe\r\nData2=\r\n"
            "Data3=\r\nData5=\r\nData6=0\r\nData7=True\r\nData8=\x8a\xf9\x92\xe8?icon=0\r\n");
  EXPECT_EQ(File(2),
            "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n[No.0]\r\nData0=\x83\x81\x83\x82\r\nData1=C:\\n.exe\r\n"
            "Data2=C:\\\r\nData3=-x\r\nData5=Ctrl+N\r\nData6=12\r\nData7=False\r\nData8=\x8a\xf9\x92\xe8?icon=0\r\n");
  EXPECT_FALSE(fs.HasFile(L"C:\\App\\Page3.ini"));
  EXPECT_EQ(std::count(model.List.marks.begin(), model.List.marks.end(), true), 0);
}

TEST_F(FieldsFixture, OnlyEmptyPageGetsFixedConfigAndSurplusStopsAtGap) {
  for (int p : {0, 1, 2, 4}) fs.AddFile(L"C:\\App\\" + PageFileName(p), "old");
  Build({0});
  model.Pages[0].Left = 30;
  Mark(1);
  EXPECT_TRUE(SaveEditor(model, files, dialogs, false).Saved());
  EXPECT_EQ(File(0), "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n");
  EXPECT_FALSE(fs.HasFile(L"C:\\App\\Page1.ini"));
  EXPECT_FALSE(fs.HasFile(L"C:\\App\\Page2.ini"));
  EXPECT_TRUE(fs.HasFile(L"C:\\App\\Page4.ini")) << "deletion stops at the first missing number";
}

TEST_F(FieldsFixture, OneMarkedPageOfManyWritesOneFile) {
  std::vector<int> counts(100, 3);
  Build(counts);
  Mark(51);
  EXPECT_TRUE(SaveEditor(model, files, dialogs, false).Saved());
  EXPECT_EQ(fs.replaceCount, 1);
  EXPECT_TRUE(fs.HasFile(L"C:\\App\\Page50.ini"));
}

TEST_F(FieldsFixture, FailedWriteIsSaidAndKeepsEveryFileAndMark) {
  fs.AddFile(L"C:\\App\\Page1.ini", "old", 0x21);  // read-only
  Build({1, 1, 1});
  Mark(1);
  Mark(2);
  const SaveResult r = SaveEditor(model, files, dialogs, false);
  EXPECT_FALSE(r.Saved());
  EXPECT_EQ(r.unwritten, std::vector<std::wstring>{L"Page1.ini"});
  EXPECT_EQ(File(1), "old");
  EXPECT_FALSE(fs.HasFile(L"C:\\App\\Page0.ini")) << "all or nothing";
  EXPECT_TRUE(model.List.marks[1]);
  EXPECT_TRUE(model.List.marks[2]) << "the edit stays to be saved again";
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, L"次のファイルを保存できませんでした。\r\nPage1.ini");

  // A full disk: the first file that cannot be made is named.
  fs.SetAttributes(L"C:\\App\\Page1.ini", 0x20);
  fs.failWrites = true;
  EXPECT_EQ(SaveEditor(model, files, dialogs, false).unwritten, (std::vector<std::wstring>{L"Page0.ini"}));
  EXPECT_EQ(File(1), "old");
}

// Pages 1 and 2 of four rewritten after page 1 was deleted, and page 3's file
// deleted: whichever step fails (a file created, written, flushed, moved into
// place, or the surplus file deleted), every file stays as it was.
TEST_F(FieldsFixture, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  std::map<std::wstring, std::string> before;
  for (int p = 0; p < 4; ++p) before[L"C:\\App\\" + PageFileName(p)] = "old" + std::to_string(p);
  const auto current = [&] {
    std::map<std::wstring, std::string> now;
    for (int p = 0; p < 5; ++p) {
      const std::wstring path = L"C:\\App\\" + PageFileName(p);
      if (fs.HasFile(path)) now[path] = fs.Bytes(path);
    }
    return now;
  };
  for (int step = 0;; ++step) {
    for (const auto& [path, bytes] : before) fs.AddFile(path, bytes);
    Build({1, 1, 1});
    Mark(2);
    Mark(3);
    fs.steps = 0;
    fs.failStep = step;
    const bool saved = SaveEditor(model, files, dialogs, false).Saved();
    fs.failStep = -1;
    if (saved) {
      EXPECT_FALSE(fs.HasFile(L"C:\\App\\Page3.ini"));
      EXPECT_GE(step, 8) << "two files, four steps each";
      break;
    }
    EXPECT_EQ(current(), before) << "step " << step;
    EXPECT_TRUE(model.List.marks[2] && model.List.marks[3]) << "step " << step;
  }
  // The surplus file cannot be deleted: the pages written are put back.
  for (const auto& [path, bytes] : before) fs.AddFile(path, bytes);
  fs.undeletable.insert(L"C:\\App\\Page3.ini");
  Build({1, 1, 1});
  Mark(2);
  Mark(3);
  EXPECT_EQ(SaveEditor(model, files, dialogs, false).unwritten, (std::vector<std::wstring>{L"Page3.ini"}));
  EXPECT_EQ(current(), before);
}

TEST_F(FieldsFixture, SaveOnlyModeSkipsChecksAndSurplus) {
  fs.AddFile(L"C:\\App\\Page2.ini", "old");
  Build({1, 1});
  Mark(2);
  At(1, 0).Pth = L"Sleep";
  At(0, 0).Hk = At(1, 0).Hk = L"A";
  EXPECT_TRUE(SaveEditor(model, files, dialogs, true).Saved());
  EXPECT_TRUE(fs.HasFile(L"C:\\App\\Page1.ini"));
  EXPECT_TRUE(fs.HasFile(L"C:\\App\\Page2.ini"));
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace

namespace {

TEST(BrowsedPath, AutomaticTitleFollowsAndUserTitleStays) {
  MemoryFileSystem fs;
  fs.AddFolder(L"C:\\Windows\\System32");
  fs.AddFile(L"C:\\Windows\\System32\\scrnsave.scr", "x");
  const Item stored{kNewItemTitle, kNewItemPath, L"", L"", L"Ctrl+Q", 2, true, kDefaultIcon};
  FieldTexts shown{kNewItemTitle, kNewItemPath, L"", L"", L"Ctrl+Q", 2, 0};
  EXPECT_TRUE(ApplyBrowsedPath(shown, stored, L"C:\\Windows\\System32\\scrnsave.scr", fs));
  EXPECT_EQ(shown, (FieldTexts{L"scrnsave.scr", L"C:\\Windows\\System32\\scrnsave.scr", L"C:\\Windows\\System32\\",
                               L"/s", L"", 0, 0}));

  // A user's title, folder and arguments stay.
  shown = FieldTexts{L"Editor", L"", L"D:\\w\\", L"-x", L"Ctrl+Q", 2, 0};
  EXPECT_FALSE(ApplyBrowsedPath(shown, stored, L"C:\\Windows\\System32\\scrnsave.scr", fs));
  EXPECT_EQ(shown, (FieldTexts{L"Editor", L"C:\\Windows\\System32\\scrnsave.scr", L"D:\\w\\", L"-x", L"Ctrl+Q", 2, 0}));

  EXPECT_EQ(DroppedOnTitle(L"C:\\Windows\\System32", fs), L"System32\\");
  EXPECT_EQ(DroppedOnFolder(L"C:\\Windows\\System32\\scrnsave.scr", fs), L"C:\\Windows\\System32\\");
  EXPECT_EQ(FolderNameTitle(L"C:\\Tools\\my.app\\x.exe", L"", L"", fs), L"my");
  EXPECT_EQ(FolderNameTitle(L"x.exe", L"", L"", fs), L"");
  EXPECT_EQ(FolderNameTitle(L"Key Press", L"Ctrl", L"C", fs), L"Ctrl+C");
}

}  // namespace

namespace {

// What a path change and the icon button do, by what is selected: a page
// without lines still takes them (its fields go to the next New).
TEST_F(FieldsFixture, PathChangeAndIconButtonBySelection) {
  FixedShellFolders folders;
  folders.special[0] = L"C:\\Desk";
  Build({2, 0});
  struct Case {
    int entry, line;
    std::wstring title, path;
    std::optional<std::wstring> newTitle, newPath;  // nothing: the change is ignored
    IconBrowse icon;
  } cases[] = {
      {2, -1, L"", L"Control Panel", L"コントロールパネル", L"Control Panel", IconBrowse::Beep},
      {2, -1, kNewItemTitle, L"Desk\\", kNewItemTitle, L"C:\\Desk\\", IconBrowse::Beep},
      {1, 0, L"Editor", L"Control Panel", L"Editor", L"Control Panel", IconBrowse::Browse},
      {1, 0, L"-", L"", L"-", L"", IconBrowse::Beep},
      {0, -1, L"", L"Control Panel", std::nullopt, std::nullopt, IconBrowse::Ignore},
  };
  for (const Case& c : cases) {
    editor.SelectEntry(c.entry);
    editor.SelectLine(c.line);
    FieldTexts shown;
    shown.title = c.title;
    shown.path = c.path;
    const auto changed = PathChange(editor, shown, false, L"C:\\App\\", fs, &folders);
    EXPECT_EQ(changed.has_value(), c.newTitle.has_value()) << c.path;
    if (changed) {
      EXPECT_EQ(changed->title, *c.newTitle) << c.path;
      EXPECT_EQ(changed->path, *c.newPath) << c.path;
    }
    EXPECT_EQ(IconBrowseFor(editor, c.title), c.icon) << c.title;
  }
}

TEST_F(FieldsFixture, TitleOutsideTheCodePageComesBack) {
  Build({1});
  At(0, 0).TTL = L"한국어 메모";
  Mark(1);
  EXPECT_TRUE(SaveEditor(model, files, dialogs, false).Saved());
  const Item saved = At(0, 0);
  model.LoadPages(files);
  EXPECT_EQ(model.Items.at(0), saved);
}

}  // namespace

namespace {

TEST_F(FieldsFixture, ConvertButtonTurnsTheItemsPathsAround) {
  Build({1});
  At(0, 0) = Item{L"a", L"C:\\App\\tools\\a.exe", L"C:\\App\\tools\\", L"", L"", 0, true, kDefaultIcon};
  ASSERT_TRUE(ConvertSelectedPaths(editor, L"C:\\App\\"));
  const Item relative = At(0, 0);
  EXPECT_NE(relative.Pth, L"C:\\App\\tools\\a.exe");
  EXPECT_TRUE(model.List.marks[1]);
  ASSERT_TRUE(ConvertSelectedPaths(editor, L"C:\\App\\"));
  EXPECT_EQ(At(0, 0).Pth, L"C:\\App\\tools\\a.exe") << relative.Pth;
  EXPECT_EQ(At(0, 0).Wdr, L"C:\\App\\tools\\") << relative.Wdr;

  At(0, 0) = Item{L"a", L"Control Panel", L"", L"", L"", 0, true, kDefaultIcon};
  EXPECT_FALSE(ConvertSelectedPaths(editor, L"C:\\App\\"));
}

TEST_F(FieldsFixture, AThousandMarkedPagesAreAllWritten) {
  Build(std::vector<int>(1000, 1));
  std::fill(model.List.marks.begin(), model.List.marks.end(), true);
  EXPECT_TRUE(SaveEditor(model, files, dialogs, false).Saved());
  EXPECT_EQ(fs.replaceCount, 1001);  // the boss zone and every page
  EXPECT_TRUE(fs.HasFile(L"C:\\App\\Page999.ini"));
}

}  // namespace
