/*
 * Feeds level documents as SVG text to SVGParser and checks either the resulting LevelData or the
 * wording of the error. Tests of accepted input pass a LevelText, whose fields each stand for the
 * content of one group, through parse and parseOk. Point lists are also tested alone through
 * ParsePoints, in one table of accepted and one of refused texts. Refused levels go through the
 * BadLevel table, which with and without fill by changing one group of the default level. The line
 * numbers expected in messages depend on the layout of that default text, so a change to LevelText
 * can break cases here.
 */
#include "level/SVGParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/LevelDataJson.h"
#include "tests/level/LevelTextFixture.h"

namespace zorvath {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::LevelText;

// The second argument supplies the name that error messages begin with; no file is opened under
// it, because the content comes from level.text().
Outcome<LevelData> parse(const LevelText& level) { return SVGParser::parseSVGText(level.text(), "Scene07.svg"); }

// Records a failure and hands back an empty record instead of stopping, since the ASSERT macros
// need a function returning void. The calling test goes on after a failure, so later mismatches
// can be mere results of the first one.
LevelData parseOk(const LevelText& level) {
    Outcome<LevelData> outcome = parse(level);
    if (!outcome.ok()) ADD_FAILURE() << outcome.error();
    return outcome.ok() ? outcome.value() : LevelData{};
}

// One text for ParsePoints and the pairs it must yield. The label doubles as the test name suffix,
// so it must be unique in its table and hold only letters, digits or underscores.
struct PointsCase {
    const char* label;
    // GoogleTest finds this by argument lookup and prints the label for a failing parameter, where
    // it would otherwise dump the bytes of the struct.
    friend void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.label; }
    const char* points;
    std::vector<LevelPoint> expected;  // without the closing copy
};

class PointsText : public ::testing::TestWithParam<PointsCase> {};

// Each text here must succeed, even when it yields no pair at all. An empty list is therefore a
// valid outcome of ParsePoints, and it is the ground reader that turns it into an error, as the
// GroundWithoutPairs case shows.
TEST_P(PointsText, ReadsPairsFollowedByASpace) {
    const PointsCase& c = GetParam();
    Outcome<std::vector<LevelPoint>> points = SVGParser::ParsePoints(c.points);
    ASSERT_TRUE(points.ok()) << points.error();
    EXPECT_EQ(points.value(), c.expected);
}

