#include <gtest/gtest.h>

#include "core/exec/commands.h"
#include "core/exec/dispatcher.h"
#include "core/exec/shell_ex.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"
#include "support/exec_fakes.h"
#include "support/test_codepage.h"

using namespace core;
using namespace testing_support;

namespace {

using Log = EventLog;

// One object stands in for five port interfaces and is passed into several DispatchPorts slots, so
// all these calls land in the same log, each line starting with a verb such as shellx, start, cd
// or fileop. Only ShellX and Explore can be made to fail; StartProcess, SetCurrentFolder and
// SetText report success every time.
struct LoggingPorts : ProcessPort, ShellPort, CommandSeams, ShellFileOps, Clipboard {
  Log& log;
  // When false, ShellX answers Failed and Explore answers false, whatever launch holds.
  bool launchWorks = true;
  LaunchResult launch = LaunchResult::Started;  // what ShellX answers while launches work
  explicit LoggingPorts(Log& l) : log(l) {}
  // Logs the line, the show number and the priority, appending " wait" only when asked; item code
  // 21 on C:\Tools\tool.exe, for example, logs "shellx C:\Tools\tool.exe | 2 2".
  LaunchResult ShellX(const std::wstring& line, int show, int priority, bool wait) override {
    log.Add(L"shellx " + line + L" | " + std::to_wstring(show) + L" " + std::to_wstring(priority) +
            (wait ? L" wait" : L""));
    return launchWorks ? launch : LaunchResult::Failed;
  }
  bool StartProcess(const std::wstring& line) override {
    log.Add(L"start " + line);
    return true;
  }
  bool Explore(const std::wstring& folder, int show) override {
    log.Add(L"explore " + folder + L" | " + std::to_wstring(show));
    return launchWorks;
  }
  bool SetCurrentFolder(const std::wstring& folder) override {
    log.Add(L"cd " + folder);
    return true;
  }
  void EmptyRecycleBin() override { log.Add(L"empty bin"); }
  void ClearRecentDocuments() override { log.Add(L"clear recent"); }
  void StartScreenSaver() override { log.Add(L"screen saver"); }
  void KeyPress(const std::wstring& mask, const std::wstring& keys) override {
    log.Add(L"keypress " + mask + L" | " + keys);
  }
  void TerminateApp(const std::wstring& program, int n) override {
    log.Add(L"terminate " + program + L" | " + std::to_wstring(n));
  }
  void RunBatch(const std::wstring& file, bool terminate, int n) override {
    log.Add(L"batch " + file + (terminate ? L" terminate " : L" normal ") + std::to_wstring(n));
  }
  void SetResolution(const std::wstring& arguments) override { log.Add(L"display " + arguments); }
  // The kind is logged as its integer value, then the flags, the destination and each source after
  // a blank, so two files dropped on C:\App read "fileop 1 577 | C:\App | C:\Data\a.txt
  // C:\Data\b.txt".
  void Run(FileOpKind kind, uint32_t flags, const std::vector<std::wstring>& sources,
           const std::wstring& destination) override {
    std::wstring line = L"fileop " + std::to_wstring(static_cast<int>(kind)) + L" " + std::to_wstring(flags) +
                        L" | " + destination + L" |";
    for (const auto& s : sources) line += L" " + s;
    log.Add(line);
  }
  bool SetText(const std::wstring& text) override {
    log.Add(L"clipboard [" + text + L"]");
    return true;
  }
};

// Every fake shares log. The Dispatcher is handed state, and tests change its fields after
// construction, such as batchProcess and droppedFiles, expecting RunItem to see them.
struct DispatcherFixture : ::testing::Test {
  Log log;
  MemoryFileSystem fs;
  RecordingDialogs dialogs{&log};
  LoggingPorts ports{log};
  RecordingKeyboard keyboard{log};
  RecordingDesktop desktop{log};
  DispatchState state;
  Dispatcher dispatcher{DispatchPorts{fs, TestCodePage(), dialogs, ports, ports, ports, desktop, keyboard, ports, ports},
                        state};
  DispatcherFixture() {
    // Logging the desktop's event pump shows where Clip Board+ yields: "events" sits between
    // bringing the window forward and sending keys.
    desktop.onDoEvents = [this] { log.Add(L"events"); };
    // Launches end by changing back to this folder exactly as written, trailing backslash
    // included.
    state.programFolder = L"C:\\App\\";
    state.programFile = L"C:\\App\\tovrel.exe";
    state.title = L"Tovrel Ver.3.35";
    // Appears as "front 42" when Clip Board+ brings this window forward before sending its keys.
    state.lastActiveWindow = 42;
    fs.AddFolder(L"C:\\App");
    fs.AddFile(L"C:\\App\\tovrel.exe", "");
    fs.AddFolder(L"C:\\Data");
    fs.AddFile(L"C:\\Data\\a.txt", "");
    fs.AddFile(L"C:\\Data\\b.txt", "");
    fs.AddFile(L"C:\\Tools\\tool.exe", "");
    // Stored as code-page bytes, so a Clip Board item naming this file has to read it and convert
    // it back to the text it copies.
    fs.AddFile(L"C:\\Data\\note.txt", TestCodePage().ToBytes(L"メモ\r\n"));
  }
  // Clears first so the returned lines hold only this run. The code defaults to 0, which yields
  // show 1 and priority 0 in launch lines.
  std::vector<std::wstring> Run(const std::wstring& path, const std::wstring& folder, const std::wstring& args,
                                int code = 0) {
    log.lines.clear();
    dispatcher.RunItem(path, folder, args, code);
    return log.Take();
  }
};

using V = std::vector<std::wstring>;
// The failure report a failed launch ends with, whether ShellX or Explore failed and whatever
// noMessage says.
const std::wstring kLaunchError =
    L"message 関連付けられたアプリケーションがないか、\r\nあるいはファイルが見つかりません。 | アイテムの実行エラー | 16";

}  // namespace

