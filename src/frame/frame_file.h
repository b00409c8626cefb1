// Frame files: their names, built from the number text the user typed, and
// whole-frame reads and writes. Nothing here talks to the user; every
// operation returns an outcome whose message the window shows.
#pragma once

#include <string>

#include "frame/frame_data.h"

namespace zunar {

// File names are in the system's own characters: UTF-16 on Windows, so that
// any name a user can type opens; UTF-8 elsewhere.
#ifdef _WIN32
using NameChar = wchar_t;
#else
using NameChar = char;
#endif
using NameText = std::basic_string<NameChar>;

// "zunar" + text + ".bin": the text is used exactly as typed, blanks and all.
NameText InputFileName(const NameText& numberText);
// "zunar0" + text + ".bin": never the input name of the same text.
NameText OutputFileName(const NameText& numberText);
#ifndef _WIN32
// The same names as the window's text (UTF-16 there, and wide here too).
std::wstring InputFileName(const std::wstring& numberText);
std::wstring OutputFileName(const std::wstring& numberText);
#endif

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

// Where a save can be made to fail on purpose, so tests can prove that a
// failure at any step leaves the old file and no temporary file behind. Each
// fails as the system would: Create after the temporary file exists, Write
// after half the bytes are in it, Flush after all of them, Replace when the
// temporary file is complete and closed. WriteInPlace (Windows only) fails
// the in-place write over a file another program holds open, after half the
// bytes went into it.
enum class SaveFault { None, Create, Write, Flush, Replace, WriteInPlace };

// Writes the frame as a complete file of exactly FrameBytes bytes. The bytes
// go to a temporary file beside `name` first, which then replaces `name` in
// one step; on any failure the old file is left exactly as it was. On
// Windows, when another program holds `name` open and shares writing, the
// bytes are written into it in place instead, and the temporary file is kept
// until they are all on disk. Temporary files that an interrupted save left
// in that folder long ago are removed first.
FileOutcome WriteFrameFile(const FrameData& frame, const NameText& name, SaveFault fault = SaveFault::None);

}  // namespace zunar
