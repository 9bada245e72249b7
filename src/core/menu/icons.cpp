#include "core/menu/icons.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

bool StartsWith(std::wstring_view s, std::wstring_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Digits only, no sign: what the icon chooser and the menu tags write.
std::optional<int> ParseIndex(std::wstring_view digits) {
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

IconSource Own(int index) { return {IconSource::Kind::OwnIcon, L"", index}; }
IconSource FileAt(const std::wstring& path, int index) { return {IconSource::Kind::FileIcon, path, index}; }

// Types whose files each carry their own picture, so their icon is never
// shared by type.
bool IconComesFromFile(const std::wstring& kind) {
  static const std::array<const wchar_t*, 10> kinds = {L"exe", L"scr", L"com", L"pif", L"cpl",
                                                      L"ico", L"cur", L"ani", L"lnk", L"url"};
  return std::any_of(kinds.begin(), kinds.end(), [&](const wchar_t* k) { return kind == k; });
}

}  // namespace

std::wstring GetMenuText(std::wstring_view raw) {
  raw = raw.substr(0, std::min(raw.find(L'\0'), kMenuTextBuffer - 1));
  return std::wstring(raw);
}

std::wstring GetMenuTag(const std::wstring& text) { return text.size() > 4 ? text.substr(0, 4) : std::wstring(); }

std::wstring GetMenuCaption(const std::wstring& text) {
  const std::wstring rest = text.substr(GetMenuTag(text).size());
  const size_t blank = rest.rfind(L' ');
  return blank == std::wstring::npos ? std::wstring() : rest.substr(0, blank);
}

std::wstring GetMenuKeyText(const std::wstring& text) {
  const size_t blank = text.rfind(L' ');
  return blank == std::wstring::npos ? text : text.substr(blank + 1);
}

std::optional<int> TagIndex(const std::wstring& tag) { return ParseIndex(tag); }

std::optional<IconSpec> ParseIconSpec(const std::wstring& spec) {
  static constexpr std::wstring_view kMark = L"?icon=";
  const size_t at = spec.rfind(kMark);
  if (at == std::wstring::npos) return std::nullopt;
  const auto index = ParseIndex(std::wstring_view(spec).substr(at + kMark.size()));
  if (!index) return std::nullopt;
  return IconSpec{spec.substr(0, at), *index};
}

std::wstring ResolveFromFolder(const std::wstring& path, const std::wstring& folder) {
  std::wstring p = path;
  std::replace(p.begin(), p.end(), L'/', L'\\');
  const bool drive = p.size() >= 2 && p[1] == L':';
  std::wstring full;
  if (drive || StartsWith(p, L"\\\\")) {
    full = p;
  } else if (StartsWith(p, L"\\")) {
    // Rooted on the current folder's drive; a bare "\" is that root itself.
    const std::wstring root = StripToRoot(folder).value_or(L"\\");
    const size_t rest = p.find_first_not_of(L'\\');
    full = AddBackslash(root) + (rest == std::wstring::npos ? std::wstring() : p.substr(rest));
  } else {
    full = AddBackslash(folder) + p;
  }
  return CanonicalizePath(full).value_or(full);
}

std::wstring IconSource::ShareKey() const {
  switch (kind) {
    case Kind::None: return std::wstring();
    case Kind::FileIcon: return L"file:" + ToLower(path) + L"?" + std::to_wstring(index);
    case Kind::OwnIcon: return L"own:" + std::to_wstring(index);
    case Kind::Associated: return byType ? L"type:" + ItemKind(path) : L"path:" + ToLower(path);
  }
  return std::wstring();
}

IconSource SharedSlotSource(int slot, const std::wstring& systemFolder) {
  const std::wstring shell32 = systemFolder + L"shell32.dll";
  switch (slot) {
    case 0: return Own(kOwnTerminateApp);
    case 1: return Own(kOwnClipBoard);
    case 2: return Own(kOwnClipBoardPlus);
    case 3: return FileAt(shell32, 35);
    case 4: return SharedSlotSource(10, systemFolder);
    case 5: return FileAt(systemFolder + L"msieftp.dll", 0);
    case 6: return Own(kOwnKeyPress);
    case 7: return Own(kOwnBatch);
    case 8: return Own(kOwnMail);
    case 9: return Own(kOwnNothing);
    case 10: return FileAt(shell32, 25);
    case 11: return FileAt(systemFolder + L"url.dll", 0);
    default: return {};
  }
}

IconSource ChooseIcon(const std::wstring& pth, const std::wstring& ico, const IconContext& context,
                      FileSystem& fs) {
  auto existing = [&](const std::wstring& path) -> std::optional<uint32_t> {
    return path.empty() ? std::nullopt : fs.Attributes(path);
  };

  if (!ico.empty() && ico != kDefaultIcon) {
    const auto spec = ParseIconSpec(ico);
    if (!spec || spec->file.empty()) return {};
    const std::wstring file = ResolveFromFolder(spec->file, context.programFolder);
    const auto attributes = existing(file);
    // A folder holds no icons to take by index.
    if (!attributes || (*attributes & kAttrDirectory)) return {};
    return FileAt(file, spec->index);
  }
  if (pth.empty()) return {};

  auto shared = [&](int slot) { return SharedSlotSource(slot, context.systemFolder); };
  if (StartsWith(pth, L"http")) return shared(11);
  if (StartsWith(pth, L"ftp")) return shared(5);
  if (pth.find(L'@') != std::wstring::npos) return shared(8);

  const std::wstring kind = ItemKind(pth);
  if (kind == L"exe" || kind == L"scr") {
    const std::wstring file = ResolveFromFolder(pth, context.programFolder);
    const auto attributes = existing(file);
    if (!attributes || (*attributes & kAttrDirectory)) return {};
    return FileAt(file, 0);
  }
  static const std::array<std::pair<const wchar_t*, int>, 8> slots = {{{L"Clip Board", 1},
                                                                         {L"Clip Board+", 2},
                                                                         {L"Key Press", 6},
                                                                         {L"tvl", 7},
                                                                         {L"Display", 4},
                                                                         {L"Terminate App", 0},
                                                                         {L"Control Panel", 3},
                                                                         {L"Screen Saver", 10}}};
  for (const auto& [name, slot] : slots)
    if (kind == name) return shared(slot);
  for (const wchar_t* name : {L"Sleep", L"Pause", L"Wait", kSeparatorPath, L"WinExit"})
    if (kind == name) return {};
  if (kind == L"Nothing") return shared(9);
  if (kind == L"Clear Recent Files") return FileAt(context.systemFolder + L"shell32.dll", 20);
  if (kind == L"Recycle Bin") return FileAt(context.systemFolder + L"shell32.dll", 31);
  if (kind == L"What is Now ?") return Own(kOwnWhatIsNow);

  const std::wstring path = ResolveFromFolder(pth, context.programFolder);
  const auto attributes = existing(path);
  if (!attributes) return {};
  IconSource source{IconSource::Kind::Associated, path, 0};
  source.byType = !(*attributes & kAttrDirectory) && kind != kNoExtension && !IsBuiltInName(kind) &&
                  !IconComesFromFile(kind);
  return source;
}

void IconTable::LoadIcon(const std::vector<Item>& items, const IconContext& context, FileSystem& fs) {
  Start(items, context);
  Step(m_pending.size(), fs);
}

void IconTable::Start(const std::vector<Item>& items, const IconContext& context, std::uint64_t revision) {
  UnLoadIcon();
  m_revision = revision;
  m_context = context;
  m_items.assign(items.size(), 0);
  m_pending.reserve(items.size());
  for (const Item& item : items) m_pending.emplace_back(item.Pth, item.Ico);
}

bool IconTable::Step(size_t count, FileSystem& fs) {
  for (; count > 0 && m_next < m_pending.size(); --count, ++m_next) {
    const auto& [pth, ico] = m_pending[m_next];
    // An item whose icon cannot be had is passed over: the loading goes on.
    try {
      m_items[m_next] = Load(ChooseIcon(pth, ico, m_context, fs));
    } catch (...) {
      m_items[m_next] = 0;
    }
  }
  return Ready();
}

IconHandle IconTable::Load(const IconSource& source) {
  if (source.kind == IconSource::Kind::None) return 0;
  const std::wstring key = source.ShareKey();
  if (const auto found = m_loaded.find(key); found != m_loaded.end()) return found->second;
  IconHandle icon = 0;
  switch (source.kind) {
    case IconSource::Kind::FileIcon: icon = m_loader.FileIcon(source.path, source.index); break;
    case IconSource::Kind::OwnIcon: icon = m_loader.OwnIcon(source.index); break;
    case IconSource::Kind::Associated: icon = m_loader.AssociatedIcon(source.path); break;
    case IconSource::Kind::None: break;
  }
  // 1 is what the system hands out for "not an icon file".
  if (icon <= 1) icon = 0;
  m_loaded.emplace(key, icon);
  return icon;
}

void IconTable::UnLoadIcon() {
  for (const auto& [key, icon] : m_loaded)
    if (icon) m_loader.Destroy(icon);
  m_loaded.clear();
  m_items.clear();
  m_pending.clear();
  m_next = 0;
}

IconHandle IconTable::ForItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return 0;
  return m_items[static_cast<size_t>(index)];
}

IconHandle IconTable::ForTag(const std::wstring& tag) const {
  const auto index = TagIndex(tag);
  return index ? ForItem(*index) : 0;
}

}  // namespace core
