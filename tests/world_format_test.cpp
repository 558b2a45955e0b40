#include "world_format/world_format.h"
#include "harness/hostile_worlds.h"
#include "harness/temp_dir.h"
#include "harness/world_samples.h"
#include "world_format/world_limits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The failed expectation above does not stop the function, and replace() at npos would throw
    // std::out_of_range.
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Gives the message of the BadWorld that parse_world throws. A text that loads gives "(accepted)",
// which matches no expected message, so the failure shows both strings. An exception of another
// type is not caught here and fails the test by itself.
std::string refusal(const std::string& text) {
    try {
        parse_world(text, sample_rules());
    } catch (const BadWorld& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(WorldFormat, RoundTripsEveryValue) {
    // Values that are easily lost on the way through text: -0.1 has no exact binary form, and
    // 999999999.875 needs twelve significant digits. The trees sit on both ends of their ranges,
    // with scale 16 and 256 and health 1 and 100, and the counts are the maximum and zero.
    WorldRecord odd = small_world();
    odd.x = -0.1;
    odd.y = 999999999.875;
    odd.selected = 9;
    odd.inventory = {{"log", world_limits::max_count}, {"plank-top", 0}};
    odd.trees = {{-1920, -1080, 16, "2.png", 1, 1}, {3840, 2160, 256, "1.png", 0, 100}};
    // The default record covers the empty lists, which are written as [] on one line instead of
    // one element a line.
    for (const WorldRecord& world : {small_world(), fullest_world(), WorldRecord{}, odd}) {
        EXPECT_EQ(parse_world(format_world(world), sample_rules()), world);
    }
}

TEST(WorldFormat, NamesItsFormatAndVersionAndPutsOneElementALine) {
    const WorldRecord world = fullest_world();
    const std::string text = format_world(world);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json.at("format"), "glimmet-world");
    EXPECT_EQ(json.at("version"), 1);
    // Checked on the raw text, as nlohmann::json sorts its keys and the parsed value no longer
    // tells which field came first. Finding the string at 0 means the file starts with it.
    EXPECT_EQ(text.find("{\n  \"format\": \"glimmet-world\",\n  \"version\": 1,\n"), 0U);
    const auto lines = std::count(text.begin(), text.end(), '\n');
    // The 12 fixed lines are the two outer braces, format, version, player, selected, and an
    // opening and a closing line for each of the three lists. This count holds only when no list
    // is empty, and it includes a line end after the last brace.
    EXPECT_EQ(lines, 12 + world.trees.size() + world.blocks.size() + world.inventory.size());
}

// One row of the table: name labels a failure, and message is the whole text of the error,
// including its "line N: " prefix where the refusal has one.
struct BadText {
    const char* name;
    std::string text;
    std::string message;
};

std::vector<BadText> bad_texts() {
    const std::string good = format_world(small_world());
    const auto with = [&good](const std::string& from, const std::string& to) { return replaced(good, from, to); };
    WorldRecord crowded = small_world();
    crowded.trees.assign(world_limits::max_trees + 1, small_world().trees[0]);
    WorldRecord overfull = fullest_world();
    overfull.blocks.push_back({0, 0, "log"});
    return {
        {"empty", "", "the file is empty"},
        {"blank", " \n\n ", "the file is empty"},
        {"garbage",
         "\x7f"
         "ELF\x01\x02",
         "line 1: not JSON: syntax error while parsing value - invalid literal; last read: '\\x7F'"},
        {"text", "hello\nworld",
         "line 1: not JSON: syntax error while parsing value - invalid literal; last read: 'h'"},
        {"bad UTF-8", with("\"log\"", "\"l\xff\""),
         "line 15: not JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: "
         "'\"l\\xFF'"},
        {"huge number", with("960.0", "1e400"), "line 4: not JSON: number overflow parsing '1e400'"},
        {"a list", "[1, 2]\n", "line 1: this is not a Glimmet world: the file must hold one JSON object"},
        {"another shape", "{\"name\": \"meadow\"}",
         "line 1: this is not a Glimmet world: \"format\" must be \"glimmet-world\""},
        {"other format", with("glimmet-world", "glimmet-save"),
         "line 2: this is not a Glimmet world: \"format\" must be \"glimmet-world\""},
        {"newer version", with("\"version\": 1", "\"version\": 2"),
         "line 3: version 2 is newer than this game reads (1): a newer Glimmet wrote it"},
        {"version 0", with("\"version\": 1", "\"version\": 0"), "line 3: version 0 is not one this game reads (1)"},
        {"version text", with("\"version\": 1", "\"version\": \"1\""), "line 3: \"version\" must be a whole number"},
        {"unknown field", with("\"selected\"", "\"chosen\": 1, \"selected\""),
         "line 5: the world: unknown field \"chosen\""},
        {"twice a key", with("\"y\":540.0", "\"y\":540.0,\"y\":1.0"), "line 4: \"y\" is given twice in one object"},
        {"trees renamed", with("\"trees\"", "\"forest\""), "line 10: the world: unknown field \"forest\""},
        {"no trees", replaced(format_world(WorldRecord{}), "  \"trees\": [],\n", ""),
         "line 1: the world: \"trees\" is missing"},
        {"trees not a list", replaced(format_world(WorldRecord{}), "\"trees\": []", "\"trees\": {}"),
         "line 7: \"trees\" must be a list"},
        {"too many trees", format_world(crowded), "line 10: \"trees\" holds 31 trees, more than the 30 a meadow grows"},
        {"tree not an object",
         with("{\"x\":200,\"y\":450,\"scale\":70,\"image\":\"3.png\",\"flip\":1,\"health\":40}", "[200, 450]"),
         "line 12: tree 2 must be an object"},
        {"tree field missing", with("\"flip\":1,", ""), "line 12: tree 2: \"flip\" is missing"},
        {"tree far right", with("\"x\":100", "\"x\":3841"), "line 11: tree 1: x must be an integer -1920..3840"},
        {"tree far up", with("\"y\":400", "\"y\":-1081"), "line 11: tree 1: y must be an integer -1080..2160"},
        {"tree x a fraction", with("\"x\":100", "\"x\":100.5"), "line 11: tree 1: x must be an integer -1920..3840"},
        {"tree too small", with("\"scale\":60", "\"scale\":15"), "line 11: tree 1: scale must be an integer 16..256"},
        {"tree too big", with("\"scale\":60", "\"scale\":257"), "line 11: tree 1: scale must be an integer 16..256"},
        {"unknown tree image", with("3.png", "9.png"),
         "line 12: tree 2: \"9.png\" is not a tree image of the asset folder (1.png, 2.png, 3.png)"},
        {"image by index", with("\"3.png\"", "3"),
         "line 12: tree 2: image must be a text, one of: 1.png, 2.png, 3.png"},
        {"flip 2", with("\"flip\":1", "\"flip\":2"), "line 12: tree 2: flip must be an integer 0..1"},
        {"flip true", with("\"flip\":1", "\"flip\":true"), "line 12: tree 2: flip must be an integer 0..1"},
        {"felled tree", with("\"health\":40", "\"health\":0"), "line 12: tree 2: health must be an integer 1..100"},
        {"health over", with("\"health\":40", "\"health\":101"), "line 12: tree 2: health must be an integer 1..100"},
        {"health text", with("\"health\":40", "\"health\":\"40\""),
         "line 12: tree 2: health must be an integer 1..100"},
        {"health huge", with("\"health\":40", "\"health\":18446744073709551615"),
         "line 12: tree 2: health must be an integer 1..100"},
        {"player far away", with("960.0", "1e12"), "line 4: player: x must be a number from -1000000000 to 1000000000"},
        {"player y text", with("540.0", "\"540\""),
         "line 4: player: y must be a number from -1000000000 to 1000000000"},
        {"player not an object", with("{\"x\":960.0,\"y\":540.0}", "[960.0, 540.0]"),
         "line 4: player must be an object"},
        {"selected 10", with("\"selected\": 0", "\"selected\": 10"),
         "line 5: the world: selected must be an integer 0..9"},
        {"selected -1", with("\"selected\": 0", "\"selected\": -1"),
         "line 5: the world: selected must be an integer 0..9"},
        {"negative count", with("\"count\":1}", "\"count\":-1}"),
         "line 7: inventory entry 1: count must be an integer 0..1000000"},
        {"huge count", with("\"count\":1}", "\"count\":1000001}"),
         "line 7: inventory entry 1: count must be an integer 0..1000000"},
        {"unknown item", with("plank-top\",\"count", "stone\",\"count"),
         "line 8: inventory entry 2: \"stone\" is not an item of the asset folder (plank-bottom, plank-top, log)"},
        {"item twice", with("plank-top\",\"count", "plank-bottom\",\"count"),
         "line 8: inventory entry 2: \"plank-bottom\" is already in the inventory"},
        {"long unknown item", with("\"log\"", std::string(1, '"').append(100, 'w').append(1, '"')),
         std::string("line 15: block 1: \"")
             .append(40, 'w')
             .append("...\" is not an item of the asset folder (plank-bottom, plank-top, log)")},
        {"block off the grid", with("{\"x\":96,", "{\"x\":97,"),
         "line 15: block 1: x must be a multiple of 16 from -16 to 1904"},
        {"block right of the frame", with("{\"x\":96,", "{\"x\":1920,"),
         "line 15: block 1: x must be a multiple of 16 from -16 to 1904"},
        {"block above the frame", with("\"y\":96", "\"y\":-32"),
         "line 15: block 1: y must be a multiple of 16 from -16 to 1072"},
        {"block below the frame", with("\"y\":1072", "\"y\":1088"),
         "line 16: block 2: y must be a multiple of 16 from -16 to 1072"},
        {"two blocks on a cell", with("\"x\":-16,\"y\":1072", "\"x\":96,\"y\":96"),
         "line 16: block 2: the cell (96, 96) already holds block 1"},
        {"more blocks than cells", format_world(overfull),
         "line 43: \"blocks\" holds 8350 blocks, more than the 8349 cells of the grid"},
        {"blank with CR line ends", "\r\n\r\n\r", "the file is empty"},
        {"garbage after the world", good + "\n x",
         "line 20: not JSON: syntax error while parsing value - invalid literal; last read: 'x'; expected end of "
         "input"},
        {"a second object after the world", good + "{}",
         "line 19: not JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"NUL after the world", good + std::string(1, '\0') + "}garbage",
         "line 19: a NUL byte, which no world holds (a damaged file?)"},
        {"NUL in a name", with("\"trees\"", std::string("\"tr\0ees\"", 8)),
         "line 10: a NUL byte, which no world holds (a damaged file?)"},
        {"version past 2^64", with("\"version\": 1", "\"version\": 18446744073709551616"),
         "line 3: version 1.8446744073709552e+19 is newer than this game reads (1): a newer Glimmet wrote it"},
        {"a word 1 MiB long", with("960.0", "t" + std::string(std::size_t{1} << 20, 'r')),
         "line 4: not JSON: syntax error while parsing value - invalid literal; last read: '\"x\":trr'"},
        {"a field name 1 MiB long",
         with("\"selected\"", "\"" + std::string(std::size_t{1} << 20, 'k') + "\": 1, \"selected\""),
         "line 5: the world: unknown field \"" + std::string(40, 'k') + "...\""},
        {"a number 1 MiB long", with("960.0", std::string(std::size_t{1} << 20, '9')),
         "line 4: not JSON: number overflow parsing '" + std::string(40, '9') + "...' (1048576 bytes)"},
        {"x past 2^63", with("\"x\":100", "\"x\":18446744073709551516"),
         "line 11: tree 1: x must be an integer -1920..3840"},
        {"count past 2^63", with("\"count\":1}", "\"count\":9223372036854775808}"),
         "line 7: inventory entry 1: count must be an integer 0..1000000"},
        {"player just past the limit", with("960.0", "1000000000.001"),
         "line 4: player: x must be a number from -1000000000 to 1000000000"},
        {"over 16 MiB by a byte", good + std::string(world_limits::max_file_bytes - good.size() + 1, ' '),
         "the file is over 16 MiB, larger than any world"},
        {"over 16 MiB", good + std::string(world_limits::max_file_bytes, ' '),
         "the file is over 16 MiB, larger than any world"},
    };
}

