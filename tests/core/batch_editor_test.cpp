// The batch editor's group model, checks and naming rules.
#include <gtest/gtest.h>

#include "core/batch/batch_editor.h"
#include "core/settings/paths.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

using namespace core;
using namespace testing_support;

namespace core {
void PrintTo(const BatchEntry& e, std::ostream* os) {
  *os << ::testing::PrintToString(e.path + L"|" + e.folder + L"|" + e.args + L"|" + std::to_wstring(e.code));
}
}  // namespace core

namespace {

using V = std::vector<std::wstring>;
const std::wstring kFolder = L"C:\\Tovrel\\";

struct RecordingHost : BatchEditorHost {
  EventLog& log;
  std::wstring browsedFile, browsedFolder;
  explicit RecordingHost(EventLog& l) : log(l) {}
  std::wstring Browse(const std::wstring& title) override {
    log.Add(L"browse folder " + title);
    return browsedFolder;
  }
  std::wstring BrowseFile(const std::wstring& title, const std::wstring&) override {
    log.Add(L"browse file " + title);
    return browsedFile;
  }
  void RunItem(const BatchEntry& e) override {
    log.Add(L"run " + e.path + L"|" + e.folder + L"|" + e.args + L"|" + std::to_wstring(e.code));
  }
  void RmTvlFile(const std::wstring& name) override { log.Add(L"RmTvlFile " + name); }
  void Register(const std::wstring& name, const std::wstring& path) override {
    log.Add(L"register " + name + L" " + path);
  }
  void Closed() override { log.Add(L"closed"); }
};

struct BatchEditorFixture : ::testing::Test {
  MemoryFileSystem fs;
  IniFiles files{fs, TestCodePage(), kFolder};
  EventLog log;
  RecordingDialogs dialogs{&log};
  FixedShellFolders folders;
  RecordingHost host{log};
  GlobalOptions options;
  BatchEditor editor{files, dialogs, folders, host, options};

  BatchEditorFixture() { fs.AddFolder(L"C:\\Tovrel"); }
  void AddGroup(const std::wstring& name, const std::string& bytes) { fs.AddFile(kFolder + name + L".tvl", bytes); }
  // Opens the editor on the group of that name.
  void OpenOn(const std::wstring& name) {
    editor.Open();
    const auto& groups = editor.Groups();
    const auto at = std::find(groups.begin(), groups.end(), name);
    ASSERT_NE(at, groups.end()) << name;
    editor.SelectGroup(static_cast<int>(at - groups.begin()));
    log.Take();
  }
  std::string File(const std::wstring& name) const { return fs.Bytes(kFolder + name + L".tvl"); }
  V Paths() const {
    V paths;
    for (const auto& e : editor.Entries()) paths.push_back(e.path);
    return paths;
  }
  bool Closed() { return editor.TakeRedraw().close; }
};

const std::string kTwo =
    "[No.0]\r\nData1=Sleep\r\nData2=\r\nData3=1\r\nData6=0\r\n"
    "[No.1]\r\nData1=C:\\Tools\\a.exe\r\nData2=C:\\Tools\\\r\nData3=/q\r\nData6=112\r\n";

}  // namespace

TEST_F(BatchEditorFixture, GroupListAndReading) {
  AddGroup(L"AutoRun", kTwo);
  AddGroup(L"Morning", kTwo);
  AddGroup(L"autoend", "");             // compared letter for letter: a group of its own
  fs.AddFolder(kFolder + L"Dir.tvl");   // a folder is no batch file
  fs.AddFile(kFolder + L"Notes.txt", "");
  editor.Open();
  EXPECT_EQ(editor.Groups(), (V{kNewGroup, L"AutoRun", L"AutoEnd", L"autoend", L"Morning"}));
  EXPECT_EQ(editor.Group(), 0);
  EXPECT_TRUE(editor.Entries().empty());

  editor.SelectGroup(1);
  ASSERT_EQ(editor.Entries().size(), 2u);
  EXPECT_EQ(editor.Entries()[1], (BatchEntry{L"C:\\Tools\\a.exe", L"C:\\Tools\\", L"/q", 112}));
  EXPECT_EQ(editor.Selected(), 0);
  EXPECT_EQ(editor.Fields().path, L"Sleep");
  editor.SelectEntry(1);
  EXPECT_EQ(editor.Fields(), (BatchFields{L"C:\\Tools\\a.exe", L"C:\\Tools\\", L"/q", 2, 1, true}));
  EXPECT_EQ(editor.Line(1), L"a.exe");
  EXPECT_FALSE(editor.Changed());

  // The launcher settings' ".tvl" path preselects its group; any other path none.
  editor.Open(L".\\Morning.tvl");
  EXPECT_EQ(editor.Groups()[static_cast<size_t>(editor.Group())], L"Morning");
  editor.Open(L".\\Morning.exe");
  EXPECT_EQ(editor.Group(), 0);
}

