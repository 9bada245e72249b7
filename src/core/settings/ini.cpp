/*
 * Reads INI bytes as UTF-16LE or UTF-8 when they start with a byte-order mark, and otherwise in
 * the ANSI code page, into one wide text buffer plus a vector of Line records. Each parsed line
 * keeps the byte range it came from, so Serialize can copy unchanged lines back exactly and encode
 * only lines that Set or Append created. Lookups use a section index that is built lazily and
 * thrown away on every edit. IniFiles loads and replaces whole files by name and records each path
 * that failed to read, so that Replace, ReplaceGroup and Write refuse to overwrite it.
 */
#include "core/settings/ini.h"

#include <cstring>

#include "core/settings/replace_file.h"
#include "core/settings/text.h"

namespace core {

namespace {

// Trim, AddLine and Protect share this one set, so what Protect decides must be quoted is exactly
// what the reader would strip.
bool IsIniSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && IsIniSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsIniSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The folded copy keys both the section index and the set of unreadable paths, so those lookups
// ignore case.
std::wstring Fold(std::wstring_view s) {
  std::wstring r(s);
  for (auto& c : r) c = FoldCase(c);
  return r;
}

// Pure ASCII text is the same in every ANSI code page, so SerializeAnsi can skip the conversion
// and its round-trip check.
bool IsAscii(std::wstring_view text) {
  for (wchar_t c : text)
    if (static_cast<unsigned>(c) >= 0x80) return false;
  return true;
}

// Writes little-endian units with the low byte first, matching the FF FE mark that
// SerializeUnicode puts in front.
void AppendUtf16(std::string& out, std::wstring_view text) {
  for (wchar_t c : text) {
    const auto u = static_cast<uint32_t>(c);
    // Example: U+1F600 gives v = 0xF600, so hi = 0xD800 + 0x3D = 0xD83D and lo = 0xDC00 + 0x200 =
    // 0xDE00.
    if (u > 0xFFFF) {  // only where wchar_t is 32 bits wide
      const uint32_t v = u - 0x10000;
      const uint16_t hi = static_cast<uint16_t>(0xD800 + (v >> 10));
      const uint16_t lo = static_cast<uint16_t>(0xDC00 + (v & 0x3FF));
      out += static_cast<char>(hi & 0xFF), out += static_cast<char>(hi >> 8);
      out += static_cast<char>(lo & 0xFF), out += static_cast<char>(lo >> 8);
    } else {
      out += static_cast<char>(u & 0xFF), out += static_cast<char>(u >> 8);
    }
  }
}

// Uses one to four bytes depending on the range; for example U+00E9 becomes 0xC3 (0xC0 | 3)
// followed by 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, uint32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

void AppendUtf8(std::string& out, std::wstring_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t u = static_cast<uint32_t>(text[i]);
    // A high unit directly followed by a low unit is one code point, and ++i consumes the low
    // unit: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
    } else if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
      u = 0xFFFD;  // half a pair has no UTF-8 form
    }
    AppendUtf8(out, u);
  }
}

// Half of a surrogate pair has no UTF-8 form (nor one in any code page).
bool HasLoneSurrogate(std::wstring_view text) {
  // Serialize calls this on new lines of a UTF-8 document, because AppendUtf8 would turn a lone
  // half into U+FFFD; UTF-16 output keeps the unit as it is.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<uint32_t>(text[i]);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i;
    else if (u >= 0xD800 && u <= 0xDFFF)
      return true;
  }
  return false;
}

// Text decoded from UTF-8 ends up in the same units as text read from a UTF-16 file, which
// HasLoneSurrogate and AppendUtf8 expect to find as pairs.
void AppendUnit(std::wstring& out, uint32_t u) {
  if (u >= 0x10000) {  // as UTF-16 code units, whatever the width of wchar_t
    out += static_cast<wchar_t>(0xD800 + ((u - 0x10000) >> 10));
    out += static_cast<wchar_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
  } else {
    out += static_cast<wchar_t>(u);
  }
}

