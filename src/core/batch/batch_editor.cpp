/*
 * Edits one batch group at a time: a .tvl file in the program folder holding numbered sections
 * No.0, No.1, and so on. Each section holds a path, a working folder, arguments and a launch code
 * under Data1, Data2, Data3 and Data6. m_groups lists the groups, with index 0 standing for a new,
 * unsaved group. m_entries holds the edits in memory, m_selected the entry shown, m_fields what
 * the boxes show, and m_redraw what the window must repaint. Nothing reaches disk until Ok checks
 * every entry and writes the whole file. While the chosen group could not be read, each editing
 * call refuses with a beep.
 */
#include "core/batch/batch_editor.h"

#include <algorithm>

#include "core/exec/commands.h"
#include "core/settings/builtin_commands.h"
#include "core/platform/dialog_filter.h"
#include "core/settings/launcher_model.h"
#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

constexpr wchar_t kRegisterError[] = L"登録エラー";
constexpr wchar_t kDeleteTitle[] = L"ファイルの削除";

// Zero-based: entry 0 is section "No.0".
std::wstring SectionOf(size_t n) { return L"No." + std::to_wstring(n); }

// A value never carries a line break into the file: each break is a blank.
std::wstring OneLine(const std::wstring& value) {
  // A CR LF pair counts as one break, so "a\r\nb\nc" becomes "a b c".
  std::wstring line;
  line.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == L'\r' || value[i] == L'\n') {
      if (value[i] == L'\r' && i + 1 < value.size() && value[i + 1] == L'\n') ++i;
      line += L' ';
    } else {
      line += value[i];
    }
  }
  return line;
}

// Names the system keeps for its devices, with or without an extension:
// "CON.tvl" would be the console, not a file.
bool IsDeviceName(const std::wstring& name) {
  // The name is cut at its first dot, lowercased and stripped of trailing blanks. So "Com3 .tvl"
  // counts as a device, while "com10" (five letters) and "lpt0" do not.
  std::wstring base = ToLower(name.substr(0, name.find(L'.')));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (const wchar_t* device : {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"})
    if (base == device) return true;
  if (base.size() == 4 && (base.starts_with(L"com") || base.starts_with(L"lpt")) && base[3] >= L'1' &&
      base[3] <= L'9')
    return true;
  return false;
}

}  // namespace

std::vector<std::wstring> BatchGroupNames(FileSystem& fs, const std::wstring& programFolder) {
  // The first three names sit at fixed indices 0 to 2 whether or not their files exist; found
  // AutoRun and AutoEnd files are skipped below so that they are not listed twice.
  std::vector<std::wstring> names = {kNewGroup, L"AutoRun", L"AutoEnd"};
  FoundFile found;
  auto search = fs.FindFirst(programFolder + L"*.tvl", found);
  if (!search) return names;
  do {
    const std::wstring& file = found.name;
    // The pattern also meets folders and the short names of longer
    // extensions ("a.tvlx"); neither is a batch file.
    if (found.attributes & kAttrDirectory) continue;
    if (file.size() < 4 || !EqualsIgnoreCase(std::wstring_view(file).substr(file.size() - 4), kBatchExtension))
      continue;
    if (file == L"AutoRun.tvl" || file == L"AutoEnd.tvl") continue;
    names.push_back(file.substr(0, file.size() - 4));
  } while (search->Next(found));
  return names;
}

// An unreadable file yields no entries and readable false. Sections are read from No.0 up to the
// first one whose Data1 is empty, so any sections after a gap are never read.
BatchGroup ReadBatchGroup(const IniFiles& files, const std::wstring& name) {
  BatchGroup group;
  const IniFiles::Loaded loaded = files.Load(name + kBatchExtension);
  if (!loaded.Readable()) {
    group.readable = false;
    return group;
  }
  static const std::vector<std::wstring_view> kKeys = {L"Data1", L"Data2", L"Data3", L"Data6"};
  for (size_t n = 0;; ++n) {
    std::vector<std::wstring> v = loaded.doc.GetAll(SectionOf(n), kKeys);
    if (v[0].empty()) break;
    // A Data6 that is not a 16-bit number reads as code 0.
    group.entries.push_back({std::move(v[0]), std::move(v[1]), std::move(v[2]), TextToInt16(v[3]).value_or(0)});
  }
  return group;
}

// Numbering follows the vector order, so reading the written file gives the same order back; Ok
// refuses empty paths, which would otherwise end a later read early.
IniDocument BatchGroupDocument(const std::vector<BatchEntry>& entries) {
  IniDocument doc;
  for (size_t n = 0; n < entries.size(); ++n) {
    const std::wstring section = SectionOf(n);
    doc.Append(section, L"Data1", OneLine(entries[n].path));
    doc.Append(section, L"Data2", OneLine(entries[n].folder));
    doc.Append(section, L"Data3", OneLine(entries[n].args));
    doc.Append(section, L"Data6", IntText(entries[n].code));
  }
  return doc;
}

std::vector<std::wstring> BatchCommandNames() {
  std::vector<std::wstring> names;
  for (const auto& command : CommandTable())
    if (command.batch) names.push_back(command.name);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareText(a, b, Compare::IgnoreCase) < 0;
  });
  return names;
}

