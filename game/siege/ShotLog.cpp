/*
 * Keeps a history of the siege's shots in the game state and turns it into JSON. A release appends
 * a record, and later landings and the end go to the newest one, so LogShotReleased has to come
 * first. With an empty log the other two calls do nothing.
 */
#include "game/siege/ShotLog.h"

#include "game/scene/GameScreen.h"

namespace zorvath {

namespace {

ShotRecord* CurrentShot(GameScreen& screen) {
    std::vector<ShotRecord>& shots = screen.state().siege.shotLog;
    // The pointer is into the vector, so it must not be kept across a release, which may move the
    // records.
    return shots.empty() ? nullptr : &shots.back();
}

}  // namespace

void LogShotReleased(GameScreen& screen, std::string type, int split) {
    ShotRecord shot;
    shot.type = std::move(type);
    shot.split = split;
    shot.releasedFrame = screen.engine().frameNumber();
    screen.state().siege.shotLog.push_back(std::move(shot));
}

void LogShotLanding(GameScreen& screen, double x, double y, std::string hit) {
    if (ShotRecord* shot = CurrentShot(screen)) {
        shot->landings.push_back({x, y, std::move(hit), screen.engine().frameNumber()});
    }
}

void LogShotEnded(GameScreen& screen, std::string_view how) {
    ShotRecord* shot = CurrentShot(screen);
    // The first reason given wins; later ones for the same shot are dropped.
    if (!shot || !shot->ended.empty()) return;
    shot->ended = how;
    shot->endedFrame = screen.engine().frameNumber();
}

nlohmann::json ShotLogJson(const std::vector<ShotRecord>& shots) {
    nlohmann::json out = nlohmann::json::array();
    for (const ShotRecord& shot : shots) {
        nlohmann::json landings = nlohmann::json::array();
        for (const ShotLanding& l : shot.landings) {
            landings.push_back({{"x", l.x}, {"y", l.y}, {"hit", l.hit}, {"frame", l.frame}});
        }
        // An unfinished shot gets null for its end and length. One released at frame 100 and ended
        // at 340 reports 240 frames.
        out.push_back({{"type", shot.type},
                       {"split", shot.split},
                       {"releasedFrame", shot.releasedFrame},
                       {"landings", landings},
                       {"ended", shot.ended.empty() ? nlohmann::json(nullptr) : nlohmann::json(shot.ended)},
                       {"frames", shot.ended.empty() ? nlohmann::json(nullptr)
                                                     : nlohmann::json(shot.endedFrame - shot.releasedFrame)}});
    }
    return out;
}

}  // namespace zorvath
