// The files and folders every part of the program reads, writes and runs,
// and the code page of the settings files. The Win32 layer implements these
// for real; tests use small recording fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The system's ANSI code page, used only at the boundary of settings files.
class CodePage {
 public:
  virtual ~CodePage() = default;
  virtual std::wstring ToWide(std::string_view bytes) = 0;
  virtual std::string ToBytes(std::wstring_view text) = 0;
};

inline constexpr uint32_t kAttrReadOnly = 0x01;
inline constexpr uint32_t kAttrHidden = 0x02;
inline constexpr uint32_t kAttrSystem = 0x04;
inline constexpr uint32_t kAttrDirectory = 0x10;

struct FoundFile {
  std::wstring name;
  uint32_t attributes = 0;
};

struct FileRead {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Missing;
  std::string bytes;
};

// A file being written; closed when destroyed.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Puts what was written on the disk.
  virtual bool Flush() = 0;
};

class FileSearch {
 public:
  virtual ~FileSearch() = default;
  virtual bool Next(FoundFile& found) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Files and folders alike.
  virtual bool Exists(const std::wstring& path) = 0;
  virtual std::optional<uint32_t> Attributes(const std::wstring& path) = 0;
  virtual FileRead ReadAll(const std::wstring& path) = 0;
  // A new, empty file with these attributes (0: none), over any file there.
  virtual std::unique_ptr<FileWriter> Create(const std::wstring& path, uint32_t attributes) = 0;
  // Moves a file over another one in one step, the move on the disk when it returns.
  virtual bool MoveReplacing(const std::wstring& from, const std::wstring& to) = 0;
  virtual bool Delete(const std::wstring& path) = 0;
  virtual std::optional<std::wstring> LongName(const std::wstring& path) = 0;
  // Null when nothing matches.
  virtual std::unique_ptr<FileSearch> FindFirst(const std::wstring& pattern, FoundFile& first) = 0;
};

class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  // Shell folder numbers (CSIDL values); the empty text when unknown.
  virtual std::wstring SpecialFolder(int number) = 0;
  virtual std::wstring WindowsFolder() = 0;
  virtual std::wstring SystemFolder() = 0;
};

enum class FileOpKind { Move = 1, Copy = 2, Delete = 3, Rename = 4 };

inline constexpr uint32_t kFofMultiDestFiles = 0x0001;
inline constexpr uint32_t kFofAllowUndo = 0x0040;
inline constexpr uint32_t kFofNoConfirmMkdir = 0x0200;

class ShellFileOps {
 public:
  virtual ~ShellFileOps() = default;
  virtual void Run(FileOpKind kind, uint32_t flags, const std::vector<std::wstring>& sources,
                   const std::wstring& destination) = 0;
};

class FolderBrowser {
 public:
  virtual ~FolderBrowser() = default;
  // The chosen folder, or the empty text when cancelled.
  virtual std::wstring Browse(const std::wstring& title) = 0;
};

}  // namespace core
