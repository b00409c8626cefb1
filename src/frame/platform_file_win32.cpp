// File access on Windows, by wide-character names, so that every name a user
// can type into the number box opens.
#include <windows.h>

#include <string>
#include <utility>

#include "frame/platform_file.h"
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
FileHandle CreateTemporary(const NameText& name, NameText& temporaryName) {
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
// virus scanner, indexer or sync client looks at it for a moment).
bool IsInUse(DWORD error) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_ACCESS_DENIED:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:  // with a backup name: both files keep their names
        case ERROR_USER_MAPPED_FILE:
            return true;
        default:
            return false;
    }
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

DWORD Move(const NameText& from, const NameText& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return ERROR_SUCCESS;
    }
    return ::GetLastError();
}

// One attempt to put the temporary file in place of `name`. An existing
// output is replaced by ReplaceFileW, which keeps its attributes, security
// and creation time; a new one is a plain move. The old file steps aside
// under a backup name of our temporary shape and is removed once the new one
// is in place, so that whatever fails, nothing is left that a later save
// would not recognise and clear away.
DWORD ReplaceOnce(const NameText& temporaryName, const NameText& name) {
    if (Attributes(name) == INVALID_FILE_ATTRIBUTES) return Move(temporaryName, name);
    const NameText backupName = NextTemporaryFileName(name);
    if (::ReplaceFileW(FullPath(name).c_str(), FullPath(temporaryName).c_str(), FullPath(backupName).c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        ::DeleteFileW(backupName.c_str());
        return ERROR_SUCCESS;
    }
    const DWORD error = ::GetLastError();
    switch (error) {
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            // The old file already has the backup name; the new one still its
            // temporary name. Finish the move, or put the old file back.
            if (Move(temporaryName, name) == ERROR_SUCCESS) {
                ::DeleteFileW(backupName.c_str());
                return ERROR_SUCCESS;
            }
            Move(backupName, name);
            return error;
        case ERROR_FILE_NOT_FOUND:
            // The output vanished meanwhile: nothing is left to replace.
            return Move(temporaryName, name);
        default:
            // Both files keep their names.
            return error;
    }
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

// Replaces `name`, retrying for a moment (some 360 ms in all) while it is in use.
DWORD ReplaceRetrying(const NameText& temporaryName, const NameText& name) {
    for (int attempt = 1;; ++attempt) {
        const DWORD error = ReplaceOnce(temporaryName, name);
        if (error == ERROR_SUCCESS || !IsInUse(error) || attempt == ReplaceAttempts) return error;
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

}  // namespace

ReadResult ReadFileStart(const NameText& name, std::uint8_t* buffer, std::size_t capacity) {
    if (IsFolder(name)) return ReadResult{ReadResult::Stage::Open, 0, FolderReason};
    // Other programs may keep the file open for reading or writing meanwhile,
    // and another copy of this one may replace it while it is being read.
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return ReadResult{ReadResult::Stage::Open, 0, Reason(::GetLastError())};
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

std::vector<NameText> FilesOlderThan(const NameText& folder, std::chrono::seconds age) {
    std::vector<NameText> names;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const std::uint64_t ageTicks = static_cast<std::uint64_t>(age.count()) * 10'000'000u;  // 100 ns each
    WIN32_FIND_DATAW found{};
    FolderSearch search(JoinFolder(folder, L"*"), found);
    if (!search.Valid()) return names;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
        const std::uint64_t written = Ticks(found.ftLastWriteTime);
        if (written <= Ticks(now) && Ticks(now) - written >= ageTicks) names.emplace_back(found.cFileName);
    } while (search.Next(found));
    return names;
}

bool RemoveFile(const NameText& name) { return ::DeleteFileW(name.c_str()) != 0; }

NameText FolderOf(const NameText& name) {
    const std::size_t separator = name.find_last_of(L"\\/");
    if (separator == NameText::npos) return name.size() >= 2 && name[1] == L':' ? name.substr(0, 2) : L".";
    // A name at the root keeps the root's separator: C:\x.bin lies in C:\, not in C:.
    const bool root = separator == 0 || (separator == 2 && name[1] == L':');
    return name.substr(0, root ? separator + 1 : separator);
}

std::uint64_t ProcessId() { return ::GetCurrentProcessId(); }

ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size,
                                  SaveFault fault) {
    if (IsFolder(name)) return ReplaceResult{false, FolderReason};
    // A read-only file is one the user means to keep.
    if (IsReadOnlyFile(name)) return ReplaceResult{false, L"The file is read-only."};

    const bool outputExisted = Attributes(name) != INVALID_FILE_ATTRIBUTES;
    NameText temporaryName;
    FileHandle file = CreateTemporary(name, temporaryName);
    if (!file.Valid()) return ReplaceResult{false, Reason(::GetLastError())};

    DWORD error = FillTemporary(file, data, size, fault);
    const bool temporaryComplete = error == ERROR_SUCCESS;
    if (temporaryComplete) {
        error = fault == SaveFault::Replace ? DWORD{ERROR_WRITE_PROTECT} : ReplaceRetrying(temporaryName, name);
    }
    if (temporaryComplete && IsInUse(error) && outputExisted && Attributes(name) != INVALID_FILE_ATTRIBUTES) {
        const InPlaceResult inPlace = WriteInPlace(name, data, size, fault);
        if (inPlace.error == ERROR_SUCCESS) {
            ::DeleteFileW(temporaryName.c_str());
            return ReplaceResult{};
        }
        if (inPlace.started) {
            // The old bytes may be partly overwritten: the temporary file
            // holds the only whole copy of the new ones, so it stays.
            return ReplaceResult{false,
                                 Reason(inPlace.error) +
                                     L"\n\nAnother program holds the file open, so it was being written in place, "
                                     L"and it may now be incomplete. The whole new frame was kept as " +
                                     temporaryName + L".",
                                 false};
        }
        error = inPlace.error;
    }
    if (error == ERROR_SUCCESS) return ReplaceResult{};
    file.Close();
    if (temporaryComplete && outputExisted && Attributes(name) == INVALID_FILE_ATTRIBUTES) {
        // The replace took the old file away but could not put the new one in
        // its place: the temporary file is all there is.
        return ReplaceResult{false, Reason(error) + L"\n\nThe whole new frame was kept as " + temporaryName + L".",
                             false};
    }
    ::DeleteFileW(temporaryName.c_str());
    return ReplaceResult{false, Reason(error)};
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
