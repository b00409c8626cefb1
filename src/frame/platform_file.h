// The few file operations that differ between Windows and POSIX systems.
// Internal to the frame files: callers use frame_file.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/frame_file.h"
#include "frame/frame_file_names.h"

namespace zunar::platform {

struct ReadResult {
    enum class Stage { Done, Open, Read };
    Stage failedAt = Stage::Done;
    std::uint64_t fileLength = 0;  // the file's length as the system reports it
    NameText reason;               // the system's words when a stage failed
};

// Reads at most `capacity` bytes from the start of the file into `buffer`.
ReadResult ReadFileStart(const NameText& name, std::uint8_t* buffer, std::size_t capacity);

struct ReplaceResult {
    bool ok = true;
    NameText reason;
    bool oldFileIntact = true;  // false only when a failure came after `name` itself was changed
};

// The names (without the folder) of the plain files in `folder` last written
// at least `age` ago. A folder that cannot be read lists nothing.
std::vector<NameText> FilesOlderThan(const NameText& folder, std::chrono::seconds age);

// Removes a file; false where the system refuses (held open, no permission).
bool RemoveFile(const NameText& name);

// The folder part of a name ("." for a bare name), and a folder and a name
// joined by the one join of paths, JoinPath.
NameText FolderOf(const NameText& name);
inline NameText JoinFolder(const NameText& folder, const NameText& name) { return JoinPath(folder, name); }

// This process's id, which keeps the temporary names of two copies apart.
std::uint64_t ProcessId();

// Writes `size` bytes to a new temporary file beside `name`, flushes it to
// disk and moves it over `name` in one step. On Windows, where another
// program may hold `name` open, the step is retried for a moment and, if the
// other program shares writing, `name` is written in place instead. The
// temporary file never survives a failure, except when an in-place write
// failed midway: then it holds the only whole copy of the new bytes, and the
// reason names it.
ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size,
                                  SaveFault fault);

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
