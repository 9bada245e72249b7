// Item paths: their kinds, the relative form, path pieces, the shared file
// search and the file operations on dropped files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/file_system.h"
#include "core/platform/ports.h"

namespace core {

// The kind of an item with no extension: a folder, a file without one.
inline const std::wstring kNoExtension(1, L'\0');

// The names of the built-in commands, matched letter for letter.
bool IsBuiltInName(const std::wstring& path);

// A built-in name, the lower-case extension, kNoExtension, or empty.
std::wstring ItemKind(const std::wstring& path);

// -1 a bare name, 0 relative to the program folder, 1 absolute.
int PathKind(const std::wstring& path);

// Resolves "." and ".." as the system's canonicalisation does; nothing when
// the result would not fit the system's 260-character paths.
std::optional<std::wstring> CanonicalizePath(const std::wstring& path);

std::wstring ToAbsolutePath(const std::wstring& path, const std::wstring& programFolder);
std::wstring ToRelativePath(const std::wstring& base, const std::wstring& target, wchar_t separator);
std::wstring PathRoot(const std::wstring& path, const std::wstring& programFolder);
// "C:\", "\\server\share" or "\" for a rooted path; nothing otherwise.
std::optional<std::wstring> StripToRoot(const std::wstring& path);

std::wstring LongPath(const std::wstring& path, FileSystem& fs);
std::wstring ProgramFolderOf(const std::wstring& programFile, FileSystem& fs);

bool HasAttribute(const std::wstring& path, uint32_t mask, FileSystem& fs);
std::wstring LastComponent(const std::wstring& path, bool markFolder, FileSystem& fs);
std::wstring FileTitle(const std::wstring& path, bool markFolder, FileSystem& fs);
std::wstring FolderOf(const std::wstring& path, bool withBackslash, FileSystem& fs);
bool IsValidFileName(const std::wstring& name);

// The one file search of the program: a second FindFirst ends the first.
class SharedSearch {
 public:
  explicit SharedSearch(FileSystem& fs) : m_fs(fs) {}
  bool FindFirst(const std::wstring& pattern, std::wstring& name, uint32_t& attributes);
  bool FindNext(std::wstring& name, uint32_t& attributes);
  bool Running() const { return m_search != nullptr; }

 private:
  FileSystem& m_fs;
  std::unique_ptr<FileSearch> m_search;
};

void CollectFiles(const std::wstring& folder, const std::vector<std::wstring>& patterns,
                  std::vector<std::wstring>& list, bool recurse, SharedSearch& search);

// Index of the last path found, or -1.
int ParsePathList(const std::wstring& text, std::vector<std::wstring>& list, FileSystem& fs);

void FileOperation(const std::wstring& pathList, const std::wstring& destination, bool first, bool second,
                   FileSystem& fs, ShellFileOps& ops);

std::wstring BrowseFolder(const std::wstring& title, FolderBrowser& browser);

// The file as text in the system code page, up to its first NUL; empty when
// it cannot be read.
std::wstring ReadTextFile(const std::wstring& path, FileSystem& fs, CodePage& codePage);

// The dropped paths, made relative when asked and sorted; the index of the last.
int GetDroppedFiles(const std::vector<std::wstring>& dropped, bool relative, const std::wstring& programFolder,
                    std::vector<std::wstring>& list);

// The folder a path box's shorthand ("My\", "Desk\" …) stands for, or nothing.
std::optional<std::wstring> ExpandFolderShortcut(const std::wstring& text, bool relative,
                                                 const std::wstring& programFolder, ShellFolders& folders);

// Key filter of the number boxes: backspace, digits, and "." when allowed pass;
// anything else beeps and gives 0.
int DigitKeyFilter(int keyCode, bool allowPoint, Dialogs& dialogs);

}  // namespace core