// drop is the slot the entry is inserted before, within 0..count-1. Dropping on its own slot or
// the next one is no move, and -1 is returned. Moving down lands one lower because the erase
// shifts the rest: source 1, drop 4 gives 3; source 3, drop 1 gives 1.
int DragTarget(int source, int drop, int count) {
  if (source < 0 || source >= count || drop < 0 || drop >= count) return -1;
  if (drop == source || drop == source + 1) return -1;
  return drop > source ? drop - 1 : drop;
}

GroupName NameFromAnswer(const std::wstring& answer, const std::wstring& programFolder, FileSystem& fs) {
  GroupName result;
  result.name = FileTitle(TrimSpaces(answer), true, fs);
  // An empty name is returned before any check; SaveNewGroup treats an Empty verdict as a cancel.
  if (result.name.empty()) return result;
  const bool control = std::any_of(result.name.begin(), result.name.end(), [](wchar_t c) { return c < 0x20; });
  // A component holds at most 255 characters, a path 259.
  const size_t length = result.name.size() + 4;
  const bool tooLong = length > 255 || programFolder.size() + length > 259;
  result.verdict = !IsValidFileName(result.name) || control || IsDeviceName(result.name) || tooLong
                       ? NameVerdict::Unfit
                       : NameVerdict::Ok;
  return result;
}

BatchEditor::BatchEditor(IniFiles& files, Dialogs& dialogs, ShellFolders& folders, BatchEditorHost& host,
                         const GlobalOptions& options)
    : m_files(files), m_dialogs(dialogs), m_folders(folders), m_host(host), m_options(options) {}

// The list is always reset first. The search runs from the last group down to index 1, so the
// new-group entry at 0 is never matched, though AutoRun and AutoEnd can be.
void BatchEditor::Open(const std::wstring& launcherPath) {
  chkTvlFile();
  if (ItemKind(launcherPath) != L"tvl") return;
  const std::wstring title = FileTitle(launcherPath, true, m_files.Files());
  for (int k = static_cast<int>(m_groups.size()) - 1; k >= 1; --k) {
    if (m_groups[static_cast<size_t>(k)] == title) {
      SelectGroup(k);
      return;
    }
  }
}

// Rereads the group names from disk and starts over on the new group, with every pane marked for
// repainting and any unsaved edits dropped.
void BatchEditor::chkTvlFile() {
  m_groups = BatchGroupNames(m_files.Files(), m_files.ProgramFolder());
  m_group = 0;
  m_unreadable = false;
  m_entries.clear();
  m_selected = -1;
  m_fields = {};
  m_changed = false;
  m_redraw.groups = m_redraw.list = m_redraw.selection = m_redraw.fields = true;
}

// An index out of range is ignored. Index 0 reads no file and starts empty. Any other index loads
// its file, discarding unsaved edits, and selects the first entry if there is one.
void BatchEditor::SelectGroup(int index) {
  if (index < 0 || index >= static_cast<int>(m_groups.size())) return;
  m_group = index;
  m_entries.clear();
  m_selected = -1;
  m_fields = {};
  m_unreadable = false;
  if (index > 0) {
    BatchGroup group = ReadBatchGroup(m_files, m_groups[static_cast<size_t>(index)]);
    m_entries = std::move(group.entries);
    m_unreadable = !group.readable;
  }
  m_changed = false;
  m_redraw.groups = m_redraw.list = m_redraw.selection = m_redraw.fields = true;
  Select(m_entries.empty() ? -1 : 0);
  m_redraw.focus = BatchFocus::List;
}