TEST_F(BatchEditorFixture, UnchangedOkWritesNothingAndARewriteKeepsOnlyTheEntries) {
  AddGroup(L"Tools", kTwo + "[No.3]\r\nData1=never.exe\r\n[Extra]\r\nKey=1\r\n");
  OpenOn(L"Tools");
  editor.Ok();
  EXPECT_TRUE(Closed());
  EXPECT_EQ(fs.replaceCount, 0);
  EXPECT_EQ(log.Take(), (V{L"closed"}));

  OpenOn(L"Tools");
  editor.BoxChanged(BatchBox::Args, L" 2 ");
  editor.Ok();
  EXPECT_TRUE(Closed());
  EXPECT_EQ(File(L"Tools"),
            "[No.0]\r\nData1=Sleep\r\nData2=\r\nData3=2\r\nData6=0\r\n"
            "[No.1]\r\nData1=C:\\Tools\\a.exe\r\nData2=C:\\Tools\\\r\nData3=/q\r\nData6=112\r\n");
}

TEST_F(BatchEditorFixture, RemovingTheOnlyEntryOffersTheFile) {
  AddGroup(L"AutoRun", "[No.0]\r\nData1=C:\\a.exe\r\n");
  // No: the file stays, the list is empty, and OK offers the deletion again.
  OpenOn(L"AutoRun");
  dialogs.answer = kIdNo;
  editor.Remove();
  EXPECT_TRUE(editor.Entries().empty());
  EXPECT_EQ(log.Take(), (V{L"message \"AutoRun.tvl\"を削除しますか？ | ファイルの削除 | 260"}));
  editor.Ok();
  EXPECT_EQ(log.Take(), (V{L"message \"AutoRun.tvl\"を削除しますか？ | ファイルの削除 | 260", L"closed"}));
  EXPECT_TRUE(fs.HasFile(kFolder + L"AutoRun.tvl"));

  // Yes: the file goes, the launcher hears of it, the editor is at the new group.
  OpenOn(L"AutoRun");
  dialogs.answer = kIdYes;
  editor.Remove();
  EXPECT_FALSE(fs.HasFile(kFolder + L"AutoRun.tvl"));
  EXPECT_EQ(editor.Group(), 0);
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(log.Take(), (V{L"message \"AutoRun.tvl\"を削除しますか？ | ファイルの削除 | 260", L"RmTvlFile AutoRun.tvl"}));

  // Nothing to delete: a beep, from "Delete This Group" as from Remove.
  editor.DeleteGroup();
  editor.SelectGroup(1);  // AutoRun, now without a file
  editor.DeleteGroup();
  EXPECT_EQ(log.Take(), (V{L"beep", L"beep"}));
}

