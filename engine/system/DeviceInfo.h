#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorvath::engine {

struct DeviceInfo {
    std::string model;
    std::string platformName;

    // This computer: its model name as the firmware tells it ("PC" when it does not), on "Linux".
    static DeviceInfo desktop(
        const std::filesystem::path& productNameFile = "/sys/devices/virtual/dmi/id/product_name");

    // Lets a run pretend to be another device (--device-model, --platform).
    DeviceInfo withOverrides(const std::optional<std::string>& modelOverride,
                             const std::optional<std::string>& platformOverride) const;
};

}  // namespace zorvath::engine