// Each row pairs path, working folder and arguments with the exact log. Blank folder text is
// copied to the clipboard verbatim, but empty text copies nothing. Terminate App reads its count
// from the folder, taking 1 for empty or non-numeric text and rounding halves to even (2.5 gives
// 2, 3.5 gives 4). A .TVL argument turns it into a batch run, whatever the case. A .cpl path
// passes only its file name, adding a comma before the arguments unless one is there. The last
// rows produce no event at all.
TEST_F(DispatcherFixture, CommandsDoWhatTheirRowSays) {
  struct Case {
    const wchar_t *path, *folder, *args;
    V expected;
  } cases[] = {
      {L"", L"x", L"y", {}},
      {L"Clip Board", L"", L"", {}},
      {L"Clip Board", L"   ", L"", {L"clipboard [   ]", L"message    \r\rをクリップボードにコピーしました。 | Tovrel Ver.3.35 | 0"}},
      {L"Clip Board", L"", L"C:\\Data\\note.txt",
       {L"clipboard [メモ\r\n]", L"message メモ\r\n\r\rをクリップボードにコピーしました。 | Tovrel Ver.3.35 | 0"}},
      {L"Clip Board+", L"text", L"",
       {L"clipboard [text]", L"front 42", L"events", L"key 17 down", L"key 86 down", L"key 86 up", L"key 17 up"}},
      {L"Key Press", L"Ctrl", L"c", {L"keypress Ctrl | c"}},
      {L"Terminate App", L"", L"C:\\Tools\\tool.exe", {L"terminate C:\\Tools\\tool.exe | 1"}},
      {L"Terminate App", L"abc", L"x.exe", {L"terminate x.exe | 1"}},
      {L"Terminate App", L"0", L"x.exe", {L"terminate x.exe | 0"}},
      {L"Terminate App", L"2.5", L"x.exe", {L"terminate x.exe | 2"}},
      {L"Terminate App", L"3.5", L"x.exe", {L"terminate x.exe | 4"}},
      {L"Terminate App", L"2", L"C:\\B\\Job.TVL", {L"batch C:\\B\\Job.TVL terminate 2"}},
      {L"Control Panel", L"", L"", {L"start RUNDLL32.EXE SHELL32.DLL,Control_RunDLL"}},
      {L"Control Panel", L"", L"desk.cpl,,1", {L"start RUNDLL32.EXE SHELL32.DLL,Control_RunDLL desk.cpl,,1"}},
      {L"C:\\Windows\\System32\\main.cpl", L"", L"@1",
       {L"start RUNDLL32.EXE SHELL32.DLL,Control_RunDLL main.cpl,@1"}},
      {L"C:\\Windows\\System32\\main.cpl", L"", L",@1",
       {L"start RUNDLL32.EXE SHELL32.DLL,Control_RunDLL main.cpl,@1"}},
      {L"Display", L"", L"800,600,16", {L"display 800,600,16"}},
      {L"C:\\B\\Job.tvl", L"x", L"other", {L"cd C:\\App\\", L"shellx C:\\App\\tovrel.exe C:\\B\\Job.tvl | 1 0", L"cd C:\\App\\"}},
      {L"Screen Saver", L"", L"", {L"screen saver"}},
      {L"Recycle Bin", L"", L"", {L"start explorer.exe /root,::{645FF040-5081-101B-9F08-00AA002F954E}"}},
      {L"Recycle Bin", L"", L"EMPTY", {L"empty bin"}},
      {L"What is Now ?", L"", L"", {L"now"}},
      {L"Clear Recent Files", L"", L"",
       {L"clear recent", L"message \"ｽﾀｰﾄﾒﾆｭｰ\"-\"最近使ったﾌｧｲﾙ\"\r\nの履歴を消去しました。 | Tovrel Ver.3.35 | 0"}},
      {L"Nothing", L"", L"", {}},
      {L"Sleep", L"", L"1", {}},
      {L"Pause", L"", L"", {}},
      {L"Wait", L"", L"", {}},
      {L"WinExit", L"", L"0", {}},
      {L"区切り線です。", L"", L"", {}},
  };
  // Streaming path and arguments names the failing row.
  for (const auto& c : cases) EXPECT_EQ(Run(c.path, c.folder, c.args), c.expected) << c.path << L"|" << c.args;
}

