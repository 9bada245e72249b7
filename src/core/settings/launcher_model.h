// The launcher's pages and items in memory, loaded from and written to the
// page files "Page0.ini", "Page1.ini" ….
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/global_settings.h"
#include "core/settings/ini.h"

namespace core {

inline constexpr wchar_t kDefaultIcon[] = L"既定?icon=0";
inline constexpr wchar_t kSeparatorPath[] = L"区切り線です。";

struct Item {
  std::wstring TTL;  // title; "key|caption" shows the caption in the menu
  std::wstring Pth;  // path or built-in command name
  std::wstring Wdr;  // working folder
  std::wstring Cdl;  // arguments
  std::wstring Hk;   // hot-key text
  int Wst = 0;       // window style + 10 * priority (+ 100: hold back a batch)
  bool Chk = true;   // in the normal menu (false: the alternate menu)
  std::wstring Ico = kDefaultIcon;

  bool operator==(const Item&) const = default;
};

struct PageEntry {
  int Left = 0;
  int Right = 100;
  int Locate = 15;
  int First = 0;
  int Count = 0;

  bool operator==(const PageEntry&) const = default;
};

std::wstring PageFileName(int page);
int WindowStyleOf(int code);
int PriorityOf(int code);
std::wstring YesNoText(bool flag);

// What the launcher settings editor shows of the model: its page list, with
// the "Boss" entry first, the changed marks and the selection.
struct PageList {
  std::vector<std::wstring> entries;
  std::vector<bool> marks;
  int selected = -1;

  // The page an entry stands for; -1 for "Boss" or no selection.
  int SelectedPage() const { return selected >= 1 ? selected - 1 : -1; }
};

// The windows that show the model hear of its changes through this.
class ModelListener {
 public:
  virtual ~ModelListener() = default;
  virtual void PageListChanged() {}
  // Before an insertion into the selected page while the editor is hidden.
  virtual void PrepareInsert(int /*page*/) {}
  virtual void ItemInserted(int /*page*/, int /*index*/) {}
  virtual void PagesLoaded() {}  // the quick-registration submenu follows the pages
};

class LauncherModel {
 public:
  std::vector<PageEntry> Pages;
  std::vector<Item> Items;
  BossZone Boss;
  PageList List;

  void SetListener(ModelListener* listener) { m_listener = listener; }

  int LastPageIndex() const { return static_cast<int>(Pages.size()) - 1; }
  int LastItemIndex() const { return static_cast<int>(Items.size()) - 1; }

  // Grows with every change of pages, items or the zone: what was built from
  // the model (the selector list, the icons, a menu) is good only while the
  // revision it was built at is the model's.
  std::uint64_t Revision() const { return m_revision; }
  // A change that marks nothing (the last page deleted, say).
  void Touch() { ++m_revision; }
  // An entry's page (or, for entry 0, the zone) changed: it carries the mark.
  void Mark(int entry);
  // A page appended after the last, marked, with its page-list entry.
  void AppendPage(const PageEntry& entry);

  // Rebuilds pages, items and the boss-killer zone from the files.
  void LoadPages(const IniFiles& files);

  // Inserts one item. pNum: a page, -1 the editor's selected page, -2 the last
  // page. iNum: a position in the page, or -1 for its end. False when there
  // is no such page.
  bool Tsuika(const std::wstring& TTL, const std::wstring& Pth, const std::wstring& Wdr, std::wstring Cdl,
              const std::wstring& Hk, int Wst, bool Chk, const std::wstring& Ico, int iNum, int pNum);

  // [Boss] Location, Left, Right of "Global.ini".
  bool SaveBoss(IniFiles& files) const;
  void SetBossKeys(IniDocument& global) const;

  // The page file's content: [Config], then "No.0", "No.1" … in order.
  IniDocument PageDocument(int page) const;
  bool SavePage(IniFiles& files, int page) const;

 private:
  ModelListener* m_listener = nullptr;
  std::uint64_t m_revision = 0;
};

}  // namespace core
