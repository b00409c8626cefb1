/*
 * Adapts the file routines to FrameStore. Each method turns its wide path into the system's name
 * with SystemName, calls the matching routine, and maps the FileOutcome back into a StoreOutcome
 * with a wide message through Outcome. On Windows names pass through unchanged; elsewhere WideName
 * and SystemName convert between bytes and code points and back.
 */
#include "session/disk_frame_store.h"

#include "frame/file_name_check.h"
#include "frame/name_text.h"
#include "frame/new_files.h"
#include "frame/platform_new_files.h"
#include "frame/utf16.h"

namespace zunar {
namespace {

// Ok becomes a default StoreOutcome; Warning and Failed carry the message as wide text.
StoreOutcome Outcome(const FileOutcome& outcome) {
    const std::wstring message = WideName(outcome.message);
    switch (outcome.kind) {
        case FileOutcome::Kind::Ok:
            return {};
        case FileOutcome::Kind::Warning:
            return StoreOutcome{StoreOutcome::Kind::Warning, message};
        case FileOutcome::Kind::Failed:
            break;
    }
    return StoreOutcome{StoreOutcome::Kind::Failed, message};
}

}  // namespace

#ifdef _WIN32
// On Windows the name is returned unchanged in each direction.
std::wstring WideName(const NameText& name) { return name; }
NameText SystemName(const std::wstring& name) { return name; }
#else
std::wstring WideName(const NameText& name) {
    // Each code point from CodePoints becomes one wide unit.
    const std::u32string points = CodePoints(name);
    return std::wstring(points.begin(), points.end());
}

// The inverse of WideName: a stray byte, kept as a low surrogate, is that byte again.
NameText SystemName(const std::wstring& name) {
    NameText bytes;
    for (const wchar_t unit : name) {
        const char32_t c = static_cast<char32_t>(unit);
        // Units 0xDC80 to 0xDCFF are the stray bytes WideName kept apart, so unit 0xDCE9 gives
        // back byte 0xE9. Any other unit is written as UTF-8, and AppendUtf8 turns any other
        // surrogate into U+FFFD.
        if (c >= 0xDC80 && c <= 0xDCFF) {
            bytes += static_cast<char>(c - 0xDC00);
        } else {
            AppendUtf8(bytes, c);
        }
    }
    return bytes;
}
#endif

FrameListing ListSeriesFrames(const NameText& folder) {
    const Listing listing = ListFrameFiles(folder);
    // A folder that cannot be listed yields no frames and carries the listing's message instead.
    if (listing.outcome.Failed()) return FrameListing{{}, WideName(listing.outcome.message)};
    FrameListing frames;
    // Only each tile's input number text is kept, in the order PairTiles gives them.
    for (const TileFiles& tile : PairTiles(listing.files)) {
        frames.numberTexts.push_back(WideName(tile.input.numberText));
    }
    return frames;
}

std::optional<std::wstring> DiskFrameStore::RefusedNumberText(const std::wstring& numberText) {
    const FileOutcome checked = CheckNumberText(SystemName(numberText));
    // A warning is not a refusal; only a failed check returns its message.
    if (!checked.Failed()) return std::nullopt;
    return WideName(checked.message);
}

StoreOutcome DiskFrameStore::Read(const std::wstring& path, FrameData& frame, bool* frameLength) {
    const FileOutcome read = ReadFrameFile(SystemName(path), frame);
    // When asked for, frameLength is true only for a read that is fully Ok, so a read with a
    // warning reports false.
    if (frameLength != nullptr) *frameLength = read.kind == FileOutcome::Kind::Ok;
    return Outcome(read);
}

StoreOutcome DiskFrameStore::Write(const FrameData& frame, const std::wstring& path) {
    return Outcome(WriteFrameFile(frame, SystemName(path)));
}

PathKind DiskFrameStore::KindOf(const std::wstring& path) {
    // Any entry that is neither missing nor a folder is reported as a file.
    switch (platform::KindOfEntry(SystemName(path))) {
        case platform::EntryKind::Missing:
            return PathKind::Missing;
        case platform::EntryKind::Folder:
            return PathKind::Folder;
        case platform::EntryKind::File:
            break;
    }
    return PathKind::File;
}

bool DiskFrameStore::SameFolder(const std::wstring& a, const std::wstring& b) {
    return platform::SameEntryName(SystemName(a), SystemName(b));
}

FrameListing DiskFrameStore::ListFrames(const std::wstring& folder) { return ListSeriesFrames(SystemName(folder)); }

StoreOutcome DiskFrameStore::WriteNew(const FrameData& frame, const std::wstring& path, bool& existed) {
    return Outcome(WriteNewFrameFile(frame, SystemName(path), existed));
}

StoreOutcome DiskFrameStore::Remove(const std::wstring& path) { return Outcome(RemoveFile(SystemName(path))); }

StoreOutcome DiskFrameStore::Append(const std::wstring& path, std::string_view headerWhenNew, std::string_view block) {
    return Outcome(AppendToFile(SystemName(path), headerWhenNew, block));
}

}  // namespace zunar
