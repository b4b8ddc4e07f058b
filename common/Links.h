#pragma once

#include <string_view>

namespace zorvath {

// Store pages and the social page. Only ever handed to the system's browser.
constexpr std::string_view ioslink = "https://apps.apple.com/app/zorvath/id1000000001";
constexpr std::string_view andlink = "https://play.google.com/store/apps/details?id=com.zorvath.full";
constexpr std::string_view amzlink = "https://www.amazon.com/gp/mas/dl/android?p=com.zorvath.full";
constexpr std::string_view ioslinkLite = "https://apps.apple.com/app/zorvath-lite/id1000000002";
constexpr std::string_view andlinkLite = "https://play.google.com/store/apps/details?id=com.zorvath.lite";
constexpr std::string_view amzlinkLite = "https://www.amazon.com/gp/mas/dl/android?p=com.zorvath.lite";
constexpr std::string_view gameFBPage = "https://www.facebook.com/ZorvathGame";

}  // namespace zorvath
