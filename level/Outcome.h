#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zorvath {

// Either a value or one message saying why there is none. Content readers return it instead of
// throwing, so that a bad file becomes a message for the player.
template <typename T>
class Outcome {
public:
    Outcome(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    static Outcome failure(std::string message) { return Outcome(std::move(message), 0); }

    bool ok() const { return content_.index() == 0; }
    const T& value() const& { return std::get<0>(content_); }
    T& value() & { return std::get<0>(content_); }
    T&& value() && { return std::get<0>(std::move(content_)); }
    const std::string& error() const { return std::get<1>(content_); }

private:
    Outcome(std::string message, int) : content_(std::in_place_index<1>, std::move(message)) {}
    std::variant<T, std::string> content_;
};

}  // namespace zorvath
