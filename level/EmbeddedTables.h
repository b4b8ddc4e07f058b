#pragma once

#include <optional>
#include <string_view>

namespace zorvath {

// The text of level/tables/<stem>.json, compiled into the game so that the tables need no file
// at run time. The asset generator reads the same files.
std::optional<std::string_view> embeddedTableText(std::string_view stem);

}  // namespace zorvath
