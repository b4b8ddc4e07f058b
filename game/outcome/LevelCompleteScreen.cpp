/*
 * Builds the overlay that ends an attack, in a winning and a losing layout that share the panel, a
 * verdict line and the two lower buttons. DecodeLevelCompleteAhead only asks for pictures;
 * LoadLevelCompleteScreen settles the outcome in the game state and then draws from it, so scoring
 * and verdict have to come before the texts. The drawing helpers insert what they create at once,
 * which makes the order of the calls the drawing order. Presses go to the outcome button handlers,
 * and the focus ring is kept in the outcome state beside the overlay.
 */
#include "game/outcome/LevelCompleteScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/Layout.h"
#include "common/ProgressStore.h"
#include "common/TouchBlocker.h"
#include "engine/scene/Shapes.h"
#include "game/outcome/Kingdom.h"
#include "game/outcome/OutcomeButtons.h"
#include "game/outcome/PrepareScore.h"
#include "game/outcome/ScoreLabels.h"
#include "game/scene/AttackMarks.h"
#include "game/scene/GameScreen.h"
#include "ui/Button.h"

namespace zorvath {

namespace {

constexpr double kCentreX = CONTENT_WIDTH / 2;
constexpr double kPanelY = 300;
constexpr double kPanelWidth = 730, kPanelHeight = 560;
// The titles and the pictures under them are drawn smaller than their own size, to leave room for the
// account of the attack.
constexpr double kTitleTop = 40;
// The layout code multiplies these by the scale itself, so a change of scale moves the notice or
// the reason below the title along with it.
constexpr double kTitleWidth = 570, kTitleHeight = 85;  // both titles' own size
constexpr double kTitleScale = 0.8;
constexpr double kNoticeBelowTitle = 4;
constexpr double kNoticeWidth = 420, kNoticeHeight = 64;  // both notices' own size
constexpr double kNoticeScale = 0.75;
constexpr double kReasonBelowTitle = 4;
constexpr double kReasonWidth = 580, kReasonHeight = 122;
constexpr double kReasonScale = 0.8;
constexpr const char* kFont = "GROBOLD";
constexpr double kScoreSize = 40;
constexpr double kScoreTop = 192;
constexpr double kCaptionLeft = 300, kValueLeft = 570;
// A loss puts its verdict lower because the reason picture is taller than a win's notice: it ends
// at 112 + 122 * 0.8 = 209.6, where the notice ends at 112 + 64 * 0.75 = 160.
constexpr double kVerdictY = 177, kLossVerdictY = 230;
constexpr double kVerdictSize = 24;
// The widest a line may be inside the panel's frame.
constexpr double kLineWidth = 660;
// kBreakdownTop is the centre of row 0, not an upper edge: rows 0 to 3 are centred at 256, 282,
// 308 and 334. The rule above the total is worked out from the same two numbers and moves with
// them.
constexpr double kBreakdownTop = 256, kBreakdownRow = 26;
constexpr double kBreakdownSize = 22, kTotalSize = 25;
constexpr double kBreakdownLeft = 160, kPointsRight = 490;
constexpr double kRuleHeight = 2;
constexpr double kCoinsX = 700, kCoinsY = 280;
constexpr double kCoinNoteX = 660;
// These lines are centred too, at 335 and 356. The coin picture is centred at 280 and 84 high, so
// it ends at 322, just above them.
constexpr double kCoinNoteSize = 18, kCoinNoteTop = 335, kCoinNoteRow = 21;
constexpr double kLossNoteSize = 20, kLossNoteTop = 256, kLossNoteRow = 30;
constexpr double kWideButtonWidth = 520, kWideButtonHeight = 75;
constexpr double kWideButtonY = 525;
constexpr double kNextX = 845, kNextSize = 100;
constexpr double kCoinWidth = 96, kCoinHeight = 84;
constexpr double kCoinGrowMs = 500, kCoinStartScale = 0.01;
constexpr double kLowerButtonsY = 420;
constexpr double kAllLevelsX = 300, kAllLevelsWidth = 280, kAllLevelsHeight = 106;
constexpr double kTryAgainX = 660, kTryAgainWidth = 280, kTryAgainHeight = 101;
// The next button sits this far above the middle of the usable height.
constexpr double kAboveMiddle = 30;

// What the screen shows first, for either outcome; a button's pressed picture waits for a press.
constexpr const char* kPanelPicture = "Panel_LevelComplete.png";
constexpr const char* kSavedTitle = "Title_KingdomSaved.png";
constexpr const char* kNewBestNotice = "A_New_HighScore.png";
constexpr const char* kGoodJobNotice = "Good_Job.png";
constexpr const char* kPillagedTitle = "Title_Pillaged.png";
constexpr const char* kShareButton = "Btn_ShareOnFB_normal.png";
constexpr const char* kNextButton = "IconSmall_Next.png";
constexpr const char* kVisitButton = "Btn_VisitOnFB_normal.png";
constexpr const char* kAllLevelsButton = "Btn_AllLevels_Normal.png";
constexpr const char* kTryAgainButton = "Btn_TryAgain_Normal.png";

// Three coins give "Coin3.png". Zero is not asked for: the prefetch counts from 1 and the drawing
// is guarded by a test for more than none.
std::string CoinsPicture(int coins) { return "Coin" + std::to_string(coins) + ".png"; }

struct Ink {
    int r, g, b;
};
constexpr Ink kBrown{87, 34, 0};
constexpr Ink kRed{150, 30, 20};
constexpr Ink kGreen{40, 100, 20};

// The width and height are the picture's size before scaling. The position is its centre, so a
// scaled picture shrinks evenly towards (x, y) and callers have to reckon with half the scaled
// height when they stack things.
std::shared_ptr<engine::Image> Picture(engine::Group& into, const std::string& file, double w, double h, double x,
                                       double y, double scale = 1) {
    auto picture = engine::Image::create(file, w, h);
    picture->x = x;
    picture->y = y;
    picture->setScale(scale);
    into.insert(picture);
    return picture;
}

// Leaves the label unplaced: the callers set x and y afterwards, from the width it has once any
// shrinking is done.
std::shared_ptr<engine::Text> Words(GameScreen& screen, engine::Group& into, const std::string& text, double size,
                                    Ink ink) {
    auto label = engine::Text::create(screen.engine().fonts(), text, kFont, size);
    // A long account is set smaller rather than run over the panel's frame.
    if (label->width() > kLineWidth) label->setSize(std::floor(size * kLineWidth / label->width()));
    label->setTextColor(ink.r, ink.g, ink.b);
    into.insert(label);
    return label;
}

// A text whose top-left corner is at (left, top).
void TextAt(GameScreen& screen, engine::Group& into, const std::string& text, double size, double left, double top,
            Ink ink = kBrown) {
    // Labels are placed by their centres, so half the measured size is added to the wanted corner.
    auto label = Words(screen, into, text, size, ink);
    label->x = left + label->width() / 2;
    label->y = top + label->height() / 2;
}

void TextCentred(GameScreen& screen, engine::Group& into, const std::string& text, double size, double x, double y,
                 Ink ink = kBrown) {
    auto label = Words(screen, into, text, size, ink);
    label->x = x;
    label->y = y;
}

// One line of the breakdown: what, on the left, and its points, right-aligned.
void BreakdownRow(GameScreen& screen, engine::Group& into, int row, const std::string& what, int points,
                  double size = kBreakdownSize) {
    // Both labels share one centre line, so the larger total row stays level with its number. The
    // number's centre is set back by half its width, which makes figures of different lengths end
    // together at 490.
    const double y = kBreakdownTop + row * kBreakdownRow;
    auto label = Words(screen, into, what, size, kBrown);
    label->x = kBreakdownLeft + label->width() / 2;
    label->y = y;
    auto value = Words(screen, into, std::to_string(points), size, kBrown);
    value->x = kPointsRight - value->width() / 2;
    value->y = y;
}

// Only exactly 1 takes the singular: "1 piece", but "0 pieces" and "2 pieces".
std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Words follow the points already awarded rather than a fresh look at the figures: 150 or more
// reads as unhurt, 1 to 149 as alive, and 0 as a fallen royal. A change in how the bonus is
// awarded must be matched here.
std::string BonusLine(int bonus) {
    if (bonus >= 150) return "Both royals, unhurt";
    if (bonus > 0) return "Both royals alive";
    return "No bonus: a royal fell";
}

// The score part by part, and the coins with what the next one needs.
void ShowBreakdown(GameScreen& screen, engine::Group& into) {
    // Needs the score sheet, the coins and the count of living figures to be filled in already;
    // nothing is scored here, and the total is shown as stored rather than added up from the rows.
    const GameState& state = screen.state();
    const OutcomeState& outcome = state.outcome;
    const ScoreSheet& sheet = outcome.score;
    BreakdownRow(screen, into, 0,
                 "Figures alive: " + std::to_string(outcome.figuresAlive) + " of " +
                     std::to_string(state.world.characters.size()),
                 sheet.characterPoints);
    BreakdownRow(screen, into, 1,
                 "Material left: " + std::to_string(sheet.leftover) + " of " + std::to_string(state.budget.totalMaterial),
                 sheet.materialPoints);
    BreakdownRow(screen, into, 2, BonusLine(sheet.bonus), sheet.bonus);
    // The rule spans the table, 490 - 160 = 330 wide about x = 325, and lies at 256 + 2.5 * 26 =
    // 321, halfway between the bonus row and the total.
    auto rule = engine::Rect::create(kPointsRight - kBreakdownLeft, kRuleHeight);
    rule->setFillColor(kBrown.r, kBrown.g, kBrown.b, 160);
    rule->x = (kBreakdownLeft + kPointsRight) / 2;
    rule->y = kBreakdownTop + 2.5 * kBreakdownRow;
    into.insert(rule);
    BreakdownRow(screen, into, 3, "Total", sheet.levelScore, kTotalSize);

    // Rounded down so that the line does not claim a percentage that was not reached: 59.9 shows
    // as 59.
    const int percent = int(std::floor(sheet.percentage));
    const std::string kept = std::to_string(percent) + " % kept";
    const std::string coins = outcome.coins == 0 ? "No coin: " : Plural(outcome.coins, "coin", "coins") + ": ";
    TextCentred(screen, into, coins + kept, kCoinNoteSize, kCoinNoteX, kCoinNoteTop);
    // The full count is tested first, so CoinPercentage is not asked about a coin beyond
    // MAX_COINS. Below that, a piece count of zero means there is no number of pieces to name, and
    // the last wording is used.
    const std::string next =
        outcome.coins >= MAX_COINS ? "Every coin won"
        : outcome.piecesForNextCoin > 0
            ? "Next coin: " + std::to_string(int(CoinPercentage(outcome.coins + 1))) + " %, " +
                  Plural(outcome.piecesForNextCoin, "piece", "pieces") + " more"
            : "No pieces to keep here";
    TextCentred(screen, into, next, kCoinNoteSize, kCoinNoteX, kCoinNoteTop + kCoinNoteRow,
                outcome.coins >= MAX_COINS ? kGreen : kBrown);
}

// Who still stands and the rule that lost the kingdom.
void ShowLossNotes(GameScreen& screen, engine::Group& into) {
    // Names are collected before any wording, because the joining words depend on how many there
    // are.
    std::vector<std::string> standing;
    for (const Character& c : screen.state().world.characters) {
        if (!c.isDead) standing.push_back(c.myName);
    }
    std::string left = "No one is left standing.";
    if (!standing.empty()) {
        left = "Still standing:";
        for (std::size_t i = 0; i < standing.size(); ++i) {
            // The first name is tested before the last, so a lone survivor gives "Still standing:
            // the A." Two give "the A and the B", three "the A, the B and the C".
            left += (i == 0 ? " the " : i + 1 == standing.size() ? " and the " : ", the ") + FigureCalled(standing[i]);
        }
        left += ".";
    }
    // Row 0 at 256 is left empty, which keeps these lines, at 286 and 316, clear of the verdict at
    // 230.
    TextCentred(screen, into, left, kLossNoteSize, kCentreX, kLossNoteTop + kLossNoteRow);
    TextCentred(screen, into, "The kingdom falls with both royals, or with any three figures.", kLossNoteSize,
                kCentreX, kLossNoteTop + 2 * kLossNoteRow);
}

// The handler is a plain function, and the event callback adds the screen to its arguments. The
// screen is captured by reference, so it has to outlive the button.
ui::ButtonPtr Button(GameScreen& screen, engine::Group& into, const char* normal, const char* pressed, double w,
                     double h, double x, double y, bool (*handler)(GameScreen&, ui::ButtonEvent&)) {
    ui::ButtonParams params;
    params.defaultFile = normal;
    params.over = pressed;
    params.w = w;
    params.h = h;
    params.x = x;
    params.y = y;
    params.onEvent = [&screen, handler](ui::ButtonEvent& e) { return handler(screen, e); };
    auto button = ui::newButtonWithBackground(screen.engine(), params);
    into.insert(button);
    return button;
}

}  // namespace

// Uses the same name constants as the drawing code, so a picture renamed there is still fetched
// under the right name. For a loss the reason is judged from the figures as they are at this call,
// and judged again when the screen is drawn.
void DecodeLevelCompleteAhead(GameScreen& screen, bool levelWon) {
    std::vector<std::string> pictures{kPanelPicture, kAllLevelsButton, kTryAgainButton};
    if (levelWon) {
        // The notice and the coins are known once the score is: every one that may show.
        pictures.insert(pictures.end(), {kSavedTitle, kNewBestNotice, kGoodJobNotice, kShareButton, kNextButton});
        for (int coins = 1; coins <= MAX_COINS; ++coins) pictures.push_back(CoinsPicture(coins));
    } else {
        pictures.insert(pictures.end(),
                        {kPillagedTitle, kVisitButton, PillagedReason(screen.state().world.characters)});
    }
    screen.engine().pictures().prefetch(pictures);
}

// May be called while an earlier overlay still exists: that one is removed and its pointer
// replaced. A loss skips the scoring and leaves the score fields as they were, so its layout must
// not show them.
void LoadLevelCompleteScreen(GameScreen& screen, bool levelWon) {
    GameState& state = screen.state();
    OutcomeState& outcome = state.outcome;
    screen.engine().setShownPhase("level complete");
    state.siege.weaponIndex = 1;
    outcome.levelWon = levelWon;
    if (levelWon) PrepareScore(screen);
    outcome.verdict = JudgeVerdict(state.world.characters, levelWon);
    // Counts the living by subtraction, so the fallen list may hold no more entries than there are
    // figures: six figures with two fallen leave four.
    outcome.figuresAlive = int(state.world.characters.size() - outcome.verdict->fallen.size());
    if (outcome.levelCompleteScreen) outcome.levelCompleteScreen->removeSelf();
    // Their points are in the account now; none stays to be seen through the backdrop.
    RemoveScoreLabels(screen);

    auto overlay = engine::Group::create();
    overlay->name = "levelCompleteScreen";
    outcome.levelCompleteScreen = overlay;
    state.world.gameScreenGroup->insert(overlay);

    // Inserted first, so it lies beneath the panel and the buttons. Its alpha of 120 lets the
    // world show through.
    auto backdrop = engine::Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    backdrop->x = kCentreX;
    backdrop->y = CONTENT_HEIGHT / 2;
    backdrop->setFillColor(125, 123, 123, 120);
    backdrop->addTouchListener(NoResponseEvent);
    overlay->insert(backdrop);
    Picture(*overlay, kPanelPicture, kPanelWidth, kPanelHeight, kCentreX, kPanelY);

    // With the present numbers the title is centred at 40 + 68 / 2 = 74 and ends at 108; the
    // notice or the reason starts 4 below that.
    const double titleY = kTitleTop + kTitleHeight * kTitleScale / 2;
    const double titleBottom = kTitleTop + kTitleHeight * kTitleScale;
    const double middleY = screen.screenHeight() / 2 - kAboveMiddle;
    const Verdict& verdict = *outcome.verdict;
    // Buttons are added in the order they are created: share, next, all levels, try again for a
    // win, and visit, all levels, try again for a loss.
    std::vector<engine::FocusRing::Item> stops;
    if (levelWon) {
        Picture(*overlay, kSavedTitle, kTitleWidth, kTitleHeight, kCentreX, titleY, kTitleScale);
        Picture(*overlay, outcome.newBest ? kNewBestNotice : kGoodJobNotice, kNoticeWidth, kNoticeHeight,
                kCentreX, titleBottom + kNoticeBelowTitle + kNoticeHeight * kNoticeScale / 2, kNoticeScale);
        TextCentred(screen, *overlay, verdict.text, kVerdictSize, kCentreX, kVerdictY,
                    verdict.fallen.empty() ? kGreen : kRed);
        TextAt(screen, *overlay, " Your Score:", kScoreSize, kCaptionLeft, kScoreTop);
        TextAt(screen, *overlay, std::to_string(outcome.levelScore), kScoreSize, kValueLeft, kScoreTop);
        ShowBreakdown(screen, *overlay);
        stops.push_back(ui::focusItem(
            "share", Button(screen, *overlay, kShareButton, "Btn_ShareOnFB_pressedl.png",
                            kWideButtonWidth, kWideButtonHeight, kCentreX, kWideButtonY, ShareScoreOnFB)));
        stops.push_back(ui::focusItem("next", Button(screen, *overlay, kNextButton,
                                                     "IconSmall_Next_pressed.png", kNextSize, kNextSize, kNextX,
                                                     middleY, ToNextLevel)));
        // With no coin there is no picture, and the coin note says so in words. Otherwise the
        // picture starts at a hundredth of its size and grows to full size in half a second, run
        // by the level's scope.
        if (outcome.coins > 0) {
            auto coins = Picture(*overlay, CoinsPicture(outcome.coins), kCoinWidth, kCoinHeight,
                                 kCoinsX, kCoinsY);
            coins->setScale(kCoinStartScale);
            engine::TransitionSpec grow;
            grow.time = kCoinGrowMs;
            grow.xScale = grow.yScale = 1;
            screen.levelScope().transitionTo(coins, std::move(grow));
        }
    } else {
        Picture(*overlay, kPillagedTitle, kTitleWidth, kTitleHeight, kCentreX, titleY, kTitleScale);
        stops.push_back(ui::focusItem("visit", Button(screen, *overlay, kVisitButton,
                                                      "Btn_VisitOnFB_pressed.png", kWideButtonWidth,
                                                      kWideButtonHeight, kCentreX, kWideButtonY, ToFaceBook)));
        Picture(*overlay, PillagedReason(state.world.characters), kReasonWidth, kReasonHeight, kCentreX,
                titleBottom + kReasonBelowTitle + kReasonHeight * kReasonScale / 2, kReasonScale);
        TextCentred(screen, *overlay, verdict.text, kVerdictSize, kCentreX, kLossVerdictY, kRed);
        ShowLossNotes(screen, *overlay);
    }
    stops.push_back(ui::focusItem("allLevels", Button(screen, *overlay, kAllLevelsButton,
                                                      "Btn_AllLevels_Pressed1.png", kAllLevelsWidth,
                                                      kAllLevelsHeight, kAllLevelsX, kLowerButtonsY, ReturnModeSim)));
    stops.push_back(ui::focusItem("tryAgain", Button(screen, *overlay, kTryAgainButton,
                                                     "Btn_TryAgain_Pressed.png", kTryAgainWidth, kTryAgainHeight,
                                                     kTryAgainX, kLowerButtonsY, RetryMode)));
    // Above the screen, not on it: nothing is drawn among its buttons.
    outcome.focus = std::make_shared<engine::FocusRing>(state.world.gameScreenGroup, true);
    // The starting item must be a name among the stops of this outcome: "next" is added only for a
    // win, while "tryAgain" is there for both.
    outcome.focus->setItems(std::move(stops), levelWon ? "next" : "tryAgain");
}

}  // namespace zorvath
