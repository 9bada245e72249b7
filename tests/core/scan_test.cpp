// The scan for invalid items, the path conversion, the removal of batch
// registrations and the batch button's group.
#include <gtest/gtest.h>

#include "core/editor/scan.h"
#include "core/settings/paths.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

using namespace core;
using namespace testing_support;

namespace {

Item It(std::wstring title, std::wstring path, std::wstring wd = L"", std::wstring ar = L"") {
  return Item{std::move(title), std::move(path), std::move(wd), std::move(ar), L"", 0, true, kDefaultIcon};
}

// The pages' items in order; the list shows "Boss" and one entry per page.
LauncherModel ModelOf(const std::vector<std::vector<Item>>& pages, int selectedEntry = 1) {
  LauncherModel model;
  model.List.entries = {L"Boss"};
  model.List.marks = {false};
  for (size_t p = 0; p < pages.size(); ++p) {
    model.Pages.push_back(PageEntry{0, 100, 15, static_cast<int>(model.Items.size()), static_cast<int>(pages[p].size())});
    model.Items.insert(model.Items.end(), pages[p].begin(), pages[p].end());
    model.List.entries.push_back(std::to_wstring(p));
    model.List.marks.push_back(false);
  }
  model.List.selected = selectedEntry;
  return model;
}

const std::wstring kApp = L"C:\\App\\";

// Logs what the editor is asked to do into the test's log.
struct LoggingEditor : RemovalHost, ConversionHost {
  EventLog& log;
  LauncherModel* model = nullptr;
  bool visible = false;
  explicit LoggingEditor(EventLog& l) : log(l) {}
  void SelectItem(int page, int line) override { log.Add(L"select " + ItemPlaceText(page, line)); }
  void FocusField(ItemField field) override { log.Add(L"focus " + std::to_wstring(static_cast<int>(field))); }
  // Remove as the Remove button does, without the page deletion.
  void RemoveItem(int index) override {
    log.Add(L"remove " + std::to_wstring(index));
    const ItemPlace place = FindItemPage(*model, index);
    model->Items.erase(model->Items.begin() + index);
    --model->Pages[static_cast<size_t>(place.page)].Count;
    for (size_t p = static_cast<size_t>(place.page) + 1; p < model->Pages.size(); ++p) --model->Pages[p].First;
  }
  bool EditorVisible() override { return visible; }
  void RunOk() override { log.Add(L"ok"); }
  void SetBusy(bool busy) override { log.Add(busy ? L"busy" : L"idle"); }
  bool SaveMarkedPages() override {
    std::wstring marks;
    for (bool m : model->List.marks) marks += m ? L"x" : L"-";
    log.Add(L"save " + marks);
    return true;
  }
};

struct ScanFixture : ::testing::Test {
  MemoryFileSystem fs;
  EventLog log;
  RecordingDialogs dialogs{&log};
  LoggingEditor editor{log};
  ScanFixture() {
    fs.AddFolder(L"C:\\App");
    fs.AddFile(L"C:\\App\\tool.exe", "");
    fs.AddFile(L"C:\\App\\notes.txt", "");
    fs.AddFolder(L"C:\\App\\sub");
    fs.AddFile(L"C:\\Windows\\notepad.exe", "");
  }
};

const std::wstring kCancelTail = L"\r\n\r\nキャンセルを押すと検索を中止します。";

}  // namespace

