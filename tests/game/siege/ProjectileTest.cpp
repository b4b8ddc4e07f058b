#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/siege/Projectile.h"
#include "level/ProjectileKinds.h"

namespace zorvath::testing {
namespace {

// Every kind a level may name is one the siege engine can throw, with its pictures among the built assets.
TEST(ProjectileKinds, EveryArmoryKindIsMadeOfPicturesThatExist) {
    for (const ProjectileKind& kind : kProjectileKinds) {
        SCOPED_TRACE(std::string(kind.name));
        const ProjectilePtr projectile = MakeProjectile(kind);
        EXPECT_EQ(projectile->name, kind.picture);
        EXPECT_EQ(projectile->projectileKind, FindProjectileKind(kind.name));
        ASSERT_EQ(int(projectile->images.size()), kind.pictures);
        for (const auto& image : projectile->images) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZORVATH_TEST_ASSETS_DIR) / image->file))
                << image->file;
            EXPECT_EQ(image->isVisible, image == projectile->images.front());
        }
    }
    EXPECT_EQ(FindProjectileKind("catapult"), nullptr);
}

// A kind's row is all the siege reads: one name per row, a tumbling kind has its hurt and bruised pictures to
// show, and a launch sound is one that was built.
TEST(ProjectileKinds, EachRowHoldsWhatItsBehaviourNeeds) {
    std::set<std::string_view> names;
    for (const ProjectileKind& kind : kProjectileKinds) {
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_TRUE(names.insert(kind.name).second);
        if (kind.firstHit == ProjectileHit::Tumble) {
            EXPECT_EQ(kind.pictures, 3);
        }
        if (!kind.launchSound.empty()) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZORVATH_TEST_ASSETS_DIR) /
                                                std::string(kind.launchSound)));
        }
    }
}

}  // namespace
}  // namespace zorvath::testing
