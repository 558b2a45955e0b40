// What each command line asks for, and the texts --help and --version print.
#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/usage.h"
#include "harness/temp_dir.h"
#include "save/world_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace glimmet {
namespace {

using Action = CommandLine::Action;

// One command line, without the program's name, and what parse must report for it. A true
// keep_world with a null world_path is the bare --world, which names no file. The error is
// compared whole, so "" also checks that an accepted line leaves no message.
struct Case {
    std::vector<std::string> arguments;
    Action action;
    bool keep_world;
    const char* world_path;  // nullptr: none
    const char* error;       // "" unless refused
};

// Arguments are taken from left to right and the first help, version or refusal settles the line:
// --version before --bogus gives the version, --bogus before --help is refused. The word after
// --world is its path only if it does not start with a dash, so "-x" there is an unknown option,
// while --world=-odd.json takes the dash as part of the path. Help after --world leaves keep_world
// false. After "--" nothing more is accepted, not even a file name or a second "--".
const Case cases[] = {
    {{}, Action::play, false, nullptr, ""},
    {{"--world"}, Action::play, true, nullptr, ""},
    {{"--world", "meadow.json"}, Action::play, true, "meadow.json", ""},
    {{"--world", "/tmp/a b/w.json"}, Action::play, true, "/tmp/a b/w.json", ""},
    {{"--world=meadow.json"}, Action::play, true, "meadow.json", ""},
    {{"--world=-odd.json"}, Action::play, true, "-odd.json", ""},
    {{"--world", "--help"}, Action::help, false, nullptr, ""},
    {{"--help"}, Action::help, false, nullptr, ""},
    {{"-h"}, Action::help, false, nullptr, ""},
    {{"--version"}, Action::version, false, nullptr, ""},
    {{"--version", "--bogus"}, Action::version, false, nullptr, ""},
    {{"--bogus"}, Action::refuse, false, nullptr, "unknown option '--bogus'"},
    {{"--bogus", "--help"}, Action::refuse, false, nullptr, "unknown option '--bogus'"},
    {{"--worlds"}, Action::refuse, false, nullptr, "unknown option '--worlds'"},
    {{"-w"}, Action::refuse, false, nullptr, "unknown option '-w'"},
    {{"meadow.json"}, Action::refuse, false, nullptr, "unexpected argument 'meadow.json'"},
    {{"--world", "a.json", "b.json"}, Action::refuse, false, nullptr, "unexpected argument 'b.json'"},
    {{"--world", "-x"}, Action::refuse, false, nullptr, "unknown option '-x'"},
    {{"--world="}, Action::refuse, false, nullptr, "--world= needs a path"},
    {{"--"}, Action::play, false, nullptr, ""},
    {{"--world", "--"}, Action::play, true, nullptr, ""},
    {{"--world", "w.json", "--"}, Action::play, true, "w.json", ""},
    {{"--", "--help"}, Action::refuse, false, nullptr, "unexpected argument '--help'"},
    {{"--", "--"}, Action::refuse, false, nullptr, "unexpected argument '--'"},
    {{"--world", "--", "-odd.json"}, Action::refuse, false, nullptr, "unexpected argument '-odd.json'"},
    {{"--world", "--world"}, Action::refuse, false, nullptr, "--world given twice"},
    {{"--world=a.json", "--world", "b.json"}, Action::refuse, false, nullptr, "--world given twice"},
};

TEST(CommandLine, EachLineAsksForItsAction) {
    for (const Case& c : cases) {
        // Brackets show where each argument begins and ends, so a path with a space reads as
        // [--world] [/tmp/a b/w.json] in a failure.
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += "[" + argument + "] ";
        }
        SCOPED_TRACE(line);
        const CommandLine parsed = CommandLine::parse(c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.keep_world, c.keep_world);
        EXPECT_EQ(parsed.world_path.has_value(), c.world_path != nullptr);
        // The check above does not stop the test when it fails, so both sides are tested again
        // before the optional is dereferenced and the null pointer compared as text.
        if (parsed.world_path && c.world_path != nullptr) {
            EXPECT_EQ(parsed.world_path->string(), c.world_path);
        }
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The count of 3 includes argv[0]. Were it not skipped, "glimmet" would be refused as an
// unexpected argument, as "meadow.json" is in the table.
TEST(CommandLine, ArgvSkipsTheProgram) {
    const char* argv[] = {"glimmet", "--world", "w.json"};
    const CommandLine parsed = CommandLine::parse(3, argv);
    EXPECT_TRUE(parsed.keep_world);
    EXPECT_EQ(parsed.world_path, std::filesystem::path("w.json"));
}

// Where the help says the world is kept, as the system's players name the place.
#ifdef _WIN32
constexpr const char* world_home = "%APPDATA%\\Glimmet\\world.json";
#else
// Text to look for in the help, so the variable stays unexpanded.
constexpr const char* world_home = "$XDG_DATA_HOME/glimmet/world.json";
#endif

// The resolved path is passed in, which keeps the result independent of the home folder of whoever
// runs the test. The spaces after "--" in the last part pin the column where the descriptions
// start.
TEST(CommandLine, HelpNamesTheOptionsControlsAndWhereTheWorldIsKept) {
    const std::string help = usage_text(std::filesystem::path("/home/p/.local/share/glimmet/world.json"));
    for (const char* part : {"--world PATH", "-h, --help", "--version", world_home,
                             "(here /home/p/.local/share/glimmet/world.json)", "W A S D", "F11", "Escape",
                             "right press", "nothing is written", "Exit status", "--            end the options"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    // GNU's rule: the help ends with where to report bugs.
    EXPECT_EQ(testing::lines_of(help).back(), "Report bugs at <" GLIMMET_BUG_URL ">.");
    // The resolved path comes after the variable's.
    EXPECT_LT(help.find(world_home), help.find("/home/p/"));
}

// The variable's name must still be shown, since setting it is described whether or not a folder
// was found.
TEST(CommandLine, HelpWithoutAHomeFolderSaysSoInPlaceOfThePath) {
    const std::string help = usage_text(std::nullopt);
    EXPECT_NE(help.find(world_home), std::string::npos);
    EXPECT_NE(help.find("(here none: no home folder is known"), std::string::npos) << help;
}

// GNU's rule: at most 79 columns, so that a terminal of 80 never wraps a line
// (a player's own long path aside).
TEST(CommandLine, HelpAndVersionLinesFitSeventyNineColumns) {
    // A fixed path of 44 characters, so that the width checked does not vary with the user's own
    // folder.
    const std::string usual_path = "/home/player/.local/share/glimmet/world.json";
    for (const std::string& text :
         {usage_text(std::filesystem::path(usual_path)), usage_text(std::nullopt), version_text()}) {
        for (const std::string& line : testing::lines_of(text)) {
            // size() counts bytes, which equal columns as long as the text is plain ASCII.
            EXPECT_LE(line.size(), 79U) << line;
        }
    }
}

TEST(CommandLine, VersionNamesTheLicence) {
    const std::vector<std::string> lines = testing::lines_of(version_text());
    // Stops the test here on a shorter text, since lines[2] is read below.
    ASSERT_GE(lines.size(), 3U);
    // The macros join with the neighbouring text at compile time, so they must be string literals.
    EXPECT_EQ(lines[0], "glimmet " GLIMMET_VERSION);
    EXPECT_EQ(lines[1], "Copyright (c) " GLIMMET_RELEASE_YEAR " the Glimmet developers");
    EXPECT_NE(lines[2].find("MIT"), std::string::npos) << lines[2];
}

struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Calls run_program inside the test's own process, with string streams in place of standard output
// and standard error. Files the test holds open are therefore held by the same process that tries
// to open them.
Ran run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_program(CommandLine::parse(arguments), out, err);
    return {status, out.str(), err.str()};
}

// Counts newlines, so a last line without one is not counted. An expected 1 thus means a single
// message that is properly ended.
std::size_t line_count(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What each line prints and its exit status; none of them opens a window.
TEST(Program, EachLineEndsWithItsStatus) {
    testing::TempDir dir;
    const std::string bad = (dir.path() / "bad.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // run_program reads it. The object is never closed, which makes it invalid JSON.
    std::ofstream(bad) << "{\"format\": \"glimmet-world\", \"version\": 1,";
    const std::string held = (dir.path() / "held.json").string();
    // Must live through the loop below, so that the "already open" row finds the file taken. Being
    // declared after dir, it is destroyed before it.
    const WorldFile holder(held);

    struct Expected {
        std::vector<std::string> arguments;
        int status;
        std::size_t out_lines;
        std::size_t err_lines;
        const char* err_has;
    };
    // Status 2 is for a command line that is refused, 1 for a world file that cannot be used. An
    // empty err_has is found in any text, so those rows rely on the count of 0 error lines
    // instead.
    const Expected table[] = {
        {{"--version"}, 0, line_count(version_text()), 0, ""},
        {{"--help"}, 0, line_count(usage_text(WorldFile::default_path())), 0, ""},
        {{"--bogus"}, 2, 0, 1, "glimmet: unknown option '--bogus'; try 'glimmet --help'"},
        {{"--world="}, 2, 0, 1, "--world= needs a path; try 'glimmet --help'"},
        {{"--world", bad}, 1, 0, 1, bad.c_str()},
        {{"--world", held}, 1, 0, 1, "already open"},
    };
    for (const Expected& row : table) {
        // back() needs at least one argument in each row.
        SCOPED_TRACE(row.arguments.back());
        const Ran ran = run(row.arguments);
        EXPECT_EQ(ran.status, row.status);
        EXPECT_EQ(line_count(ran.out), row.out_lines);
        EXPECT_EQ(line_count(ran.err), row.err_lines) << ran.err;
        EXPECT_NE(ran.err.find(row.err_has), std::string::npos) << ran.err;
    }
    EXPECT_EQ(testing::file_text(bad), "{\"format\": \"glimmet-world\", \"version\": 1,")
        << "a refused file is left as it was";
}

// A help or a version that cannot be written is a failure, as GNU's programs report it.
TEST(Program, HelpAndVersionThatCannotBeWrittenEndWithStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // A stream without a buffer is bad from the start, so every write to it fails, with no
        // full disk needed.
        std::ostream unwritable(nullptr);
        std::ostringstream err;
        EXPECT_EQ(run_program(CommandLine::parse(std::vector<std::string>{option}), unwritable, err), 1);
        EXPECT_EQ(err.str(), "glimmet: cannot write to standard output\n");
    }
}

// The real binary: a full device for standard output, and a user without HOME nor a
// passwd entry (a user namespace mapped to an unknown id), whose --help must still work.
TEST(Program, RealBinaryHelpFailsOnlyOnAWriteError) {
#ifdef _WIN32
    GTEST_SKIP() << "needs /dev/full and user namespaces";
#endif
    const std::string binary = GLIMMET_BINARY;
    // On Linux std::system returns the wait status, which holds the exit code in its second byte:
    // exit 1 reads as 1 << 8, or 256. A death by signal would show in the low bits and not match.
    EXPECT_EQ(std::system(("'" + binary + "' --help >/dev/full 2>/dev/null").c_str()), 1 << 8);
    EXPECT_EQ(std::system(("'" + binary + "' --version >/dev/full 2>/dev/null").c_str()), 1 << 8);
    // Tries the namespace on a harmless command first, since a system may forbid it. The two write
    // checks above have already run by then.
    if (std::system("unshare --user --map-user=54321 true 2>/dev/null") != 0) {
        GTEST_SKIP() << "no user namespaces here";
    }
    testing::TempDir dir;
    const std::filesystem::path out = dir.path() / "help.txt";
    // Dropping both variables and taking an id without a passwd entry leaves the program no way to
    // learn a home folder. The redirection is done by the outer shell, before unshare starts.
    const std::string command =
        "unshare --user --map-user=54321 env -u HOME -u XDG_DATA_HOME '" + binary + "' --help >'" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(testing::file_text(out.string()).find("no home folder is known"), std::string::npos);
}

// --world names the file: a user with no home folder plays it, and a SIGTERM ends the play as a quit.
TEST(Program, RealBinaryPlaysAGivenWorldWithoutAHomeFolder) {
    if (std::system("unshare --user --map-user=54321 true 2>/dev/null") != 0) {
        GTEST_SKIP() << "no user namespaces here";
    }
    testing::TempDir dir;
    // Mode 0777 lets a process under another user id create files in the folder.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::filesystem::path world = dir.path() / "world.json";
    const std::filesystem::path err = dir.path() / "err.txt";
    // After 3 seconds timeout sends SIGTERM, and --preserve-status makes it return the game's own
    // status in place of its usual 124. A 0 then means the game caught the signal and left
    // normally; had the signal killed it, the status would be 143.
    const std::string command =
        "unshare --user --map-user=54321 env -u HOME -u XDG_DATA_HOME timeout --preserve-status "
        "-s TERM 3 '" +
        std::string(GLIMMET_BINARY) + "' --world '" + world.string() + "' 2>'" + err.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::file_text(err);
    EXPECT_EQ(testing::file_text(err), "");
    // Nothing here creates the file beforehand, so its presence shows that the game wrote to the
    // path it was given.
    EXPECT_TRUE(std::filesystem::exists(world));
}

}  // namespace
}  // namespace glimmet
