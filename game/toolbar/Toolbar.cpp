/*
 * Builds the level's build-mode controls and turns their touches and releases into changes of the
 * shared GameState. LoadBuildModeButtons runs first and fills `state.toolbar.buttons`; its
 * listeners capture the screen by reference, so the screen has to outlive them. A tool choice
 * passes from MaterialMode to ChooseTool, which sets `currentTool` and then has
 * UpdateBuildIconStatus derive the pictures from it. The widget buttons share a wrapper that keeps
 * `buttonHeld` set during a press. Tool, size and reset actions stop once `currentTool` is
 * SIM_MODE.
 */
#include "game/toolbar/Toolbar.h"

#include <algorithm>

#include "common/Globals.h"
#include "common/Layout.h"
#include "game/pieces/PieceKinds.h"
#include "common/Sounds.h"
#include "common/Tools.h"
#include "common/TouchBlocker.h"
#include "game/editor/CastleClipboard.h"
#include "game/editor/Discard.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/Undo.h"
#include "game/records/SavedConstruction.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Budget.h"
#include "game/view/Zoom.h"

namespace zorvath {

namespace {

constexpr double kPopupWidth = 220, kPopupHeight = 129;
constexpr double kSizeButtonWidth = 210, kSizeButtonHeight = 30;
// Offsets from the callout's centre, with y growing downwards. At 30 high and 30 apart the buttons
// touch without overlapping: large spans -40 to -10, medium -10 to 20, small 20 to 50.
constexpr double kLargeBelowPopupCentre = -25, kMediumBelowPopupCentre = 5, kSmallBelowPopupCentre = 35;
constexpr double kStopAboveScreen = 172;
// The Kindle Fire's bottom strip is not usable: the bar grows by as much and its buttons rise half of it.
constexpr double kKFButtonRaise = KF_RAISE / 2;

constexpr const char* kResetQuestion =
    "Are you sure you want to reset this level? All of your construction work will be gone!";

// Keeps `buttonHeld` set until the touch that pressed `button` is over, also when it ends off the button or
// after a slide cancelled the press (the widget then sends no release). Watched once a frame, only while held.
void WatchHeldButton(GameScreen& screen, const std::shared_ptr<ui::Button>& button) {
    GameState& state = screen.state();
    state.toolbar.buttonHeld = true;
    state.toolbar.buttons.heldButton = button;
    engine::Engine& engine = screen.engine();
    // The listener has to remove itself, but its id exists only once addFrameListener has
    // returned, so both sides share this holder.
    auto watch = std::make_shared<engine::FrameListenerId>();
    // In the level's scope: clearing the level ends the watch with the button.
    *watch = screen.levelScope().addFrameListener(
        [&engine, &state, watch, weak = std::weak_ptr<ui::Button>(button)](double) {
            const auto held = weak.lock();
            // The watch ends without changing the flag when the button is gone, when its release
            // has already cleared the flag, or when a later press has made another button the held
            // one. In that last case the newer watch answers for the flag, and clearing it here
            // would cut the newer press short.
            if (!held || held->isRemoved() || !state.toolbar.buttonHeld || state.toolbar.buttons.heldButton.lock() != held) {
                engine.frameListeners().remove(*watch);
            } else if (!held->isFocus && engine.stage().activeTouches() == 0) {
                // Neither the button's focus nor a touch on the stage is left, so the press ended
                // without a release reaching the handler.
                state.toolbar.buttonHeld = false;
                engine.frameListeners().remove(*watch);
            }
        });
}

// A widget button of the toolbar: its press holds the world's touches off until the touch is over; the
// handler gets both events and acts on the release.
ui::ButtonPtr ToolbarWidget(GameScreen& screen, const char* normalFile, const char* pressedFile, double x, double y,
                            ui::ButtonHandler handler) {
    ui::ButtonParams params;
    params.defaultFile = normalFile;
    params.over = pressedFile;
    params.dim = TOOLBAR_BUTTON_SIZE;
    params.x = x;
    params.y = y;
    params.onEvent = [&screen, handler = std::move(handler)](ui::ButtonEvent& event) {
        if (event.phase == ui::ButtonPhase::Press) {
            // The press event carries a plain target pointer; the watch needs shared ownership to
            // derive its weak pointer from.
            WatchHeldButton(screen, std::static_pointer_cast<ui::Button>(event.target->shared_from_this()));
        } else {
            // Cleared before the handler runs, so whatever the handler starts already finds no
            // button held.
            screen.state().toolbar.buttonHeld = false;
        }
        return handler(event);
    };
    return ui::newButtonWithBackground(screen.engine(), params);
}

void ChooseTool(GameScreen& screen, Tool tool) {
    GameState& state = screen.state();
    PlayClick(screen.engine().audio(), screen.globals());
    // The second choice of the same tool ends here, before the pop-up and icon work below, and
    // leaves the deselecting to unselectTool.
    if (state.editing.currentTool == tool) {
        unselectTool(screen);
        return;
    }
    state.editing.currentTool = tool;
    SizePopup* popup = tool == WOOD_MODE ? state.toolbar.buttons.woodPopup.get()
                       : tool == COLUMN_MODE ? state.toolbar.buttons.columnPopup.get()
                                             : nullptr;
    if (popup != nullptr) {
        // Both pop-ups share `pieceLength`, but SizeMode repaints just the one that was touched.
        // The other catches up here when it opens: after small is picked for wood, choosing
        // columns shows small pressed as well. A length that is neither small nor medium shows as
        // large.
        ToolButton* chosen = state.toolbar.pieceLength == SMALL_PLANK_LENGTH    ? popup->small.get()
                             : state.toolbar.pieceLength == MEDIUM_PLANK_LENGTH ? popup->medium.get()
                                                                        : popup->large.get();
        for (ToolButton* size : {popup->large.get(), popup->medium.get(), popup->small.get()}) {
            if (size == chosen) {
                SetButtonPressedState(size);
            } else {
                SetButtonNormalState(size);
            }
        }
    }
    RemoveOverlapped(screen);
    // Has to follow the change of `currentTool`, since the pressed picture and the visible pop-up
    // are worked out from it.
    UpdateBuildIconStatus(state);
}

// Lays the bar's buttons out from the left, 18 from the screen's edge and 18 after the previous one's extent
// (a material button's count may reach past its picture). Where that would run off the screen, as ten
// buttons do, the gaps shrink alike until the last button ends as far from the right edge.
void PackFromLeft(const std::vector<engine::GroupPtr>& buttons, double centreY) {
    std::vector<double> extents;
    double total = 0;
    for (const engine::GroupPtr& button : buttons) {
        // Puts the picture's left edge at 0, so that xMax is the button's extent measured from
        // that edge. The larger of the two counts: a button reaching to 95 takes 95, one without
        // overhang takes 86.
        button->x = TOOLBAR_BUTTON_SIZE / 2;
        extents.push_back(std::max(TOOLBAR_BUTTON_SIZE, button->contentBounds().xMax));
        total += extents.back();
    }
    // There is one gap more than there are buttons, as both ends get one too. For ten buttons the
    // space left over is divided by 11, and the result is used where it is less than 18.
    const double gap = std::min(TOOLBAR_BUTTON_GAP, (CONTENT_WIDTH - total) / double(buttons.size() + 1));
    double left = gap;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // `left` is the button's left edge while x is its centre. With gaps of 18 and extents of
        // 86 the edges fall at 18, 122 and 226, the centres at 61, 165 and 269.
        buttons[i]->x = left + TOOLBAR_BUTTON_SIZE / 2;
        buttons[i]->y = centreY;
        left += extents[i] + gap;
    }
}

// The callout stands on the bar at the right edge, its tail on the bar's top: over the bar it would hide the
// last buttons and take their taps.
std::shared_ptr<SizePopup> MakeSizePopup(GameScreen& screen, const PieceKind& kind, double barTop) {
    auto popup = SizePopup::create();
    popup->x = CONTENT_WIDTH - kPopupWidth / 2;
    popup->y = barTop - kPopupHeight / 2;
    popup->isVisible = false;
    popup->insert(engine::Image::create("CalloutPopupBG.png", kPopupWidth, kPopupHeight));
    // The three arrays run in parallel, from large to small: entry i of each describes the same
    // button.
    const double lengths[3] = {LARGE_PLANK_LENGTH, MEDIUM_PLANK_LENGTH, SMALL_PLANK_LENGTH};
    const double offsets[3] = {kLargeBelowPopupCentre, kMediumBelowPopupCentre, kSmallBelowPopupCentre};
    std::shared_ptr<ToolButton>* slots[3] = {&popup->large, &popup->medium, &popup->small};
    for (int i = 0; i < 3; ++i) {
        // `sizeButtons` holds pairs of normal and pressed pictures in the same order, so medium (i
        // = 1) takes entries 2 and 3.
        auto size = ToolButton::create(kind.sizeButtons[2 * i], kind.sizeButtons[2 * i + 1], kSizeButtonWidth,
                                       kSizeButtonHeight);
        size->y = offsets[i];
        // A plain pointer on purpose: the popup owns the button and the button its listener, so a
        // shared pointer in the listener would close a cycle and the popup would never be freed.
        SizePopup* self = popup.get();
        const double length = lengths[i];
        size->addTouchListener(
            [&screen, self, length](engine::TouchEvent& e) { return SizeMode(screen, *self, length, e); });
        popup->insert(size);
        *slots[i] = size;
    }
    return popup;
}

}  // namespace

