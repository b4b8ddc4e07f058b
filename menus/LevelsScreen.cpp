/*
 * Shows the level list with its row of controls and opens the help, credits and options windows
 * over it. Entering builds a fresh group from the stored progress, puts it on the stage and lays a
 * focus ring over its buttons; leaving tears both down but remembers the focus for the next visit.
 * Windows belong to the screen stack and are held here by weak pointers, so one that has closed
 * simply reads as null. Starting a level, switching the sound and asking about exit go out through
 * the hooks, and the whole state can be dumped as JSON.
 */
#include "menus/LevelsScreen.h"

#include <cstdio>

#include "common/Globals.h"
#include "common/Layout.h"
#include "common/Levels.h"
#include "common/Market.h"
#include "common/ProgressStore.h"
#include "common/TouchBlocker.h"
#include "engine/scene/Shapes.h"

namespace zorvath::menus {

using namespace engine;

namespace {

// Positions below are picture centres in content coordinates, with y growing downwards.
constexpr double kIconSize = 96;
constexpr double kBottomY = 592;
constexpr double kRaisedRowY = 470;  // help and info on a Kindle Fire stand above the corner buttons
constexpr double kCloseX = 48, kAudioX = 912, kBuyX = 480;
constexpr double kRowStep = 112;  // info beside close, help beside the audio switch

constexpr double kPanelX = 475, kPanelY = 270;
constexpr double kTitleAbovePanel = 130;
constexpr double kFirstRowAbovePanel = 20, kSecondRowBelowFirst = 151;
// Offsets from kPanelX, 192 apart in both rows. The two rows hold five places, so a region of more
// than five levels would read past the end of kSecondRowX.
constexpr double kFirstRowX[] = {-198, -6, 186};
constexpr double kSecondRowX[] = {-108, 84};
constexpr double kLevelButtonW = 150, kLevelButtonH = 102;
constexpr double kLevelLabelSize = 32;

// Whole scores print without a fraction; any number the store holds prints safely.
std::string scoreText(double score) {
    char text[32];
    // With 15 significant digits 12500.0 gives "12500" and 99.5 gives "99.5". The longest finite
    // results, such as -1.23456789012345e-308, take 22 characters and fit the buffer.
    std::snprintf(text, sizeof text, "%.15g", score);
    return text;
}

std::shared_ptr<Image> placedImage(const std::string& file, double w, double h, double x, double y) {
    auto image = Image::create(file, w, h);
    image->x = x;
    image->y = y;
    return image;
}

}  // namespace

LevelsScreen::LevelsScreen(Engine& engine, ScreenStack& screens, const Globals& globals, LevelsScreenHooks hooks)
    : engine_(engine), screens_(screens), globals_(globals), hooks_(std::move(hooks)), scope_(engine) {
    // The sections are registered for the life of this object, not from enter to leave, so dump
    // must also cope with a time when there is no group.
    scope_.addDumpSection("levelsScreen", [this] { return dump(); });
    // Over the game too, where F1 opens it.
    scope_.addDumpSection("options", [this] {
        const auto options = optionsWindow();
        return options ? options->toJson() : nlohmann::json(nullptr);
    });
}

void LevelsScreen::enter() {
    engine_.setShownPhase("level list");
    // The group is rebuilt on each entry, so scores and unlocked levels changed since the last
    // visit show up. The focus ring comes last because it reads the buttons of this group.
    group_ = CreateLevelsScreen();
    engine_.stage().root()->insert(group_);
    addFocusRing();
}

void LevelsScreen::leave() {
    // Focus and visibility must be read before the ring is reset. With nothing focused, lastFocus_
    // keeps its earlier name. The ring was built on the group, so it goes before the group does.
    if (const FocusRing::Item* item = focusRing_->focused()) lastFocus_ = item->name;
    ringShown_ = focusRing_->shown();
    focusRing_.reset();
    group_->removeSelf();
    group_.reset();
}

bool LevelsScreen::input(const engine::KeyEvent& key) {
    // The letter is swallowed in every phase, even as a repeat or with ctrl, so neither the ring
    // nor the caller acts on it; just the first plain press opens the window.
    if (key.keyName == "o") {
        if (key.phase == engine::KeyEvent::Phase::Down && !key.repeat && !key.ctrl) OpenOptions(OptionsWindow::Page::Options);
        return true;
    }
    if (focusRing_ && focusRing_->key(key)) return true;
    const char* exitKey = engine_.device().platformName == ANDROID_PLATFORM ? "back" : "escape";
    if (key.keyName != exitKey) return false;
    // The exit question waits for the key to come up, but the press is reported as handled too, so
    // it does not travel on to another receiver.
    if (key.phase == engine::KeyEvent::Phase::Up) hooks_.ShowExitConfirmation();
    return true;
}

void LevelsScreen::OpenOptions(OptionsWindow::Page page) {
    // An options window still open is taken off before the new one is made, so calling this again,
    // perhaps for a different page, replaces the window instead of stacking a second.
    if (auto old = optionsWindow()) screens_.remove(*old);
    auto window = OptionsWindow::create(engine_, screens_, page);
    screens_.push(window);
    optionsWindow_ = window;
}

std::shared_ptr<LevelsScreenGroup> LevelsScreen::CreateLevelsScreen() {
    std::shared_ptr<LevelsScreenGroup> screen(new LevelsScreenGroup());
    Box settings = engine_.store().openBox(SETTINGS_BOX);
    // Must run before the sections are built, since they read level states from this same box.
    screen->bShowHelp = SetUpProgressIfFirstRun(settings);

    screen->insert(placedImage("LevelsScreenBG.jpg", CONTENT_WIDTH, CONTENT_HEIGHT, CONTENT_WIDTH / 2,
                               CONTENT_HEIGHT / 2));
    auto levelList = Group::create();
    // Regions count from 0 here, while levels count from 1. The division is whole, so levels
    // beyond the last full region would get no button.
    for (int s = 0; s < MAX_LEVELS / LEVELS_PER_REGION; ++s) {
        levelList->insert(CreateLevelsSection(*screen, s, settings));
    }
    screen->insert(levelList);
    screen->addTouchListener(NoResponseEvent);
    addBottomControls(*screen);
    return screen;
}

GroupPtr LevelsScreen::CreateLevelsSection(LevelsScreenGroup& screen, int s, const Box& settings) {
    auto section = Group::create();
    section->insert(placedImage("LevelsPanel.png", 780, 540, kPanelX, kPanelY));
    section->insert(placedImage("Text_WhichLand.png", 576, 51, kPanelX, kPanelY - kTitleAbovePanel));

    for (int i = 1; i <= LEVELS_PER_REGION; ++i) {
        // With five levels to a region, s = 1 and i = 2 give level 7, while the label shows the
        // place within the region, 2.
        const int level = LEVELS_PER_REGION * s + i;
        const LevelState state = ReadLevelState(settings, level, globals_.enableAllLevels);

        ui::ButtonParams params;
        params.w = kLevelButtonW;
        params.h = kLevelButtonH;
        // Appended: " " + a string makes GCC 12 warn falsely (-Wrestrict).
        params.levelText = " ";
        params.levelText += std::to_string(i);
        params.size = kLevelLabelSize;
        params.emboss = true;
        params.coin = CoinsForMaterial(state.levelmat);
        params.region = s;
        params.onEvent = hooks_.OpenLevel;
        // A won level is tested first, so it shows its score whatever open() says. The locked case
        // uses one picture for both states, so pressing it changes nothing visible, and its id of
        // -1 keeps it out of the focus ring.
        if (state.won()) {
            params.defaultFile = "Icon_Levels_Score.png";
            params.over = "Icon_Levels_Score_Pressed.png";
            params.text = scoreText(state.value);
            params.id = level;
        } else if (state.open()) {
            params.defaultFile = "Icon_Levels_Blank.png";
            params.over = "Icon_Levels_Blank_Pressed.png";
            params.text = "";
            params.id = level;
        } else {
            params.defaultFile = "Icon_Levels_Locked.png";
            params.over = "Icon_Levels_Locked.png";
            params.locked = true;
            params.id = -1;
        }
        const double rowY = kPanelY - kFirstRowAbovePanel + (i <= 3 ? 0 : kSecondRowBelowFirst);
        // Places 1 to 3 fill the upper row and the rest the lower one. For i = 5 this gives x =
        // 475 + 84 = 559 and y = 270 - 20 + 151 = 401.
        params.x = kPanelX + (i <= 3 ? kFirstRowX[i - 1] : kSecondRowX[i - 4]);
        params.y = rowY;
        auto button = ui::newButtonWithBackground(engine_, params);
        section->insert(button);
        // Sections are built in order, so index n holds level n + 1; addFocusRing derives its item
        // names from that.
        screen.levelButtons.push_back(button);
    }
    return section;
}

ui::ButtonPtr LevelsScreen::makeButton(LevelsScreenGroup& screen, ui::ButtonParams params) {
    auto button = ui::newButtonWithBackground(engine_, params);
    screen.insert(button);
    return button;
}

void LevelsScreen::addBottomControls(LevelsScreenGroup& screen) {
    const bool kf = globals_.isKF;
    // On a Kindle Fire the corner row moves up by KF_RAISE, and help and info leave it for a row
    // of their own. Elsewhere the centres run close 48, info 160, buy 480, help 800, audio 912;
    // the buy button, 505 wide, spans about 228 to 732 and so fits between info and help.
    const double cornerY = kf ? kBottomY - KF_RAISE : kBottomY;

    ui::ButtonParams close;
    close.defaultFile = "Icon_Close.png";
    close.over = "Icon_Close_Pressed.png";
    close.dim = kIconSize;
    close.x = kCloseX;
    close.y = cornerY;
    // The handlers made here capture this object, so the group must not outlive it.
    close.onEvent = [this](ui::ButtonEvent& e) { return ShowExitConfirm(e); };
    screen.closeButton = makeButton(screen, close);

    auto audio = Group::create();
    auto on = Image::create("Icon_AudioOn.png", kIconSize, kIconSize);
    auto off = Image::create("Icon_AudioOff.png", kIconSize, kIconSize);
    // Both pictures are always in the group and visibility picks one, so the switch can change its
    // look without being rebuilt.
    on->isVisible = globals_.isAudioOn;
    off->isVisible = !globals_.isAudioOn;
    audio->insert(on);
    audio->insert(off);
    audio->x = kAudioX;
    audio->y = cornerY;
    audio->addTouchListener(hooks_.SetAudio);
    screen.insert(audio);
    screen.audioSwitch = audio;

    ui::ButtonParams buy;
    buy.defaultFile = "ExpandedZorvath_normal.png";
    buy.over = "ExpandedZorvath_Pressed.png";
    buy.w = 505;
    buy.h = 77;
    buy.x = kBuyX;
    buy.y = cornerY;
    buy.onEvent = [this](ui::ButtonEvent& e) { return LetsBuy(e); };
    screen.buyButton = makeButton(screen, buy);

    ui::ButtonParams help;
    help.defaultFile = "Icon_Help.png";
    help.over = "Icon_Help_Pressed.png";
    help.dim = kIconSize;
    help.x = kf ? kAudioX : kAudioX - kRowStep;
    help.y = kf ? kRaisedRowY : kBottomY;
    help.onEvent = [this](ui::ButtonEvent& e) { return ShowHelpBtn(e); };
    screen.helpButton = makeButton(screen, help);

    // Beside the audio switch: above it, or where the help button leaves room on a Kindle Fire.
    ui::ButtonParams options;
    options.defaultFile = "Icon_Options.png";
    options.over = "Icon_Options_Pressed.png";
    options.dim = kIconSize;
    options.x = kf ? kAudioX - kRowStep : kAudioX;
    options.y = kf ? cornerY : kBottomY - kRowStep;
    options.onEvent = [this](ui::ButtonEvent& e) {
        if (e.phase == ui::ButtonPhase::Release) OpenOptions(OptionsWindow::Page::Options);
        return true;
    };
    screen.optionsButton = makeButton(screen, options);

    ui::ButtonParams info;
    info.defaultFile = "Icon_Info.png";
    info.over = "Icon_Info_Pressed.png";
    info.dim = kIconSize;
    info.x = kf ? kCloseX : kCloseX + kRowStep;
    info.y = kf ? kRaisedRowY : kBottomY;
    info.onEvent = [this](ui::ButtonEvent& e) { return CreateCreditScreen(e); };
    screen.infoButton = makeButton(screen, info);
}

void LevelsScreen::addFocusRing() {
    LevelsScreenGroup& screen = *group_;
    std::vector<FocusRing::Item> items;
    auto button = [&items](const std::string& name, const ui::ButtonPtr& b) { items.push_back(ui::focusItem(name, b)); };
    for (std::size_t i = 0; i < screen.levelButtons.size(); ++i) {
        // Locked levels carry -1 and are skipped, yet the number in the name comes from the
        // position, so level 4 stays "level4" even when level 3 is left out.
        if (screen.levelButtons[i]->id.value_or(-1) > 0) button("level" + std::to_string(i + 1), screen.levelButtons[i]);
    }
    button("close", screen.closeButton);
    button("info", screen.infoButton);
    button("buy", screen.buyButton);
    button("help", screen.helpButton);
    button("options", screen.optionsButton);
    // The switch is a plain group with a touch listener, not a button, so its ring item is written
    // by hand. The weak pointer keeps the handler from holding the switch alive.
    std::weak_ptr<Group> audio = screen.audioSwitch;
    items.push_back({"audio", screen.audioSwitch, [this, audio] {
                         const auto a = audio.lock();
                         if (!a) return;
                         // Activating the item by key calls the same hook as a touch, with an
                         // event in which just the target is filled in.
                         TouchEvent press;
                         press.target = a.get();
                         hooks_.SetAudio(press);
                     }, {}});
    focusRing_ = std::make_unique<FocusRing>(group_, ringShown_);
    // Hands back the focus name and visibility that leave saved, so returning to the list resumes
    // where the player was.
    focusRing_->setItems(std::move(items), lastFocus_);
}

bool LevelsScreen::ShowExitConfirm(ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release) hooks_.ShowExitConfirmation();
    return true;
}