// Across these rows the ones digit of the code plus one gives the show number and the tens digit
// gives the priority: 21 gives "2 2", 112 gives "3 1". An empty folder means the item's own folder
// with a backslash added. A given folder is used as written, and ".\work" leads to the program
// folder. A URL's folder change is to an empty folder.
TEST_F(DispatcherFixture, GeneralLaunchChoosesFolderLineAndWait) {
  struct Case {
    const wchar_t *path, *folder, *args;
    int code;
    bool batch;
    V expected;
  } cases[] = {
      {L"C:\\Tools\\tool.exe", L"", L"-x", 0, false,
       {L"cd C:\\Tools\\", L"shellx C:\\Tools\\tool.exe -x | 1 0", L"cd C:\\App\\"}},
      {L"C:\\Tools\\tool.exe", L".\\work", L"", 0, false,
       {L"cd C:\\App\\", L"shellx C:\\Tools\\tool.exe | 1 0", L"cd C:\\App\\"}},
      {L"C:\\Tools\\tool.exe", L"D:\\Work", L"", 21, false,
       {L"cd D:\\Work", L"shellx C:\\Tools\\tool.exe | 2 2", L"cd C:\\App\\"}},
      // The hold-back flag waits only in a batch process.
      {L"C:\\Tools\\tool.exe", L"", L"", 112, true,
       {L"cd C:\\Tools\\", L"shellx C:\\Tools\\tool.exe | 3 1 wait", L"cd C:\\App\\"}},
      {L"C:\\Tools\\tool.exe", L"", L"", 112, false,
       {L"cd C:\\Tools\\", L"shellx C:\\Tools\\tool.exe | 3 1", L"cd C:\\App\\"}},
      // Relative items take relative arguments against the program folder.
      {L".\\tool.exe", L"", L"..\\Data\\a.txt", 0, false,
       {L"cd C:\\App\\", L"shellx C:\\App\\tool.exe C:\\Data\\a.txt | 1 0", L"cd C:\\App\\"}},
      {L"C:\\Data", L"", L"E", 10, false, {L"cd C:\\Data\\", L"explore C:\\Data | 1", L"cd C:\\App\\"}},
      {L"C:\\Data\\a.txt", L"", L"e", 0, false,
       {L"cd C:\\Data\\", L"shellx C:\\Data\\a.txt e | 1 0", L"cd C:\\App\\"}},
      {L"http://search.example/?q=", L"", L"a b", 0, false,
       {L"cd ", L"shellx http://search.example/?q=a+b | 1 0", L"cd C:\\App\\"}},
      {L"HTTP://search.example/?q=", L"", L"a b", 0, false,
       {L"cd ", L"shellx HTTP://search.example/?q= a b | 1 0", L"cd C:\\App\\"}},
  };
  for (const auto& c : cases) {
    // The state persists across rows, so batchProcess is set for every one; only the 112 row with
    // batch set adds wait.
    state.batchProcess = c.batch;
    EXPECT_EQ(Run(c.path, c.folder, c.args, c.code), c.expected) << c.path << L"|" << c.args;
  }
}

