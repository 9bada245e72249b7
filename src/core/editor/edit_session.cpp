#include "core/editor/edit_session.h"

namespace core {

EditSession::EditSession(LauncherModel& model, PageEditor& editor, IniFiles& files, Dialogs& dialogs,
                         SessionHost& host)
    : m_model(model), m_editor(editor), m_files(files), m_dialogs(dialogs), m_host(host) {}

void EditSession::Changed(bool force) {
  if (!force && m_model.Revision() == m_signalled) return;
  m_signalled = m_model.Revision();
  m_host.ModelChanged();
}

void EditSession::SelectItem(int page, int line) { m_editor.SelectEntry(page + 1, line); }

void EditSession::Added(int page, int line) {
  m_editor.SelectEntry(page + 1, line);
  Changed();
  m_host.ShowSettings();
}

void EditSession::Imported(int page) {
  m_editor.SelectEntry(page + 1);
  Changed();
  if (!m_host.SettingsShown()) m_host.ShowSettings();
}

bool EditSession::RegisterBatch(const std::wstring& name, const std::wstring& path,
                                const std::wstring& programFolder) {
  int page = m_editor.SelectedPage();
  if (!m_host.SettingsShown() || page < 0 || page > m_model.LastPageIndex()) page = m_model.LastPageIndex();
  if (!m_model.Tsuika(name, path, programFolder, L"", L"", 0, true, kDefaultIcon, -1, page)) return false;
  Added(page, m_model.Pages[static_cast<size_t>(page)].Count - 1);
  return true;
}

void EditSession::RemoveItem(int index) {
  const ItemPlace place = FindItemPage(m_model, index);
  if (place.page < 0) return;
  SelectItem(place.page, place.line);
  m_editor.Remove();
}

void EditSession::RmTvlFile(const std::wstring& name) {
  core::RmTvlFile(name, m_model, m_files.Files(), m_dialogs, *this);
  // Removed while the settings are hidden and refused by OK's checks, the
  // items stay gone in memory, marked: the program follows what it holds.
  Changed();
}

SaveResult EditSession::Ok() {
  const bool saveOnly = m_host.OptionsShown();
  SaveResult result = SaveEditor(m_model, m_files, m_dialogs, saveOnly);
  if (!result.Saved()) return result;
  // Hidden only once the files are written: a failed save keeps the edits on the screen.
  if (!saveOnly) m_host.HideSettings();
  Changed();
  return result;
}

SaveResult EditSession::SaveConverted() {
  SaveResult result = Ok();
  Changed();
  return result;
}

void EditSession::Cancel() {
  m_host.HideSettings();
  m_editor.Reload(m_files);
  Changed();
}

}  // namespace core
