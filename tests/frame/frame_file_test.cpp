#include "frame/frame_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "frame/save_faults.h"
#include "frame/temporary_files.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zunar {
namespace {

using testing::PatternFrame;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::vector<unsigned char> Bytes(const FrameData& frame) { return {frame.begin(), frame.end()}; }

bool Mentions(const FileOutcome& outcome, const NameText& text) {
    return outcome.message.find(text) != NameText::npos;
}

// The system's own words for "no permission", asked of the system directly.
NameText AccessDeniedReason() {
#ifdef _WIN32
    wchar_t text[512] = {};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                          ERROR_ACCESS_DENIED, 0, text, 512, nullptr);
    NameText reason(text, length);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
        reason.pop_back();
    }
    return reason;
#else
    return std::strerror(EACCES);
#endif
}

void MakeReadOnly(const std::filesystem::path& file) {
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

TEST(FrameFileNames, UseTheTextExactlyAsTyped) {
    struct Case {
        const char* text;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {"001", "zunar001.bin", "zunar0001.bin"},
        {"7", "zunar7.bin", "zunar07.bin"},
        {" 7 ", "zunar 7 .bin", "zunar0 7 .bin"},
        {"", "zunar.bin", "zunar0.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InputFileName(AsciiName(c.text)), AsciiName(c.input));
        EXPECT_EQ(OutputFileName(AsciiName(c.text)), AsciiName(c.output));
    }
}

TEST(ReadFrameFile, LoadsAWholeFrameFileExactly) {
    TempFolder folder;
    const FrameData written = PatternFrame(3);
    WriteBytes("zunar001.bin", Bytes(written));
    FrameData frame{};
    const FileOutcome outcome = ReadFrameFile(AsciiName("zunar001.bin"), frame);
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Ok);
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_EQ(frame, written);
}

TEST(ReadFrameFile, LoadsAFileOfTheWrongLengthButWarns) {
    struct Case {
        std::size_t length;
        const char* lengthText;
    };
    for (const Case c : {Case{0, "0"}, Case{1, "1"}, Case{100, "100"}, Case{13826, "13826"}, Case{13828, "13828"},
                         Case{20000, "20000"}}) {
        SCOPED_TRACE(c.length);
        TempFolder folder;
        std::vector<unsigned char> bytes(c.length);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i % 250 + 1);
        WriteBytes("zunar5.bin", bytes);
        FrameData frame = PatternFrame(9);
        const FileOutcome outcome = ReadFrameFile(AsciiName("zunar5.bin"), frame);
        EXPECT_EQ(outcome.kind, FileOutcome::Kind::Warning);
        EXPECT_TRUE(Mentions(outcome, AsciiName("zunar5.bin")));
        EXPECT_TRUE(Mentions(outcome, AsciiName(c.lengthText)));
        for (std::size_t i = 0; i < frame.size(); ++i) {
            ASSERT_EQ(frame[i], i < bytes.size() ? bytes[i] : 0) << "byte " << i;
        }
    }
}

// A huge file is not read past the frame's bytes.
TEST(ReadFrameFile, ReadsOnlyTheStartOfAHugeFile) {
    TempFolder folder;
    testing::WriteBytes("zunar1.bin", std::vector<unsigned char>(FrameBytes, 9));
    std::filesystem::resize_file("zunar1.bin", 100u * 1024 * 1024);
    FrameData frame{};
    const FileOutcome outcome = ReadFrameFile(AsciiName("zunar1.bin"), frame);
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Warning);
    EXPECT_TRUE(Mentions(outcome, AsciiName("104857600")));
    for (std::uint8_t byte : frame) ASSERT_EQ(byte, 9);
}

