#include "tools/zorvath-level/Attack.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Globals.h"
#include "game/pieces/PieceKinds.h"
#include "common/ProgressStore.h"
#include "engine/audio/SilentAudio.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessServices.h"
#include "game/editor/CastleRules.h"
#include "game/outcome/EndSequence.h"
#include "game/outcome/Kingdom.h"
#include "game/records/CastleCode.h"
#include "game/records/CastleFile.h"
#include "game/records/LevelManager.h"
#include "game/records/SavedConstruction.h"
#include "game/scene/GameScreen.h"
#include "game/siege/ShotLog.h"
#include "game/sim/SimMode.h"

namespace zorvath::tools {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Far more than any shot's rules allow: flight, checks and the camera's moves.
constexpr long kFramesPerShotLimit = 30 * 60;
constexpr long kFramesBeyondShots = 20 * 60;
constexpr long kOpeningFramesLimit = 10 * 60;
// The end view: the world zoomed out, the barbarians' reaction played, the score labels gone, just before the
// level-complete screen covers it.
constexpr long kEndViewFrames = long((LEVEL_COMPLETE_DELAY_MS - 500) / engine::Engine::kFrameMs);

// The run's own folder for the documents the game writes (the snapshot of the end); gone with the run.
class RunFolder {
public:
    // mkdtemp writes the final name over the X's, so the pattern has to be a mutable string and
    // holds the real path afterwards. On failure path_ stays empty, which RunAttack tests before
    // anything else.
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "zorvath-attack-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    // The error_code form keeps a failed removal from throwing out of the destructor.
    ~RunFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The game reads level N from "SceneNN.svg" in its levels folder; a file named otherwise plays as level 1 from a
// copy in the run's folder.
struct LevelPlace {
    std::string folder;
    int number = 1;
};

// Returns the folder and number to load, or nullopt with `error` filled in. "Scene12.svg" plays in
// place as level 12; "Scene00.svg" and "Scene12b.svg" both miss the pattern or the lower bound and
// are copied as level 1.
std::optional<LevelPlace> PlaceLevel(const std::string& file, const fs::path& runFolder, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "there is no level file " + file;
        return std::nullopt;
    }
    // At most three digits, so std::stoi cannot overflow.
    static const std::regex kStem("Scene([0-9]{1,3})");
    std::smatch match;
    // `match` keeps iterators into this string, so it has to be a named variable that outlives the
    // reading of match[1].
    const std::string stem = fs::path(file).stem().string();
    if (std::regex_match(stem, match, kStem) && std::stoi(match[1]) >= 1) {
        return LevelPlace{fs::absolute(file).parent_path().string(), std::stoi(match[1])};
    }
    const fs::path levels = runFolder / "levels";
    // A folder that cannot be made shows up as a failed copy on the next line, so `ec` is tested
    // once, after both.
    fs::create_directories(levels, ec);
    fs::copy_file(file, levels / (LevelFileStem(1) + ".svg"), ec);
    if (ec) {
        error = "cannot copy " + file + " to play it: " + ec.message();
        return std::nullopt;
    }
    return LevelPlace{levels.string(), 1};
}

std::string KindName(PieceType type) { return std::string(KindOf(type).myName); }

bool PieceBroken(const Piece& piece) { return piece.rem || piece.isRemoved(); }

// Where a piece or figure is now: its body while it has one.
engine::Point Where(const engine::DisplayObject& object, const engine::BodyPtr& body) {
    if (body && body->exists()) return body->position();
    return {object.x, object.y};
}

// To `digits` decimals, so that the JSON shows 637.3 and not 637.2999999.
double Rounded(double value, int digits = 1) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// Holds its own PiecePtr, so the report can still read the piece after the game has taken it off
// the stage.
struct CastlePiece {
    PiecePtr piece;
    // The position before the attack starts, from which "moved" is measured.
    engine::Point builtAt;
};

json PieceLevels(const CastlePiece& c) {
    const Piece& p = *c.piece;
    // "moved" is the straight distance from builtAt: a piece built at (100, 200) and now at (103,
    // 204) has moved 5.
    const engine::Point at = Where(p, p.body);
    return {{"id", p.id ? json(*p.id) : json(nullptr)},
            {"kind", KindName(p.lineType)},
            {"x", Rounded(at.x)},
            {"y", Rounded(at.y)},
            {"moved", Rounded(std::hypot(at.x - c.builtAt.x, at.y - c.builtAt.y))},
            {"index", p.index},
            {"broken", PieceBroken(p)}};
}

// Dereferences the figure without a test, so each character passed in must have one.
json FigureLevels(const Character& c) {
    const Figure& f = *c.figure;
    const engine::Point at = Where(f, f.body);
    return {{"myName", c.myName},
            {"x", Rounded(at.x)},
            {"y", Rounded(at.y)},
            {"index", f.index},
            {"isDead", c.isDead}};
}

json DamageLevels(const GameState& state, const std::vector<CastlePiece>& castle) {
    json figures = json::array(), pieces = json::array();
    for (const Character& c : state.world.characters) figures.push_back(FigureLevels(c));
    for (const CastlePiece& c : castle) pieces.push_back(PieceLevels(c));
    return {{"figures", figures}, {"pieces", pieces}};
}

// The castle as the editor would have let a player build it, and the file's counters: the game believes
// none (it counts what stands), so one that says otherwise is told from the file.
json CastleProblems(const GameState& state, const std::vector<CastlePiece>& castle, const SavedCastle* file) {
    json problems = CastleRuleProblems(state);
    if (!file) return problems;
    std::map<PieceType, int> used;
    for (const CastlePiece& c : castle) ++used[c.piece->lineType];
    for (const PieceKind& kind : kPieceKinds) {
        const int initial = state.budget.initialMaterial.*kind.counter;
        // What the game itself would store: a kind the level does not name keeps its -1.
        const int expected = initial < 0 ? initial : initial - used[kind.lineType];
        const auto stored = file->find(CounterKey(kind));
        const double* left = stored == file->end() ? nullptr : std::get_if<double>(&stored->second);
        if (left && *left != expected) {
            problems.push_back("the record leaves " + LevelManager::RecordNumber(*left) + " " +
                               std::string(kind.myName) + ", " +
                               (initial < 0 ? "a kind the level does not offer"
                                            : "the budget " + std::to_string(expected)));
        }
    }
    return problems;
}

json MaterialJson(const MaterialCounts& counts) {
    json out = json::object();
    for (const PieceKind& kind : kPieceKinds) {
        if (counts.*kind.counter > 0 || kind.lineType == PieceType::Wood) out[std::string(kind.myName)] = counts.*kind.counter;
    }
    return out;
}

// What each shot broke and hurt, seen frame by frame: whatever happens after a shot's release and before the
// next one's is its doing.
class DamageWatch {
public:
    DamageWatch(const GameState& state, const std::vector<CastlePiece>& castle) : state_(state), castle_(castle) {
        for (const CastlePiece& c : castle) pieceIndex_.push_back(c.piece->index);
        for (const Character& c : state.world.characters) figureIndex_.push_back(c.figure->index);
    }