// Needs `levelData` and `gameScreenGroup` in place, as both are dereferenced without a test. The
// controls are made in their groups first, and the groups join the game screen at the end.
void LoadBuildModeButtons(GameScreen& screen) {
    GameState& state = screen.state();
    ToolbarButtons& toolbar = state.toolbar.buttons;
    engine::Engine& engine = screen.engine();
    const bool isKF = screen.globals().isKF;
    const double barHeight = ToolbarBarHeight(isKF);
    const double buttonsY = ToolbarRowY(isKF);

    toolbar.buildGroup = ToolbarGroup::create();
    auto bar = CreateToolbarBar(CONTENT_WIDTH, barHeight);
    bar->x = CONTENT_WIDTH / 2;
    bar->y = CONTENT_HEIGHT - barHeight / 2;
    bar->addTouchListener(NoResponseEvent);
    toolbar.buildGroup->insert(bar);

    std::vector<engine::GroupPtr> row;
    for (const PieceKind& kind : kPieceKinds) {
        // Unary `*` binds tighter than `.*`, so this reads the flag of the dereferenced level
        // data. A kind that is not offered keeps its null slot, which the display and picture
        // functions accept.
        if (!(*state.scene.levelData.*kind.shown)) continue;
        auto button = MaterialButton::create(engine.fonts(), kind, *state.scene.levelData.*kind.counter);
        // The listener copies this value, as the loop variable is gone by the time a touch
        // arrives.
        const Tool tool = ToolPlacing(kind.lineType);
        button->addTouchListener([&screen, tool](engine::TouchEvent& e) { return MaterialMode(screen, tool, e); });
        toolbar.materialButton(kind.lineType) = button;
        // `row` sets the order on the bar: materials in the order of `kPieceKinds`, then erase,
        // zoom in and zoom out.
        row.push_back(button);
    }
    toolbar.eraseButton = ToolButton::create("Icon_Delete.png", "Icon_Delete_Pressed.png", TOOLBAR_BUTTON_SIZE,
                                             TOOLBAR_BUTTON_SIZE);
    toolbar.eraseButton->addTouchListener([&screen](engine::TouchEvent& e) { return EraseMode(screen, e); });
    row.push_back(toolbar.eraseButton);
    const GameContext& context = screen.context();
    // The position 0, 0 is provisional; PackFromLeft places both zoom buttons with the rest of the
    // row.
    toolbar.zoomInButton = ToolbarWidget(screen, "Icon_ZoomIn.png", "Icon_ZoomIn_Pressed.png", 0, 0,
                                         [&context, &state](ui::ButtonEvent& e) {
                                             return ZoomInMode(context, state.camera, state.world, e);
                                         });
    toolbar.zoomOutButton = ToolbarWidget(screen, "Icon_ZoomOut.png", "Icon_ZoomOut_Pressed.png", 0, 0,
                                          [&context, &state](ui::ButtonEvent& e) {
                                              return ZoomOutMode(context, state.camera, state.world, e);
                                          });
    row.push_back(toolbar.zoomInButton);
    row.push_back(toolbar.zoomOutButton);
    for (const engine::GroupPtr& button : row) toolbar.buildGroup->insert(button);
    // Comes after the material counts have been set, because the width of a count can decide how
    // much room its button takes.
    PackFromLeft(row, buttonsY);

    const double barTop = CONTENT_HEIGHT - barHeight;
    toolbar.woodPopup = MakeSizePopup(screen, KindOf(PieceType::Wood), barTop);
    toolbar.columnPopup = MakeSizePopup(screen, KindOf(PieceType::Column), barTop);
    toolbar.buildGroup->insert(toolbar.woodPopup);
    toolbar.buildGroup->insert(toolbar.columnPopup);

    // Half a button, 43: the distance of a corner button's centre from the screen edges. Going
    // left from the right edge the centres lie 43, 129, 215 and 301 in, so the squares touch
    // without a gap.
    const double corner = TOOLBAR_BUTTON_SIZE / 2;
    toolbar.topRightGroup = ToolbarGroup::create();
    toolbar.undoButton = ToolbarWidget(screen, "Icon_Undo.png", "Icon_Undo_Pressed.png", CONTENT_WIDTH - corner,
                                       corner, [&screen](ui::ButtonEvent& e) { return UndoMode(screen, e); });
    toolbar.resetButton =
        ToolbarWidget(screen, "Icon_Reset.png", "Icon_Reset_Pressed.png", CONTENT_WIDTH - TOOLBAR_BUTTON_SIZE - corner,
                      corner, [&screen](ui::ButtonEvent& e) { return ClearDrawn(screen, e); });
    toolbar.pasteButton = ToolbarWidget(screen, "Icon_PasteCastle.png", "Icon_PasteCastle_Pressed.png",
                                        CONTENT_WIDTH - 2 * TOOLBAR_BUTTON_SIZE - corner, corner,
                                        [&screen](ui::ButtonEvent& e) { return PasteCastleMode(screen, e); });
    toolbar.copyButton = ToolbarWidget(screen, "Icon_CopyCastle.png", "Icon_CopyCastle_Pressed.png",
                                       CONTENT_WIDTH - 3 * TOOLBAR_BUTTON_SIZE - corner, corner,
                                       [&screen](ui::ButtonEvent& e) { return CopyCastleMode(screen, e); });
    for (const ui::ButtonPtr& button :
         {toolbar.undoButton, toolbar.resetButton, toolbar.pasteButton, toolbar.copyButton}) {
        toolbar.topRightGroup->insert(button);
    }

    toolbar.topLeftGroup = ToolbarGroup::create();
    // The `true` arms the guard at once: return has to work as soon as the toolbar stands.
    toolbar.returnButton = {ToolbarWidget(screen, "Icon_ToLevels.png", "Icon_ToLevels_Pressed.png", corner, corner,
                                          [&screen](ui::ButtonEvent& e) { return ReturnMode(screen, e); }),
                            true};
    toolbar.startButton = {ToolbarWidget(screen, "Icon_Play.png", "Icon_Play_Pressed.png", TOOLBAR_BUTTON_SIZE + corner,
                                         corner, [&screen](ui::ButtonEvent& e) { return screen.StartAttack(e); }),
                           true};
    toolbar.scoutButton = ToolbarWidget(screen, "Icon_Scout.png", "Icon_Scout_Pressed.png",
                                        2 * TOOLBAR_BUTTON_SIZE + corner, corner,
                                        [&screen](ui::ButtonEvent& e) { return screen.Scout(e); });
    toolbar.topLeftGroup->insert(toolbar.returnButton.button);
    toolbar.topLeftGroup->insert(toolbar.startButton.button);
    toolbar.topLeftGroup->insert(toolbar.scoutButton);

    // Stop, speed and slow motion use the x positions of return, start and scout (43, 129 and
    // 215), but wait above the screen: centred at -172, their lower edge is at -129. Stop and
    // speed start with their guards off.
    toolbar.stopButton = {ToolbarWidget(screen, "Icon_Stop.png", "Icon_Stop_Pressed.png", corner, -kStopAboveScreen,
                                        [&screen](ui::ButtonEvent& e) {
                                            // Once the attack has ended its end is shown whole: only the
                                            // level-complete screen's Try Again stops the run then.
                                            if (screen.state().outcome.levelWon) return true;
                                            return screen.StopAttack(e);
                                        }),
                          false};
    toolbar.speedButton = {ToolbarWidget(screen, "Icon_Speed1x.png", "Icon_Speed1x_Pressed.png",
                                         TOOLBAR_BUTTON_SIZE + corner, -kStopAboveScreen,
                                         [&screen](ui::ButtonEvent& e) { return screen.ChangeAttackSpeed(e); }),
                           false};

    toolbar.slowButton = ToolbarWidget(screen, "Icon_SlowMotion.png", "Icon_SlowMotion_Pressed.png",
                                       2 * TOOLBAR_BUTTON_SIZE + corner, -kStopAboveScreen,
                                       [&screen](ui::ButtonEvent& e) { return screen.SlowAttack(e); });

    for (const auto& group : {toolbar.buildGroup, toolbar.topRightGroup, toolbar.topLeftGroup}) {
        // The place where the group was made is recorded, so a later slide has a fixed position to
        // come back to.
        group->xpos = group->x;
        group->ypos = group->y;
        state.world.gameScreenGroup->insert(group);
    }
    // These three go straight into the screen group, not into the top left group, so that moving
    // that group does not carry them along.
    state.world.gameScreenGroup->insert(toolbar.stopButton.button);
    state.world.gameScreenGroup->insert(toolbar.speedButton.button);
    state.world.gameScreenGroup->insert(toolbar.slowButton);
}

