#include "core/exec/dispatcher.h"

#include "core/settings/builtin_commands.h"

#include "core/exec/commands.h"
#include "core/settings/global_settings.h"
#include "core/settings/launcher_model.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

constexpr wchar_t kControlRunDll[] = L"RUNDLL32.EXE SHELL32.DLL,Control_RunDLL ";
constexpr wchar_t kOpenRecycleBin[] = L"explorer.exe /root,::{645FF040-5081-101B-9F08-00AA002F954E}";
// A folder; the hidden bit alone does not make one.
constexpr uint32_t kFolderBit = kAttrDirectory;

std::wstring TrimRight(const std::wstring& s) { return TrimTrailing(s, L" "); }

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// Gives the program folder back as the current folder when a launch ends, by
// whatever way it ends: relative items are found from there.
class CurrentFolderScope {
 public:
  CurrentFolderScope(ProcessPort& process, const std::wstring& folder, const std::wstring& programFolder)
      : m_process(process), m_programFolder(programFolder) {
    m_process.SetCurrentFolder(folder);
  }
  ~CurrentFolderScope() { m_process.SetCurrentFolder(m_programFolder); }
  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

 private:
  ProcessPort& m_process;
  const std::wstring& m_programFolder;
};

}  // namespace

std::wstring Dispatcher::ResolveItemPath(const std::wstring& path) const {
  // A network path keeps its own root: it is never under the program folder.
  if (StartsWith(path, L"\\")) return path;
  // An item path like "sub\tool.exe" has the form of an absolute path but no
  // root of its own (no drive, no scheme): it names the program folder's
  // subfolder when that holds it. Otherwise it goes to the shell as written
  // ("www.example.com/a.html" is a web address). Arguments never get this reading.
  if (PathKind(path) == 1 && path.find(L':') == std::wstring::npos) {
    const std::wstring inProgramFolder = ToAbsolutePath(L".\\" + path, m_state.programFolder);
    return m_ports.fs.Exists(inProgramFolder) ? inProgramFolder : path;
  }
  return ToAbsolutePath(path, m_state.programFolder);
}

std::wstring Dispatcher::ClipboardText(const std::wstring& workingFolder, const std::wstring& arguments) {
  if (!workingFolder.empty()) return workingFolder;
  return ReadTextFile(arguments, m_ports.fs, m_ports.codePage);
}

std::optional<std::wstring> Dispatcher::AskArguments(const std::wstring& firstLine) {
  const std::wstring prompt = firstLine + L"\r\r続けて渡すパラメータを入力して下さい。\r\n(ESCキーを押すと中止します)";
  const std::wstring answer = m_ports.dialogs.Input(prompt, L"パラメータを指定して実行", L"").value_or(L"");
  if (m_ports.keyboard.IsKeyDown(kVkEscape)) return std::nullopt;
  return TrimSpaces(answer);
}

void Dispatcher::ControlPanel(const std::wstring& applet) {
  m_ports.process.StartProcess(TrimRight(kControlRunDll + applet));
}

void Dispatcher::LaunchError() {
  m_ports.dialogs.Message(L"関連付けられたアプリケーションがないか、\r\nあるいはファイルが見つかりません。",
                          L"アイテムの実行エラー", kMbOk | kMbIconError);
}

