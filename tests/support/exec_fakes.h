// The machine the commands run on, as tests set it: the keyboard, the
// desktop, the windows and processes, the display modes and the session.
// Each writes what it is told to do into one EventLog; what it answers is
// set in its fields.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/exec/ports.h"
#include "support/fakes.h"

namespace testing_support {

// "key N down" and "key N up" for each key sent.
class RecordingKeyboard : public core::KeyboardPort {
 public:
  explicit RecordingKeyboard(EventLog& log) : m_log(log) {}
  std::set<int> keysDown;  // virtual keys held
  std::set<int> toggled;   // Caps Lock, Kanji: the toggle bit on
  bool IsKeyDown(int key) override { return keysDown.count(key) != 0; }
  bool IsToggled(int key) override { return toggled.count(key) != 0; }
  void SendKey(int key, bool up) override {
    m_log.Add(L"key " + std::to_wstring(key) + (up ? L" up" : L" down"));
  }

 private:
  EventLog& m_log;
};

// "front N" for a window brought to the front, "now" for the date-and-time
// window. Letting events through writes nothing: what the user does
// meanwhile, or a line of its own, comes in through onDoEvents.
class RecordingDesktop : public core::DesktopPort {
 public:
  explicit RecordingDesktop(EventLog& log) : m_log(log) {}
  std::function<void()> onDoEvents;
  void Activate(core::WindowId window) override { m_log.Add(L"front " + std::to_wstring(window)); }
  void DoEvents() override {
    if (onDoEvents) onDoEvents();
  }
  void ShowDateTime() override { m_log.Add(L"now"); }

 private:
  EventLog& m_log;
};

// The system's answer buffer for a program: the text, then NULs to its end.
inline std::wstring AnswerBuffer(const std::wstring& text) { return text + std::wstring(260 - text.size(), L'\0'); }

// The top-level windows, the processes and the shell's associations; "close
// N" for each close request. A target without an association gets the
// system's "no association" answer.
class FakeWindows : public core::AssociationPort, public core::ProcessListPort, public core::WindowListPort {
 public:
  explicit FakeWindows(EventLog& log) : m_log(log) {}
  struct Window {
    core::WindowId id = 0;
    std::uint32_t process = 0;
    bool parent = false, title = true, child = true;
  };
  std::map<std::wstring, core::ExecutableLookup> associations;  // by the target as asked
  std::optional<std::vector<core::ProcessEntry>> processes = std::vector<core::ProcessEntry>{};
  std::vector<Window> windows;  // in the system's order
  int lookups = 0;
  // Each window as the enumeration reaches it.
  std::function<void(core::WindowId)> onVisit;

  void Associate(const std::wstring& target, const std::wstring& program) {
    associations[target] = {42, AnswerBuffer(program)};
  }
  core::ExecutableLookup AssociatedProgram(const std::wstring& target) override {
    ++lookups;
    auto it = associations.find(target);
    return it == associations.end() ? core::ExecutableLookup{31, AnswerBuffer(L"")} : it->second;
  }
  std::optional<std::vector<core::ProcessEntry>> Processes() override { return processes; }
  void EnumTopLevel(const std::function<bool(core::WindowId)>& visit) override {
    for (const Window& w : windows) {
      if (onVisit) onVisit(w.id);
      if (!visit(w.id)) break;
    }
  }
  bool HasParent(core::WindowId id) override { return Of(id).parent; }
  std::uint32_t ProcessOf(core::WindowId id) override { return Of(id).process; }
  bool HasTitle(core::WindowId id) override { return Of(id).title; }
  bool HasChild(core::WindowId id) override { return Of(id).child; }
  void Close(core::WindowId id) override { m_log.Add(L"close " + std::to_wstring(id)); }

 private:
  Window Of(core::WindowId id) const {
    for (const Window& w : windows)
      if (w.id == id) return w;
    return Window{id, 0, false, false, false};  // gone
  }
  EventLog& m_log;
};

// The driver's display modes; "change N flags F" for each switch, answered with `result`.
class RecordingDisplay : public core::DisplayPort {
 public:
  explicit RecordingDisplay(EventLog& log) : m_log(log) {}
  std::vector<core::DisplayMode> modes{{800, 600, 16}, {1024, 768, 32}};
  core::DisplayMode current{1024, 768, 32};
  int result = core::kDispChangeSuccessful;
  std::optional<core::DisplayMode> Mode(int n) override {
    if (n < 0 || static_cast<size_t>(n) >= modes.size()) return std::nullopt;
    return modes[static_cast<size_t>(n)];
  }
  core::DisplayMode Current() override { return current; }
  int Change(int n, unsigned flags) override {
    m_log.Add(L"change " + std::to_wstring(n) + L" flags " + std::to_wstring(flags));
    return result;
  }

 private:
  EventLog& m_log;
};

// "privilege NAME" for each privilege asked for, "end session F" for the end.
class RecordingSession : public core::SessionPort {
 public:
  explicit RecordingSession(EventLog& log) : m_log(log) {}
  bool privilegeGranted = true;
  bool EnablePrivilege(const std::wstring& name) override {
    m_log.Add(L"privilege " + name);
    return privilegeGranted;
  }
  void EndSession(unsigned flags) override { m_log.Add(L"end session " + std::to_wstring(flags)); }

 private:
  EventLog& m_log;
};

// The log comes first, so that the parts after it can write into it.
struct MachineLog {
  EventLog log;
};

// All of them over one log: the machine the commands run on.
struct CommandMachine : MachineLog,
                        RecordingKeyboard,
                        RecordingDesktop,
                        FakeWindows,
                        RecordingDisplay,
                        RecordingSession {
  CommandMachine()
      : RecordingKeyboard(log), RecordingDesktop(log), FakeWindows(log), RecordingDisplay(log),
        RecordingSession(log) {}
};

}  // namespace testing_support
