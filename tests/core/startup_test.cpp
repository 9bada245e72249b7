/*
 * Checks the startup and shutdown sequences and their small helpers through RecordingHost, a
 * StartupHost that logs each call as a line of text. Global.ini and the AutoRun.tvl and
 * AutoEnd.tvl batch files live under C:\App in a MemoryFileSystem, so each test chooses which ones
 * exist. shiftSamples scripts the answer to each Shift probe in turn, and that decides whether a
 * batch runs. Expectations compare the logged order, or count how often a line appears.
 */
#include <gtest/gtest.h>

#include "core/app/startup.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

using namespace core;
using namespace testing_support;

namespace {

// A fixed label per window for the log; a value outside the listed cases prints "?".
const wchar_t* Name(AppWindow w) {
  switch (w) {
    case AppWindow::frmIco: return L"frmIco";
    case AppWindow::frmVer: return L"frmVer";
    case AppWindow::frmBatch: return L"frmBatch";
    case AppWindow::frmPop: return L"frmPop";
    case AppWindow::frmMnu: return L"frmMnu";
    case AppWindow::frmKey: return L"frmKey";
    case AppWindow::frmDlg: return L"frmDlg";
    case AppWindow::frmTovrel: return L"frmTovrel";
    case AppWindow::frmNow: return L"frmNow";
    case AppWindow::frmImp: return L"frmImp";
  }
  return L"?";
}

struct RecordingHost : StartupHost {
  EventLog steps;
  std::vector<bool> shiftSamples;  // answers in order; false when used up
  size_t nextSample = 0;
  void ShowSplash() override { steps.Add(L"splash"); }
  void HideSplash() override { steps.Add(L"hide splash"); }
  void DoEvents() override {}
  std::int64_t Milliseconds() override { return 0; }
  void Sleep(int ms) override { steps.Add(L"sleep " + std::to_wstring(ms)); }
  bool IsShiftDown() override {
    steps.Add(L"shift?");
    // Every probe is logged, so the number of "shift?" lines is the number of samples taken.
    return nextSample < shiftSamples.size() && shiftSamples[nextSample++];
  }
  void Load(AppWindow w) override { steps.Add(std::wstring(L"load ") + Name(w)); }
  void Unload(AppWindow w) override { steps.Add(std::wstring(L"unload ") + Name(w)); }
  void ApplyOptions(const GlobalOptions& o) override { steps.Add(L"options " + std::to_wstring(o.location)); }
  void PlaceEdgeWindow() override { steps.Add(L"hazime"); }
  void ApplyMenuOptions(const GlobalOptions&) override { steps.Add(L"menu options"); }
  void RunBatch(const std::wstring& file) override { steps.Add(L"batch " + file); }
  // Counts exact matches only.
  size_t Count(const std::wstring& step) const { return static_cast<size_t>(std::count(steps.lines.begin(), steps.lines.end(), step)); }
};

struct StartupFixture : ::testing::Test {
  MemoryFileSystem fs;
  IniFiles files{fs, TestCodePage(), L"C:\\App\\"};
  RecordingHost host;
  StartupFixture() { fs.AddFolder(L"C:\\App"); }
};

}  // namespace

TEST(CommandLineTest, BatchOnlyForATvlPath) {
  struct Case {
    const wchar_t* line;
    bool batch;
    const wchar_t* path;
  } cases[] = {
      {L"\"C:\\My Batches\\Job.TVL\"", true, L"C:\\My Batches\\Job.TVL"},
      {L"C:\\b\\Job.tvl /x", false, L"C:\\b\\Job.tvl /x"},
      {L"", false, L""},
      {L"C:\\x.tvl\\readme", false, L"C:\\x.tvl\\readme"},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.line);
    EXPECT_EQ(parsed.batch, c.batch) << c.line;
    EXPECT_EQ(parsed.path, c.path) << c.line;
  }
}

TEST(OsKind, FromPlatformAndVersion) {
  EXPECT_EQ(OsKindOf(0, 3, 1), 0);
  EXPECT_EQ(OsKindOf(1, 4, 0), 1);
  EXPECT_EQ(OsKindOf(1, 4, 10), 2);
  EXPECT_EQ(OsKindOf(2, 3, 51), 3);
  EXPECT_EQ(OsKindOf(2, 4, 0), 4);
  EXPECT_EQ(OsKindOf(2, 10, 0), 5);
}

using StartupTest = StartupFixture;

