/*
 * Builds the promotion as one group: a dark backdrop that swallows touches, the picture, an unseen
 * touch area over part of that picture, and the close button, inserted from back to front. The
 * group and its focus ring go into the outcome state, where the key listener finds them and sends
 * key presses to the ring while the group is shown. Showing always starts by removing, so repeated
 * calls leave one promotion.
 */
#include "game/outcome/PromoScreen.h"

#include "common/Layout.h"
#include "common/Market.h"
#include "common/TouchBlocker.h"
#include "engine/scene/Shapes.h"
#include "game/outcome/OutcomeButtons.h"
#include "game/scene/GameScreen.h"
#include "ui/Button.h"

namespace zorvath {

namespace {

constexpr double kStoreAreaLeft = 130, kStoreAreaTop = 220, kStoreAreaWidth = 700, kStoreAreaHeight = 310;
constexpr double kCloseX = 850, kCloseY = 60, kCloseSize = 102;

}  // namespace

void ShowPromoScreen(GameScreen& screen) {
    GameState& state = screen.state();
    RemovePromoScreen(screen);
    auto promo = engine::Group::create();
    promo->name = "promoScreen";
    state.outcome.promoScreen = promo;
    state.world.gameScreenGroup->insert(promo);

    auto backdrop = engine::Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    backdrop->x = CONTENT_WIDTH / 2;
    backdrop->y = CONTENT_HEIGHT / 2;
    backdrop->setFillColor(12, 12, 12, 200);
    backdrop->addTouchListener(NoResponseEvent);
    promo->insert(backdrop);
    auto picture = engine::Image::create("Promo1a.png", CONTENT_WIDTH, CONTENT_HEIGHT);
    picture->x = CONTENT_WIDTH / 2;
    picture->y = CONTENT_HEIGHT / 2;
    promo->insert(picture);

    auto storeArea = engine::Rect::create(kStoreAreaWidth, kStoreAreaHeight);
    // Shapes are placed by their centre, so the left and top edges are moved by half the size: 130
    // + 700 / 2 = 480 and 220 + 310 / 2 = 375.
    storeArea->x = kStoreAreaLeft + kStoreAreaWidth / 2;
    storeArea->y = kStoreAreaTop + kStoreAreaHeight / 2;
    // Alpha 0 lets the picture beneath show through; the rectangle is there for its touch
    // listener.
    storeArea->setFillColor(0, 0, 0, 0);
    storeArea->addTouchListener([&screen](engine::TouchEvent& e) {
        return ToMarket(engine::touchPhaseName(e.phase), screen.engine(), screen.globals());
    });
    promo->insert(storeArea);
    // A key press has no touch phases, so the ring's action passes "release" itself, the phase
    // name that a finished touch would give.
    engine::FocusRing::Item store{
        "store", storeArea, [&screen] { ToMarket("release", screen.engine(), screen.globals()); }, {}};

    ui::ButtonParams close;
    close.defaultFile = "Icon_Delete.png";
    close.over = "Icon_Delete_Pressed.png";
    close.dim = kCloseSize;
    close.x = kCloseX;
    close.y = kCloseY;
    close.onEvent = [&screen](ui::ButtonEvent& e) { return LoadLevelsScreen(screen, e); };
    auto closeButton = ui::newButtonWithBackground(screen.engine(), close);
    promo->insert(closeButton);
    // On the close button first: Enter pressed on and on leaves rather than opening the store.
    // Above the promotion, not in it: nothing is drawn among its pictures.
    state.outcome.focus = std::make_shared<engine::FocusRing>(state.world.gameScreenGroup, true);
    state.outcome.focus->setItems({std::move(store), ui::focusItem("close", closeButton)}, "close");
}

void RemovePromoScreen(GameScreen& screen) {
    engine::GroupPtr& promo = screen.state().outcome.promoScreen;
    // The pointer is empty before the first showing and after a removal, so calling this with
    // nothing up does nothing.
    if (promo) promo->removeSelf();
    promo = nullptr;
}

}  // namespace zorvath
