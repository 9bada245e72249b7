// The whole-model services of the launcher settings: the scan for items that
// cannot work, the conversion of every item between absolute and relative
// paths, the removal of the items that run a deleted batch file, and the
// group the batch editor opens on.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/editor/page_editor.h"
#include "core/platform/file_system.h"
#include "core/platform/ports.h"
#include "core/settings/launcher_model.h"

namespace core {


// "Page3-1": the title of the message boxes about one item.
std::wstring ItemPlaceText(int page, int line);

// The detail field a refused item sends the user to.
enum class ItemField { Title, Path, Arguments };

struct ScanFinding {
  std::wstring prompt;  // without the cancel line
  ItemField field;
};

// The rules of the scan for one item: nothing when it can work. Relative
// paths are looked up in the program folder. One file-system call at most.
std::optional<ScanFinding> CheckItem(const Item& item, const std::wstring& programFolder, FileSystem& fs);

inline constexpr wchar_t kScanCancelLine[] = L"キャンセルを押すと検索を中止します。";
inline constexpr wchar_t kScanEnded[] = L"無効なアイテムの検索が終了しました。";

// What the scan and the removal of batch registrations ask of the editor.
class EditorSelection {
 public:
  virtual ~EditorSelection() = default;
  // The page's entry and the line become selected and shown.
  virtual void SelectItem(int page, int line) = 0;
  virtual void FocusField(ItemField field) = 0;
};

// The click of the scan button: asks for the range, stops at each item that
// cannot work and ends with the closing message unless cancelled. Changes
// nothing in the model.
void ScanItems(const LauncherModel& model, const std::wstring& programFolder, FileSystem& fs, Dialogs& dialogs,
               EditorSelection& editor);

// What the path conversion needs of the editor and the options dialog.
class ConversionHost {
 public:
  virtual ~ConversionHost() = default;
  // The options dialog shows the busy pointer and takes no input meanwhile.
  virtual void SetBusy(bool busy) = 0;
  // OK in save-only mode: writes the marked pages and clears their marks;
  // false, having said which file, when one was not written.
  virtual bool SaveMarkedPages() = 0;
};

inline constexpr wchar_t kConversionTitle[] = L"絶対パス⇔相対パス";

// Called right after the options' RelativePath switched: on Yes, every item
// is converted to the new form and every page written. The conversion is
// reported done only when every page reached its file.
void AitemTransrate(LauncherModel& model, bool relativePath, bool noMessage, const std::wstring& programFolder,
                    Dialogs& dialogs, ConversionHost& host);

// What the removal of batch registrations needs of the editor.
class RemovalHost : public EditorSelection {
 public:
  // Removes the item as the Remove button does (a page's only item takes
  // its page along, after that deletion's own question).
  virtual void RemoveItem(int index) = 0;
  virtual bool EditorVisible() = 0;
  // The editor's OK with all its checks.
  virtual void RunOk() = 0;
};

// The batch editor deleted the batch file `name` (for instance Tools.tvl):
// the items that run it are offered for removal, one by one.
void RmTvlFile(const std::wstring& name, LauncherModel& model, FileSystem& fs, Dialogs& dialogs, RemovalHost& host);

// The group the batch button opens the batch editor on: the entry of
// `groups` (entry 0 "新規グループ") named by the path box's batch file, or 0.
int BatchGroupFor(bool pageSelected, const std::wstring& pathText, const std::vector<std::wstring>& groups,
                  FileSystem& fs);

}  // namespace core
