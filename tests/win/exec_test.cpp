// Running items for real: clsShellEx and the dispatcher start recorder.exe,
// which writes down how it was started; boxes are read and closed from a
// watcher thread while this thread sits in their modal loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "win/app/win_desktop.h"
#include "win/batch/batch_process.h"
#include "core/exec/dispatcher.h"
#include "core/exec/shell_ex.h"
#include "win/exec/exec_ports.h"
#include "win/exec/frm_now.h"
#include "win/exec/win_shell_ex.h"
#include "win/platform/input_box.h"
#include "win/platform/owner.h"
#include "win/platform/ui.h"
#include "core/settings/global_settings.h"
#include "win/settings/win_ports.h"
#include "modal_watcher.h"
#include "real_dispatcher.h"
#include "temp_folder.h"

using testing_support::TempFolder;

using testing_support::ModalWatcher;
using testing_support::RealDispatcher;

namespace {

constexpr DWORD kTimeoutMs = 10000;
constexpr core::LaunchResult kStarted = core::LaunchResult::Started;
constexpr core::LaunchResult kFailed = core::LaunchResult::Failed;
constexpr wchar_t kRecorderFolder[] = L"テスト フォルダ";

std::string Narrow(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring Widen(const std::string& bytes) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
  return text;
}

std::wstring CurrentFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  return folder;
}

std::wstring WithoutBackslash(std::wstring path) {
  if (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(WithoutBackslash(a).c_str(), -1, WithoutBackslash(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// What one start of the recorder wrote down.
struct Record {
  std::wstring commandLine, folder;
  int show = 0;
  DWORD priority = 0;

  // The command line after the program's own name.
  std::wstring Arguments() const {
    if (commandLine.empty()) return std::wstring();
    size_t at = commandLine.front() == L'"' ? commandLine.find(L'"', 1) + 1 : commandLine.find(L' ');
    if (at == std::wstring::npos || at > commandLine.size()) return std::wstring();
    while (at < commandLine.size() && commandLine[at] == L' ') ++at;
    return commandLine.substr(at);
  }
};

// The recorder copied into a folder whose name has a space and Japanese in
// it, and the record file it writes to.
class Recorder {
 public:
  Recorder() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring original = self;
    original.resize(original.rfind(L'\\') + 1);
    original += L"recorder.exe";
    CreateDirectoryW(Folder().c_str(), nullptr);
    m_copied = CopyFileW(original.c_str(), Program().c_str(), FALSE) != FALSE;
    SetEnvironmentVariableW(L"TOVREL_RECORD", (m_temp / L"record.txt").c_str());
  }
  ~Recorder() { SetEnvironmentVariableW(L"TOVREL_RECORD", nullptr); }

  bool Ready() const { return m_copied; }
  const TempFolder& Temp() const { return m_temp; }
  std::wstring Folder() const { return m_temp / kRecorderFolder; }
  std::wstring Program() const { return Folder() + L"\\recorder.exe"; }

  std::vector<Record> Records() const {
    std::vector<Record> records;
    const std::wstring text = Widen(m_temp.Read(L"record.txt"));
    for (size_t start = 0, end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
      const std::wstring line = text.substr(start, end - start);
      const size_t tab1 = line.find(L'\t'), tab2 = line.find(L'\t', tab1 + 1), tab3 = line.find(L'\t', tab2 + 1);
      if (tab3 == std::wstring::npos) continue;
      records.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                         _wtoi(line.substr(tab2 + 1, tab3 - tab2 - 1).c_str()),
                         static_cast<DWORD>(_wtoi(line.substr(tab3 + 1).c_str()))});
    }
    return records;
  }

  // The records once there are `count` of them, or what came before the time-out.
  std::vector<Record> WaitForRecords(size_t count) const {
    std::vector<Record> records;
    for (const DWORD start = GetTickCount();
         (records = Records()).size() < count && GetTickCount() - start < kTimeoutMs;)
      Sleep(50);
    return records;
  }

 private:
  TempFolder m_temp;
  bool m_copied = false;
};

struct MessageBoxSeen {
  std::wstring className, text;
  bool stopIcon = false;
};

// Reads a message box and presses its OK button.
MessageBoxSeen ReadAndClose(HWND box) {
  MessageBoxSeen seen;
  wchar_t name[64] = {};
  GetClassNameW(box, name, 64);
  seen.className = name;
  seen.text = win::WindowText(GetDlgItem(box, 0xFFFF));
  const HICON stop = LoadIconW(nullptr, IDI_HAND);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == stop)
      seen.stopIcon = true;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return seen;
}

