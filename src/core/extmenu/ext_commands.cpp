#include "core/extmenu/ext_commands.h"

#include "core/platform/dialog_filter.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

std::wstring QuotedList(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const auto& path : paths) list += L" \"" + path + L"\"";
  return list;
}

constexpr wchar_t kCannotMove[] = L"指定フォルダに移動出来ません。\r\nMS-DOSプロンプトを開きますか？";

}  // namespace

std::wstring PromptCommand(int osKind) { return osKind == 4 || osKind == 5 ? L"CMD.EXE" : L"COMMAND.COM"; }

std::wstring PathsText(std::vector<std::wstring> paths, int form, FileSystem& fs) {
  SortStrings(paths, 1, Compare::IgnoreCase);
  std::vector<std::wstring> lines;
  for (const auto& path : paths) {
    switch (form) {
      case 0: lines.push_back(path); break;
      case 1: {
        // A folder is marked with a leading backslash here.
        std::wstring name = LastComponent(path, true, fs);
        if (!name.empty() && name.back() == L'\\') name = L"\\" + name.substr(0, name.size() - 1);
        lines.push_back(name);
        break;
      }
      case 2: lines.push_back(FileTitle(path, false, fs)); break;
      case 4: lines.push_back(FolderOf(path, true, fs)); break;
      default: break;
    }
  }
  return Join(lines, L"\r\n");
}

void ExtCommands::Run(const MenuEntry& entry) {
  switch (entry.command) {
    case Command::RunFile: RunFile(); break;
    case Command::Dos: Prompt(); break;
    case Command::ClipCopy: CopyPaths(entry.index); break;
    case Command::ClipClear: ClearClipboard(entry.index); break;
    default: break;
  }
}

void ExtCommands::RunFile() {
  const std::wstring path =
      m_ports.picker.Open(L"ファイル名を指定して実行", DialogFilter(m_host.Options().filterText));
  if (path.empty()) return;
  std::wstring& dropped = m_host.DroppedFiles();
  if (!dropped.empty() && m_host.Options().relativePath) {
    std::vector<std::wstring> paths;
    ParsePathList(dropped, paths, m_ports.fs);
    SortStrings(paths, 1, Compare::IgnoreCase);
    dropped = QuotedList(paths);
  }
  m_host.RunItem(path, FolderOf(path, true, m_ports.fs), dropped, 0);
}

bool ExtCommands::OpenPrompt() {
  // A prompt that does not start is not reported.
  m_ports.process.StartProcess(PromptCommand(m_osKind));
  return true;
}

void ExtCommands::Prompt() {
  const std::wstring start = PathRoot(m_ports.current.Get(), m_host.ProgramFolder());
  m_ports.process.SetCurrentFolder(start);
  if (!m_host.DroppedFiles().empty())
    PromptsInDroppedFolders(start);
  else if (!m_host.Options().msDos)
    OpenPrompt();
  else
    PromptInChosenFolder(start);
  m_ports.process.SetCurrentFolder(m_host.ProgramFolder());
}

void ExtCommands::PromptsInDroppedFolders(const std::wstring& start) {
  std::vector<std::wstring> paths;
  ParsePathList(m_host.DroppedFiles(), paths, m_ports.fs);
  if (paths.size() > 1) {
    const int answer =
        m_ports.dialogs.Message(L"複数のMS-DOSプロンプトを開きますか？", L"確認", kMbYesNoCancel | kMbIconQuestion);
    if (answer != kIdYes && answer != kIdNo) return;
    // No: the first path dropped, whatever the order below.
    if (answer == kIdNo) paths.resize(1);
  }
  SortStrings(paths, 1, Compare::IgnoreCase);
  for (const std::wstring& path : paths) {
    const std::wstring folder = FolderOf(path, true, m_ports.fs);
    if (m_ports.process.SetCurrentFolder(folder)) {
      OpenPrompt();
      continue;
    }
    const int answer = m_ports.dialogs.Message(kCannotMove, folder, kMbYesNoCancel | kMbIconExclamation);
    if (answer == kIdYes) {
      m_ports.process.SetCurrentFolder(start);
      OpenPrompt();
    } else if (answer != kIdNo) {
      return;
    }
  }
}

void ExtCommands::PromptInChosenFolder(const std::wstring& start) {
  const std::wstring folder = BrowseFolder(L"MS-DOSプロンプトの開始フォルダを指定して下さい。", m_ports.folders);
  if (folder.empty()) return;
  if (m_ports.process.SetCurrentFolder(folder)) {
    OpenPrompt();
  } else if (m_ports.dialogs.Message(kCannotMove, folder, kMbYesNo | kMbIconExclamation) == kIdYes) {
    m_ports.process.SetCurrentFolder(start);
    OpenPrompt();
  }
}

void ExtCommands::CopyPaths(int form) {
  const bool noMessage = m_host.Options().noMessage;
  std::wstring text;
  const std::wstring& dropped = m_host.DroppedFiles();
  if (!dropped.empty()) {
    std::vector<std::wstring> paths;
    ParsePathList(dropped, paths, m_ports.fs);
    text = PathsText(std::move(paths), form, m_ports.fs);
  } else if (form == 4) {
    text = BrowseFolder(L"パスを取得したいフォルダを選択して下さい。", m_ports.folders);
  } else if (form >= 0 && form <= 2) {
    const std::wstring path = m_ports.picker.Open(L"パスを取得したいファイルを選択して下さい。",
                                                      DialogFilter(kAllFilesFilter));
    if (path.empty()) return;
    text = form == 0 ? path : form == 1 ? LastComponent(path, true, m_ports.fs) : FileTitle(path, true, m_ports.fs);
  }
  SendToClipboard(text, noMessage, m_ports.clipboard, m_ports.dialogs, kProgramTitle);
}

void ExtCommands::ClearClipboard(int what) {
  const wchar_t* word = nullptr;
  if (what == 0) {
    // Putting the text back drops every other format.
    m_ports.clipboard.SetText(m_ports.contents.Text().value_or(L""));
    word = L"テキスト形式以外";
  } else if (what == 1) {
    m_ports.contents.Empty();
    word = L"全て";
  } else {
    return;
  }
  if (!m_host.Options().noMessage)
    m_ports.dialogs.Message(std::wstring(L"クリップボード内の") + word + L"のデータを消去しました。", kProgramTitle,
                            kMbOk);
}

}  // namespace core
