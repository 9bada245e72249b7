// A settings file is only ever replaced whole, so that a crash, a kill or a
// full disk leaves either the old file or the new one, never a part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/file_system.h"

namespace core {

// The temporary file a replacement writes beside its target.
std::wstring TemporaryFileOf(const std::wstring& path);

// Writes the bytes to a temporary file beside the target, flushes it and
// moves it over the target, which keeps its hidden and system attributes.
// A read-only target or a folder is not written. False leaves the old file.
bool ReplaceWholeFile(FileSystem& fs, const std::wstring& path, std::string_view bytes);

struct FileWrite {
  std::wstring path;
  std::string bytes;
};

// Files that belong together, replaced all or none: every new file is
// written beside its target first, then each is moved into place, then the
// files of `deletes` go (one already gone is passed over). A step that fails
// puts back what the steps before it changed, so every file is as it was.
// The path that failed, or nothing when all is done.
std::optional<std::wstring> ReplaceTogether(FileSystem& fs, const std::vector<FileWrite>& writes,
                                            const std::vector<std::wstring>& deletes);

}  // namespace core