// First puts every picture and pop-up at rest, then lights what the current tool needs. No earlier
// tool has to be known, repeated calls give the same result, and null buttons or pop-ups are
// passed over.
void UpdateBuildIconStatus(GameState& state) {
    ToolbarButtons& toolbar = state.toolbar.buttons;
    if (toolbar.woodPopup) toolbar.woodPopup->isVisible = false;
    if (toolbar.columnPopup) toolbar.columnPopup->isVisible = false;
    for (const auto& button : toolbar.materialButtons) SetButtonNormalState(button.get());
    SetButtonNormalState(toolbar.eraseButton.get());

    const Tool tool = state.editing.currentTool;
    if (const std::optional<PieceType> type = PieceTypePlacedBy(tool)) {
        // The slot is null for a material this level does not offer; then nothing is lit.
        SetButtonPressedState(toolbar.materialButton(*type).get());
    }
    if (tool == WOOD_MODE && toolbar.woodPopup) toolbar.woodPopup->isVisible = true;
    if (tool == COLUMN_MODE && toolbar.columnPopup) toolbar.columnPopup->isVisible = true;
    if (tool == DELETE_MODE) SetButtonPressedState(toolbar.eraseButton.get());
}

bool BuildControlsAct(const GameState& state) { return state.editing.currentTool != SIM_MODE; }

