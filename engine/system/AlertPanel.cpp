/*
 * Turns the alert at the front of the queue into scene objects and sends the player's answer back
 * to the queue. The queue's listener and `setStyle` both lead to `refresh`, which throws the old
 * picture away and builds a new one, so nothing is edited in place. Touches and keys end in the
 * same `answerFront` call. `layer_` being set is the sign that an alert is up; `focusRing_` and
 * `shown_` are filled along with it, which is why `key` and `toJson` use them after testing
 * `showing` alone.
 */
#include "engine/system/AlertPanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/StageRenderer.h"
#include "engine/render/WrapText.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {

namespace {

constexpr double kLineSpacing = 1.15;  // of the font's line height
constexpr double kShrinkStep = 2;
const char* const kCut = "...";

// The look used where the game gives none. The button maker keeps references to the stage and the
// fonts, so both must outlive the style.
AlertStyle plainStyle(Stage& stage, FontLibrary& fonts, const std::string& font) {
    AlertStyle style;
    style.font = font;
    style.makeBackground = [](double w, double h) {
        auto r = Rect::create(w, h, 18);
        r->setFillColor(243, 220, 163);
        r->setStrokeColor(43, 26, 16);
        r->strokeWidth = 3;
        return r;
    };
    style.makeButton = [&stage, &fonts, font = style.font](const std::string& label, double w, double h,
                                                           std::function<void()> pressed) {
        auto button = Group::create();
        auto face = Rect::create(w, h, 14);
        face->setFillColor(245, 184, 46);
        face->setStrokeColor(43, 26, 16);
        face->strokeWidth = 3;
        button->insert(face);
        button->insert(Text::create(fonts, label, font, h * 0.45));
        // The button owns its listener, so a shared pointer captured there would form a cycle and
        // keep the button alive for good.
        std::weak_ptr<Group> self = button;
        button->addTouchListener([&stage, self, pressed](TouchEvent& e) {
            const auto b = self.lock();
            if (!b) return true;
            if (e.phase == TouchPhase::Began) {
                stage.setFocus(b, e.id);
            } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
                // Focus is given up before `pressed` runs, since the answer may take the button
                // down; `b` keeps it alive until the listener returns.
                stage.setFocus(nullptr, e.id);
                // A press counts only when the finger lifts inside the button, so sliding off it
                // calls the press off. A cancelled touch never presses.
                if (e.phase == TouchPhase::Ended && b->contentBounds().contains({e.x, e.y})) pressed();
            }
            return true;
        });
        return button;
    };
    return style;
}

nlohmann::json boxJson(const Bounds& b) {
    return {{"left", b.xMin}, {"top", b.yMin}, {"right", b.xMax}, {"bottom", b.yMax}};
}

}  // namespace

AlertPanel::AlertPanel(AlertQueue& queue, Stage& stage, FontLibrary& fonts)
    : queue_(queue), stage_(stage), fonts_(fonts), style_(plainStyle(stage, fonts, {})) {
    // The listener captures `this`, so the destructor must clear it. The queue, stage and fonts
    // are held by reference and must outlive the panel.
    queue_.setFrontListener([this] { refresh(); });
}

AlertPanel::~AlertPanel() {
    queue_.setFrontListener({});
    if (layer_) layer_->removeSelf();
}

void AlertPanel::setStyle(AlertStyle style) {
    // Built with the new style's font, so that a default button matches the rest of the panel.
    const AlertStyle plain = plainStyle(stage_, fonts_, style.font);
    if (!style.makeBackground) style.makeBackground = plain.makeBackground;
    if (!style.makeButton) style.makeButton = plain.makeButton;
    style_ = std::move(style);
    refresh();
}

void AlertPanel::refresh() {
    // The ring, the layer and the record all refer to the old alert, so all three are cleared
    // before the next is built. With an empty queue they stay cleared, and `showing` becomes
    // false.
    focusRing_.reset();
    if (layer_) layer_->removeSelf();
    layer_.reset();
    shown_ = {};
    if (const AlertQueue::Shown* alert = queue_.front()) build(*alert);
}