// A byte that starts no valid sequence stands for U+FFFD on its own.
void DecodeUtf8(std::string_view bytes, std::wstring& out) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    uint32_t u = 0, min = 0;
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2, u = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, u = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, u = b & 0x07, min = 0x10000;
    }
    bool ok = length != 0 && i + length <= bytes.size();
    for (size_t k = 1; ok && k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      ok = (c & 0xC0) == 0x80;
      u = (u << 6) | (c & 0x3F);
    }
    // The min test rejects overlong forms (E0 80 80 decodes to 0, which is below 0x800), and code
    // points in the surrogate range are rejected too.
    ok = ok && u >= min && u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF);
    // Only one byte is consumed on failure, so the bytes after it are tried again as starts: E2 82
    // 41 gives U+FFFD, U+FFFD, 'A'.
    if (!ok) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    AppendUnit(out, u);
    i += length;
  }
}

// These are the byte-order marks that Parse tests for and SerializeUnicode writes first.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16Mark[] = "\xFF\xFE";

// The reader trims a value and takes one pair of quotes off it; a value that
// would lose its spaces or quotes that way is written inside one more pair.
// A line break would end the value and start a new key on reading.
std::wstring Protect(std::wstring_view raw) {
  std::wstring flat(raw);
  for (auto& c : flat)
    if (c == L'\r' || c == L'\n') c = L' ';
  const std::wstring_view value = flat;
  // Example: a value of "a" written bare would read back as a, so it is written as ""a"", which
  // the reader strips back to "a". A value of " x" is written as " x" inside one pair of quotes.
  const bool quoted = value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
                      value.back() == value.front();
  const bool padded = !value.empty() && (IsIniSpace(value.front()) || IsIniSpace(value.back()));
  if (!quoted && !padded) return flat;
  return L"\"" + flat + L"\"";
}

}  // namespace

// The caller must already have appended the line's text to m_text starting at textBegin. The
// line's trimmed range is measured inside m_text, and the name and value offsets are stored
// relative to that trimmed text.
void IniDocument::AddLine(size_t textBegin, size_t rawBegin, size_t rawLength, bool rawValid, bool rawEnded) {
  Line line;
  line.fullBegin = textBegin;
  line.fullLength = m_text.size() - textBegin;
  line.rawEnded = rawEnded;
  size_t first = textBegin, last = m_text.size();
  while (first < last && IsIniSpace(m_text[first])) ++first;
  while (last > first && IsIniSpace(m_text[last - 1])) --last;
  line.textBegin = first;
  line.textLength = last - first;
  line.rawBegin = rawBegin;
  line.rawLength = rawLength;
  line.rawValid = rawValid;
  const std::wstring_view t = TextOf(line);
  if (t.empty()) {
    line.kind = Kind::Other;
  } else if (t.front() == L'[' && t.find(L']') != std::wstring_view::npos) {
    // The name lies between the '[' and the last ']', trimmed: "[ Boss ] x" gives the name Boss,
    // with nameStart 2 and nameLength 4.
    const std::wstring_view inner = t.substr(1, t.rfind(L']') - 1);
    const std::wstring_view name = Trim(inner);
    line.kind = Kind::Section;
    line.nameStart = 1 + static_cast<size_t>(name.data() - inner.data());
    line.nameLength = name.size();
  } else {
    line.kind = Kind::Entry;
    // A line with no '=' is still an Entry: its whole text is the key, and valueStart stays npos,
    // so ValueOf returns an empty string.
    const size_t eq = t.find(L'=');
    line.nameLength = Trim(t.substr(0, eq)).size();
    if (eq != std::wstring_view::npos) {
      // Only the spaces after '=' are skipped here; the end of the value is already trimmed
      // because t is trimmed.
      size_t v = eq + 1;
      while (v < t.size() && IsIniSpace(t[v])) ++v;
      line.valueStart = v;
    }
  }
  m_lines.push_back(line);
}

// Lines made by edits have no raw bytes, so Serialize always encodes their text and ends it with
// CR LF.
void IniDocument::AddNewLine(std::wstring_view text) {
  const size_t begin = m_text.size();
  m_text.append(text);
  AddLine(begin, 0, 0, false);
}

