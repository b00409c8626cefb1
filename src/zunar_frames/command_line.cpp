/*
 * Turns the words of a zunar-frames command line into an Arguments value and supplies the help
 * text for each command. ParseArguments reads the first word as the command, then walks the rest
 * once: dashed words go to ApplyOption, which checks the option against the command and may take
 * the following word as its value, and every other word, or any word after "--", becomes an
 * operand. The first refused option stops the walk with its error in Arguments; otherwise
 * CheckOperands judges the operand count, unless help was asked for. HelpText is keyed by the same
 * Command values.
 */
#include "zunar_frames/command_line.h"

#include "frame/name_text.h"
#include "zunar_frames/frame_picture.h"

namespace zunar::frames {
namespace {

// Matches the word exactly, so case matters: "Circles" gives Command::None, which ParseArguments
// reports as an unknown command.
Command CommandNamed(const std::string& word) {
    if (word == "circles") return Command::Circles;
    if (word == "mark") return Command::Mark;
    if (word == "png") return Command::Png;
    if (word == "review") return Command::Review;
    if (word == "suggest") return Command::Suggest;
    return Command::None;
}

// A lone "-" is one character long and so stays an operand; "--" passes this test and
// ParseArguments handles it before ApplyOption. Any longer dashed word, "-5" included, counts as
// an option.
bool IsOption(const NameText& word) { return word.size() > 1 && word[0] == NameChar('-'); }

// Accepts one or two decimal digits only, so no sign or space gets through and the value, at most
// 99, cannot overflow before the MaxScale bound is checked. "07" gives 7; "0", "100" and an empty
// text give nothing.
std::optional<int> ScaleFrom(const NameText& text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const NameChar c : text) {
        if (c < NameChar('0') || c > NameChar('9')) return std::nullopt;
        value = value * 10 + (c - NameChar('0'));
    }
    if (value < 1 || value > MaxScale) return std::nullopt;
    return value;
}

// A confidence from 0 to 1 as "0.85", "1" or ".9": digits and one point,
// the same in every locale.
std::optional<double> ConfidenceFrom(const NameText& text) {
    // Digits before the point build the whole part; each digit after it is weighted by a scale
    // that drops tenfold: "0.85" gives 0, then 0.8 at scale 0.1, then 0.85 at scale 0.01, and ".9"
    // gives 0.9.
    double value = 0.0;
    double scale = 1.0;
    bool point = false;
    bool digits = false;
    for (const NameChar c : text) {
        // Only the first point is taken; a second one falls to the refusal below, so "0.8.5" is
        // refused.
        if (c == NameChar('.') && !point) {
            point = true;
        } else if (c >= NameChar('0') && c <= NameChar('9') && text.size() <= 12) {
            digits = true;
            const int digit = c - NameChar('0');
            if (point) {
                scale /= 10.0;
                value += digit * scale;
            } else {
                value = value * 10.0 + digit;
            }
        } else {
            return std::nullopt;
        }
    }
    // An empty text or a lone point has no digit and is refused; "1" and "1.0" pass, "1.5" does
    // not. No sign is accepted, so nothing below 0 gets through.
    if (!digits || value > 1.0) return std::nullopt;
    return value;
}

// Records the message and returns false, so a caller can refuse and stop in one return statement.
bool Refuse(Arguments& arguments, const std::string& why) {
    arguments.error = why;
    return false;
}

// Applies one option; false with `error` set when it does not belong here.
bool ApplyOption(const std::string& option, const NameText* value, Arguments& arguments, bool& usedValue) {
    // Cleared first so that an option that takes no value never makes the caller skip the next
    // word.
    usedValue = false;
    const Command command = arguments.command;
    // Each branch pairs an option with the commands it belongs to; a known option given to another
    // command, such as --scale with mark, falls to the last branch. --help and -h are accepted
    // with every command and at any position.
    if (option == "--help" || option == "-h") {
        arguments.help = true;
    } else if (option == "--json" &&
               (command == Command::Circles || command == Command::Mark || command == Command::Suggest)) {
        arguments.json = true;
    } else if (option == "--dry-run" && command == Command::Mark) {
        arguments.dryRun = true;
    } else if (option == "--min-confidence" && command == Command::Mark) {
        // The value is whatever word follows, even one that looks like an option:
        // "--min-confidence --json" tries "--json" as a number and is refused, and the option
        // given last, with no word after it, is refused the same way.
        const std::optional<double> confidence = value ? ConfidenceFrom(*value) : std::nullopt;
        if (!confidence) return Refuse(arguments, "--min-confidence takes a number from 0 to 1, such as 0.9.");
        arguments.minConfidence = *confidence;
        usedValue = true;
    } else if (option == "--no-track" && command == Command::Suggest) {
        arguments.track = false;
    } else if (option == "--circle" && command == Command::Png) {
        arguments.circle = true;
    } else if (option == "--scale" && command == Command::Png) {
        // A missing value gets its own message; a present one that ScaleFrom refuses is quoted
        // back in UTF-8.
        if (value == nullptr) return Refuse(arguments, "--scale needs a whole number from 1 to 32.");
        const std::optional<int> scale = ScaleFrom(*value);
        if (!scale) return Refuse(arguments, "--scale takes a whole number from 1 to 32, not " + Utf8(*value) + ".");
        arguments.scale = *scale;
        usedValue = true;
    } else if (option == "-o" && (command == Command::Png || command == Command::Review)) {
        // An empty word after -o is refused as if absent; the name itself is not checked here, and
        // a later -o replaces an earlier one.
        if (value == nullptr || value->empty()) return Refuse(arguments, "-o needs a name after it.");
        arguments.output = *value;
        usedValue = true;
    } else {
        // The option is quoted as typed; nothing after it is read, since ParseArguments returns on
        // false.
        return Refuse(arguments, "unknown option " + option + " for this command; see --help.");
    }
    return true;
}

// Checks counts only: png needs at least one file, and circles, mark, review and suggest take zero
// or one operand. Whether an operand names anything is not checked here.
void CheckOperands(Arguments& arguments) {
    const std::size_t count = arguments.operands.size();
    if (arguments.command == Command::Png && count == 0) arguments.error = "png needs at least one frame file.";
    const bool takesFolder = arguments.command == Command::Circles || arguments.command == Command::Mark ||
                             arguments.command == Command::Review || arguments.command == Command::Suggest;
    if (takesFolder && count > 1) {
        arguments.error = "give one folder at most.";
    }
}

}  // namespace

