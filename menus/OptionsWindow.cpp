/*
 * Builds the options and controls pages side by side in one window and switches between them by
 * visibility. Each button or slider is made once, as a drawn group plus an Item that the focus
 * ring uses, so touch and keys end in the same code. The engine's settings hold the volumes and
 * the full screen state; the window keeps no copy, and refresh() redraws from them after each
 * change. page_ decides what is visible, which items the ring walks and what back() does, so it
 * changes through showPage(), which updates all three together.
 */
#include "menus/OptionsWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/Layout.h"
#include "common/TouchBlocker.h"

namespace zorvath::menus {

using namespace engine;

namespace {

// Positions are relative to the window's origin, which build() puts at the middle of the content,
// with y growing downwards: the panel spans -250 to 250 in height.
constexpr double kPanelWidth = 640, kPanelHeight = 500;
constexpr double kTitleY = -200;
constexpr double kLabelX = -170, kControlX = 90;
constexpr double kTrackWidth = 280, kTrackHeight = 18, kKnobRadius = 20;
constexpr double kPlaqueHeight = 60;

// Every key and button of the game, as the controls page lists them.
constexpr std::pair<const char*, const char*> kControls[] = {
    {"Mouse, touch", "build, drag, turn, press"},
    {"Right click", "drop the tool and the selection"},
    {"Wheel, pinch, +  -", "zoom the world"},
    {"Ctrl+wheel, Q, E", "turn the selected piece"},
    {"Arrows", "pan the world; move in menus"},
    {"1 to 7, X", "the materials, the erase tool"},
    {"Delete", "erase the selected piece"},
    {"Enter", "tap at the pointer"},
    {"Tab, Shift+Tab, Enter, Space", "move, press in menus"},
    {"Ctrl+Z, Ctrl+C, V", "undo, copy, paste castle"},
    {"S, Space, F", "start or stop, pause, speed"},
    {"Hold L", "slow motion"},
    {"C", "look at the camp"},
    {"Escape", "back, leave"},
    {"O, F1 or ?, F11", "options, this page, full screen"},
    {"Pad: stick, A, B, Back", "pointer, press, back, this page"},
    {"D-pad, Start, Y, right stick", "arrows, attack, undo, pause"},
    {"Shoulders, triggers", "turn, zoom"},
};
// The 18 rows run from -150 to -150 + 17 * 17.5 = 147.5, just above the Back plaque, whose top
// edge is at 200 - 60 / 2 = 170. One more row would land at 165, so adding one means a smaller
// step or a higher start.
constexpr double kControlsTop = -150, kControlsStep = 17.5, kControlsSize = 17;

std::shared_ptr<Text> label(Engine& engine, const std::string& text, double size, double x, double y) {
    auto t = Text::create(engine.fonts(), text, "GROBOLD", size);
    t->setTextColor(255, 243, 210);
    t->style.outline = 2;
    t->style.outlineColor = {40, 24, 10, 255};
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace

// The order matters: a shared_ptr must own the window before showPage() reaches setFocusItems(),
// which calls shared_from_this(), and build() must have made the title, knobs and labels that
// refresh() writes to.
std::shared_ptr<OptionsWindow> OptionsWindow::create(Engine& engine, ScreenStack& screens, Page page) {
    std::shared_ptr<OptionsWindow> window(new OptionsWindow(engine, screens));
    // A plain name would find the screen's name() method, which hides the group's field, hence the
    // qualification.
    window->engine::Group::name = "optionsWindow";
    window->build();
    window->showPage(page);
    return window;
}

void OptionsWindow::build() {
    x = CONTENT_WIDTH / 2;
    y = CONTENT_HEIGHT / 2;
    // What is inserted later lies on top, so the veil goes in first, then the panel, the inner
    // board and the words.
    auto veil = Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    veil->setFillColor(120, 120, 120, 120);
    veil->addTouchListener(NoResponseEvent);
    insert(veil);

    auto panel = Rect::create(kPanelWidth, kPanelHeight, 30);
    panel->setFillColor(176, 112, 58);
    panel->setStrokeColor(58, 32, 14);
    panel->strokeWidth = 7;
    insert(panel);
    // The inner board is 600 by 390 and shifted down by 30, so it covers -165 to 225 and leaves
    // the strip above it for the title at -200.
    auto inner = Rect::create(kPanelWidth - 40, kPanelHeight - 110, 20);
    inner->setFillColor(236, 205, 150);
    inner->setStrokeColor(120, 72, 34);
    inner->strokeWidth = 4;
    inner->y = 30;
    insert(inner);
    title_ = label(engine_, "Options", 46, 0, kTitleY);
    insert(title_);

    optionsPage_ = Group::create();
    insert(optionsPage_);
    optionsPage_->insert(label(engine_, "Music", 32, kLabelX, -100));
    optionsItems_.push_back(makeSlider(*optionsPage_, "music", -100, true, music_));
    optionsPage_->insert(label(engine_, "Effects", 32, kLabelX, -15));
    optionsItems_.push_back(makeSlider(*optionsPage_, "effects", -15, false, effects_));
    optionsPage_->insert(label(engine_, "Full screen", 32, kLabelX, 70));
    // "Off" is a placeholder: the label is handed back through fullscreenLabel_, and refresh()
    // sets the real state before create() returns the window.
    optionsItems_.push_back(makePlaque(
        *optionsPage_, "fullscreen", "Off", kControlX, 70, 170,
        [this] {
            engine_.setFullscreen(!engine_.fullscreen());
            engine_.saveSettings();
            refresh();
        },
        &fullscreenLabel_));
    optionsItems_.push_back(makePlaque(*optionsPage_, "controls", "Controls", -140, 170, 240,
                                       [this] { showPage(Page::Controls); }));
    optionsItems_.push_back(makePlaque(*optionsPage_, "done", "Done", 140, 170, 240, [this] { close(); }));

    controlsPage_ = Group::create();
    insert(controlsPage_);
    double rowY = kControlsTop;
    // Dark on the light board: small words in the light outlined style would blur.
    for (const auto& [keys, action] : kControls) {
        auto k = label(engine_, keys, kControlsSize, -150, rowY);
        k->setTextColor(130, 40, 12);
        k->style.outline = 0;
        controlsPage_->insert(k);
        auto a = label(engine_, action, kControlsSize, 120, rowY);
        a->setTextColor(60, 36, 16);
        a->style.outline = 0;
        controlsPage_->insert(a);
        rowY += kControlsStep;
    }
    controlsItems_.push_back(
        makePlaque(*controlsPage_, "back", "Back", 0, 200, 200, [this] { showPage(Page::Options); }));

}

// Draws the plaque and wires one press action twice: into the touch listener and into the returned
// Item for the focus ring. labelShown, if given, receives the text object so that the caller can
// change the words later.
OptionsWindow::Item OptionsWindow::makePlaque(Group& page, const std::string& name, const std::string& text,
                                              double px, double py, double width, std::function<void()> press,
                                              std::shared_ptr<Text>* labelShown) {
    auto plaque = Group::create();
    plaque->x = px;
    plaque->y = py;
    auto board = Rect::create(width, kPlaqueHeight, 16);
    board->setFillColor(245, 184, 46);
    board->setStrokeColor(58, 32, 14);
    board->strokeWidth = 4;
    plaque->insert(board);
    auto shine = Rect::create(width - 16, kPlaqueHeight / 2 - 8, 10);
    shine->setFillColor(255, 228, 122, 160);
    shine->y = -kPlaqueHeight / 4;
    plaque->insert(shine);
    auto words = label(engine_, text, 28, 0, 2);
    plaque->insert(words);
    if (labelShown != nullptr) *labelShown = words;
    // The listener belongs to the board, so a strong pointer to the board inside it would keep
    // both alive for good.
    std::weak_ptr<Rect> area = board;
    // The listener takes its own copy of press here, before the original is moved into the Item
    // below.
    board->addTouchListener([this, press, area](TouchEvent& e) {
        const auto a = area.lock();
        if (!a) return true;
        // Focus is held for this touch id, so the board still hears the release when the finger
        // has slid off it.
        if (e.phase == TouchPhase::Began) engine_.stage().setFocus(a, e.id);
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            engine_.stage().setFocus(nullptr, e.id);
            // A release outside the board or a cancelled touch does nothing. Focus is given up
            // first because press() may switch the page or close the window.
            if (e.phase == TouchPhase::Ended && a->contentBounds().contains({e.x, e.y})) press();
        }
        return true;
    });
    page.insert(plaque);
    // A plaque's Item has a press action and an empty step; a slider's has it the other way round.
    return Item{name, board, std::move(press), {}};
}

// Makes the slider's shapes and its two inputs, dragging and stepping, which both go through
// setVolume(). The knob and fill get their place and size in refresh(), so the slider must be
// stored in the member that refresh() reads.
OptionsWindow::Item OptionsWindow::makeSlider(Group& page, const std::string& name, double py, bool music,
                                              Slider& slider) {
    slider.group = Group::create();
    slider.group->x = kControlX;
    slider.group->y = py;
    // Wider than the track, so that a finger need not hit the thin bar.
    auto area = Rect::create(kTrackWidth + 2 * kKnobRadius, 2 * kKnobRadius + 16);
    area->setFillColor(0, 0, 0, 0);
    slider.group->insert(area);
    auto track = Rect::create(kTrackWidth, kTrackHeight, kTrackHeight / 2);
    track->setFillColor(92, 54, 24);
    track->setStrokeColor(40, 24, 10);
    track->strokeWidth = 3;
    slider.group->insert(track);
    // Six units lower than the track, so that the track's dark edge stays visible around the fill.
    slider.fill = Rect::create(kTrackWidth, kTrackHeight - 6, (kTrackHeight - 6) / 2);
    slider.fill->setFillColor(120, 200, 90);
    slider.group->insert(slider.fill);
    slider.knob = Circle::create(kKnobRadius);
    slider.knob->setFillColor(245, 184, 46);
    slider.knob->setStrokeColor(40, 24, 10);
    slider.knob->strokeWidth = 4;
    slider.group->insert(slider.knob);
    page.insert(slider.group);

    std::weak_ptr<Rect> weakArea = area, weakTrack = track;
    area->addTouchListener([this, music, weakArea, weakTrack](TouchEvent& e) {
        const auto a = weakArea.lock();
        const auto t = weakTrack.lock();
        if (!a || !t) return true;
        if (e.phase == TouchPhase::Began) engine_.stage().setFocus(a, e.id);
        // The volume is measured along the track, not the wider touch area. On a track 280 wide, a
        // touch 70 from its left end gives 0.25; one 14 before it gives -0.05, which setVolume()
        // clamps to 0. The max() keeps a track without width from causing a division by zero.
        const Bounds b = t->contentBounds();
        setVolume(music, (e.x - b.xMin) / std::max(1.0, b.xMax - b.xMin));
        // The volume follows the finger on every event, but the settings are saved once, when the
        // touch ends or is cancelled.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            engine_.stage().setFocus(nullptr, e.id);
            engine_.saveSettings();
        }
        return true;
    });
    return Item{name, area, {}, [this, music](int direction) {
                    const PlayerSettings& s = engine_.settings();
                    setVolume(music, (music ? s.musicVolume : s.effectsVolume) + direction * kVolumeStep);
                    engine_.saveSettings();
                }};
}

// Rounding to hundredths also removes the drift of repeated steps: 0.1 + 0.2 is stored as 0.3. A
// step past either end stays at 0 or 1.
void OptionsWindow::setVolume(bool music, double volume) {
    // Whole tenths, as the keys step, so that the mouse and the keys meet on the same marks.
    const double v = std::clamp(std::round(volume * 100) / 100, 0.0, 1.0);
    const PlayerSettings& s = engine_.settings();
    // The engine takes both volumes at once, so the one not being changed is passed back as it
    // stands.
    engine_.setPlayerVolumes(music ? v : s.musicVolume, music ? s.effectsVolume : v);
    refresh();
}

void OptionsWindow::refresh() {
    const PlayerSettings& s = engine_.settings();
    for (auto [slider, volume] : {std::pair{&music_, s.musicVolume}, std::pair{&effects_, s.effectsVolume}}) {
        // Shapes are placed by their centre. At volume 0.25 the knob is at -140 + 70 = -70, and
        // the fill is 70 wide with its centre at -140 + 35 = -105, which keeps its left edge on
        // the track's left end.
        slider->knob->x = -kTrackWidth / 2 + volume * kTrackWidth;
        slider->fill->width = std::max(0.0, volume * kTrackWidth);
        slider->fill->x = -kTrackWidth / 2 + slider->fill->width / 2;
        slider->fill->isVisible = volume > 0;
    }
    fullscreenLabel_->setText(engine_.fullscreen() ? "On" : "Off");
    title_->setText(page_ == Page::Options ? "Options" : "Controls");
    optionsPage_->isVisible = page_ == Page::Options;
    controlsPage_->isVisible = page_ == Page::Controls;
}

// page_ must be set first: refresh() and items() both read it. Handing over the new page's items
// also keeps the ring off the hidden page's buttons.
void OptionsWindow::showPage(Page page) {
    page_ = page;
    refresh();
    setFocusItems(items());
}

// The base class lets Android's back key through to the screens below. Here both its press and its
// release are consumed, so the level list does not answer it with the exit question.
bool OptionsWindow::input(const KeyEvent& event) {
    if (event.keyName != "back") return ModalWindow::input(event);
    if (event.phase == KeyEvent::Phase::Up) back();
    return true;
}

void OptionsWindow::back() {
    if (page_ == Page::Controls) {
        showPage(Page::Options);
    } else {
        close();
    }
}

void OptionsWindow::close() {
    // Touches are cancelled while the window is still on the stack, so that a finger held on a
    // slider or plaque does not keep its focus after the window has gone.
    engine_.stage().cancelTouches();
    screens_.remove(*this);
}

// Lists the boxes of the page being shown, not of both pages.
nlohmann::json OptionsWindow::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Item& item : items()) {
        const Bounds b = item.area->contentBounds();
        list.push_back({{"name", item.name}, {"left", b.xMin}, {"top", b.yMin}, {"right", b.xMax}, {"bottom", b.yMax}});
    }
    // focusJson() is null until the ring exists, and the keys read below need an object. create()
    // shows a page, and so makes the ring, before it returns the window.
    const nlohmann::json focus = focusJson();
    return {{"page", page_ == Page::Options ? "options" : "controls"},
            {"focus", focus["focus"]},
            {"focusRing", focus["ring"]},
            {"items", list},
            {"fullscreenShown", fullscreenLabel_->text()}};
}

}  // namespace zorvath::menus
