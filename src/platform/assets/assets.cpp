#include "platform/assets/assets.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/assets/background_loader.hpp"
#include "platform/assets/font_loader.hpp"
#include "platform/assets/index_loader.hpp"
#include "platform/assets/path_loader.hpp"
#include "platform/assets/room_loader.hpp"
#include "platform/assets/sprite_loader.hpp"
#include "platform/assets/text.hpp"

namespace tav {

namespace {

namespace fs = std::filesystem;

// Files with `ext` in `dir`, sorted by name so loading order never depends on the file system.
std::vector<fs::path> files_in(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ext) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

template <class Map>
int lookup(const Map& m, std::string_view name) {
    auto it = m.find(name);
    return it == m.end() ? -1 : it->second;
}

// Loads an index and the file of each entry; the error for a missing file points at its line. An entry "-"
// keeps its index free: `load` gets an empty file name for it, or it is refused where free_ok is false.
template <class Load>
void load_indexed(const fs::path& index_path, const fs::path& dir, const std::string& ext, bool free_ok, Load load) {
    const std::string index = index_path.string();
    const std::string text = asset_text::read_file(index);
    const auto names = parse_index(text, index);
    const auto lines = index_lines(text);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "-") {
            if (!free_ok) throw AssetError(index, lines[i], "every entry here names a file; '-' is not one");
            load(std::string(), static_cast<int>(i));
            continue;
        }
        const fs::path file = dir / (names[i] + ext);
        if (!fs::is_regular_file(file)) throw AssetError(index, lines[i], "no file " + file.string());
        load(file.string(), static_cast<int>(i));
    }
    for (const auto& file : files_in(dir, ext))
        if (std::find(names.begin(), names.end(), file.stem().string()) == names.end())
            throw AssetError(file.string(), 0, "not listed in " + index);
}

}  // namespace

void Assets::load(const std::string& root) {
    // Built aside and moved in, so a bad file leaves the assets loaded before untouched.
    Assets next;
    next.load_from(root);
    *this = std::move(next);
}

void Assets::load_from(const std::string& root) {
    const fs::path base(root);
    const fs::path assets = base / "assets";

    palette = load_palette((assets / "palette.txt").string());

    for (const auto& file : files_in(assets / "sprites", ".sprite"))
        sprites_.push_back(load_sprite(file.string(), palette));
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        sprites_[i].index = static_cast<int>(i);
        sprite_by_name_[sprites_[i].name] = static_cast<int>(i);
    }
    const SpriteLookup by_name = [this](std::string_view name) { return sprite(name); };

    const fs::path backgrounds_dir = assets / "backgrounds";
    if (fs::exists(backgrounds_dir / "index.txt") || !files_in(backgrounds_dir, ".bg").empty()) {
        load_indexed(backgrounds_dir / "index.txt", backgrounds_dir, ".bg", true, [&](const std::string& file, int index) {
            Background bg;   // a free index: nameless, drawn as nothing
            if (!file.empty()) bg = load_background(file, palette, by_name);
            bg.index = index;
            if (!bg.name.empty()) background_by_name_[bg.name] = index;
            backgrounds_.push_back(std::move(bg));
        });
    }

    for (const auto& file : files_in(assets / "fonts", ".font")) {
        Font f = load_font(file.string(), by_name);
        fonts_.emplace(f.name, std::move(f));
    }

    for (const auto& file : files_in(assets / "paths", ".path")) {
        Path p = load_path(file.string());
        p.index = static_cast<int>(paths_.size());
        path_by_name_[p.name] = p.index;
        paths_.push_back(std::move(p));
    }

    const fs::path sounds_index = assets / "sounds" / "index.txt";
    if (fs::exists(sounds_index)) sound_names = load_index(sounds_index.string());

    const fs::path room_dir = base / "src" / "campaign" / "rooms";
    std::map<InstanceId, std::string> id_owner;
    load_indexed(room_dir / "order.txt", room_dir, ".room", false, [&](const std::string& file, int) {
        RoomData r = load_room(file);
        const std::string stem = asset_text::file_stem(file);
        if (r.name != stem) {
            throw AssetError(file, 1, "room " + asset_text::quoted(r.name) + " is in " + stem +
                                          ".room; the file and the room share one name");
        }
        // Saved games store these ids, so they are unique across every room, not just one file.
        for (const auto& obj : r.objects) {
            if (!obj.explicit_id) continue;
            const std::string where = file + ":" + std::to_string(obj.line);
            if (auto [it, fresh] = id_owner.emplace(*obj.explicit_id, where); !fresh)
                throw AssetError(file, obj.line, "id @" + std::to_string(*obj.explicit_id) + " is already used at " +
                                                     it->second);
        }
        room_order.push_back(r.name);
        rooms_.emplace(r.name, std::move(r));
    });
    check_room_names();
}

// A field that names a room (`myroom=rm_hills_secret`) becomes the room's index when the instance is made;
// a name that is no room of the order is refused here, at its line, before the game starts.
void Assets::check_room_names() const {
    for (const auto& [name, room] : rooms_) {
        for (const auto& obj : room.objects) {
            for (const auto& f : obj.fields) {
                if (f.name == "myroom" && !f.value.is_number && room_index(f.value.text) < 0)
                    throw AssetError(room.source, f.line, "no room " + asset_text::quoted(f.value.text) + " in the room order");
            }
        }
    }
}

const Path* Assets::path(std::string_view name) const {
    const int i = path_index(name);
    return i >= 0 ? &paths_[static_cast<std::size_t>(i)] : nullptr;
}
int Assets::path_index(std::string_view name) const { return lookup(path_by_name_, name); }

const Sprite* Assets::sprite(std::string_view name) const { return sprite_at(sprite_index(name)); }
int Assets::sprite_index(std::string_view name) const { return lookup(sprite_by_name_, name); }
const Sprite* Assets::sprite_at(int index) const {
    return index >= 0 && index < static_cast<int>(sprites_.size()) ? &sprites_[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

const Background* Assets::background(std::string_view name) const { return background_at(background_index(name)); }
int Assets::background_index(std::string_view name) const { return lookup(background_by_name_, name); }
const Background* Assets::background_at(int index) const {
    if (index < 0 || index >= static_cast<int>(backgrounds_.size())) return nullptr;
    const Background& b = backgrounds_[static_cast<std::size_t>(index)];
    return b.name.empty() ? nullptr : &b;   // an index kept free
}

const Font* Assets::font(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}

const RoomData* Assets::room(std::string_view name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

int Assets::room_index(std::string_view name) const {
    auto it = std::find(room_order.begin(), room_order.end(), name);
    return it == room_order.end() ? -1 : static_cast<int>(it - room_order.begin());
}

void Assets::add_room(RoomData r) {
    if (room_index(r.name) < 0) room_order.push_back(r.name);
    rooms_.insert_or_assign(r.name, std::move(r));
}

}  // namespace tav
