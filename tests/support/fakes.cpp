/*
 * Keeps an in-memory file tree whose keys are folded paths, so lookups ignore case and slash
 * style, and lets a test make any numbered write step fail or throw. Each entry holds the path as
 * given, its bytes, its attributes and whether it was flushed since its last write. Create checks
 * the target and its folder, records an empty entry and hands back a Writer bound to its key.
 * Create, Write, Flush and MoveReplacing each take a number from one shared Step counter, so
 * failStep counts across the whole sequence of a save. FindFirst matches a wildcard name within
 * one folder and serves the matches after the first through a vector-backed search.
 */
#include "support/fakes.h"

#include <algorithm>

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace testing_support {

namespace {

// Greedy, going back only to the last "*": time grows with the product of
// the lengths, never with the number of stars.
bool Match(std::wstring_view pattern, std::wstring_view name) {
  // p walks the pattern and n the name; star is the last "*" seen and resume the last name
  // position that star has absorbed. Example "a*c" against "abc": "a" matches, the star sets
  // resume=1, "c" fails against "b", so the star takes "b" and n=2, then "c" matches and p ends at
  // 3, the pattern's size.
  size_t p = 0, n = 0;
  size_t star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == L'?' || core::FoldCase(pattern[p]) == core::FoldCase(name[n]))) {
      ++p, ++n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      // The last star absorbs one more character of the name, and matching resumes just past that
      // star.
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // Trailing stars match nothing, so "a*" matches "a"; an empty pattern matches only an empty
  // name.
  return p == pattern.size();
}

// Serves the matches after the first, in the order they were found, one per Next call, then false.
class VectorSearch final : public core::FileSearch {
 public:
  explicit VectorSearch(std::vector<core::FoundFile> rest) : m_rest(std::move(rest)) {}
  bool Next(core::FoundFile& found) override {
    if (m_next >= m_rest.size()) return false;
    found = m_rest[m_next++];
    return true;
  }

 private:
  std::vector<core::FoundFile> m_rest;
  size_t m_next = 0;
};

}  // namespace

// The backslash is added before canonicalizing and removed after, so "C:\Dir" and "C:\Dir\" share
// one key; if canonicalizing yields nothing, the slashed path is used as it is.
std::wstring MemoryFileSystem::Key(const std::wstring& path) {
  // As the system resolves them: "/" for "\", "." and ".." anywhere, a trailing "\" or not.
  std::wstring slashes = path;
  std::replace(slashes.begin(), slashes.end(), L'/', L'\\');
  const std::wstring folded = core::CanonicalizePath(core::AddBackslash(slashes)).value_or(slashes);
  return core::ToLower(core::RemoveBackslash(folded));
}

void MemoryFileSystem::AddFile(const std::wstring& path, std::string bytes, uint32_t attributes) {
  // An entry with the same key is replaced. The stored path keeps its case for FindFirst, and
  // flushed starts true.
  m_entries[Key(path)] = {core::RemoveBackslash(path), std::move(bytes), attributes};
}

void MemoryFileSystem::AddFolder(const std::wstring& path) {
  // Parent folders are not created, so Create under a folder that was never added fails.
  m_entries[Key(path)] = {core::RemoveBackslash(path), std::string(), core::kAttrDirectory};
}

bool MemoryFileSystem::HasFile(const std::wstring& path) const { return m_entries.count(Key(path)) > 0; }

std::string MemoryFileSystem::Bytes(const std::wstring& path) const {
  auto it = m_entries.find(Key(path));
  return it == m_entries.end() ? std::string() : it->second.bytes;
}

void MemoryFileSystem::SetAttributes(const std::wstring& path, uint32_t attributes) {
  m_entries[Key(path)].attributes = attributes;
}

bool MemoryFileSystem::Exists(const std::wstring& path) {
  // An empty path is absent before any lookup is made.
  return !path.empty() && m_entries.count(Key(path)) > 0;
}

std::optional<uint32_t> MemoryFileSystem::Attributes(const std::wstring& path) {
  auto it = m_entries.find(Key(path));
  if (it == m_entries.end()) return std::nullopt;
  return it->second.attributes;
}

core::FileRead MemoryFileSystem::ReadAll(const std::wstring& path) {
  core::FileRead read;
  auto it = m_entries.find(Key(path));
  if (it == m_entries.end()) return read;
  // unreadable is matched on the exact string, not on the key, so the same path in another case
  // still reads. A missing path returns the FileRead as its type starts.
  if (unreadable.count(path) || (it->second.attributes & core::kAttrDirectory)) {
    read.status = core::FileRead::Status::Failed;
    return read;
  }
  read.status = core::FileRead::Status::Ok;
  read.bytes = it->second.bytes;
  return read;
}

bool MemoryFileSystem::Step() {
  // Each call uses up one number, even when it fails. With failStep=2 in a save, create (0) and
  // write (1) pass, and flush (2) fails or throws.
  if (steps++ != failStep) return true;
  if (crash) throw Crashed{};
  return false;
}