IniDocument IniDocument::Parse(std::string bytesIn, CodePage& codePage) {
  IniDocument doc;
  doc.m_bytes = std::move(bytesIn);
  const std::string_view bytes = doc.m_bytes;
  // These reserves are only size estimates, about one line per twelve bytes, to limit
  // reallocations on large files.
  doc.m_lines.reserve(bytes.size() / 12 + 1);
  doc.m_text.reserve(bytes.size());
  if (bytes.substr(0, 2) == kUtf16Mark) {
    doc.m_encoding = Encoding::Utf16;
    const size_t units = (bytes.size() - 2) / 2;
    auto unit = [&](size_t i) {
      return static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                  (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
    };
    size_t start = 0;
    while (start < units) {
      size_t end = start;
      while (end < units && unit(end) != L'\r' && unit(end) != L'\n') ++end;
      size_t next = end;
      if (next < units && unit(next) == L'\r') ++next;
      // CR, LF and CR LF each end one line, but LF CR is two breaks: "a\r\r\nb" gives the lines
      // "a", an empty line and "b".
      if (next < units && unit(next) == L'\n' && (next == end || unit(end) == L'\r')) ++next;
      const size_t begin = doc.m_text.size();
      for (size_t i = start; i < end; ++i) doc.m_text += unit(i);
      // The raw range includes the line break, so an unchanged line is copied back with its own
      // break. rawEnded records whether a break was consumed.
      doc.AddLine(begin, 2 + 2 * start, 2 * (next - start), true, next > end);
      start = next;
    }
    // An odd final byte cannot form a unit; it is kept and written back only if the file stays
    // UTF-16.
    if ((bytes.size() - 2) % 2) doc.m_tail = bytes.back();
    return doc;
  }
  // CR and LF are never part of a double-byte character (nor of a UTF-8
  // sequence), so the lines can be cut from the bytes; each is decoded whole
  // before it is looked at.
  const char* base = bytes.data();
  const size_t size = bytes.size();
  size_t start = 0;
  if (bytes.substr(0, 3) == kUtf8Mark) {
    doc.m_encoding = Encoding::Utf8;
    start = 3;
  }
  while (start < size) {
    const void* lf = std::memchr(base + start, '\n', size - start);
    const size_t lfAt = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) : size;
    // CR is searched for only before the first LF, so whichever break comes first ends the line.
    const void* cr = std::memchr(base + start, '\r', lfAt - start);
    const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - base) : lfAt;
    size_t next = end;
    if (next < size && bytes[next] == '\r') ++next;
    if (next < size && bytes[next] == '\n' && (next == end || bytes[end] == '\r')) ++next;

    const size_t begin = doc.m_text.size();
    const std::string_view piece = bytes.substr(start, end - start);
    // Every ANSI code page agrees with ASCII; only other lines need the converter.
    doc.m_text.resize(begin + piece.size());
    wchar_t* out = doc.m_text.data() + begin;
    // OR-ing every byte together shows in one test whether any byte has its high bit set.
    unsigned char high = 0;
    for (char c : piece) {
      high |= static_cast<unsigned char>(c);
      *out++ = static_cast<wchar_t>(c);
    }
    if (high & 0x80) {
      // The byte-by-byte copy is thrown away, and the whole line is decoded again in the file's
      // encoding.
      doc.m_text.resize(begin);
      if (doc.m_encoding == Encoding::Utf8)
        DecodeUtf8(piece, doc.m_text);
      else
        doc.m_text += codePage.ToWide(piece);
    }
    doc.AddLine(begin, start, next - start, true, next > end);
    start = next;
  }
  return doc;
}

std::string IniDocument::Serialize(CodePage& codePage) const {
  if (m_encoding == Encoding::Ansi) {
    // An ANSI file whose new text the code page cannot hold is written entirely as UTF-16, so no
    // character is lost.
    if (auto ansi = SerializeAnsi(codePage)) return std::move(*ansi);
    return SerializeUnicode(Encoding::Utf16);
  }
  if (m_encoding == Encoding::Utf8) {
    // Only new lines are checked for lone surrogates: text decoded from UTF-8 never contains one,
    // because DecodeUtf8 replaces bad input with U+FFFD.
    for (const Line& line : m_lines)
      if (!line.rawValid && HasLoneSurrogate(TextOf(line))) return SerializeUnicode(Encoding::Utf16);
  }
  return SerializeUnicode(m_encoding);
}