TEST_F(StartupTest, RunsItsStepsInOrder) {
  fs.AddFile(L"C:\\App\\Global.ini", "[Option]\r\nLocation=5\r\n");
  fs.AddFile(L"C:\\App\\AutoRun.tvl", "");
  const StartupResult result = RunStartup(host, files);
  const std::vector<std::wstring> order = {L"splash", L"hide splash", L"load frmVer", L"load frmBatch",
                                           L"load frmPop",  L"load frmMnu", L"load frmKey", L"load frmDlg",
                                           L"options 5",    L"load frmTovrel", L"hazime", L"menu options",
                                           L"load frmNow",  L"batch C:\\App\\AutoRun.tvl"};
  std::vector<std::wstring> seen;
  for (const auto& s : host.steps.lines)
    if (s != L"shift?" && s != L"sleep 50") seen.push_back(s);
  EXPECT_EQ(seen, order);
  // Six sleeps here, against the single one when Hide is set.
  EXPECT_EQ(host.Count(L"sleep 50"), 6u);
  EXPECT_EQ(host.Count(L"shift?"), 8u);  // before, six passes, after frmNow
  EXPECT_FALSE(result.shiftHeld);
}

TEST_F(StartupTest, HideSkipsTheSplashAndProbesOnce) {
  fs.AddFile(L"C:\\App\\Global.ini", "[Option]\r\nHide=True\r\n");
  RunStartup(host, files);
  EXPECT_EQ(host.Count(L"splash"), 0u);
  // Hide=True leaves a single probe-and-sleep pass.
  EXPECT_EQ(host.Count(L"sleep 50"), 1u);
  EXPECT_EQ(host.Count(L"options 1"), 1u);  // no Location: the top edge
}

TEST_F(StartupTest, ShiftAtAnySampleSkipsAutoRun) {
  fs.AddFile(L"C:\\App\\AutoRun.tvl", "");
  // Shift held at any one of the eight samples, first through last, skips AutoRun; each sample
  // gets a fresh host.
  for (size_t sample = 0; sample < 8; ++sample) {
    RecordingHost h;
    h.shiftSamples.assign(8, false);
    h.shiftSamples[sample] = true;
    EXPECT_TRUE(RunStartup(h, files).shiftHeld) << sample;
    EXPECT_EQ(h.Count(L"batch C:\\App\\AutoRun.tvl"), 0u) << sample;
  }
  RecordingHost none;  // without the file nothing runs either
  fs.Delete(L"C:\\App\\AutoRun.tvl");
  RunStartup(none, files);
  EXPECT_EQ(none.Count(L"batch C:\\App\\AutoRun.tvl"), 0u);
}

using ShutdownTest = StartupFixture;

TEST_F(ShutdownTest, EndBatchStateAndUnloadOrder) {
  fs.AddFile(L"C:\\App\\AutoEnd.tvl", "");
  fs.AddFile(L"C:\\App\\Global.ini", "[Option]\r\nVersion=3.35\r\n");
  // The third argument allows the end batch, and the fourth is what gets written as Boss Checked.
  RunShutdown(host, files, true, true);
  const std::vector<std::wstring> expected = {
      L"shift?",          L"batch C:\\App\\AutoEnd.tvl", L"unload frmKey", L"unload frmVer",
      L"unload frmImp",   L"unload frmBatch",            L"unload frmTovrel", L"unload frmIco",
      L"unload frmMnu",   L"unload frmNow",              L"unload frmDlg"};
  // The single Shift probe comes first, then the end batch, then the windows unload in this fixed
  // order.
  EXPECT_EQ(host.steps.lines, expected);
  EXPECT_EQ(files.Read(L"Boss", L"Checked", L"Global.ini"), L"True");

  RecordingHost shifted;
  // Shift at the only probe skips the end batch, yet Checked is still written.
  shifted.shiftSamples = {true};
  RunShutdown(shifted, files, true, false);
  EXPECT_EQ(shifted.Count(L"batch C:\\App\\AutoEnd.tvl"), 0u);
  EXPECT_EQ(files.Read(L"Boss", L"Checked", L"Global.ini"), L"False");

  RecordingHost windowsEnding;  // log-off or shutdown: no end batch
  RunShutdown(windowsEnding, files, false, false);
  EXPECT_EQ(windowsEnding.Count(L"batch C:\\App\\AutoEnd.tvl"), 0u);
  // Without the end batch there is no Shift probe either, so unloading starts at once.
  EXPECT_EQ(windowsEnding.steps.lines.front(), L"unload frmKey");
}
