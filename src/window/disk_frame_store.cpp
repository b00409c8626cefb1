/*
 * Carries out the session's FrameStore requests on the real disk by handing each one to the frame/
 * file functions, the number check or the system. Each FileOutcome is turned into a StoreOutcome,
 * and its message is kept.
 */
#include "window/disk_frame_store.h"

#include <windows.h>

#include "frame/file_name_check.h"
#include "frame/frame_file.h"
#include "frame/new_files.h"
#include "window/system_paths.h"
#include "zunar_frames/folder_store.h"

namespace zunar {
namespace {

StoreOutcome ToStoreOutcome(const FileOutcome& outcome) {
    switch (outcome.kind) {
        case FileOutcome::Kind::Ok:
            // An Ok outcome becomes a default StoreOutcome and its message is dropped.
            return {};
        case FileOutcome::Kind::Warning:
            return StoreOutcome{StoreOutcome::Kind::Warning, outcome.message};
        case FileOutcome::Kind::Failed:
            break;
    }
    return StoreOutcome{StoreOutcome::Kind::Failed, outcome.message};
}

}  // namespace

std::optional<std::wstring> DiskFrameStore::RefusedNumberText(const std::wstring& numberText) {
    const FileOutcome checked = CheckNumberText(numberText);
    // Only a failed check refuses the text; a warning lets it through.
    if (!checked.Failed()) return std::nullopt;
    return checked.message;
}

// A frame file's length is told by the warning of a read.
StoreOutcome DiskFrameStore::Read(const std::wstring& path, FrameData& frame, bool* frameLength) {
    const FileOutcome read = ReadFrameFile(path, frame);
    // Set only when asked for: true only for an Ok read, and false when the read warned or failed.
    if (frameLength != nullptr) *frameLength = read.kind == FileOutcome::Kind::Ok;
    return ToStoreOutcome(read);
}

StoreOutcome DiskFrameStore::Write(const FrameData& frame, const std::wstring& path) {
    return ToStoreOutcome(WriteFrameFile(frame, path));
}

PathKind DiskFrameStore::KindOf(const std::wstring& path) { return zunar::KindOf(path); }

bool DiskFrameStore::SameFolder(const std::wstring& a, const std::wstring& b) {
    // An ordinal comparison that ignores case; lengths of -1 mean both strings are read up to
    // their terminating zero.
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The same frames as the console tool takes for the same series.
FrameListing DiskFrameStore::ListFrames(const std::wstring& folder) { return frames::ListSeriesFrames(folder); }

StoreOutcome DiskFrameStore::WriteNew(const FrameData& frame, const std::wstring& path, bool& existed) {
    // existed is passed straight through for WriteNewFrameFile to set.
    return ToStoreOutcome(WriteNewFrameFile(frame, path, existed));
}

StoreOutcome DiskFrameStore::Remove(const std::wstring& path) { return ToStoreOutcome(RemoveFile(path)); }

StoreOutcome DiskFrameStore::Append(const std::wstring& path, std::string_view headerWhenNew, std::string_view block) {
    return ToStoreOutcome(AppendToFile(path, headerWhenNew, block));
}

}  // namespace zunar
