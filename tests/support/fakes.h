// Recording fakes of the core's ports, for tests and benchmarks.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/file_system.h"
#include "core/platform/ports.h"

namespace testing_support {

// Windows-like paths in memory: case-insensitive, folders explicit.
class MemoryFileSystem final : public core::FileSystem {
 public:
  void AddFile(const std::wstring& path, std::string bytes, uint32_t attributes = 0x20);
  void AddFolder(const std::wstring& path);
  bool HasFile(const std::wstring& path) const;
  std::string Bytes(const std::wstring& path) const;
  void SetAttributes(const std::wstring& path, uint32_t attributes);
  // Reads of these paths fail as if the file were locked.
  std::set<std::wstring> unreadable;
  // Every replacement fails (a full disk, a missing folder).
  bool failWrites = false;
  // Deletions of these paths fail as if the file were in use.
  std::set<std::wstring> undeletable;
  // Short name -> long name.
  std::map<std::wstring, std::wstring> longNames;
  int replaceCount = 0;

  // The steps of writing a file, counted from 0 in the order they come:
  // create, write, flush, move. The step numbered failStep fails (a write
  // after putting half of its bytes down); with crash, the process dies
  // there instead: Crashed is thrown and nothing more of it runs.
  int steps = 0;
  int failStep = -1;
  bool crash = false;
  struct Crashed {};
  // What a power cut leaves: each file written since its last flush keeps
  // only half of its bytes.
  void PowerLoss();

  bool Exists(const std::wstring& path) override;
  std::optional<uint32_t> Attributes(const std::wstring& path) override;
  core::FileRead ReadAll(const std::wstring& path) override;
  std::unique_ptr<core::FileWriter> Create(const std::wstring& path, uint32_t attributes) override;
  bool MoveReplacing(const std::wstring& from, const std::wstring& to) override;
  bool Delete(const std::wstring& path) override;
  std::optional<std::wstring> LongName(const std::wstring& path) override;
  std::unique_ptr<core::FileSearch> FindFirst(const std::wstring& pattern, core::FoundFile& first) override;

 private:
  struct Entry {
    std::wstring path;
    std::string bytes;
    uint32_t attributes = 0;
    bool flushed = true;
  };
  class Writer;
  // False when this step is to fail; throws when it is to crash.
  bool Step();
  static std::wstring Key(const std::wstring& path);
  std::map<std::wstring, Entry> m_entries;
};

// The one log the fakes of a test write into, so that a case reads as the
// sequence of what the code under test did.
struct EventLog {
  std::vector<std::wstring> lines;
  void Add(std::wstring line) { lines.push_back(std::move(line)); }
  // The lines so far; the log starts again empty.
  std::vector<std::wstring> Take() { return std::exchange(lines, {}); }
  void Clear() { lines.clear(); }
  bool Has(const std::wstring& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Message boxes, beeps and input boxes, answered from a script. With a log,
// each also writes a line: "message TEXT | CAPTION | STYLE", "beep",
// "input PROMPT | TITLE" (and " | INITIAL" when there is one).
class RecordingDialogs final : public core::Dialogs {
 public:
  explicit RecordingDialogs(EventLog* log = nullptr) : m_log(log) {}
  struct Shown {
    std::wstring text, caption;
    unsigned style;
  };
  std::vector<Shown> shown;
  int beeps = 0;
  // Message boxes take the answers in turn, then `answer`.
  std::deque<int> answers;
  int answer = core::kIdOk;
  int Message(const std::wstring& text, const std::wstring& caption, unsigned style) override {
    shown.push_back({text, caption, style});
    if (m_log) m_log->Add(L"message " + text + L" | " + caption + L" | " + std::to_wstring(style));
    if (answers.empty()) return answer;
    const int next = answers.front();
    answers.pop_front();
    return next;
  }
  void Beep() override {
    ++beeps;
    if (m_log) m_log->Add(L"beep");
  }
  struct Asked {
    std::wstring prompt, title, initial;
  };
  std::vector<Asked> asked;
  std::optional<std::wstring> inputAnswer;
  std::optional<std::wstring> Input(const std::wstring& prompt, const std::wstring& title,
                                    const std::wstring& initial) override {
    asked.push_back({prompt, title, initial});
    if (m_log) m_log->Add(L"input " + prompt + L" | " + title + (initial.empty() ? L"" : L" | " + initial));
    return inputAnswer;
  }

 private:
  EventLog* m_log;
};

// Message boxes answered with `answer`, unseen and unrecorded: for
// benchmarks, where a record of every box would cost what they measure.
class SilentDialogs final : public core::Dialogs {
 public:
  explicit SilentDialogs(int answer = core::kIdOk) : m_answer(answer) {}
  long messages = 0;
  int Message(const std::wstring&, const std::wstring&, unsigned) override {
    ++messages;
    return m_answer;
  }
  void Beep() override {}
  std::optional<std::wstring> Input(const std::wstring&, const std::wstring&, const std::wstring&) override {
    return std::nullopt;
  }

 private:
  int m_answer;
};

class RecordingClipboard final : public core::Clipboard {
 public:
  std::vector<std::wstring> texts;
  bool SetText(const std::wstring& text) override {
    texts.push_back(text);
    return true;
  }
};

class FixedScreen final : public core::Screen {
 public:
  core::ScreenMetrics metrics{1024, 768, 15, 15};
  core::ScreenMetrics Metrics() override { return metrics; }
};

class FixedShellFolders final : public core::ShellFolders {
 public:
  std::map<int, std::wstring> special;
  std::wstring windows = L"C:\\Windows";
  std::wstring system = L"C:\\Windows\\system32";
  std::wstring SpecialFolder(int number) override {
    auto it = special.find(number);
    return it == special.end() ? std::wstring() : it->second;
  }
  std::wstring WindowsFolder() override { return windows; }
  std::wstring SystemFolder() override { return system; }
};

class RecordingFileOps final : public core::ShellFileOps {
 public:
  struct Call {
    core::FileOpKind kind;
    uint32_t flags;
    std::vector<std::wstring> sources;
    std::wstring destination;
  };
  std::vector<Call> calls;
  void Run(core::FileOpKind kind, uint32_t flags, const std::vector<std::wstring>& sources,
           const std::wstring& destination) override {
    calls.push_back({kind, flags, sources, destination});
  }
};

}  // namespace testing_support
