/*
 * Draws the notice as one group on the stage root; group_ is both the handle for removing it and
 * the sign that it is shown.
 */
#include "social/SharingNotice.h"

#include "common/Layout.h"
#include "engine/scene/Shapes.h"

namespace zorvath::social {

namespace {

// Above the level-complete screen's title, whose top edge is at 60.
constexpr double kWidth = 210;
constexpr double kHeight = 48;
constexpr double kTop = 6;

}  // namespace

void SharingNotice::show() {
    // Without this, a second show() would leave the first notice on stage with no pointer to
    // remove it.
    hide();
    group_ = engine::Group::create();
    group_->name = "sharingNotice";
    auto panel = engine::Rect::create(kWidth, kHeight, 14);
    panel->setFillColor(40, 24, 10, 215);
    panel->setStrokeColor(250, 214, 120);
    panel->strokeWidth = 3;
    group_->insert(panel);
    auto label = engine::Text::create(engine_.fonts(), "Sharing…", "GROBOLD", 26);
    label->setTextColor(255, 244, 214);
    group_->insert(label);
    group_->x = CONTENT_WIDTH / 2;
    // The centre lies at 6 + 24 = 30, so the panel ends at 54, above the title.
    group_->y = kTop + kHeight / 2;
    engine_.stage().root()->insert(group_);
}

void SharingNotice::hide() {
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace zorvath::social
