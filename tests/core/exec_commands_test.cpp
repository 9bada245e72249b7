// The commands as the dispatcher reaches them: each takes what it needs of
// the dispatcher's state.
#include <gtest/gtest.h>

#include "core/exec/exec_commands.h"
#include "support/exec_fakes.h"

using namespace core;
using namespace testing_support;

TEST(ExecCommands, UseTheDispatcherState) {
  MemoryFileSystem fs;
  fs.AddFile(L"C:\\Tools\\tool.exe", "");
  fs.AddFile(L"C:\\Tovrel\\tovrel.exe", "");
  RecordingDialogs dialogs;
  CommandMachine m;
  m.Associate(L"C:\\Tools\\tool.exe", L"C:\\Tools\\tool.exe");
  m.Associate(L"C:\\TOVREL\\tovrel.exe", L"C:\\TOVREL\\tovrel.exe");
  m.processes = std::vector<ProcessEntry>{{5, L"tool.exe"}, {6, L"tool.exe"}};
  m.windows = {{50, 5}, {60, 6}};
  m.modes = {{800, 600, 16}};
  m.result = kDispChangeFailed;
  m.privilegeGranted = false;
  DispatchState state;
  state.lastActiveWindow = 77;
  state.programFile = L"C:\\Tovrel\\tovrel.exe";
  state.title = L"Tovrel Ver.3.35";
  struct Batches : BatchStarter {
    std::vector<std::wstring> runs;
    void RunBatch(const std::wstring& file, bool terminate, int n) override {
      runs.push_back(file + (terminate ? L" terminate " : L" ") + std::to_wstring(n));
    }
  } batches;
  ExecCommands commands(ExecPorts{fs, dialogs, m, m, m, m, m, m, m}, state, batches);
  CommandSeams& seams = commands;

  seams.KeyPress(L"Shift", L"a");
  seams.TerminateApp(L"C:\\Tools\\tool.exe", 2);
  seams.TerminateApp(L"C:\\TOVREL\\tovrel.exe", 1);
  EXPECT_EQ(m.log.lines, (std::vector<std::wstring>{L"front 77", L"key 16 down", L"key 65 down", L"key 65 up",
                                              L"key 16 up", L"front 60", L"close 60"}));

  m.log.Clear();
  seams.SetResolution(L"800,600,16");
  commands.ChangeDispMode(0, false);
  EXPECT_EQ(m.log.lines, (std::vector<std::wstring>{L"change 0 flags 0", L"change 0 flags 1"}));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].caption, L"Tovrel Ver.3.35");

  state.noMessage = true;
  seams.SetResolution(L"1");
  EXPECT_EQ(dialogs.beeps, 1);

  commands.ExitWin(1, true);
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[2].text, L"SE_SHUTDOWN_NAME特権が設定出来ませんでした。");
  EXPECT_EQ(dialogs.shown[2].caption, L"Tovrel Ver.3.35");
  m.log.Clear();
  commands.ExitWin(1, false);
  EXPECT_EQ(m.log.lines, (std::vector<std::wstring>{L"end session 2"}));

  seams.RunBatch(L"C:\\a.tvl", true, 2);
  EXPECT_EQ(batches.runs, (std::vector<std::wstring>{L"C:\\a.tvl terminate 2"}));
}
