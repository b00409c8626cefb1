// Where a save can be made to fail on purpose, and what it did, so tests can
// prove that a failure at any step leaves the old file (or a named copy of
// it) and only the files the message names. Internal to the frame files and
// their tests. Only the tests' own build of the platform file layer
// (ZUNAR_SAVE_FAULTS) has the hooks; in the programs as handed out no save
// meets a fault, and every branch that asks for one is compiled away.
#pragma once

namespace zunar {

// Each fails as the system would:
// - Create: after the temporary file exists (a full disk).
// - FolderAccessDenied: creating the temporary file (a folder this user may
//   not write to).
// - Write: after half the bytes are in the temporary file.
// - Flush: after all of them.
// - Replace: putting the complete temporary file in place (a write-protected
//   disk).
// - AccessDenied: putting it in place, refused as a file this user may not
//   replace is.
// - ReplaceUnsupported (Windows only): ReplaceFileW refused outright, as some
//   network shares refuse it.
// - ReplaceHidesCause (Windows only): ReplaceFileW refuses with
//   ERROR_UNABLE_TO_REMOVE_REPLACED, which does not say why, both files left
//   under their own names.
// - ReplaceHalfway (Windows only): ReplaceFileW moved the old file to its
//   backup name and then could not move the new one in; the move that would
//   finish the job fails as well.
// - ReplaceHalfwayStuck (Windows only): as ReplaceHalfway, and the old file
//   cannot be moved back either.
// - WriteInPlace (Windows only): the in-place write over a file another
//   program holds open, after half the bytes went into it.
enum class SaveFault {
    None,
    Create,
    FolderAccessDenied,
    Write,
    Flush,
    Replace,
    AccessDenied,
    ReplaceUnsupported,
    ReplaceHidesCause,
    ReplaceHalfway,
    ReplaceHalfwayStuck,
    WriteInPlace,
};

#ifdef ZUNAR_SAVE_FAULTS

// The fault every save in this process meets while a ScopedSaveFault lives.
SaveFault ActiveSaveFault();

class ScopedSaveFault {
public:
    explicit ScopedSaveFault(SaveFault fault);
    ScopedSaveFault(const ScopedSaveFault&) = delete;
    ScopedSaveFault& operator=(const ScopedSaveFault&) = delete;
    ~ScopedSaveFault();

private:
    SaveFault previous_;
};

// What the last save did: how often it tried to put the new file in the
// output's place (retries included) and whether it wrote the output in place.
struct SaveSteps {
    int replaceAttempts = 0;
    int inPlaceWrites = 0;
};
SaveSteps LastSaveSteps();

// Kept by the platform's save as it goes.
void StartCountingSaveSteps();
void CountReplaceAttempt();
void CountInPlaceWrite();

#else

constexpr SaveFault ActiveSaveFault() { return SaveFault::None; }
inline void StartCountingSaveSteps() {}
inline void CountReplaceAttempt() {}
inline void CountInPlaceWrite() {}

#endif

}  // namespace zunar