bool KeysReachBuildButton(const GameState& state, const ui::ButtonPtr& button) {
    return state.scene.isScreenReady && button && BuildControlsAct(state) && !state.touch.isFocus;
}

bool MaterialMode(GameScreen& screen, Tool tool, const engine::TouchEvent& event) {
    // During the simulation the touch is still consumed, it just changes nothing.
    if (event.phase == engine::TouchPhase::Began && BuildControlsAct(screen.state())) ChooseTool(screen, tool);
    return true;
}

// Erasing is a tool like the others, so pressing its button a second time deselects it too.
bool EraseMode(GameScreen& screen, const engine::TouchEvent& event) { return MaterialMode(screen, DELETE_MODE, event); }

bool SizeMode(GameScreen& screen, SizePopup& popup, double length, const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::Began || !BuildControlsAct(screen.state())) return true;
    const std::pair<ToolButton*, double> sizes[3] = {{popup.large.get(), LARGE_PLANK_LENGTH},
                                                     {popup.medium.get(), MEDIUM_PLANK_LENGTH},
                                                     {popup.small.get(), SMALL_PLANK_LENGTH}};
    for (const auto& [button, buttonLength] : sizes) {
        // Exact comparison of doubles works because MakeSizePopup passes these same constants. A
        // length that had been calculated could miss all three and leave no button pressed.
        if (buttonLength == length) {
            SetButtonPressedState(button);
        } else {
            SetButtonNormalState(button);
        }
    }
    // Only the value for later pieces changes; no piece already standing is touched here.
    screen.state().toolbar.pieceLength = length;
    return true;
}

