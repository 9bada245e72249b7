// The extended menu's commands: run a file, the prompt, paths and clearing.
#include <gtest/gtest.h>

#include <set>

#include "core/app/launcher.h"
#include "core/extmenu/ext_commands.h"
#include "support/machine.h"
#include "support/simple_collation.h"

using namespace core;
using namespace testing_support;

namespace {

using V = std::vector<std::wstring>;

TEST(ExtCommandsRules, PathForms) {
  MemoryFileSystem fs;
  fs.AddFolder(L"C:\\Data");
  fs.AddFile(L"C:\\Data\\b.txt", "");
  fs.AddFile(L"C:\\Data\\A.log", "");
  fs.AddFile(L"C:\\Data\\noext", "");
  const V dropped{L"C:\\Data\\b.txt", L"C:\\Data", L"C:\\Data\\A.log", L"C:\\Data\\noext"};
  struct Case {
    int form;
    std::wstring text;
  } cases[] = {
      {0, L"C:\\Data\r\nC:\\Data\\A.log\r\nC:\\Data\\b.txt\r\nC:\\Data\\noext"},
      {1, L"\\Data\r\nA.log\r\nb.txt\r\nnoext"},
      {2, L"Data\r\nA\r\nb\r\nnoext"},
      {4, L"C:\\Data\\\r\nC:\\Data\\\r\nC:\\Data\\\r\nC:\\Data\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathsText(dropped, c.form, fs), c.text) << c.form;
  EXPECT_EQ(PromptCommand(5), L"CMD.EXE");
  EXPECT_EQ(PromptCommand(4), L"CMD.EXE");
  EXPECT_EQ(PromptCommand(3), L"COMMAND.COM");
  EXPECT_EQ(PromptCommand(1), L"COMMAND.COM");
}

// The dialogs, the clipboard's contents and the current folder, into the log.
struct Desk : FilePicker, ClipboardContents, CurrentFolder, FolderBrowser, ProcessPort {
  RecordingMachine& m;
  std::wstring picked, browsed, current = L"D:\\Work\\Sub";
  std::optional<std::wstring> clipText;
  std::set<std::wstring> unreachable;  // folders that cannot be made current
  explicit Desk(RecordingMachine& machine) : m(machine) {}
  std::wstring Open(const std::wstring& title, const std::wstring& filter) override {
    std::wstring shown = filter;
    for (auto& c : shown)
      if (c == L'\0') c = L'|';
    m.log.Add(L"open " + title + L" [" + shown + L"]");
    return picked;
  }
  std::wstring Browse(const std::wstring& title) override {
    m.log.Add(L"browse " + title);
    return browsed;
  }
  std::optional<std::wstring> Text() override { return clipText; }
  bool Empty() override {
    m.log.Add(L"clipboard empty");
    return true;
  }
  std::wstring Get() override { return current; }
  LaunchResult ShellX(const std::wstring&, int, int, bool) override { return LaunchResult::Started; }
  bool StartProcess(const std::wstring& line) override {
    m.log.Add(L"start " + line);
    return true;
  }
  bool Explore(const std::wstring&, int) override { return true; }
  bool SetCurrentFolder(const std::wstring& folder) override {
    m.log.Add(L"cd " + folder);
    return unreachable.count(folder) == 0;
  }
};


struct ExtFixture : ::testing::Test {
  RecordingMachine m;
  Desk desk{m};
  NullView view;
  SimpleCollation collation;
  IniFiles files{m.fs, TestCodePage(), L"C:\\Tovrel\\"};
  std::unique_ptr<Launcher> launcher;
  std::unique_ptr<ExtCommands> ext;

  ExtFixture() {
    m.fs.AddFolder(L"C:\\Tovrel");
    m.fs.AddFolder(L"C:\\Data");
    m.fs.AddFile(L"C:\\Data\\b.txt", "");
    m.fs.AddFile(L"C:\\Data\\a.txt", "");
    m.fs.AddFolder(L"E:\\Other");
    m.fs.AddFile(L"E:\\Other\\c.txt", "");
  }
  void Start(const std::string& global = "[Option]\r\nVersion=3.35\r\nHide=True\r\n") {
    m.fs.AddFile(L"C:\\Tovrel\\Global.ini", global);
    launcher = std::make_unique<Launcher>(LauncherPorts{m.Exec(), m, m, m, m, m, m.folders, collation}, view, files,
                                          L"C:\\Tovrel\\tovrel.exe", true);
    ext = std::make_unique<ExtCommands>(
        *launcher, ExtCommandPorts{m.fs, m.dialogs, m.clipboard, desk, desk, desk, desk, desk}, 5);
    launcher->Attach(nullptr, ext.get());
    launcher->Start();
    m.log.Clear();
  }
  void Drop(const std::wstring& dropped) { launcher->State().droppedFiles = dropped; }
  V Take() { return m.log.Take(); }
  MenuEntry Entry(Command command, int index = -1) {
    MenuEntry e = MakeEntry(EntryKind::Command, index, L"");
    e.command = command;
    return e;
  }
};

TEST_F(ExtFixture, RunFileWithAndWithoutDrops) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nRelativePath=True\r\n[Filter]\r\nLine0=Text\r\nLine1=*.txt\r\n");
  desk.picked = L"";
  launcher->RunCommand(Entry(Command::RunFile));
  EXPECT_EQ(Take(), V{L"open ファイル名を指定して実行 [Text|*.txt|]"});

  // Relative paths on: the dropped paths are put in order first.
  desk.picked = L"C:\\Tools\\viewer.exe";
  Drop(L" \"C:\\Data\\b.txt\" \"C:\\Data\\a.txt\"");
  launcher->RunCommand(Entry(Command::RunFile));
  // Run in the chosen file's folder, with the dropped paths.
  EXPECT_EQ(Take(), (V{L"open ファイル名を指定して実行 [Text|*.txt|]", L"cd C:\\Tools\\",
                       L"shell C:\\Tools\\viewer.exe \"C:\\Data\\a.txt\" \"C:\\Data\\b.txt\" #1", L"cd C:\\Tovrel\\"}));
}

TEST_F(ExtFixture, RunFileKeepsTheDropOrderWithAbsolutePaths) {
  Start();
  desk.picked = L"C:\\Tools\\viewer.exe";
  Drop(L" \"C:\\Data\\b.txt\" \"C:\\Data\\a.txt\"");
  launcher->RunCommand(Entry(Command::RunFile));
  const V log = Take();
  EXPECT_EQ(log.at(2), L"shell C:\\Tools\\viewer.exe \"C:\\Data\\b.txt\" \"C:\\Data\\a.txt\" #1");
}

TEST_F(ExtFixture, PromptFolders) {
  struct Case {
    const char* name;
    std::string global;
    std::wstring dropped, browsed;
    std::set<std::wstring> unreachable;
    std::deque<int> answers;
    V log;
  } cases[] = {
      {"no drops: the root of the current folder", "", L"", L"", {}, {}, {L"cd D:\\", L"start CMD.EXE", L"cd C:\\Tovrel\\"}},
      {"two drops, Yes: one prompt each, in sorted order", "", L" \"E:\\Other\\c.txt\" \"C:\\Data\\a.txt\"", L"", {},
       {kIdYes},
       {L"cd D:\\", L"cd C:\\Data\\", L"start CMD.EXE", L"cd E:\\Other\\", L"start CMD.EXE", L"cd C:\\Tovrel\\"}},
      {"two drops, No: the first dropped only", "", L" \"E:\\Other\\c.txt\" \"C:\\Data\\a.txt\"", L"", {}, {kIdNo},
       {L"cd D:\\", L"cd E:\\Other\\", L"start CMD.EXE", L"cd C:\\Tovrel\\"}},
      {"two drops, Cancel", "", L" \"E:\\Other\\c.txt\" \"C:\\Data\\a.txt\"", L"", {}, {kIdCancel},
       {L"cd D:\\", L"cd C:\\Tovrel\\"}},
      {"an unreachable folder, Yes: the start folder", "", L" \"C:\\Data\\a.txt\"", L"", {L"C:\\Data\\"}, {kIdYes},
       {L"cd D:\\", L"cd C:\\Data\\", L"cd D:\\", L"start CMD.EXE", L"cd C:\\Tovrel\\"}},
      {"an unreachable folder, No: skipped", "", L" \"C:\\Data\\a.txt\" \"E:\\Other\\c.txt\"", L"", {L"C:\\Data\\"},
       {kIdYes, kIdNo},
       {L"cd D:\\", L"cd C:\\Data\\", L"cd E:\\Other\\", L"start CMD.EXE", L"cd C:\\Tovrel\\"}},
      {"MS-DOS option: a chosen folder", "[ExMenu]\r\nMS-DOS=True\r\n", L"", L"E:\\Other", {}, {},
       {L"cd D:\\", L"browse MS-DOSプロンプトの開始フォルダを指定して下さい。", L"cd E:\\Other\\", L"start CMD.EXE",
        L"cd C:\\Tovrel\\"}},
      {"MS-DOS option: cancelled", "[ExMenu]\r\nMS-DOS=True\r\n", L"", L"", {}, {},
       {L"cd D:\\", L"browse MS-DOSプロンプトの開始フォルダを指定して下さい。", L"cd C:\\Tovrel\\"}},
      {"MS-DOS option: unreachable, No", "[ExMenu]\r\nMS-DOS=True\r\n", L"", L"E:\\Other", {L"E:\\Other\\"},
       {kIdNo},
       {L"cd D:\\", L"browse MS-DOSプロンプトの開始フォルダを指定して下さい。", L"cd E:\\Other\\", L"cd C:\\Tovrel\\"}},
  };
  for (const auto& c : cases) {
    Start("[Option]\r\nVersion=3.35\r\nHide=True\r\n" + c.global);
    desk.browsed = c.browsed;
    desk.unreachable = c.unreachable;
    m.dialogs.answers = c.answers;
    Drop(c.dropped);
    launcher->RunCommand(Entry(Command::Dos));
    EXPECT_EQ(Take(), c.log) << c.name;
  }
  // The questions as they are asked.
  EXPECT_EQ(m.dialogs.shown[0].text, L"複数のMS-DOSプロンプトを開きますか？");
  EXPECT_EQ(m.dialogs.shown[0].caption, L"確認");
  EXPECT_EQ(m.dialogs.shown[0].style, kMbYesNoCancel | kMbIconQuestion);
  EXPECT_EQ(m.dialogs.shown[3].text, L"指定フォルダに移動出来ません。\r\nMS-DOSプロンプトを開きますか？");
  EXPECT_EQ(m.dialogs.shown[3].caption, L"C:\\Data\\");
  EXPECT_EQ(m.dialogs.shown.back().style, kMbYesNo | kMbIconExclamation);
}

TEST_F(ExtFixture, CopyPathsWithoutDrops) {
  Start("[Option]\r\nVersion=3.35\r\nHide=True\r\nNoMessage=True\r\n");
  struct Case {
    int form;
    std::wstring picked, browsed;
    V texts;
  } cases[] = {
      {0, L"C:\\Data\\a.txt", L"", {L"C:\\Data\\a.txt"}},
      {1, L"C:\\Data\\a.txt", L"", {L"a.txt"}},
      {2, L"C:\\Data\\a.txt", L"", {L"a"}},
      {4, L"", L"C:\\Data", {L"C:\\Data\\"}},
      {0, L"", L"", {}},  // cancelled: nothing is copied
      {4, L"", L"", {}},
  };
  for (const auto& c : cases) {
    m.clipboard.texts.clear();
    desk.picked = c.picked;
    desk.browsed = c.browsed;
    launcher->RunCommand(Entry(Command::ClipCopy, c.form));
    EXPECT_EQ(m.clipboard.texts, c.texts) << c.form;
  }
  EXPECT_EQ(Take()[0], L"open パスを取得したいファイルを選択して下さい。 [全てのファイル(*.*)|]");
  EXPECT_TRUE(m.dialogs.shown.empty());
}

TEST_F(ExtFixture, CopyDroppedPathsAndClearTheClipboard) {
  Start();
  Drop(L" \"C:\\Data\\b.txt\" \"C:\\Data\"");
  launcher->RunCommand(Entry(Command::ClipCopy, 1));
  EXPECT_EQ(m.clipboard.texts, V{L"\\Data\r\nb.txt"});
  EXPECT_EQ(m.dialogs.shown.back().text, L"\\Data\r\nb.txt\r\rをクリップボードにコピーしました。");
  Drop(L"");

  // Text kept: a picture-only clipboard ends up with an empty text.
  m.clipboard.texts.clear();
  desk.clipText.reset();
  launcher->RunCommand(Entry(Command::ClipClear, 0));
  EXPECT_EQ(m.clipboard.texts, V{L""});
  EXPECT_EQ(m.dialogs.shown.back().text, L"クリップボード内のテキスト形式以外のデータを消去しました。");
  desk.clipText = L"keep";
  launcher->RunCommand(Entry(Command::ClipClear, 0));
  EXPECT_EQ(m.clipboard.texts.back(), L"keep");

  launcher->RunCommand(Entry(Command::ClipClear, 1));
  EXPECT_EQ(Take(), V{L"clipboard empty"});
  EXPECT_EQ(m.dialogs.shown.back().text, L"クリップボード内の全てのデータを消去しました。");
  EXPECT_EQ(m.dialogs.shown.back().caption, kProgramTitle);
}

TEST_F(ExtFixture, SwapAndBack) {
  Start();
  MenuEntry swap = Entry(Command::Swap);
  launcher->RunCommand(swap);
  EXPECT_TRUE(m.swapped);
  swap.checked = true;
  launcher->RunCommand(swap);
  EXPECT_FALSE(m.swapped);
  // Swapped at the end: the buttons are as they were at start.
  launcher->RunCommand(Entry(Command::Swap));
  launcher->End(true);
  EXPECT_FALSE(m.swapped);
}

}  // namespace

namespace {

// The commands over a host of their own.
struct ExtHostFake : ExtCommandsHost {
  RecordingMachine& m;
  GlobalOptions options;
  std::wstring dropped;
  explicit ExtHostFake(RecordingMachine& machine) : m(machine) {}
  const GlobalOptions& Options() override { return options; }
  std::wstring ProgramFolder() override { return L"C:\\Tovrel\\"; }
  std::wstring& DroppedFiles() override { return dropped; }
  void RunItem(const std::wstring& path, const std::wstring& folder, const std::wstring& arguments, int code) override {
    m.log.Add(L"run " + path + L" in " + folder + L" with" + arguments + L" #" + std::to_wstring(code));
  }
};

TEST(ExtCommandsOverAHost, RunFilePutsTheHostsDropsInOrderForTheItemItRuns) {
  RecordingMachine m;
  m.fs.AddFolder(L"C:\\Data");
  m.fs.AddFile(L"C:\\Data\\b.txt", "");
  m.fs.AddFile(L"C:\\Data\\a.txt", "");
  Desk desk{m};
  ExtHostFake host{m};
  ExtCommands ext(host, ExtCommandPorts{m.fs, m.dialogs, m.clipboard, desk, desk, desk, desk, desk}, 5);
  desk.picked = L"C:\\Tools\\viewer.exe";
  host.options.filterText = L"";
  host.dropped = L" \"C:\\Data\\b.txt\" \"C:\\Data\\a.txt\"";
  ext.RunFile();
  EXPECT_EQ(m.log.lines.back(), L"run C:\\Tools\\viewer.exe in C:\\Tools\\ with \"C:\\Data\\b.txt\" \"C:\\Data\\a.txt\" #0");
  // With relative paths the host's own list is sorted: the dispatcher reads it there.
  host.options.relativePath = true;
  ext.RunFile();
  EXPECT_EQ(host.dropped, L" \"C:\\Data\\a.txt\" \"C:\\Data\\b.txt\"");
  EXPECT_EQ(m.log.lines.back(), L"run C:\\Tools\\viewer.exe in C:\\Tools\\ with \"C:\\Data\\a.txt\" \"C:\\Data\\b.txt\" #0");

  // The prompt leaves the program's folder current again.
  m.log.Clear();
  host.dropped.clear();
  ext.Prompt();
  EXPECT_EQ(m.log.lines, (V{L"cd D:\\", L"start CMD.EXE", L"cd C:\\Tovrel\\"}));
}

}  // namespace
