#include "frame/new_files.h"

#include <cstdint>
#include <string>

#include "frame/platform_file.h"
#include "frame/platform_new_files.h"

namespace zunar {
namespace {

NameText Text(std::string_view ascii) { return NameText(ascii.begin(), ascii.end()); }

FileOutcome Failure(std::string_view what, const NameText& name, const NameText& reason) {
    return FileOutcome{FileOutcome::Kind::Failed, Text(what) + name + Text(".\n\n") + reason};
}

}  // namespace

FileOutcome WriteNewFrameFile(const FrameData& frame, const NameText& name, bool& existed) {
    const platform::CreateResult created = platform::CreateFileContents(name, frame.data(), frame.size());
    existed = created.existed;
    if (created.ok) return FileOutcome{};
    if (created.existed) return Failure("Did not save the frame file ", name, Text("It exists already."));
    return Failure("Could not save the frame file ", name, created.reason);
}

// A new file is made whole with its header, beside it first and then given
// its name where that is free, so that no other writer's block can come
// before the header; where another writer made it meanwhile, the block is
// added to theirs.
FileOutcome AppendToFile(const NameText& name, std::string_view headerWhenNew, std::string_view block) {
    platform::AppendResult appended = platform::AppendToFile(name, block);
    if (appended.missing) {
        const std::string whole = std::string(headerWhenNew) + std::string(block);
        const platform::CreateResult created = platform::CreateFileContents(
            name, reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size());
        if (created.ok) return FileOutcome{};
        appended = created.existed ? platform::AppendToFile(name, block)
                                   : platform::AppendResult{false, false, created.reason};
    }
    if (appended.ok) return FileOutcome{};
    return Failure("Could not add to the file ", name, appended.reason);
}

FileOutcome RemoveFile(const NameText& name) {
    if (platform::RemoveFile(name)) return FileOutcome{};
    return Failure("Could not remove the file ", name,
                   Text("The system refused: it may be open in another program, or read-only."));
}

}  // namespace zunar