std::optional<std::string> IniDocument::SerializeAnsi(CodePage& codePage) const {
  std::string out;
  for (const Line& line : m_lines) {
    if (line.rawValid) {
      out.append(m_bytes, line.rawBegin, line.rawLength);
      // A raw line already carries its own break, unless it was an unterminated last line that
      // later got a successor.
      if (!line.addLineEnd) continue;
    } else {
      const std::wstring_view text = TextOf(line);
      if (IsAscii(text)) {
        out.append(text.begin(), text.end());
      } else {
        const std::string bytes = codePage.ToBytes(text);
        // Converting to bytes and back tells whether every character survived; any difference
        // means the code page cannot represent the text.
        if (codePage.ToWide(bytes) != text) return std::nullopt;
        out += bytes;
      }
    }
    out += "\r\n";
  }
  return out;
}

std::string IniDocument::SerializeUnicode(Encoding encoding) const {
  const bool utf16 = encoding == Encoding::Utf16;
  const bool sameEncoding = encoding == m_encoding;
  std::string out = utf16 ? kUtf16Mark : kUtf8Mark;
  auto append = [&](std::wstring_view text) {
    if (utf16)
      AppendUtf16(out, text);
    else
      AppendUtf8(out, text);
  };
  for (const Line& line : m_lines) {
    // Raw bytes can be copied only when the output encoding is the one they were read in.
    if (line.rawValid && sameEncoding) {
      out.append(m_bytes, line.rawBegin, line.rawLength);
      if (line.addLineEnd) append(L"\r\n");
      continue;
    }
    if (!line.rawValid) {
      append(TextOf(line));
      append(L"\r\n");
      continue;
    }
    // A line read in the code page or in UTF-8, written in UTF-16 with its own line end.
    append(std::wstring_view(m_text).substr(line.fullBegin, line.fullLength));
    if (line.rawEnded) {
      const std::string_view raw = std::string_view(m_bytes).substr(line.rawBegin, line.rawLength);
      // The line's original break (CR LF, LF or CR) is kept in the new encoding.
      const bool crlf = raw.size() >= 2 && raw.substr(raw.size() - 2) == "\r\n";
      append(crlf ? L"\r\n" : raw.back() == '\n' ? L"\n" : L"\r");
    } else if (line.addLineEnd) {
      append(L"\r\n");
    }
  }
  if (sameEncoding) out += m_tail;
  return out;
}

// A span runs from its header to the next header, or to the end of the file. Lines before the
// first header belong to no section and are never found. The last-name cache is reset because span
// numbers may have changed.
void IniDocument::BuildIndex() const {
  if (m_indexed) return;
  m_sections.clear();
  m_byName.clear();
  m_lastIndex = kNone;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind != Kind::Section) continue;
    if (!m_sections.empty()) m_sections.back().end = i;
    m_sections.push_back({i, m_lines.size()});
  }
  // Only the first section of a name counts; its repetitions are never read.
  for (size_t s = 0; s < m_sections.size(); ++s)
    m_byName.try_emplace(Fold(NameOf(m_lines[m_sections[s].header])), s);
  m_indexed = true;
}

// The returned pointer points into m_sections, so it stays valid only until an edit triggers the
// next rebuild. Repeated lookups of the same section skip the hash lookup.
const IniDocument::SectionSpan* IniDocument::FindSection(std::wstring_view section) const {
  BuildIndex();
  section = Trim(section);
  m_folded.assign(section);
  for (auto& c : m_folded) c = FoldCase(c);
  if (m_lastIndex != kNone && m_folded == m_lastName) return &m_sections[m_lastIndex];
  const auto it = m_byName.find(m_folded);
  if (it == m_byName.end()) return nullptr;
  m_lastName = m_folded;
  m_lastIndex = it->second;
  return &m_sections[m_lastIndex];
}

