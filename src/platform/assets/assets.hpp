#pragma once
// Every asset of the game, loaded once at start from a root holding assets/ and
// src/campaign/rooms/. A bad file throws AssetError, so the game refuses to start.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_error.hpp"
#include "platform/assets/palette.hpp"
#include "platform/background.hpp"
#include "platform/font.hpp"
#include "platform/path.hpp"
#include "platform/room_data.hpp"
#include "platform/sprite.hpp"

namespace tav {

class Assets {
public:
    Assets() = default;
    // Fonts point into the sprite table: a copy would point into the original's.
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;
    Assets(Assets&&) = default;
    Assets& operator=(Assets&&) = default;

    void load(const std::string& root);   // throws AssetError; on error nothing changes

    Palette palette;

    const Sprite* sprite(std::string_view name) const;
    int sprite_index(std::string_view name) const;   // -1 unknown
    const Sprite* sprite_at(int index) const;
    const std::vector<Sprite>& sprites() const { return sprites_; }

    const Background* background(std::string_view name) const;
    const Background* background_at(int index) const;
    int background_index(std::string_view name) const;
    const std::vector<Background>& backgrounds() const { return backgrounds_; }

    const Font* font(std::string_view name) const;
    const std::map<std::string, Font, std::less<>>& fonts() const { return fonts_; }

    const Path* path(std::string_view name) const;
    int path_index(std::string_view name) const;     // -1 unknown
    const std::vector<Path>& paths() const { return paths_; }

    std::vector<std::string> sound_names;   // assets/sounds/index.txt; line N is sound index N

    const RoomData* room(std::string_view name) const;
    std::vector<std::string> room_order;    // src/campaign/rooms/order.txt; line N is room index N
    int room_index(std::string_view name) const;
    // A room from outside the game's files (the sim's --room-file): appended to the order, or
    // replacing the room of the same name in its place.
    void add_room(RoomData r);

private:
    void load_from(const std::string& root);
    void check_room_names() const;

    std::vector<Sprite> sprites_;   // sorted by name; never resized once fonts point into it
    std::map<std::string, int, std::less<>> sprite_by_name_;
    std::vector<Background> backgrounds_;
    std::map<std::string, int, std::less<>> background_by_name_;
    std::map<std::string, Font, std::less<>> fonts_;
    std::vector<Path> paths_;       // sorted by name
    std::map<std::string, int, std::less<>> path_by_name_;
    std::map<std::string, RoomData, std::less<>> rooms_;
};

}  // namespace tav