std::optional<std::wstring> ClipboardText() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!OpenClipboard(nullptr)) {
      Sleep(20);
      continue;
    }
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
      if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        text = chars;
        GlobalUnlock(data);
      }
    CloseClipboard();
    return text;
  }
  return std::nullopt;
}

// Puts back the current folder and the search path; made after the
// temporary folders, so that it goes before them.
class ProcessStateGuard {
 public:
  ProcessStateGuard() : m_folder(CurrentFolder()) {
    std::wstring path(32767, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
    m_path = path;
  }
  ~ProcessStateGuard() {
    SetCurrentDirectoryW(m_folder.c_str());
    SetEnvironmentVariableW(L"PATH", m_path.c_str());
  }

 private:
  std::wstring m_folder, m_path;
};

}  // namespace

// ---- clsShellEx ----

TEST(ShellX, SplitsAPathWithSpacesFromItsArgumentsAndPassesShowAndPriority) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  win::Win32FileSystem fs;
  win::clsShellEx shell(fs);
  struct Case {
    int priority;
    DWORD priorityClass;
  };
  const Case cases[] = {{0, NORMAL_PRIORITY_CLASS}, {1, IDLE_PRIORITY_CLASS}, {2, HIGH_PRIORITY_CLASS}};
  for (const Case& c : cases) {
    std::wstring line = L"  " + recorder.Program() + L" -a b  ";
    EXPECT_EQ(shell.ShellX(line, SW_SHOWMAXIMIZED, c.priority, false), kStarted) << c.priority;
    EXPECT_EQ(line, recorder.Program() + L" -a b");  // trimmed for the caller
  }
  const auto records = recorder.WaitForRecords(std::size(cases));
  ASSERT_EQ(records.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(records[i].Arguments(), L"-a b") << Narrow(records[i].commandLine);
    EXPECT_EQ(records[i].show, SW_SHOWMAXIMIZED);
  }
  // The recorders ran side by side, so their lines may come in any order.
  std::vector<DWORD> classes;
  for (const auto& r : records) classes.push_back(r.priority);
  std::sort(classes.begin(), classes.end());
  EXPECT_EQ(classes, (std::vector<DWORD>{NORMAL_PRIORITY_CLASS, IDLE_PRIORITY_CLASS, HIGH_PRIORITY_CLASS}));
}

TEST(ShellX, WaitsForTheProcessToEnd) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  win::Win32FileSystem fs;
  win::clsShellEx shell(fs);
  std::wstring line = recorder.Program() + L" --sleep=1500";
  ASSERT_EQ(shell.ShellX(line, SW_SHOWNORMAL, 0, true), kStarted);
  // The recorder writes only as it exits.
  const auto records = recorder.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"--sleep=1500");
}

