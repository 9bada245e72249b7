// Item icons: the text of an owner-drawn entry, the icon specification, which
// icon each item shows and the table of loaded icons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/file_system.h"
#include "core/settings/launcher_model.h"

// <windows.h> defines LoadIcon as a macro, which would rename the table's
// LoadIcon in the Win32 files; they call the system's LoadIconW by name.
#ifdef LoadIcon
#undef LoadIcon
#endif

namespace core {

// --- The text of an owner-drawn entry: "0007My Tool Ctrl+T" ---

// The menu's text is read through a buffer of this many characters.
inline constexpr size_t kMenuTextBuffer = 128;

// The text as the menu gives it: cut at the first NUL and to what the buffer holds.
std::wstring GetMenuText(std::wstring_view raw);
// The first four characters when the text is longer; otherwise empty.
std::wstring GetMenuTag(const std::wstring& text);
// Without the tag, up to the last blank (empty when there is none).
std::wstring GetMenuCaption(const std::wstring& text);
// After the last blank, or the whole text when there is none.
std::wstring GetMenuKeyText(const std::wstring& text);
// The item index a tag names, or nothing when it is not a number.
std::optional<int> TagIndex(const std::wstring& tag);

// --- Icon specifications: "C:\Tools\app.exe?icon=2" ---

struct IconSpec {
  std::wstring file;
  int index = 0;
  bool operator==(const IconSpec&) const = default;
};

// Nothing without "?icon=" or with an index that is not a non-negative number.
std::optional<IconSpec> ParseIconSpec(const std::wstring& spec);

// A path as the system takes it with the program folder as current folder.
std::wstring ResolveFromFolder(const std::wstring& path, const std::wstring& folder);

// --- Where an item's icon comes from ---

using IconHandle = std::uintptr_t;  // 0: no icon

struct IconSource {
  enum class Kind { None, FileIcon, OwnIcon, Associated };
  Kind kind = Kind::None;
  std::wstring path;  // FileIcon, Associated
  int index = 0;      // FileIcon, OwnIcon
  bool byType = false;  // Associated: every file of its type shows the same icon

  bool operator==(const IconSource&) const = default;
  // Sources with one key give one picture, so they share one handle.
  std::wstring ShareKey() const;
};

// The twelve icons many items share; slot 4 is slot 10's icon.
inline constexpr int kSharedSlotCount = 12;
IconSource SharedSlotSource(int slot, const std::wstring& systemFolder);

// The program's own icons, counted from 0 in resource order after the main icon.
enum OwnIcon : int {
  kOwnBatch = 1,
  kOwnMail = 2,
  kOwnClipBoard = 3,
  kOwnClipBoardPlus = 4,
  kOwnWhatIsNow = 5,
  kOwnKeyPress = 6,
  kOwnNothing = 7,
  kOwnTerminateApp = 8,
};

struct IconContext {
  std::wstring programFolder;  // with "\"
  std::wstring systemFolder;   // with "\"
};

// The icon an item shows: its own specification, else the default for its kind.
IconSource ChooseIcon(const std::wstring& pth, const std::wstring& ico, const IconContext& context,
                      FileSystem& fs);

// What loads and releases icons on the machine. The picture is the small
// (16 x 16 at 96 DPI) icon in every case.
class IconLoader {
 public:
  virtual ~IconLoader() = default;
  // The icon at an index of a file, counted from 0; 0 when there is none.
  virtual IconHandle FileIcon(const std::wstring& file, int index) = 0;
  // The program's own icon at an index of its resources.
  virtual IconHandle OwnIcon(int index) = 0;
  // The icon the shell shows for a document or folder.
  virtual IconHandle AssociatedIcon(const std::wstring& path) = 0;
  virtual void Destroy(IconHandle icon) = 0;
};

// The icons of all items. Each distinct source is loaded once and its handle
// owned here once; many items may point at it.
class IconTable {
 public:
  explicit IconTable(IconLoader& loader) : m_loader(loader) {}
  ~IconTable() { UnLoadIcon(); }
  IconTable(const IconTable&) = delete;
  IconTable& operator=(const IconTable&) = delete;

  // Drops the old icons and loads one for every item.
  void LoadIcon(const std::vector<Item>& items, const IconContext& context, FileSystem& fs);
  // The same in steps, so that the icons may come after the menu is usable:
  // Start releases the old ones, each Step loads up to `count` items.
  void Start(const std::vector<Item>& items, const IconContext& context, std::uint64_t revision = 0);
  // True when every item has its icon; an item whose icon fails is passed over.
  bool Step(size_t count, FileSystem& fs);
  bool Ready() const { return m_next >= m_pending.size(); }

  // Destroys every handle once and empties the table.
  void UnLoadIcon();

  // 0 for an index outside the table or an item without its icon (yet).
  IconHandle ForItem(int index) const;
  // The same for an entry of a model of that revision: 0 unless the table
  // was loaded from it, so that no icon stands beside another item's entry.
  IconHandle ForItem(int index, std::uint64_t revision) const {
    return revision == m_revision ? ForItem(index) : 0;
  }
  // The model's revision the table was (or is being) loaded from.
  std::uint64_t Revision() const { return m_revision; }
  IconHandle ForTag(const std::wstring& tag) const;
  int LastIconIndex() const { return static_cast<int>(m_items.size()) - 1; }
  size_t LoadedCount() const { return m_loaded.size(); }

 private:
  IconHandle Load(const IconSource& source);

  IconLoader& m_loader;
  IconContext m_context;
  std::vector<IconHandle> m_items;
  std::vector<std::pair<std::wstring, std::wstring>> m_pending;  // Pth, Ico
  size_t m_next = 0;
  std::uint64_t m_revision = 0;
  std::map<std::wstring, IconHandle> m_loaded;  // by share key; 0 remembers a failure
};

}  // namespace core