// The space after y is what completes a pair: in "10,20 30,40\n" the second y never meets one, so
// only {10, 20} comes back. Text that does not form a pair is passed over without an error when no
// digit starts the number. In "1,a 2,3 " the comma after 1 is followed by a letter, so that start
// is dropped and reading resumes at 2,3; "1,.5 " ends with nothing for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Level, PointsText,
    ::testing::Values(
        PointsCase{"ThreePairsEachWithASpace", "10,20 30,40 50,60 ", {{10, 20}, {30, 40}, {50, 60}}},
        PointsCase{"LastPairWithoutSpaceIsNotRead", "10,20 30,40 50,60", {{10, 20}, {30, 40}}},
        PointsCase{"SignsAndFractions", "-5.5,3 7,-2.25 ", {{-5.5, 3}, {7, -2.25}}},
        PointsCase{"LineBreakAfterASpaceIsJunk", "10,20 \n30,40 ", {{10, 20}, {30, 40}}},
        PointsCase{"LineBreakAsLastSeparatorDropsThePair", "10,20 30,40\n", {{10, 20}}},
        PointsCase{"LeadingJunkWithoutDigitsSkipped", "M L\t 10,20 30,40 ", {{10, 20}, {30, 40}}},
        PointsCase{"SeveralSpacesBetweenPairs", "10,20    30,40 ", {{10, 20}, {30, 40}}},
        PointsCase{"JunkBeforeACommaWithoutNumberSkipped", "1,a 2,3 ", {{2, 3}}},
        PointsCase{"Exponents", "1e2,5E-1 ", {{100, 0.5}}},
        PointsCase{"YMustStartWithADigit", "1,.5 ", {}},
        PointsCase{"LoneNumberGivesNoPair", "42 ", {}},
        PointsCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The counterpart of PointsCase for texts that must fail; fault is a part of the message that
// quotes the coordinate exactly as it was cut out of the text.
struct BadPointsCase {
    const char* label;
    friend void PrintTo(const BadPointsCase& c, std::ostream* os) { *os << c.label; }
    const char* points;
    const char* fault;
};

class BadPointsText : public ::testing::TestWithParam<BadPointsCase> {};

// The success check must be an ASSERT, because error() is read right after it and makes sense only
// for a failed outcome.
TEST_P(BadPointsText, NamesThePairThatIsNoNumber) {
    const BadPointsCase& c = GetParam();
    Outcome<std::vector<LevelPoint>> points = SVGParser::ParsePoints(c.points);
    ASSERT_FALSE(points.ok());
    EXPECT_THAT(points.error(), HasSubstr(c.fault));
}

// These fail because x runs from its first digit to the next comma and y from there to the next
// space, whatever lies between. In "10, 20 30,40 " the blank after the first comma prevents a
// pair, so the next x starts at 20 and reaches the second comma as "20 30". In "1,2,3 " x is 1 and
// y takes the rest up to the space, "2,3".
INSTANTIATE_TEST_SUITE_P(
    Level, BadPointsText,
    ::testing::Values(
        // A line break or tab is no separator, so y runs on to the next space.
        BadPointsCase{"LineBreakIsNoSeparator", "10,20\n30,40 50,60 ", "y \"20\n30,40\" is not a number"},
        BadPointsCase{"TabIsNoSeparator", "10,20\t30,40 ", "y \"20\t30,40\" is not a number"},
        BadPointsCase{"BlankAfterCommaJoinsTwoPairs", "10, 20 30,40 ", "x \"20 30\" is not a number"},
        BadPointsCase{"JunkWithDigitsBeforeFirstPair", "a1 10,20 ", "x \"1 10\" is not a number"},
        BadPointsCase{"LetterInX", "1x,2 ", "x \"1x\" is not a number"},
        BadPointsCase{"ThirdCoordinate", "1,2,3 ", "y \"2,3\" is not a number"}),
    [](const auto& info) { return std::string(info.param.label); });

// Two points are enough for a ground, and a path element is read like a polygon, from its points
// attribute. The box takes the smallest and largest coordinates with y growing downwards: for
// (-5.5, 3) and (7, -2.25) top is -2.25 and bottom is 3, whichever point came first.
TEST(SVGParser, GroundPolygonGetsClosingCopyAndBox) {
    LevelText level;
    level.ground = R"(<polygon points="10,20 30,40 50,60 "/><path points="-5.5,3 7,-2.25 "/>)";
    const LevelData data = parseOk(level);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(data.grounds.size(), 2u);
    const GroundPolygon& first = data.grounds[0];
    EXPECT_EQ(first.points, (std::vector<LevelPoint>{{10, 20}, {30, 40}, {50, 60}, {10, 20}}));
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(first.top, 20);
    EXPECT_EQ(first.right, 50);
    EXPECT_EQ(first.bottom, 60);
    const GroundPolygon& second = data.grounds[1];
    EXPECT_EQ(second.points, (std::vector<LevelPoint>{{-5.5, 3}, {7, -2.25}, {-5.5, 3}}));
    EXPECT_EQ(second.left, -5.5);
    EXPECT_EQ(second.top, -2.25);
    EXPECT_EQ(second.right, 7);
    EXPECT_EQ(second.bottom, 3);
}

// The ground group has to exist but may have no children, unlike queen and armory, for which the
// BadLevel table expects an error when they are empty.
TEST(SVGParser, EmptyGroundGroupGivesNoPolygons) {
    LevelText level;
    level.ground = "";
    EXPECT_TRUE(parseOk(level).grounds.empty());
}

// Walks through the ways a count can be found or left out. For stone, the rect has no text, so the
// first text child is used: " 6 " is trimmed to 6 and the later 9 is ignored. Groups without a
// known id are passed over without an error, and a negative count such as -2 is kept.
TEST(SVGParser, MaterialCountsComeFromFirstChildWithText) {
    LevelText level;
    level.material =
        R"(<g id="wood"><text>12</text></g>)"
        R"(<g id="stone"><rect/><text> 6 </text><text>9</text></g>)"  // first child holding text counts
        R"(<g id="mud"><rect/></g>)"                                  // no text: stays -1
        R"(<g id="column"><text><tspan>4</tspan></text></g>)"         // the count must be the child's own text
        R"(<g id="Arch"><text>2</text></g>)"                          // ids match case and all
        R"(<g><text>3</text></g>)"
        R"(<g id="ropes"><text>-2</text></g>)";
    const LevelData data = parseOk(level);
    // Starts from the default counts, so the comparison also proves that mud, column and arch were
    // left alone by the groups that look similar.
    MaterialCounts expected;
    expected.nWood = 12;
    expected.nStoneBlocks = 6;
    expected.nRopes = -2;
    // The cast narrows the comparison to the count part of the record; the default grounds and
    // figures in the level play no role.
    EXPECT_EQ(static_cast<const MaterialCounts&>(data), expected);
}

// The content of extra comes after the default groups, so each group in it is the second one with
// its id. Replacing means starting afresh and not merging: wood and stone go back to their
// defaults, and the default king at (1200, 700) is gone. The same rule makes a later empty king
// group an error even though a good one came before it.
TEST(SVGParser, LaterGroupReplacesEarlierOne) {
    LevelText level;
    level.material = R"(<g id="wood"><text>12</text></g><g id="stone"><text>3</text></g>)";
    level.extra =
        R"(<g id="material"><g id="barrel"><text>2</text></g></g>)"
        R"(<g id="armory"><circle name="bomb" ximp="1" yimp="2"/><circle name="cow" ximp="3" yimp="4"/></g>)"
        R"(<g id="king"><circle cx="5" cy="6"/><circle cx="7" cy="8"/></g>)";
    const LevelData data = parseOk(level);
    MaterialCounts expected;
    expected.nBarrels = 2;  // all eight counts are replaced, not only the ones named again
    EXPECT_EQ(static_cast<const MaterialCounts&>(data), expected);
    EXPECT_EQ(data.armory, (std::vector<ArmoryEntry>{{"bomb", 1, 2, 1}, {"cow", 3, 4, 1}}));
    EXPECT_EQ(data.king, (std::vector<LevelPoint>{{5, 6}, {7, 8}}));
}

// Order matters because the entries are compared as a list. Numbers may carry a plus sign, an
// exponent and surrounding blanks, so " -1e1 " gives -10, and a missing split becomes 1.
TEST(SVGParser, ArmoryEntriesInOrderWithSplitDefault) {
    LevelText level;
    level.armory = R"(<circle name="bigrock" ximp="40.5" yimp="-20" split="4"/>)"
                   R"(<circle name="chicken" ximp="+12" yimp=" -1e1 "/>)";
    EXPECT_EQ(parseOk(level).armory,
              (std::vector<ArmoryEntry>{{"bigrock", 40.5, -20, 4}, {"chicken", 12, -10, 1}}));
}

// The king and queen points come from the default level text. An optional group has two distinct
// states: noble is present without children and gives an empty list, while soldier is absent and
// gives no value. Code that reads these fields has to tell the two apart.
TEST(SVGParser, FiguresAndOptionalGroups) {
    LevelText level;
    level.barbarian = R"(<circle cx="150" cy="690"/><circle cx="1" cy="2"/>)";
    level.extra = R"(<layer id="noble"></layer>)";  // the element's name is not looked at
    const LevelData data = parseOk(level);
    EXPECT_EQ(data.king, (std::vector<LevelPoint>{{1200, 700}}));
    EXPECT_EQ(data.queen, (std::vector<LevelPoint>{{1260, 700}}));
    EXPECT_EQ(data.barbarian, (std::vector<LevelPoint>{{150, 690}, {1, 2}}));
    ASSERT_TRUE(data.noble.has_value());
    EXPECT_TRUE(data.noble->empty());
    EXPECT_FALSE(data.soldier.has_value());
}

// Compares the whole record through its JSON form, so a stray effect on whichever field is written
// there shows up without listing the fields. The ids come close to real ones, "Ground" and
// "kings", and the nested king would move the figure to (9, 9) if groups were searched at depth.
TEST(SVGParser, UnknownRootChildrenLeaveTheRecordUnchanged) {
    const auto plain = levelDataToJson(parseOk(LevelText{}));
    LevelText level;
    level.extra = R"(<image id="image" href="Scene07.png"/>)"
                  R"(<g id="Ground"><polygon points="1,1 2,2 3,1 "/></g>)"
                  R"(<g id="kings"><circle cx="1" cy="1"/></g>)"
                  R"(<g><g id="king"><circle cx="9" cy="9"/></g></g>)"  // only direct children are groups
                  R"(<desc>not a group</desc>)";
    EXPECT_EQ(levelDataToJson(parseOk(level)), plain);
}

// Covers the path from disk to record with one complete level. The directory macro must expand to
// a string literal, as it is joined to the path next to it at compile time.
TEST(SVGParser, ReadsTheSampleLevelFile) {
    Outcome<LevelData> level = SVGParser::parseSVG(ZORVATH_TEST_SOURCE_DIR "/tests/level/fixtures/sample_level.svg");
    ASSERT_TRUE(level.ok()) << level.error();
    const LevelData& data = level.value();
    ASSERT_EQ(data.grounds.size(), 2u);
    // The size includes the closing copy of the first point.
    EXPECT_EQ(data.grounds[0].points.size(), 8u);
    EXPECT_EQ(data.nWood, 12);
    // A material that the file gives no count for keeps -1, which differs from a count of zero.
    EXPECT_EQ(data.nBarrels, -1);
    EXPECT_EQ(data.soldier->size(), 2u);
    EXPECT_FALSE(data.noble.has_value());
    ASSERT_EQ(data.armory.size(), 4u);
    EXPECT_EQ(data.armory[0], (ArmoryEntry{"rock", 38, -21, 3}));
}

// The message has to carry the file name and the reason given by the system, here for a path that
// does not exist.
TEST(SVGParser, MissingFileIsAnError) {
    Outcome<LevelData> level = SVGParser::parseSVG("/nonexistent/Scene09.svg");
    ASSERT_FALSE(level.ok());
    EXPECT_THAT(level.error(), AllOf(HasSubstr("Scene09.svg: "), HasSubstr("cannot read"), HasSubstr("No such file")));
}

// A level text that must be refused. It owns its string because the texts are put together while
// the table is built, from temporaries that are gone by the time the tests run.
struct BadLevelCase {
    const char* label;
    friend void PrintTo(const BadLevelCase& c, std::ostream* os) { *os << c.label; }
    std::string text;
    std::vector<std::string> says;  // each must be in the message, which also names the file
};

// Swaps the content of one group of the default level, chosen by member pointer so that a single
// helper serves them all. The surrounding group element stays, so an empty content gives an empty
// group, not a missing one.
LevelText with(std::string LevelText::*group, std::string content) {
    LevelText level;
    level.*group = std::move(content);
    return level;
}

// Cuts a group out together with its element, by removing everything from its opening tag through
// the end of that line. This works only while the default text keeps each group on one line and
// writes the tag exactly as <g id="...">. The id must occur there, as erase throws
// std::out_of_range for a position that was not found. Later groups move up a line, which is why
// the cases built with this expect no line number.
std::string without(const char* id) {
    std::string text = LevelText{}.text();
    const std::string open = "<g id=\"" + std::string(id) + "\">";
    const std::size_t from = text.find(open);
    const std::size_t lineEnd = text.find('\n', from);
    return text.erase(from, lineEnd + 1 - from);
}

// Apart from NotXml, EmptyFile and TooLarge, each case is the default level changed in one place,
// so the fault named in the message cannot be mistaken for another.
class BadLevel : public ::testing::TestWithParam<BadLevelCase> {};

TEST_P(BadLevel, DoesNotLoadAndSaysWhy) {
    const BadLevelCase& c = GetParam();
    Outcome<LevelData> level = SVGParser::parseSVGText(c.text, "Scene07.svg");
    ASSERT_FALSE(level.ok());
    EXPECT_THAT(level.error(), ::testing::StartsWith("Scene07.svg"));
    // The parts are matched literally, including how numbers are shown. A ground point is printed
    // from its parsed value, so 1e308,700 appears as "1e+308,700.0", while an attribute is quoted
    // as written, "1e308".
    for (const std::string& part : c.says) EXPECT_THAT(level.error(), HasSubstr(part));
}

// The default level puts each group on a line of its own: ground 2, material 3, king 4, queen 5,
// barbarian 6, armory 7.
INSTANTIATE_TEST_SUITE_P(
    Level, BadLevel,
    ::testing::Values(
        BadLevelCase{"NotXml", "<svg><g id=\"ground\"></svg>", {"not a valid XML document", "line 1"}},
        BadLevelCase{"EmptyFile", "", {"not a valid XML document"}},
        BadLevelCase{"NoGround", without("ground"), {"the group \"ground\" is missing"}},
        BadLevelCase{"NoMaterial", without("material"), {"the group \"material\" is missing"}},
        BadLevelCase{"NoKing", without("king"), {"the group \"king\" is missing"}},
        BadLevelCase{"NoQueen", without("queen"), {"the group \"queen\" is missing"}},
        BadLevelCase{"NoBarbarian", without("barbarian"), {"the group \"barbarian\" is missing"}},
        BadLevelCase{"NoArmory", without("armory"), {"the group \"armory\" is missing"}},
        BadLevelCase{"EmptyQueen", with(&LevelText::queen, "").text(),
                     {"<g id=\"queen\"> at line 5", "the group \"queen\" is empty"}},
        BadLevelCase{"EmptyArmory", with(&LevelText::armory, "").text(),
                     {"<g id=\"armory\"> at line 7", "the group \"armory\" is empty"}},
        BadLevelCase{"EmptyKingReplacesGoodOne",
                     [] { LevelText l; l.extra = "<g id=\"king\"/>\n"; return l.text(); }(),
                     {"<g id=\"king\"> at line 8", "is empty"}},
        BadLevelCase{"GroundWithoutPoints", with(&LevelText::ground, "<polygon id=\"hill\"/>").text(),
                     {"group \"ground\"", "<polygon id=\"hill\"> at line 2", "attribute \"points\" is missing"}},
        BadLevelCase{"GroundWithoutPairs", with(&LevelText::ground, "<polygon points=\"42 \"/>").text(),
                     {"<polygon> at line 2", "hold no \"x,y\" pair"}},
        BadLevelCase{"GroundPairNotANumber", with(&LevelText::ground, "<polygon points=\"1,2 3,4y \"/>").text(),
                     {"<polygon> at line 2", "y \"4y\" is not a number"}},
        BadLevelCase{"CountNotANumber", with(&LevelText::material, "<g id=\"stone\"><text>six</text></g>").text(),
                     {"group \"material\"", "<g id=\"stone\"> at line 3", "count \"six\" is not a whole number"}},
        BadLevelCase{"CountTooLarge", with(&LevelText::material, "<g id=\"wood\"><text>10001</text></g>").text(),
                     {"<g id=\"wood\">", "count \"10001\" is not between -10000 and 10000"}},
        BadLevelCase{"CountTooNegative", with(&LevelText::material, "<g id=\"stone\"><text>-20000</text></g>").text(),
                     {"<g id=\"stone\">", "count \"-20000\" is not between -10000 and 10000"}},
        BadLevelCase{"CountNotWhole", with(&LevelText::material, "<g id=\"mud\"><text>2.5</text></g>").text(),
                     {"<g id=\"mud\">", "count \"2.5\" is not a whole number"}},
        BadLevelCase{"FigureWithoutCx", with(&LevelText::king, "<circle id=\"k\" cy=\"1\"/>").text(),
                     {"group \"king\"", "<circle id=\"k\"> at line 4", "attribute \"cx\" is missing"}},
        BadLevelCase{"FigureCyNotANumber", with(&LevelText::barbarian, "<circle cx=\"1\" cy=\"0x10\"/>").text(),
                     {"group \"barbarian\"", "attribute \"cy\" is not a number: \"0x10\""}},
        BadLevelCase{"ProjectileWithoutName", with(&LevelText::armory, "<circle ximp=\"1\" yimp=\"2\"/>").text(),
                     {"<circle> at line 7", "attribute \"name\" is missing"}},
        BadLevelCase{"UnknownProjectile", with(&LevelText::armory, "<circle name=\"Rock\" ximp=\"1\" yimp=\"2\"/>").text(),
                     {"projectile \"Rock\" is none of rock, bigrock, cow, chicken, sticky, bomb"}},
        BadLevelCase{"ProjectileWithoutXimp", with(&LevelText::armory, "<circle name=\"cow\" yimp=\"2\"/>").text(),
                     {"attribute \"ximp\" is missing"}},
        BadLevelCase{"YimpNotANumber", with(&LevelText::armory, "<circle name=\"cow\" ximp=\"1\" yimp=\"inf\"/>").text(),
                     {"attribute \"yimp\" is not a number: \"inf\""}},
        BadLevelCase{"SplitZero", with(&LevelText::armory, "<circle name=\"rock\" ximp=\"1\" yimp=\"2\" split=\"0\"/>").text(),
                     {"attribute \"split\" is not a whole number from 1 to 20: \"0\""}},
        BadLevelCase{"SplitFraction", with(&LevelText::armory, "<circle name=\"rock\" ximp=\"1\" yimp=\"2\" split=\"1.5\"/>").text(),
                     {"attribute \"split\""}},
        // Numbers a double holds but the game cannot simulate: each refused where it enters, named with its value.
        BadLevelCase{"GroundBeyondTheWorld", with(&LevelText::ground, "<polygon points=\"0,700 1e308,700 0,960 \"/>").text(),
                     {"group \"ground\"", "<polygon> at line 2",
                      "point \"1e+308,700.0\" is outside the range the game can simulate, -10000 to 10000"}},
        BadLevelCase{"KingBeyondTheWorld", with(&LevelText::king, "<circle cx=\"1200\" cy=\"-1e308\"/>").text(),
                     {"group \"king\"", "<circle> at line 4",
                      "attribute \"cy\" \"-1e308\" is outside the range the game can simulate, -10000 to 10000"}},
        BadLevelCase{"CampBeyondTheWorld", with(&LevelText::barbarian, "<circle cx=\"1e308\" cy=\"690\"/>").text(),
                     {"group \"barbarian\"", "attribute \"cx\" \"1e308\" is outside the range"}},
        BadLevelCase{"JustBeyondTheWorld", with(&LevelText::queen, "<circle cx=\"10000.5\" cy=\"700\"/>").text(),
                     {"attribute \"cx\" \"10000.5\" is outside the range"}},
        BadLevelCase{"ImpulseBeyondTheRange", with(&LevelText::armory, "<circle name=\"cow\" ximp=\"1e30\" yimp=\"2\"/>").text(),
                     {"group \"armory\"", "attribute \"ximp\" \"1e30\" is outside the range the game can simulate, -1000 to 1000"}},
        BadLevelCase{"TooManyKings", with(&LevelText::king, [] {
                         std::string kings;
                         // One more than the 50 figures a group may hold; each circle is valid by
                         // itself, so only the number of them can be refused.
                         for (int i = 0; i < 51; ++i) kings += "<circle cx=\"1200\" cy=\"700\"/>";
                         return kings;
                     }()).text(),
                     {"group \"king\"", "more than 50 figures in the group"}},
        BadLevelCase{"TooManyShots", with(&LevelText::armory, [] {
                         std::string shots;
                         // One past the limit of 100 projectiles, again with entries that would
                         // each be accepted alone.
                         for (int i = 0; i < 101; ++i) shots += "<circle name=\"rock\" ximp=\"1\" yimp=\"2\"/>";
                         return shots;
                     }()).text(),
                     {"group \"armory\"", "more than 100 projectiles in the group"}},
        BadLevelCase{"TooManyGroundPoints", with(&LevelText::ground, [] {
                         std::string points;
                         // Makes 2001 pairs, one over the limit. The remainder keeps x between 0
                         // and 1649, the last pair being 350,700, so every point is inside the
                         // world range. The trailing space is needed for the last pair to be read
                         // and counted.
                         for (int i = 0; i < 2001; ++i) points += std::to_string(i % 1650) + ",700 ";
                         return "<polygon points=\"" + points + "\"/>";
                     }()).text(),
                     {"the ground polygons hold more than 2000 points"}},
        BadLevelCase{"TooManyElements", [] {
                         LevelText l;
                         // The default groups and the root add to these 10000 elements, which puts
                         // the total over the limit.
                         for (int i = 0; i < 10000; ++i) l.extra += "<a/>";
                         return l.text();
                     }(),
                     {"a document of more than 10000 elements"}},
        BadLevelCase{"NestedTooDeep", [] {
                         LevelText l;
                         for (int i = 0; i < 40; ++i) l.extra += "<a>";
                         for (int i = 0; i < 40; ++i) l.extra += "</a>";
                         return l.text();
                     }(),
                     {"a document of elements nested deeper than 32 levels (line 8)"}},
        BadLevelCase{"TooLarge", "<svg>" + std::string(4 * 1024 * 1024, ' ') + "</svg>",
                     {"a document larger than 4 MB"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The bad value is 501 characters long, yet the message must stay under 200. The expected ending
// of three dots and a quote shows that the value itself is shortened inside its quotes, so the
// rest of the message survives.
TEST(SVGParser, LongTextIsCutShortInMessages) {
    const std::string junk(500, 'z');
    Outcome<LevelData> level = parse(with(&LevelText::king, "<circle cx=\"1" + junk + "\" cy=\"1\"/>"));
    ASSERT_FALSE(level.ok());
    EXPECT_LT(level.error().size(), 200u) << level.error();
    EXPECT_THAT(level.error(), HasSubstr("...\""));
}

}  // namespace
}  // namespace zorvath