TEST_F(BatchEditorFixture, Naming) {
  struct Case {
    std::wstring answer;
    NameVerdict verdict;
    std::wstring name;
  } cases[] = {
      {L"a.b", NameVerdict::Ok, L"a"},
      {L"  Morning  ", NameVerdict::Ok, L"Morning"},
      {L"dir/sub/朝.txt", NameVerdict::Ok, L"朝"},
      {L"a.b.c", NameVerdict::Ok, L"a.b"},
      {L"abc.", NameVerdict::Empty, L""},  // an empty extension leaves no name
      {L"a..b", NameVerdict::Ok, L"a."},   // "a..tvl" is a file like any other
      {L"", NameVerdict::Empty, L""},
      {L"x:y", NameVerdict::Unfit, L"x:y"},
      {L"a?b", NameVerdict::Unfit, L"a?b"},
      {L"a*b|c", NameVerdict::Unfit, L"a*b|c"},
      {L"CON", NameVerdict::Unfit, L"CON"},
      {L"con.txt", NameVerdict::Unfit, L"con"},
      {L"Lpt3", NameVerdict::Unfit, L"Lpt3"},
      {L"COM10", NameVerdict::Ok, L"COM10"},
      {L"CONSOLE", NameVerdict::Ok, L"CONSOLE"},
      {L"a\tb", NameVerdict::Unfit, L"a\tb"},
      {std::wstring(240, L'n'), NameVerdict::Ok, std::wstring(240, L'n')},
      {std::wstring(300, L'n'), NameVerdict::Unfit, std::wstring(300, L'n')},
  };
  for (const auto& c : cases) {
    const GroupName got = NameFromAnswer(c.answer, kFolder, fs);
    EXPECT_EQ(got.verdict, c.verdict) << c.answer;
    EXPECT_EQ(got.name, c.name) << c.answer;
  }
  // A name that fits the component but not the program folder's path.
  EXPECT_EQ(NameFromAnswer(std::wstring(240, L'n'), L"C:\\" + std::wstring(30, L'f') + L"\\", fs).verdict,
            NameVerdict::Unfit);
}

TEST_F(BatchEditorFixture, SavingANewGroup) {
  editor.Open();
  editor.DropFiles({L"C:\\Tools\\a.exe"});
  log.Take();

  // 'x:y' is refused and the editor stays; Cancel of the name box too.
  dialogs.inputAnswer = L"x:y";
  editor.Ok();
  EXPECT_FALSE(Closed());
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 22), L"input 現在の設定に名前を付けて下さい。");
  EXPECT_EQ(lines[1], L"message ファイル名として不適切な文字が含まれています。 | 不適切なファイル名 | 48");
  dialogs.inputAnswer.reset();
  editor.Ok();
  EXPECT_FALSE(Closed());
  EXPECT_EQ(log.Take().size(), 1u);

  // 'a.b' is saved as "a.tvl" and registered in the launcher once written.
  dialogs.inputAnswer = L"a.b";
  dialogs.answer = kIdYes;
  editor.Ok();
  EXPECT_TRUE(Closed());
  lines = log.Take();
  EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 1, lines.end()),
            (V{L"message ランチャーに登録しますか？ | a | 4", L"register a C:\\Tovrel\\a.tvl", L"closed"}));
  EXPECT_EQ(File(L"a"), "[No.0]\r\nData1=C:\\Tools\\a.exe\r\nData2=C:\\Tools\\\r\nData3=\r\nData6=0\r\n");

  // The name of an existing file: overwrite? No stays, Yes writes; no registration.
  editor.Open();
  editor.DropFiles({L"C:\\Tools\\b.exe"});
  log.Take();
  dialogs.answers = {kIdNo};
  editor.Ok();
  EXPECT_FALSE(Closed());
  EXPECT_EQ(log.Take().back(), L"message \"a.tvl\"は存在します。\r\nファイルを上書きしますか？ | 上書き確認 | 4");
  editor.Ok();
  EXPECT_TRUE(Closed());
  EXPECT_EQ(log.Take().back(), L"closed");
  EXPECT_NE(File(L"a").find("b.exe"), std::string::npos);
}