// Names the system cannot take fail plainly, naming the file, and leave nothing behind.
TEST(FrameFiles, NamesTheSystemRefusesFailPlainly) {
    TempFolder folder;
    std::vector<std::string> names = {std::string(300, '7')};
#ifdef _WIN32
    names.push_back("a|b");
    names.push_back("a?b");
#endif
    for (const std::string& text : names) {
        SCOPED_TRACE(text);
        const NameText input = InputFileName(AsciiName(text));
        const NameText output = OutputFileName(AsciiName(text));
        FrameData frame = PatternFrame(1);
        const FrameData before = frame;
        const FileOutcome read = ReadFrameFile(input, frame);
        EXPECT_TRUE(read.Failed());
        EXPECT_TRUE(Mentions(read, input));
        EXPECT_EQ(frame, before);
        const FileOutcome written = WriteFrameFile(frame, output);
        EXPECT_TRUE(written.Failed());
        EXPECT_TRUE(Mentions(written, output));
    }
    EXPECT_TRUE(folder.Files().empty());
}

TEST(ReadFrameFile, FailsWithoutChangingAnythingWhenTheFileCannotBeOpened) {
    TempFolder folder;
    std::filesystem::create_directory("zunar9.bin");
    for (const char* name : {"zunar404.bin", "zunar9.bin"}) {
        SCOPED_TRACE(name);
        const FrameData before = PatternFrame(4);
        FrameData frame = before;
        const FileOutcome outcome = ReadFrameFile(AsciiName(name), frame);
        EXPECT_TRUE(outcome.Failed());
        EXPECT_TRUE(Mentions(outcome, AsciiName(name)));
        EXPECT_EQ(frame, before);
    }
    // A missing input is not created by the attempt.
    EXPECT_FALSE(std::filesystem::exists("zunar404.bin"));
}

TEST(WriteFrameFile, WritesExactlyOneFrameEvenOverALongerFile) {
    TempFolder folder;
    WriteBytes("zunar0001.bin", std::vector<unsigned char>(20000, 0xEE));
    const FrameData frame = PatternFrame(5);
    for (const char* name : {"zunar0001.bin", "zunar02.bin"}) {
        SCOPED_TRACE(name);
        const FileOutcome outcome = WriteFrameFile(frame, AsciiName(name));
        EXPECT_EQ(outcome.kind, FileOutcome::Kind::Ok) << outcome.message;
        EXPECT_EQ(ReadBytes(name), Bytes(frame));
    }
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin", "zunar02.bin"}));
}

