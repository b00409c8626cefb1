#include "zunar_frames/console.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "frame/name_text.h"

namespace zunar::frames {
namespace {

// Messages are written for a message box, in paragraphs; a console line
// takes them as one sentence after another.
NameText OneLine(const NameText& message) {
    NameText line;
    for (const NameChar c : message) {
        if (c == NameChar('\n') || c == NameChar('\r')) {
            if (!line.empty() && line.back() != NameChar(' ')) line += NameChar(' ');
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == NameChar(' ')) line.pop_back();
    return line;
}

constexpr std::size_t MinimumRunForProgress = 200;

}  // namespace

Console::Console() {
#ifdef _WIN32
    DWORD mode = 0;
    errIsTerminal_ = ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
    outIsTerminal_ = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
#else
    errIsTerminal_ = ::isatty(STDERR_FILENO) != 0;
#endif
}

void Console::PrepareStdout() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void Console::Out(std::string_view utf8) {
#ifdef _WIN32
    // A console window shows UTF-8 bytes in its own code page, garbled; it
    // gets the text as wide characters. Files and pipes get the bytes.
    if (outIsTerminal_ && !utf8.empty()) {
        const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring text(static_cast<std::size_t>(units), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), units);
        DWORD written = 0;
        ::WriteConsoleW(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
                        nullptr);
        return;
    }
#endif
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

bool Console::FlushOut() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

void Console::WriteErr(const NameText& text) {
#ifdef _WIN32
    // A console shows wide text as it is; a file or pipe gets UTF-8.
    if (errIsTerminal_) {
        DWORD written = 0;
        ::WriteConsoleW(::GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
                        nullptr);
        return;
    }
#endif
    const std::string utf8 = Utf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

void Console::Error(const NameText& message) {
    EndProgress();
    WriteErr(AsciiName("zunar-frames: ") + OneLine(message) + AsciiName("\n"));
}

void Console::Warning(const NameText& message) {
    EndProgress();
    WriteErr(AsciiName("zunar-frames: warning: ") + OneLine(message) + AsciiName("\n"));
}

void Console::Note(std::string_view utf8) {
    EndProgress();
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

void Console::Progress(std::string_view what, std::size_t done, std::size_t total) {
    if (!errIsTerminal_ || total < MinimumRunForProgress) return;
    // About a hundred updates a run: enough to see it move, too few to slow it.
    const std::size_t step = total / 100;
    if (done != total && done - lastShown_ < step && progressShown_) return;
    lastShown_ = done;
    progressShown_ = true;
    std::string line = "\r";
    line.append(what);
    line.append(": ").append(std::to_string(done)).append(" of ").append(std::to_string(total)).append(" frames");
    WriteErr(AsciiName(line));
}

void Console::EndProgress() {
    if (!progressShown_) return;
    progressShown_ = false;
    lastShown_ = 0;
    WriteErr(AsciiName("\r" + std::string(60, ' ') + "\r"));
}

}  // namespace zunar::frames
