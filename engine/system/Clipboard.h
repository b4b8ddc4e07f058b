#pragma once

#include <string>

namespace zorvath::engine {

// The system's clipboard, for text the player carries between the game and other programs.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Empty when it holds no text.
    virtual std::string text() = 0;
    // False when the system refused it.
    virtual bool setText(const std::string& text) = 0;
};

// A clipboard of the run's own: headless runs and tests, where the dump shows it and a script sets it.
class MemoryClipboard : public Clipboard {
public:
    std::string text() override { return text_; }
    bool setText(const std::string& text) override {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

}  // namespace zorvath::engine
