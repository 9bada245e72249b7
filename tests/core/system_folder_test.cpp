#include <gtest/gtest.h>

#include <map>

#include "core/exec/dispatcher.h"
#include "core/exec/system_folder.h"
#include "core/exec/terminate_app.h"
#include "support/machine.h"

using namespace core;
using testing_support::EventLog;
using testing_support::MemoryFileSystem;
using testing_support::RecordingMachine;

namespace {

const wchar_t kWindows[] = L"C:\\Windows";

TEST(SystemFolderMap, SystemPathsOfA32BitProcessOn64BitWindowsGoToSysnative) {
  struct Case {
    bool wow64;
    std::wstring path;
    bool redirected;
    std::wstring native;  // empty: unchanged
  };
  const Case cases[] = {
      {true, L"C:\\Windows\\System32\\bash.exe", true, L"C:\\Windows\\Sysnative\\bash.exe"},
      {true, L"c:/windows/SYSTEM32/OpenSSH/ssh.exe -V", true, L"c:/windows/Sysnative/OpenSSH/ssh.exe -V"},
      {true, L"\"C:\\Windows\\System32\\x y.exe\" -a", true, L"\"C:\\Windows\\Sysnative\\x y.exe\" -a"},
      {true, L"  C:\\Windows\\System32\\cmd.exe", true, L"  C:\\Windows\\Sysnative\\cmd.exe"},
      {true, L"C:\\Windows\\System32", true, L"C:\\Windows\\Sysnative"},
      {true, L"C:\\Windows\\System32\\", true, L"C:\\Windows\\Sysnative\\"},
      {true, L"C:\\Windows\\System32\\drivers\\x.sys", true, L"C:\\Windows\\Sysnative\\drivers\\x.sys"},
      {true, L"C:\\Windows\\System32\\catrootX\\y", true, L"C:\\Windows\\Sysnative\\catrootX\\y"},
      // The folders the system never redirects, and what is not System32.
      {true, L"C:\\Windows\\System32\\drivers\\etc\\hosts", false, L""},
      {true, L"C:\\Windows\\system32\\DriverStore", false, L""},
      {true, L"C:\\Windows\\System32\\catroot2\\a", false, L""},
      {true, L"C:\\Windows\\System32\\spool\\drivers", false, L""},
      {true, L"C:\\Windows\\System32\\LogFiles", false, L""},
      {true, L"C:\\Windows\\SysWOW64\\cmd.exe", false, L""},
      {true, L"C:\\Windows\\Sysnative\\cmd.exe", false, L""},
      {true, L"C:\\Windows\\System32x\\a.exe", false, L""},
      {true, L"C:\\Windows\\notepad.exe", false, L""},
      {true, L"D:\\Windows\\System32\\a.exe", false, L""},
      {true, L"C:\\Windows", false, L""},
      {true, L"notepad.exe", false, L""},
      {true, L"System32\\a.exe", false, L""},
      {true, L"http://example.com/Windows/System32", false, L""},
      {true, L"", false, L""},
      // A 64-bit process, or 32-bit Windows, sees the real folder already.
      {false, L"C:\\Windows\\System32\\bash.exe", false, L""},
  };
  for (const Case& c : cases) {
    const SystemFolderMap map(c.wow64, kWindows);
    EXPECT_EQ(map.Redirected(c.path), c.redirected) << c.path;
    EXPECT_EQ(map.Native(c.path), c.native.empty() ? c.path : c.native) << c.path;
  }
  // The Windows folder as the system may give it, with its separator.
  EXPECT_EQ(SystemFolderMap(true, L"C:\\WINDOWS\\").Native(L"C:\\Windows\\System32\\a.exe"),
            L"C:\\Windows\\Sysnative\\a.exe");
  EXPECT_FALSE(SystemFolderMap(true, L"").Redirected(L"C:\\Windows\\System32\\a.exe"));
}

TEST(SystemFolderMap, NamedGivesTheSystemFolderBack) {
  const SystemFolderMap map(true, kWindows);
  const std::wstring nuls(5, L'\0');
  EXPECT_EQ(map.Named(L"C:\\Windows\\Sysnative\\bash.exe"), L"C:\\Windows\\System32\\bash.exe");
  EXPECT_EQ(map.Named(L"c:\\windows\\SYSNATIVE\\a b.exe" + nuls), L"c:\\windows\\System32\\a b.exe" + nuls);
  EXPECT_EQ(map.Named(L"C:\\Windows\\SysnativeX\\a.exe"), L"C:\\Windows\\SysnativeX\\a.exe");
  EXPECT_EQ(map.Named(L"C:\\Tools\\Sysnative\\a.exe"), L"C:\\Tools\\Sysnative\\a.exe");
  EXPECT_EQ(SystemFolderMap(false, kWindows).Named(L"C:\\Windows\\Sysnative\\a.exe"),
            L"C:\\Windows\\Sysnative\\a.exe");
}

struct FakeWow64 final : Wow64Port {
  explicit FakeWow64(EventLog& log) : log(log) {}
  EventLog& log;
  bool wow64 = true;
  bool refuse = false;
  int off = 0;
  bool IsWow64Process() override { return wow64; }
  std::wstring WindowsFolder() override { return kWindows; }
  bool DisableRedirection() override {
    if (refuse) return false;
    ++off;
    log.Add(L"redirection off");
    return true;
  }
  void RevertRedirection() override {
    --off;
    log.Add(L"redirection on");
  }
};

// The real folder holds what only 64-bit Windows has; the process sees it
// only through Sysnative, as WOW64 shows it.
struct NativeViewFixture : ::testing::Test {
  RecordingMachine machine;
  MemoryFileSystem& fs = machine.fs;
  FakeWow64 wow64{machine.log};
  std::unique_ptr<NativeSystemView> view;
  NativeViewFixture() {
    fs.AddFolder(L"C:\\Windows\\System32");
    fs.AddFile(L"C:\\Windows\\System32\\cmd.exe", "32");  // the SysWOW64 copy, as redirected
    fs.AddFolder(L"C:\\Windows\\Sysnative");
    fs.AddFile(L"C:\\Windows\\Sysnative\\cmd.exe", "64");
    fs.AddFolder(L"C:\\Windows\\Sysnative\\OpenSSH");
    fs.AddFile(L"C:\\Windows\\Sysnative\\OpenSSH\\ssh.exe", "64");
    fs.AddFile(L"C:\\Windows\\Sysnative\\tool64.exe", "64");
    fs.longNames[L"C:\\Windows\\Sysnative\\TOOL64~1.EXE"] = L"C:\\Windows\\Sysnative\\tool64.exe";
    fs.AddFile(L"C:\\Windows\\Sysnative\\TOOL64~1.EXE", "64");
    Make();
  }
  void Make() { view = std::make_unique<NativeSystemView>(wow64, fs, machine, machine); }
  std::vector<std::wstring> Take() { return machine.log.Take(); }
};

using V = std::vector<std::wstring>;

TEST_F(NativeViewFixture, FilesUnderTheSystemFolderAreTheRealOnes) {
  FileSystem& files = view->Fs();
  EXPECT_TRUE(files.Exists(L"C:\\Windows\\System32\\OpenSSH\\ssh.exe"));
  EXPECT_EQ(files.Attributes(L"C:\\Windows\\System32\\OpenSSH"), kAttrDirectory);
  EXPECT_EQ(files.ReadAll(L"C:\\Windows\\System32\\cmd.exe").bytes, "64");
  // Long names come back under the name the item gives.
  EXPECT_EQ(files.LongName(L"C:\\Windows\\System32\\TOOL64~1.EXE"), L"C:\\Windows\\System32\\tool64.exe");
  EXPECT_FALSE(files.Exists(L"C:\\Windows\\Sysnative\\nothing.exe"));

  wow64.wow64 = false;  // the 64-bit program: the system's own view
  Make();
  EXPECT_FALSE(view->Fs().Exists(L"C:\\Windows\\System32\\OpenSSH\\ssh.exe"));
  EXPECT_EQ(view->Fs().ReadAll(L"C:\\Windows\\System32\\cmd.exe").bytes, "32");
}

TEST_F(NativeViewFixture, RedirectionIsOffAroundLaunchesOfSystemPathsOnly) {
  ProcessPort& process = view->Process();
  process.ShellX(L"C:\\Windows\\System32\\OpenSSH\\ssh.exe -V", 1, 0, false);
  process.Explore(L"C:\\Windows\\System32\\OpenSSH", 1);
  process.ShellX(L"C:\\Tools\\tool.exe", 1, 0, false);
  process.ShellX(L"C:\\Windows\\System32\\drivers\\etc\\hosts", 1, 0, false);
  process.StartProcess(L"RUNDLL32.EXE SHELL32.DLL,Control_RunDLL ");
  process.SetCurrentFolder(L"C:\\Windows\\System32\\");
  // The names go on unchanged: a 64-bit program knows no Sysnative.
  EXPECT_EQ(Take(), (V{L"redirection off", L"shell C:\\Windows\\System32\\OpenSSH\\ssh.exe -V #1",
                       L"redirection on", L"redirection off", L"explore C:\\Windows\\System32\\OpenSSH",
                       L"redirection on", L"shell C:\\Tools\\tool.exe #1",
                       L"shell C:\\Windows\\System32\\drivers\\etc\\hosts #1",
                       L"start RUNDLL32.EXE SHELL32.DLL,Control_RunDLL ", L"cd C:\\Windows\\System32\\"}));

  wow64.refuse = true;  // refused: the launch still runs, and nothing is reverted
  process.ShellX(L"C:\\Windows\\System32\\cmd.exe", 1, 0, false);
  EXPECT_EQ(Take(), (V{L"shell C:\\Windows\\System32\\cmd.exe #1"}));

  wow64.refuse = false;
  wow64.wow64 = false;
  Make();
  view->Process().ShellX(L"C:\\Windows\\System32\\cmd.exe", 1, 0, false);
  EXPECT_EQ(Take(), (V{L"shell C:\\Windows\\System32\\cmd.exe #1"}));
  EXPECT_EQ(wow64.off, 0);
}

struct NullSeams final : CommandSeams {};

TEST_F(NativeViewFixture, AFolderOnlyTheRealSystemFolderHasOpensInExplorer) {
  DispatchState state;
  state.programFolder = L"C:\\App\\";
  NullSeams seams;
  Dispatcher dispatcher(DispatchPorts{view->Fs(), testing_support::TestCodePage(), machine.dialogs,
                                      machine.clipboard, view->Process(), machine, machine, machine, machine.fileOps,
                                      seams},
                        state);
  dispatcher.RunItem(L"C:\\Windows\\System32\\OpenSSH", L"", L"e", 0);
  const V log = Take();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(V(log.begin() + 1, log.end() - 1),
            (V{L"redirection off", L"explore C:\\Windows\\System32\\OpenSSH", L"redirection on"}));
  EXPECT_TRUE(machine.dialogs.shown.empty());
}

TEST_F(NativeViewFixture, TerminateAppFindsProgramsOfTheRealSystemFolder) {
  // Terminate App: the association lookup and the process's program file.
  machine.processes = std::vector<ProcessEntry>{{4, L"cmd.exe"}, {7, L"tool64.exe"}};
  machine.windows = {{100, 1}, {700, 7}};
  // The system answers with the name it was asked by, and with the
  // registered command of a document's type.
  machine.Associate(L"C:\\Windows\\Sysnative\\tool64.exe", L"C:\\Windows\\Sysnative\\tool64.exe");
  machine.Associate(L"D:\\Notes\\plan.t64", L"C:\\Windows\\System32\\tool64.exe");
  fs.AddFile(L"D:\\Notes\\plan.t64", "");
  NativeSystemView lookups(wow64, fs, machine, machine);
  const AppLookupPorts native{lookups.Fs(), lookups.Associations(), machine, machine};
  for (const wchar_t* target : {L"C:\\Windows\\System32\\tool64.exe", L"D:\\Notes\\plan.t64"}) {
    TerminateApp(target, 1, L"C:\\App\\tovrel.exe", native, machine);
    const V log = Take();
    ASSERT_FALSE(log.empty()) << target;
    EXPECT_EQ(log.back(), L"close 700") << target;
  }
  EXPECT_EQ(FindExePath(L"C:\\Windows\\System32\\tool64.exe", lookups.Associations(), lookups.Fs()),
            L"C:\\Windows\\System32\\tool64.exe");

  // Without the view the 32-bit program sees neither, and closes nothing.
  const AppLookupPorts redirected{fs, machine, machine, machine};
  for (const wchar_t* target : {L"C:\\Windows\\System32\\tool64.exe", L"D:\\Notes\\plan.t64"}) {
    TerminateApp(target, 1, L"C:\\App\\tovrel.exe", redirected, machine);
    for (const auto& line : Take()) EXPECT_NE(line, L"close 700") << target;
  }
}

}  // namespace
