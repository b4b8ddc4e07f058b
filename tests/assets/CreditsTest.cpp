/*
 * Keeps the credits in the CREDITS file in step with those drawn into the credits window's
 * picture. Each source is reduced to a list of strings and the lists are compared whole, so
 * wording, order and number must all match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorvath {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = ZORVATH_TEST_SOURCE_DIR;

// The space matters: "Art: someone" is a credit, a heading such as "Art:" is not.
bool isCredit(const std::string& line) { return line.find(": ") != std::string::npos; }

// The "who did what" lines that the credits window's picture is drawn with.
std::vector<std::string> creditsWindowLines() {
    std::ifstream in(kSource / "assets" / "manifest" / "screens.json");
    const json screens = json::parse(in, nullptr, false);
    std::vector<std::string> lines;
    if (!screens.is_array()) return lines;
    for (const json& entry : screens) {
        if (entry.value("name", "") != "CreditScreenBG.png") continue;
        for (const json& line : entry.value("lines", json::array())) {
            if (line.is_string() && isCredit(line.get<std::string>())) lines.push_back(line.get<std::string>());
        }
    }
    return lines;
}

// The first paragraph of CREDITS under its title.
std::vector<std::string> creditsFileLines() {
    std::ifstream in(kSource / "CREDITS");
    std::vector<std::string> lines;
    std::string line;
    std::getline(in, line);  // title
    std::getline(in, line);  // its underline
    while (std::getline(in, line) && line.empty()) {
    }
    // The loop above stops with the first filled line already read, so it is stored before the
    // next read.
    do {
        if (line.empty()) break;
        lines.push_back(line);
    } while (std::getline(in, line));
    return lines;
}

TEST(Credits, TheCreditsFileOpensWithTheCreditsWindowsLines) {
    const std::vector<std::string> window = creditsWindowLines();
    // Two empty lists would compare equal, so the window must first prove to have credits.
    ASSERT_GE(window.size(), 2u) << "no credits found in the credits window's picture";
    EXPECT_EQ(creditsFileLines(), window);
}

}  // namespace
}  // namespace zorvath