// A "?" argument opens a prompt. For the http item the answer is trimmed and its words joined with
// '+', so "  a b " becomes a+b. Cancelling still runs the item with no arguments; only Escape held
// down stops the run.
TEST_F(DispatcherFixture, QuestionMarkAsksAndEscCancels) {
  dialogs.inputAnswer = L"  a b ";
  EXPECT_EQ(Run(L"http://search.example/?q=", L"", L"?"),
            (V{L"cd ",
               L"input http://search.example/?q=\r\r続けて渡すパラメータを入力して下さい。\r\n(ESCキーを押すと中止します) | "
               L"パラメータを指定して実行",
               L"shellx http://search.example/?q=a+b | 1 0", L"cd C:\\App\\"}));
  dialogs.inputAnswer = std::nullopt;  // Cancel alone runs with no arguments
  EXPECT_EQ(Run(L"Control Panel", L"", L"?").back(), L"start RUNDLL32.EXE SHELL32.DLL,Control_RunDLL");
  // Escape stays held for both following runs.
  keyboard.keysDown = {kVkEscape};
  // The prompt is the only line, since Control Panel changes no folder.
  EXPECT_EQ(Run(L"Control Panel", L"", L"?").size(), 1u);
  // For a program, the prompt sits between the two folder changes and no launch follows.
  EXPECT_EQ(Run(L"C:\\Tools\\tool.exe", L"", L"?"),
            (V{L"cd C:\\Tools\\",
               L"input C:\\Tools\\tool.exe\r\r続けて渡すパラメータを入力して下さい。\r\n(ESCキーを押すと中止します) | "
               L"パラメータを指定して実行",
               L"cd C:\\App\\"}));
}

// droppedFiles holds quoted paths, each after a blank. A folder item ignores its own arguments and
// logs file operation kind 1. A program gets the quoted list in place of its arguments.
TEST_F(DispatcherFixture, DroppedFilesGoIntoFoldersOrToPrograms) {
  state.droppedFiles = L" \"C:\\Data\\a.txt\" \"C:\\Data\\b.txt\"";
  EXPECT_EQ(Run(L"C:\\App", L"", L"ignored"),
            (V{L"cd C:\\App\\", L"fileop 1 577 | C:\\App | C:\\Data\\a.txt C:\\Data\\b.txt", L"cd C:\\App\\"}));
  // With Control held the kind becomes 2. Control is never released here, so it is still down for
  // the program and batch runs that follow.
  keyboard.keysDown = {kVkControl};
  EXPECT_EQ(Run(L"C:\\App", L"", L""),
            (V{L"cd C:\\App\\", L"fileop 2 577 | C:\\App | C:\\Data\\a.txt C:\\Data\\b.txt", L"cd C:\\App\\"}));
  EXPECT_EQ(Run(L"C:\\Tools\\tool.exe", L"", L"-x", 1),
            (V{L"cd C:\\Tools\\", L"shellx C:\\Tools\\tool.exe \"C:\\Data\\a.txt\" \"C:\\Data\\b.txt\" | 2 0",
               L"cd C:\\App\\"}));
  // A batch file chosen for dropped files starts the program with them.
  EXPECT_EQ(Run(L"C:\\B\\Job.tvl", L"", L""),
            (V{L"cd C:\\App\\", L"shellx C:\\App\\tovrel.exe \"C:\\Data\\a.txt\" \"C:\\Data\\b.txt\" | 1 0",
               L"cd C:\\App\\"}));
  // With Shift held, Recycle Bin hands the dropped files to a kind 3 file operation with no
  // destination and no folder change.
  keyboard.keysDown = {kVkShift};
  EXPECT_EQ(Run(L"Recycle Bin", L"", L""), (V{L"fileop 3 577 |  | C:\\Data\\a.txt C:\\Data\\b.txt"}));
  state.droppedFiles.clear();
  // With nothing dropped, Shift or the right button alone empties the bin, where no key held
  // starts explorer.exe instead.
  EXPECT_EQ(Run(L"Recycle Bin", L"", L""), (V{L"empty bin"}));
  keyboard.keysDown = {kVkRButton};
  EXPECT_EQ(Run(L"Recycle Bin", L"", L""), (V{L"empty bin"}));
}

