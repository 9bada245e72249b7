// A whole recording machine for the launcher and the execution: every port
// the core reaches the outside world through, writing one event log.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app/launcher.h"
#include "support/exec_fakes.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

namespace testing_support {

// Joins CommandMachine's recorders with the remaining ports, so one object and one log serve a
// whole launcher run.
class RecordingMachine final : public CommandMachine,
                               public core::ProcessPort,
                               public core::ShellPort,
                               public core::EventPump,
                               public core::PriorityPort,
                               public core::MixerPort,
                               public core::CoverPort,
                               public core::BossPictures,
                               public core::MouseButtons,
                               public core::IconLoader {
 public:
  bool shiftHeld = false;   // the pump's Shift
  // 0 opens the mixer; any other value leaves it closed, and every later mixer call then acts as
  // on a closed mixer.
  int mixerResult = 0;      // what opening the mixer gives
  bool mixerOpen = false;
  // Reported by GetVolume while the mixer is open and replaced by each SetVolume that succeeds.
  uint32_t volume = 30000;
  // pictureLoads and pictureSaves answer Load and SavePicture; clipboardBitmap answers both
  // clipboard questions.
  bool pictureLoads = true;
  bool clipboardBitmap = false;
  bool pictureSaves = true;
  bool swapped = false;

  MemoryFileSystem fs;
  // Built without a log, so message boxes and input boxes go to shown and asked, not to the event
  // log.
  RecordingDialogs dialogs;
  RecordingClipboard clipboard;
  RecordingFileOps fileOps;
  FixedShellFolders folders;
  // Starting at 100, the first icon made is 100 and the next 101; Destroy only logs, so numbers
  // are never reused.
  core::IconHandle nextIcon = 100;  // each icon made gets the next number

  // The arguments must follow the order of ExecutionPorts' fields; each *this converts to the base
  // that matches its parameter.
  core::ExecutionPorts Exec() {
    return core::ExecutionPorts{fs,   TestCodePage(), dialogs, clipboard, *this, *this, *this, *this, fileOps,
                                *this, *this,         *this,   *this,     *this, *this, *this};
  }

  // ProcessPort
  core::LaunchResult ShellX(const std::wstring& line, int show, int, bool) override {
    // The last two arguments are ignored, and every launch reports Started.
    log.Add(L"shell " + line + L" #" + std::to_wstring(show));
    return core::LaunchResult::Started;
  }
  bool StartProcess(const std::wstring& line) override {
    log.Add(L"start " + line);
    return true;
  }
  bool Explore(const std::wstring& folder, int) override {
    log.Add(L"explore " + folder);
    return true;
  }
  bool SetCurrentFolder(const std::wstring& folder) override {
    log.Add(L"cd " + folder);
    return true;
  }
  // ShellPort
  void EmptyRecycleBin() override { log.Add(L"recycle"); }
  void ClearRecentDocuments() override { log.Add(L"recent"); }
  void StartScreenSaver() override { log.Add(L"saver"); }
  // EventPump (DoEvents is also the desktop's). Waits move the clock;
  // what the user does meanwhile comes in through onDoEvents.
  std::int64_t now = 0;
  // One override serves both the desktop's DoEvents and the pump's, so onDoEvents runs whichever
  // port the code calls through.
  void DoEvents() override { RecordingDesktop::DoEvents(); }
  // No real time passes; Milliseconds then reports the sum of all sleeps since now was last set.
  void Sleep(int ms) override {
    now += ms;
    log.Add(L"sleep " + std::to_wstring(ms));
  }
  bool IsShiftDown() override { return shiftHeld; }
  std::int64_t Milliseconds() override { return now; }
  // PriorityPort
  void SetIdlePriority() override { log.Add(L"idle"); }
  void SetNormalPriority() override { log.Add(L"normal"); }
  // MixerPort: closed, it gives nothing and takes nothing, as the real one.
  int Open() override {
    log.Add(L"mixer open");
    // Each attempt is logged, even one that fails.
    mixerOpen = mixerResult == 0;
    return mixerResult;
  }
  void Close() override {
    // A close after a failed open, or a second close, writes no line.
    if (mixerOpen) log.Add(L"mixer close");
    mixerOpen = false;
  }
  std::optional<uint32_t> FindSpeakerVolume() override {
    return mixerOpen ? std::optional<uint32_t>(5) : std::nullopt;
  }
  uint32_t GetVolume(uint32_t) override { return mixerOpen ? volume : 0; }
  int SetVolume(uint32_t, uint32_t value) override {
    // A closed mixer leaves volume unchanged and writes no line.
    if (!mixerOpen) return 5;  // an invalid handle
    volume = value;
    log.Add(L"volume " + std::to_wstring(value));
    return 0;
  }
  // CoverPort
  void ShowPicture() override { log.Add(L"picture"); }
  void ShowPointer(bool visible) override { log.Add(visible ? L"pointer on" : L"pointer off"); }
  void CoverScreen() override { log.Add(L"cover"); }
  void PlaceAtEdges() override { log.Add(L"uncover"); }
  // BossPictures
  bool Load(const std::wstring& file) override {
    log.Add(L"load picture " + file);
    return pictureLoads;
  }
  void Drop() override { log.Add(L"drop picture"); }
  bool ClipboardHasBitmap() override { return clipboardBitmap; }
  bool TakeClipboardBitmap() override { return clipboardBitmap; }
  bool SavePicture(const std::wstring& file) override {
    log.Add(L"save picture " + file);
    return pictureSaves;
  }
  // MouseButtons
  bool Swapped() override { return swapped; }
  void Swap(bool s) override {
    swapped = s;
    log.Add(s ? L"swap" : L"unswap");
  }
  // IconLoader
  core::IconHandle FileIcon(const std::wstring& file, int index) override {
    log.Add(L"icon " + file + L"," + std::to_wstring(index));
    return nextIcon++;
  }
  core::IconHandle OwnIcon(int index) override {
    log.Add(L"own icon " + std::to_wstring(index));
    return nextIcon++;
  }
  core::IconHandle AssociatedIcon(const std::wstring& path) override {
    log.Add(L"shell icon " + path);
    return nextIcon++;
  }
  void Destroy(core::IconHandle icon) override { log.Add(L"destroy icon " + std::to_wstring(icon)); }
};

// The edges a set of strips lies on, as a mask.
inline unsigned EdgesOf(const std::vector<core::Strip>& strips) {
  unsigned mask = 0;
  // Strips on edges 0 and 2 give 0b101, that is 5; each edge must be below 32 for the shift.
  for (const core::Strip& strip : strips) mask |= 1u << strip.edge;
  return mask;
}

// The monitors, the window in front and the shell's state, as a test sets them.
struct FakeMonitors : core::MonitorPort {
  std::vector<core::Monitor> monitors;
  core::FrontWindow front;
  core::ShellState shell = core::ShellState::Normal;
  std::vector<core::Monitor> Monitors() override { return monitors; }
  core::FrontWindow Foreground() override { return front; }
  core::ShellState Shell() override { return shell; }
};

// A view that shows nothing and answers no menu; tests override what they watch.
struct NullView : core::LauncherView {
  void ShowSplash() override {}
  void HideSplash() override {}
  void Load(core::AppWindow) override {}
  void Unload(core::AppWindow) override {}
  void Show(core::AppWindow) override {}
  void BringToFront(core::AppWindow) override {}
  // Since no window ever counts as visible, code that checks visibility always takes its not-shown
  // path.
  bool IsVisible(core::AppWindow) override { return false; }
  void PlaceEdge(const std::vector<core::Strip>&) override {}
  void EnableEdge(bool) override {}
  void RaiseEdge() override {}
  // The same size as FixedScreen's metrics, with a colour depth of 32.
  core::ScreenInfo RefreshScreenInfo() override { return core::ScreenInfo{1024, 768, 32, 15, 15}; }
  // Returns no entry, as if every menu were dismissed.
  std::optional<core::MenuEntry> TrackMenu(const std::vector<core::MenuEntry>&, bool, double, double) override {
    return {};
  }
  void PassThrough(int, bool) override {}
  void SetDropCursor(bool) override {}
  void SetWaitCursor(bool) override {}
  void SetWorkingCursor(bool) override {}
  void Quit() override {}
  void HookMenuWindow(const core::MenuLook&) override {}
  void UnhookMenuWindow() override {}
  void ShowIconNotice(bool) override {}
  void LoadIconsLater() override {}
  void FillSelector() override {}
  void OpenSelector() override {}
  void SetHotKey(const std::wstring&, const std::vector<core::Item>&) override {}
};

}  // namespace testing_support