bool LevelsScreen::ShowHelpBtn(ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release) StartHelpShow();
    return true;
}

bool LevelsScreen::LetsBuy(ui::ButtonEvent& event) {
    if (event.phase != ui::ButtonPhase::Release) return true;
    // Unlike ToMarket, the platform decides first: isAmazon only picks between the two Android stores.
    if (OnDesktop(engine_)) {
        OpenGamePage(engine_, globals_);
        return true;
    }
    const Configuration& c = globals_.config;
    // The iOS link is the default: any platform that is neither desktop nor Android ends up with
    // it.
    std::string link = c.ioslink;
    if (engine_.device().platformName == ANDROID_PLATFORM) {
        link = globals_.isAmazon ? c.amzlink : c.andlink;
    }
    engine_.urls().open(link);
    return true;
}

void LevelsScreen::StartHelpShow() {
    // Takes off an earlier slideshow first, so a new start begins at page 1 with a single help
    // window on the stack.
    if (auto old = helpWindow_.lock()) screens_.remove(*old);
    auto window = HelpWindow::create(engine_, screens_);
    screens_.push(window);
    helpWindow_ = window;
}

bool LevelsScreen::CreateCreditScreen(ui::ButtonEvent& event) {
    if (event.phase != ui::ButtonPhase::Release) return true;
    auto window = CreditsWindow::create(engine_, screens_, globals_);
    screens_.push(window);
    creditsWindow_ = window;
    return true;
}

