/*
 * Holds the shown screens in order and tells them when they enter, leave, are covered or get a
 * frame. Each change to the list ends in a restack, which refreshes the covered flags and starts
 * or stops the one frame listener. Screens may change the stack from inside these calls, so key
 * and frame handling walk a copy of the list.
 */
#include "common/ScreenStack.h"

#include <algorithm>

namespace zorvath {

ScreenStack::~ScreenStack() {
    // The listener holds this stack's address, so it must not outlive it.
    if (frames_) engine_.frameListeners().remove(*frames_);
}

void ScreenStack::push(std::shared_ptr<Screen> screen) {
    screens_.push_back(screen);
    screen->enter();
    restack();
}

void ScreenStack::remove(const Screen& screen) {
    const auto at = find(screen);
    if (at == screens_.end()) return;
    // Kept until it has left: leaving may be the last thing its own button does.
    const std::shared_ptr<Screen> leaving = *at;
    // Off the list before it is told, so the stack no longer contains it while it leaves.
    screens_.erase(at);
    leaving->setCovered(false);
    leaving->leave();
    restack();
}

void ScreenStack::replace(const Screen& old, std::shared_ptr<Screen> screen) {
    // Adding it again would list one screen twice, so here only the old one goes.
    if (contains(*screen)) return remove(old);
    const auto at = find(old);
    if (at == screens_.end()) return push(std::move(screen));
    const std::shared_ptr<Screen> leaving = *at;
    *at = screen;
    leaving->setCovered(false);
    leaving->leave();
    screen->enter();
    restack();
}

bool ScreenStack::contains(const Screen& screen) const {
    return std::any_of(screens_.begin(), screens_.end(), [&screen](const auto& s) { return s.get() == &screen; });
}

bool ScreenStack::input(const engine::KeyEvent& key) {
    // A copy: a key may close the screen that takes it.
    const std::vector<std::shared_ptr<Screen>> screens = screens_;
    // Stops at the first screen that takes the key; those below it are not asked.
    return std::any_of(screens.rbegin(), screens.rend(), [&key](const auto& s) { return s->input(key); });
}

std::string ScreenStack::name() const {
    for (auto s = screens_.rbegin(); s != screens_.rend(); ++s) {
        if (std::string n = (*s)->name(); !n.empty()) return n;
    }
    return "";
}

std::vector<std::shared_ptr<Screen>>::iterator ScreenStack::find(const Screen& screen) {
    return std::find_if(screens_.begin(), screens_.end(), [&screen](const auto& s) { return s.get() == &screen; });
}

void ScreenStack::restack() {
    updateFrames();
    for (std::size_t i = 0; i < screens_.size(); ++i) screens_[i]->setCovered(i + 1 < screens_.size());
}

void ScreenStack::updateFrames() {
    const bool wanted = std::any_of(screens_.begin(), screens_.end(), [](const auto& s) { return s->wantsFrames(); });
    if (wanted && !frames_) {
        frames_ = engine_.frameListeners().add([this](double nowMs) {
            const std::vector<std::shared_ptr<Screen>> screens = screens_;
            for (const auto& s : screens) {
                // An earlier screen's frame may have removed this one, so membership is checked
                // again; screens added meanwhile wait for the next frame.
                if (s->wantsFrames() && contains(*s)) s->frame(nowMs);
            }
        });
    } else if (!wanted && frames_) {
        engine_.frameListeners().remove(*frames_);
        frames_.reset();
    }
}

}  // namespace zorvath
