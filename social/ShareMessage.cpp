/*
 * Builds the text and the action list that accompany a shared snapshot, with links from the
 * configuration.
 */
#include "social/ShareMessage.h"

#include <nlohmann/json.hpp>

namespace zorvath::social {

namespace {

constexpr std::string_view AMAZON_STORE_NAME = "Amazon Appstore";

}  // namespace

std::string ShareMessage(const Configuration& config, bool isAmazon) {
    std::string message = "I survived a barbarian zorvath assault!";
    // The Amazon case names its own store alone; otherwise both the Android and the iOS links are
    // listed.
    if (isAmazon) {
        message += "\n\nDownload Zorvath for " + std::string(AMAZON_STORE_NAME) + ":\n" + config.amzlink;
    } else {
        message += "\n\nDownload Zorvath for Android:\n" + config.andlink;
        message += "\n\nDownload Zorvath for iPhone and iPad:\n" + config.ioslink;
    }
    message += "\n\nBarbarians are invading your kingdom! "
               "Save your king and queen by building a castle to protect them.";
    return message;
}

std::string ShareActions(const Configuration& config) {
    // The nested braces make an array of one object, returned as JSON text.
    return nlohmann::json::array({{{"name", "Official Facebook Page"}, {"link", config.gameFBPage}}}).dump();
}

}  // namespace zorvath::social