TEST(ShellX, AQuotedProgramGoesToTheShellWholeAndTheFallbackStartsItInANormalWindow) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  win::Win32FileSystem fs;
  win::clsShellEx shell(fs);
  // No prefix of a quoted line exists; the quotes name the program whole.
  std::wstring quoted = L"\"" + recorder.Program() + L"\" -a b";
  EXPECT_EQ(shell.ShellX(quoted, SW_SHOWMAXIMIZED, 2, false), kStarted);
  auto records = recorder.WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"-a b");
  EXPECT_EQ(records[0].show, SW_SHOWMAXIMIZED);
  EXPECT_EQ(records[0].priority, static_cast<DWORD>(HIGH_PRIORITY_CLASS));
  // Where the shell refuses, the plain start runs the same line in a normal window.
  const core::ShellXRequest plan = core::PlanShellX(quoted, SW_SHOWMAXIMIZED, 2, false, fs);
  DWORD id = 0;
  EXPECT_TRUE(win::StartNormalProcess(plan.fallbackLine, &id, plan.fallbackProgram));
  records = recorder.WaitForRecords(2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Arguments(), L"-a b");
  EXPECT_EQ(records[1].show, SW_SHOWNORMAL);

  std::wstring missing = L"C:\\nowhere\\missing.exe -x";
  EXPECT_EQ(shell.ShellX(missing, SW_SHOWNORMAL, 0, false), kFailed);
  std::wstring missingWait = L"C:\\nowhere\\missing.exe";
  EXPECT_EQ(shell.ShellX(missingWait, SW_SHOWNORMAL, 2, true), kFailed);
}

TEST(ShellX, AFirstWordThatIsNoPathGoesToTheShellAlone) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  ProcessStateGuard guard;
  // "recorder" is found on the search path, not in the current folder: the
  // shell opens it by that name, and the rest of the line is dropped.
  SetCurrentDirectoryW(recorder.Temp().Path().c_str());
  SetEnvironmentVariableW(L"PATH", (recorder.Folder() + L";C:\\windows\\system32;C:\\windows").c_str());
  win::Win32FileSystem fs;
  win::clsShellEx shell(fs);
  std::wstring line = L"recorder -a b";
  EXPECT_EQ(shell.ShellX(line, SW_SHOWMAXIMIZED, 0, false), kStarted);
  const auto records = recorder.WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"");
  EXPECT_EQ(records[0].show, SW_SHOWMAXIMIZED);
}

TEST(ShellX, OpensAFolderWhoseNameHasSpaces) {
  TempFolder temp;
  const std::wstring folder = temp / L"開く フォルダ";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  win::Win32FileSystem fs;
  win::clsShellEx shell(fs);
  std::wstring line = folder;
  EXPECT_EQ(shell.ShellX(line, SW_SHOWNORMAL, 0, false), kStarted);
  // Wine's shell shows the folder in a window of another process, named
  // after the folder; closed here so that it does not stay in front.
  HWND opened = nullptr;
  for (const DWORD start = GetTickCount(); !opened && GetTickCount() - start < kTimeoutMs; Sleep(50))
    opened = FindWindowW(nullptr, L"開く フォルダ");
  ASSERT_NE(opened, nullptr);
  PostMessageW(opened, WM_CLOSE, 0, 0);
  for (const DWORD start = GetTickCount(); IsWindow(opened) && GetTickCount() - start < kTimeoutMs;) Sleep(50);
}

// ---- the dispatcher with the real ports ----

TEST(RunItem, StartsAProgramInTheWorkingFolderAndComesBackToTheProgramFolder) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  const std::wstring work = recorder.Temp() / L"作業 フォルダ";
  CreateDirectoryW(work.c_str(), nullptr);
  RealDispatcher dispatcher(recorder.Temp() / L"プログラム\\");
  struct Case {
    std::wstring workingFolder;
    int launchCode;
    std::wstring startedIn;
    int show;
    DWORD priorityClass;
  };
  const Case cases[] = {
      {work, 22, work, SW_SHOWMAXIMIZED, HIGH_PRIORITY_CLASS},
      {L"", 21, recorder.Folder(), SW_SHOWMINIMIZED, HIGH_PRIORITY_CLASS},  // the program's own folder
      {L".\\sub", 10, dispatcher.state.programFolder, SW_SHOWNORMAL, IDLE_PRIORITY_CLASS},
  };
  for (const Case& c : cases) {
    dispatcher.RunItem(recorder.Program(), c.workingFolder, L"-x 日本語", c.launchCode);
    EXPECT_TRUE(SameFolder(CurrentFolder(), dispatcher.state.programFolder)) << Narrow(CurrentFolder());
    const auto records = recorder.WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u) << Narrow(c.workingFolder);
    // One at a time, so each record is known by its place.
    recorder.Temp().Write(L"record.txt", "");
    EXPECT_EQ(records[0].Arguments(), L"-x 日本語");
    EXPECT_TRUE(SameFolder(records[0].folder, c.startedIn)) << Narrow(records[0].folder);
    EXPECT_EQ(records[0].show, c.show) << c.launchCode;
    EXPECT_EQ(records[0].priority, c.priorityClass) << c.launchCode;
  }
}

