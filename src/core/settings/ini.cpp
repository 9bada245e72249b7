#include "settings/ini.h"

#include "settings/text.h"

namespace core {

namespace {

bool IsIniSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && IsIniSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsIniSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::wstring Fold(std::wstring_view s) {
  std::wstring r(s);
  for (auto& c : r) c = FoldCase(c);
  return r;
}

bool IsAscii(std::string_view bytes) {
  for (unsigned char b : bytes)
    if (b >= 0x80) return false;
  return true;
}

bool IsAscii(std::wstring_view text) {
  for (wchar_t c : text)
    if (static_cast<unsigned>(c) >= 0x80) return false;
  return true;
}

// Every ANSI code page agrees with ASCII below 0x80; most lines of a settings
// file are plain ASCII and need no trip through the converter.
std::wstring Decode(std::string_view bytes, CodePage& codePage) {
  if (IsAscii(bytes)) return std::wstring(bytes.begin(), bytes.end());
  return codePage.ToWide(bytes);
}

std::string Encode(std::wstring_view text, CodePage& codePage) {
  if (IsAscii(text)) return std::string(text.begin(), text.end());
  return codePage.ToBytes(text);
}

void AppendUtf16(std::string& out, std::wstring_view text) {
  for (wchar_t c : text) {
    const auto u = static_cast<uint32_t>(c);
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

// The reader trims a value and takes one pair of quotes off it; a value that
// would lose its spaces or quotes that way is written inside one more pair.
std::wstring Protect(std::wstring_view value) {
  const bool quoted = value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
                      value.back() == value.front();
  const bool padded = !value.empty() && (IsIniSpace(value.front()) || IsIniSpace(value.back()));
  if (!quoted && !padded) return std::wstring(value);
  return L"\"" + std::wstring(value) + L"\"";
}

}  // namespace

void IniDocument::AddLine(std::wstring text, std::string raw, bool rawValid) {
  Line line;
  const std::wstring_view t = Trim(text);
  line.text.assign(t);
  line.raw = std::move(raw);
  line.rawValid = rawValid;
  if (line.text.empty()) {
    line.kind = Kind::Other;
  } else if (line.text.front() == L'[' && line.text.find(L']') != std::wstring::npos) {
    const size_t close = line.text.rfind(L']');
    const std::wstring_view inner = std::wstring_view(line.text).substr(1, close - 1);
    const std::wstring_view name = Trim(inner);
    line.kind = Kind::Section;
    line.nameStart = 1 + static_cast<size_t>(name.data() - inner.data());
    line.nameLength = name.size();
  } else {
    line.kind = Kind::Entry;
    const size_t eq = line.text.find(L'=');
    const std::wstring_view key =
        Trim(std::wstring_view(line.text).substr(0, eq == std::wstring::npos ? line.text.size() : eq));
    line.nameStart = 0;
    line.nameLength = key.size();
    if (eq != std::wstring::npos) {
      size_t v = eq + 1;
      while (v < line.text.size() && IsIniSpace(line.text[v])) ++v;
      line.valueStart = v;
    }
  }
  m_lines.push_back(std::move(line));
}

IniDocument IniDocument::Parse(std::string_view bytes, CodePage& codePage) {
  IniDocument doc;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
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
      if (next < units && unit(next) == L'\n' && (next == end || unit(end) == L'\r')) ++next;
      std::wstring text;
      text.reserve(end - start);
      for (size_t i = start; i < end; ++i) text += unit(i);
      doc.AddLine(std::move(text), std::string(bytes.substr(2 + 2 * start, 2 * (next - start))), true);
      start = next;
    }
    if ((bytes.size() - 2) % 2) doc.m_tail = bytes.back();
    return doc;
  }
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    size_t next = end;
    if (next < bytes.size() && bytes[next] == '\r') ++next;
    if (next < bytes.size() && bytes[next] == '\n' && (next == end || bytes[end] == '\r')) ++next;
    doc.AddLine(Decode(bytes.substr(start, end - start), codePage),
                std::string(bytes.substr(start, next - start)), true);
    start = next;
  }
  return doc;
}

std::string IniDocument::Serialize(CodePage& codePage) const {
  std::string out;
  if (m_encoding == Encoding::Utf16) out = "\xFF\xFE";
  for (const Line& line : m_lines) {
    if (line.rawValid) {
      out += line.raw;
    } else if (m_encoding == Encoding::Utf16) {
      AppendUtf16(out, line.text);
      AppendUtf16(out, L"\r\n");
    } else {
      out += Encode(line.text, codePage);
      out += "\r\n";
    }
  }
  out += m_tail;
  return out;
}

void IniDocument::BuildIndex() const {
  if (m_indexed) return;
  m_sections.clear();
  m_byName.clear();
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind != Kind::Section) continue;
    if (!m_sections.empty()) m_sections.back().end = i;
    m_sections.push_back({i, m_lines.size()});
    m_byName[Fold(m_lines[i].Name())].push_back(m_sections.size() - 1);
  }
  m_indexed = true;
}

const std::vector<size_t>* IniDocument::SectionsNamed(std::wstring_view section) const {
  BuildIndex();
  const auto it = m_byName.find(Fold(Trim(section)));
  return it == m_byName.end() ? nullptr : &it->second;
}