// A hidden file is launched as a file: dropped paths become its arguments, and "e" is passed on
// rather than calling Explore.
TEST_F(DispatcherFixture, HiddenFilesAreNotFolders) {
  fs.AddFile(L"C:\\Data\\hidden.exe", "", kAttrHidden);
  state.droppedFiles = L" \"C:\\Data\\a.txt\"";
  EXPECT_EQ(Run(L"C:\\Data\\hidden.exe", L"", L"").at(1), L"shellx C:\\Data\\hidden.exe \"C:\\Data\\a.txt\" | 1 0");
  state.droppedFiles.clear();
  EXPECT_EQ(Run(L"C:\\Data\\hidden.exe", L"", L"e").at(1), L"shellx C:\\Data\\hidden.exe e | 1 0");
}

// noMessage silences the confirmations of Clip Board and Clear Recent Files but never the launch
// failure report, for ShellX and Explore alike.
TEST_F(DispatcherFixture, FailedLaunchesSayTheyFailedWhateverNoMessage) {
  ports.launchWorks = false;
  state.noMessage = true;
  EXPECT_EQ(Run(L"C:\\nothing.exe", L"", L"").back(), kLaunchError);
  EXPECT_EQ(Run(L"C:\\Data", L"", L"e").back(), kLaunchError);
  EXPECT_EQ(Run(L"Clip Board", L"quiet", L""), (V{L"clipboard [quiet]"}));
  EXPECT_EQ(Run(L"Clear Recent Files", L"", L""), (V{L"clear recent"}));
}