// Every way a save can fail: the old file keeps its bytes, no temporary file
// stays behind, and the message names the file.
TEST(WriteFrameFile, FailureLeavesTheOldFileIntactAndNoTemporaryFile) {
    const std::vector<unsigned char> old(13827, 0x5A);
    struct Case {
        const char* name;
        SaveFault fault;
        bool readOnly;
    };
    const Case cases[] = {
        {"creating the temporary file fails", SaveFault::Create, false},
        {"writing fails midway", SaveFault::Write, false},
        {"flushing fails", SaveFault::Flush, false},
        {"replacing fails", SaveFault::Replace, false},
        {"the output is read-only", SaveFault::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes("zunar07.bin", old);
        if (c.readOnly) MakeReadOnly("zunar07.bin");
        const ScopedSaveFault fault(c.fault);
        const FileOutcome outcome = WriteFrameFile(PatternFrame(6), AsciiName("zunar07.bin"));
        EXPECT_TRUE(outcome.Failed());
        EXPECT_TRUE(Mentions(outcome, AsciiName("zunar07.bin")));
        EXPECT_TRUE(Mentions(outcome, AsciiName("left unchanged")));
        EXPECT_EQ(ReadBytes("zunar07.bin"), old);
        if (!c.readOnly) {
            // The same fault in a save under a new name creates nothing.
            EXPECT_TRUE(WriteFrameFile(PatternFrame(6), AsciiName("zunar08.bin")).Failed());
        }
        EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar07.bin"}));
    }
}

// A refusal that no wait can mend fails the save at once, with the system's
// reason: one attempt to put the new file in place at most, no retries, no
// writing in place, and the old file as it was.
TEST(WriteFrameFile, RefusalsOfAccessFailAtOnceWithTheSystemsReason) {
    const std::vector<unsigned char> old(13827, 0x5A);
    struct Case {
        const char* name;
        SaveFault fault;
        bool readOnly;
        int replaceAttempts;
    };
    const Case cases[] = {
        {"the output is read-only", SaveFault::None, true, 1},
        {"the output may not be replaced by this user", SaveFault::AccessDenied, false, 1},
        {"the folder may not be written by this user", SaveFault::FolderAccessDenied, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes("zunar07.bin", old);
        if (c.readOnly) MakeReadOnly("zunar07.bin");
        const ScopedSaveFault fault(c.fault);
        const FileOutcome outcome = WriteFrameFile(PatternFrame(6), AsciiName("zunar07.bin"));
        EXPECT_TRUE(outcome.Failed());
        EXPECT_TRUE(Mentions(outcome, AccessDeniedReason())) << outcome.message;
        EXPECT_TRUE(Mentions(outcome, AsciiName("left unchanged")));
        EXPECT_EQ(Mentions(outcome, AsciiName("read-only")), c.readOnly);
        EXPECT_EQ(LastSaveSteps().replaceAttempts, c.replaceAttempts);
        EXPECT_EQ(LastSaveSteps().inPlaceWrites, 0);
        EXPECT_EQ(ReadBytes("zunar07.bin"), old);
        EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar07.bin"}));
    }
}

TEST(WriteFrameFile, FailsWhereNoFileCanBe) {
    TempFolder folder;
    std::filesystem::create_directory("zunar0003.bin");
    for (const char* name : {"zunar0003.bin", "missing-folder/zunar0003.bin"}) {
        SCOPED_TRACE(name);
        const FileOutcome outcome = WriteFrameFile(PatternFrame(), AsciiName(name));
        EXPECT_TRUE(outcome.Failed());
        EXPECT_TRUE(Mentions(outcome, AsciiName(name)));
    }
    EXPECT_TRUE(std::filesystem::is_directory("zunar0003.bin"));
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0003.bin"}));
}

#ifdef _WIN32
// Sets a file's last write time back, as if it were written that long ago.
void Age(const std::filesystem::path& file, std::chrono::minutes age) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

TEST(FrameFilesOnWindows, JapaneseNamesRoundTrip) {
    TempFolder folder;
    const NameText text = L"七番 フレーム";
    EXPECT_EQ(InputFileName(text), L"zunar七番 フレーム.bin");
    const FrameData frame = PatternFrame(8);
    ASSERT_EQ(WriteFrameFile(frame, OutputFileName(text)).kind, FileOutcome::Kind::Ok);
    FrameData loaded{};
    EXPECT_EQ(ReadFrameFile(L"zunar0七番 フレーム.bin", loaded).kind, FileOutcome::Kind::Ok);
    EXPECT_EQ(loaded, frame);
}

// A short name opens the file it stands for: a load or save by the short
// name of another frame's file refuses, and reads or replaces nothing.
TEST(FrameFilesOnWindows, AShortNameOfAnotherFileIsRefused) {
    TempFolder folder;
    const std::vector<unsigned char> other(13827, 0x44);
    WriteBytes("zunar0001.bin", other);
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = ::GetShortPathNameW(L"zunar0001.bin", shortName, MAX_PATH);
    if (length == 0 || length >= MAX_PATH ||
        ::CompareStringOrdinal(shortName, -1, L"zunar0001.bin", -1, TRUE) == CSTR_EQUAL) {
        GTEST_SKIP() << "this folder gives its files no short names";
    }
    SCOPED_TRACE(shortName);
    FrameData frame = PatternFrame(1);
    const FrameData before = frame;
    const FileOutcome read = ReadFrameFile(shortName, frame);
    EXPECT_TRUE(read.Failed());
    EXPECT_TRUE(Mentions(read, L"short name of the file zunar0001.bin")) << read.message;
    EXPECT_EQ(frame, before);
    const FileOutcome written = WriteFrameFile(PatternFrame(2), shortName);
    EXPECT_TRUE(written.Failed());
    EXPECT_TRUE(Mentions(written, L"short name of the file zunar0001.bin")) << written.message;
    EXPECT_TRUE(Mentions(written, L"left unchanged"));
    EXPECT_EQ(ReadBytes("zunar0001.bin"), other);
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin"}));
}

// Runs file_holder.exe, from beside this test program, on a file until
// destroyed; `share` is how it shares the file ("none", "read-write",
// "read-write-delete").
class OtherProgramHoldingFile {
public:
    OtherProgramHoldingFile(const std::wstring& name, const std::wstring& share) {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring holder = std::filesystem::path(self).replace_filename(L"file_holder.exe").wstring();
        const std::wstring event = L"zunar-held-" + std::to_wstring(::GetCurrentProcessId());
        HANDLE held = ::CreateEventW(nullptr, TRUE, FALSE, event.c_str());
        std::wstring command = L"\"" + holder + L"\" \"" + name + L"\" " + event + L" " + share;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = ::CreateProcessW(holder.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &process_) != 0;
        // Either the holder has the file, or it ended without it.
        const HANDLE either[] = {held, process_.hProcess};
        if (started_) started_ = ::WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
        ::CloseHandle(held);
    }
    ~OtherProgramHoldingFile() {
        if (process_.hProcess == nullptr) return;
        ::TerminateProcess(process_.hProcess, 0);
        ::WaitForSingleObject(process_.hProcess, 30000);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    bool Holding() const { return started_; }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

TEST(FrameFilesOnWindows, SaveOverAFileHeldOpenWithoutSharingFailsAndKeepsTheOldBytes) {
    TempFolder folder;
    const std::vector<unsigned char> old(13827, 0x33);
    WriteBytes("zunar0001.bin", old);
    {
        const OtherProgramHoldingFile other(L"zunar0001.bin", L"none");
        ASSERT_TRUE(other.Holding());
        const FileOutcome outcome = WriteFrameFile(PatternFrame(), L"zunar0001.bin");
        EXPECT_TRUE(outcome.Failed());
        EXPECT_TRUE(Mentions(outcome, L"zunar0001.bin"));
        EXPECT_TRUE(Mentions(outcome, L"left unchanged"));
    }
    EXPECT_EQ(ReadBytes("zunar0001.bin"), old);
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin"}));
}

// Viewers, editors and sync clients that share the file for writing do not
// stop a save, and the file ends exactly one frame long, however long it was.
TEST(FrameFilesOnWindows, SaveOverAFileHeldOpenWithWriteSharingSucceedsExactly) {
    for (const wchar_t* share : {L"read-write", L"read-write-delete"}) {
        SCOPED_TRACE(share);
        TempFolder folder;
        WriteBytes("zunar0001.bin", std::vector<unsigned char>(20000, 0x33));
        const FrameData frame = PatternFrame(2);
        {
            const OtherProgramHoldingFile other(L"zunar0001.bin", share);
            ASSERT_TRUE(other.Holding());
            const FileOutcome outcome = WriteFrameFile(frame, L"zunar0001.bin");
            EXPECT_EQ(outcome.kind, FileOutcome::Kind::Ok) << outcome.message;
            EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(frame));
        }
        EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(frame));
        EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin"}));
    }
}

// ReplaceFileW may refuse a file held open with a code that does not say so
// (ERROR_UNABLE_TO_REMOVE_REPLACED, or a bare ERROR_ACCESS_DENIED); the save
// asks the file itself, finds it in use and does what it does for a file in
// use: waits, then writes in place.
TEST(FrameFilesOnWindows, AReplaceRefusalThatHidesItsCauseIsTracedToTheHolder) {
    for (const SaveFault refusal : {SaveFault::ReplaceHidesCause, SaveFault::AccessDenied}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        TempFolder folder;
        WriteBytes("zunar0001.bin", std::vector<unsigned char>(13827, 0x33));
        const FrameData frame = PatternFrame(2);
        const OtherProgramHoldingFile other(L"zunar0001.bin", L"read-write");
        ASSERT_TRUE(other.Holding());
        const ScopedSaveFault fault(refusal);
        const FileOutcome outcome = WriteFrameFile(frame, L"zunar0001.bin");
        EXPECT_EQ(outcome.kind, FileOutcome::Kind::Ok) << outcome.message;
        EXPECT_EQ(LastSaveSteps().replaceAttempts, 10);
        EXPECT_EQ(LastSaveSteps().inPlaceWrites, 1);
        EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(frame));
        EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin"}));
    }
}

// When writing in place fails midway, the file may be half new: the
// temporary file stays as the one whole copy, and the message names it.
TEST(FrameFilesOnWindows, AFailedWriteInPlaceKeepsTheWholeNewFrameBeside) {
    TempFolder folder;
    WriteBytes("zunar0001.bin", std::vector<unsigned char>(13827, 0x33));
    const FrameData frame = PatternFrame(3);
    const OtherProgramHoldingFile other(L"zunar0001.bin", L"read-write");
    ASSERT_TRUE(other.Holding());
    FileOutcome outcome;
    {
        const ScopedSaveFault fault(SaveFault::WriteInPlace);
        outcome = WriteFrameFile(frame, L"zunar0001.bin");
    }
    EXPECT_TRUE(outcome.Failed());
    EXPECT_FALSE(Mentions(outcome, L"left unchanged"));
    const std::vector<std::filesystem::path> files = folder.Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "zunar0001.bin");
    EXPECT_TRUE(Mentions(outcome, files[1].wstring()));
    EXPECT_EQ(ReadBytes(files[1]), Bytes(frame));
    // The copy is the user's, not a leftover: a later save in the folder,
    // long after, leaves it.
    EXPECT_EQ(files[1].wstring().rfind(L"zunar0001.bin.kept-", 0), 0u) << files[1];
    Age(files[1], std::chrono::minutes(10));
    ASSERT_EQ(WriteFrameFile(PatternFrame(1), L"zunar02.bin").kind, FileOutcome::Kind::Ok);
    EXPECT_EQ(ReadBytes(files[1]), Bytes(frame));
}

