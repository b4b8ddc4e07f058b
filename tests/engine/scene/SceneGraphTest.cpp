#include <gtest/gtest.h>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {
namespace {

void expectBounds(const Bounds& b, double xMin, double yMin, double xMax, double yMax) {
    EXPECT_NEAR(b.xMin, xMin, 1e-9);
    EXPECT_NEAR(b.yMin, yMin, 1e-9);
    EXPECT_NEAR(b.xMax, xMax, 1e-9);
    EXPECT_NEAR(b.yMax, yMax, 1e-9);
}

TEST(ContentBounds, NestedScaledAndRotatedGroups) {
    auto outer = Group::create();
    outer->x = 100;
    outer->y = 50;
    outer->setScale(2);
    auto inner = Group::create();
    inner->x = 10;
    inner->rotation = 90;  // clockwise: local +x points down on screen
    outer->insert(inner);
    auto rect = Rect::create(20, 10);
    rect->x = 5;  // centre 5 units along the inner group's x axis
    inner->insert(rect);

    // Rect spans x -5..15 and y -5..5 in `inner`; turned 90 degrees clockwise that is x -5..5, y -5..15,
    // shifted by 10 in `outer` (x 5..15), then doubled and moved by (100, 50).
    expectBounds(rect->contentBounds(), 110, 40, 130, 80);
    expectBounds(outer->contentBounds(), 110, 40, 130, 80);
}

TEST(ContentBounds, HiddenChildrenCountAndEmptyGroupsHaveNone) {
    auto g = Group::create();
    EXPECT_TRUE(g->contentBounds().empty());
    auto a = Rect::create(10, 10);
    a->x = 100;
    a->isVisible = false;
    g->insert(a);
    expectBounds(g->contentBounds(), 95, -5, 105, 5);
}

TEST(ContentBounds, ReferencePointMovesPivotNotPosition) {
    auto img = Image::create("x.png", 100, 40);
    img->x = 200;
    img->y = 100;
    img->setReferencePoint(-50, -20);  // the top-left corner
    expectBounds(img->contentBounds(), 150, 80, 250, 120);
    img->setScale(2);  // now grows from the top-left corner
    expectBounds(img->contentBounds(), 150, 80, 350, 160);
}

TEST(ContentToLocal, InvertsTheChain) {
    auto g = Group::create();
    g->x = 30;
    g->rotation = 30;
    g->xScale = 1.5;
    g->yScale = 0.5;
    auto r = Rect::create(4, 4);
    r->x = 7;
    r->y = -3;
    g->insert(r);
    const Point screen = r->localToContent({1, 2});
    const Point back = r->contentToLocal(screen);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 2, 1e-9);
}

TEST(ChildOrder, InsertAtAndReparent) {
    auto a = Group::create(), b = Group::create();
    auto r1 = Rect::create(1, 1), r2 = Rect::create(1, 1), r3 = Rect::create(1, 1);
    a->insert(r1);
    a->insert(r2);
    a->insertAt(1, r3);  // bottom
    EXPECT_EQ(a->indexOf(r3.get()), 1);
    EXPECT_EQ(a->indexOf(r1.get()), 2);
    b->insert(r1);  // moves
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(r1->parent(), b.get());
    a->insertAt(99, r1);  // clamps to the top
    EXPECT_EQ(a->child(3), r1);
}

TEST(Removal, MarksTheSubtreeAndDetaches) {
    auto root = Group::create();
    auto g = Group::create();
    auto r = Rect::create(1, 1);
    g->insert(r);
    root->insert(g);
    g->removeSelf();
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_TRUE(g->isRemoved());
    EXPECT_TRUE(r->isRemoved());
    EXPECT_EQ(g->parent(), nullptr);
    // A stale reference stays safe to use.
    EXPECT_EQ(r->parent(), g.get());
    g->removeSelf();
}

// Undo puts a taken-back piece's group back: all of it is on the scene again, down to its leaves.
TEST(Removal, ReinsertingAGroupBringsBackItsWholeSubtree) {
    Stage stage;
    auto g = Group::create();
    auto inner = Group::create();
    auto r = Rect::create(10, 10);
    inner->insert(r);
    g->insert(inner);
    stage.root()->insert(g);
    g->removeSelf();
    ASSERT_TRUE(r->isRemoved());

    stage.root()->insert(g);
    EXPECT_FALSE(g->isRemoved());
    EXPECT_FALSE(inner->isRemoved());
    EXPECT_FALSE(r->isRemoved());
    int touches = 0;
    r->addTouchListener([&](TouchEvent&) { return ++touches, true; });
    stage.setFocus(r, 1);
    EXPECT_EQ(stage.focusOf(1), r) << "a removed object cannot hold the focus";
    stage.touch(TouchPhase::Began, 1, 0, 0, 0);
    EXPECT_EQ(touches, 1);
}

}  // namespace
}  // namespace zorvath::engine