// Positions inside the panel are measured from its centre, so its top edge lies at minus half the
// height.
void AlertPanel::build(const AlertQueue::Shown& alert) {
    layer_ = Group::create();
    layer_->name = "alert";
    // The screen behind takes no touch while the alert is up.
    auto shade = Rect::create(kContentWidth, kContentHeight);
    shade->x = kContentWidth / 2.0;
    shade->y = kContentHeight / 2.0;
    shade->fillColor = style_.shade;
    shade->addTouchListener([](TouchEvent&) { return true; });
    layer_->insert(shade);

    auto panel = Group::create();
    panel->x = kContentWidth / 2.0;
    panel->y = kContentHeight / 2.0;
    layer_->insert(panel);
    // A touch on the panel between its buttons lands on nothing behind it.
    shown_.background = style_.makeBackground(style_.width, style_.height);
    shown_.background->addTouchListener([](TouchEvent&) { return true; });
    panel->insert(shown_.background);

    shown_.title = alert.title;
    auto title = Text::create(fonts_, alert.title, style_.font, style_.titleSize);
    title->style.color = style_.titleColor;
    title->style.outline = style_.titleOutline;
    title->style.outlineColor = style_.outlineColor;
    title->y = -style_.height / 2 + style_.titleTop + title->height() / 2;
    panel->insert(title);

    layOutMessage(alert.message, *panel);

    const int count = static_cast<int>(alert.buttons.size());
    const double room = style_.width - 2 * style_.padding;
    const double gap = style_.buttonGap;
    // Buttons shrink when the row is too narrow. With a room of 400, a gap of 20 and a wanted
    // width of 200, three buttons get (400 - 40) / 3 = 120 each, centred at -140, 0 and 140. The
    // test for zero avoids a division by zero.
    const double w = count == 0 ? 0 : std::min(style_.buttonWidth, (room - gap * (count - 1)) / count);
    const double rowLeft = -(w * count + gap * (count - 1)) / 2;
    const double rowY = style_.height / 2 - style_.buttonBottom - style_.buttonHeight / 2;
    std::vector<FocusRing::Item> stops;
    for (int i = 0; i < count; ++i) {
        // Answers are numbered from 1. The button and the ring share this function, so touch and
        // keyboard give the same answer.
        auto answer = [this, index = i + 1] { queue_.answerFront(index); };
        DisplayPtr button = style_.makeButton(alert.buttons[i], w, style_.buttonHeight, answer);
        stops.push_back({alert.buttons[i], button, answer, {}});
        button->x = rowLeft + i * (w + gap) + w / 2;
        button->y = rowY;
        panel->insert(button);
        shown_.buttons.emplace_back(alert.buttons[i], button);
    }
    focusRing_ = std::make_unique<FocusRing>(panel, true);
    focusRing_->setItems(std::move(stops));
    // Fingers already down belong to the screen behind: they are called off.
    stage_.cancelTouches();
    // The layer joins the stage last, when it is complete.
    stage_.overlay()->insert(layer_);
}

// The message fills the room between the title and the buttons, in a smaller size when it must.
void AlertPanel::layOutMessage(const std::string& message, Group& panel) {
    // The title is reckoned as one line high here, and a third of the padding separates the
    // message from the title and from the buttons.
    const double top = -style_.height / 2 + style_.titleTop + fonts_.lineHeight(style_.font, style_.titleSize) +
                       style_.padding / 3;
    const double bottom = style_.height / 2 - style_.buttonBottom - style_.buttonHeight - style_.padding / 3;
    const double room = style_.width - 2 * style_.padding;
    double size = style_.messageSize;
    std::vector<std::string> lines;
    double step = 0;
    for (;; size -= kShrinkStep) {
        // The size never falls below the minimum: from 24 with a minimum of 19 it tries 24, 22, 20
        // and 19. The loop ends there even when the text is still too tall.
        size = std::max(size, style_.minMessageSize);
        lines = wrapText(fonts_, message, style_.font, size, room);
        step = fonts_.lineHeight(style_.font, size) * kLineSpacing;
        if (lines.size() * step <= bottom - top || size <= style_.minMessageSize) break;
    }
    // At least one line is kept. With 100 units of height and a step of 30, three lines fit, and
    // the third of five ends in "...".
    const std::size_t fit = std::max<std::size_t>(1, static_cast<std::size_t>((bottom - top) / step));
    if (lines.size() > fit) {
        lines.resize(fit);
        lines.back() += kCut;
    }
    // Centres the block of lines: three lines with a step of 30 sit at -30, 0 and +30 from the
    // middle of the room.
    const double firstY = (top + bottom) / 2 - step * (double(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = Text::create(fonts_, lines[i], style_.font, size);
        line->style.color = style_.messageColor;
        line->y = firstY + step * double(i);
        panel.insert(line);
        shown_.lineTexts.push_back(line);
    }
    shown_.lines = std::move(lines);
    shown_.messageSize = size;
}

// Pairs each press with its release through `keysDown_`, so that the screen behind never gets half
// of a key stroke that began over an alert.
bool AlertPanel::key(const KeyEvent& event) {
    if (event.phase == KeyEvent::Phase::Down) {
        if (!showing()) return false;
        keysDown_.insert(event.keyName);
        // The choice itself waits for the release, which the screen behind then never hears.
        if (event.keyName != "enter" && event.keyName != "space") focusRing_->key(event);
        return true;
    }
    // A key pressed before the alert came acts on nothing when it is released over it.
    if (keysDown_.erase(event.keyName) == 0) return showing();
    // The press went to an alert that has gone since, so its release is swallowed here.
    if (!showing()) return true;
    const AlertQueue::Shown* alert = queue_.front();
    const FocusRing::Item* focused = focusRing_->focused();
    if ((event.keyName == "enter" || event.keyName == "space") && focused != nullptr) {
        // A copy: the answer takes the panel and its ring down.
        const auto press = focused->press;
        press();
    }
    // Escape answers with the number of the last button, which is also the count: 3 for three
    // buttons.
    if (event.keyName == "escape") queue_.answerFront(static_cast<int>(alert->buttons.size()));
    return true;
}

nlohmann::json AlertPanel::toJson() const {
    // The ring and the background exist only while an alert is up, so this test must come first.
    if (!showing()) return nullptr;
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& [label, button] : shown_.buttons) {
        nlohmann::json b = boxJson(button->contentBounds());
        b["label"] = label;
        buttons.push_back(std::move(b));
    }
    // Grows to the box around all the lines, after wrapping and any cut.
    Bounds message;
    for (const DisplayPtr& line : shown_.lineTexts) message.add(line->contentBounds());
    return {{"title", shown_.title},
            {"messageBounds", boxJson(message)},
            {"lines", shown_.lines},
            {"messageSize", shown_.messageSize},
            {"bounds", boxJson(shown_.background->contentBounds())},
            {"buttons", std::move(buttons)},
            {"focus", focusRing_->toJson()["focus"]}};
}

}  // namespace zorvath::engine
