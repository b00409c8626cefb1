/*
 * Turns listed frame files into rows for tables and the review. Each row carries the file's circle
 * from its trailer, a state, its length and, when it is listed, the name of its output file.
 */
#include "zunar_frames/frame_rows.h"

#include "frame/file_paths.h"
#include "frame/platform_file.h"

namespace zunar::frames {

NamesByNumber NamesOf(const std::vector<ListedFile>& files) {
    NamesByNumber names;
    names.reserve(files.size());
    // The first of names that share a number (in listing order) stands for it.
    for (const ListedFile& file : files) names.emplace(file.numberText, file.name);
    return names;
}

std::optional<FrameRow> ReadFrameRow(const NameText& folder, const ListedFile& file, const NamesByNumber& names,
                                     FrameData& frame, FileOutcome& failure) {
    const NameText path = JoinPath(folder, file.name);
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
        const platform::ReadResult length = platform::ReadFileStart(path, nullptr, 0);
        row.length = length.failedAt == platform::ReadResult::Stage::Done ? length.fileLength : 0;
    }
    row.centreX = frame[TrailerCentreX];
    row.centreY = frame[TrailerCentreY];
    row.radius = frame[TrailerRadius];
    // A wrong length wins over any circle, and a radius of 0 means no circle.
    if (row.length != FrameBytes) {
        row.state = FrameState::WrongLength;
    } else {
        row.state = row.radius != 0 ? FrameState::Circle : FrameState::NoCircle;
    }
    // An output's number text is the input's with a leading 0: number text 42 looks up 042.
    const auto output = names.find(NameChar('0') + file.numberText);
    if (output != names.end()) row.outputName = output->second;
    return row;
}

}  // namespace zunar::frames