TEST_F(BatchEditorFixture, AFailedSaveIsReportedAndTheEditorStays) {
  editor.Open();
  editor.DropFiles({L"C:\\Tools\\a.exe"});
  fs.failWrites = true;
  dialogs.inputAnswer = L"Tools";
  dialogs.answer = kIdYes;
  log.Take();
  editor.Ok();
  EXPECT_FALSE(Closed());
  EXPECT_EQ(log.Take().back(), L"message \"Tools.tvl\"を保存できませんでした。 | 保存エラー | 48");  // not registered
  EXPECT_EQ(editor.Entries().size(), 1u);

  // A group whose file is a folder fails the same way.
  fs.failWrites = false;
  fs.AddFolder(kFolder + L"Tools.tvl");
  editor.Ok();
  EXPECT_FALSE(Closed());
  EXPECT_EQ(log.Take().back(), L"message \"Tools.tvl\"を保存できませんでした。 | 保存エラー | 48");

  // A read-only group that cannot be deleted says so and keeps its launcher items.
  AddGroup(L"Old", "[No.0]\r\nData1=C:\\a.exe\r\n");
  fs.SetAttributes(kFolder + L"Old.tvl", kAttrReadOnly);
  OpenOn(L"Old");
  editor.DeleteGroup();
  EXPECT_EQ(log.Take().back(), L"message \"Old.tvl\"を削除できませんでした。 | ファイルの削除 | 48");
  EXPECT_TRUE(fs.HasFile(kFolder + L"Old.tvl"));
}

TEST_F(BatchEditorFixture, AnUnreadableGroupIsShownSoAndNeverOverwritten) {
  AddGroup(L"Tools", kTwo);
  fs.unreadable.insert(kFolder + L"Tools.tvl");
  OpenOn(L"Tools");
  EXPECT_TRUE(editor.Unreadable());
  EXPECT_EQ(editor.Info(), L" \"Tools.tvl\"を読み込めません。");
  editor.New(false, false);
  editor.BoxChanged(BatchBox::Path, L"C:\\x.exe");
  editor.DropFiles({L"C:\\y.exe"});
  EXPECT_TRUE(editor.Entries().empty());
  EXPECT_EQ(editor.Fields(), BatchFields{});
  editor.Ok();
  EXPECT_TRUE(Closed());
  EXPECT_EQ(fs.replaceCount, 0);
  EXPECT_EQ(File(L"Tools"), kTwo);

  // AutoRun.tvl as a folder: unreadable too.
  fs.AddFolder(kFolder + L"AutoRun.tvl");
  OpenOn(L"AutoRun");
  EXPECT_TRUE(editor.Unreadable());
}

TEST_F(BatchEditorFixture, ChecksAtOk) {
  struct Case {
    std::wstring path;
    std::wstring message;
  } cases[] = {
      {L"C:\\Tools\\b.tvl", L"無限ループに陥る可能性があるので、tvlファイルは登録できません。"},
      {L"x.TVL", L"無限ループに陥る可能性があるので、tvlファイルは登録できません。"},
      {L"   ", L"実行に必要な情報が不足しています。"},
      {kNewEntryPath, L"実行に必要な情報が不足しています。"},
  };
  for (const auto& c : cases) {
    AddGroup(L"Tools", kTwo);
    OpenOn(L"Tools");
    editor.New(false, false);  // third entry
    editor.BoxChanged(BatchBox::Path, c.path);
    editor.SelectEntry(0);
    log.Take();
    editor.Ok();
    EXPECT_FALSE(Closed()) << c.path;
    EXPECT_EQ(log.Take(), (V{L"message " + c.message + L" | 登録エラー | 0"})) << c.path;
    EXPECT_EQ(editor.Selected(), 2) << c.path;
    EXPECT_EQ(File(L"Tools"), kTwo);
  }
}

