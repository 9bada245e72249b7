// Every road that writes a settings file: when the file cannot be written,
// the user is told which file, and nothing reports a success that did not happen.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/app/launcher.h"
#include "core/options/options_controller.h"
#include "support/machine.h"
#include "support/simple_collation.h"

using namespace core;
using namespace testing_support;

namespace {

// The windows and the options dialog's ports, all quiet.
struct Desk : NullView, WorkAreaPort, TrayPort, OptionsView {
  std::set<AppWindow> visible;
  bool IsVisible(AppWindow w) override { return visible.count(w) != 0; }
  std::optional<WorkRect> WorkArea() override { return std::nullopt; }
  bool SetWorkArea(const WorkRect&) override { return true; }
  bool AddIcon() override { return true; }
  void RemoveIcon() override {}
  void ShowInTaskList(bool) override {}
  bool Visible() override { return true; }
  void BringToFront() override {}
  void Hide() override {}
  void Focus(OptionsField) override {}
  void Refresh() override {}
  void SetNewCaptions(const std::wstring&) override {}
  void RaiseEdge() override {}
  void SetBusy(bool) override {}
};

struct Clipboard : ClipboardReader {
  std::optional<std::wstring> Text() override { return L"Hello"; }
};

const std::wstring kFolder = L"C:\\Tovrel\\";

struct Machine {
  RecordingMachine m;
  Desk desk;
  SimpleCollation collation;
  Clipboard clipboard;
  IniFiles files{m.fs, TestCodePage(), kFolder, &m.dialogs};
  std::unique_ptr<Launcher> launcher;
  std::unique_ptr<OptionsController> options;

  Machine() {
    m.fs.AddFolder(L"C:\\Tovrel");
    m.fs.AddFile(kFolder + L"Global.ini", "[Option]\r\nVersion=3.35\r\nHide=True\r\n");
    m.fs.AddFile(kFolder + L"Page0.ini",
                 "[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n"
                 "[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\n[No.1]\r\nData0=Tools\r\nData1=C:\\Tovrel\\x.tvl\r\n");
    m.dialogs.answer = kIdYes;
  }
  void Start() {
    launcher = std::make_unique<Launcher>(
        LauncherPorts{m.Exec(), m, m, m, m, m, m.folders, collation, &clipboard, nullptr}, desk, files,
        kFolder + L"tovrel.exe", true);
    options = std::make_unique<OptionsController>(*launcher, OptionsPorts{desk, desk, desk, m.dialogs, m.fs, m, files});
    launcher->Attach(options.get(), nullptr);
    launcher->Start();
  }
  void ReadOnly(const std::wstring& name) {
    if (m.fs.HasFile(kFolder + name)) m.fs.SetAttributes(kFolder + name, kAttrReadOnly);
  }
};

MenuEntry CommandEntry(Command command, int index) {
  MenuEntry entry = MakeEntry(EntryKind::Command, index, L"");
  entry.command = command;
  return entry;
}

}  // namespace

TEST(SaveFailures, EveryRoadSaysWhichFileAndReportsNoSuccess) {
  struct Road {
    const char* name;
    std::wstring file;  // the file that cannot be written
    std::function<void(Machine&)> run;
  } roads[] = {
      {"options OK", L"Global.ini", [](Machine& x) { x.options->Ok(); }},
      {"quit", L"Global.ini", [](Machine& x) { x.launcher->End(true); }},
      {"Windows ending the session", L"Global.ini", [](Machine& x) { x.launcher->End(false); }},
      {"Windows exit from the menu", L"Global.ini",
       [](Machine& x) { x.launcher->RunCommand(CommandEntry(Command::WinExit, 0)); }},
      {"path conversion", L"Page0.ini",
       [](Machine& x) {
         x.desk.visible = {AppWindow::frmVer};
         x.options->SetRow(kRowRelativePath, true);
       }},
      {"removal of a deleted batch's items", L"Page0.ini", [](Machine& x) { x.launcher->RmTvlFile(L"x.tvl"); }},
      {"boss picture from the clipboard", L"Boss.bmp",
       [](Machine& x) {
         x.m.clipboardBitmap = true;
         x.m.pictureSaves = false;
         x.launcher->SetPictureOption(true);
       }},
      {"conversion of an old Global.ini", L"Global.ini",
       [](Machine& x) {
         x.m.fs.AddFile(kFolder + L"Global.ini", "[Option]\r\nVersion=3.1\r\n", kAttrReadOnly);
         FixedScreen screen;
         MigrateSettings(x.files, screen);
       }},
  };
  for (const Road& road : roads) {
    Machine x;
    x.Start();
    x.ReadOnly(road.file);
    x.m.dialogs.shown.clear();
    road.run(x);
    int told = 0;
    for (const auto& shown : x.m.dialogs.shown) {
      if (shown.caption == kSaveErrorTitle && shown.text.find(road.file) != std::wstring::npos) ++told;
      EXPECT_EQ(shown.text.find(L"完了"), std::wstring::npos) << road.name;
      EXPECT_EQ(shown.text.find(L"保存しました"), std::wstring::npos) << road.name;
    }
    EXPECT_EQ(told, 1) << road.name;
  }
}

TEST(SaveFailures, AFileThatCouldNotBeReadIsToldOfOnce) {
  Machine x;
  x.m.fs.unreadable.insert(kFolder + L"Global.ini");
  x.Start();
  x.m.dialogs.shown.clear();
  x.options->Ok();
  ASSERT_EQ(x.m.dialogs.shown.size(), 1u);
  EXPECT_EQ(x.m.dialogs.shown[0].text, UnreadableFileText(kFolder + L"Global.ini"));
}

TEST(SaveFailures, AMissingGlobalIniThatCannotBeMadeLosesNothingAndIsNotReported) {
  MemoryFileSystem fs;
  RecordingDialogs dialogs;
  IniFiles files(fs, TestCodePage(), kFolder, &dialogs);
  fs.AddFolder(L"C:\\Tovrel");
  fs.failWrites = true;
  FixedScreen screen;
  MigrateSettings(files, screen);
  EXPECT_TRUE(dialogs.shown.empty());
}
