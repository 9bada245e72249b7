#include "core/hotkey/hotkey_registry.h"

#include <algorithm>

#include "core/settings/text.h"

namespace core {

int HotKeyId(const HotKeyCombo& combo) {
  return ((combo.mask & 0xF) << 8) | (combo.key & 0xFF);
}

HotKeyOutcome HotKeyRegistry::Add(const std::wstring& text) {
  const std::optional<HotKeyCombo> combo = ParseHotKey(text);
  if (!combo) return HotKeyOutcome::Invalid;
  const int id = HotKeyId(*combo);
  // The system keeps a second registration of one identifier beside the
  // first, so the earlier text keeps the key.
  if (TextOf(id)) return HotKeyOutcome::Taken;
  // A held key would run its item again at every repeat. A system that does
  // not know the flag refuses it: then the key is registered without.
  if (!m_port.Register(id, combo->mask | kModNoRepeat, combo->key) && !m_port.Register(id, combo->mask, combo->key)) {
    m_refused.insert(text);
    return HotKeyOutcome::Refused;
  }
  m_entries.push_back({id, text});
  return HotKeyOutcome::Registered;
}

bool HotKeyRegistry::Delete(const std::wstring& text) {
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.text == text; });
  if (found == m_entries.end()) return false;
  m_port.Unregister(found->id);
  m_entries.erase(found);
  return true;
}

void HotKeyRegistry::ReleaseAll() {
  for (const Entry& entry : m_entries) m_port.Unregister(entry.id);
  m_entries.clear();
  m_refused.clear();
}

std::optional<std::wstring> HotKeyRegistry::TextOf(int id) const {
  for (const Entry& entry : m_entries)
    if (entry.id == id) return entry.text;
  return std::nullopt;
}

std::vector<std::wstring> HotKeyRegistry::RegisteredTexts() const {
  std::vector<std::wstring> texts;
  for (const Entry& entry : m_entries) texts.push_back(entry.text);
  return texts;
}

void SetHotKey(HotKeyRegistry& registry, const std::wstring& menuHotKey, const std::vector<Item>& items) {
  registry.ReleaseAll();
  const std::wstring selector = TrimSpaces(menuHotKey);
  if (!selector.empty()) registry.Add(selector);
  for (const Item& item : items)
    if (!item.Hk.empty()) registry.Add(item.Hk);
}

void HotKey(int mask, int virtualKey, bool settingsOpen, const std::wstring& menuHotKey,
            const std::vector<Item>& items, HotKeyActions& actions) {
  if (settingsOpen) {
    actions.Beep();
    return;
  }
  const std::wstring text = ShowText(mask, virtualKey);
  if (text.empty()) return;
  if (text == TrimSpaces(menuHotKey)) {
    actions.OpenSelector();
    return;
  }
  for (const Item& item : items)
    if (item.Hk == text) {
      actions.RunItem(item);
      return;
    }
}

Placement SelectorPlacement(int screenWidthPx, int windowWidthPx, int twipsPerPixelY) {
  return {(screenWidthPx - windowWidthPx) / 2, 600 / std::max(twipsPerPixelY, 1)};
}

}  // namespace core
