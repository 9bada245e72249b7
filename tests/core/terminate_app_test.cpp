#include <gtest/gtest.h>

#include <map>

#include "core/exec/terminate_app.h"
#include "support/exec_fakes.h"

using namespace core;
using namespace testing_support;

namespace {

const wchar_t kApp[] = L"C:\\Program Files\\My App\\app.exe";

struct TerminateFixture : ::testing::Test {
  MemoryFileSystem fs;
  EventLog log;
  FakeWindows machine{log};
  RecordingDesktop desktop{log};
  AppLookupPorts ports{fs, machine, machine, machine};
  TerminateFixture() {
    machine.onVisit = [this](WindowId w) { log.Add(L"visit " + std::to_wstring(w)); };
    desktop.onDoEvents = [this] { log.Add(L"events"); };
    fs.AddFolder(L"C:\\Program Files\\My App");
    fs.AddFile(kApp, "");
    fs.AddFile(L"C:\\Windows\\notepad.exe", "");
    fs.AddFile(L"C:\\Data\\memo.txt", "");
    machine.associations[kApp] = {42, AnswerBuffer(kApp)};
    machine.associations[L"C:\\Data\\memo.txt"] = {42, AnswerBuffer(L"C:\\Windows\\notepad.exe")};
  }
};

}  // namespace

TEST_F(TerminateFixture, FindExePathTakesTheFirstExistingFileBeforeASpace) {
  fs.AddFolder(L"C:\\Program");  // a folder never counts
  fs.AddFile(L"C:\\PROGRA~1\\MYAPP~1\\app.exe", "");
  fs.longNames[L"C:\\PROGRA~1\\MYAPP~1\\app.exe"] = kApp;
  struct Case {
    int result;
    std::wstring text;  // what the buffer holds before its NULs
    std::optional<std::wstring> expected;
  };
  const std::vector<Case> cases = {
      {42, kApp, kApp},
      {32, kApp, kApp},
      {31, kApp, std::nullopt},  // the system's "not found"
      {42, std::wstring(kApp) + L" /dde", kApp},
      {42, L"C:\\PROGRA~1\\MYAPP~1\\app.exe", kApp},  // in its long form
      {42, L"C:\\Program Files\\My App\\gone.exe", std::nullopt},
  };
  for (const auto& c : cases) {
    machine.associations[L"target"] = {c.result, AnswerBuffer(c.text)};
    EXPECT_EQ(FindExePath(L"target", machine, fs), c.expected) << c.text;
  }
}

TEST_F(TerminateFixture, FindProcessIdCountsBareNamesByFileAndPathsByPath) {
  fs.longNames[L"C:\\PROGRA~1\\MYAPP~1\\APP.EXE"] = kApp;
  machine.processes = std::vector<ProcessEntry>{
      {4, L"System"},
      {11, L"app.exe"},
      {12, L"C:\\Other\\app.exe"},  // same name, another folder, listed in full
      {13, std::wstring(L"C:\\PROGRA~1\\MYAPP~1\\APP.EXE") + L'\0' + L"junk"},
      {14, L"APP.EXE"},
      {15, L"app.exe.bak"},
  };
  struct Case {
    const wchar_t* executable;
    int n;
    std::uint32_t expected;
  } cases[] = {
      {kApp, 1, 11}, {kApp, 2, 13}, {kApp, 3, 14}, {kApp, 0, 14}, {kApp, 4, 0}, {kApp, -1, 0},
      {L"C:\\Other\\app.exe", 2, 12}, {L"C:\\None\\none.exe", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindProcessId(c.executable, c.n, machine, fs), c.expected) << c.executable << L" " << c.n;
  machine.processes = std::nullopt;  // no list could be taken
  EXPECT_EQ(FindProcessId(kApp, 0, machine, fs), 0u);
}

TEST_F(TerminateFixture, ClosesTheFirstTitledTopLevelWindowWithChildrenOfTheProcess) {
  machine.processes = std::vector<ProcessEntry>{{11, L"app.exe"}, {12, L"notepad.exe"}, {13, L"app.exe"}};
  machine.windows = {
      {1, 13, false, true, true},   // the second copy
      {2, 11, true, true, true},    // has a parent
      {3, 11, false, false, true},  // no title
      {4, 11, false, true, false},  // no child
      {5, 11, false, true, true},
      {6, 11, false, true, true},
      {7, 12, false, true, true},
  };
  struct Case {
    std::wstring target;
    int n;
    std::vector<std::wstring> log;
  } cases[] = {
      {kApp, 1, {L"visit 1", L"visit 2", L"visit 3", L"visit 4", L"visit 5", L"front 5", L"events", L"close 5"}},
      {kApp, 0, {L"visit 1", L"front 1", L"events", L"close 1"}},
      {kApp, 3, {}},
      {L"C:\\Data\\memo.txt", 1,  // a document: its program's first copy, whatever it has open
       {L"visit 1", L"visit 2", L"visit 3", L"visit 4", L"visit 5", L"visit 6", L"visit 7", L"front 7", L"events",
        L"close 7"}},
      {L"C:\\Data\\unknown.xyz", 1, {}},
  };
  for (const auto& c : cases) {
    log.Clear();
    TerminateApp(c.target, c.n, L"C:\\Tovrel\\tovrel.exe", ports, desktop);
    EXPECT_EQ(log.lines, c.log) << c.target << L" " << c.n;
  }

  // A copy whose windows all fail the test stays.
  machine.windows = {{3, 11, false, false, true}, {4, 11, false, true, false}, {2, 11, true, true, true}};
  log.Clear();
  TerminateApp(kApp, 1, L"C:\\Tovrel\\tovrel.exe", ports, desktop);
  EXPECT_EQ(log.lines, (std::vector<std::wstring>{L"visit 3", L"visit 4", L"visit 2"}));
}

TEST_F(TerminateFixture, TheProgramNeverClosesItself) {
  machine.processes = std::vector<ProcessEntry>{{11, L"app.exe"}};
  machine.windows = {{1, 11, false, true, true}};
  TerminateApp(L"c:\\program files\\MY APP\\APP.exe", 1, kApp, ports, desktop);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(machine.lookups, 0);
}
