#include "core/selector/item_selector.h"

#include <algorithm>
#include <cstdlib>

namespace core {

void ItemSelector::AddAutoCombo(const std::wstring& selectorHotKey) {
  m_list.AddAutoCombo(m_model, selectorHotKey);
  m_revision = m_model.Revision();
  // Indices into the old list mean nothing now.
  m_match = -1;
  m_view.listIndex = -1;
}

SelectorDetails ItemSelector::ChangeAutoCombo(int index) const {
  if (!Current() && index >= 0 && index < m_list.Count() && m_list.Code(index) >= 0) return {};
  return m_list.ChangeAutoCombo(index, m_model);
}

SelectorAction ItemSelector::RunAutoCombo(int index, bool shiftDown) const {
  if (index < 0 || index >= m_list.Count()) return {SelectorCommand::Beep};
  const int code = m_list.Code(index);
  SelectorAction action;
  if (code >= 0) {
    if (!Current()) return {SelectorCommand::Beep};
    if (code <= m_model.LastItemIndex()) action = {SelectorCommand::RunItem, code};
  } else if (code <= kCodeFirstPage) {
    const int page = kCodeFirstPage - code;
    if (page <= m_model.LastPageIndex()) action = {SelectorCommand::ShowPageMenu, -1, page, shiftDown};
  } else if (code == kCodeExMenu) {
    action.command = SelectorCommand::ExMenu;
  } else if (code == kCodeLauncher) {
    action.command = SelectorCommand::Launcher;
  } else if (code == kCodeBatch) {
    action.command = SelectorCommand::Batch;
  } else if (code == kCodeOption) {
    action.command = SelectorCommand::Option;
  } else if (code == kCodeTovrelEnd) {
    action.command = SelectorCommand::TovrelEnd;
  } else if (code <= kCodeWinShutDown && code >= kCodeWinLogOff) {
    action.command = SelectorCommand::WinExit;
    action.exitType = std::abs(code + 20) + (shiftDown ? 4 : 0);
  }
  return action;
}

void ItemSelector::ClearBox() {
  m_view.box = {};
  m_view.listIndex = -1;
  m_view.details = {};
  m_match = -1;
  m_accepted = {};
}

SelectorReply ItemSelector::KeyDown(int virtualKey, KeyModifiers modifiers, const BoxText& now) {
  // The input method owns the keys while it composes.
  if (m_composing) return {};
  m_key = static_cast<std::uint16_t>(virtualKey);
  m_view.box = now;
  const int length = static_cast<int>(now.text.size());
  SelectorReply reply;
  switch (virtualKey) {
    case kVkReturn:
      // Without a modifier and with the list closed, the default button runs.
      if (modifiers.shift || modifiers.ctrl || modifiers.alt || m_view.dropped) {
        reply = RunClicked();
        reply.handled = true;
      }
      break;
    case kVkEscape:
      if (!m_view.dropped) {
        // The dialog's cancel key.
        reply = CancelClicked();
      } else {
        // The open list passes Esc to the box.
        ClearBox();
        m_view.dropped = false;
        reply.refresh = true;
      }
      reply.handled = true;
      break;
    // The remembered caret follows where the edit control puts its caret.
    case kVkEnd:
      m_accepted.selStart = length;
      m_accepted.selLength = 0;
      break;
    case kVkHome:
      m_accepted.selStart = 0;
      m_accepted.selLength = 0;
      break;
    case kVkLeft:
      m_accepted.selStart = now.selLength > 0 ? now.selStart : std::max(0, now.selStart - 1);
      m_accepted.selLength = 0;
      break;
    case kVkRight:
      m_accepted.selStart = now.selLength > 0 ? now.selStart + now.selLength : std::min(length, now.selStart + 1);
      m_accepted.selLength = 0;
      break;
    case kVkLWin:
    case kVkApps:
    case kVkF4:
      m_view.listIndex = m_match;
      reply.refresh = true;
      break;
    default: break;
  }
  return reply;
}

SelectorReply ItemSelector::TextChanged(const BoxText& now) {
  m_view.box = now;
  if (m_composing) return {};
  return Complete();
}

SelectorReply ItemSelector::Complete() {
  SelectorReply reply;
  BoxText& box = m_view.box;
  const int match = m_list.FindPrefix(box.text);
  m_match = match;

  bool deletion = false;
  if (m_key == kVkBack || m_key == kVkDelete) {
    deletion = true;
  } else if ((m_key >= kVkEnd && m_key <= kVkDown) || m_key == kVkInsert) {
    return reply;
  }
  const int caret = box.selStart;
  const int typedLength = static_cast<int>(box.text.size());
  reply.refresh = true;

  if (match < 0 && !box.text.empty()) {
    if (!deletion) {
      // A character that no entry begins with is refused.
      box = m_accepted;
      reply.beep = true;
    } else {
      m_view.details = {};
      m_accepted = {box.text, caret, 0};
    }
  } else if (match < 0) {
    m_view.dropped = false;
    m_view.listIndex = -1;
    m_view.details = {};
    m_accepted = {};
  } else {
    const std::wstring candidate = deletion ? box.text : m_list.Text(match);
    m_view.listIndex = match;
    m_view.dropped = true;
    box = {candidate, caret, static_cast<int>(candidate.size()) - typedLength};
    m_accepted = box;
    m_view.details = ChangeAutoCombo(match);
  }
  return reply;
}

SelectorReply ItemSelector::ListPicked(int index) {
  if (index < 0 || index >= m_list.Count()) return {};
  m_match = index;
  m_view.listIndex = index;
  const std::wstring& text = m_list.Text(index);
  m_view.box = {text, 0, static_cast<int>(text.size())};
  m_view.details = ChangeAutoCombo(index);
  SelectorReply reply;
  reply.refresh = true;
  return reply;
}

void ItemSelector::ImeStartComposition(const BoxText& now) {
  m_composing = true;
  m_view.box = now;
  m_beforeComposition = now.text;
  // What the input method gives counts as typed, whatever key came last.
  m_key = kVkProcessKey;
}

SelectorReply ItemSelector::ImeEndComposition(const BoxText& now) {
  m_composing = false;
  m_view.box = now;
  m_key = kVkProcessKey;
  // A cancelled composition leaves the text as it was; the committed text
  // may also arrive after the end, as ordinary changes.
  if (now.text == m_beforeComposition) return {};
  return Complete();
}

SelectorReply ItemSelector::RunClicked() {
  const std::wstring& text = m_view.box.text;
  int index = -1;
  if (!text.empty()) {
    // The entry the user picked, when the box still shows it: equal titles
    // differ only by their place in the list.
    if (m_match >= 0 && m_list.Text(m_match) == text)
      index = m_match;
    else
      index = m_list.FindExact(text);
  }
  SelectorReply reply = CancelClicked();
  reply.run = index;
  return reply;
}

SelectorReply ItemSelector::CancelClicked() {
  m_composing = false;
  ClearBox();
  m_view.dropped = false;
  SelectorReply reply;
  reply.refresh = true;
  reply.close = true;
  return reply;
}

}  // namespace core