// FindCommand matches names case-sensitively, so "nothing" finds no row. Nothing has launcher true
// and batch false, while Sleep has launcher false.
TEST(CommandSet, TableDescriptionsAndConversion) {
  ASSERT_NE(FindCommand(L"Nothing"), nullptr);
  EXPECT_TRUE(FindCommand(L"Nothing")->launcher);
  EXPECT_FALSE(FindCommand(L"Nothing")->batch);
  EXPECT_FALSE(FindCommand(L"Sleep")->launcher);
  EXPECT_EQ(FindCommand(L"nothing"), nullptr);

  MemoryFileSystem fs;
  fs.AddFolder(L"C:\\Data");
  struct Case {
    const wchar_t* path;
    const wchar_t* launcher;
    const wchar_t* batch;
  } cases[] = {
      {L"", L"", L""},
      {L"C:\\x\\a.BAT", L" 実行可能形式ファイル", L" 実行可能形式ファイル [ﾊﾞｯﾁ中断は別ﾌﾟﾛｾｽでﾊﾞｯﾁ実行時のみ有効]"},
      {L"Sleep", L" バッチ処理専用コマンド(使用不可) [処理を指定時間だけ次の処理を遅延]",
       L" 指定した秒数だけ次の処理を遅らせる [ｺﾏﾝﾄﾞﾗｲﾝ引数]"},
      {L"C:\\x\\main.cpl", L" コントロールパネル(またはその項目)を開く", L" コントロールパネル(またはその項目)を開く"},
      {L"C:\\Data", L" フォルダを開く [ｺﾏﾝﾄﾞﾗｲﾝ引数=\"e\"でｴｸｽﾌﾟﾛｰﾗ起動]", L" フォルダを開く [ｺﾏﾝﾄﾞﾗｲﾝ引数=\"e\"でｴｸｽﾌﾟﾛｰﾗ起動]"},
      {L"https://x.jp", L" 関連付けによりURLを実行", L" 関連付けによりURLを実行"},
      {L"HTTP://x", L" 関連付けで実行", L" 関連付けで実行 [ﾊﾞｯﾁ中断は別ﾌﾟﾛｾｽでﾊﾞｯﾁ実行時のみ有効]"},
      {L"ftp://x", L" 関連付けによりFTPを実行", L" 関連付けによりFTPを実行"},
      {L"mailto:me@x", L" デフォルトで使用するメーラーを起動", L" デフォルトで使用するメーラーを起動"},
      {L"C:\\Job.tvl", L" 複数の処理を一括して行う [ｺﾏﾝﾄﾞﾗｲﾝ引数=\"other\"で別ﾌﾟﾛｾｽ]", L" バッチ処理情報ファイル (登録出来ません)"},
  };
  // DescribePath gives each column its own text, each one starting with a blank, and an empty path
  // gives an empty one. Extension matching ignores case, as the .BAT row shows, and for a .tvl
  // path the batch column says it cannot be registered.
  for (const auto& c : cases) {
    EXPECT_EQ(DescribePath(c.path, DescriptionColumn::Launcher, fs), c.launcher) << c.path;
    EXPECT_EQ(DescribePath(c.path, DescriptionColumn::Batch, fs), c.batch) << c.path;
  }

  // ConvertItemPaths with true rewrites paths under app as ".\" paths and others against app with
  // "..". It adds a trailing backslash to the folder and keeps an "?icon=" suffix. With false it
  // turns them back, and the added backslash stays.
  const std::wstring app = L"C:\\App\\";
  Item program{L"t", L"C:\\App\\a.exe", L"C:\\Tools", L"C:\\App\\x.txt", L"", 0, true, L"C:\\App\\i.ico?icon=2"};
  ConvertItemPaths(program, true, app);
  EXPECT_EQ(program, (Item{L"t", L".\\a.exe", L"..\\Tools\\", L".\\x.txt", L"", 0, true, L".\\i.ico?icon=2"}));
  ConvertItemPaths(program, false, app);
  EXPECT_EQ(program.Pth, L"C:\\App\\a.exe");
  EXPECT_EQ(program.Wdr, L"C:\\Tools\\");
  // For Key Press, Cdl stays as written, while the icon is still made relative.
  Item keys{L"k", L"Key Press", L"Ctrl", L"C:\\App\\a.txt", L"", 0, true, L"C:\\App\\i.ico"};
  ConvertItemPaths(keys, true, app);
  EXPECT_EQ(keys.Cdl, L"C:\\App\\a.txt");
  EXPECT_EQ(keys.Ico, L".\\i.ico");
  // Clip Board leaves Wdr as written but converts Cdl.
  Item clip{L"c", L"Clip Board", L"C:\\App\\kept", L"C:\\App\\a.txt", L"", 0, true, L"既定?icon=0"};
  ConvertItemPaths(clip, true, app);
  EXPECT_EQ(clip.Wdr, L"C:\\App\\kept");
  EXPECT_EQ(clip.Cdl, L".\\a.txt");
  // A Display item keeps even its icon path absolute.
  Item display{L"d", L"Display", L"", L"C:\\App\\x", L"", 0, true, L"C:\\App\\i.ico"};
  ConvertItemPaths(display, true, app);
  EXPECT_EQ(display.Ico, L"C:\\App\\i.ico");
}

