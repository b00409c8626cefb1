// File access on Windows, by wide-character names, so that every name a user
// can type into the number box opens.
#include <windows.h>

#include <string>
#include <utility>

#include "frame/file_paths.h"
#include "frame/platform_file.h"
#include "frame/save_faults.h"
#include "frame/temporary_files.h"

namespace zunar::platform {
namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    ~FileHandle() { Close(); }

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        if (!Valid()) return true;
        return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE handle_;
};

// The system's own sentence for an error code, without its line break.
NameText Reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    NameText reason = length > 0 ? NameText(text, length) : L"Error " + std::to_wstring(error) + L".";
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
        reason.pop_back();
    }
    return reason;
}

// A search through a folder, closed when it goes.
class FolderSearch {
public:
    FolderSearch(const NameText& pattern, WIN32_FIND_DATAW& found)
        : handle_(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0)) {}
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;
    ~FolderSearch() {
        if (Valid()) ::FindClose(handle_);
    }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& found) { return ::FindNextFileW(handle_, &found) != 0; }

private:
    HANDLE handle_;
};

std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

const wchar_t* const FolderReason = L"It is a folder, not a file.";

DWORD Attributes(const NameText& name) { return ::GetFileAttributesW(name.c_str()); }

bool IsFolder(const NameText& name) {
    const DWORD attributes = Attributes(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsReadOnlyFile(const NameText& name) {
    const DWORD attributes = Attributes(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The name under which the folder holds the file open on `file`: its long
// name, whatever short name opened it. Empty where the system cannot say
// (some network file systems).
NameText OpenedFileName(HANDLE file) {
    // Most paths fit the first buffer, which saves a second call (under Wine,
    // a round trip to its server on every load).
    NameText path(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), MAX_PATH, FILE_NAME_NORMALIZED);
    if (length >= MAX_PATH) {
        path.assign(length, L'\0');
        length = ::GetFinalPathNameByHandleW(file, path.data(), length, FILE_NAME_NORMALIZED);
        if (length >= path.size()) return {};
    }
    if (length == 0) return {};
    path.resize(length);
    return SplitPath(path).name;
}

// A short name ("ZUNAR0~1.BIN") opens the file whose long name it stands
// for, which may be another frame's file: then the reason says so, and the
// file must be neither read nor replaced. Empty when the file is the one
// asked for, or the system cannot say.
NameText AnotherFilesName(HANDLE file, const NameText& name) {
    const NameText opened = OpenedFileName(file);
    const NameText asked = SplitPath(name).name;
    if (opened.empty() || ::CompareStringOrdinal(opened.c_str(), -1, asked.c_str(), -1, TRUE) == CSTR_EQUAL) {
        return {};
    }
    return L"The name " + asked + L" is the short name of the file " + opened + L", so it would open that file.";
}

// The same for a file the save is about to replace.
NameText AnotherFilesName(const NameText& name) {
    const FileHandle file(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid() ? AnotherFilesName(file.Get(), name) : NameText();
}

// Writes all bytes, or with `failHalfway` only the first half, then fails as
// a full disk would.
DWORD WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size, bool failHalfway) {
    const std::size_t count = failHalfway ? size / 2 : size;
    DWORD written = 0;
    if (!::WriteFile(file, data, static_cast<DWORD>(count), &written, nullptr)) return ::GetLastError();
    if (written != count) return ERROR_DISK_FULL;
    return failHalfway ? DWORD{ERROR_DISK_FULL} : DWORD{ERROR_SUCCESS};
}

// Creates a temporary file beside `name` that did not exist before. The names
// differ by process, counter and a random part, so the loop ends at once
// unless a leftover of the very same name is in the way.
FileHandle CreateTemporary(const NameText& name, NameText& temporaryName, SaveFault fault) {
    if (fault == SaveFault::FolderAccessDenied) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FileHandle(INVALID_HANDLE_VALUE);
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporaryName = NextTemporaryFileName(name);
        FileHandle file(::CreateFileW(temporaryName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Valid() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return FileHandle(INVALID_HANDLE_VALUE);
}

// Errors by which Windows says that another program has the file open (or a
// virus scanner, indexer or sync client looks at it for a moment): the only
// ones that waiting, or writing the file in place, can get past.
bool IsSharingViolation(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE;
}

// ReplaceFileW's refusals with both files under their own names that do not
// say whether the old file was held open by another program or is not this
// user's to replace.
bool HidesItsCause(DWORD error) {
    return error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

// Asks the old file for the access a replace needs, sharing everything, to
// learn why ReplaceFileW refused: held open by another program, or not this
// user's to replace. A plain "access denied" is asked about too, since what
// decides the treatment is whether another program holds the file, not how
// the refusal was worded. When the file grants the access, the refusal stays
// as it was: passing (or with the temporary file) for the two codes that hide
// their cause, final for an access denied.
DWORD CauseOf(DWORD error, const NameText& name) {
    if (!HidesItsCause(error) && error != ERROR_ACCESS_DENIED) return error;
    const FileHandle probe(::CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe.Valid()) return error;
    const DWORD cause = ::GetLastError();
    return IsSharingViolation(cause) || cause == ERROR_ACCESS_DENIED ? cause : error;
}

bool IsWorthRetrying(DWORD error) { return IsSharingViolation(error) || HidesItsCause(error); }

// ReplaceFileW's answers from folders that do not support it at all (some
// network shares), with both files untouched.
bool IsReplaceUnsupported(DWORD error) {
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

// The name with its folder. ReplaceFileW is given full names: Windows takes
// relative ones too, but Wine's ReplaceFileW fails on them (ERROR_DIRECTORY).
// A name that cannot be made full stays as it is and fails in that call.
NameText FullPath(const NameText& name) {
    const DWORD length = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0) return name;
    NameText full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return name;
    full.resize(written);
    return full;
}

DWORD Move(const NameText& from, const NameText& to, DWORD flags) {
    return ::MoveFileExW(from.c_str(), to.c_str(), flags) ? DWORD{ERROR_SUCCESS} : ::GetLastError();
}

// Over whatever `to` holds, in one step.
DWORD MoveOver(const NameText& from, const NameText& to) {
    return Move(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

NameText TwoDigits(WORD value) { return NameText(value < 10 ? L"0" : L"") + std::to_wstring(value); }

// The local date and time as "20261213-101500", for the names of kept copies.
NameText LocalStamp() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return std::to_wstring(now.wYear) + TwoDigits(now.wMonth) + TwoDigits(now.wDay) + L"-" + TwoDigits(now.wHour) +
           TwoDigits(now.wMinute) + TwoDigits(now.wSecond);
}

// Gives a copy that must outlive this save a name of its own beside the
// output, which no later save takes for a leftover of its own. Where no such
// name can be had, the copy keeps the name it has, which the message gives.
NameText KeepAside(const NameText& copy, const NameText& outputName) {
    const NameText stamp = LocalStamp();
    for (int n = 1; n <= 100; ++n) {
        const NameText kept = KeptFileName(outputName, stamp, n);
        const DWORD error = Move(copy, kept, MOVEFILE_WRITE_THROUGH);
        if (error == ERROR_SUCCESS) return kept;
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
    }
    return copy;
}

// ReplaceFileW, or the fault a test asked for in its place.
DWORD ReplaceWithBackup(const NameText& name, const NameText& temporaryName, const NameText& backupName,
                        SaveFault fault) {
    if (fault == SaveFault::ReplaceUnsupported) return ERROR_NOT_SUPPORTED;
    if (fault == SaveFault::ReplaceHidesCause) return ERROR_UNABLE_TO_REMOVE_REPLACED;
    if (fault == SaveFault::AccessDenied) return ERROR_ACCESS_DENIED;
    if (fault == SaveFault::ReplaceHalfway || fault == SaveFault::ReplaceHalfwayStuck) {
        // As ReplaceFileW fails after its first step.
        const DWORD error = Move(name, backupName, 0);
        return error == ERROR_SUCCESS ? DWORD{ERROR_UNABLE_TO_MOVE_REPLACEMENT_2} : error;
    }
    if (::ReplaceFileW(FullPath(name).c_str(), FullPath(temporaryName).c_str(), FullPath(backupName).c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return ERROR_SUCCESS;
    }
    return ::GetLastError();
}

struct Placement {
    DWORD error = ERROR_SUCCESS;
    NameText oldFileAside;  // where the old file is, when it was moved aside and could not be put back
};

// ReplaceFileW moved the old file to the backup name and could not move the
// new one in: finish the move, or put the old file back under its own name.
Placement FinishOrUndo(const NameText& temporaryName, const NameText& name, const NameText& backupName,
                       SaveFault fault) {
    const bool finishFails = fault == SaveFault::ReplaceHalfway || fault == SaveFault::ReplaceHalfwayStuck;
    if (!finishFails && MoveOver(temporaryName, name) == ERROR_SUCCESS) {
        ::DeleteFileW(backupName.c_str());
        return Placement{};
    }
    // Never over a file that came meanwhile: that one is not ours to lose.
    if (fault != SaveFault::ReplaceHalfwayStuck && Move(backupName, name, MOVEFILE_WRITE_THROUGH) == ERROR_SUCCESS) {
        return Placement{ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, {}};
    }
    return Placement{ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, backupName};
}

// One attempt to put the temporary file in place of `name`. An existing
// output is replaced by ReplaceFileW, which keeps its attributes, security
// and creation time; a new one is a plain move. The old file steps aside
// under a backup name of our temporary shape and is removed once the new one
// is in place; if it cannot be put back after a half-way failure, the caller
// keeps it under a name of its own.
Placement ReplaceOnce(const NameText& temporaryName, const NameText& name, SaveFault fault) {
    CountReplaceAttempt();
    if (fault == SaveFault::Replace) return Placement{ERROR_WRITE_PROTECT, {}};
    // Windows refuses to replace a read-only file (ReplaceFileW and MoveFileExW
    // both fail with ERROR_ACCESS_DENIED); asking first gives that answer
    // before the system has moved anything.
    if (IsReadOnlyFile(name)) return Placement{ERROR_ACCESS_DENIED, {}};
    if (Attributes(name) == INVALID_FILE_ATTRIBUTES) return Placement{MoveOver(temporaryName, name), {}};
    const NameText backupName = NextTemporaryFileName(name);
    const DWORD error = ReplaceWithBackup(name, temporaryName, backupName, fault);
    if (error == ERROR_SUCCESS) {
        ::DeleteFileW(backupName.c_str());
        return Placement{};
    }
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) return FinishOrUndo(temporaryName, name, backupName, fault);
    // The output vanished meanwhile: nothing is left to replace. Or the folder
    // does not support ReplaceFileW: a move over the old file is one step
    // there too, though it does not carry the old file's attributes over.
    if (error == ERROR_FILE_NOT_FOUND || IsReplaceUnsupported(error)) {
        return Placement{MoveOver(temporaryName, name), {}};
    }
    return Placement{CauseOf(error, name), {}};
}

// Writes the bytes into the new temporary file, flushes and closes it.
DWORD FillTemporary(FileHandle& file, const std::uint8_t* data, std::size_t size, SaveFault fault) {
    if (fault == SaveFault::Create) return ERROR_DISK_FULL;
    if (const DWORD error = WriteAll(file.Get(), data, size, fault == SaveFault::Write); error != ERROR_SUCCESS) {
        return error;
    }
    if (fault == SaveFault::Flush) return ERROR_WRITE_FAULT;
    if (!::FlushFileBuffers(file.Get()) || !file.Close()) return ::GetLastError();
    return ERROR_SUCCESS;
}

constexpr int ReplaceAttempts = 10;
constexpr DWORD ReplacePauseMilliseconds = 40;

// Replaces `name`, retrying for a moment (some 360 ms in all) while another
// program has it open; any other refusal is final at once.
Placement ReplaceRetrying(const NameText& temporaryName, const NameText& name, SaveFault fault) {
    for (int attempt = 1;; ++attempt) {
        Placement placed = ReplaceOnce(temporaryName, name, fault);
        if (placed.error == ERROR_SUCCESS || !placed.oldFileAside.empty() || !IsWorthRetrying(placed.error) ||
            attempt == ReplaceAttempts) {
            return placed;
        }
        ::Sleep(ReplacePauseMilliseconds);
    }
}

struct InPlaceResult {
    DWORD error = ERROR_SUCCESS;
    bool started = false;  // `name` was opened for writing, so its old bytes may be gone
};

// Writes the bytes over `name` from byte 0, cuts it to exactly `size` bytes
// and flushes it: for a file another program holds open while sharing writing,
// which can then be neither replaced nor removed.
InPlaceResult WriteInPlace(const NameText& name, const std::uint8_t* data, std::size_t size, SaveFault fault) {
    CountInPlaceWrite();
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return InPlaceResult{::GetLastError(), false};
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (const DWORD error = WriteAll(file.Get(), data, size, fault == SaveFault::WriteInPlace);
        error != ERROR_SUCCESS) {
        return InPlaceResult{error, true};
    }
    if (!::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.Get()) ||
        !::FlushFileBuffers(file.Get()) || !file.Close()) {
        return InPlaceResult{::GetLastError(), true};
    }
    return InPlaceResult{ERROR_SUCCESS, true};
}

// The system's words for a failed save, and what the user can do about a
// read-only file.
NameText SaveFailureReason(DWORD error, const NameText& name) {
    if (error == ERROR_ACCESS_DENIED && IsReadOnlyFile(name)) return Reason(error) + L"\n\nThe file is read-only.";
    return Reason(error);
}

// The output is held open by a program that shares writing: the new bytes go
// into it in place. Should that fail midway, the temporary file holds the
// only whole copy of them, so it stays under a name of its own.
ReplaceResult ReplaceInPlace(const NameText& name, const NameText& temporaryName, const std::uint8_t* data,
                             std::size_t size, SaveFault fault) {
    const InPlaceResult inPlace = WriteInPlace(name, data, size, fault);
    if (inPlace.error == ERROR_SUCCESS || !inPlace.started) ::DeleteFileW(temporaryName.c_str());
    if (inPlace.error == ERROR_SUCCESS) return ReplaceResult{};
    if (!inPlace.started) return ReplaceResult{false, Reason(inPlace.error)};
    return ReplaceResult{false,
                         Reason(inPlace.error) +
                             L"\n\nAnother program holds the file open, so it was being written in place, and it "
                             L"may now be incomplete. The whole new frame was kept as " +
                             KeepAside(temporaryName, name) + L".",
                         false};
}

}  // namespace

ReadResult ReadFileStart(const NameText& name, std::uint8_t* buffer, std::size_t capacity) {
    if (IsFolder(name)) return ReadResult{ReadResult::Stage::Open, 0, FolderReason};
    // Other programs may keep the file open for reading or writing meanwhile,
    // and another copy of this one may replace it while it is being read.
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return ReadResult{ReadResult::Stage::Open, 0, Reason(::GetLastError())};
    if (NameText another = AnotherFilesName(file.Get(), name); !another.empty()) {
        return ReadResult{ReadResult::Stage::Open, 0, another};
    }
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(file.Get(), &length)) return ReadResult{ReadResult::Stage::Read, 0, Reason(::GetLastError())};
    ReadResult result;
    result.fileLength = static_cast<std::uint64_t>(length.QuadPart);
    std::size_t filled = 0;
    while (filled < capacity) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer + filled, static_cast<DWORD>(capacity - filled), &got, nullptr)) {
            return ReadResult{ReadResult::Stage::Read, result.fileLength, Reason(::GetLastError())};
        }
        if (got == 0) break;
        filled += got;
    }
    return result;
}

std::vector<NameText> FilesOlderThan(const NameText& folder, const NameText& pattern,
                                     bool (*wanted)(const NameText& name), std::chrono::seconds age) {
    std::vector<NameText> names;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const std::uint64_t ageTicks = static_cast<std::uint64_t>(age.count()) * 10'000'000u;  // 100 ns each
    WIN32_FIND_DATAW found{};
    // The system matches the pattern against short names too, and ignores
    // case; the long name it reports is checked again.
    FolderSearch search(JoinPath(folder, pattern), found);
    if (!search.Valid()) return names;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
        if (!wanted(found.cFileName)) continue;
        const std::uint64_t written = Ticks(found.ftLastWriteTime);
        if (written <= Ticks(now) && Ticks(now) - written >= ageTicks) names.emplace_back(found.cFileName);
    } while (search.Next(found));
    return names;
}