std::shared_ptr<HelpWindow> LevelsScreen::helpWindow() const {
    auto window = helpWindow_.lock();
    // A window taken off the screen may still be alive while something else holds it, so a
    // successful lock is not enough; a removed window counts as closed.
    return window && !window->isRemoved() ? window : nullptr;
}

std::shared_ptr<OptionsWindow> LevelsScreen::optionsWindow() const {
    auto window = optionsWindow_.lock();
    return window && !window->isRemoved() ? window : nullptr;
}

std::shared_ptr<CreditsWindow> LevelsScreen::creditsWindow() const {
    auto window = creditsWindow_.lock();
    return window && !window->isRemoved() ? window : nullptr;
}

nlohmann::json LevelsScreen::dump() const {
    nlohmann::json out = nlohmann::json::object();
    const auto& screen = group_;
    // Off the stage the result is an empty object, not null.
    if (!screen || screen->isRemoved()) return out;
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& b : screen->levelButtons) {
        // An id of -1 means a locked level and 0 a button that has no id. The score and label keys
        // appear just when the button has such a text, while coins is an empty string without a
        // badge.
        nlohmann::json level{{"id", b->id.value_or(0)},
                             {"picture", b->normalPicture()->file},
                             {"coins", b->coinBadge() ? b->coinBadge()->file : ""}};
        if (b->scoreText()) level["score"] = b->scoreText()->text();
        if (b->labelText()) level["label"] = b->labelText()->text();
        levels.push_back(level);
    }
    out["levels"] = levels;
    out["bShowHelp"] = screen->bShowHelp;
    const auto help = helpWindow();
    out["helpPage"] = help ? nlohmann::json(help->page()) : nlohmann::json(nullptr);
    out["credits"] = creditsWindow() != nullptr;
    out["focus"] = focusRing_ ? focusRing_->toJson() : nlohmann::json(nullptr);
    const auto options = optionsWindow();
    const auto credits = creditsWindow();
    // Reports one window even if several are open: options before credits, credits before help.
    out["windowFocus"] = options   ? options->focusJson()
                         : credits ? credits->focusJson()
                         : help    ? help->focusJson()
                                   : nlohmann::json(nullptr);
    return out;
}

}  // namespace zorvath::menus
