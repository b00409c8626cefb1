// File access on POSIX systems, for the native build of the frame core.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <utility>

#include "frame/file_paths.h"
#include "frame/platform_file.h"
#include "frame/save_faults.h"
#include "frame/temporary_files.h"

namespace zunar::platform {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~FileDescriptor() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closing can report a write error of its own, so callers that wrote check it.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0;
    }

private:
    int fd_;
};

NameText Reason(int error) { return NameText(std::strerror(error)) + "."; }

// An open folder, closed when it goes. The empty name is the current folder.
class Folder {
public:
    explicit Folder(const NameText& name) : folder_(::opendir(name.empty() ? "." : name.c_str())) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (folder_ != nullptr) ::closedir(folder_);
    }
    DIR* Get() const { return folder_; }

private:
    DIR* folder_;
};

const char* const FolderReason = "It is a folder, not a file.";

bool IsFolder(const NameText& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A file whose owner took away every write permission is one the user means
// to keep; replacing it by rename would otherwise succeed silently, where
// Windows refuses to replace a read-only file.
bool IsReadOnlyFile(const NameText& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Writes all bytes, or with `failHalfway` only the first half, then fails as
// a full disk would. Returns 0 or the error.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size, bool failHalfway) {
    std::size_t left = failHalfway ? size / 2 : size;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return failHalfway ? ENOSPC : 0;
}

// Creates a temporary file beside `name` that did not exist before. The names
// differ by process, counter and a random part, so the loop ends at once
// unless a leftover of the very same name is in the way.
FileDescriptor CreateTemporary(const NameText& name, NameText& temporaryName, SaveFault fault) {
    if (fault == SaveFault::FolderAccessDenied) {
        errno = EACCES;
        return FileDescriptor(-1);
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporaryName = NextTemporaryFileName(name);
        FileDescriptor fd(::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.Valid() || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return FileDescriptor(-1);
}

// Writes the bytes into the new temporary file, flushes and closes it.
// Returns 0 or the error.
int FillTemporary(FileDescriptor& fd, const std::uint8_t* data, std::size_t size, SaveFault fault) {
    if (fault == SaveFault::Create) return ENOSPC;
    if (const int error = WriteAll(fd.Get(), data, size, fault == SaveFault::Write); error != 0) return error;
    if (fault == SaveFault::Flush) return EIO;
    if (::fsync(fd.Get()) != 0 || !fd.Close()) return errno;
    return 0;
}

// The one step that puts the complete temporary file in place of `name`.
// Returns 0 or the error.
int ReplaceOnce(const NameText& temporaryName, const NameText& name, SaveFault fault) {
    CountReplaceAttempt();
    if (fault == SaveFault::Replace) return EROFS;
    if (fault == SaveFault::AccessDenied || IsReadOnlyFile(name)) return EACCES;
    return ::rename(temporaryName.c_str(), name.c_str()) == 0 ? 0 : errno;
}

// The system's words for a failed save, and what the user can do about a
// read-only file.
NameText SaveFailureReason(int error, const NameText& name) {
    if (error == EACCES && IsReadOnlyFile(name)) return Reason(error) + "\n\nThe file is read-only.";
    return Reason(error);
}

}  // namespace

ReadResult ReadFileStart(const NameText& name, std::uint8_t* buffer, std::size_t capacity) {
    ReadResult result;
    if (IsFolder(name)) return ReadResult{ReadResult::Stage::Open, 0, FolderReason};
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return ReadResult{ReadResult::Stage::Open, 0, Reason(errno)};
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return ReadResult{ReadResult::Stage::Read, 0, Reason(errno)};
    result.fileLength = static_cast<std::uint64_t>(info.st_size);
    std::size_t filled = 0;
    while (filled < capacity) {
        const ssize_t got = ::read(fd.Get(), buffer + filled, capacity - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ReadResult{ReadResult::Stage::Read, result.fileLength, Reason(errno)};
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return result;
}

// A folder is read whole here: POSIX systems have no search by pattern.
std::vector<NameText> FilesOlderThan(const NameText& folder, const NameText& /*pattern*/,
                                     bool (*wanted)(const NameText& name), std::chrono::seconds age) {
    std::vector<NameText> names;
    const Folder open(folder);
    if (open.Get() == nullptr) return names;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(open.Get())) {
        const NameText name = entry->d_name;
        if (!wanted(name)) continue;
        struct stat facts {};
        if (::stat(JoinPath(folder, name).c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) continue;
        if (facts.st_mtime <= now && now - facts.st_mtime >= age.count()) names.push_back(name);
    }
    return names;
}

bool RemoveFile(const NameText& name) { return ::unlink(name.c_str()) == 0; }

std::uint64_t ProcessId() { return static_cast<std::uint64_t>(::getpid()); }

// A rename replaces a file that other programs hold open without disturbing
// them, so the POSIX save needs neither retries nor writing in place.
ReplaceResult ReplaceFileContents(const NameText& name, const std::uint8_t* data, std::size_t size) {
    StartCountingSaveSteps();
    const SaveFault fault = ActiveSaveFault();
    if (IsFolder(name)) return ReplaceResult{false, FolderReason};

    NameText temporaryName;
    FileDescriptor fd = CreateTemporary(name, temporaryName, fault);
    if (!fd.Valid()) return ReplaceResult{false, Reason(errno)};

    int error = FillTemporary(fd, data, size, fault);
    if (error == 0) error = ReplaceOnce(temporaryName, name, fault);
    if (error == 0) return ReplaceResult{};
    fd.Close();
    ::unlink(temporaryName.c_str());
    return ReplaceResult{false, SaveFailureReason(error, name)};
}

FolderListing ListFolder(const NameText& folder) {
    FolderListing listing;
    const Folder open(folder);
    if (open.Get() == nullptr) return FolderListing{{}, false, Reason(errno)};
    for (;;) {
        // readdir tells the end from a failure only by errno.
        errno = 0;
        const dirent* entry = ::readdir(open.Get());
        if (entry == nullptr) {
            if (errno != 0) return FolderListing{{}, false, Reason(errno)};
            return listing;
        }
        const NameText name = entry->d_name;
        if (name != "." && name != "..") listing.names.push_back(name);
    }
}

bool CreateFolder(const NameText& folder) { return ::mkdir(folder.c_str(), 0777) == 0; }

}  // namespace zunar::platform

namespace zunar {

// Worked out on the text, as Windows does, without following links: the
// folder a user named stays the one named.
NameText FullPath(const NameText& path) {
    NameText whole = path;
    if (whole.empty() || whole[0] != '/') {
        char current[PATH_MAX];
        if (::getcwd(current, sizeof current) == nullptr) return path;
        whole = JoinPath(NameText(current), whole);
    }
    std::vector<NameText> parts;
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t end = whole.find('/', start);
        if (end == NameText::npos) end = whole.size();
        const NameText part = whole.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    NameText full;
    for (const NameText& part : parts) full += "/" + part;
    return full.empty() ? NameText("/") : full;
}

}  // namespace zunar

// Creating a file that must never replace another, and appending a block.
#include "frame/platform_new_files.h"

namespace zunar::platform {

namespace {

// Gives the finished temporary file the name `name` only where that name is
// free, in one step: renameat2 with RENAME_NOREPLACE where the system and the
// file system have it, else link() and then the temporary name taken away.
// Returns 0 or the error (EEXIST where `name` stands).
int MoveToFreeName(const NameText& temporaryName, const NameText& name) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temporaryName.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    const int error = ::link(temporaryName.c_str(), name.c_str()) == 0 ? 0 : errno;
    ::unlink(temporaryName.c_str());
    return error;
}

}  // namespace

CreateResult CreateFileContents(const NameText& name, const std::uint8_t* data, std::size_t size) {
    if (::access(name.c_str(), F_OK) == 0) return CreateResult{false, true, {}};
    NameText temporaryName;
    FileDescriptor fd = CreateTemporary(name, temporaryName, SaveFault::None);
    if (!fd.Valid()) return CreateResult{false, false, Reason(errno)};
    int error = FillTemporary(fd, data, size, SaveFault::None);
    if (error == 0) error = MoveToFreeName(temporaryName, name);
    fd.Close();
    if (error != 0) ::unlink(temporaryName.c_str());
    if (error == EEXIST) return CreateResult{false, true, {}};
    if (error != 0) return CreateResult{false, false, Reason(error)};
    return CreateResult{};
}

// O_APPEND puts every write at the end as one step, whoever else appends.
AppendResult AppendToFile(const NameText& name, std::string_view block) {
    FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!fd.Valid()) return AppendResult{false, errno == ENOENT, Reason(errno)};
    const ssize_t written = ::write(fd.Get(), block.data(), block.size());
    if (written < 0) return AppendResult{false, false, Reason(errno)};
    if (static_cast<std::size_t>(written) != block.size()) return AppendResult{false, false, Reason(ENOSPC)};
    if (!fd.Close()) return AppendResult{false, false, Reason(errno)};
    return AppendResult{};
}

EntryKind KindOfEntry(const NameText& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::File;
    }
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::File;
}

bool SameEntryName(const NameText& a, const NameText& b) { return a == b; }

}  // namespace zunar::platform