    void look() {
        const std::size_t shot = state_.siege.shotLog.size();
        for (std::size_t i = 0; i < castle_.size(); ++i) {
            const Piece& p = *castle_[i].piece;
            const json name = {{"kind", KindName(p.lineType)}, {"id", p.id ? json(*p.id) : json(nullptr)}};
            if (PieceBroken(p) && !broken_.count(i)) {
                broken_.insert(i);
                events_[shot]["broke"].push_back(name);
            } else if (!PieceBroken(p) && p.index > pieceIndex_[i]) {
                events_[shot]["cracked"].push_back(name);
            }
            pieceIndex_[i] = p.index;
        }
        for (std::size_t i = 0; i < state_.world.characters.size() && i < figureIndex_.size(); ++i) {
            const Character& c = state_.world.characters[i];
            if (c.isDead && !dead_.count(i)) {
                dead_.insert(i);
                events_[shot]["killed"].push_back(c.myName);
            } else if (!c.isDead && c.figure->index > figureIndex_[i]) {
                events_[shot]["hurt"].push_back(c.myName);
            }
            figureIndex_[i] = c.figure->index;
        }
    }

    // Shot n counts from 1; 0 is what happened before the first shot left.
    json of(std::size_t shot, const char* what) const {
        // Gives an empty array when nothing happened, so the report's lists are never null.
        // `contains` has to come first, because [] on a const json must not be asked for a missing
        // key.
        const auto found = events_.find(shot);
        if (found == events_.end() || !found->second.contains(what)) return json::array();
        return found->second[what];
    }

private:
    const GameState& state_;
    const std::vector<CastlePiece>& castle_;
    // The index seen at the last look, by position in castle_ and in the state's characters; both
    // must keep their order during the attack.
    std::vector<int> pieceIndex_, figureIndex_;
    // Positions already reported as broken or dead.
    std::set<std::size_t> broken_, dead_;
    // By shot number, then by "broke", "cracked", "killed" or "hurt".
    std::map<std::size_t, json> events_;
};

json ShotsJson(const GameState& state, const DamageWatch& watch) {
    json shots = ShotLogJson(state.siege.shotLog);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        json& shot = shots[i];
        // Counted from 1 to match the keys of DamageWatch, where 0 is the time before the first
        // shot.
        shot["number"] = i + 1;
        for (json& landing : shot["landings"]) {
            landing["x"] = Rounded(landing["x"].get<double>());
            landing["y"] = Rounded(landing["y"].get<double>());
        }
        for (const char* what : {"broke", "cracked", "killed", "hurt"}) shot[what] = watch.of(i + 1, what);
    }
    return shots;
}

