// The folder import behind frmImp and the quick registration of the extended
// menu: the walk over a folder tree, the search conditions, the titles, and
// where the found files go in the model.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/file_system.h"
#include "core/platform/ports.h"
#include "core/settings/launcher_model.h"

namespace core {

inline constexpr uint32_t kAttrReparsePoint = 0x400;

// Told of the walk's progress now and then; answers false to stop it (Esc).
class WalkProgress {
 public:
  virtual ~WalkProgress() = default;
  virtual bool KeepWalking(size_t filesFound) = 0;
};

struct WalkResult {
  std::vector<std::wstring> files;  // full paths, in the order found
  bool stopped = false;
};

// The files of the folder matching any of the patterns, and with recurse of
// every subfolder too. A junction or symbolic link to a folder is never
// entered, so a link back up the tree cannot loop; a folder that cannot be
// read is passed over.
WalkResult WalkFolder(const std::wstring& folder, const std::vector<std::wstring>& patterns, bool recurse,
                      FileSystem& fs, WalkProgress* progress = nullptr);

struct ImportCondition {
  const wchar_t* entry;    // the text of the condition box
  const wchar_t* pattern;
};
inline constexpr ImportCondition kImportConditions[] = {
    {L"実行ファイル(*.exe)", L"*.exe"},
    {L"インターネットショートカット(*.url)", L"*.url"},
    {L"ショートカット(*.lnk)", L"*.lnk"},
    {L"Webページ(index.htm*)", L"index.htm*"},
    {L"全てのファイル(*.*)", L"*.*"},
};
inline constexpr int kTypedCondition = -1;

// The patterns of a chosen entry, or of the typed text split at ";" (empty
// pieces name nothing and are left out). Empty: no condition was given.
std::vector<std::wstring> ImportPatterns(int condition, const std::wstring& typed);

// A pattern names files of the chosen folder only: no folder part, drive or
// stream ("\", "/", ":"), and not the folder itself or its parent.
bool IsNamePattern(const std::wstring& pattern);

// The title an imported file gets under the condition.
std::wstring ImportTitle(int condition, const std::wstring& path, FileSystem& fs);

// "C:\" for "c:", "C:\x" or "c:\"; the first letter of a drive list's text.
std::wstring DriveRoot(const std::wstring& drive);
// The folder's listing can be read (a drive without a medium cannot).
bool CanReadFolder(const std::wstring& folder, FileSystem& fs);

// One line of the folder list: the open folder's ancestors, itself, then its
// subfolders in name order. A click on a line opens its path.
struct FolderLine {
  std::wstring text;
  std::wstring path;  // with a trailing backslash
  int depth = 0;
  bool open = false;  // the open folder or one of its ancestors
};
std::vector<FolderLine> FolderListLines(const std::wstring& folder, FileSystem& fs);

// The folder the lists go to for a path dropped on them: the folder of a
// file, a dropped folder itself.
std::wstring DroppedFolder(const std::wstring& path, FileSystem& fs);

// Appends a page as the page list's Add does (placement 0 to 100 on all
// edges, marked), unless the last page is still empty; the page to fill.
int PageForImport(LauncherModel& model);

// A new item: empty arguments and hot key, launch code 0, in the menu, the default icon.
void AppendNewItem(LauncherModel& model, int page, const std::wstring& title, const std::wstring& path,
                   const std::wstring& workingFolder);

struct ImportRequest {
  std::wstring folder;               // the folder list's open folder
  int condition = 0;                 // an entry, or kTypedCondition
  std::wstring typed;                // the condition box's text when typed
  bool recurse = false;              // "サブフォルダも検索する"
};

struct ImportSettings {
  bool relativePath = false;
  std::wstring programFolder;
};

// What the import dialog does after OK.
enum class ImportEnd {
  Close,                  // the dialog closes, nothing imported
  SelectFirstCondition,   // condition entry 0 chosen and focused, the dialog stays
  FocusCondition,         // the condition box focused, the dialog stays
  Stay,                   // the search was stopped; the dialog stays as it is
  Imported,               // the files are on the page; the dialog closes
};

class ImportHost : public WalkProgress {
 public:
  virtual void SetBusy(bool busy) = 0;
};

struct ImportResult {
  ImportEnd end = ImportEnd::Close;
  int page = -1;  // the page filled
  int count = 0;
};

// The OK of the import dialog, up to closing it.
ImportResult ImportOk(const ImportRequest& request, LauncherModel& model, const ImportSettings& settings,
                      FileSystem& fs, Dialogs& dialogs, ImportHost& host);

// The quick registration's new item for a path (a dropped or chosen file).
struct NewItemText {
  std::wstring title, path, workingFolder;
};
NewItemText ItemForFile(const std::wstring& path, const ImportSettings& settings, FileSystem& fs);
// For the clipboard's text; nothing when it holds no more than blanks.
std::optional<NewItemText> ItemForClipboardText(const std::wstring& text);

}  // namespace core
