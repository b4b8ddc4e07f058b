// zorvath-level check FILE.svg: prints the level record as JSON (exit 0) or what is wrong with
// the file (exit 1). Bad usage exits 2.
#include <iostream>
#include <string_view>

#include "level/LevelDataJson.h"
#include "level/SVGParser.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "check") {
        std::cerr << "usage: zorvath-level check FILE.svg\n";
        return 2;
    }
    zorvath::Outcome<zorvath::LevelData> level = zorvath::SVGParser::parseSVG(argv[2]);
    if (!level.ok()) {
        std::cerr << level.error() << "\n";
        return 1;
    }
    std::cout << zorvath::levelDataToJson(level.value()).dump(2) << "\n";
    return 0;
}
