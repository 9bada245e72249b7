// The detail fields of the launcher settings: what they show for the selected
// entry, how an edit goes back into the item, the titles the editor may
// replace on its own, and OK's checks and writing of the page files.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/editor/page_editor.h"
#include "core/platform/file_system.h"
#include "core/platform/ports.h"
#include "core/settings/ini.h"
#include "core/settings/launcher_model.h"

namespace core {

inline constexpr wchar_t kBossDetailTitle[] = L"ボスキラーの設定です。";
inline constexpr wchar_t kDefaultIconFile[] = L"既定";

// The path box's list, in its order.
inline constexpr std::array<const wchar_t*, 11> kPathCommands = {
    L"Clear Recent Files", L"Clip Board", L"Clip Board+", L"Control Panel", L"Display",  L"Key Press",
    L"Nothing",            L"Recycle Bin", L"Screen Saver", L"Terminate App", L"What is Now ?"};

// A title the editor may replace when the path changes.
bool IsAutoTitle(const std::wstring& title);
// The title a path change gives an automatic title; nothing when the path is
// not one of the listed commands.
std::optional<std::wstring> AutoTitleFor(const std::wstring& path, const std::wstring& folder,
                                         const std::wstring& args, FileSystem& fs);

// The fields' numbers in the write-back.
enum class Field { Title = 0, Folder = 1, Args = 2, Icon = 3, HotKey = 4, Path = 5, Launch = 6 };

// What the detail frame shows (Hyouzi).
struct DetailView {
  std::wstring title, path, folder, args, hotKey;
  int winSize = 0, priority = 0;
  std::wstring iconFile;  // empty: the default icon
  int iconIndex = 0;
  std::wstring number = L"None";  // lblNum
  bool boss = false;
  bool item = false;  // a line of a page is shown: edits are stored
  bool operator==(const DetailView&) const = default;
};

// The icon specification split at its last "?icon=".
void SplitIconSpec(const std::wstring& spec, std::wstring& file, int& index);

// The selected entry's fields; iconCount answers the number of icons in a file.
DetailView Hyouzi(const PageEditor& editor, FileSystem& fs, const std::function<int(const std::wstring&)>& iconCount);

// A field's new value into the selected item; true when it changed and the
// page was marked. Line breaks become blanks: a value is one line of a file.
bool WriteBack(PageEditor& editor, Field field, const std::wstring& value);
bool WriteLaunch(PageEditor& editor, int winSize, int priority);
bool WriteIcon(PageEditor& editor, const std::wstring& iconFile, int index);

// What the fields show while the user edits them.
struct FieldTexts {
  std::wstring title, path, folder, args, hotKey;
  int winSize = 0, priority = 0;
  bool operator==(const FieldTexts&) const = default;
};

// A path chosen with the browse buttons, applied to the fields: the working
// folder follows it unless edited, and an automatic title takes the file's
// name, clearing the unedited arguments ("/s" for a screen saver), hot key
// and launch lists. True when the title field is to get the focus.
bool ApplyBrowsedPath(FieldTexts& shown, const Item& stored, const std::wstring& path, FileSystem& fs);

// A path dropped onto a field: the field's new text.
std::wstring DroppedOnTitle(const std::wstring& path, FileSystem& fs);
std::wstring DroppedOnFolder(const std::wstring& path, FileSystem& fs);

// The title button "apply the folder name": the new title; a listed command
// gives its automatic title again.
std::wstring FolderNameTitle(const std::wstring& path, const std::wstring& folder, const std::wstring& args,
                             FileSystem& fs);

// A change of the path box (typed or chosen from its list): with an
// automatic title, a listed command gives the title and any other path has
// its folder shorthand expanded. The fields as they are to show; nothing
// when no page is selected. A page without lines counts: the next New
// takes over what its fields hold.
std::optional<FieldTexts> PathChange(const PageEditor& editor, FieldTexts shown, bool relative,
                                     const std::wstring& programFolder, FileSystem& fs, ShellFolders* folders);

// The icon button: browse for an icon file, beep (no line, or a separator:
// nothing takes an icon), or nothing (the Boss entry).
enum class IconBrowse { Browse, Beep, Ignore };
IconBrowse IconBrowseFor(const PageEditor& editor, const std::wstring& title);

// The convert button: the item's paths made absolute when its first path is
// relative, relative otherwise; false when none of them holds a separator.
bool ConvertSelectedPaths(PageEditor& editor, const std::wstring& programFolder);

// -- OK.
struct CheckFailure {
  enum class Focus { None, Placement, Title, Path };
  std::wstring text, caption;
  int entry = -1;  // the page-list entry to select; -1 leaves the selection
  int line = -1;   // the item line to select
  Focus focus = Focus::None;
  bool operator==(const CheckFailure&) const = default;
};

// The forbidden zone, when it is to be checked.
std::optional<CheckFailure> CheckBoss(const LauncherModel& model);
// The hot keys over all items, then the marked pages.
std::optional<CheckFailure> CheckPages(const LauncherModel& model);

struct SaveResult {
  std::optional<CheckFailure> failure;  // a check failed: nothing was written
  std::vector<std::wstring> unwritten;  // the file that stopped the save: nothing was written
  bool saveOnly = false;
  bool Saved() const { return !failure && unwritten.empty(); }
};

// OK: the checks (skipped in save-only mode), then the boss zone, the marked
// pages (the only empty page as its fixed file) and the deletion of the
// surplus page files up to the first gap, all or none. A failed check or
// file is said by a message; after a failure every file is as it was and
// every mark stays.
SaveResult SaveEditor(LauncherModel& model, IniFiles& files, Dialogs& dialogs, bool saveOnly);

}  // namespace core
