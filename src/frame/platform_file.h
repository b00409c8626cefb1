// The few file operations that differ between Windows and POSIX systems.
// Internal to the frame files: callers use frame_file.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/frame_file.h"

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
};

// Writes `size` bytes to a new temporary file beside `name`, flushes it to
// disk and moves it over `name` in one step. The temporary file never
// survives, whatever fails.
ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size,
                                  SaveFault fault);

}  // namespace zunar::platform
