// zunar-frames: the console tool on the frame core, for a whole folder of
// frames at once. No window and no display code come in here.
#include <string>
#include <vector>

#include "zunar_frames/commands.h"

#ifdef _WIN32
// Wide arguments, so every name a user can type reaches the tool intact.
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    std::vector<zunar::NameText> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    zunar::frames::Console::PrepareStdout();
    zunar::frames::Console console;
    return zunar::frames::RunTool(words, console);
}
