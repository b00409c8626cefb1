/*
 * Reads and writes whole frame files through the platform file layer and turns each result into an
 * outcome. The outcome is Failed with a message naming the file and the system's reason, Warning
 * for a file of the wrong length, or an empty Ok.
 */
#include "frame/frame_file.h"

#include <string_view>

#include "frame/platform_file.h"
#include "frame/temporary_files.h"

namespace zunar {
namespace {

NameText Number(std::uint64_t value) { return AsciiName(std::to_string(value)); }

FileOutcome Failure(std::string_view what, const NameText& name, const NameText& reason) {
    // The message is the action, then the file name, a blank line, and the reason.
    return FileOutcome{FileOutcome::Kind::Failed, AsciiName(what) + name + AsciiName(".\n\n") + reason};
}

FileOutcome LengthWarning(const NameText& name, std::uint64_t length) {
    // A 100-byte file gives "zunar1.bin is 100 bytes long, but a frame file is 13827 bytes long.
    // The missing bytes were loaded as zero."
    const NameText consequence =
        length < FrameBytes ? AsciiName(" The missing bytes were loaded as zero.")
                            : AsciiName(" Only its first ") + Number(FrameBytes) + AsciiName(" bytes were loaded.");
    return FileOutcome{FileOutcome::Kind::Warning, name + AsciiName(" is ") + Number(length) +
                                                       AsciiName(" bytes long, but a frame file is ") +
                                                       Number(FrameBytes) + AsciiName(" bytes long.") + consequence};
}

}  // namespace

FileOutcome ReadFrameFile(const NameText& name, FrameData& frame) {
    // Read into a cleared copy so that a failed read changes nothing.
    FrameData loaded{};
    // At most loaded.size() bytes are asked for; the length warning below goes by read.fileLength,
    // not by this size.
    const platform::ReadResult read = platform::ReadFileStart(name, loaded.data(), loaded.size());
    switch (read.failedAt) {
        case platform::ReadResult::Stage::Open:
            return Failure("Could not open the frame file ", name, read.reason);
        case platform::ReadResult::Stage::Read:
            return Failure("Could not read the frame file ", name, read.reason);
        case platform::ReadResult::Stage::Done:
            break;
    }
    // The copy happens only once the read reached Done, so both failed stages return before frame
    // changes.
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
                           ? written.reason + AsciiName("\n\nAny earlier file of that name was left unchanged.")
                           : written.reason);
    }
    return FileOutcome{};
}

}  // namespace zunar