TEST(WorldFormat, LoadsTheWorldsAtTheEdgesOfItsLimits) {
    const std::string good = format_world(small_world());
    WorldRecord far = small_world();
    // The limit itself is allowed on both sides; the table of bad texts has the first step past
    // it, 1000000000.001.
    far.x = world_limits::player_limit;
    far.y = -world_limits::player_limit;
    EXPECT_EQ(parse_world(format_world(far), sample_rules()), far);
    // The padding fills the file to the limit exactly, and the row "over 16 MiB by a byte" adds
    // one space more. Together they pin the comparison: a size equal to the limit loads.
    const std::string exactly_16_mib = good + std::string(world_limits::max_file_bytes - good.size(), ' ');
    ASSERT_EQ(exactly_16_mib.size(), world_limits::max_file_bytes);
    EXPECT_EQ(parse_world(exactly_16_mib, sample_rules()), small_world());
}

TEST(WorldFormat, RefusesEachHostileTextAsItReadsIt) {
    for (const HostileWorld& bad : hostile_worlds()) {
        EXPECT_LE(bad.text.size(), world_limits::max_file_bytes) << bad.name;
        const std::string message = refusal(bad.text);
        EXPECT_EQ(message, bad.message) << bad.name;
        EXPECT_LE(message.size(), 300U) << bad.name;
    }
}