bool ClearDrawn(GameScreen& screen, ui::ButtonEvent& event) {
    if (event.phase != ui::ButtonPhase::Release || !BuildControlsAct(screen.state())) return true;
    PlayClick(screen.engine().audio(), screen.globals());
    // The answer comes on a later frame: only the level that asked is reset.
    std::weak_ptr<WorldGroup> asked = screen.state().world.drawingScreen;
    // Capturing the world weakly keeps an open question from holding a cleared level alive. The
    // screen itself is captured by reference.
    screen.engine().alerts().show("Zorvath", kResetQuestion, {"Yes", "No"}, [&screen, asked](int index) {
        const auto world = asked.lock();
        // Answers count from 1 in the order of the labels, so 1 is "Yes" and everything else
        // leaves the construction alone.
        if (index != 1 || !world || world->isRemoved()) return;
        GameState& state = screen.state();
        // Answered after the start: the castle is in the attack now.
        if (!BuildControlsAct(state)) return;
        for (engine::GroupPtr* layer : {&state.world.plankLayer, &state.world.blockLayer}) {
            // The index is read before the layer is removed, since it cannot be looked up
            // afterwards. The empty layer goes back in at the same index, which keeps the drawing
            // order of the world's children.
            const int at = world->indexOf(layer->get());
            (*layer)->removeSelf();
            *layer = engine::Group::create();
            world->insertAt(at, *layer);
        }
        // Replacing the layers removes only the pictures; the lists of pieces are kept separately
        // and have to be emptied as well.
        state.world.lines.clear();
        state.world.brickblocks.clear();
        // The undo history goes with the pieces, otherwise Undo could reach back past the reset.
        state.editing.UndoStack.clear();
        state.editing.replacedCastles.clear();
        RestoreStartingMaterial(state);
        // Saved after the lists are empty and the counters restored, so the store receives the
        // reset level and not the old castle.
        SaveLevelData(screen.engine().store(), ConstructionOf(state));
        UpdateBuildIconStatus(state);
        RemoveRotationHandle(state);
    });
    return true;
}

