#include <gtest/gtest.h>

#include <filesystem>

#include "game/siege/Projectile.h"
#include "level/ProjectileKinds.h"

namespace zorvath::testing {
namespace {

// Every kind a level may name is one the siege engine can throw, with its pictures among the built assets.
TEST(ProjectileKinds, EveryArmoryKindIsMadeOfPicturesThatExist) {
    for (const ProjectileKind& kind : PROJECTILE_KINDS) {
        SCOPED_TRACE(std::string(kind.name));
        const ProjectileRule* rule = FindProjectileKind(std::string(kind.name));
        ASSERT_NE(rule, nullptr);
        const ProjectilePtr projectile = MakeProjectile(*rule);
        EXPECT_EQ(projectile->name, kind.imageBase);
        EXPECT_EQ(projectile->type, kind.name);
        ASSERT_EQ(int(projectile->images.size()), rule->pictures);
        for (const auto& image : projectile->images) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZORVATH_TEST_ASSETS_DIR) / image->file))
                << image->file;
            EXPECT_EQ(image->isVisible, image == projectile->images.front());
        }
    }
    EXPECT_EQ(FindProjectileKind("catapult"), nullptr);
}

}  // namespace
}  // namespace zorvath::testing