TEST_F(BatchEditorFixture, AddingEntries) {
  editor.Open();
  // A screen saver runs with /s, from a drop as from typing with nothing selected.
  editor.DropFiles({L"C:\\Win\\b.SCR", L"C:\\Tools\\A.exe"});
  EXPECT_EQ(Paths(), (V{L"C:\\Tools\\A.exe", L"C:\\Win\\b.SCR"}));  // sorted
  EXPECT_EQ(editor.Entries()[1].args, L"/s");
  EXPECT_EQ(editor.Entries()[1].folder, L"C:\\Win\\");
  editor.SelectEntry(-1);
  editor.BoxChanged(BatchBox::Path, L"c.scr");
  EXPECT_EQ(editor.Entries()[2], (BatchEntry{L"c.scr", L"", L"/s", 0}));
  EXPECT_EQ(editor.Selected(), 2);
  editor.DropFiles({});
  EXPECT_EQ(log.Take(), (V{L"beep"}));

  // Relative paths when the option is on; "New" with the browse option.
  options.relativePath = true;
  options.openDialog = true;
  host.browsedFile = L"C:\\Tovrel\\tools\\d.exe";
  editor.New(false, false);
  EXPECT_EQ(log.Take(), (V{L"browse file 登録アイテムの参照"}));
  EXPECT_EQ(editor.Entries()[3], (BatchEntry{L".\\tools\\d.exe", L".\\tools\\", L"", 0}));
  editor.New(true, false);  // Shift or the right button alone: no browsing
  editor.New(false, true);
  EXPECT_EQ(log.Take(), V{});
  editor.New(true, true);  // both: as without
  EXPECT_EQ(log.Take(), (V{L"browse file 登録アイテムの参照"}));
  EXPECT_EQ(editor.Entries()[4].path, kNewEntryPath);

  // A shorthand folder is expanded in the box and stored, in every box.
  folders.special[5] = L"C:\\Users\\me\\Documents";
  options.relativePath = false;
  for (BatchBox box : {BatchBox::Path, BatchBox::Folder, BatchBox::Args}) {
    editor.BoxChanged(box, L"My\\");
    const BatchFields& f = editor.Fields();
    EXPECT_EQ(box == BatchBox::Path ? f.path : box == BatchBox::Folder ? f.folder : f.args, L"C:\\Users\\me\\Documents\\");
  }
  EXPECT_EQ(editor.Entries()[static_cast<size_t>(editor.Selected())],
            (BatchEntry{L"C:\\Users\\me\\Documents\\", L"C:\\Users\\me\\Documents\\", L"C:\\Users\\me\\Documents\\", 0}));
}

TEST_F(BatchEditorFixture, FieldsLaunchCodeClearAndLineBreaks) {
  AddGroup(L"Tools", kTwo);
  OpenOn(L"Tools");
  editor.SelectEntry(1);
  editor.LaunchCodeChanged(1, 2, false);
  EXPECT_EQ(editor.Entries()[1].code, 21);
  editor.BoxChanged(BatchBox::Args, L"one\r\ntwo\nthree");
  editor.Clear();
  EXPECT_EQ(editor.Entries()[1], (BatchEntry{L"", L"", L"", 0}));
  EXPECT_EQ(editor.Fields(), BatchFields{});
  EXPECT_EQ(editor.Line(1), L"");

  // A value never carries a line break into the file.
  editor.BoxChanged(BatchBox::Path, L"C:\\b.exe");
  editor.BoxChanged(BatchBox::Args, L"one\r\ntwo\nthree");
  editor.Ok();
  EXPECT_NE(File(L"Tools").find("Data3=one two three\r\n"), std::string::npos);
}

TEST_F(BatchEditorFixture, Reordering) {
  const struct {
    int source, drop, count, target;
  } targets[] = {{0, 3, 5, 2}, {3, 0, 5, 0}, {1, 1, 5, -1}, {1, 2, 5, -1}, {2, 4, 5, 3},
                 {4, 0, 5, 0}, {0, 5, 5, -1}, {-1, 2, 5, -1}};
  for (const auto& t : targets)
    EXPECT_EQ(DragTarget(t.source, t.drop, t.count), t.target) << t.source << "→" << t.drop;

  editor.Open();
  editor.DropFiles({L"C:\\0.exe", L"C:\\1.exe", L"C:\\2.exe", L"C:\\3.exe", L"C:\\4.exe"});
  editor.Drag(0, 3);
  EXPECT_EQ(Paths(), (V{L"C:\\1.exe", L"C:\\2.exe", L"C:\\0.exe", L"C:\\3.exe", L"C:\\4.exe"}));
  EXPECT_EQ(editor.Selected(), 2);
  editor.Drag(3, 0);
  EXPECT_EQ(Paths(), (V{L"C:\\3.exe", L"C:\\1.exe", L"C:\\2.exe", L"C:\\0.exe", L"C:\\4.exe"}));

  log.Take();
  editor.SelectEntry(0);
  editor.MoveUp();
  editor.SelectEntry(4);
  editor.MoveDown();
  editor.SelectEntry(-1);
  editor.MoveUp();
  editor.Remove();
  EXPECT_EQ(log.Take(), (V{L"beep", L"beep", L"beep", L"beep"}));
  editor.SelectEntry(3);
  editor.MoveUp();
  EXPECT_EQ(editor.Selected(), 2);
  EXPECT_EQ(Paths()[2], L"C:\\0.exe");
  editor.SelectEntry(4);
  editor.Remove();
  EXPECT_EQ(editor.Selected(), 3);  // the new last one
}

