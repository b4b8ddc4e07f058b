/*
 * Shows where an attack hit and which figures fell. `ShowStrike` adds a flash that grows, fades
 * and removes itself; `ShowFall` leaves a marker at the figure's feet, puts a notice on the screen
 * and plays a sound. Strikes and markers sit in one layer made on first use, notices directly in
 * `gameScreenGroup`. `AttackMarksState` lists what is shown for `DumpAttackMarks` and
 * `ClearAttackMarks`; the delayed callbacks change it by reference, so it must outlive the level
 * scope's timers and transitions.
 */
#include "game/scene/AttackMarks.h"

#include <algorithm>
#include <cctype>

#include "common/Layout.h"
#include "common/Sounds.h"
#include "game/view/Camera.h"

namespace zorvath {

namespace {

constexpr double kStrikeSize = 64;
// The 64 wide picture grows from 32 to 76.8 while it fades.
constexpr double kStrikeStartScale = 0.5, kStrikeEndScale = 1.2;
constexpr double kMarkerWidth = 44, kMarkerHeight = 30;
// The notices stack down from under the stop and speed buttons.
constexpr double kFirstNoticeY = 112, kNoticeRowHeight = 58;
constexpr double kNoticeHeight = 50, kNoticeCorner = 16, kNoticePadding = 18, kNoticeGap = 10;
constexpr double kNoticeMarkerScale = 1.1;
constexpr int kNoticeShade = 130;
constexpr double kNoticeTextSize = 28;
constexpr double kNoticeFadeMs = 300;

engine::Group& MarksLayer(WorldLayers& world, AttackMarksState& marks) {
    if (!marks.layer) {
        marks.layer = engine::Group::create();
        marks.layer->name = "attackMarks";
        world.drawingScreen->insert(marks.layer);
    }
    return *marks.layer;
}

// The first row no notice on screen holds.
int FreeRow(const std::vector<FallNotice>& notices) {
    // With rows 0 and 2 taken the answer is 1. A fading notice still holds its row, because its
    // entry is erased only when the fade completes.
    int row = 0;
    while (std::any_of(notices.begin(), notices.end(), [row](const FallNotice& n) { return n.row == row; })) ++row;
    return row;
}

engine::GroupPtr MakeNotice(const GameContext& context, const std::string& text, const std::string& marker, int row) {
    auto notice = engine::Group::create();
    notice->name = "fallNotice";
    notice->x = CONTENT_WIDTH / 2;
    notice->y = kFirstNoticeY + row * kNoticeRowHeight;
    auto words = engine::Text::create(context.engine.fonts(), text, "GROBOLD", kNoticeTextSize);
    words->setTextColor(255, 243, 210);
    words->style.outline = 2;
    words->style.outlineColor = {40, 24, 10, 255};
    const double pictureWidth = kMarkerWidth * kNoticeMarkerScale;
    // The parts are placed around the middle of the notice. With words 200 wide the picture takes
    // 44 * 1.1 = 48.4 and the shade 36 + 48.4 + 10 + 200 = 294.4; the picture then sits at -105
    // and the words at 29.2, so they end at 129.2, the padding of 18 short of the edge at 147.2.
    const double width = kNoticePadding * 2 + pictureWidth + kNoticeGap + words->width();
    auto shade = engine::Rect::create(width, kNoticeHeight, kNoticeCorner);
    shade->setFillColor(0, 0, 0, kNoticeShade);
    notice->insert(shade);
    auto picture = engine::Image::create(marker, kMarkerWidth, kMarkerHeight);
    picture->setScale(kNoticeMarkerScale);
    picture->x = -width / 2 + kNoticePadding + pictureWidth / 2;
    notice->insert(picture);
    words->x = picture->x + pictureWidth / 2 + kNoticeGap + words->width() / 2;
    notice->insert(words);
    return notice;
}

// Fades the notice out when its time is up and forgets it.
void RetireNotice(const GameContext& context, AttackMarksState& marks, const engine::GroupPtr& notice) {
    // The callbacks hold the notice weakly, so that a waiting timer does not itself keep a cleared
    // one alive; if it is gone they do nothing.
    std::weak_ptr<engine::Group> weak = notice;
    context.levelScope.performWithDelay(FALL_NOTICE_MS, [&context, &marks, weak] {
        const auto group = weak.lock();
        if (!group) return;
        engine::TransitionSpec fade;
        fade.time = kNoticeFadeMs;
        fade.alpha = 0;
        fade.onComplete = [&marks, weak] {
            const auto done = weak.lock();
            if (!done) return;
            // `done` keeps the group alive after its entry is erased, so `removeSelf` still has an
            // object to work on.
            std::erase_if(marks.notices, [&](const FallNotice& n) { return n.group == done; });
            done->removeSelf();
        };
        context.levelScope.transitionTo(group, std::move(fade));
    });
}

bool InWorld(double x, double y) { return x >= 0 && x <= WORLD_WIDTH && y >= 0 && y <= WORLD_HEIGHT; }

}  // namespace

std::string FigureCalled(std::string_view myName) {
    std::string out(myName);
    // `std::tolower` is undefined for negative values other than EOF, so characters are taken as
    // unsigned.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string FallNoticeText(std::string_view myName) { return "The " + FigureCalled(myName) + " has fallen"; }

std::string FallMarkerPicture(std::string_view myName) { return "Fallen_" + std::string(myName) + ".png"; }

void ShowStrike(const GameContext& context, WorldLayers& world, AttackMarksState& marks, double x, double y) {
    if (!world.drawingScreen) return;
    auto mark = engine::Image::create("StrikeMark.png", kStrikeSize, kStrikeSize);
    mark->x = x;
    mark->y = y;
    mark->setScale(kStrikeStartScale);
    MarksLayer(world, marks).insert(mark);
    marks.strikes.push_back({mark, context.engine.frameNumber()});
    std::weak_ptr<engine::Image> weak = mark;
    engine::TransitionSpec flash;
    flash.time = STRIKE_MARK_MS;
    flash.xScale = flash.yScale = kStrikeEndScale;
    flash.alpha = 0;
    flash.onComplete = [&marks, weak] {
        const auto done = weak.lock();
        if (!done) return;
        std::erase_if(marks.strikes, [&](const StrikeMark& s) { return s.picture == done; });
        done->removeSelf();
    };
    context.levelScope.transitionTo(mark, std::move(flash));
}

void ShowFall(const GameContext& context, WorldLayers& world, AttackMarksState& marks, const Character& record) {
    const Figure& figure = *record.figure;
    const std::uint64_t frame = context.engine.frameNumber();
    const std::string marker = FallMarkerPicture(record.myName);
    // Out of the world there is nowhere to leave it.
    if (world.drawingScreen && InWorld(figure.x, figure.y)) {
        auto picture = engine::Image::create(marker, kMarkerWidth, kMarkerHeight);
        // `y` is taken as the figure's middle: at 500 with bounds 60 high the feet are at 530, and
        // the 30 high marker is centred at 515 to stand on them.
        const double feet = figure.y + (figure.bounds.bottom - figure.bounds.top) / 2;
        picture->x = figure.x;
        picture->y = feet - kMarkerHeight / 2;
        MarksLayer(world, marks).insert(picture);
        marks.markers.push_back({picture, record.myName, frame});
    }
    // The notice does not depend on the position, so a figure that fell out of the world is still
    // announced.
    if (world.gameScreenGroup) {
        const std::string text = FallNoticeText(record.myName);
        const int row = FreeRow(marks.notices);
        auto notice = MakeNotice(context, text, marker, row);
        world.gameScreenGroup->insert(notice);
        marks.notices.push_back({notice, text, frame, row});
        RetireNotice(context, marks, notice);
    }
    PlaySound(context.engine.audio(), context.globals, FALL_SOUND);
}

// Removing the layer takes the strikes and markers along; notices hang elsewhere and go one by
// one. Resetting the state also drops the layer pointer, so the next mark makes a new layer.
void ClearAttackMarks(AttackMarksState& marks) {
    if (marks.layer) marks.layer->removeSelf();
    for (const FallNotice& notice : marks.notices) notice.group->removeSelf();
    marks = {};
}

nlohmann::json DumpAttackMarks(const AttackMarksState& marks) {
    nlohmann::json strikes = nlohmann::json::array(), notices = nlohmann::json::array(),
                   markers = nlohmann::json::array();
    // A strike's alpha shows how far its fade has gone when the dump is taken.
    for (const StrikeMark& s : marks.strikes) {
        strikes.push_back({{"x", s.picture->x}, {"y", s.picture->y}, {"frame", s.frame}, {"alpha", s.picture->alpha}});
    }
    for (const FallNotice& n : marks.notices) {
        notices.push_back({{"text", n.text}, {"frame", n.frame}, {"x", n.group->x}, {"y", n.group->y}});
    }
    for (const FallMarker& m : marks.markers) {
        markers.push_back({{"myName", m.myName}, {"file", m.picture->file}, {"x", m.picture->x}, {"y", m.picture->y},
                           {"frame", m.frame}});
    }
    return {{"strikes", strikes}, {"notices", notices}, {"markers", markers}};
}

}  // namespace zorvath
