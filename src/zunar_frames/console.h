// The tool's console: results on stdout as UTF-8 bytes (no newline
// translation, so a table is the same bytes on every system), messages for
// the user on stderr, and a progress line only when stderr is a terminal.
#pragma once

#include <cstddef>
#include <string_view>

#include "frame/frame_file.h"

namespace zunar::frames {

class Console {
public:
    Console();
    // Once, before anything is written: stdout in binary mode (no newline
    // translation on Windows) with a buffer large enough for long tables.
    static void PrepareStdout();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void Out(std::string_view utf8);
    // False when stdout could not take everything (a full disk, a closed pipe).
    bool FlushOut();

    // One line on stderr: "zunar-frames: " and the message on one line.
    void Error(const NameText& message);
    void Warning(const NameText& message);
    void Note(std::string_view utf8);

    // "what: done of total" over itself, for runs long enough to wait on.
    void Progress(std::string_view what, std::size_t done, std::size_t total);
    void EndProgress();

private:
    void WriteErr(const NameText& text);

#ifdef _WIN32
    bool outIsTerminal_ = false;  // a Windows console, which takes wide text
#endif
    bool errIsTerminal_ = false;
    bool progressShown_ = false;
    std::size_t lastShown_ = 0;
};

}  // namespace zunar::frames