void MemoryFileSystem::PowerLoss() {
  for (auto& [key, entry] : m_entries) {
    if (entry.flushed) continue;
    // A 10-byte file keeps 5 bytes. Marking it flushed keeps a second cut from halving it again.
    entry.bytes.resize(entry.bytes.size() / 2);
    entry.flushed = true;
  }
}

class MemoryFileSystem::Writer final : public core::FileWriter {
 public:
  Writer(MemoryFileSystem& fs, std::wstring key) : m_fs(fs), m_key(std::move(key)) {}
  bool Write(std::string_view bytes) override {
    Entry& entry = m_fs.m_entries[m_key];
    entry.flushed = false;
    // This is checked before Step advances the counter, so on the failing write half the bytes
    // stay put down, even when crash then throws.
    if (m_fs.steps == m_fs.failStep) entry.bytes.append(bytes.substr(0, bytes.size() / 2));
    if (!m_fs.Step()) return false;
    entry.bytes.append(bytes);
    return true;
  }
  bool Flush() override {
    if (!m_fs.Step()) return false;
    m_fs.m_entries[m_key].flushed = true;
    return true;
  }

 private:
  MemoryFileSystem& m_fs;
  std::wstring m_key;
};

std::unique_ptr<core::FileWriter> MemoryFileSystem::Create(const std::wstring& path, uint32_t attributes) {
  // failWrites refuses before Step, so no step number is used up.
  if (failWrites || !Step()) return nullptr;
  auto it = m_entries.find(Key(path));
  if (it != m_entries.end() && (it->second.attributes & (core::kAttrReadOnly | core::kAttrDirectory))) return nullptr;
  const size_t slash = path.rfind(L'\\');
  // A backslash at index 2 or less, as in "C:\a.txt", needs no parent; "C:\Docs\a.txt" needs
  // "C:\Docs" to exist.
  if (slash != std::wstring::npos && slash > 2 && !m_entries.count(Key(path.substr(0, slash)))) return nullptr;
  // Attributes of 0 become 0x20; the new entry is unflushed until its Flush succeeds.
  m_entries[Key(path)] = {path, std::string(), attributes ? attributes : 0x20, false};
  return std::make_unique<Writer>(*this, Key(path));
}

bool MemoryFileSystem::MoveReplacing(const std::wstring& from, const std::wstring& to) {
  // The step is counted even when the source then turns out to be missing.
  if (!Step()) return false;
  auto source = m_entries.find(Key(from));
  if (source == m_entries.end()) return false;
  auto target = m_entries.find(Key(to));
  if (target != m_entries.end() && (target->second.attributes & (core::kAttrReadOnly | core::kAttrDirectory)))
    return false;
  // Bytes, attributes and the flushed flag move with the entry, and replaceCount counts only moves
  // that succeed.
  Entry moved = std::move(source->second);
  m_entries.erase(source);
  moved.path = to;
  m_entries[Key(to)] = std::move(moved);
  ++replaceCount;
  return true;
}

bool MemoryFileSystem::Delete(const std::wstring& path) {
  // As DeleteFile: a read-only file or a folder stays.
  auto it = m_entries.find(Key(path));
  if (undeletable.count(path) || it == m_entries.end() ||
      (it->second.attributes & (core::kAttrReadOnly | core::kAttrDirectory)))
    return false;
  m_entries.erase(it);
  return true;
}

std::optional<std::wstring> MemoryFileSystem::LongName(const std::wstring& path) {
  // Short names are matched case-insensitively before the tree is looked at, so they resolve even
  // for paths with no entry.
  for (const auto& [shortName, longName] : longNames)
    if (core::EqualsIgnoreCase(shortName, path)) return longName;
  auto it = m_entries.find(Key(path));
  if (it == m_entries.end()) {
    if (path.size() <= 3 && path.size() >= 2 && path[1] == L':') return path;  // a drive
    return std::nullopt;
  }
  return path;
}

std::unique_ptr<core::FileSearch> MemoryFileSystem::FindFirst(const std::wstring& pattern, core::FoundFile& first) {
  const size_t slash = pattern.rfind(L'\\');
  if (slash == std::wstring::npos) return nullptr;
  const std::wstring folder = Key(pattern.substr(0, slash));
  const std::wstring namePattern = pattern.substr(slash + 1);
  std::vector<core::FoundFile> found;
  // "." and ".." come only for an existing folder whose key is longer than two characters, so not
  // for a key such as "c:".
  if (m_entries.count(folder) && folder.size() > 2) {
    if (Match(namePattern, L".")) found.push_back({L".", core::kAttrDirectory});
    if (Match(namePattern, L"..")) found.push_back({L"..", core::kAttrDirectory});
  }
  // The map's order puts the names after the dots in the order of their lowercased keys.
  for (const auto& [key, entry] : m_entries) {
    const size_t at = key.rfind(L'\\');
    if (at == std::wstring::npos || key.substr(0, at) != folder) continue;
    const std::wstring name = entry.path.substr(entry.path.rfind(L'\\') + 1);
    if (Match(namePattern, name)) found.push_back({name, entry.attributes});
  }
  // With no match, first is left untouched.
  if (found.empty()) return nullptr;
  first = found.front();
  found.erase(found.begin());
  return std::make_unique<VectorSearch>(std::move(found));
}

}  // namespace testing_support