TEST(BatchCommands, ThePathBoxList) {
  EXPECT_EQ(BatchCommandNames(),
            (V{L"Clear Recent Files", L"Clip Board", L"Clip Board+", L"Control Panel", L"Display", L"Key Press", L"Pause",
               L"Recycle Bin", L"ReStart", L"Screen Saver", L"Sleep", L"Terminate App", L"Wait", L"What is Now ?",
               L"WinExit"}));
}

TEST_F(BatchEditorFixture, TestRunInfoAndPathForms) {
  AddGroup(L"Tools", "[No.0]\r\nData1=ReStart\r\nData3=2\r\n[No.1]\r\nData1=Sleep\r\nData3=1\r\n"
                     "[No.2]\r\nData1=C:\\Tovrel\\a.exe\r\nData2=C:\\Tools\\\r\nData6=1\r\n");
  OpenOn(L"Tools");
  EXPECT_EQ(editor.Info(), L" 処理を最初から再実行する [再開回数→ｺﾏﾝﾄﾞﾗｲﾝ引数]");
  editor.TestRun();
  editor.SelectEntry(1);
  editor.TestRun();
  EXPECT_EQ(log.Take(), (V{L"run ReStart||2|0", L"beep"}));

  editor.SelectEntry(2);
  editor.Browse(4);
  EXPECT_EQ(editor.Entries()[2], (BatchEntry{L".\\a.exe", L"..\\Tools\\", L"", 1}));
  EXPECT_EQ(editor.Fields().path, L".\\a.exe");
  editor.Browse(4);
  EXPECT_EQ(editor.Entries()[2], (BatchEntry{L"C:\\Tovrel\\a.exe", L"C:\\Tools\\", L"", 1}));
  editor.SelectEntry(0);  // no separator anywhere: nothing happens
  editor.Browse(4);
  EXPECT_EQ(editor.Entries()[0].path, L"ReStart");

  // Browsing a path: the working folder follows while it is unchanged.
  editor.SelectEntry(2);
  host.browsedFile = L"D:\\x\\b.exe";
  editor.Browse(0);
  EXPECT_EQ(editor.Entries()[2].folder, L"D:\\x\\");
  editor.BoxChanged(BatchBox::Folder, L"E:\\own\\ ");  // the box now differs from the stored "E:\own\"
  editor.Browse(0);
  EXPECT_EQ(editor.Entries()[2].folder, L"E:\\own\\");
  host.browsedFile.clear();  // cancelled
  editor.Browse(0);
  EXPECT_EQ(editor.Entries()[2].path, L"D:\\x\\b.exe");
}

TEST_F(BatchEditorFixture, AThousandEntries) {
  std::string bytes;
  for (int n = 0; n < 1000; ++n)
    bytes += "[No." + std::to_string(n) + "]\r\nData1=C:\\p" + std::to_string(n) + ".exe\r\nData2=\r\nData3=\r\nData6=0\r\n";
  AddGroup(L"Big", bytes);
  OpenOn(L"Big");
  ASSERT_EQ(editor.Entries().size(), 1000u);
  EXPECT_EQ(editor.Line(999), L"p999.exe");
  editor.Drag(999, 0);
  editor.Drag(0, 1000 - 1);  // back, just above the last
  editor.Drag(998, 999);     // nothing: onto the next one
  editor.MoveDown();
  editor.Ok();
  EXPECT_EQ(File(L"Big"), bytes);
}