// PlanShellX trims the line into commandLine, keeps the show number, and takes the longest leading
// part that exists as the program, the rest becoming parameters. In these rows mask gains 0x40
// whenever priority is nonzero or wait is set. Priorities 1 and 2 give classes 0x40 and 0x80,
// while 0 and 3 give none. fallbackLine quotes the chosen program and appends the rest. A rooted
// missing path containing blanks sets nothingToStart instead.
TEST(ShellXPlan, SplitsByWhatExistsAndNeverHandsOnAPieceOfAMissingPath) {
  MemoryFileSystem fs;
  fs.AddFolder(L"C:\\Program Files\\App");
  fs.AddFile(L"C:\\Program Files\\App\\app.exe", "");
  fs.AddFolder(L"C:\\My Folder");
  fs.AddFile(L"D:\\My.exe", "");
  struct Case {
    const wchar_t* line;
    int priority;
    bool wait;
    const wchar_t *file, *parameters;
    uint32_t mask, priorityClass;
    const wchar_t *fallbackProgram, *fallbackLine;
    bool nothingToStart = false;
  } cases[] = {
      {L"  C:\\Program Files\\App\\app.exe -x  ", 0, false, L"C:\\Program Files\\App\\app.exe", L"-x", 0x400, 0,
       L"C:\\Program Files\\App\\app.exe", L"\"C:\\Program Files\\App\\app.exe\" -x"},
      {L"C:\\Program Files\\App\\app.exe a b c", 1, false, L"C:\\Program Files\\App\\app.exe", L"a b c", 0x440,
       0x40, L"C:\\Program Files\\App\\app.exe", L"\"C:\\Program Files\\App\\app.exe\" a b c"},
      {L"C:\\My Folder", 2, false, L"C:\\My Folder", L"", 0x440, 0x80, L"C:\\My Folder", L"\"C:\\My Folder\""},
      // Nothing exists: a bare name is looked up on the search path…
      {L"notepad readme.txt", 0, true, L"notepad", L"", 0x440, 0, L"", L"\"notepad\" readme.txt"},
      {L"notepad", 3, false, L"notepad", L"", 0x440, 0, L"", L"\"notepad\""},
      {L"www.example.com/a.html", 0, false, L"www.example.com/a.html", L"", 0x400, 0, L"www.example.com/a.html",
       L"\"www.example.com/a.html\""},
      // …a missing path with a root is never cut at its first blank: nothing
      // starts, neither D:\My.exe nor \\server\My.exe…
      {L"D:\\My Tools\\x.exe -a", 0, false, L"", L"", 0x400, 0, L"", L"", true},
      {L"D:\\My Tools\\x.exe", 0, false, L"", L"", 0x400, 0, L"", L"", true},
      {L"d:/My Tools/x.exe", 0, false, L"", L"", 0x400, 0, L"", L"", true},
      {L"\\\\server\\My Tools\\x.exe", 2, false, L"", L"", 0x440, 0x80, L"", L"", true},
      // …and one without blanks is named whole, as it stands.
      {L"D:\\Tools\\x.exe", 0, false, L"D:\\Tools\\x.exe", L"", 0x400, 0, L"D:\\Tools\\x.exe",
       L"\"D:\\Tools\\x.exe\""},
      // A quoted program is named whole, with what follows it as parameters.
      {L"\"C:\\Program Files\\App\\app.exe\" -x", 0, false, L"C:\\Program Files\\App\\app.exe", L"-x", 0x400, 0,
       L"C:\\Program Files\\App\\app.exe", L"\"C:\\Program Files\\App\\app.exe\" -x"},
      {L"\"D:\\My Tools\\x.exe\" -a", 0, false, L"D:\\My Tools\\x.exe", L"-a", 0x400, 0, L"D:\\My Tools\\x.exe",
       L"\"D:\\My Tools\\x.exe\" -a"},
      {L"\"D:\\My Tools\\x.exe", 0, false, L"D:\\My Tools\\x.exe", L"", 0x400, 0, L"D:\\My Tools\\x.exe",
       L"\"D:\\My Tools\\x.exe\""},
      {L"", 0, false, L"", L"", 0x400, 0, L"", L""},
  };
  for (const auto& c : cases) {
    const ShellXRequest r = PlanShellX(c.line, 3, c.priority, c.wait, fs);
    EXPECT_EQ(r.file, c.file) << c.line;
    EXPECT_EQ(r.parameters, c.parameters) << c.line;
    EXPECT_EQ(r.mask, c.mask) << c.line;
    EXPECT_EQ(r.priorityClass, c.priorityClass) << c.line;
    EXPECT_EQ(r.fallbackProgram, c.fallbackProgram) << c.line;
    EXPECT_EQ(r.fallbackLine, c.fallbackLine) << c.line;
    EXPECT_EQ(r.nothingToStart, c.nothingToStart) << c.line;
    // The trimmed line is kept in every row, even when nothing is to start.
    EXPECT_EQ(r.commandLine, TrimSpaces(c.line));
    EXPECT_EQ(r.showCommand, 3);
  }
  // A declined elevation prompt ends the launch; any other refusal tries the plain start.
  EXPECT_FALSE(FallsBackAfter(kErrorCancelled));
  EXPECT_TRUE(FallsBackAfter(2));      // file not found
  EXPECT_TRUE(FallsBackAfter(1155));   // no association
}