TEST(WorldFormat, RefusesEachBadTextInOneLineNamingWhereItIsWrong) {
    for (const BadText& bad : bad_texts()) {
        const std::string message = refusal(bad.text);
        EXPECT_EQ(message, bad.message) << bad.name;
        EXPECT_EQ(message.find('\n'), std::string::npos) << bad.name;
        EXPECT_LE(message.size(), 300U) << bad.name;
    }
}

// Another layout of the same JSON, each value on a line of its own, as a hand edit may leave it.
TEST(WorldFormat, NamesTheLineOfTheWrongValueInAnyLayout) {
    // pointer names the value to overwrite, and key is how the changed field looks in the dumped
    // text, which is used to find its line.
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* key;
        std::string message;
    };
    const std::vector<Case> cases{
        {"/trees/1/health", 0, "\"health\": 0", "tree 2: health must be an integer 1..100"},
        {"/blocks/0/item", "stone", "\"item\": \"stone\"",
         "block 1: \"stone\" is not an item of the asset folder (plank-bottom, plank-top, log)"},
        {"/player/y", "up", "\"y\": \"up\"", "player: y must be a number from -1000000000 to 1000000000"},
        {"/selected", 12, "\"selected\": 12", "the world: selected must be an integer 0..9"},
    };
    for (const Case& bad : cases) {
        // ordered_json keeps the fields in the order of the file, where plain json would sort them
        // by name.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(format_world(small_world()));
        // JSON pointers count from 0 and the messages from 1, so /trees/1/health is reported as
        // tree 2.
        json[nlohmann::ordered_json::json_pointer(bad.pointer)] = bad.value;
        const std::string text = json.dump(2);
        const auto before = text.substr(0, text.find(bad.key));
        // The expected line is worked out from the text itself: the line ends before the changed
        // field, plus one. The new values make each key unique in the dump, so the first match is
        // the right one.
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        EXPECT_EQ(refusal(text), "line " + std::to_string(line) + ": " + bad.message) << bad.pointer;
    }
}