// The kept copies' names: the output's, ".kept-", a date and time, ".bin".
bool IsKeptCopyOf(const std::filesystem::path& file, const std::wstring& output) {
    const std::wstring name = file.wstring();
    const std::wstring start = output + L".kept-";
    if (name.rfind(start, 0) != 0 || name.size() < start.size() + 15 + 4) return false;
    const std::wstring stamp = name.substr(start.size(), 15);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8 ? stamp[i] != L'-' : (stamp[i] < L'0' || stamp[i] > L'9')) return false;
    }
    return name.substr(name.size() - 4) == L".bin";
}

// ReplaceFileW can fail half-way, with the old file already under its backup
// name and the new one still under its temporary name. The old file goes back
// under its own name; the save fails and says the file is unchanged.
TEST(FrameFilesOnWindows, AHalfwayReplaceFailurePutsTheOldFileBack) {
    TempFolder folder;
    const std::vector<unsigned char> old(13827, 0x33);
    WriteBytes("zunar0001.bin", old);
    FileOutcome outcome;
    {
        const ScopedSaveFault fault(SaveFault::ReplaceHalfway);
        outcome = WriteFrameFile(PatternFrame(3), L"zunar0001.bin");
    }
    EXPECT_TRUE(outcome.Failed());
    EXPECT_TRUE(Mentions(outcome, L"left unchanged")) << outcome.message;
    EXPECT_EQ(LastSaveSteps().replaceAttempts, 1);
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin"}));
    Age("zunar0001.bin", std::chrono::minutes(10));
    ASSERT_EQ(WriteFrameFile(PatternFrame(1), L"zunar02.bin").kind, FileOutcome::Kind::Ok);
    EXPECT_EQ(ReadBytes("zunar0001.bin"), old);
}

