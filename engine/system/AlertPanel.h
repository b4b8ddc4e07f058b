#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/InputEvents.h"
#include "engine/scene/FocusRing.h"
#include "engine/scene/Group.h"
#include "engine/system/AlertQueue.h"
#include "engine/system/AlertStyle.h"

namespace zorvath::engine {

class FontLibrary;
class Stage;

// Shows the alert at the front of the queue as a modal panel over every screen, centred on the content
// area: the title, the message wrapped to the panel, and the buttons in a row. While it is up the rest of
// the screen takes no touch and the game no key: a focus ring starts on the first button, the arrows and Tab
// move it, Enter and Space choose the button it is on, Escape the last. The next alert of the queue follows once this one is answered.
class AlertPanel {
public:
    AlertPanel(AlertQueue& queue, Stage& stage, FontLibrary& fonts);
    ~AlertPanel();
    AlertPanel(const AlertPanel&) = delete;
    AlertPanel& operator=(const AlertPanel&) = delete;

    // An alert already on screen is drawn again in the new style.
    void setStyle(AlertStyle style);

    bool showing() const { return layer_ != nullptr; }
    // Every key while an alert is up, and the release of a key pressed while one was: true when consumed.
    bool key(const KeyEvent& event);

    // The panel on screen for the dump: null when none; else `title`, `lines` (the message as wrapped),
    // `messageSize`, the boxes `bounds` (the panel) and `messageBounds`, `buttons` (`label` and its box),
    // in content units, and `focus`, the label of the button the ring is on.
    nlohmann::json toJson() const;

private:
    struct Shown {
        std::string title;
        std::vector<std::string> lines;
        double messageSize = 0;
        DisplayPtr background;
        std::vector<DisplayPtr> lineTexts;
        std::vector<std::pair<std::string, DisplayPtr>> buttons;
    };
    void refresh();
    void build(const AlertQueue::Shown& alert);
    void layOutMessage(const std::string& message, Group& panel);

    AlertQueue& queue_;
    Stage& stage_;
    FontLibrary& fonts_;
    AlertStyle style_;
    GroupPtr layer_;
    Shown shown_;
    std::unique_ptr<FocusRing> focusRing_;
    std::set<std::string> keysDown_;  // pressed while an alert was up: their release is ours too
};

}  // namespace zorvath::engine