TEST_F(ScanFixture, RulesTable) {
  struct Case {
    Item item;
    const wchar_t* prompt;  // nullptr: passes
    ItemField field;
  } cases[] = {
      {It(L"", L"C:\\App\\tool.exe"), L"タイトルが不足しています。", ItemField::Title},
      {It(L"-", L"区切り線です。"), nullptr, {}},
      {It(L"c", L"Clip Board", L"some text"), nullptr, {}},
      {It(L"c", L"Clip Board", L"", L""), L"Clip Board\r\nファイル、あるいは文字列の指定が必要です。", ItemField::Arguments},
      {It(L"c", L"Clip Board", L"", L".\\notes.txt"), nullptr, {}},
      {It(L"c", L"Clip Board+", L"", L"C:\\App\\sub"),
       L"Clip Board+\r\n\"C:\\App\\sub\"\r\nは存在しないか、あるいはフォルダです。", ItemField::Arguments},
      {It(L"c", L"Clip Board", L"text", L"C:\\gone.txt"),
       L"Clip Board\r\n\"C:\\gone.txt\"\r\nは存在しないか、あるいはフォルダです。", ItemField::Arguments},
      {It(L"k", L"Key Press", L"Ctrl"), nullptr, {}},
      {It(L"k", L"Key Press"), L"Key Press\r\nキー、あるいはマスクの指定が必要です。", ItemField::Arguments},
      {It(L"d", L"Display"), L"Display\r\nｺﾏﾝﾄﾞﾗｲﾝ引数が必要です。", ItemField::Arguments},
      {It(L"d", L"Display", L"", L"800x600"), nullptr, {}},
      {It(L"t", L"Terminate App", L"", L"C:\\Windows\\notepad.exe"), nullptr, {}},
      {It(L"t", L"Terminate App", L"", L"C:\\App\\sub"), nullptr, {}},
      {It(L"t", L"Terminate App", L"", L"notepad.exe"), L"Terminate App\r\nｺﾏﾝﾄﾞﾗｲﾝ引数に有効なパスがありません。",
       ItemField::Arguments},
      {It(L"s", L"Screen Saver"), nullptr, {}},
      {It(L"r", L"Recycle Bin"), nullptr, {}},
      {It(L"n", L"What is Now ?"), nullptr, {}},
      {It(L"w", L"http://example.com/"), nullptr, {}},
      {It(L"f", L"ftp.example.com"), nullptr, {}},
      {It(L"m", L"someone@example.com"), nullptr, {}},
      {It(L"W", L"HTTP://example.com/"), L"W\r\n\"HTTP://example.com/\"\r\nは存在しません。", ItemField::Path},
      {It(L"clip", L"clip board", L"x"), L"clip\r\n\"clip board\"\r\nは存在しません。", ItemField::Path},
      {It(L"新規アイテム", L"アイテムのパス"), L"新規アイテム\r\n\"アイテムのパス\"\r\nは存在しません。", ItemField::Path},
      {It(L"a", L"C:\\App\\tool.exe"), nullptr, {}},
      {It(L"a", L".\\tool.exe"), nullptr, {}},
      {It(L"a", L"sub\\"), nullptr, {}},
      {It(L"a", L"..\\App\\sub\\"), nullptr, {}},
      {It(L"a", L"\\Windows\\notepad.exe"), nullptr, {}},
      {It(L"a", L"C:\\App\\gone.exe"), L"a\r\n\"C:\\App\\gone.exe\"\r\nは存在しません。", ItemField::Path},
  };
  for (const auto& c : cases) {
    const auto finding = CheckItem(c.item, kApp, fs);
    if (!c.prompt) {
      EXPECT_FALSE(finding) << c.item.TTL << " " << c.item.Pth << ": " << finding->prompt;
      continue;
    }
    ASSERT_TRUE(finding) << c.item.Pth;
    EXPECT_EQ(finding->prompt, c.prompt);
    EXPECT_EQ(finding->field, c.field) << c.item.Pth;
  }
}