void SaveLeavingLevel(GameScreen& screen) {
    GameState& state = screen.state();
    // The simulation never changes the construction, and its start has saved it.
    if (!state.scene.levelData || state.editing.currentTool == SIM_MODE) return;
    // Both removals come before the construction is read for saving, so an overlapping piece does
    // not reach the store.
    RemoveOverlapped(screen);
    RemoveRotationHandle(state);
    SaveLevelData(screen.engine().store(), ConstructionOf(state));
}

bool ReturnMode(GameScreen& screen, ui::ButtonEvent& event) {
    GameState& state = screen.state();
    if (event.phase != ui::ButtonPhase::Release || !state.toolbar.buttons.returnButton.isActive) return true;
    // Switched off before any of the work below, so that a second release or an Escape finds the
    // guard down and cannot leave twice.
    state.toolbar.buttons.returnButton.isActive = false;
    PlayClick(screen.engine().audio(), screen.globals());
    // Has to precede the clearing, because it reads the construction from the state that
    // ClearLevel takes down.
    SaveLeavingLevel(screen);
    screen.ClearAttack();
    screen.ClearLevel();
    screen.ReturnToLevels();
    return true;
}

void AddReturnShortcut(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) {
        GameState& state = screen.state();
        // Returning false leaves other keys, and Escape without a loaded level, to the remaining
        // listeners.
        if (key.keyName != "escape" || !state.scene.levelData) return false;
        const bool reachable = state.scene.isScreenReady && state.toolbar.buttons.returnButton.isActive &&
                               !state.toolbar.buttonHeld && !state.touch.isFocus;
        if (key.phase == engine::KeyEvent::Phase::Up && reachable) {
            // Made by hand and passed straight to ReturnMode, so it goes round the widget's press
            // handling: `buttonHeld` is not set and no watch begins.
            ui::ButtonEvent release{state.toolbar.buttons.returnButton.button.get(), std::nullopt, std::nullopt,
                                    ui::ButtonPhase::Release};
            ReturnMode(screen, release);
        }
        // Escape is consumed on key down as well, and also when the button is out of reach.
        return true;
    });
}

}  // namespace zorvath