// words[0] is taken as the command word, so the program's own name must not be among the words.
Arguments ParseArguments(const std::vector<NameText>& words) {
    Arguments arguments;
    if (words.empty()) {
        arguments.error = "give a command: circles, mark, png, review or suggest; see --help.";
        return arguments;
    }
    const std::string first = Utf8(words[0]);
    // Help asked for before any command leaves command as None, which HelpText answers with the
    // general usage.
    if (first == "--help" || first == "-h") {
        arguments.help = true;
        return arguments;
    }
    arguments.command = CommandNamed(first);
    if (arguments.command == Command::None) {
        arguments.error = "unknown command " + first + "; the commands are circles, mark, png, review and suggest.";
        return arguments;
    }
    // After "--" every word is an operand, so "png -- -x.bin" takes "-x.bin" as a file.
    bool optionsEnded = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const NameText& word = words[i];
        if (optionsEnded || !IsOption(word)) {
            arguments.operands.push_back(word);
            continue;
        }
        if (word == AsciiName("--")) {
            optionsEnded = true;
            continue;
        }
        // The next word is offered to every option; only one that reports usedValue consumes it.
        // With "mark --min-confidence 0.9 dir", i moves from 1 past "0.9" to 3, and "dir" becomes
        // the one operand.
        const NameText* value = i + 1 < words.size() ? &words[i + 1] : nullptr;
        bool usedValue = false;
        if (!ApplyOption(Utf8(word), value, arguments, usedValue)) return arguments;
        if (usedValue) ++i;
    }
    // Skipped when help was asked for, so "png --help" shows png's help without needing a file; an
    // option error has already returned before this.
    if (!arguments.help) CheckOperands(arguments);
    return arguments;
}

