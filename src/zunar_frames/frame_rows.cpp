#include "zunar_frames/frame_rows.h"

#include <filesystem>
#include <system_error>

namespace zunar::frames {

NameSet NamesOf(const std::vector<ListedFile>& files) {
    NameSet names;
    names.reserve(files.size());
    for (const ListedFile& file : files) names.insert(file.name);
    return names;
}

std::optional<FrameRow> ReadFrameRow(const NameText& folder, const ListedFile& file, const NameSet& names,
                                     FrameData& frame, FileOutcome& failure) {
    const NameText path = PathInFolder(folder, file.name);
    const FileOutcome read = ReadFrameFile(path, frame);
    if (read.Failed()) {
        failure = read;
        return std::nullopt;
    }
    FrameRow row;
    row.name = file.name;
    row.numberText = file.numberText;
    row.length = FrameBytes;
    if (read.kind == FileOutcome::Kind::Warning) {
        // Only a file of another length warns; ask its length only then.
        std::error_code error;
        const std::uintmax_t length = std::filesystem::file_size(std::filesystem::path(path), error);
        row.length = error ? 0 : static_cast<std::uint64_t>(length);
    }
    row.centreX = frame[TrailerCentreX];
    row.centreY = frame[TrailerCentreY];
    row.radius = frame[TrailerRadius];
    if (row.length != FrameBytes) {
        row.state = FrameState::WrongLength;
    } else {
        row.state = row.radius != 0 ? FrameState::Circle : FrameState::NoCircle;
    }
    const NameText output = OutputFileName(file.numberText);
    if (names.count(output) != 0) row.outputName = output;
    return row;
}

}  // namespace zunar::frames
