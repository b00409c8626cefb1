// What the program file itself carries, read from the built zunar.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace zunar {
namespace {

// zunar.exe is built one folder above this test program (with a multi-config
// generator, in the same configuration's folder there).
std::filesystem::path ProgramFile() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    const std::filesystem::path beside = folder.parent_path() / L"zunar.exe";
    if (std::filesystem::exists(beside)) return beside;
    return folder.parent_path().parent_path() / folder.filename() / L"zunar.exe";
}

BOOL CALLBACK CountLanguages(HMODULE, LPCWSTR, LPCWSTR, WORD, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountManifests(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR count) {
    ::EnumResourceLanguagesW(module, type, name, CountLanguages, count);
    return TRUE;
}

// Exactly one manifest: with a second one (a linker's default beside ours)
// Windows would read one of them and ignore the other, DPI awareness and all.
TEST(ProgramFile, CarriesExactlyOneManifest) {
    const std::filesystem::path program = ProgramFile();
    const HMODULE module =
        ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << program;
    int manifests = 0;
    ::EnumResourceNamesW(module, RT_MANIFEST, CountManifests, reinterpret_cast<LONG_PTR>(&manifests));
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ::FreeLibrary(module);
    EXPECT_EQ(manifests, 1);
    EXPECT_NE(found, nullptr) << "the program's manifest is resource 1";
}

}  // namespace
}  // namespace zunar