// When the old file cannot be put back either, both copies are kept under
// names that no later save takes away, and the message gives both.
TEST(FrameFilesOnWindows, AHalfwayReplaceFailureThatCannotBeUndoneKeepsBothCopies) {
    TempFolder folder;
    const std::vector<unsigned char> old(13827, 0x33);
    WriteBytes("zunar0001.bin", old);
    const FrameData frame = PatternFrame(3);
    FileOutcome outcome;
    {
        const ScopedSaveFault fault(SaveFault::ReplaceHalfwayStuck);
        outcome = WriteFrameFile(frame, L"zunar0001.bin");
    }
    EXPECT_TRUE(outcome.Failed());
    EXPECT_FALSE(Mentions(outcome, L"left unchanged"));
    const std::vector<std::filesystem::path> files = folder.Files();
    ASSERT_EQ(files.size(), 2u) << outcome.message;
    std::vector<std::vector<unsigned char>> contents;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(IsKeptCopyOf(file, L"zunar0001.bin"));
        EXPECT_TRUE(Mentions(outcome, file.wstring()));
        contents.push_back(ReadBytes(file));
        Age(file, std::chrono::minutes(10));
    }
    // Which of the two names holds which depends only on the order they were kept in.
    EXPECT_TRUE((contents == std::vector<std::vector<unsigned char>>{old, Bytes(frame)}) ||
                (contents == std::vector<std::vector<unsigned char>>{Bytes(frame), old}));
    ASSERT_EQ(WriteFrameFile(PatternFrame(1), L"zunar02.bin").kind, FileOutcome::Kind::Ok);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadBytes(files[i]), contents[i]) << files[i];
}

