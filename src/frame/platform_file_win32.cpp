// File access on Windows, by wide-character names, so that every name a user
// can type into the number box opens.
#include <windows.h>

#include <string>
#include <utility>

#include "frame/platform_file.h"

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

bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
    DWORD written = 0;
    return ::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) != 0 && written == size;
}

// Creates a temporary file beside `name` that did not exist before.
FileHandle CreateTemporary(const NameText& name, NameText& temporaryName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = name + L".saving" + (attempt == 0 ? L"" : std::to_wstring(attempt));
        FileHandle file(::CreateFileW(temporaryName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Valid() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return FileHandle(INVALID_HANDLE_VALUE);
}

}  // namespace

ReadResult ReadFileStart(const NameText& name, std::uint8_t* buffer, std::size_t capacity) {
    if (IsFolder(name)) return ReadResult{ReadResult::Stage::Open, 0, FolderReason};
    // Other programs may keep the file open for reading or writing meanwhile.
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size,
                                  SaveFault fault) {
    if (IsFolder(name)) return ReplaceResult{false, FolderReason};
    // A read-only file is one the user means to keep.
    if (IsReadOnlyFile(name)) return ReplaceResult{false, L"The file is read-only."};

    if (fault == SaveFault::Create) return ReplaceResult{false, Reason(ERROR_DISK_FULL)};
    NameText temporaryName;
    FileHandle file = CreateTemporary(name, temporaryName);
    if (!file.Valid()) return ReplaceResult{false, Reason(::GetLastError())};

    DWORD error = ERROR_SUCCESS;
    if (fault == SaveFault::Write) {
        error = ERROR_DISK_FULL;
    } else if (!WriteAll(file.Get(), data, size)) {
        error = ::GetLastError();
    } else if (fault == SaveFault::Flush) {
        error = ERROR_WRITE_FAULT;
    } else if (!::FlushFileBuffers(file.Get()) || !file.Close()) {
        error = ::GetLastError();
    } else if (fault == SaveFault::Replace) {
        error = ERROR_SHARING_VIOLATION;
    } else if (!::MoveFileExW(temporaryName.c_str(), name.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    if (error == ERROR_SUCCESS) return ReplaceResult{};
    file.Close();
    ::DeleteFileW(temporaryName.c_str());
    return ReplaceResult{false, Reason(error)};
}

}  // namespace zunar::platform