TEST(RunItem, AQuestionMarkAsksForTheArguments) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  RealDispatcher dispatcher(recorder.Temp() / L"プログラム\\");
  ModalWatcher watcher(L"パラメータを指定して実行", [&](HWND box) {
    SendDlgItemMessageW(box, win::kInputTextId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"  -typed 値  "));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  dispatcher.RunItem(recorder.Program(), L"", L"?", 0);
  ASSERT_TRUE(watcher.Seen());
  const auto records = recorder.WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"-typed 値");  // the answer, trimmed
}

TEST(RunItem, ALaunchFailureShowsTheErrorBox) {
  TempFolder temp;
  RealDispatcher dispatcher(temp / L"プログラム\\");
  MessageBoxSeen seen;
  ModalWatcher watcher(L"アイテムの実行エラー", [&](HWND box) { seen = ReadAndClose(box); });
  dispatcher.RunItem(L"C:\\nowhere\\missing.exe", L"", L"", 0);
  ASSERT_TRUE(watcher.Seen());
  EXPECT_EQ(seen.className, L"#32770");
  EXPECT_EQ(seen.text, L"関連付けられたアプリケーションがないか、\r\nあるいはファイルが見つかりません。");
  EXPECT_TRUE(seen.stopIcon);
  EXPECT_TRUE(SameFolder(CurrentFolder(), dispatcher.state.programFolder));
}

TEST(RunItem, ClipBoardPutsTheTextOnTheClipboard) {
  TempFolder temp;
  RealDispatcher dispatcher(temp / L"プログラム\\");
  win::Win32CodePage codePage;
  temp.Write(L"メモ.txt", codePage.ToBytes(L"ファイルの 内容\r\n二行目"));
  dispatcher.state.noMessage = true;
  struct Case {
    std::wstring workingFolder, arguments, copied;
  };
  const Case cases[] = {
      {L"クリップボード テスト", L"", L"クリップボード テスト"},
      {L"", temp / L"メモ.txt", L"ファイルの 内容\r\n二行目"},  // the file, in the ANSI code page
  };
  for (const Case& c : cases) {
    ModalWatcher watcher(core::kProgramTitle, [](HWND box) { ReadAndClose(box); });
    dispatcher.RunItem(L"Clip Board", c.workingFolder, c.arguments, 0);
    EXPECT_FALSE(watcher.Seen()) << "no report with noMessage";
    EXPECT_EQ(ClipboardText().value_or(L"<none>"), c.copied);
  }
}

TEST(RunItem, ClipBoardReportsWhatItCopied) {
  TempFolder temp;
  RealDispatcher dispatcher(temp / L"プログラム\\");
  MessageBoxSeen seen;
  ModalWatcher watcher(core::kProgramTitle, [&](HWND box) { seen = ReadAndClose(box); });
  dispatcher.RunItem(L"Clip Board", L"日本語 text", L"", 0);
  ASSERT_TRUE(watcher.Seen());
  EXPECT_EQ(seen.className, L"#32770");
  // The box keeps the two bare CRs; its static draws each as a line break.
  EXPECT_EQ(seen.text, L"日本語 text\r\rをクリップボードにコピーしました。");
  EXPECT_FALSE(seen.stopIcon);
  EXPECT_EQ(ClipboardText().value_or(L"<none>"), L"日本語 text");
}

// ---- the input box ----