TEST_F(ScanFixture, WalksTheRangeAndEndsWithItsMessage) {
  LauncherModel model = ModelOf({{It(L"ok", L"C:\\App\\tool.exe"), It(L"bad", L"C:\\x.exe")},
                                 {It(L"-", L""), It(L"", L"C:\\App\\tool.exe"), It(L"k", L"Key Press")}},
                                2);
  editor.model = &model;

  dialogs.answers = {kIdYes, kIdOk, kIdOk, kIdOk};
  ScanItems(model, kApp, fs, dialogs, editor);
  EXPECT_EQ(log.Take(), (std::vector<std::wstring>{
                            L"message 全てのページを検索しますか？ | 確認 | 260",
                            L"select Page0-1",
                            L"message bad\r\n\"C:\\x.exe\"\r\nは存在しません。" + kCancelTail + L" | Page0-1 | 1",
                            L"select Page1-1",
                            L"message タイトルが不足しています。" + kCancelTail + L" | Page1-1 | 1",
                            L"select Page1-2",
                            L"message Key Press\r\nキー、あるいはマスクの指定が必要です。" + kCancelTail + L" | Page1-2 | 1",
                            L"message 無効なアイテムの検索が終了しました。 | 全てのページ | 0",
                        }));

  // No: the selected page only; Cancel focuses the field and ends at once.
  dialogs.answers = {kIdNo, kIdCancel};
  ScanItems(model, kApp, fs, dialogs, editor);
  EXPECT_EQ(log.Take(), (std::vector<std::wstring>{
                            L"message 全てのページを検索しますか？ | 確認 | 260",
                            L"select Page1-1",
                            L"message タイトルが不足しています。" + kCancelTail + L" | Page1-1 | 1",
                            L"focus 0",
                        }));

  model.List.selected = 1;
  dialogs.answers = {kIdNo, kIdCancel};
  ScanItems(model, kApp, fs, dialogs, editor);
  EXPECT_EQ(log.lines.back(), L"focus 1") << "a missing file sends the user to the path box";
  log.Take();

  // "Boss" selected and No: nothing to scan, the message without a title.
  model.List.selected = 0;
  dialogs.answers = {kIdNo};
  ScanItems(model, kApp, fs, dialogs, editor);
  EXPECT_EQ(log.Take().back(), L"message 無効なアイテムの検索が終了しました。 |  | 0");
}

TEST_F(ScanFixture, PageWhoseRunOverrunsTheArrayEndsWithTheClosingMessage) {
  LauncherModel model = ModelOf({{It(L"a", L"C:\\x.exe")}});
  model.Pages[0].Count = 5;  // a broken count
  dialogs.answers = {kIdNo};
  ScanItems(model, kApp, fs, dialogs, editor);
  EXPECT_EQ(log.Take().back(), L"message 無効なアイテムの検索が終了しました。 | Page 0 | 0");
}

TEST(ItemPlaceText, PageAndLine) { EXPECT_EQ(ItemPlaceText(3, 1), L"Page3-1"); }

TEST_F(ScanFixture, AitemTransrateConvertsEveryPageAndSavesThemAll) {
  const std::wstring launcherFolder = L"C:\\Program Files\\Launcher\\";
  LauncherModel model = ModelOf({{It(L"a", L"C:\\Program Files\\Tool\\a.exe", L"C:\\Program Files\\Tool\\")},
                                 {It(L"c", L"Clip Board", L"C:\\Program Files\\kept")}});
  editor.model = &model;

  dialogs.answers = {kIdNo};
  AitemTransrate(model, true, false, launcherFolder, dialogs, editor);
  EXPECT_EQ(model.Items[0].Pth, L"C:\\Program Files\\Tool\\a.exe") << "No converts nothing";
  EXPECT_EQ(log.Take(), (std::vector<std::wstring>{L"message 全てのアイテムを相対パスに変換しますか？\r\n\r\n"
                                                   L"(バッチ処理に登録されたアイテムは変換しません) | "
                                                   L"絶対パス⇔相対パス | 260"}));

  dialogs.answers = {kIdYes};
  AitemTransrate(model, true, false, launcherFolder, dialogs, editor);
  EXPECT_EQ(model.Items[0].Pth, L"..\\Tool\\a.exe");
  EXPECT_EQ(model.Items[0].Wdr, L"..\\Tool\\");
  EXPECT_EQ(model.Items[1].Wdr, L"C:\\Program Files\\kept") << "the clipboard text is no path";
  auto lines = log.Take();
  EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 1, lines.end()),
            (std::vector<std::wstring>{L"busy", L"save -xx", L"message 相対パスへの変換が完了しました。 | 絶対パス⇔相対パス | 0",
                                       L"idle"}));

  model.List.marks.assign(model.List.marks.size(), false);
  dialogs.answers = {kIdYes};
  AitemTransrate(model, false, true, launcherFolder, dialogs, editor);
  EXPECT_EQ(model.Items[0].Pth, L"C:\\Program Files\\Tool\\a.exe");
  lines = log.Take();
  EXPECT_EQ(lines.front().rfind(L"message 全てのアイテムを絶対パスに変換しますか？", 0), 0u);
  EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 1, lines.end()),
            (std::vector<std::wstring>{L"busy", L"save -xx", L"idle"}))
      << "NoMessage: no report";

  LauncherModel empty = ModelOf({{}});
  AitemTransrate(empty, true, false, launcherFolder, dialogs, editor);
  EXPECT_TRUE(log.Take().empty()) << "no items: no question";
}