// The shape's limit is on an object's fields, its values not counted again: an
// object of 16 fields where the player's x belongs reaches the reader, which
// names the wrong value; one of 17 does not.
TEST(WorldFormat, AnObjectOfSixteenFieldsIsReadAndOneOfSeventeenIsNot) {
    const std::string good = format_world(small_world());
    for (const int fields : {9, 16, 17}) {
        std::string x = "{\"a0\":0";
        for (int i = 1; i < fields; ++i) {
            x += ",\"a" + std::to_string(i) + "\":0";
        }
        const std::string message = refusal(replaced(good, "{\"x\":960.0,", "{\"x\":" + x + "},"));
        EXPECT_EQ(message, fields <= 16 ? "line 4: player: x must be a number from -1000000000 to 1000000000"
                                        : "line 4: an object holds more than 16 fields, more than any in a world");
    }
}

TEST(WorldFormat, RefusesTheFileCutShortAnywhere) {
    const std::string good = format_world(small_world());
    // Starts at 1 because an empty text has its own message. The last character is a line end, and
    // a file without it is still a whole world, so the longest cut also loses the closing brace.
    // Steps of 7 sample cuts inside names, numbers and strings as well as between them.
    for (std::size_t end = 1; end < good.size() - 1; end += 7) {
        const std::string cut = good.substr(0, end);
        const auto lines = 1 + std::count(cut.begin(), cut.end(), '\n');
        EXPECT_EQ(refusal(cut),
                  "line " + std::to_string(lines) + ": the file ends in the middle of the world (cut short?)")
            << end;
    }
}

TEST(WorldFormat, TheDocumentedExampleIsAGoodWorld) {
    // Reads the page in the docs folder beside the assets, so an example that no longer loads
    // fails the build's tests.
    const std::string doc = file_text(fs::path(GLIMMET_SOURCE_ASSETS).parent_path() / "docs" / "world-format.md");
    const std::size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its line end is 8 characters long, so the JSON runs from start + 8 up
    // to the next fence.
    const std::size_t end = doc.find("```", start + 8);
    const WorldRecord world = parse_world(doc.substr(start + 8, end - start - 8), sample_rules());
    EXPECT_EQ(world.inventory.back(), (std::pair<std::string, long long>("log", 10)));
    EXPECT_EQ(world.trees.size(), 2U);
}

}  // namespace
}  // namespace glimmet::testing
