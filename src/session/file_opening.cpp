/*
 * Decides what a full path opens: a folder alone, or its folder plus a frame number text, with a
 * refusal for the user when the path does not name either.
 */
#include "session/file_opening.h"

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"

namespace zunar {
namespace {

// What the user is told when a name does not fit.
constexpr const wchar_t* FrameFilePattern = L"zunar<number>.bin, for example zunar001.bin";

}  // namespace

OpenTarget TargetOfPath(const std::wstring& fullPath, FrameStore& store) {
    const PathKind kind = store.KindOf(fullPath);
    if (kind == PathKind::Folder) return OpenTarget{fullPath, std::nullopt, std::nullopt};
    const PathParts<std::wstring> split = SplitPath(fullPath);
    OpenTarget target{split.folder, FrameNumberOf(split.name), std::nullopt};
    // A missing file whose folder is also missing is refused on account of the folder. A missing
    // frame file in a folder that exists is let through, so the load reports it.
    if (kind == PathKind::Missing && store.KindOf(split.folder) != PathKind::Folder) {
        target.refusal = L"There is no folder " + split.folder + L", so " + split.name + L" could not be opened.";
    } else if (!target.numberText) {
        target.refusal = kind == PathKind::Missing
                             ? L"There is no folder or file " + fullPath + L"."
                             : split.name + L" is not a frame file, so it was not opened.\n\nFrame files are named " +
                                   FrameFilePattern + L".";
    }
    return target;
}

}  // namespace zunar
