#include "platform/assets/report.hpp"

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/assets/text.hpp"

namespace tav {

namespace {
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

std::vector<std::string> asset_names_in(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_name_char(text[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && is_name_char(text[i])) ++i;
        std::string_view word = text.substr(start, i - start);
        for (std::string_view prefix : {"spr_", "bg_", "snd_", "pth_"})
            if (word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix) out.emplace_back(word);
    }
    return out;
}

std::vector<std::string> asset_names_in_tree(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        auto names = asset_names_in(asset_text::read_file(entry.path().string()));
        out.insert(out.end(), names.begin(), names.end());
    }
    return out;
}

std::string asset_report(const Assets& assets, const std::vector<std::string>& names_used_in_code) {
    std::set<std::string, std::less<>> used(names_used_in_code.begin(), names_used_in_code.end());
    for (const auto& [name, font] : assets.fonts())
        if (font.glyphs) used.insert(font.glyphs->name);
    for (const auto& room_name : assets.room_order) {
        const RoomData* room = assets.room(room_name);
        if (!room) continue;
        for (const auto* list : {&room->backgrounds, &room->foregrounds})
            for (int index : *list)
                if (const Background* bg = assets.background_at(index)) used.insert(bg->name);
        for (const auto& [letter, entry] : room->legend)
            if (!entry.tile_style.empty()) {
                const std::string base = entry.tile_style.substr(0, entry.tile_style.find('+'));
                used.insert(base.rfind("bg_", 0) == 0 ? base : "bg_" + base);
            }
    }

    std::ostringstream out;
    int placeholders = 0;
    for (const Sprite& s : assets.sprites()) placeholders += s.placeholder ? 1 : 0;
    out << "placeholder sprites: " << placeholders << "\n";
    for (const Sprite& s : assets.sprites())
        if (s.placeholder)
            out << "  " << s.name << "  " << s.width << "x" << s.height << ", " << s.frame_count() << " frame"
                << (s.frame_count() == 1 ? "" : "s") << "\n";

    auto unused = [&](const char* what, const std::vector<std::string>& names) {
        std::vector<std::string> list;
        for (const auto& n : names)
            if (!used.count(n)) list.push_back(n);
        out << "unreferenced " << what << ": " << list.size() << "\n";
        for (const auto& n : list) out << "  " << n << "\n";
    };
    std::vector<std::string> sprite_names, background_names;
    for (const Sprite& s : assets.sprites()) sprite_names.push_back(s.name);
    for (const Background& b : assets.backgrounds())
        if (!b.name.empty()) background_names.push_back(b.name);
    unused("sprites", sprite_names);
    unused("backgrounds", background_names);
    unused("sounds", assets.sound_names);

    out << "total: " << assets.sprites().size() << " sprites (" << placeholders << " placeholders), "
        << assets.backgrounds().size() << " backgrounds, " << assets.fonts().size() << " fonts, "
        << assets.sound_names.size() << " sounds, " << assets.room_order.size() << " rooms\n";
    return out.str();
}

}  // namespace tav
