// Global hot keys: which combinations are registered with the system, in
// which order, and what a pressed one does.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/hotkey/hotkey_text.h"
#include "core/settings/launcher_model.h"

namespace core {

// The system's hot-key table for the program's target window.
class HotKeyPort {
 public:
  virtual ~HotKeyPort() = default;
  virtual bool Register(int id, int mask, int key) = 0;
  virtual bool Unregister(int id) = 0;
};

// Asks the system for one message per press, however long the key is held
// (MOD_NOREPEAT, Windows 7 and later).
inline constexpr int kModNoRepeat = 0x4000;

// Identifiers come from the application range (0x0000 to 0xBFFF), one per
// combination, so that Ctrl+A and Alt+A can both be registered.
int HotKeyId(const HotKeyCombo& combo);

enum class HotKeyOutcome {
  Registered,
  Taken,    // an earlier text holds the same combination
  Refused,  // the system would not register it (another program holds it)
  Invalid,  // the text names no combination
};

class HotKeyRegistry {
 public:
  explicit HotKeyRegistry(HotKeyPort& port) : m_port(port) {}
  HotKeyRegistry(const HotKeyRegistry&) = delete;
  HotKeyRegistry& operator=(const HotKeyRegistry&) = delete;
  // Nothing stays registered once the registry is gone.
  ~HotKeyRegistry() { ReleaseAll(); }

  HotKeyOutcome Add(const std::wstring& text);
  // Unregisters one text; false when it was not registered.
  bool Delete(const std::wstring& text);
  // Unregisters everything in the order of registration and forgets the
  // refusals.
  void ReleaseAll();

  // The registered text an identifier of a hot-key message stands for.
  std::optional<std::wstring> TextOf(int id) const;
  // Texts the system refused since the last ReleaseAll.
  bool Refused(const std::wstring& text) const { return m_refused.contains(text); }
  std::vector<std::wstring> RegisteredTexts() const;

 private:
  struct Entry {
    int id;
    std::wstring text;
  };
  HotKeyPort& m_port;
  std::vector<Entry> m_entries;
  std::set<std::wstring> m_refused;
};

// Registers the whole set from scratch: the selector hot key ([Option]
// MenuHotKey, blanks trimmed; empty means none) first, then every item's in
// the order of Items. A combination that cannot be had is skipped silently.
void SetHotKey(HotKeyRegistry& registry, const std::wstring& menuHotKey, const std::vector<Item>& items);

// What a pressed hot key may do.
class HotKeyActions {
 public:
  virtual ~HotKeyActions() = default;
  virtual void Beep() = 0;
  // Runs the item as a menu choice runs it (RunItem with Pth, Wdr, Cdl, Wst).
  virtual void RunItem(const Item& item) = 0;
  // Disables the edge window, shows the item selector at SelectorPlacement,
  // brings it to the foreground and focuses its title box.
  virtual void OpenSelector() = 0;
};

// The hot-key message's modifiers and key. While the launcher settings are
// open a hot key only beeps.
void HotKey(int mask, int virtualKey, bool settingsOpen, const std::wstring& menuHotKey,
            const std::vector<Item>& items, HotKeyActions& actions);

struct Placement {
  int left = 0;
  int top = 0;
  bool operator==(const Placement&) const = default;
};

// The selector is centred across the screen, 600 twips below its top.
Placement SelectorPlacement(int screenWidthPx, int windowWidthPx, int twipsPerPixelY);

}  // namespace core
