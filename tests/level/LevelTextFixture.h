#pragma once

#include <string>

namespace zorvath::testing {

// A level file assembled from its groups, each a valid default that a test replaces to show one
// thing. `extra` goes after the groups, for repeated or unknown groups.
struct LevelText {
    std::string ground = R"(<polygon points="0,700 1650,700 1650,960 0,960 "/>)";
    std::string material = R"(<g id="wood"><text>5</text></g>)";
    std::string king = R"(<circle cx="1200" cy="700"/>)";
    std::string queen = R"(<circle cx="1260" cy="700"/>)";
    std::string barbarian = R"(<circle cx="150" cy="690"/>)";
    std::string armory = R"(<circle name="rock" ximp="38" yimp="-21"/>)";
    std::string extra;

    std::string text() const {
        return "<svg>\n"
               "<g id=\"ground\">" + ground + "</g>\n"
               "<g id=\"material\">" + material + "</g>\n"
               "<g id=\"king\">" + king + "</g>\n"
               "<g id=\"queen\">" + queen + "</g>\n"
               "<g id=\"barbarian\">" + barbarian + "</g>\n"
               "<g id=\"armory\">" + armory + "</g>\n" +
               extra + "</svg>\n";
    }
};

}  // namespace zorvath::testing
