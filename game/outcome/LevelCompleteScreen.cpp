/*
 * Builds the overlay that closes a level, as one group put into `gameScreenGroup` and kept in
 * `outcome.levelCompleteScreen`. For a win, PrepareScore runs first and fills in the score, the
 * coins and the new-best flag that the layout then reads. Items go in from back to front: the
 * backdrop, the panel, then the title, pictures, texts and buttons. Small helpers create and place
 * them, and each button passes its events to a handler from the outcome buttons.
 */
#include "game/outcome/LevelCompleteScreen.h"

#include <string>

#include "common/Layout.h"
#include "common/TouchBlocker.h"
#include "engine/scene/Shapes.h"
#include "game/outcome/Kingdom.h"
#include "game/outcome/OutcomeButtons.h"
#include "game/outcome/PrepareScore.h"
#include "game/scene/GameScreen.h"
#include "ui/Button.h"

namespace zorvath {

namespace {

constexpr double kCentreX = CONTENT_WIDTH / 2;
constexpr double kPanelY = 300;
constexpr double kPanelWidth = 730, kPanelHeight = 560;
constexpr double kTitleTop = 60;
constexpr double kTitleWidth = 570, kTitleHeight = 85;  // both titles' own size
constexpr double kNoticeBelowTitle = 20;
constexpr double kNoticeWidth = 420, kNoticeHeight = 64;  // both notices' own size
constexpr double kReasonBelowTitle = 30;
constexpr double kReasonWidth = 580, kReasonHeight = 122;
constexpr const char* kScoreFont = "GROBOLD";
constexpr double kScoreSize = 40;
constexpr double kScoreTop = 250;
constexpr double kCaptionLeft = 300, kValueLeft = 570;
constexpr double kWideButtonWidth = 520, kWideButtonHeight = 75;
constexpr double kShareY = 480, kVisitY = 470;
constexpr double kNextX = 845, kNextSize = 100;
constexpr double kCoinX = 250, kCoinWidth = 96, kCoinHeight = 84;
constexpr double kCoinGrowMs = 500, kCoinStartScale = 0.01;
constexpr double kLowerButtonsY = 365;
constexpr double kAllLevelsX = 300, kAllLevelsWidth = 280, kAllLevelsHeight = 106;
constexpr double kTryAgainX = 660, kTryAgainWidth = 280, kTryAgainHeight = 101;
// The next button and the coins sit this far above the middle of the usable height.
constexpr double kAboveMiddle = 30;

// Places the picture by its centre and returns it, so that the caller can go on to animate it.
std::shared_ptr<engine::Image> Picture(engine::Group& into, const std::string& file, double w, double h, double x,
                                       double y) {
    auto picture = engine::Image::create(file, w, h);
    picture->x = x;
    picture->y = y;
    into.insert(picture);
    return picture;
}

// A text whose top-left corner is at (left, top).
void ScoreText(GameScreen& screen, engine::Group& into, const std::string& text, double left) {
    auto label = engine::Text::create(screen.engine().fonts(), text, kScoreFont, kScoreSize);
    label->setTextColor(87, 34, 0);
    // The width is known only once the text exists, so the centre is worked out from it: a score
    // 90 wide at left 570 gets x 615, and a longer one grows to the right only.
    label->x = left + label->width() / 2;
    label->y = kScoreTop + label->height() / 2;
    into.insert(label);
}

void Button(GameScreen& screen, engine::Group& into, const char* normal, const char* pressed, double w, double h,
            double x, double y, bool (*handler)(GameScreen&, ui::ButtonEvent&)) {
    ui::ButtonParams params;
    params.defaultFile = normal;
    params.over = pressed;
    params.w = w;
    params.h = h;
    params.x = x;
    params.y = y;
    // The handler is a plain function, so the lambda supplies the screen, held by reference: the
    // screen has to outlive the button.
    params.onEvent = [&screen, handler](ui::ButtonEvent& e) { return handler(screen, e); };
    into.insert(ui::newButtonWithBackground(screen.engine(), params));
}

}  // namespace

void LoadLevelCompleteScreen(GameScreen& screen, bool levelWon) {
    GameState& state = screen.state();
    OutcomeState& outcome = state.outcome;
    // After a win the index stands one past the armory; 1 is its first place again.
    state.siege.weaponIndex = 1;
    outcome.levelWon = levelWon;
    // This has to come before the layout, which reads `newBest`, `levelScore` and `coins`. It also
    // records the win in the progress store, so every call for a win runs that update again.
    if (levelWon) PrepareScore(screen);
    // An overlay left from an earlier call goes first, so that two never lie on top of each other.
    if (outcome.levelCompleteScreen) outcome.levelCompleteScreen->removeSelf();

    auto overlay = engine::Group::create();
    overlay->name = "levelCompleteScreen";
    outcome.levelCompleteScreen = overlay;
    state.gameScreenGroup->insert(overlay);

    auto backdrop = engine::Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    backdrop->x = kCentreX;
    backdrop->y = CONTENT_HEIGHT / 2;
    backdrop->setFillColor(125, 123, 123, 120);
    // The backdrop covers the whole content area and goes in before the buttons, so it lies
    // beneath them and catches the touches that miss them.
    backdrop->addTouchListener(NoResponseEvent);
    overlay->insert(backdrop);
    Picture(*overlay, "Panel_LevelComplete.png", kPanelWidth, kPanelHeight, kCentreX, kPanelY);

    // Pictures are placed by their centres: the title spans 60 to 145, so its centre is 102.5.
    const double titleY = kTitleTop + kTitleHeight / 2;
    const double titleBottom = kTitleTop + kTitleHeight;
    // This follows the usable height of the device, unlike the fixed positions: a height of 640
    // gives 290.
    const double middleY = screen.screenHeight() / 2 - kAboveMiddle;
    if (levelWon) {
        Picture(*overlay, "Title_KingdomSaved.png", kTitleWidth, kTitleHeight, kCentreX, titleY);
        // The notice starts 20 below the title's bottom edge, so its centre is 145 + 20 + 32 =
        // 197.
        Picture(*overlay, outcome.newBest ? "A_New_HighScore.png" : "Good_Job.png", kNoticeWidth, kNoticeHeight,
                kCentreX, titleBottom + kNoticeBelowTitle + kNoticeHeight / 2);
        ScoreText(screen, *overlay, " Your Score:", kCaptionLeft);
        ScoreText(screen, *overlay, std::to_string(outcome.levelScore), kValueLeft);
        Button(screen, *overlay, "Btn_ShareOnFB_normal.png", "Btn_ShareOnFB_pressedl.png", kWideButtonWidth,
               kWideButtonHeight, kCentreX, kShareY, ShareScoreOnFB);
        Button(screen, *overlay, "IconSmall_Next.png", "IconSmall_Next_pressed.png", kNextSize, kNextSize, kNextX,
               middleY, ToNextLevel);
        // The count is part of the file name, so two coins show Coin2.png; with none there is no
        // picture to ask for.
        if (outcome.coins > 0) {
            auto coins = Picture(*overlay, "Coin" + std::to_string(outcome.coins) + ".png", kCoinWidth, kCoinHeight,
                                 kCoinX, middleY);
            // The coins start at a hundredth of their size and grow to full size in half a second.
            coins->setScale(kCoinStartScale);
            engine::TransitionSpec grow;
            grow.time = kCoinGrowMs;
            grow.xScale = grow.yScale = 1;
            screen.levelScope().transitionTo(coins, std::move(grow));
        }
    } else {
        Picture(*overlay, "Title_Pillaged.png", kTitleWidth, kTitleHeight, kCentreX, titleY);
        Button(screen, *overlay, "Btn_VisitOnFB_normal.png", "Btn_VisitOnFB_pressed.png", kWideButtonWidth,
               kWideButtonHeight, kCentreX, kVisitY, ToFaceBook);
        // The centre is 145 + 30 + 61 = 236, so the reason spans 175 to 297.
        Picture(*overlay, PillagedReason(state.characters), kReasonWidth, kReasonHeight, kCentreX,
                titleBottom + kReasonBelowTitle + kReasonHeight / 2);
    }
    Button(screen, *overlay, "Btn_AllLevels_Normal.png", "Btn_AllLevels_Pressed1.png", kAllLevelsWidth,
           kAllLevelsHeight, kAllLevelsX, kLowerButtonsY, ReturnModeSim);
    Button(screen, *overlay, "Btn_TryAgain_Normal.png", "Btn_TryAgain_Pressed.png", kTryAgainWidth, kTryAgainHeight,
           kTryAgainX, kLowerButtonsY, RetryMode);
}

}  // namespace zorvath
