// File operations for work on a whole series: a file made only where none
// stands, and one block added to the end of a file that stands. Internal to the frame
// files: callers use new_files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/name_text.h"

namespace zunar::platform {

struct CreateResult {
    bool ok = true;
    bool existed = false;  // `name` stood there already and was left as it was
    NameText reason;       // the system's words when it failed
};

// Writes `size` bytes to a new temporary file beside `name`, flushes it to
// disk and gives it the name `name` in one step that never replaces a file:
// where `name` exists (or appears meanwhile), nothing is changed and the
// temporary file goes.
CreateResult CreateFileContents(const NameText& name, const std::uint8_t* data, std::size_t size);

struct AppendResult {
    bool ok = true;
    bool missing = false;  // there is no file `name` to add to
    NameText reason;
};

// Adds `block` to the end of the file `name`, which must exist, in one write,
// so that blocks added by two programs at once never mix.
AppendResult AppendToFile(const NameText& name, std::string_view block);

enum class EntryKind { Missing, File, Folder };

// What stands at `name`. Anything but a clear "not there" counts as a file,
// so that a file the system will not describe is never taken for a free name.
EntryKind KindOfEntry(const NameText& name);

// Whether two names name the same entry by the system's rule: on Windows
// letter case aside, elsewhere byte for byte.
bool SameEntryName(const NameText& a, const NameText& b);

}  // namespace zunar::platform
