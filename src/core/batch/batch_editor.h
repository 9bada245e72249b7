// The batch editor: one group (a batch file) at a time as a list of entries,
// the fields of the selected entry, and the rules of its buttons, its checks
// and its naming. The window shows this state and reports what the user does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/platform/ports.h"
#include "core/settings/global_settings.h"
#include "core/settings/ini.h"

namespace core {

inline constexpr wchar_t kNewGroup[] = L"新規グループ";
inline constexpr wchar_t kNewEntryPath[] = L"新規アイテム";
inline constexpr wchar_t kBatchExtension[] = L".tvl";

struct BatchEntry {
  std::wstring path, folder, args;
  int code = 0;  // launch code
  bool operator==(const BatchEntry&) const = default;
};

// The group list: "新規グループ", "AutoRun", "AutoEnd", then the folder's
// other batch files in the order the system lists them.
std::vector<std::wstring> BatchGroupNames(FileSystem& fs, const std::wstring& programFolder);

struct BatchGroup {
  std::vector<BatchEntry> entries;
  bool readable = true;  // false: the file is there but could not be read
};
// The group's file, entry after entry up to the first empty path.
BatchGroup ReadBatchGroup(const IniFiles& files, const std::wstring& name);
// The complete file of a group: "No.0", "No.1" … with their four keys.
IniDocument BatchGroupDocument(const std::vector<BatchEntry>& entries);

// The path box's list: the commands a batch can hold, in letter order.
std::vector<std::wstring> BatchCommandNames();

// Where an entry dragged from source lands when released over entry drop;
// -1 when nothing moves.
int DragTarget(int source, int drop, int count);

// The name a typed answer gives a new group, and whether it can be a file
// of the program folder.
enum class NameVerdict { Empty, Unfit, Ok };
struct GroupName {
  std::wstring name;
  NameVerdict verdict = NameVerdict::Empty;
};
GroupName NameFromAnswer(const std::wstring& answer, const std::wstring& programFolder, FileSystem& fs);

// What the editor needs from the rest of the program.
class BatchEditorHost : public FolderBrowser {
 public:
  // The file-open dialog: the chosen path, or the empty text.
  virtual std::wstring BrowseFile(const std::wstring& title, const std::wstring& filter) = 0;
  virtual void RunItem(const BatchEntry& entry) = 0;
  // A group's file was deleted; launcher items that run it are dealt with.
  virtual void RmTvlFile(const std::wstring& fileName) = 0;
  // A new group's file was written and is to be added to the launcher.
  virtual void Register(const std::wstring& name, const std::wstring& path) = 0;
  // The editor closed (OK, Cancel or the close box).
  virtual void Closed() = 0;
};

// The window state the form shows. Fields hold the boxes' texts as typed;
// the entry holds them trimmed.
struct BatchFields {
  std::wstring path, folder, args;
  int window = 0, priority = 0;
  bool wait = false;
  bool operator==(const BatchFields&) const = default;
};

enum class BatchFocus { None, List, PathBox, CancelButton };
enum class BatchBox { Path, Folder, Args };

// What changed since the form last drew; taken by the form after each call.
struct BatchRedraw {
  bool groups = false;     // the group list and its selection
  bool list = false;       // every line of the entry list
  std::vector<int> lines;  // single lines renewed
  bool selection = false;
  bool fields = false;
  bool close = false;      // the editor is to hide
  BatchFocus focus = BatchFocus::None;
};

class BatchEditor {
 public:
  BatchEditor(IniFiles& files, Dialogs& dialogs, ShellFolders& folders, BatchEditorHost& host,
              const GlobalOptions& options);

  // Opening: the group list anew; a ".tvl" path of the launcher settings
  // preselects its group.
  void Open(const std::wstring& launcherPath = L"");
  void chkTvlFile();

  void SelectGroup(int index);
  void SelectEntry(int index);
  // "&New", with what is held as it is pressed.
  void New(bool shiftHeld, bool rightButtonHeld);
  void Remove();
  void MoveUp();
  void MoveDown();
  void Drag(int source, int drop);
  // Files from the shell onto the list, the form, its frames or buttons.
  void DropFiles(const std::vector<std::wstring>& files);
  void DropOnBox(BatchBox box, const std::vector<std::wstring>& files);
  void BoxChanged(BatchBox box, const std::wstring& text);
  void LaunchCodeChanged(int window, int priority, bool wait);
  void Clear();
  // cmdPath(0) … cmdPath(4).
  void Browse(int button);
  // A double click on a line.
  void TestRun();
  void DeleteGroup();
  void Ok();
  void Cancel() { Close(); }

  const std::vector<std::wstring>& Groups() const { return m_groups; }
  int Group() const { return m_group; }
  bool Unreadable() const { return m_unreadable; }
  const std::vector<BatchEntry>& Entries() const { return m_entries; }
  std::wstring Line(int index) const;
  int Selected() const { return m_selected; }
  const BatchFields& Fields() const { return m_fields; }
  // The description line under the editor.
  std::wstring Info() const;
  bool Changed() const { return m_changed; }
  BatchRedraw TakeRedraw() { return std::exchange(m_redraw, {}); }

 private:
  std::wstring FileOf(const std::wstring& name) const { return name + kBatchExtension; }
  bool Refuse();  // a group that could not be read takes no edits
  void Fill();
  void AddEntry(const std::wstring& path, const std::wstring& folder, const std::wstring& args);
  void Store(BatchBox box, const std::wstring& text);
  void Select(int index);
  void Swap(int a, int b);
  // Offers the group's file for deletion; true when it was deleted.
  bool OfferDeletion(bool beepWhenNone);
  bool SaveNewGroup();
  bool Write(const std::wstring& name);
  void Close();

  IniFiles& m_files;
  Dialogs& m_dialogs;
  ShellFolders& m_folders;
  BatchEditorHost& m_host;
  const GlobalOptions& m_options;

  std::vector<std::wstring> m_groups;
  int m_group = 0;
  bool m_unreadable = false;
  std::vector<BatchEntry> m_entries;
  int m_selected = -1;
  BatchFields m_fields;
  bool m_changed = false;
  BatchRedraw m_redraw;
};

}  // namespace core