// Draws the stage as the last frame left it; runs no frame of its own.
bool Screenshot(engine::Offscreen& offscreen, engine::Engine& engine, const std::string& file, std::ostream& err) {
    offscreen.renderStage(engine.stage());
    if (offscreen.savePng(file)) return true;
    err << "cannot write the screenshot " << file << "\n";
    return false;
}

}  // namespace

int RunAttack(const AttackOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    RunFolder run;
    if (run.path().empty()) {
        err << "cannot make a folder for the run under " << fs::temp_directory_path().string() << "\n";
        return ATTACK_FAILED;
    }
    std::string error;
    const std::optional<LevelPlace> level = PlaceLevel(options.level, run.path(), error);
    if (!level) {
        err << error << "\n";
        return ATTACK_FAILED;
    }
    std::optional<SavedCastle> castle;
    if (options.castle) {
        Outcome<SavedCastle> read = ReadCastleFile(*options.castle);
        if (!read.ok()) {
            err << read.error() << "\n";
            return ATTACK_FAILED;
        }
        castle = std::move(read).value();
    }
    if (options.castleCode) {
        Outcome<SavedCastle> read = ReadCastleCode(*options.castleCode, level->number);
        if (!read.ok()) {
            err << read.error() << "\n";
            return ATTACK_FAILED;
        }
        castle = std::move(read).value();
    }

    engine::EnginePaths paths{options.assetsDir, run.path().string(), (run.path() / "Documents").string()};
    engine::HeadlessServices headless = engine::HeadlessServices::make(paths.assetsDir);
    engine::EngineServices services = std::move(headless.services);
    // Silent, and keeping no record of the sounds: nobody reads them here.
    services.audio = std::make_unique<engine::SilentAudio>(paths.assetsDir, engine::LogSink{},
                                                           engine::SilentAudio::Recording::Off);
    services.store = std::make_unique<engine::BoxStore>(
        std::move(engine::BoxStore::inMemory("The attack tool keeps no progress").store));
    services.device = {"PC", "Linux"};
    engine::Engine engine(paths, std::move(services));
    if (castle && !StoreCastle(engine.store(), level->number, *castle)) {
        err << "cannot put the castle into the store\n";
        return ATTACK_FAILED;
    }
    std::optional<engine::Offscreen> offscreen;
    if (options.screenshot || options.screenshotBefore) {
        offscreen.emplace(engine::kContentWidth, engine::kContentHeight, paths.assetsDir, engine.fonts(),
                          &engine.pictures());
    }

    const Globals globals;
    GameScreen screen(engine, globals, [] {}, level->folder);
    if (!screen.LoadLevel(level->number, 0)) {
        err << screen.loadError() << "\n";
        return ATTACK_FAILED;
    }
    GameState& state = screen.state();
    for (long f = 0; !state.scene.isScreenReady && f < kOpeningFramesLimit; ++f) engine.runShownFrame();
    if (!state.scene.isScreenReady) {
        err << "the level's opening camera move never ends\n";
        return ATTACK_UNFINISHED;
    }
    if (options.screenshotBefore && !Screenshot(*offscreen, engine, *options.screenshotBefore, err)) {
        return ATTACK_FAILED;
    }

    std::vector<CastlePiece> pieces;
    for (const auto* list : {&state.world.lines, &state.world.brickblocks}) {
        for (const PiecePtr& piece : *list) {
            if (piece->isVisible && !piece->removed) pieces.push_back({piece, {piece->x, piece->y}});
        }
    }
    if (options.castleCode) {
        const std::vector<std::string> problems = CastleRuleProblems(state);
        if (!problems.empty()) {
            err << "The castle code holds a castle the editor would not have let anyone build:";
            for (const std::string& problem : problems) err << "\n  " << problem;
            err << "\n";
            return ATTACK_FAILED;
        }
    }
    json report = {{"level", options.level},
                   {"levelNumber", level->number},
                   {"castle",
                    {{"file", options.castle ? json(*options.castle) : json(nullptr)},
                     {"code", options.castleCode ? json(*options.castleCode) : json(nullptr)},
                     {"pieces", pieces.size()},
                     {"materialLeft", MaterialJson(*state.scene.levelData)},
                     {"problems", CastleProblems(state, pieces, options.castle ? &*castle : nullptr)}}}};

    ui::ButtonEvent start;
    start.phase = ui::ButtonPhase::Release;
    SimMode(screen, start);
    const std::uint64_t attackStart = engine.frameNumber();
    DamageWatch watch(state, pieces);
    json beforeFirstLanding = DamageLevels(state, pieces);
    std::uint64_t firstLandingFrame = 0;
    std::optional<std::uint64_t> outcomeFrame, endViewFrame;
    const long limit = long(state.scene.levelData->armory.size()) * kFramesPerShotLimit + kFramesBeyondShots;
    bool screenshotFailed = false;
    for (long f = 0; !state.outcome.levelCompleteScreen && f < limit; ++f) {
        const bool landed = !state.siege.shotLog.empty() && !state.siege.shotLog.front().landings.empty();
        if (!landed) beforeFirstLanding = DamageLevels(state, pieces);
        engine.runShownFrame();
        watch.look();
        if (!landed && !state.siege.shotLog.empty() && !state.siege.shotLog.front().landings.empty()) {
            firstLandingFrame = state.siege.shotLog.front().landings.front().frame;
        }
        if (!outcomeFrame && state.outcome.levelWon) outcomeFrame = engine.frameNumber();
        if (!endViewFrame && state.outcome.outcomeGroup) endViewFrame = engine.frameNumber();
        if (options.screenshot && endViewFrame && engine.frameNumber() == *endViewFrame + kEndViewFrames) {
            screenshotFailed = !Screenshot(*offscreen, engine, *options.screenshot, err);
        }
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const bool finished = state.outcome.levelCompleteScreen != nullptr;
    const bool won = state.outcome.levelWon.value_or(false);
    json outcome = finished ? json(won ? "won" : "lost") : json(nullptr);
    report["outcome"] = outcome;
    if (finished && !won) {
        report["lostBy"] = std::string(PillagedReason(state.world.characters)) == "Pillaged2.png" ? "king and queen dead"
                                                                                           : "three figures dead";
    }
    // As the game stored the win in the player's progress.
    const engine::Box settings = engine.store().openBox(SETTINGS_BOX);
    const auto stored = [&](const std::string& key) -> json {
        const std::optional<engine::BoxValue> value = settings.retrieve(key);
        const double* number = value ? std::get_if<double>(&*value) : nullptr;
        return number ? json(*number) : json(nullptr);
    };
    report["score"] = won ? stored(levelKey(level->number)) : json(nullptr);
    report["materialPercentage"] = won ? stored(levelmatKey(level->number)) : json(nullptr);
    report["coins"] = won ? json(state.outcome.coins) : json(nullptr);
    report["shots"] = ShotsJson(state, watch);
    report["beforeFirstLanding"] = beforeFirstLanding;
    report["beforeFirstLanding"]["frame"] = firstLandingFrame ? json(firstLandingFrame) : json(nullptr);
    report["beforeFirstLanding"]["broke"] = watch.of(0, "broke");
    report["end"] = DamageLevels(state, pieces);
    report["frames"] = engine.frameNumber();
    report["attackFrames"] = outcomeFrame ? json(*outcomeFrame - attackStart) : json(nullptr);
    report["wallSeconds"] = Rounded(wallSeconds, 3);
    out << report.dump(1) << "\n";
    if (!finished) {
        err << "the attack did not come to its end in " << limit << " frames\n";
        return ATTACK_UNFINISHED;
    }
    return screenshotFailed ? ATTACK_FAILED : ATTACK_FINISHED;
}

}  // namespace zorvath::tools