// Where the folder refuses ReplaceFileW (some network shares), the new file
// is moved over the old one, still in one step, never written in place.
TEST(FrameFilesOnWindows, AFolderThatRefusesReplaceFileGetsAMoveOverTheOldFile) {
    TempFolder folder;
    WriteBytes("zunar0001.bin", std::vector<unsigned char>(20000, 0x33));
    const FrameData frame = PatternFrame(5);
    const ScopedSaveFault fault(SaveFault::ReplaceUnsupported);
    const FileOutcome outcome = WriteFrameFile(frame, L"zunar0001.bin");
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Ok) << outcome.message;
    EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(frame));
    EXPECT_EQ(LastSaveSteps().replaceAttempts, 1);
    EXPECT_EQ(LastSaveSteps().inPlaceWrites, 0);
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar0001.bin"}));
}

bool RunningOnWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Replacing keeps what the user set on the file. Wine's ReplaceFileW renames
// without merging attributes, so only Windows can show this.
TEST(FrameFilesOnWindows, SaveKeepsTheOutputsAttributes) {
    if (RunningOnWine()) GTEST_SKIP() << "Wine's ReplaceFileW does not carry attributes over";
    TempFolder folder;
    WriteBytes("zunar0001.bin", std::vector<unsigned char>(13827, 0x33));
    ASSERT_TRUE(::SetFileAttributesW(L"zunar0001.bin", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const FrameData frame = PatternFrame(4);
    EXPECT_EQ(WriteFrameFile(frame, L"zunar0001.bin").kind, FileOutcome::Kind::Ok);
    EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(frame));
    EXPECT_NE(::GetFileAttributesW(L"zunar0001.bin") & FILE_ATTRIBUTE_HIDDEN, 0u);
}
#endif

}  // namespace
}  // namespace zunar