std::wstring BatchEditor::Line(int index) const {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return std::wstring();
  return LastComponent(m_entries[static_cast<size_t>(index)].path, true, m_files.Files());
}

std::wstring BatchEditor::Info() const {
  if (m_unreadable)
    return L" \"" + FileOf(m_groups[static_cast<size_t>(m_group)]) + L"\"を読み込めません。";
  return DescribePath(m_fields.path, DescriptionColumn::Batch, m_files.Files());
}

bool BatchEditor::Refuse() {
  if (!m_unreadable) return false;
  m_dialogs.Beep();
  return true;
}

// An index out of range means no selection, and the boxes empty.
void BatchEditor::Select(int index) {
  m_selected = index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
  m_redraw.selection = true;
  Fill();
}

void BatchEditor::Fill() {
  m_fields = {};
  if (m_selected >= 0) {
    const BatchEntry& entry = m_entries[static_cast<size_t>(m_selected)];
    // The single stored code is split into the window style, priority and wait choices that the
    // boxes show.
    m_fields = {entry.path, entry.folder, entry.args, WindowStyleOf(entry.code), PriorityOf(entry.code),
                WaitFlagOf(entry.code)};
  }
  m_redraw.fields = true;
}

void BatchEditor::SelectEntry(int index) { Select(index); }

// Each added entry is marked as changed and becomes the selection. A screen saver given no
// arguments gets "/s".
void BatchEditor::AddEntry(const std::wstring& path, const std::wstring& folder, const std::wstring& args) {
  BatchEntry entry{path, folder, args, 0};
  if (entry.args.empty() && ItemKind(entry.path) == L"scr") entry.args = L"/s";  // a screen saver runs
  m_entries.push_back(std::move(entry));
  m_redraw.lines.push_back(static_cast<int>(m_entries.size()) - 1);
  m_changed = true;
  Select(static_cast<int>(m_entries.size()) - 1);
}

// The placeholder path kNewEntryPath makes Ok refuse the entry until a real path replaces it.
void BatchEditor::New(bool shiftHeld, bool rightButtonHeld) {
  if (Refuse()) return;
  AddEntry(kNewEntryPath, L"", L"");
  // Either key alone turns the browse option round; both together do not.
  if (m_options.openDialog != (shiftHeld != rightButtonHeld)) Browse(0);
  m_redraw.focus = BatchFocus::PathBox;
}

// The beep for "nothing selected" comes here, while Refuse beeps for itself. Removing the last
// entry offers to delete the group's file; otherwise the selection stays at the same index, or
// moves to the new last one.
void BatchEditor::Remove() {
  if (m_selected < 0 || Refuse()) {
    if (m_selected < 0) m_dialogs.Beep();
    return;
  }
  const int at = m_selected;
  m_entries.erase(m_entries.begin() + at);
  m_changed = true;
  m_redraw.list = true;
  if (m_entries.empty()) {
    Select(-1);
    OfferDeletion(true);
    return;
  }
  Select(std::min(at, static_cast<int>(m_entries.size()) - 1));
}

// Both indices must be valid, as MoveUp and MoveDown check; the selection follows the entry that
// moved to b.
void BatchEditor::Swap(int a, int b) {
  std::swap(m_entries[static_cast<size_t>(a)], m_entries[static_cast<size_t>(b)]);
  m_redraw.lines.push_back(a);
  m_redraw.lines.push_back(b);
  m_changed = true;
  Select(b);
}

void BatchEditor::MoveUp() {
  if (m_selected <= 0 || Refuse()) {
    if (m_selected <= 0) m_dialogs.Beep();
    return;
  }
  Swap(m_selected, m_selected - 1);
}

void BatchEditor::MoveDown() {
  if (m_selected < 0 || m_selected + 1 >= static_cast<int>(m_entries.size()) || Refuse()) {
    if (m_selected < 0 || m_selected + 1 >= static_cast<int>(m_entries.size())) m_dialogs.Beep();
    return;
  }
  Swap(m_selected, m_selected + 1);
}