const IniDocument::Line* IniDocument::FindEntry(std::wstring_view section, std::wstring_view key) const {
  const auto* spans = SectionsNamed(section);
  if (!spans) return nullptr;
  key = Trim(key);
  // Only the first section of a name counts; its repetitions are never read.
  const SectionSpan& span = m_sections[spans->front()];
  for (size_t i = span.header + 1; i < span.end; ++i) {
    const Line& line = m_lines[i];
    if (line.kind == Kind::Entry && EqualsIgnoreCase(line.Name(), key)) return &line;
  }
  return nullptr;
}

bool IniDocument::Has(std::wstring_view section, std::wstring_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::wstring IniDocument::Get(std::wstring_view section, std::wstring_view key) const {
  const Line* line = FindEntry(section, key);
  if (!line || line->valueStart == std::wstring::npos) return std::wstring();
  std::wstring_view value = std::wstring_view(line->text).substr(line->valueStart);
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  value = value.substr(0, value.find(L'\0'));
  if (value.size() > kIniValueLimit) value = value.substr(0, kIniValueLimit);
  return std::wstring(value);
}

void IniDocument::Set(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value) {
  section = Trim(section);
  key = Trim(key);
  const Line* found = FindEntry(section, key);
  if (found) {
    const size_t at = static_cast<size_t>(found - m_lines.data());
    if (!value) {
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const std::wstring name(m_lines[at].Name());
      AddLine(name + L"=" + Protect(*value), std::string(), false);
      m_lines[at] = std::move(m_lines.back());
      m_lines.pop_back();
    }
    m_indexed = false;
    return;
  }
  if (!value) return;

  // The line before an insertion must end with a line break.
  auto endLineBefore = [this](size_t at) {
    if (at == 0) return;
    Line& prev = m_lines[at - 1];
    if (prev.rawValid && !prev.raw.empty() && prev.raw.back() != '\n' && prev.raw.back() != '\r' &&
        !(m_encoding == Encoding::Utf16 && prev.raw.size() >= 2 &&
          (prev.raw.substr(prev.raw.size() - 2) == std::string("\n\0", 2) ||
           prev.raw.substr(prev.raw.size() - 2) == std::string("\r\0", 2)))) {
      if (m_encoding == Encoding::Utf16)
        prev.raw += std::string("\r\0\n\0", 4);
      else
        prev.raw += "\r\n";
    }
  };

  const auto* spans = SectionsNamed(section);
  std::wstring entry = std::wstring(key) + L"=" + Protect(*value);
  if (spans) {
    const SectionSpan& span = m_sections[spans->front()];
    size_t at = span.header + 1;
    for (size_t i = span.header + 1; i < span.end; ++i)
      if (!m_lines[i].text.empty()) at = i + 1;
    endLineBefore(at);
    AddLine(std::move(entry), std::string(), false);
    Line line = std::move(m_lines.back());
    m_lines.pop_back();
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  } else {
    endLineBefore(m_lines.size());
    AddLine(L"[" + std::wstring(section) + L"]", std::string(), false);
    AddLine(std::move(entry), std::string(), false);
  }
  m_indexed = false;
}

void IniDocument::Append(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  if (m_lastAppended.empty() || m_lastAppended != section) {
    AddLine(L"[" + std::wstring(section) + L"]", std::string(), false);
    m_lastAppended.assign(section);
  }
  std::wstring entry;
  entry.reserve(key.size() + 3 + value.size());
  entry.append(key).append(L"=").append(Protect(value));
  AddLine(std::move(entry), std::string(), false);
  m_indexed = false;
}

IniFiles::IniFiles(FileSystem& fs, CodePage& codePage, std::wstring programFolder)
    : m_fs(fs), m_codePage(codePage), m_programFolder(std::move(programFolder)) {}

std::wstring IniFiles::PathOf(std::wstring_view file) const {
  if (file.find(L'\\') != std::wstring_view::npos) return std::wstring(file);
  return m_programFolder + std::wstring(file);
}

IniFiles::Loaded IniFiles::Load(std::wstring_view file) const {
  Loaded loaded;
  FileRead read = m_fs.ReadAll(PathOf(file));
  loaded.status = read.status;
  if (read.status == FileRead::Status::Ok) loaded.doc = IniDocument::Parse(read.bytes, m_codePage);
  return loaded;
}

bool IniFiles::Replace(std::wstring_view file, const IniDocument& doc) {
  return m_fs.ReplaceAll(PathOf(file), doc.Serialize(m_codePage));
}

std::wstring IniFiles::Read(std::wstring_view section, std::wstring_view key, std::wstring_view file) const {
  return Load(file).doc.Get(section, key);
}

bool IniFiles::Write(std::wstring_view section, std::wstring_view key, const std::optional<std::wstring>& value,
                     std::wstring_view file) {
  Loaded loaded = Load(file);
  if (!loaded.Readable()) return false;
  if (loaded.status == FileRead::Status::Missing && !value) return true;
  loaded.doc.Set(section, key, value);
  return Replace(file, loaded.doc);
}

}  // namespace core
