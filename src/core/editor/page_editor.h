// The launcher settings editor's operations on the live model: the page list
// with its changed marks, the placement of a page, and the items of the
// selected page (insert, remove, move, cut, copy, paste, drag, drops, find).
// The dialog shows what this object holds and reports the user's actions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/platform/file_system.h"
#include "core/platform/ports.h"
#include "core/settings/global_settings.h"
#include "core/settings/launcher_model.h"

namespace core {

inline constexpr wchar_t kSeparatorLine[] = L"------------------------------";
inline constexpr wchar_t kNewItemTitle[] = L"新規アイテム";
inline constexpr wchar_t kNewItemPath[] = L"アイテムのパス";

struct ItemLine {
  std::wstring text;
  bool checked = false;
  bool operator==(const ItemLine&) const = default;
};

// What the dialog shows for the selected page-list entry.
struct EntryView {
  bool boss = false;  // the list disabled, holding the six boss lines
  bool none = false;  // no entry selected
  std::vector<ItemLine> lines;
  int left = 0, right = 100, locate = 15;
};

// The item-array index of a page's line.
struct ItemPlace {
  int page = -1;
  int line = -1;
};

// What the editor asks of its window.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // The page list's entries, marks and selected entry changed.
  virtual void ShowPageList() = 0;
  // Only marks changed; the shown page stays.
  virtual void ShowMarks() = 0;
  // The selected entry shown again: its lines, placement and selected line.
  // keepScroll: the list keeps its scroll position.
  virtual void ShowEntry(bool keepScroll) = 0;
  // Two neighbouring lines exchanged; the selected line follows the item.
  virtual void ShowSwappedLines(int upper, bool movedUp) = 0;
  virtual void FocusList() = 0;
  // Shift or the right mouse button is held down now.
  virtual bool BrowseKeysHeld() = 0;
  // The path field's file browse for the selected item.
  virtual void BrowsePath() = 0;
  // What the detail fields hold, when the dialog has them.
  virtual std::optional<Item> DetailFields() = 0;
};

// Scrolls only as far as needed to keep a moved line visible: the new top line.
int TopLineAfterMove(int topLine, int visibleRows, int movedTo, bool movedUp);

// The page holding an item-array index and its line there: the last page
// whose first-item index is not above it, so an empty page never takes an
// item of the page after it.
ItemPlace FindItemPage(const LauncherModel& model, int index);

class PageEditor {
 public:
  PageEditor(LauncherModel& model, const GlobalOptions& options, Dialogs& dialogs, FileSystem& fs,
             std::wstring programFolder);
  PageEditor(const PageEditor&) = delete;
  PageEditor& operator=(const PageEditor&) = delete;

  void SetView(EditorView* view) { m_view = view; }
  const LauncherModel& Model() const { return m_model; }

  // -- The page list.
  int SelectedEntry() const { return m_model.List.selected; }
  int SelectedPage() const;
  bool BossSelected() const { return m_model.List.selected == 0; }
  // A click on an entry (or code showing it again): the page and its first
  // line, or the line given.
  void SelectEntry(int entry, int line = 0);
  // The user ticks or unticks a mark by hand.
  void SetMark(int entry, bool mark);
  // A mark set by code; the shown page stays.
  void MarkChanged(int entry);
  void AddPage();
  void DeletePage();
  void MovePage(bool up);

  // -- The placement of the selected entry.
  // A typed character: digits and Backspace pass, anything else beeps.
  bool PlacementKey(wchar_t ch);
  // A field's new text (0 left, 1 right): the text the field must show
  // instead when it cannot be read as an integer.
  std::optional<std::wstring> PlacementChanged(int field, const std::wstring& text);
  // The edge buttons' mask (button i ticked adds 2^i).
  void LocateChanged(int mask);

  // -- The items of the selected page.
  EntryView Entry() const;
  ItemLine LineOf(int line) const;
  int SelectedLine() const { return m_line; }
  int LineCount() const;
  void SelectLine(int line);
  // A line's check box: the item's menu flag.
  void SetChk(int line, bool checked);
  // New's caption: "&New+" while New browses for a file by itself.
  std::wstring NewCaption() const { return m_options.openDialog ? L"&New+" : L"&New"; }
  void NewItem();                     // New
  void AddBar();                      // Bar
  void InsertHere(bool separator);    // the menu's new item or separator here
  void Remove();
  void MoveItem(bool up);
  void Copy();
  void Cut();
  void Paste();
  bool ClipboardHolds() const { return !m_clip.TTL.empty(); }
  // A left-button drag from line source dropped on line target.
  void Drag(int source, int target);
  // Paths dropped from the shell onto the list.
  void DropFiles(const std::vector<std::wstring>& paths);
  void Find();

  // The selected line's item, for the detail fields; null without one.
  Item* SelectedItem();
  const Item* SelectedItem() const;

  // Cancel: the model as the files hold it, no marks.
  void Reload(const IniFiles& files);
  // The model changed under the dialog: the page list and the selected entry
  // shown again, the selection kept where it still exists.
  void Refresh();

 private:
  bool PageSelected() const { return SelectedPage() >= 0 && SelectedPage() <= m_model.LastPageIndex(); }
  // The page's items as a checked run of the item array.
  bool Run(int page, int& first, int& count) const;
  void Show(int line, bool keepScroll = false);
  bool Insert(const Item& item, int line);
  void RemovePage(int page);
  Item DetailOrEmpty();
  void ApplyBrowseRule();

  LauncherModel& m_model;
  const GlobalOptions& m_options;
  Dialogs& m_dialogs;
  FileSystem& m_fs;
  std::wstring m_programFolder;
  EditorView* m_view = nullptr;
  int m_line = -1;
  Item m_clip{L"", L"", L"", L"", L"", 0, true, L""};
};

}  // namespace core
