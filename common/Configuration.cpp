/*
 * Overlays the entries of a parsed configuration file on the defaults of Configuration. A table
 * ties each accepted key to the member it sets, the check its value must pass and the words that
 * describe a fitting value. ReadConfiguration looks every entry up there and either assigns the
 * value or adds a message to the caller's list, so a bad line never stops the rest from being
 * read.
 */
#include "common/Configuration.h"

#include <array>
#include <string_view>

namespace zorvath {

namespace {

// A link goes to the system's browser as it stands: only web pages, never a file or an option.
bool isWebLink(const std::string& value) {
    const bool web = value.starts_with("https://") || value.starts_with("http://");
    return web && value.find_first_of(" \t") == std::string::npos;
}

// An id goes into web addresses as it stands.
bool isIdentifier(const std::string& value) {
    return !value.empty() && value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                     "0123456789-._~") == std::string::npos;
}

// The member pointer lets one loop fill any setting: a new one needs a string member in
// Configuration and a row in kKeys, whose stated size must grow with it.
struct ConfigKey {
    std::string_view name;
    std::string Configuration::*value;
    bool (*fits)(const std::string&);
    std::string_view expected;  // what a value must be, for the message
};

constexpr std::string_view kWebLink = "a web link starting with https:// or http://";

constexpr std::string_view kIdentifier = "letters, digits and \"-._~\" only";

constexpr std::array<ConfigKey, 13> kKeys{{
    {"ioslink", &Configuration::ioslink, isWebLink, kWebLink},
    {"andlink", &Configuration::andlink, isWebLink, kWebLink},
    {"amzlink", &Configuration::amzlink, isWebLink, kWebLink},
    {"ioslinkLite", &Configuration::ioslinkLite, isWebLink, kWebLink},
    {"andlinkLite", &Configuration::andlinkLite, isWebLink, kWebLink},
    {"amzlinkLite", &Configuration::amzlinkLite, isWebLink, kWebLink},
    {"gameFBPage", &Configuration::gameFBPage, isWebLink, kWebLink},
    {"gamePage", &Configuration::gamePage, isWebLink, kWebLink},
    {"facebookSite", &Configuration::facebookSite, isWebLink, kWebLink},
    {"facebookAuthorizeUrl", &Configuration::facebookAuthorizeUrl, isWebLink, kWebLink},
    {"facebookTokenUrl", &Configuration::facebookTokenUrl, isWebLink, kWebLink},
    {"facebookGraphUrl", &Configuration::facebookGraphUrl, isWebLink, kWebLink},
    {"facebookAppId", &Configuration::facebookAppId, isIdentifier, kIdentifier},
}};

}  // namespace

Configuration ReadConfiguration(const engine::ConfigFile& file, std::vector<std::string>& problems) {
    Configuration config;
    // The file's own problems go first, and whatever the caller's list already holds is kept.
    problems.insert(problems.end(), file.problems.begin(), file.problems.end());
    for (const engine::ConfigEntry& entry : file.entries) {
        const ConfigKey* key = nullptr;
        for (const ConfigKey& k : kKeys) {
            if (k.name == entry.key) key = &k;
        }
        if (key == nullptr) {
            problems.push_back(file.problemAt(entry, "\"" + entry.key + "\" is not a setting of Zorvath"));
        } else if (!key->fits(entry.value)) {
            problems.push_back(file.problemAt(entry, "\"" + entry.key + "\" must be " + std::string(key->expected) +
                                                         ", not \"" + entry.value + "\""));
        } else {
            // Reads as config.*(key->value), since -> binds tighter than .*. When a key is
            // repeated, the last fitting value wins; a later unfit one leaves the earlier value in
            // place.
            config.*key->value = entry.value;
        }
    }
    return config;
}

}  // namespace zorvath