// A linear scan where the first key that matches ignoring case wins; later duplicates are never
// read.
const IniDocument::Line* IniDocument::FindEntryIn(const SectionSpan& span, std::wstring_view key) const {
  key = Trim(key);
  for (size_t i = span.header + 1; i < span.end; ++i) {
    const Line& line = m_lines[i];
    if (line.kind == Kind::Entry && EqualsIgnoreCase(NameOf(line), key)) return &line;
  }
  return nullptr;
}

const IniDocument::Line* IniDocument::FindEntry(std::wstring_view section, std::wstring_view key) const {
  const SectionSpan* span = FindSection(section);
  return span ? FindEntryIn(*span, key) : nullptr;
}

std::wstring IniDocument::ValueOf(const Line* line) const {
  if (!line || line->valueStart == std::wstring::npos) return std::wstring();
  // Quotes are removed before the cut, so a 300-character quoted value yields its first 254 inner
  // characters. A value like 'x" keeps both of its quote marks.
  std::wstring_view value = TextOf(*line).substr(line->valueStart);
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  value = value.substr(0, value.find(L'\0'));
  if (value.size() > kIniValueLimit) value = value.substr(0, kIniValueLimit);
  return std::wstring(value);
}

std::wstring IniDocument::Get(std::wstring_view section, std::wstring_view key) const {
  return ValueOf(FindEntry(section, key));
}

std::vector<std::wstring> IniDocument::GetAll(std::wstring_view section,
                                              const std::vector<std::wstring_view>& keys) const {
  std::vector<std::wstring> values(keys.size());
  if (const SectionSpan* span = FindSection(section))
    for (size_t k = 0; k < keys.size(); ++k) values[k] = ValueOf(FindEntryIn(*span, keys[k]));
  return values;
}

// The line before an insertion must end with a line break.
void IniDocument::EndLineBefore(size_t at) {
  if (at == 0) return;
  Line& prev = m_lines[at - 1];
  // Only a raw line without its own break needs one added; new lines always end in CR LF when
  // written.
  if (prev.rawValid && !prev.rawEnded) prev.addLineEnd = true;
}

void IniDocument::Set(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value) {
  section = Trim(section);
  key = Trim(key);
  if (const Line* found = FindEntry(section, key)) {
    // The index is kept instead of the pointer, because the push_back in AddNewLine may move
    // m_lines.
    const size_t at = static_cast<size_t>(found - m_lines.data());
    if (!value) {
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      // The key keeps its spelling from the file. The new text is appended to m_text, and the old
      // text stays there unreferenced.
      AddNewLine(std::wstring(NameOf(m_lines[at])) + L"=" + Protect(*value));
      m_lines[at] = m_lines.back();
      m_lines.pop_back();
    }
    // The index is marked stale because erasing shifts the line numbers that the spans hold.
    m_indexed = false;
    return;
  }
  if (!value) return;

  std::wstring entry = std::wstring(key) + L"=" + Protect(*value);
  if (const SectionSpan* span = FindSection(section)) {
    // The key goes after the section's last non-blank line, so blank lines before the next header
    // stay between the sections.
    size_t at = span->header + 1;
    for (size_t i = span->header + 1; i < span->end; ++i)
      if (m_lines[i].textLength != 0) at = i + 1;
    EndLineBefore(at);
    AddNewLine(entry);
    // AddNewLine always adds at the end, so the line is taken off the end and inserted at its
    // place.
    Line line = m_lines.back();
    m_lines.pop_back();
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  } else {
    EndLineBefore(m_lines.size());
    AddNewLine(L"[" + std::wstring(section) + L"]");
    AddNewLine(entry);
  }
  m_indexed = false;
}

void IniDocument::Append(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  // Only the most recently appended section is compared, exactly and with case, so Append never
  // searches the existing lines.
  if (m_lastAppended.empty() || m_lastAppended != section) {
    EndLineBefore(m_lines.size());
    AddNewLine(L"[" + std::wstring(section) + L"]");
    m_lastAppended.assign(section);
  }
  const size_t begin = m_text.size();
  m_text.append(key).append(L"=").append(Protect(value));
  // Works like AddNewLine but builds the text directly in m_text, without a temporary string.
  AddLine(begin, 0, 0, false);
  m_indexed = false;
}

