/*
 * Drives an engine without a window by scripted taps, waits and dumps, and checks the JSON and
 * exit statuses that come back. A test attaches shapes and listeners to a TestEngine on a
 * temporary folder, hands a script to its run, then parses the output, where a newline ends each
 * dump. Other tests call the script parser and the command-line parser directly and compare whole
 * error texts. The error log is shared by the process and not owned by an engine, so tests that
 * count errors clear it before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/SilentAudio.h"
#include "engine/runtime/HeadlessScript.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Options.h"
#include "engine/scene/Shapes.h"
#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

// A little scene with touch, timers, transitions and sound, whose state the dump shows.
void buildScene(TestEngine& t) {
    Engine& e = t.engine();
    auto box = Rect::create(100, 100);
    box->x = 200;
    box->y = 200;
    e.stage().root()->insert(box);
    // The listener and the dump section both outlive this function, so they share the counter
    // through a pointer and not through a local.
    auto taps = std::make_shared<int>(0);
    box->addTouchListener([&e, box, taps](TouchEvent& ev) {
        // Earlier phases are taken but do nothing, so a press and its release count as one tap.
        if (ev.phase != TouchPhase::Ended) return true;
        ++*taps;
        e.audio().playSound("click.mp3");
        TransitionSpec move;
        move.time = 300;
        // The target is worked out from where the box stands at the tap: the first tap sends it
        // from 200 to 250.
        move.x = box->x + 50;
        e.transitions().to(box, move);
        // The turn is left to a timer of no delay, so the dump shows 15 degrees only if the timers
        // have run by then.
        e.timers().performWithDelay(0, [box] { box->rotation += 15; });
        return true;
    });
    e.addDumpSection("box", [box, taps] {
        return nlohmann::json{{"x", box->x}, {"rotation", box->rotation}, {"taps", *taps}};
    });
}

// Runs one script twice and compares the whole output as text, so a value that changes from run to
// run, such as a real clock time or an address, would make it fail.
TEST(HeadlessRun, TheSameScriptGivesTheSameDumpEveryTime) {
    // The first wait is half of the 300 ms move, so the first dump catches the box on its way. The
    // last wait is longer than a whole move, so the second dump shows a scene at rest.
    const std::string script = "tap 200 200\nwait 150\ndump\ndrag 250 200 400 300 200\nwait 1000\ndump\n";
    std::string outputs[2];
    // Each pass gets its own folder and engine, so nothing the first run keeps can reach the
    // second.
    for (auto& out : outputs) {
        TempDir dir;
        TestEngine t(dir.path());
        buildScene(t);
        EXPECT_EQ(t.run(script), 0);
        out = t.output();
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // And the run really did something: one tap, the sound, the 0 ms timer and part of the move.
    const auto first = nlohmann::json::parse(outputs[0].substr(0, outputs[0].find('\n')));
    EXPECT_EQ(first["box"]["taps"], 1);
    EXPECT_EQ(first["box"]["rotation"], 15);
    // Only the bounds are checked, since the exact place at 150 ms depends on the easing and on
    // the frame steps.
    EXPECT_GT(first["box"]["x"].get<double>(), 200);
    EXPECT_LT(first["box"]["x"].get<double>(), 250);
    EXPECT_EQ(first["sounds"].size(), 1u);
}

TEST(HeadlessScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 10\njump 3", "line 2: unknown command \"jump\""},
        {"down 1 2", "line 1: \"down\" takes 3 number(s)"},
        {"tap x 2", "line 1: \"x\" is not a number"},
        {"key back sideways", "line 1: a key is \"down\" or \"up\""},
        {"screenshot", "line 1: \"screenshot\" takes one file name"},
        // Numbers that would overflow the frame count or an id, and waits beyond a day.
        {"wait 2e20", "line 1: a wait in ms lies between 0 and 86400000"},
        {"wait 86400001", "line 1: a wait in ms lies between 0 and 86400000"},
        {"wait -1", "line 1: a wait in ms lies between 0 and 86400000"},
        {"frames 1e19", "line 1: a number of frames lies between 0 and 5184000"},
        {"down 1e30 10 10", "line 1: a touch id lies between 0 and 1000000000"},
        {"drag 1 2 3 4 1e300", "line 1: a drag's time in ms lies between 0 and 86400000"},
        {"alert 1e19", "line 1: a button lies between 1 and 1000"},
        {"alert 0", "line 1: a button lies between 1 and 1000"},
        {"key nosuchkey", "line 1: \"nosuchkey\" is no key name"},
        {"key ctrl+", "line 1: \"ctrl+\" is no key name"},
        {"key Z", "line 1: \"Z\" is no key name"},
        {"wheel 1 1 1e6", "line 1: a number of wheel steps lies between -1000 and 1000"},
        {"pinch 1 1 0", "line 1: a pinch factor lies between 0.001 and 1000"},
        {"wait 1e999", "line 1: \"1e999\" is not a number"},
        {"close now", "line 1: \"close\" takes nothing"},
        {"pad", "line 1: \"pad\" takes connect, disconnect, a button or an axis"},
        {"pad z", "line 1: \"z\" is no gamepad button or axis"},
        {"pad a left", "line 1: a gamepad button is \"down\" or \"up\""},
        {"pad leftx 2", "line 1: an axis lies between -1 and 1"},
        {"pad lefttrigger", "line 1: \"pad\" takes 1 number(s)"},
        {"pad connect now", "line 1: \"pad connect\" takes nothing more"},
    };
    for (const auto& c : cases) {
        const ParsedScript p = parseScript(c.text);
        EXPECT_EQ(p.error, c.error) << c.text;
        // One bad line leaves no commands at all, not even the good ones before it, so a faulty
        // script can't be run in part.
        EXPECT_TRUE(p.commands.empty());
    }
    // These lines must all be taken. Among them are the largest wait and the largest number of
    // frames, which shows that both limits are themselves allowed.
    const ParsedScript ok =
        parseScript("# comment\n\nwait 10 # trailing\ndrag 1 2 3 4\nkey ctrl+z\nwait 86400000\nframes 5184000\n"
                    "key + down\nkey space\nkey back up\nalert 1\npad connect\npad a down\npad leftx -0.5\n"
                    "ctrl+wheel 1 1 2\nkey delete\nkey 7\nkey mouse-right\n");
    ASSERT_EQ(ok.error, "");
    // The comment line and the empty line make no command, so 16 remain and the drag has index 1.
    // It gives four numbers, and the parser adds the fifth.
    ASSERT_EQ(ok.commands.size(), 16u);
    EXPECT_EQ(ok.commands[1].numbers.back(), 250);  // default drag time
}

// JSON text has to be valid UTF-8, and nlohmann::json by default throws when it writes anything
// else. The box name, the key and the value are all broken here, and each bad byte turns into one
// U+FFFD: \xfe\xff gives two.
TEST(HeadlessRun, ADumpOfTextThatIsNotUtf8ShowsReplacementCharacters) {
    TempDir dir;
    TestEngine t(dir.path());
    Box box = t.engine().store().openBox("settings\xff");
    box.store("name\xc3", std::string("bad \xfe\xff bytes"));
    ASSERT_TRUE(box.save());
    EXPECT_EQ(t.run("dump\n"), 0);
    const auto dump = nlohmann::json::parse(t.output());
    EXPECT_EQ(dump["store"]["settings\xef\xbf\xbd"]["name\xef\xbf\xbd"], "bad \xef\xbf\xbd\xef\xbf\xbd bytes");
}

TEST(HeadlessRun, ADumpThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    TestEngine t(dir.path());
    // A stream without a buffer is in a failed state from the start, so each write to it fails.
    std::ostream closed(nullptr);
    Offscreen offscreen(kContentWidth, kContentHeight, ZORVATH_TEST_ASSETS_DIR, t.engine().fonts());
    // The driver is built by hand, in place of t.run, so that it writes to the closed stream.
    HeadlessDriver driver(t.engine(), offscreen, closed, {});
    // A script that writes nothing succeeds on the same stream, so the 1 below comes from the dump
    // and not from the stream alone.
    EXPECT_EQ(driver.run(parseScript("wait 10\n").commands), 0);
    EXPECT_EQ(driver.run(parseScript("dump\nwait 10\n").commands), 1);
}

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    TestEngine t(dir.path());
    const std::string picture = (dir / "shot.png").string();
    // The first picture must succeed, which shows that the 1 further down is due to the device and
    // not to the path or the command.
    EXPECT_EQ(t.run("screenshot " + picture + "\n"), 0);
    // On a full disk: a device that refuses every write for want of space.
    std::filesystem::remove(picture);
    // The old picture has to go first, because a link can't be made over an existing name. On
    // Linux /dev/full can be opened as usual and fails only when data is written, so a check of
    // the opening alone would not notice.
    std::filesystem::create_symlink("/dev/full", picture);
    EXPECT_EQ(t.run("screenshot " + picture + "\n"), 1);
}

TEST(ErrorLog, KeepsOnlyTheLatestErrors) {
    clearLoggedErrors();
    // Errors 0 to 4 are pushed out by the last five, so the oldest one kept is "error 5", while
    // the count goes on over all of them.
    for (size_t i = 0; i < kKeptErrors + 5; ++i) logError("error " + std::to_string(i));
    ASSERT_EQ(loggedErrors().size(), kKeptErrors);
    EXPECT_EQ(loggedErrors().front(), "error 5");
    EXPECT_EQ(loggedErrors().back(), "error " + std::to_string(kKeptErrors + 4));
    EXPECT_EQ(loggedErrorCount(), kKeptErrors + 5);
    clearLoggedErrors();
    EXPECT_EQ(loggedErrorCount(), 0u);
}

// A long session plays sounds and logs errors without end: the dump shows the latest of each and how many
// there were in all.
TEST(HeadlessRun, TheDumpKeepsTheLatestSoundsAndErrorsWithTheirCounts) {
    clearLoggedErrors();
    TempDir dir;
    TestEngine t(dir.path());
    auto button = Rect::create(100, 100);
    button->x = 200;
    button->y = 200;
    t.engine().stage().root()->insert(button);
    auto taps = std::make_shared<size_t>(0);
    button->addTouchListener([&t, taps](TouchEvent& ev) {
        if (ev.phase != TouchPhase::Ended) return true;
        ++*taps;
        t.engine().audio().playSound("click.mp3");
        return true;
    });
    for (size_t i = 0; i < kKeptErrors + 3; ++i) logError("error " + std::to_string(i));
    // Five plays more than the list can hold, so that some must be dropped.
    const size_t count = SilentAudio::kKeptCalls + 5;
    // The first dump comes after a single tap and notes the time of the very first play, to be
    // compared with the oldest one left at the end.
    std::string script = "tap 200 200\ndump\n";
    for (size_t i = 1; i < count; ++i) script += "tap 200 200\n";
    script += "dump\n";
    ASSERT_EQ(t.run(script), 0);
    const std::string out = t.output();
    const auto first = nlohmann::json::parse(out.substr(0, out.find('\n')));
    const auto last = nlohmann::json::parse(out.substr(out.find('\n') + 1));
    ASSERT_EQ(first["sounds"].size(), 1u);
    EXPECT_EQ(first["soundCount"], 1);

    // Checked before the sound figures, which would mean nothing if some of the taps had missed
    // the button.
    ASSERT_EQ(*taps, count);
    EXPECT_EQ(last["soundCount"], count);
    ASSERT_EQ(last["sounds"].size(), SilentAudio::kKeptCalls);
    // The earliest plays are the ones let go.
    EXPECT_GT(last["sounds"].front()["timeMs"].get<double>(), first["sounds"][0]["timeMs"].get<double>());
    // Numbering starts at 0, so the last of the kKeptErrors + 3 errors is number kKeptErrors + 2.
    EXPECT_EQ(last["errorCount"], kKeptErrors + 3);
    ASSERT_EQ(last["errors"].size(), kKeptErrors);
    EXPECT_EQ(last["errors"].back(), "error " + std::to_string(kKeptErrors + 2));
    clearLoggedErrors();
}

TEST(CommandLine, OptionsAndErrors) {
    const ParsedOptions good = parseOptions({"--size", "1280x800", "--device-model", "Kindle Fire", "--platform",
                                             "Android", "--mute", "--data-dir", "/tmp/x"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.options.width, 1280);
    EXPECT_EQ(good.options.height, 800);
    EXPECT_EQ(good.options.deviceModel, "Kindle Fire");
    EXPECT_TRUE(good.options.mute);
    EXPECT_EQ(good.options.pixelScale, 1);
    const ParsedOptions scaled = parseOptions({"--headless", "--script", "-", "--pixel-scale", "2"});
    ASSERT_EQ(scaled.error, "");
    EXPECT_EQ(scaled.options.pixelScale, 2);

    // A size that is well formed but refused, such as 10x10, gets the same message as a malformed
    // one. Options that depend on each other are tried with the other one left out.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--data-dir"}, "option --data-dir needs a value"},
        {{"--size", "12x"}, "--size wants WIDTHxHEIGHT, for example 1280x800, not \"12x\""},
        {{"--size", "10x10"}, "--size wants WIDTHxHEIGHT, for example 1280x800, not \"10x10\""},
        {{"--script", "a.txt"}, "--script needs --headless"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--headless", "--script", "-", "--pixel-scale", "3"}, "--pixel-scale wants 1 or 2, not \"3\""},
        {{"--pixel-scale", "2"}, "--pixel-scale needs --headless"},
        // Only options written in full and on their own are taken, and the first wrong word is named.
        {{"--he"}, "unknown option \"--he\""},
        {{"-hx"}, "unknown option \"-hx\""},
        {{"--size=1280x800"}, "unknown option \"--size=1280x800\""},
        {{"--mute=1"}, "unknown option \"--mute=1\""},
        {{"level.txt"}, "unknown option \"level.txt\""},
        {{"--mute", "--", "--debug"}, "unknown option \"--\""},
        {{"--bogus", "--data-dir"}, "unknown option \"--bogus\""},
        {{"--size", "12x", "--bogus"}, "--size wants WIDTHxHEIGHT, for example 1280x800, not \"12x\""},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error);
}

}  // namespace
}  // namespace zorvath::engine