void Dispatcher::RunItem(const std::wstring& path, const std::wstring& workingFolder, const std::wstring& arguments,
                         int launchCode) {
  if (path.empty()) return;
  switch (BuiltInOf(path)) {
    case BuiltIn::ClipBoard:
      SendToClipboard(ClipboardText(workingFolder, arguments), m_state.noMessage, m_ports.clipboard, m_ports.dialogs,
                      m_state.title);
      return;
    case BuiltIn::ClipBoardPlus:
      m_ports.clipboard.SetText(ClipboardText(workingFolder, arguments));
      m_ports.desktop.Activate(m_state.lastActiveWindow);
      m_ports.desktop.DoEvents();
      KeyDown(m_ports.keyboard, kVkControl);
      PressKey(m_ports.keyboard, L'V');
      KeyUp(m_ports.keyboard, kVkControl);
      return;
    case BuiltIn::KeyPress: m_ports.seams.KeyPress(workingFolder, arguments); return;
    case BuiltIn::TerminateApp: {
      const int instance = InstanceNumber(workingFolder);
      if (ItemKind(arguments) == L"tvl")
        m_ports.seams.RunBatch(arguments, true, instance);
      else
        m_ports.seams.TerminateApp(arguments, instance);
      return;
    }
    case BuiltIn::ControlPanel: {
      std::wstring applet = arguments;
      if (applet == L"?") {
        auto answer = AskArguments(L"コントロールパネル");
        if (!answer) return;
        applet = *answer;
      }
      ControlPanel(LastComponent(applet, true, m_ports.fs));
      return;
    }
    case BuiltIn::Display: m_ports.seams.SetResolution(arguments); return;
    case BuiltIn::ScreenSaver: m_ports.shell.StartScreenSaver(); return;
    case BuiltIn::RecycleBin:
      if (!m_state.droppedFiles.empty()) {
        FileOperation(m_state.droppedFiles, L"", false, true, m_ports.fs, m_ports.fileOps);
      } else if (m_ports.keyboard.IsKeyDown(kVkShift) || m_ports.keyboard.IsKeyDown(kVkRButton) ||
                 ToLower(arguments) == L"empty") {
        m_ports.shell.EmptyRecycleBin();
      } else {
        m_ports.process.StartProcess(kOpenRecycleBin);
      }
      return;
    case BuiltIn::WhatIsNow: m_ports.desktop.ShowDateTime(); return;
    case BuiltIn::ClearRecentFiles:
      m_ports.shell.ClearRecentDocuments();
      if (!m_state.noMessage)
        m_ports.dialogs.Message(L"\"ｽﾀｰﾄﾒﾆｭｰ\"-\"最近使ったﾌｧｲﾙ\"\r\nの履歴を消去しました。", m_state.title, kMbOk);
      return;
    case BuiltIn::Nothing:
    case BuiltIn::Sleep:
    case BuiltIn::Pause:
    case BuiltIn::Wait:
    case BuiltIn::WinExit:
    case BuiltIn::Separator:
      return;  // batch-only commands and the separator do nothing here
    case BuiltIn::ReStart:  // no case of its own: it goes the way of a file
    case BuiltIn::None: break;
  }

  const std::wstring kind = ItemKind(path);
  if (kind == L"cpl") {
    std::wstring parameters = arguments;
    if (!parameters.empty() && parameters.front() != L',') parameters = L"," + parameters;
    ControlPanel(LastComponent(path, true, m_ports.fs) + parameters);
  } else if (kind == L"tvl") {
    // A batch chosen here runs in a second instance, never in this process.
    RunItem(m_state.programFile, L"", ResolveItemPath(path), 0);
  } else {
    GeneralLaunch(path, workingFolder, arguments, launchCode);
  }
}

void Dispatcher::GeneralLaunch(const std::wstring& itemPath, const std::wstring& workingFolder,
                               const std::wstring& arguments, int launchCode) {
  // Resolved first: the current folder changes below, and a relative path
  // looked up again from the item's own folder names nothing.
  const std::wstring path = ResolveItemPath(itemPath);
  const int folderKind = PathKind(workingFolder);
  const std::wstring folder = folderKind == -1  ? FolderOf(path, true, m_ports.fs)
                              : folderKind == 0 ? m_state.programFolder
                                                : workingFolder;
  LaunchResult result;
  {
    const CurrentFolderScope scope(m_ports.process, folder, m_state.programFolder);
    result = Launch(itemPath, path, arguments, launchCode);
  }
  if (result == LaunchResult::Failed) LaunchError();
}

LaunchResult Dispatcher::Launch(const std::wstring& itemPath, const std::wstring& path, std::wstring arguments,
                                int launchCode) {
  const int showCommand = WindowStyleOf(launchCode) + 1;
  const int priority = PriorityOf(launchCode);

  if (!m_state.droppedFiles.empty()) {
    if (HasAttribute(path, kFolderBit, m_ports.fs)) {
      // Dropped on a folder: moved there, or copied with Ctrl.
      FileOperation(m_state.droppedFiles, path, true, !m_ports.keyboard.IsKeyDown(kVkControl), m_ports.fs,
                    m_ports.fileOps);
      return LaunchResult::Started;
    }
    return m_ports.process.ShellX(TrimRight(path + m_state.droppedFiles), showCommand, priority, false);
  }

  if (PathKind(itemPath) == 0) arguments = ToAbsolutePath(arguments, m_state.programFolder);
  if (arguments == L"?") {
    auto answer = AskArguments(itemPath);
    if (!answer) return LaunchResult::Cancelled;
    arguments = *answer;
  }

  if (ToLower(arguments) == L"e" && HasAttribute(path, kFolderBit, m_ports.fs))
    return m_ports.process.Explore(path, showCommand) ? LaunchResult::Started : LaunchResult::Failed;
  std::wstring separator = L" ";
  if (StartsWith(path, L"http")) {  // a search URL ending in its query
    separator.clear();
    arguments = ReplaceAll(arguments, L" ", L"+");
  }
  const bool wait = WaitFlagOf(launchCode) && m_state.batchProcess;
  return m_ports.process.ShellX(TrimRight(path + separator + arguments), showCommand, priority, wait);
}

}  // namespace core
