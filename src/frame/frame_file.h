// Frame files: whole-frame reads and writes (their names are
// frame_file_names.h's). Nothing here talks to the user; every operation
// returns an outcome whose message the window shows.
#pragma once

#include "frame/frame_data.h"
#include "frame/name_text.h"

namespace zunar {

struct FileOutcome {
    enum class Kind { Ok, Warning, Failed };
    Kind kind = Kind::Ok;
    NameText message;  // empty when Ok: what happened, to which file, and why

    bool Failed() const { return kind == Kind::Failed; }
};

// Reads the frame file into `frame`. A file that cannot be opened or read
// leaves `frame` untouched and fails. A file of another length than a frame
// is still loaded (missing bytes zero, extra bytes ignored) but warns.
FileOutcome ReadFrameFile(const NameText& name, FrameData& frame);

// Writes the frame as a complete file of exactly FrameBytes bytes. The bytes
// go to a temporary file beside `name` first, which then replaces `name` in
// one step; on a failure the old file is left exactly as it was, or, where
// the system failed half-way, every copy that holds something of value is
// kept under a name of its own that the message gives. On Windows, when
// another program holds `name` open and shares writing, the bytes are written
// into it in place instead, and the temporary file is kept until they are all
// on disk. Temporary files that an interrupted save left in that folder long
// ago are removed first.
FileOutcome WriteFrameFile(const FrameData& frame, const NameText& name);

}  // namespace zunar