// Gives one command's usage, or the general usage for Command::None; ParseArguments keeps the
// parsed command alongside help, so "COMMAND --help" reaches that command's text.
std::string HelpText(Command command) {
    switch (command) {
        case Command::Circles:
            // The options listed are those ApplyOption accepts with circles, plus --help.
            return "Usage: zunar-frames circles [FOLDER] [--json]\n"
                   "\n"
                   "Lists every frame file in FOLDER (the current folder when none is given),\n"
                   "outputs included, one row each, in natural order of the number text\n"
                   "between \"zunar\" and \".bin\" (7 before 10; 007, 07 and 7 by code point).\n"
                   "A frame file is named zunar + number + .bin, the letters of zunar and .bin\n"
                   "in either case (ZUNAR7.BIN is frame 7, as on Windows); zunar.bin has no\n"
                   "number and is no frame file.\n"
                   "\n"
                   "Columns: file, number, length, centre_x, centre_y, radius, state, output.\n"
                   "  centre and radius  the trailer the window would load from the file\n"
                   "                     (for a file of the wrong length, the bytes at the\n"
                   "                     trailer's offsets, or 0 where the file ends first)\n"
                   "  state              circle, no circle (radius 0) or wrong length\n"
                   "  output             the frame's output file (zunar0 + number + .bin)\n"
                   "                     when it stands beside it, else empty (null in JSON)\n"
                   "\n"
                   "Writes CSV with a header (RFC 4180, UTF-8, CR LF line ends) to stdout,\n"
                   "or a JSON array with --json.\n"
                   "\n"
                   "Options:\n"
                   "  --json      write JSON instead of CSV\n"
                   "  -h, --help  show this help\n"
                   "\n"
                   "Exit status: 0 all files read; 1 some file could not be read (each one\n"
                   "is named on stderr with the reason); 2 the folder or the command line\n"
                   "could not be used.\n";
        case Command::Mark:
            // Lists --min-confidence, --dry-run and --json, the options ApplyOption takes with
            // mark; the range 0 to 1 matches ConfidenceFrom's bounds.
            return "Usage: zunar-frames mark [FOLDER] [--min-confidence C] [--dry-run] [--json]\n"
                   "\n"
                   "Marks every frame of FOLDER (the current folder when none is given) that\n"
                   "has no output yet, as the window's \"mark the series from suggestions\"\n"
                   "does: in natural order of the number text, each frame gets the circle\n"
                   "suggest would give it (tracking; a frame's output that stands leads the\n"
                   "search on the next frame), and where the suggestion is confident the\n"
                   "output zunar0 + number + .bin is saved: the frame's picture and the\n"
                   "circle, written whole through a temporary file. An output that stands\n"
                   "is never replaced or touched; nothing is written for a frame without a\n"
                   "confident suggestion. A second run writes nothing new.\n"
                   "\n"
                   "Every output written adds a row to zunar-marks.csv in FOLDER, the journal\n"
                   "of who marked what (how: series), which the review page reads.\n"
                   "\n"
                   "Columns: file, number, action, centre_x, centre_y, radius, confidence,\n"
                   "reason; one row per frame.\n"
                   "  action             written; kept (an output existed); needs you (no\n"
                   "                     confident suggestion); unreadable (see reason);\n"
                   "                     not written (the save failed, see reason); would\n"
                   "                     write (--dry-run)\n"
                   "  centre and radius  the circle written, the output's circle (kept), or\n"
                   "                     the suggestion that fell short (needs you); empty\n"
                   "                     (null in JSON) where there is none\n"
                   "  confidence         the suggestion's, from 0 to 1 in thousandths\n"
                   "\n"
                   "A summary line goes to stderr, and a progress line when it is a terminal.\n"
                   "\n"
                   "Options:\n"
                   "  --min-confidence C  the least confidence that marks a frame, from 0\n"
                   "                      to 1 (the finder's calibrated bar by default)\n"
                   "  --dry-run           write nothing; say what would be written\n"
                   "  --json              write JSON instead of CSV\n"
                   "  -h, --help          show this help\n"
                   "\n"
                   "Exit status: 0 the folder was gone through (frames that could not be\n"
                   "read or written are rows of their own); 2 the folder or the command\n"
                   "line could not be used.\n";
        case Command::Png:
            // --scale, --circle and -o are the png options in ApplyOption; png is the one command
            // with no upper bound on its operands in CheckOperands.
            return "Usage: zunar-frames png FILE... [--scale N] [--circle] [-o DIR]\n"
                   "\n"
                   "Writes each frame FILE as a PNG picture of its exact colours, the same\n"
                   "the window shows. The picture is named after the file (zunar7.bin gives\n"
                   "zunar7.png) and written into DIR, or into the current folder.\n"
                   "\n"
                   "Options:\n"
                   "  --scale N   show each frame pixel as an N x N block (1 to 32; 1 default)\n"
                   "  --circle    draw the stored circle as a one-pixel magenta outline\n"
                   "  -o DIR      the folder to write the pictures into\n"
                   "  -h, --help  show this help\n"
                   "\n"
                   "Each picture is written to a temporary file first and then renamed, so a\n"
                   "failed run leaves no half-written picture.\n"
                   "Exit status: 0 all pictures written; 1 some file could not be read or\n"
                   "written (named on stderr); 2 the command line could not be used.\n";
        case Command::Review:
            // Only -o applies to review in ApplyOption, with at most one folder as CheckOperands
            // allows.
            return "Usage: zunar-frames review [FOLDER] [-o FILE]\n"
                   "\n"
                   "Writes one self-contained HTML page (pictures inline, no other files,\n"
                   "opens offline in any browser) showing every frame of FOLDER (the current\n"
                   "folder when none is given) as a tile at twice its size: its number, its\n"
                   "circle drawn over it in magenta and its values. Where the frame was\n"
                   "saved (zunar0 + number + .bin beside it), the saved circle is shown.\n"
                   "Beside it, dashed in cyan, the circle the finder suggests (as suggest\n"
                   "gives it, with tracking). Frames without a circle and files of the wrong\n"
                   "length stand out, and so do flagged frames: the circle more than 2 px off\n"
                   "the suggestion in centre x, centre y or radius, or none marked where one\n"
                   "is suggested. A summary line counts them, and a plot of x, y and r of\n"
                   "the circles against the frame number shows where the track jumps; each\n"
                   "point leads to its frame. Tab and the arrow keys move from frame to frame.\n"
                   "From the journal zunar-marks.csv, each saved frame says how its output\n"
                   "was made: by hand, accepted, by the series, or unknown; the summary\n"
                   "counts each, the page can show only the series' outputs or put flagged\n"
                   "and series-made frames first, and the plot draws series-made points as\n"
                   "hollow squares.\n"
                   "\n"
                   "Options:\n"
                   "  -o FILE     the page to write (review.html in the current folder)\n"
                   "  -h, --help  show this help\n"
                   "\n"
                   "Exit status: 0 page written from every file; 1 some file could not be\n"
                   "read (named on stderr) or the page could not be written; 2 the folder or\n"
                   "the command line could not be used.\n";
        case Command::Suggest:
            // --json and --no-track are the suggest options in ApplyOption; --no-track clears
            // Arguments::track.
            return "Usage: zunar-frames suggest [FOLDER] [--json] [--no-track]\n"
                   "\n"
                   "Looks for the one round object in every frame of FOLDER (the current\n"
                   "folder when none is given) and writes the circle the window would\n"
                   "suggest marking: one row per frame, outputs excluded (a file zunar0 +\n"
                   "number + .bin beside its frame is that frame's saved copy, as on the\n"
                   "review page), in natural order of the number text.\n"
                   "\n"
                   "Columns: file, number, centre_x, centre_y, radius, confidence, prior.\n"
                   "  centre and radius  the suggested circle in whole pixels, as a marking\n"
                   "                     would record it; empty (null in JSON) where no\n"
                   "                     circle is clear enough to suggest\n"
                   "  confidence         from 0 to 1 in thousandths, empty (null) with no circle\n"
                   "  prior              yes (true) when the circle was found near the last\n"
                   "                     frame's suggestion, else no (false)\n"
                   "\n"
                   "With tracking (the default), each frame is searched first near the\n"
                   "previous frame's suggestion, in the order above; after a frame with no\n"
                   "suggestion, the next is searched afresh. A circle elsewhere is still\n"
                   "found. --no-track searches every frame on its own.\n"
                   "\n"
                   "Writes CSV with a header (RFC 4180, UTF-8, CR LF line ends) to stdout,\n"
                   "or a JSON array with --json.\n"
                   "\n"
                   "Options:\n"
                   "  --json      write JSON instead of CSV\n"
                   "  --no-track  search every frame without the previous one's suggestion\n"
                   "  -h, --help  show this help\n"
                   "\n"
                   "Exit status: 0 all frames read; 1 some file could not be read (each one\n"
                   "is named on stderr with the reason); 2 the folder or the command line\n"
                   "could not be used.\n";
        case Command::None:
            break;
    }
    // The general usage lists the same five command words that CommandNamed accepts.
    return "Usage: zunar-frames COMMAND [OPTIONS]\n"
           "\n"
           "Works on the frame files (zunar*.bin) of the Zunar H8 Suite.\n"
           "\n"
           "Commands:\n"
           "  circles [FOLDER] [--json]                   table of every frame's circle\n"
           "  mark [FOLDER] [--min-confidence C] [--dry-run] [--json]\n"
           "                                              mark every frame the finder is sure of\n"
           "  png FILE... [--scale N] [--circle] [-o DIR] frames as PNG pictures\n"
           "  review [FOLDER] [-o FILE]                   one HTML page to check a series\n"
           "  suggest [FOLDER] [--json] [--no-track]      the circle suggested for every frame\n"
           "\n"
           "zunar-frames COMMAND --help shows the help of one command.\n";
}

}  // namespace zunar::frames
