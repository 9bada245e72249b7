#include "core/settings/replace_file.h"

namespace core {

std::wstring TemporaryFileOf(const std::wstring& path) { return path + L".tmp~"; }

bool ReplaceWholeFile(FileSystem& fs, const std::wstring& path, std::string_view bytes) {
  const auto old = fs.Attributes(path);
  if (old && (*old & (kAttrReadOnly | kAttrDirectory))) return false;
  const uint32_t kept = old ? *old & (kAttrHidden | kAttrSystem) : 0;

  const std::wstring temp = TemporaryFileOf(path);
  // A temporary file left by a killed run may carry other attributes, which
  // would make creating it over the old one fail.
  fs.Delete(temp);
  bool ok = false;
  if (auto writer = fs.Create(temp, kept)) {
    // Only flushed bytes may take the old file's place: after a crash the
    // moved file must not turn out shorter than it was written.
    ok = writer->Write(bytes) && writer->Flush();
  }
  ok = ok && fs.MoveReplacing(temp, path);
  if (!ok) fs.Delete(temp);
  return ok;
}

namespace {

bool Locked(const std::optional<uint32_t>& attributes) {
  return attributes && (*attributes & (kAttrReadOnly | kAttrDirectory));
}

// What stands at a path before the group touches it; nothing: no file.
struct Before {
  std::optional<std::string> bytes;
  uint32_t kept = 0;  // the hidden and system attributes a new file takes over
};

// The file as it was, when it could be read whole.
bool Remember(FileSystem& fs, const std::wstring& path, Before& before) {
  const auto attributes = fs.Attributes(path);
  if (Locked(attributes)) return false;
  if (!attributes) return true;
  before.kept = *attributes & (kAttrHidden | kAttrSystem);
  FileRead read = fs.ReadAll(path);
  if (read.status != FileRead::Status::Ok) return false;
  before.bytes = std::move(read.bytes);
  return true;
}

void PutBack(FileSystem& fs, const std::wstring& path, const Before& before) {
  if (before.bytes)
    ReplaceWholeFile(fs, path, *before.bytes);
  else
    fs.Delete(path);
}

}  // namespace

std::optional<std::wstring> ReplaceTogether(FileSystem& fs, const std::vector<FileWrite>& writes,
                                            const std::vector<std::wstring>& deletes) {
  // Everything that could refuse is tried before anything changes.
  std::vector<Before> written(writes.size()), deleted(deletes.size());
  for (size_t k = 0; k < writes.size(); ++k)
    if (!Remember(fs, writes[k].path, written[k])) return writes[k].path;
  for (size_t k = 0; k < deletes.size(); ++k)
    if (!Remember(fs, deletes[k], deleted[k])) return deletes[k];

  for (size_t k = 0; k < writes.size(); ++k) {
    const std::wstring temp = TemporaryFileOf(writes[k].path);
    fs.Delete(temp);
    bool ok = false;
    if (auto writer = fs.Create(temp, written[k].kept)) ok = writer->Write(writes[k].bytes) && writer->Flush();
    if (!ok) {
      for (size_t j = 0; j <= k; ++j) fs.Delete(TemporaryFileOf(writes[j].path));
      return writes[k].path;
    }
  }
  const auto undoWrites = [&](size_t moved) {
    for (size_t j = 0; j < moved; ++j) PutBack(fs, writes[j].path, written[j]);
    for (size_t j = moved; j < writes.size(); ++j) fs.Delete(TemporaryFileOf(writes[j].path));
  };
  for (size_t k = 0; k < writes.size(); ++k) {
    if (!fs.MoveReplacing(TemporaryFileOf(writes[k].path), writes[k].path)) {
      undoWrites(k);
      return writes[k].path;
    }
  }
  for (size_t k = 0; k < deletes.size(); ++k) {
    if (!deleted[k].bytes || fs.Delete(deletes[k])) continue;
    for (size_t j = 0; j < k; ++j)
      if (deleted[j].bytes) PutBack(fs, deletes[j], deleted[j]);
    undoWrites(writes.size());
    return deletes[k];
  }
  return std::nullopt;
}

}  // namespace core