std::wstring UnreadableFileText(const std::wstring& path) {
  return L"\"" + path + L"\"を読み込めなかったため、保存しませんでした。";
}

std::wstring NotSavedText(const std::wstring& path) { return L"\"" + path + L"\"を保存できませんでした。"; }

IniFiles::IniFiles(FileSystem& fs, CodePage& codePage, std::wstring programFolder, Dialogs* dialogs)
    : m_fs(fs), m_codePage(codePage), m_programFolder(std::move(programFolder)), m_dialogs(dialogs) {}

// The program folder is put in front as it is given; no separator is added.
std::wstring IniFiles::PathOf(std::wstring_view file) const {
  if (file.find(L'\\') != std::wstring_view::npos) return std::wstring(file);
  return m_programFolder + std::wstring(file);
}

IniFiles::Loaded IniFiles::Load(std::wstring_view file) const {
  Loaded loaded;
  FileRead read = m_fs.ReadAll(PathOf(file));
  loaded.status = read.status;
  // The folded full path is recorded, so any later spelling of the same file is refused too. A
  // missing file is not recorded: it gives an empty document with the status Missing.
  if (read.status == FileRead::Status::Failed) m_unreadable.insert(Fold(PathOf(file)));
  if (read.status == FileRead::Status::Ok) loaded.doc = IniDocument::Parse(std::move(read.bytes), m_codePage);
  return loaded;
}

bool IniFiles::FailedToRead(std::wstring_view file) const { return m_unreadable.count(Fold(PathOf(file))) > 0; }

void IniFiles::SayNotSaved(std::wstring_view file) const {
  // No message is shown for an unreadable file, because Replace has already shown why it refused.
  if (m_dialogs && !FailedToRead(file))
    m_dialogs->Message(NotSavedText(PathOf(file)), kSaveErrorTitle, kMbOk | kMbIconExclamation);
}

bool IniFiles::Replace(std::wstring_view file, const IniDocument& doc) {
  if (FailedToRead(file)) {
    if (m_dialogs) m_dialogs->Message(UnreadableFileText(PathOf(file)), kProgramTitle, kMbOk | kMbIconError);
    return false;
  }
  return ReplaceWholeFile(m_fs, PathOf(file), doc.Serialize(m_codePage));
}

std::optional<IniFiles::GroupFailure> IniFiles::ReplaceGroup(
    const std::vector<std::pair<std::wstring, IniDocument>>& writes, const std::vector<std::wstring>& deletes) {
  // Every file is checked before anything is serialized, so a single unreadable file stops the
  // group with nothing touched.
  for (const auto& [file, doc] : writes)
    if (FailedToRead(file)) return GroupFailure{file, true};
  for (const std::wstring& file : deletes)
    if (FailedToRead(file)) return GroupFailure{file, true};
  std::vector<FileWrite> group;
  group.reserve(writes.size());
  for (const auto& [file, doc] : writes) group.push_back({PathOf(file), doc.Serialize(m_codePage)});
  std::vector<std::wstring> paths;
  for (const std::wstring& file : deletes) paths.push_back(PathOf(file));
  const std::optional<std::wstring> failed = ReplaceTogether(m_fs, group, paths);
  if (!failed) return std::nullopt;
  // The failed path is mapped back to the name the caller gave; if it matches none of them, the
  // full path itself is returned.
  for (const auto& [file, doc] : writes)
    if (PathOf(file) == *failed) return GroupFailure{file};
  for (const std::wstring& file : deletes)
    if (PathOf(file) == *failed) return GroupFailure{file};
  return GroupFailure{*failed};
}

std::wstring IniFiles::Read(std::wstring_view section, std::wstring_view key, std::wstring_view file) const {
  return Load(file).doc.Get(section, key);
}

bool IniFiles::Write(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value,
                     std::wstring_view file) {
  Loaded loaded = Load(file);
  // Deleting a key from a missing file succeeds without creating the file.
  if (loaded.status == FileRead::Status::Missing && !value) return true;
  // A missing file starts as an empty document, so Set adds the section and Replace creates the
  // file. For a file that failed to read, Replace refuses to write.
  loaded.doc.Set(section, key, value);
  return Replace(file, loaded.doc);
}

}  // namespace core
