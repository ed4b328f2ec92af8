// File-system operations the program uses, behind one interface so that a
// test can make a single step fail where Wine cannot be made to fail it.
// The real implementation (files_win.cpp) is a thin layer over the W
// functions: a path is a text of the program, converted to UTF-16 in one
// place, and reaches Windows path resolution unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/folder_claim.h"

namespace platform::system {

// What a look-up answered. Only "no such file" and "no such path" (and a
// name no entry can have) are Absent; any other failure (access refused, a
// sharing violation, an I/O error, a share gone) is Unknown: the entry may
// well be there, and a check that decides what the user is told, or what
// is deleted or renamed, must not take it for either.
enum class Presence { There, Absent, Unknown };

// An entry's attributes, and whether it is there.
struct Entry {
  Presence presence = Presence::Unknown;
  uint32_t attributes = 0;  // when There
};

// A file's size, and whether a file is there: a folder of that name is none.
struct Sized {
  Presence presence = Presence::Unknown;
  uint64_t bytes = 0;  // when There
};

// What creating a file that must not exist yet came to.
enum class [[nodiscard]] NewFile {
  Written,      // created, and every byte written
  Exists,       // something of that name is already there; nothing was touched
  NotCreated,   // nothing was created
  WriteFailed,  // created, but the write failed part way: the file is ours
};
constexpr uint32_t kAttributeReadOnly = 0x01u;
constexpr uint32_t kAttributeDirectory = 0x10u;
constexpr uint32_t kAttributeReparsePoint = 0x400u;  // a symbolic link or a junction

class Files {
 public:
  virtual ~Files() = default;

  // GetFileAttributesW, with its three answers.
  [[nodiscard]] virtual Entry Attributes(const std::string& path) = 0;

  // SetFileAttributes: replaces the entry's attributes. True when it did.
  [[nodiscard]] virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;

  // The path with every short (8.3) name in its long form and its last name
  // in the letter case the folder listing holds (GetLongPathName, then
  // FindFirstFile for the last name). A "\\?\" path keeps its prefix and
  // is looked up literally, a last name ending in a dot included. The path
  // unchanged when nothing of that name is there or it cannot be resolved.
  virtual std::string LongForm(const std::string& path) = 0;

  // The entry at the path is not simply a file or folder of its own: a
  // symbolic link, a junction or another reparse point, or a file with more
  // than one name. Whatever is written to or deleted through it changes a
  // place elsewhere. False when nothing is there.
  virtual bool IsLink(const std::string& path) = 0;

  // FindFirstFileW succeeds on the path (a directory of that name counts).
  // False also when the look-up failed: a check whose answer decides what
  // is deleted, renamed or told asks Attributes or FileSize.
  virtual bool Exists(const std::string& path) = 0;

  // The size of the file FindFirstFileW finds at the path, without opening
  // it (so a file another process holds open still answers); Absent when
  // nothing is there or the entry is a directory.
  [[nodiscard]] virtual Sized FileSize(const std::string& path) = 0;

  // MoveFileW.
  [[nodiscard]] virtual bool Move(const std::string& from, const std::string& to) = 0;

  // MoveFileExW with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH:
  // `to` is replaced in one step, and the move is on the disk when it returns.
  [[nodiscard]] virtual bool MoveReplace(const std::string& from, const std::string& to) = 0;

  // Puts the file's data on the disk (FlushFileBuffers on the existing file,
  // opened for writing with every kind of sharing): the data is on the disk
  // when it returns true. Until then a power cut can leave the file empty
  // even after a rename that did reach the disk (NTFS and ext4 alike), so
  // every write is flushed before the rename that makes it count. Every
  // layer says how it flushes: one that forwards to the disk forwards this.
  [[nodiscard]] virtual bool Flush(const std::string& path) = 0;

  // DeleteFileW.
  [[nodiscard]] virtual bool Delete(const std::string& path) = 0;

  // Opens the file for reading without sharing (OPEN_EXISTING) and hands its
  // content to `consume` block by block until that returns false or the file
  // ends. False when the file cannot be opened or a read fails.
  [[nodiscard]] virtual bool ReadBlocks(const std::string& path,
                          const std::function<bool(std::string_view block)>& consume) = 0;

  // Creates or truncates the file (CREATE_ALWAYS, no sharing) and writes all
  // of `content`. True only when every byte was written and the file closed.
  [[nodiscard]] virtual bool WriteAll(const std::string& path, std::string_view content) = 0;

  // Creates the file only if nothing of that name exists (CREATE_NEW, no
  // sharing) and writes all of `content`. One look-up answers both "is it
  // there?" and "create it", where a file system with case-insensitive names
  // (Wine's) reads the whole folder for every name it does not hold.
  [[nodiscard]] virtual NewFile WriteNew(const std::string& path, std::string_view content) {
    if (Exists(path)) return NewFile::Exists;
    return WriteAll(path, content) ? NewFile::Written : NewFile::WriteFailed;
  }

  // Claims the folder the path reaches for one operation (ClaimFolder).
  virtual FolderClaim Claim(const std::string& folder) { return ClaimFolder(folder); }
};

Files& RealFiles();

// Writes `content` to `path` whole or not at all: the bytes go to a new file
// of a temporary name in the same folder, are flushed to the disk, and that
// file then takes the place of whatever `path` held in one move. A full
// disk, a refused create, a failed flush and a refused move all end alike:
// the temporary file removed (where the disk still lets it be), `path` as it
// was. True when `path` now holds exactly `content`, on the disk. The
// temporary file is named `temporaryStem` + `extension` (then + "1" +
// `extension`, "2"...), `path` + ".tmp" when no stem is given.
[[nodiscard]] bool WriteWhole(Files& files, const std::string& path, std::string_view content,
                              std::string_view temporaryStem = {}, std::string_view extension = ".tmp");

}  // namespace platform::system
