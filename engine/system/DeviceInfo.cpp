/*
 * Describes the computer the game runs on, with each part replaceable by an override.
 */
#include "engine/system/DeviceInfo.h"

#include <fstream>

namespace zorvath::engine {

DeviceInfo DeviceInfo::desktop(const std::filesystem::path& productNameFile) {
    std::string model;
    // If the file cannot be read, `model` stays empty and ends up as "PC", as does a line of
    // blanks.
    std::getline(std::ifstream(productNameFile), model);
    const auto first = model.find_first_not_of(" \t\r");
    const auto last = model.find_last_not_of(" \t\r");
    model = first == std::string::npos ? "PC" : model.substr(first, last - first + 1);
    return {model, "Linux"};
}

DeviceInfo DeviceInfo::withOverrides(const std::optional<std::string>& modelOverride,
                                     const std::optional<std::string>& platformOverride) const {
    // An override that is present but empty still replaces the real value.
    return {modelOverride.value_or(model), platformOverride.value_or(platformName)};
}

}  // namespace zorvath::engine