TEST_F(ScanFixture, RmTvlFileAsksForEachItemRunningTheBatch) {
  LauncherModel model = ModelOf({{It(L"t1", L".\\Tools.tvl"), It(L"x", L"C:\\App\\tool.exe")},
                                 {It(L"t2", L"C:\\App\\Tools.tvl"), It(L"t3", L"C:\\App\\tools.tvl"),
                                  It(L"t4", L"Tools.tvl")}});
  editor.model = &model;
  dialogs.answers = {kIdYes, kIdNo, kIdYes};
  RmTvlFile(L"Tools.tvl", model, fs, dialogs, editor);
  EXPECT_EQ(log.Take(), (std::vector<std::wstring>{
                            L"select Page0-0", L"message ランチャーの登録を解除しますか？ | Page0-0 | 36", L"remove 0",
                            L"select Page1-0", L"message ランチャーの登録を解除しますか？ | Page1-0 | 36",
                            L"select Page1-2", L"message ランチャーの登録を解除しますか？ | Page1-2 | 36", L"remove 3",
                            L"ok"}))
      << "letter case counts; the dialog closed: OK at once";
  ASSERT_EQ(model.Items.size(), 3u);
  EXPECT_EQ(model.Items[0].TTL, L"x");

  // The settings open: the changes wait for its OK.
  editor.visible = true;
  dialogs.answers = {kIdYes};
  RmTvlFile(L"Tools.tvl", model, fs, dialogs, editor);
  EXPECT_EQ(log.Take().back(), L"remove 1");
}

TEST_F(ScanFixture, RmTvlFileGoesOnWhenTheItemStays) {
  LauncherModel model = ModelOf({{It(L"t1", L"Tools.tvl")}, {It(L"t2", L"Tools.tvl")}});
  struct Refusing : LoggingEditor {
    using LoggingEditor::LoggingEditor;
    void RemoveItem(int index) override { log.Add(L"kept " + std::to_wstring(index)); }  // page deletion cancelled
  } refusing{log};
  refusing.model = &model;
  dialogs.answers = {kIdYes, kIdYes};
  RmTvlFile(L"Tools.tvl", model, fs, dialogs, refusing);
  EXPECT_EQ(log.Take(), (std::vector<std::wstring>{L"select Page0-0", L"message ランチャーの登録を解除しますか？ | Page0-0 | 36",
                                                   L"kept 0", L"select Page1-0",
                                                   L"message ランチャーの登録を解除しますか？ | Page1-0 | 36", L"kept 1",
                                                   L"ok"}));
}

TEST_F(ScanFixture, BatchButtonOpensOnTheItemsGroup) {
  const std::vector<std::wstring> groups{L"新規グループ", L"Morning", L"Tools", L"Tools"};
  EXPECT_EQ(BatchGroupFor(true, L".\\Tools.tvl", groups, fs), 3) << "searched from the last entry down";
  EXPECT_EQ(BatchGroupFor(true, L"C:\\App\\Morning.TVL", groups, fs), 1);
  EXPECT_EQ(BatchGroupFor(true, L"C:\\App\\Evening.tvl", groups, fs), 0);
  EXPECT_EQ(BatchGroupFor(true, L"C:\\App\\tool.exe", groups, fs), 0);
  EXPECT_EQ(BatchGroupFor(false, L".\\Tools.tvl", groups, fs), 0) << "the Boss entry";
  EXPECT_EQ(BatchGroupFor(true, L".\\新規グループ.tvl", groups, fs), 0) << "entry 0 is never searched";
}
