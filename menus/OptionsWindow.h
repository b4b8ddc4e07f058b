#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "menus/ModalWindow.h"

namespace zorvath::menus {

// The player's options over a grey veil: music and effects volume sliders, full screen, and a page of the
// keys and buttons. Everything answers the mouse, touch and keys: Up, Down and Tab move the focus ring, Left
// and Right move the focused slider, Enter and Space press, Escape goes back (from the controls page to the
// options, from the options to the level list). The choices act at once and are kept for the next start.
class OptionsWindow : public ModalWindow {
public:
    enum class Page { Options, Controls };

    static std::shared_ptr<OptionsWindow> create(engine::Engine& engine, ScreenStack& screens, Page page);

    // Android's back key steps back as Escape does.
    bool input(const engine::KeyEvent& event) override;
    void showPage(Page page);
    void close();

    Page page() const { return page_; }
    // What the dump shows: the page, the focused item and each item's box in content units.
    nlohmann::json toJson() const;

    // A step of Left or Right on a slider.
    static constexpr double kVolumeStep = 0.1;

private:
    using Item = engine::FocusRing::Item;
    struct Slider {
        engine::GroupPtr group;
        std::shared_ptr<engine::Rect> fill;
        std::shared_ptr<engine::Circle> knob;
    };

    using ModalWindow::ModalWindow;
    void build();
    // A wooden plaque with a label that presses on a touch ending on it.
    Item makePlaque(engine::Group& page, const std::string& name, const std::string& label, double x, double y,
                    double width, std::function<void()> press, std::shared_ptr<engine::Text>* labelShown = nullptr);
    Item makeSlider(engine::Group& page, const std::string& name, double y, bool music, Slider& slider);
    void setVolume(bool music, double volume);
    void back() override;
    void refresh();

    Page page_ = Page::Options;
    engine::GroupPtr optionsPage_, controlsPage_;
    std::vector<Item> optionsItems_, controlsItems_;
    const std::vector<Item>& items() const { return page_ == Page::Options ? optionsItems_ : controlsItems_; }
    Slider music_, effects_;
    std::shared_ptr<engine::Text> title_, fullscreenLabel_;
};

}  // namespace zorvath::menus