TEST(InputBox, ReturnsTheTypedTextOrNothingWhenCancelled) {
  const std::wstring prompt =
      L"C:\\Tools\\tool.exe\r\r続けて渡すパラメータを入力して下さい。\r\n(ESCキーを押すと中止します)";
  struct Case {
    std::wstring initial;
    std::optional<std::wstring> typed;
    int button;
    std::optional<std::wstring> result;
  };
  const Case cases[] = {
      {L"", L"-x 日本語 \"a b\"", IDOK, L"-x 日本語 \"a b\""},
      {L"初期値", std::nullopt, IDOK, L"初期値"},
      {L"初期値", L"typed", IDCANCEL, std::nullopt},
  };
  for (const Case& c : cases) {
    std::wstring shownPrompt, shownInitial;
    ModalWatcher watcher(L"パラメータを指定して実行", [&](HWND box) {
      shownPrompt = win::WindowText(GetDlgItem(box, win::kInputPromptId));
      HWND edit = GetDlgItem(box, win::kInputTextId);
      shownInitial = win::WindowText(edit);
      if (c.typed) SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed->c_str()));
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    });
    const auto result = win::InputBox(nullptr, prompt, L"パラメータを指定して実行", c.initial);
    ASSERT_TRUE(watcher.Seen());
    EXPECT_EQ(result, c.result);
    // Bare CRs become line breaks the static control draws.
    EXPECT_EQ(shownPrompt,
              L"C:\\Tools\\tool.exe\r\n\r\n続けて渡すパラメータを入力して下さい。\r\n(ESCキーを押すと中止します)");
    EXPECT_EQ(shownInitial, c.initial);
  }
}

// ---- frmNow ----

TEST(FrmNow, ShowsTheDateOnTopAndOnlyHidesOnClose) {
  TempFolder temp;
  RealDispatcher dispatcher(temp / L"プログラム\\");
  win::frmNow now(dispatcher.state.lastActiveWindow, nullptr, nullptr);
  ASSERT_TRUE(now.Load());
  dispatcher.desktop.SetNowWindow(&now);
  EXPECT_FALSE(IsWindowVisible(now.Hwnd()));
  wchar_t before[64] = {}, after[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, before, 64);
  dispatcher.RunItem(L"What is Now ?", L"", L"", 0);
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, after, 64);
  EXPECT_TRUE(IsWindowVisible(now.Hwnd()));
  EXPECT_TRUE(GetWindowLongPtrW(now.Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(win::WindowText(now.Hwnd()), L"日付と時刻");
  const std::wstring label = win::WindowText(now.lblNow);
  EXPECT_TRUE(label.rfind(std::wstring(before) + L" ", 0) == 0 || label.rfind(std::wstring(after) + L" ", 0) == 0)
      << Narrow(label) << " / " << Narrow(before);

  for (const auto& [message, wParam] :
       {std::pair<UINT, WPARAM>{WM_CLOSE, 0}, {WM_COMMAND, IDOK}, {WM_COMMAND, IDCANCEL}}) {
    now.ShowNow();
    ASSERT_TRUE(IsWindowVisible(now.Hwnd()));
    SendMessageW(now.Hwnd(), message, wParam, 0);
    EXPECT_FALSE(IsWindowVisible(now.Hwnd())) << message << " " << wParam;
    EXPECT_TRUE(IsWindow(now.Hwnd()));
  }
}

TEST(FrmNow, TracksTheLastForeignWindowInFront) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  core::WindowId last = 0;
  win::frmNow now(last, nullptr, nullptr);
  ASSERT_TRUE(now.Load());

  std::wstring line = L"\"" + recorder.Program() + L"\" --window=よそのウィンドウ";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
  CloseHandle(started.hThread);
  HWND foreign = nullptr;
  for (const DWORD start = GetTickCount(); GetTickCount() - start < kTimeoutMs; Sleep(20)) {
    foreign = FindWindowW(L"TovrelRecorder", L"よそのウィンドウ");
    if (foreign && GetForegroundWindow() == foreign) break;
  }
  const bool inFront = foreign && GetForegroundWindow() == foreign;
  if (inFront) {
    now.Tick();
    EXPECT_EQ(last, win::ToWindowId(foreign));
    // The program's own window in front leaves the last foreign one.
    now.ShowNow();
    EXPECT_EQ(GetForegroundWindow(), now.Hwnd());
    now.Tick();
    EXPECT_EQ(last, win::ToWindowId(foreign));
  }
  if (foreign) PostMessageW(foreign, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(started.hProcess, kTimeoutMs) != WAIT_OBJECT_0) TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hProcess);
  ASSERT_NE(foreign, nullptr);
  if (!inFront) GTEST_SKIP() << "the recorder's window never came to the front";
}

