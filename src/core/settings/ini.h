// An INI file held whole in memory, read and written the way the Windows
// profile functions do it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/platform/file_system.h"
#include "core/platform/ports.h"

namespace core {

// The caption of the message boxes that name none.
inline constexpr wchar_t kProgramTitle[] = L"Tovrel Ver.3.35";

// Why a settings file was left as it is: the program could not read it, so
// what it holds of the file are defaults, and writing them would lose the
// user's settings.
std::wstring UnreadableFileText(const std::wstring& path);
// Why a change did not reach its file (read-only, locked, a full disk).
std::wstring NotSavedText(const std::wstring& path);
inline constexpr wchar_t kSaveErrorTitle[] = L"保存エラー";

// A value is read through a 255-character buffer, so 254 characters survive.
inline constexpr size_t kIniValueLimit = 254;

class IniDocument {
 public:
  // A file keeps the encoding it was read in; the ANSI code page unless it
  // starts with the byte-order mark of UTF-16LE or UTF-8.
  enum class Encoding { Ansi, Utf16, Utf8 };

  IniDocument() = default;

  static IniDocument Parse(std::string bytes, CodePage& codePage);
  // In the document's encoding; an ANSI document whose new lines hold a
  // character the code page cannot represent is written as UTF-16LE instead.
  std::string Serialize(CodePage& codePage) const;
  Encoding GetEncoding() const { return m_encoding; }
  // For a document built anew that takes the place of a file.
  void SetEncoding(Encoding encoding) { m_encoding = encoding; }

  // The value as the profile functions return it: one pair of surrounding
  // quotes removed, cut at a NUL and to 254 characters; empty when missing.
  std::wstring Get(std::wstring_view section, std::wstring_view key) const;
  // Get for several keys of one section, looking the section up once.
  std::vector<std::wstring> GetAll(std::wstring_view section, const std::vector<std::wstring_view>& keys) const;

  // Replaces the value of the first matching key, or adds the key at the end
  // of its section (the section at the end of the file). No value deletes it.
  // A line break in a value is written as a space: it would start a new key.
  void Set(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value);

  // Builds a fresh file quickly: the key goes at the end of the file, under a
  // new header unless the last section has the same name.
  void Append(std::wstring_view section, std::wstring_view key, std::wstring_view value);

 private:
  enum class Kind { Other, Section, Entry };
  // A line's trimmed text lies in m_text; the offsets below are relative to it.
  struct Line {
    Kind kind = Kind::Other;
    size_t textBegin = 0;
    size_t textLength = 0;
    size_t fullBegin = 0;  // the whole line, spaces included
    size_t fullLength = 0;
    size_t nameStart = 0;   // Section: name; Entry: key (both trimmed)
    size_t nameLength = 0;
    size_t valueStart = std::wstring::npos;  // Entry with "=": the trimmed value
    // While unchanged, the line is written back as its original bytes.
    size_t rawBegin = 0;
    size_t rawLength = 0;
    bool rawValid = false;
    bool rawEnded = false;    // the raw bytes end with a line break
    bool addLineEnd = false;  // an unterminated last line that got a successor
  };
  struct SectionSpan {
    size_t header;  // line of the header
    size_t end;     // one past its last line
  };

  // Takes the line's text from the end of m_text.
  void AddLine(size_t textBegin, size_t rawBegin, size_t rawLength, bool rawValid, bool rawEnded = false);
  void AddNewLine(std::wstring_view text);
  std::wstring_view TextOf(const Line& line) const {
    return std::wstring_view(m_text).substr(line.textBegin, line.textLength);
  }
  std::wstring_view NameOf(const Line& line) const { return TextOf(line).substr(line.nameStart, line.nameLength); }
  void BuildIndex() const;
  const Line* FindEntry(std::wstring_view section, std::wstring_view key) const;
  const Line* FindEntryIn(const SectionSpan& span, std::wstring_view key) const;
  std::wstring ValueOf(const Line* line) const;
  const SectionSpan* FindSection(std::wstring_view section) const;
  void EndLineBefore(size_t at);
  // Nothing when a new line needs a character the code page cannot hold.
  std::optional<std::string> SerializeAnsi(CodePage& codePage) const;
  std::string SerializeUnicode(Encoding encoding) const;

  Encoding m_encoding = Encoding::Ansi;
  std::string m_bytes;   // the file as read
  std::wstring m_text;   // the text of every line, one after the other
  std::vector<Line> m_lines;
  std::wstring m_lastAppended;
  std::string m_tail;  // UTF-16: an odd last byte, kept as it was

  mutable bool m_indexed = false;
  mutable std::vector<SectionSpan> m_sections;
  mutable std::unordered_map<std::wstring, size_t> m_byName;  // folded name -> first span
  // Readers ask for the keys of one section in a row.
  mutable std::wstring m_folded;
  mutable std::wstring m_lastName;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  mutable size_t m_lastIndex = kNone;
};

// Settings files in the program folder, read whole and replaced whole. A file
// that once failed to read is never written again in this run: what the
// program holds of it is its defaults, not the user's settings.
class IniFiles {
 public:
  // With dialogs, a refused write to a file that could not be read says so.
  IniFiles(FileSystem& fs, CodePage& codePage, std::wstring programFolder, Dialogs* dialogs = nullptr);

  // A name without "\" lies in the program folder.
  std::wstring PathOf(std::wstring_view file) const;

  struct Loaded {
    FileRead::Status status = FileRead::Status::Missing;
    IniDocument doc;
    bool Readable() const { return status != FileRead::Status::Failed; }
  };
  Loaded Load(std::wstring_view file) const;
  // False, leaving the file as it is, when it is read-only, could not be
  // read in this run or could not be replaced.
  bool Replace(std::wstring_view file, const IniDocument& doc);
  bool FailedToRead(std::wstring_view file) const;
  // After a failed save of the file: the user is told which file, unless the
  // refusal to write a file that could not be read has told already.
  void SayNotSaved(std::wstring_view file) const;

  // Files that belong together (the pages of one OK) replaced all or none,
  // and surplus files deleted only when every write succeeded. A file that
  // could not be read in this run is neither written nor deleted. Says
  // nothing itself: the failure names the file (as given) that stopped it.
  struct GroupFailure {
    std::wstring file;
    bool unreadable = false;
  };
  std::optional<GroupFailure> ReplaceGroup(const std::vector<std::pair<std::wstring, IniDocument>>& writes,
                                           const std::vector<std::wstring>& deletes);

  // ReadIni / WriteIni: one key. A write to a file that exists but cannot be
  // read fails, so that nothing unread is ever overwritten.
  std::wstring Read(std::wstring_view section, std::wstring_view key, std::wstring_view file) const;
  bool Write(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value,
             std::wstring_view file);

  const std::wstring& ProgramFolder() const { return m_programFolder; }
  FileSystem& Files() const { return m_fs; }
  CodePage& Code() const { return m_codePage; }

 private:
  FileSystem& m_fs;
  CodePage& m_codePage;
  std::wstring m_programFolder;
  Dialogs* m_dialogs;
  mutable std::unordered_set<std::wstring> m_unreadable;  // folded full paths
};

}  // namespace core