void BatchEditor::Drag(int source, int drop) {
  const int target = DragTarget(source, drop, static_cast<int>(m_entries.size()));
  if (target < 0 || Refuse()) return;
  BatchEntry moved = std::move(m_entries[static_cast<size_t>(source)]);
  m_entries.erase(m_entries.begin() + source);
  m_entries.insert(m_entries.begin() + target, std::move(moved));
  // Every line between the two positions shifted, so each of them is repainted.
  for (int k = std::min(source, target); k <= std::max(source, target); ++k) m_redraw.lines.push_back(k);
  m_changed = true;
  Select(target);
}

void BatchEditor::DropFiles(const std::vector<std::wstring>& files) {
  if (files.empty() || Refuse()) {
    if (files.empty()) m_dialogs.Beep();
    return;
  }
  std::vector<std::wstring> list;
  GetDroppedFiles(files, m_options.relativePath, m_files.ProgramFolder(), list);
  // Each dropped path becomes an entry whose working folder is the path's own folder.
  for (const auto& path : list) AddEntry(path, FolderOf(path, true, m_files.Files()), L"");
}

void BatchEditor::DropOnBox(BatchBox box, const std::vector<std::wstring>& files) {
  if (files.empty() || Refuse()) {
    if (files.empty()) m_dialogs.Beep();
    return;
  }
  // Only the first file counts. On the arguments box it is appended to what is typed there rather
  // than replacing it.
  const std::wstring& dropped = files.front();
  switch (box) {
    case BatchBox::Path:
      BoxChanged(box, m_options.relativePath ? ToRelativePath(m_files.ProgramFolder(), dropped, L'\\') : dropped);
      break;
    case BatchBox::Folder: BoxChanged(box, FolderOf(dropped, true, m_files.Files())); break;
    case BatchBox::Args: BoxChanged(box, m_fields.args + dropped); break;
  }
  m_redraw.fields = true;
}

void BatchEditor::BoxChanged(BatchBox box, const std::wstring& typed) {
  if (m_unreadable) {
    // The box shows the group's state again.
    if (!typed.empty()) m_dialogs.Beep();
    m_redraw.fields = true;
    return;
  }
  std::wstring text = typed;
  // A folder shortcut is expanded, and the box is redrawn to show the expanded text in place of
  // what was typed.
  if (auto folder = ExpandFolderShortcut(text, m_options.relativePath, m_files.ProgramFolder(), m_folders)) {
    text = *folder;
    m_redraw.fields = true;
  }
  (box == BatchBox::Path ? m_fields.path : box == BatchBox::Folder ? m_fields.folder : m_fields.args) = text;
  // With nothing selected, the first non-empty text creates an entry from all three boxes, which
  // Select then fills back in.
  if (m_selected < 0) {
    if (!text.empty()) AddEntry(TrimSpaces(m_fields.path), TrimSpaces(m_fields.folder), TrimSpaces(m_fields.args));
    return;
  }
  // The box keeps what was typed, while the entry stores it trimmed.
  Store(box, TrimSpaces(text));
}

void BatchEditor::Store(BatchBox box, const std::wstring& value) {
  BatchEntry& entry = m_entries[static_cast<size_t>(m_selected)];
  std::wstring& field = box == BatchBox::Path ? entry.path : box == BatchBox::Folder ? entry.folder : entry.args;
  // An unchanged value leaves m_changed alone. Only a path change repaints the list line, since
  // the list shows the path.
  if (field == value) return;
  field = value;
  if (box == BatchBox::Path) m_redraw.lines.push_back(m_selected);
  m_changed = true;
}

void BatchEditor::LaunchCodeChanged(int window, int priority, bool wait) {
  m_fields.window = std::clamp(window, 0, 2);
  m_fields.priority = std::clamp(priority, 0, 2);
  m_fields.wait = wait;
  if (m_selected < 0 || m_unreadable) return;
  // For example, window 2, priority 1 and wait give 2 + 10 + 100 = 112, the form that
  // WindowStyleOf, PriorityOf and WaitFlagOf read back in Fill.
  const int code = m_fields.window + 10 * m_fields.priority + (wait ? 100 : 0);
  int& stored = m_entries[static_cast<size_t>(m_selected)].code;
  if (stored == code) return;
  stored = code;
  m_changed = true;
}

