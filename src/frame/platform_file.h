// The few file operations that differ between Windows and POSIX systems.
// Internal to the frame files: callers use frame_file.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/name_text.h"

namespace zunar::platform {

struct ReadResult {
    enum class Stage { Done, Open, Read };
    Stage failedAt = Stage::Done;
    std::uint64_t fileLength = 0;  // the file's length as the system reports it
    NameText reason;               // the system's words when a stage failed
};

// Reads at most `capacity` bytes from the start of the file into `buffer`. On
// Windows a name that opens a file of another long name (a short name such as
// ZUNAR0~1.BIN) fails to open, saying which file it stands for.
ReadResult ReadFileStart(const NameText& name, std::uint8_t* buffer, std::size_t capacity);

struct ReplaceResult {
    bool ok = true;
    NameText reason;
    bool oldFileIntact = true;  // false only when a failure came after `name` itself was changed
};

// The names (without the folder; "" is the current one) of the plain files
// in `folder` that `wanted` takes and that were last written at least `age`
// ago. Where the system can search a folder for a pattern (Windows:
// "zunar*.saving"), it is given `pattern`, so a folder of many other files
// costs no more than an empty one. A folder that cannot be read lists
// nothing.
std::vector<NameText> FilesOlderThan(const NameText& folder, const NameText& pattern,
                                     bool (*wanted)(const NameText& name), std::chrono::seconds age);

// Removes a file; false where the system refuses (held open, no permission).
bool RemoveFile(const NameText& name);

// This process's id, which keeps the temporary names of two copies apart.
std::uint64_t ProcessId();

// Writes `size` bytes to a new temporary file beside `name`, flushes it to
// disk and moves it over `name` in one step. On Windows, where another
// program may hold `name` open, the step is retried for a moment and, if the
// other program shares writing, `name` is written in place instead; every
// other refusal (no permission, a read-only file) fails at once, and so does
// a name that stands for a file of another long name. The
// temporary file never survives a failure, except when a failure left it the
// only whole copy of the new bytes (an in-place write failed midway, or the
// old file was moved aside and the new one could not take its place): then
// it is kept under a name that no later save takes away, and the reason
// names it, and the old file's copy too if it could not be put back.
ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size);

struct FolderListing {
    std::vector<NameText> names;  // every entry but "." and "..", files and folders, in the system's order
    bool ok = true;
    NameText reason;  // the system's words when the folder could not be read
};

// The entries of a folder ("" is the current one), by the system's own calls:
// the standard library's filesystem would triple the size of a program for
// this one walk through a folder.
FolderListing ListFolder(const NameText& folder);

// Makes one folder; false where the system refuses (it exists already, its
// parent is missing, no permission).
bool CreateFolder(const NameText& folder);

}  // namespace zunar::platform