// Items written relative to the program folder resolve against C:\App\, blanks in folder names
// included, and a given working folder still takes precedence.
TEST_F(DispatcherFixture, RelativeItemsInSubfoldersAreFoundFromTheProgramFolder) {
  fs.AddFile(L"C:\\App\\tools dir\\x.exe", "");
  fs.AddFile(L"C:\\App\\sub\\tool.exe", "");
  struct Case {
    const wchar_t *path, *folder;
    V expected;
  } cases[] = {
      {L".\\tools dir\\x.exe", L"",
       {L"cd C:\\App\\tools dir\\", L"shellx C:\\App\\tools dir\\x.exe | 1 0", L"cd C:\\App\\"}},
      {L"..\\App\\tools dir\\x.exe", L"D:\\Work",
       {L"cd D:\\Work", L"shellx C:\\App\\tools dir\\x.exe | 1 0", L"cd C:\\App\\"}},
      // A network path is never under the program folder.
      {L"\\\\server\\share\\x.exe", L"",
       {L"cd \\\\server\\share\\", L"shellx \\\\server\\share\\x.exe | 1 0", L"cd C:\\App\\"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.path, c.folder, L""), c.expected) << c.path;

  // A batch file in the relative form names the same file for the batch process.
  EXPECT_EQ(Run(L".\\jobs\\Job.tvl", L"", L"").at(1), L"shellx C:\\App\\tovrel.exe C:\\App\\jobs\\Job.tvl | 1 0");

  // The subfolder form without a leading ".\" (older files) names the program
  // folder's subfolder too; its arguments are left as they are.
  EXPECT_EQ(Run(L"sub\\tool.exe", L"", L"-o out\\log.txt"),
            (V{L"cd C:\\App\\sub\\", L"shellx C:\\App\\sub\\tool.exe -o out\\log.txt | 1 0", L"cd C:\\App\\"}));
  // A forward slash stays as written in the resolved path.
  EXPECT_EQ(Run(L"sub/tool.exe", L"", L"").at(1), L"shellx C:\\App\\sub/tool.exe | 1 0");
  // What the program folder does not hold goes to the shell as written: a
  // web address without its scheme, a subfolder of the current folder.
  EXPECT_EQ(Run(L"www.example.com/a.html", L"", L"").at(1), L"shellx www.example.com/a.html | 1 0");
  // C:\App holds no other folder, so the item and its arguments reach ShellX unchanged.
  EXPECT_EQ(Run(L"other\\tool.exe", L"", L"-x").at(1), L"shellx other\\tool.exe -x | 1 0");
}

// A declined prompt ends the run without a failure report after the launch line.
TEST_F(DispatcherFixture, ACancelledLaunchIsNoFailure) {
  ports.launch = LaunchResult::Cancelled;  // an elevation prompt declined
  EXPECT_EQ(Run(L"C:\\Tools\\tool.exe", L"", L"-x"),
            (V{L"cd C:\\Tools\\", L"shellx C:\\Tools\\tool.exe -x | 1 0", L"cd C:\\App\\"}));
  ports.launch = LaunchResult::Started;

  ports.launchWorks = false;
  // A failed Explore is reported only after the folder is changed back.
  EXPECT_EQ(Run(L"C:\\Data", L"", L"e"), (V{L"cd C:\\Data\\", L"explore C:\\Data | 1", L"cd C:\\App\\", kLaunchError}));
}
