/*
 * Builds the credits as one group of pictures and buttons whose origin is the middle of the
 * screen, so child positions are offsets from there. The two link buttons lead out of the game
 * through the URL opener and the market code, while the close button hands its event to the
 * window's own ToLevels. The finished window is returned without being shown; the caller pushes it
 * on the screen stack.
 */
#include "menus/CreditsWindow.h"

#include "common/Globals.h"
#include "common/Layout.h"
#include "common/Market.h"
#include "common/TouchBlocker.h"
#include "engine/scene/Shapes.h"

namespace zorvath::menus {

using namespace engine;

namespace {

bool ToFaceBook(ui::ButtonEvent& event, Engine& engine, const Globals& globals) {
    if (event.phase == ui::ButtonPhase::Release) engine.urls().open(globals.config.gameFBPage);
    return true;
}

}  // namespace

std::shared_ptr<CreditsWindow> CreditsWindow::create(Engine& engine, ScreenStack& screens, const Globals& globals) {
    std::shared_ptr<CreditsWindow> window(new CreditsWindow(engine, screens));
    window->x = CONTENT_WIDTH / 2;
    window->y = CONTENT_HEIGHT / 2;

    auto veil = Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    veil->setFillColor(120, 120, 120, 120);
    window->insert(veil);

    auto picture = Image::create("CreditScreenBG.png", 780, 540);
    picture->x = -5;
    picture->y = -50;
    window->insert(picture);

    ui::ButtonParams visit;
    visit.defaultFile = "Btn_VisitOnFB_normal.png";
    visit.over = "Btn_VisitOnFB_normal_Pressed.png";
    visit.w = 300;
    visit.h = 42;
    visit.y = 65;
    // The handler keeps references, not copies, to the engine and the globals, so both must
    // outlive the window.
    visit.onEvent = [&engine, &globals](ui::ButtonEvent& e) { return ToFaceBook(e, engine, globals); };
    window->visit_ = ui::newButtonWithBackground(engine, visit);
    window->insert(window->visit_);

    ui::ButtonParams rate;
    rate.defaultFile = "Btn_RateZorvath_normal.png";
    rate.over = "Btn_RateZorvath_pressed.png";
    rate.w = 300;
    rate.h = 58;
    rate.y = 150;
    rate.onEvent = [&engine, &globals](ui::ButtonEvent& e) {
        // Passes on all phases by name, unlike ToFaceBook, which acts on release alone.
        return ToMarketLite(ui::buttonPhaseName(e.phase), engine, globals);
    };
    window->rate_ = ui::newButtonWithBackground(engine, rate);
    window->insert(window->rate_);

    ui::ButtonParams close;
    close.defaultFile = "IconSmall_Next.png";
    close.over = "IconSmall_Next_pressed.png";
    close.dim = 96;
    close.x = 382;
    close.y = -48;
    // A raw pointer, since the window owns this button: a shared pointer in the handler would
    // close a cycle and keep the window from being freed.
    CreditsWindow* self = window.get();
    close.onEvent = [self](ui::ButtonEvent& e) { return self->ToLevels(e); };
    window->close_ = ui::newButtonWithBackground(engine, close);
    window->insert(window->close_);

    window->addTouchListener(NoResponseEvent);
    window->setFocusItems({ui::focusItem("visit", window->visit_), ui::focusItem("rate", window->rate_),
                           ui::focusItem("close", window->close_)},
                          "close");
    return window;
}

}  // namespace zorvath::menus
