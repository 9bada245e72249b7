// An INI file held whole in memory, read and written the way the Windows
// profile functions do it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/ports.h"

namespace core {

// A value is read through a 255-character buffer, so 254 characters survive.
inline constexpr size_t kIniValueLimit = 254;

class IniDocument {
 public:
  enum class Encoding { Ansi, Utf16 };

  IniDocument() = default;

  // Bytes in the ANSI code page, or UTF-16LE when they start with its mark.
  static IniDocument Parse(std::string_view bytes, CodePage& codePage);
  std::string Serialize(CodePage& codePage) const;

  // The value as the profile functions return it: one pair of surrounding
  // quotes removed, cut at a NUL and to 254 characters; empty when missing.
  std::wstring Get(std::wstring_view section, std::wstring_view key) const;
  bool Has(std::wstring_view section, std::wstring_view key) const;

  // Replaces the value of the first matching key, or adds the key at the end
  // of its section (the section at the end of the file). No value deletes it.
  void Set(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value);

  // Builds a fresh file quickly: the key goes at the end of the file, under a
  // new header unless the last section has the same name.
  void Append(std::wstring_view section, std::wstring_view key, std::wstring_view value);

  size_t LineCount() const { return m_lines.size(); }

 private:
  enum class Kind { Other, Section, Entry };
  struct Line {
    Kind kind = Kind::Other;
    std::wstring text;     // trimmed content
    size_t nameLength = 0; // Section: name; Entry: key (both trimmed, from nameStart)
    size_t nameStart = 0;
    size_t valueStart = std::wstring::npos;  // Entry with "=": trimmed value from here
    std::string raw;       // original bytes with their line end, while unchanged (ANSI)
    bool rawValid = false;
    std::wstring_view Name() const { return std::wstring_view(text).substr(nameStart, nameLength); }
  };
  struct SectionSpan {
    size_t header;  // line of the header
    size_t end;     // one past its last line
  };

  void AddLine(std::wstring text, std::string raw, bool rawValid);
  void BuildIndex() const;
  const Line* FindEntry(std::wstring_view section, std::wstring_view key) const;
  const std::vector<size_t>* SectionsNamed(std::wstring_view section) const;

  Encoding m_encoding = Encoding::Ansi;
  std::vector<Line> m_lines;
  std::wstring m_lastAppended;
  std::string m_tail;  // UTF-16: an odd last byte, kept as it was

  mutable bool m_indexed = false;
  mutable std::vector<SectionSpan> m_sections;
  mutable std::unordered_map<std::wstring, std::vector<size_t>> m_byName;  // folded name -> spans
};

// Settings files in the program folder, read whole and replaced whole.
class IniFiles {
 public:
  IniFiles(FileSystem& fs, CodePage& codePage, std::wstring programFolder);

  // A name without "\" lies in the program folder.
  std::wstring PathOf(std::wstring_view file) const;

  struct Loaded {
    FileRead::Status status = FileRead::Status::Missing;
    IniDocument doc;
    bool Readable() const { return status != FileRead::Status::Failed; }
  };
  Loaded Load(std::wstring_view file) const;
  bool Replace(std::wstring_view file, const IniDocument& doc);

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
};

}  // namespace core
