// The one edit session of the launcher model. Every road that changes pages
// and items (the settings dialog's own edits, quick registration, the folder
// import, batch registration and removal, the path conversion) edits the
// working model and marks its pages; only OK writes them, all or nothing,
// and Cancel and the close box give the model back as the files hold it.
// Whatever changed the model ends in one signal, after which everything
// built from it (selector list, hot keys, icons, the dialog's lists) follows.
#pragma once

#include <cstdint>
#include <string>

#include "core/editor/item_fields.h"
#include "core/editor/page_editor.h"
#include "core/editor/scan.h"
#include "core/settings/ini.h"
#include "core/settings/launcher_model.h"

namespace core {

// What the session needs of the program around it.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // The launcher settings are on the screen.
  virtual bool SettingsShown() = 0;
  // The options are: OK only writes the marked pages.
  virtual bool OptionsShown() = 0;
  // The launcher settings on the screen, made when first shown.
  virtual void ShowSettings() = 0;
  // Off the screen at once, before the program goes on.
  virtual void HideSettings() = 0;
  // Everything built from the model follows it.
  virtual void ModelChanged() = 0;
};

class EditSession final : private RemovalHost {
 public:
  EditSession(LauncherModel& model, PageEditor& editor, IniFiles& files, Dialogs& dialogs, SessionHost& host);
  EditSession(const EditSession&) = delete;
  EditSession& operator=(const EditSession&) = delete;

  // The model was loaded at start-up, which builds what follows from it itself.
  void Loaded() { m_signalled = m_model.Revision(); }

  // A road outside the dialog put items on a page (quick registration, the
  // folder import): the page and that line are selected and the settings
  // show them, waiting for OK.
  void Added(int page, int line);
  // The folder import filled a page; opened from the settings, they are
  // already on the screen.
  void Imported(int page);
  // The batch editor saved a new group to be run from the launcher: an item
  // at the end of the page the settings show, or of the last page when they
  // are hidden or show "Boss".
  bool RegisterBatch(const std::wstring& name, const std::wstring& path, const std::wstring& programFolder);
  // The batch editor deleted the file `name`: each item that runs it is
  // offered for removal; with the settings hidden, OK runs at once.
  void RmTvlFile(const std::wstring& name);

  // OK: checked and saved, all or nothing (only saved while the options are
  // shown). The settings hide once the files are written.
  SaveResult Ok();
  // Cancel and the close box: hidden, and the model as the files hold it.
  void Cancel();
  // The path conversion's save (the options are shown): the marked pages
  // written; saved or not, the converted items are what the program shows.
  SaveResult SaveConverted();
  // The options were saved: the selector key may be another one.
  void OptionsSaved() { Changed(true); }

 private:
  // RemovalHost
  void SelectItem(int page, int line) override;
  void FocusField(ItemField) override {}
  void RemoveItem(int index) override;
  bool EditorVisible() override { return m_host.SettingsShown(); }
  void RunOk() override { Ok(); }

  // The one place the change signal goes out: when the model moved since
  // the last one, or when forced.
  void Changed(bool force = false);

  LauncherModel& m_model;
  PageEditor& m_editor;
  IniFiles& m_files;
  Dialogs& m_dialogs;
  SessionHost& m_host;
  std::uint64_t m_signalled = 0;  // the model's revision at the last signal
};

}  // namespace core