// ---- hardening ----

TEST(ShellX, AMissingPathNeverStartsTheProgramNamedByItsFirstWord) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  // "<temp>\My.exe" exists; "<temp>\My Tools\x.exe" does not.
  ASSERT_TRUE(CopyFileW(recorder.Program().c_str(), (recorder.Temp() / L"My.exe").c_str(), FALSE));
  win::Win32FileSystem fs;
  win::clsShellEx shell(fs);
  for (std::wstring line : {recorder.Temp() / L"My Tools\\x.exe -a", recorder.Temp() / L"My Tools\\x.exe"})
    EXPECT_EQ(shell.ShellX(line, 1, 0, false), kFailed) << Narrow(line);
  // What the shell makes of the piece "<temp>\My": it starts My.exe.
  const std::wstring piece = recorder.Temp() / L"My";
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = piece.c_str();
  info.lpParameters = L"control";
  info.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(ShellExecuteExW(&info));
  ASSERT_NE(info.hProcess, nullptr);
  WaitForSingleObject(info.hProcess, kTimeoutMs);
  CloseHandle(info.hProcess);
  const auto records = recorder.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"control");
}

TEST(RunItem, RelativeItemsInSubfoldersStartFromTheirFolder) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  RealDispatcher dispatcher(recorder.Temp() / L"プログラム\\");
  const std::wstring tools = dispatcher.state.programFolder + L"tools dir";
  CreateDirectoryW(tools.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(recorder.Program().c_str(), (tools + L"\\recorder.exe").c_str(), FALSE));
  dispatcher.RunItem(L".\\tools dir\\recorder.exe", L"", L"-r", 0);
  EXPECT_TRUE(SameFolder(CurrentFolder(), dispatcher.state.programFolder)) << Narrow(CurrentFolder());
  const auto records = recorder.WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"-r");
  EXPECT_TRUE(SameFolder(records[0].folder, tools)) << Narrow(records[0].folder);
}

TEST(BatchProcess, ABatchDoesNotStartItselfAgainBelowItself) {
  Recorder recorder;
  ASSERT_TRUE(recorder.Ready());
  ProcessStateGuard guard;
  const std::wstring folder = recorder.Temp() / L"プログラム\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring batch = folder + L"朝.tvl";
  win::Win32CodePage codePage;
  recorder.Temp().Write(L"プログラム\\朝.tvl",
                        codePage.ToBytes(L"[No.0]\r\nData1=" + recorder.Program() + L"\r\nData3=-b\r\nData6=100\r\n"));
  auto run = [&] {
    win::Win32Adapters ports;
    win::RunBatchProcess(ports, folder + L"tovrel.exe", folder, batch, true);
    SetCurrentDirectoryW(recorder.Temp().Path().c_str());  // the program folder must go at the end
  };
  // Under a batch process of the same file: nothing runs, nothing changes.
  const std::wstring above = L"C:\\other.tvl|" + batch;
  SetEnvironmentVariableW(core::kBatchChainVariable, above.c_str());
  run();
  EXPECT_TRUE(recorder.Records().empty());
  EXPECT_EQ(win::Win32Environment().Get(core::kBatchChainVariable), above);
  // On its own it runs, waits for the held-back entry, and names itself to what it starts.
  SetEnvironmentVariableW(core::kBatchChainVariable, nullptr);
  run();
  const auto records = recorder.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Arguments(), L"-b");
  EXPECT_EQ(win::Win32Environment().Get(core::kBatchChainVariable), batch);
  SetEnvironmentVariableW(core::kBatchChainVariable, nullptr);
}