bool RemoveFile(const NameText& name) { return ::DeleteFileW(name.c_str()) != 0; }

std::uint64_t ProcessId() { return ::GetCurrentProcessId(); }

ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size) {
    StartCountingSaveSteps();
    const SaveFault fault = ActiveSaveFault();
    if (IsFolder(name)) return ReplaceResult{false, FolderReason};

    const bool outputExisted = Attributes(name) != INVALID_FILE_ATTRIBUTES;
    if (outputExisted) {
        if (NameText another = AnotherFilesName(name); !another.empty()) return ReplaceResult{false, another};
    }
    NameText temporaryName;
    FileHandle file = CreateTemporary(name, temporaryName, fault);
    if (!file.Valid()) return ReplaceResult{false, Reason(::GetLastError())};
    if (const DWORD error = FillTemporary(file, data, size, fault); error != ERROR_SUCCESS) {
        file.Close();
        ::DeleteFileW(temporaryName.c_str());
        return ReplaceResult{false, Reason(error)};
    }

    const Placement placed = ReplaceRetrying(temporaryName, name, fault);
    if (placed.error == ERROR_SUCCESS) return ReplaceResult{};
    if (!placed.oldFileAside.empty()) {
        const NameText keptNew = KeepAside(temporaryName, name);
        return ReplaceResult{false,
                             Reason(placed.error) +
                                 L"\n\nThe file was moved aside to be replaced and could not be put back: its "
                                 L"earlier contents are now in " +
                                 KeepAside(placed.oldFileAside, name) + L", and the whole new frame was kept as " +
                                 keptNew + L".",
                             false};
    }
    const bool outputThere = Attributes(name) != INVALID_FILE_ATTRIBUTES;
    if (IsSharingViolation(placed.error) && outputExisted && outputThere) {
        return ReplaceInPlace(name, temporaryName, data, size, fault);
    }
    if (outputExisted && !outputThere) {
        // The old file went meanwhile, and the new one could not take its
        // place: the temporary file is all there is.
        return ReplaceResult{false,
                             Reason(placed.error) + L"\n\nThe whole new frame was kept as " +
                                 KeepAside(temporaryName, name) + L".",
                             false};
    }
    ::DeleteFileW(temporaryName.c_str());
    return ReplaceResult{false, SaveFailureReason(placed.error, name)};
}