void BatchEditor::Clear() {
  m_redraw.focus = BatchFocus::PathBox;
  m_redraw.fields = true;
  // With no selection, the boxes are only emptied; otherwise the empty values go through
  // BoxChanged, so the entry is changed too.
  if (m_selected < 0 || m_unreadable) {
    m_fields = {};
    return;
  }
  BoxChanged(BatchBox::Path, L"");
  BoxChanged(BatchBox::Folder, L"");
  BoxChanged(BatchBox::Args, L"");
  LaunchCodeChanged(0, 0, false);
}

// The buttons: 0 is a file for the path, 3 a folder for the path, 1 the working folder, 2 a file
// for the arguments (replacing them), and 4 converts the selected entry's paths. An empty choice
// leaves everything as it was.
void BatchEditor::Browse(int button) {
  if (Refuse()) return;
  auto relative = [&](const std::wstring& path) {
    return m_options.relativePath && !path.empty() ? ToRelativePath(m_files.ProgramFolder(), path, L'\\') : path;
  };
  switch (button) {
    case 0:
    case 3: {
      const std::wstring chosen =
          relative(button == 0 ? m_host.BrowseFile(L"登録アイテムの参照", DialogFilter(m_options.filterText))
                               : BrowseFolder(L"開きたいフォルダを参照して下さい", m_host));
      if (chosen.empty()) return;
      BoxChanged(BatchBox::Path, chosen);
      const std::wstring stored = m_selected >= 0 ? m_entries[static_cast<size_t>(m_selected)].folder : L"";
      // The working folder follows the new path only while the folder box still shows what the
      // selected entry stores.
      if (m_fields.folder == stored) BoxChanged(BatchBox::Folder, FolderOf(chosen, true, m_files.Files()));
      break;
    }
    case 1: {
      const std::wstring chosen = relative(BrowseFolder(L"作業フォルダの指定", m_host));
      if (!chosen.empty()) BoxChanged(BatchBox::Folder, chosen);
      break;
    }
    case 2: {
      const std::wstring chosen = relative(m_host.BrowseFile(L"ファイルの参照", DialogFilter(kAllFilesFilter)));
      if (!chosen.empty()) BoxChanged(BatchBox::Args, chosen);
      break;
    }
    case 4: {
      if (m_selected < 0) return;
      BatchEntry& entry = m_entries[static_cast<size_t>(m_selected)];
      // The first of path, folder and arguments that has a kind decides the conversion for all
      // three; if none has one, nothing changes.
      int kind = PathKind(entry.path);
      if (kind == -1) kind = PathKind(entry.folder);
      if (kind == -1) kind = PathKind(entry.args);
      if (kind == -1) return;
      Item item;
      item.Pth = entry.path;
      item.Wdr = entry.folder;
      item.Cdl = entry.args;
      ConvertItemPaths(item, kind == 1, m_files.ProgramFolder());
      entry.path = item.Pth;
      entry.folder = item.Wdr;
      entry.args = item.Cdl;
      m_redraw.lines.push_back(m_selected);
      m_changed = true;
      Fill();
      break;
    }
    default: return;
  }
  m_redraw.fields = true;
}

void BatchEditor::TestRun() {
  if (m_selected < 0) return;
  // The check uses the path box, but what runs is the stored entry.
  const BuiltIn command = BuiltInOf(m_fields.path);
  if (command == BuiltIn::Pause || command == BuiltIn::Sleep || command == BuiltIn::Wait ||
      command == BuiltIn::WinExit) {
    m_dialogs.Beep();
    return;
  }
  m_host.RunItem(m_entries[static_cast<size_t>(m_selected)]);
}

bool BatchEditor::OfferDeletion(bool beepWhenNone) {
  const std::wstring file = m_group > 0 ? FileOf(m_groups[static_cast<size_t>(m_group)]) : std::wstring();
  // The new group has no file. If the file is missing, there is nothing to delete, and the beep is
  // optional.
  if (file.empty() || !m_files.Files().Exists(m_files.PathOf(file))) {
    if (beepWhenNone) m_dialogs.Beep();
    return false;
  }
  // The second button is the default, so Enter answers no.
  if (m_dialogs.Message(L"\"" + file + L"\"を削除しますか？", kDeleteTitle, kMbYesNo | kMbDefButton2) != kIdYes)
    return false;
  // A file that stays (locked, read-only) keeps its launcher items.
  if (!m_files.Files().Delete(m_files.PathOf(file))) {
    m_dialogs.Message(L"\"" + file + L"\"を削除できませんでした。", kDeleteTitle, kMbOk | kMbIconExclamation);
    return false;
  }
  // Only after a successful delete is the list reread and the host told to drop launcher items
  // that point at the file.
  chkTvlFile();
  m_host.RmTvlFile(file);
  return true;
}

