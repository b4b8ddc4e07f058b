#include "engine/scene/PicturesIn.h"

#include <gtest/gtest.h>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath::engine {
namespace {

// A piece with its damage hidden, next to a hidden group of fragments; a shape and a picture seen twice.
TEST(PicturesIn, EveryPictureOnceInDrawingOrderHiddenOnesToo) {
    auto world = Group::create();
    auto piece = Group::create();
    piece->insert(Image::create("stone.png", 60, 60));
    auto cracked = Image::create("stone_cracked.png", 60, 60);
    cracked->isVisible = false;
    piece->insert(cracked);
    world->insert(piece);
    world->insert(Rect::create(10, 10));
    auto fragments = Group::create();
    fragments->isVisible = false;
    fragments->insert(Image::create("fragment.png", 20, 20));
    fragments->insert(Image::create("stone.png", 60, 60));
    world->insert(fragments);

    EXPECT_EQ(picturesIn(*world), (std::vector<std::string>{"stone.png", "stone_cracked.png", "fragment.png"}));
    EXPECT_EQ(picturesIn(*fragments), (std::vector<std::string>{"fragment.png", "stone.png"}));
    EXPECT_TRUE(picturesIn(*Rect::create(1, 1)).empty());
}

}  // namespace
}  // namespace zorvath::engine
