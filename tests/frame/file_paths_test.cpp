// Paths, one set of rules for the window, zunar-frames and the platform file
// layer, in both of the systems' kinds of text.
#include "frame/file_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace zunar {
namespace {

// A separator is added only where the folder does not already end a path. It is never added after
// an empty folder or one ending in '/'. For Windows it is also not added after '\' or a bare
// drive, since "C:zunar1.bin" names a file in that drive's current folder. POSIX treats '\' and
// ':' as letters and adds '/'.
TEST(FilePaths, JoinsAFolderAndANameByEachSystemsRules) {
    struct Case {
        PathStyle style;
        const char* folder;
        const char* path;  // with the name "zunar1.bin"
    };
    const Case cases[] = {
        {PathStyle::Posix, "frames", "frames/zunar1.bin"},
        {PathStyle::Posix, "/", "/zunar1.bin"},
        {PathStyle::Posix, "a/b/", "a/b/zunar1.bin"},
        {PathStyle::Posix, "", "zunar1.bin"},
        {PathStyle::Posix, ".", "./zunar1.bin"},
        {PathStyle::Posix, "a\\", "a\\/zunar1.bin"},  // a backslash is a letter of a POSIX name
        {PathStyle::Posix, "C:", "C:/zunar1.bin"},
        {PathStyle::Windows, "frames", "frames\\zunar1.bin"},
        {PathStyle::Windows, "a/", "a/zunar1.bin"},
        {PathStyle::Windows, "a\\", "a\\zunar1.bin"},
        {PathStyle::Windows, "C:", "C:zunar1.bin"},
        {PathStyle::Windows, "", "zunar1.bin"},
    };
    for (const Case& c : cases) {
        // Each case runs in narrow and in wide text, and both must give the same path.
        EXPECT_EQ(JoinPath(std::string(c.folder), std::string("zunar1.bin"), c.style), c.path) << c.folder;
        EXPECT_EQ(JoinPath(AsciiName<wchar_t>(c.folder), L"zunar1.bin", c.style), AsciiName<wchar_t>(c.path))
            << c.folder;
    }
}

TEST(FilePaths, SplitsAPathByEachSystemsRules) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder loses its trailing separator unless that separator is the root, as in "/" and
    // "C:\". A POSIX backslash does not split, so "a\zunar1.bin" is all name. A path ending in a
    // separator has an empty name.
    const Case cases[] = {
        {PathStyle::Posix, "frames/zunar1.bin", "frames", "zunar1.bin"},
        {PathStyle::Posix, "/zunar1.bin", "/", "zunar1.bin"},
        {PathStyle::Posix, "/a/b/zunar1.bin", "/a/b", "zunar1.bin"},
        {PathStyle::Posix, "a\\zunar1.bin", "", "a\\zunar1.bin"},
        {PathStyle::Posix, "zunar1.bin", "", "zunar1.bin"},
        {PathStyle::Posix, "out/", "out", ""},
        {PathStyle::Windows, "a\\zunar1.bin", "a", "zunar1.bin"},
        {PathStyle::Windows, "C:\\zunar1.bin", "C:\\", "zunar1.bin"},
        {PathStyle::Windows, "C:zunar1.bin", "C:", "zunar1.bin"},  // in the drive's current folder
        {PathStyle::Windows, "zunar1.bin", "", "zunar1.bin"},
    };
    for (const Case& c : cases) {
        const PathParts<std::string> narrow = SplitPath(std::string(c.path), c.style);
        EXPECT_EQ(narrow.folder, c.folder) << c.path;
        EXPECT_EQ(narrow.name, c.name) << c.path;
        const PathParts<std::wstring> wide = SplitPath(AsciiName<wchar_t>(c.path), c.style);
        EXPECT_EQ(wide.folder, AsciiName<wchar_t>(c.folder)) << c.path;
        EXPECT_EQ(wide.name, AsciiName<wchar_t>(c.name)) << c.path;
    }
}

using testing::NativeName;

// FullPath resolves "." and ".." against the current folder, drops a trailing separator, works for
// paths that do not exist, and leaves a root as it is.
TEST(FilePaths, FullPathIsTheCurrentFolderJoinedAndResolved) {
    const testing::TempFolder folder;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directory("sub");
    EXPECT_EQ(FullPath(NativeName("sub")), NativeName(here / "sub"));
    EXPECT_EQ(FullPath(NativeName(".")), NativeName(here));
    EXPECT_EQ(FullPath(NativeName("sub/../sub/./x.bin")), NativeName(here / "sub" / "x.bin"));
    EXPECT_EQ(FullPath(NativeName("sub/")), NativeName(here / "sub"));  // one folder, with or without its separator
    EXPECT_EQ(FullPath(NativeName("missing/zunar1.bin")), NativeName(here / "missing" / "zunar1.bin"));
    // The root is the one path whose trailing separator is kept.
    EXPECT_EQ(FullPath(NativeName(here.root_path())), NativeName(here.root_path()));
}

// What SplitPath parts, JoinPath puts together again.
TEST(FilePaths, AJoinOfTheSplitPartsIsThePath) {
    // The round trip must be exact for every case. This includes the POSIX "C:zunar1.bin", which
    // splits into an empty folder and the whole name. It also includes the Windows one, which
    // splits at the drive and joins back with no separator.
    struct Case {
        PathStyle style;
        const char* path;
    };
    const Case cases[] = {
        {PathStyle::Posix, "frames/zunar1.bin"},    {PathStyle::Posix, "/zunar1.bin"},
        {PathStyle::Posix, "zunar1.bin"},           {PathStyle::Posix, "C:zunar1.bin"},
        {PathStyle::Windows, "frames\\zunar1.bin"}, {PathStyle::Windows, "C:\\zunar1.bin"},
        {PathStyle::Windows, "zunar1.bin"},         {PathStyle::Windows, "C:zunar1.bin"},
    };
    for (const Case& c : cases) {
        const PathParts<std::string> parts = SplitPath(std::string(c.path), c.style);
        EXPECT_EQ(JoinPath(parts.folder, parts.name, c.style), c.path);
    }
}

}  // namespace
}  // namespace zunar
