// The game's own assets: everything loads, and every asset name the code and the rooms use exists.
#include <gtest/gtest.h>

#include <set>

#include "platform/assets/assets.hpp"
#include "platform/assets/report.hpp"
#include "platform/audio/sound_bank.hpp"

namespace tav {
namespace {

TEST(GameAssets, EverythingLoadsAndEveryNameUsedExists) {
    Assets assets;
    ASSERT_NO_THROW(assets.load(TAVISCO_SOURCE_DIR));
    SoundBank sounds;
    ASSERT_NO_THROW(sounds.load(std::string(TAVISCO_SOURCE_DIR) + "/assets/sounds"));
    std::vector<std::string> used = asset_names_in_tree(std::string(TAVISCO_SOURCE_DIR) + "/src");
    for (const auto& n : asset_names_in_tree(std::string(TAVISCO_SOURCE_DIR) + "/assets")) used.push_back(n);
    for (const std::string& name : std::set<std::string>(used.begin(), used.end())) {
        if (name.rfind("spr_", 0) == 0) {
            EXPECT_NE(assets.sprite(name), nullptr) << "no sprite " << name;
        } else if (name.rfind("bg_", 0) == 0) {
            EXPECT_NE(assets.background(name), nullptr) << "no background " << name;
        } else if (name.rfind("snd_", 0) == 0) {
            EXPECT_GE(sounds.index_of(name), 0) << "no sound " << name;
        } else if (name.rfind("pth_", 0) == 0) {
            EXPECT_NE(assets.path(name), nullptr) << "no path " << name;
        }
    }
}

TEST(GameAssets, NoSpriteIsAPlaceholder) {
    Assets assets;
    assets.load(TAVISCO_SOURCE_DIR);
    for (const Sprite& s : assets.sprites()) EXPECT_FALSE(s.placeholder) << s.name << " still has no art";
}

}  // namespace
}  // namespace tav