void BatchEditor::DeleteGroup() { OfferDeletion(true); }

void BatchEditor::Ok() {
  // An untouched group closes without rewriting its file.
  if (!m_changed) {
    Close();
    return;
  }
  for (size_t n = 0; n < m_entries.size(); ++n) {
    const std::wstring& path = m_entries[n].path;
    const wchar_t* problem = nullptr;
    if (path.empty() || path == kNewEntryPath)
      problem = L"実行に必要な情報が不足しています。";
    else if (ItemKind(path) == L"tvl")
      problem = L"無限ループに陥る可能性があるので、tvlファイルは登録できません。";
    // The first offending entry is selected and the dialog stays open; nothing is written.
    if (problem) {
      m_dialogs.Message(problem, kRegisterError, kMbOk);
      Select(static_cast<int>(n));
      m_redraw.focus = BatchFocus::List;
      return;
    }
  }
  if (m_group > 0) {
    // An existing group emptied of entries is offered for deletion and closes whether or not the
    // file goes.
    if (m_entries.empty()) {
      OfferDeletion(false);
      Close();
      return;
    }
    // A failed write keeps the dialog open with the edits.
    if (Write(m_groups[static_cast<size_t>(m_group)])) Close();
    return;
  }
  if (m_entries.empty()) {
    Close();
    return;
  }
  if (SaveNewGroup()) Close();
}

bool BatchEditor::SaveNewGroup() {
  const std::wstring prompt =
      L"現在の設定に名前を付けて下さい。\r\nTovrelと同じフォルダに、\".tvl\"という拡張子で保存します。\r\r"
      L"作成したファイルは、ランチャー部分に登録して実行するか\"tovrel.exe\"に関連付けて使用します。";
  // A box without a title of its own shows the program's.
  const auto answer = m_dialogs.Input(prompt, kProgramTitle, L"");
  // A cancelled input box is treated as an empty answer, so it ends the save quietly.
  const GroupName named = NameFromAnswer(answer.value_or(L""), m_files.ProgramFolder(), m_files.Files());
  if (named.verdict == NameVerdict::Empty) return false;
  if (named.verdict == NameVerdict::Unfit) {
    m_dialogs.Message(L"ファイル名として不適切な文字が含まれています。", L"不適切なファイル名", kMbIconExclamation);
    return false;
  }
  const std::wstring file = FileOf(named.name);
  bool enroll = false;
  // Overwriting an existing file never asks about registering it in the launcher; only a new file
  // does.
  if (m_files.Files().Exists(m_files.PathOf(file))) {
    if (m_dialogs.Message(L"\"" + file + L"\"は存在します。\r\nファイルを上書きしますか？", L"上書き確認", kMbYesNo) !=
        kIdYes)
      return false;
  } else {
    enroll = m_dialogs.Message(L"ランチャーに登録しますか？", named.name, kMbYesNo) == kIdYes;
  }
  if (!Write(named.name)) return false;
  // Registered only once the file is there, so that no item runs a file a
  // failed save never wrote.
  if (enroll) m_host.Register(named.name, m_files.PathOf(file));
  return true;
}

bool BatchEditor::Write(const std::wstring& name) {
  const std::wstring file = FileOf(name);
  // The whole file is replaced by the current entries; on failure the user is told and the caller
  // keeps the dialog open.
  if (m_files.Replace(file, BatchGroupDocument(m_entries))) return true;
  m_dialogs.Message(NotSavedText(file), kSaveErrorTitle, kMbIconExclamation);
  return false;
}

// The host is told last, after the state is cleared and the close and focus are recorded.
void BatchEditor::Close() {
  m_entries.clear();
  m_selected = -1;
  m_fields = {};
  m_changed = false;
  m_redraw.list = m_redraw.selection = m_redraw.fields = true;
  m_redraw.close = true;
  m_redraw.focus = BatchFocus::CancelButton;
  m_host.Closed();
}

}  // namespace core
