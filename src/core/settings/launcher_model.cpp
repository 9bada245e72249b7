#include "core/settings/launcher_model.h"

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

std::wstring PageFileName(int page) { return L"Page" + std::to_wstring(page) + L".ini"; }

int WindowStyleOf(int code) {
  const int digit = ((code % 10) + 10) % 10;
  return digit > 2 ? 0 : digit;
}

int PriorityOf(int code) {
  const int digit = (((code / 10) % 10) + 10) % 10;
  return digit > 2 ? 0 : digit;
}

std::wstring YesNoText(bool flag) { return flag ? L"する" : L"しない"; }

namespace {

// "No." and the index; the wide to_wstring goes through swprintf, which shows
// when ten thousand items are loaded.
std::wstring SectionOf(int index) {
  wchar_t digits[12];
  wchar_t* p = digits + 12;
  unsigned value = static_cast<unsigned>(index < 0 ? 0 : index);
  do {
    *--p = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value);
  std::wstring section = L"No.";
  section.append(p, digits + 12);
  return section;
}

}  // namespace

void LauncherModel::Mark(int entry) {
  if (entry >= 0 && static_cast<size_t>(entry) < List.marks.size()) List.marks[static_cast<size_t>(entry)] = true;
  Touch();
}

void LauncherModel::AppendPage(const PageEntry& entry) {
  Pages.push_back(entry);
  List.entries.push_back(std::to_wstring(LastPageIndex()));
  List.marks.push_back(false);
  Mark(LastPageIndex() + 1);
}

void LauncherModel::LoadPages(const IniFiles& files) {
  Touch();
  Pages.clear();
  Items.clear();
  List = PageList{{L"Boss"}, {false}, -1};
  Boss = ReadBossZone(files.Load(kGlobalIni).doc);

  int pageCount = 0;
  while (files.Files().Exists(files.PathOf(PageFileName(pageCount)))) ++pageCount;

  if (pageCount == 0) {
    Pages.push_back(PageEntry{0, 100, 15, 0, 0});
    List.entries.push_back(L"0");
    List.marks.push_back(false);
    List.selected = 1;
    if (m_listener) m_listener->PageListChanged();
    Tsuika(L"Tovrelの使い方(&H)", files.ProgramFolder() + L"HowTo.txt", L"", L"", L"", 0, true, kDefaultIcon, -1, -1);
    if (m_listener) m_listener->PagesLoaded();
    return;
  }

  Pages.resize(static_cast<size_t>(pageCount));
  for (int page = 0; page < pageCount; ++page) {
    List.entries.push_back(std::to_wstring(page));
    List.marks.push_back(false);
    const IniDocument doc = files.Load(PageFileName(page)).doc;
    PageEntry& entry = Pages[static_cast<size_t>(page)];
    entry.First = static_cast<int>(Items.size());
    int count = 0;
    static const std::vector<std::wstring_view> kKeys = {L"Data0", L"Data1", L"Data2", L"Data3",
                                                         L"Data5", L"Data6", L"Data7", L"Data8"};
    for (;; ++count) {
      std::vector<std::wstring> v = doc.GetAll(SectionOf(count), kKeys);
      if (v[0].empty()) break;
      Item item{std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]), std::move(v[4]),
                TextToInt16(v[5]).value_or(0), TextToBool(v[6]).value_or(true), std::move(v[7])};
      if (item.Ico.empty()) item.Ico = kDefaultIcon;
      Items.push_back(std::move(item));
    }
    // A range that cannot be read covers the whole edge.
    entry.Left = TextToInt16(doc.Get(L"Config", L"Left")).value_or(0);
    entry.Right = TextToInt16(doc.Get(L"Config", L"Right")).value_or(100);
    entry.Locate = TextToInt16(doc.Get(L"Config", L"Locate")).value_or(15);
    entry.Count = count;
  }
  if (m_listener) {
    m_listener->PageListChanged();
    m_listener->PagesLoaded();
  }
}

bool LauncherModel::Tsuika(const std::wstring& TTL, const std::wstring& Pth, const std::wstring& Wdr,
                           std::wstring Cdl, const std::wstring& Hk, int Wst, bool Chk, const std::wstring& Ico,
                           int iNum, int pNum) {
  int page = pNum;
  if (pNum == -2) {
    page = LastPageIndex();
  } else if (pNum == -1) {
    page = List.SelectedPage();
    if (page >= 0 && page <= LastPageIndex() && m_listener) m_listener->PrepareInsert(page);
  } else if (pNum >= 0 && pNum <= LastPageIndex()) {
    List.selected = pNum + 1;
  }
  if (page < 0 || page > LastPageIndex()) return false;

  PageEntry& entry = Pages[static_cast<size_t>(page)];
  if (iNum < -1 || iNum > entry.Count) return false;
  const int at = entry.First + (iNum == -1 ? entry.Count : iNum);
  if (at < 0 || at > LastItemIndex() + 1) return false;

  if (Cdl.empty() && ItemKind(Pth) == L"scr") Cdl = L"/s";  // screen savers run with /s
  Items.insert(Items.begin() + at, Item{TTL, Pth, Wdr, std::move(Cdl), Hk, Wst, Chk, Ico});
  ++entry.Count;
  for (size_t later = static_cast<size_t>(page) + 1; later < Pages.size(); ++later) ++Pages[later].First;

  Mark(page + 1);
  if (m_listener) m_listener->ItemInserted(page, at);
  return true;
}

void LauncherModel::SetBossKeys(IniDocument& global) const {
  global.Set(L"Boss", L"Location", IntText(Boss.location));
  global.Set(L"Boss", L"Left", IntText(Boss.left));
  global.Set(L"Boss", L"Right", IntText(Boss.right));
}

bool LauncherModel::SaveBoss(IniFiles& files) const {
  // A file that cannot be read is refused, and said so, by the replacement.
  IniFiles::Loaded loaded = files.Load(kGlobalIni);
  SetBossKeys(loaded.doc);
  return files.Replace(kGlobalIni, loaded.doc);
}

IniDocument LauncherModel::PageDocument(int page) const {
  IniDocument doc;
  if (page < 0 || page > LastPageIndex()) return doc;
  const PageEntry& entry = Pages[static_cast<size_t>(page)];
  doc.Append(L"Config", L"Left", IntText(entry.Left));
  doc.Append(L"Config", L"Right", IntText(entry.Right));
  doc.Append(L"Config", L"Locate", IntText(entry.Locate));
  for (int k = 0; k < entry.Count; ++k) {
    const int index = entry.First + k;
    if (index < 0 || index > LastItemIndex()) break;
    const Item& item = Items[static_cast<size_t>(index)];
    const std::wstring section = SectionOf(k);
    doc.Append(section, L"Data0", item.TTL);
    doc.Append(section, L"Data1", item.Pth);
    doc.Append(section, L"Data2", item.Wdr);
    doc.Append(section, L"Data3", item.Cdl);
    doc.Append(section, L"Data5", item.Hk);
    doc.Append(section, L"Data6", IntText(item.Wst));
    doc.Append(section, L"Data7", BoolText(item.Chk));
    doc.Append(section, L"Data8", item.Ico);
  }
  return doc;
}

bool LauncherModel::SavePage(IniFiles& files, int page) const {
  if (page < 0 || page > LastPageIndex()) return false;
  IniDocument doc = PageDocument(page);
  // The new file keeps the encoding of the old one.
  doc.SetEncoding(files.Load(PageFileName(page)).doc.GetEncoding());
  return files.Replace(PageFileName(page), doc);
}

}  // namespace core
