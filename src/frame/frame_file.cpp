#include "frame/frame_file.h"

#include <string_view>

#include "frame/platform_file.h"
#include "frame/temporary_files.h"

namespace zunar {
namespace {

// The file-name pieces and messages are plain ASCII, so widening them one
// character at a time is exact on every platform.
NameText Text(std::string_view ascii) { return NameText(ascii.begin(), ascii.end()); }

NameText Number(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    return Text(digits);
}

FileOutcome Failure(std::string_view what, const NameText& name, const NameText& reason) {
    return FileOutcome{FileOutcome::Kind::Failed, Text(what) + name + Text(".\n\n") + reason};
}

FileOutcome LengthWarning(const NameText& name, std::uint64_t length) {
    const NameText consequence = length < FrameBytes
                                     ? Text(" The missing bytes were loaded as zero.")
                                     : Text(" Only its first ") + Number(FrameBytes) + Text(" bytes were loaded.");
    return FileOutcome{FileOutcome::Kind::Warning,
                       name + Text(" is ") + Number(length) + Text(" bytes long, but a frame file is ") +
                           Number(FrameBytes) + Text(" bytes long.") + consequence};
}

}  // namespace

namespace {

template <class Char>
std::basic_string<Char> FrameFileName(std::string_view prefix, const std::basic_string<Char>& numberText) {
    constexpr std::string_view Suffix = ".bin";
    return std::basic_string<Char>(prefix.begin(), prefix.end()) + numberText +
           std::basic_string<Char>(Suffix.begin(), Suffix.end());
}

}  // namespace

NameText InputFileName(const NameText& numberText) { return FrameFileName("zunar", numberText); }
NameText OutputFileName(const NameText& numberText) { return FrameFileName("zunar0", numberText); }
#ifndef _WIN32
std::wstring InputFileName(const std::wstring& numberText) { return FrameFileName("zunar", numberText); }
std::wstring OutputFileName(const std::wstring& numberText) { return FrameFileName("zunar0", numberText); }
#endif

FileOutcome ReadFrameFile(const NameText& name, FrameData& frame) {
    // Read into a cleared copy so that a failed read changes nothing.
    FrameData loaded{};
    const platform::ReadResult read = platform::ReadFileStart(name, loaded.data(), loaded.size());
    switch (read.failedAt) {
        case platform::ReadResult::Stage::Open:
            return Failure("Could not open the frame file ", name, read.reason);
        case platform::ReadResult::Stage::Read:
            return Failure("Could not read the frame file ", name, read.reason);
        case platform::ReadResult::Stage::Done:
            break;
    }
    frame = loaded;
    if (read.fileLength != FrameBytes) return LengthWarning(name, read.fileLength);
    return FileOutcome{};
}

FileOutcome WriteFrameFile(const FrameData& frame, const NameText& name) {
    // What an interrupted save left here goes before this save adds its own.
    RemoveStaleTemporaryFiles(name);
    const platform::ReplaceResult written = platform::ReplaceFileContents(name, frame.data(), frame.size());
    if (!written.ok) {
        return Failure("Could not save the frame file ", name,
                       written.oldFileIntact
                           ? written.reason + Text("\n\nAny earlier file of that name was left unchanged.")
                           : written.reason);
    }
    return FileOutcome{};
}

}  // namespace zunar