FolderListing ListFolder(const NameText& folder) {
    FolderListing listing;
    WIN32_FIND_DATAW found{};
    FolderSearch search(JoinPath(folder, L"*"), found);
    if (!search.Valid()) {
        const DWORD error = ::GetLastError();
        // A root with nothing in it has no "." either: the search finds nothing at all.
        if (error == ERROR_FILE_NOT_FOUND) return listing;
        return FolderListing{{}, false, Reason(error)};
    }
    do {
        const NameText name = found.cFileName;
        if (name != L"." && name != L"..") listing.names.push_back(name);
    } while (search.Next(found));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) return FolderListing{{}, false, Reason(error)};
    return listing;
}

bool CreateFolder(const NameText& folder) { return ::CreateDirectoryW(folder.c_str(), nullptr) != 0; }

}  // namespace zunar::platform

namespace zunar {

NameText FullPath(const NameText& path) {
    NameText full = platform::FullPath(path);
    // "C:\frames\" and "C:\frames" are one folder.
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    return full;
}

}  // namespace zunar

// Creating a file that must never replace another, and appending a block.
#include "frame/platform_new_files.h"

namespace zunar::platform {

// A move without MOVEFILE_REPLACE_EXISTING gives the finished temporary file
// its name only where that name is free.
// The whole file is given its name by a hard link, which the file system
// makes only where the name is free, in one step. MoveFileExW without
// replacing is not one step everywhere (Wine looks, then renames over
// whatever came meanwhile), so it serves only where the folder has no hard
// links (FAT, some shares).
DWORD NameIfFree(const NameText& temporaryName, const NameText& name) {
    if (::CreateHardLinkW(name.c_str(), temporaryName.c_str(), nullptr)) {
        ::DeleteFileW(temporaryName.c_str());
        return ERROR_SUCCESS;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return error;
    return Move(temporaryName, name, MOVEFILE_WRITE_THROUGH);
}

CreateResult CreateFileContents(const NameText& name, const std::uint8_t* data, std::size_t size) {
    if (Attributes(name) != INVALID_FILE_ATTRIBUTES) return CreateResult{false, true, {}};
    NameText temporaryName;
    FileHandle file = CreateTemporary(name, temporaryName, SaveFault::None);
    if (!file.Valid()) return CreateResult{false, false, Reason(::GetLastError())};
    DWORD error = FillTemporary(file, data, size, SaveFault::None);
    file.Close();
    if (error == ERROR_SUCCESS) error = NameIfFree(temporaryName, name);
    if (error == ERROR_SUCCESS) return CreateResult{};
    ::DeleteFileW(temporaryName.c_str());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return CreateResult{false, true, {}};
    return CreateResult{false, false, Reason(error)};
}

// Every writer that appends takes the same lock, on a byte far past any
// end, for the time of its one write at the end: blocks never mix, whoever
// else appends, and readers are never held up. (A handle for appending only
// is meant to do this by itself, but not every system that runs the program
// keeps that promise between two writers.)
AppendResult AppendToFile(const NameText& name, std::string_view block) {
    constexpr DWORD Sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_WRITE, Sharing, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        return AppendResult{false, error == ERROR_FILE_NOT_FOUND, Reason(error)};
    }
    OVERLAPPED turn{};
    turn.OffsetHigh = 0x7FFFFFFF;  // the appenders' lock byte
    if (!::LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn)) {
        return AppendResult{false, false, Reason(::GetLastError())};
    }
    DWORD error = ::SetFilePointerEx(file.Get(), LARGE_INTEGER{}, nullptr, FILE_END) ? DWORD{ERROR_SUCCESS}
                                                                                  : ::GetLastError();
    if (error == ERROR_SUCCESS) {
        error = WriteAll(file.Get(), reinterpret_cast<const std::uint8_t*>(block.data()), block.size(), false);
    }
    ::UnlockFileEx(file.Get(), 0, 1, 0, &turn);
    if (error != ERROR_SUCCESS) return AppendResult{false, false, Reason(error)};
    if (!file.Close()) return AppendResult{false, false, Reason(::GetLastError())};
    return AppendResult{};
}

// Anything but a clear "not there" is taken for a file.
EntryKind KindOfEntry(const NameText& name) {
    const DWORD attributes = Attributes(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::Missing : EntryKind::File;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
}

bool SameEntryName(const NameText& a, const NameText& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace zunar::platform
