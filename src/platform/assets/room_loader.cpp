#include "platform/assets/room_loader.hpp"

#include <set>

#include "platform/assets/asset_error.hpp"
#include "platform/assets/text.hpp"
#include "platform/backend.hpp"
#include "platform/background.hpp"

namespace tav {

namespace {

using namespace asset_text;

bool is_room_keyword(std::string_view w) {
    return w == "room" || w == "size" || w == "view" || w == "background" || w == "foreground" || w == "legend" ||
           w == "map" || w == "objects" || w == "code";
}

// Room lines may hold quoted text, where "//" is just two slashes.
std::string_view strip_room_comment(std::string_view line) {
    bool in_string = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

struct Token {
    std::string word;      // a plain word, or the field's name
    bool is_field = false;
    std::string value;
    bool quoted = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::vector<Token> tokenize(std::string_view line, const std::string& path, int n) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string raw;
        while (i < line.size() && !is_blank(line[i]) && line[i] != '"') raw += line[i++];
        Token t;
        if (i < line.size() && line[i] == '"') {
            if (raw.empty() || raw.back() != '=')
                throw AssetError(path, n, "quoted text is a field's value: write name=\"...\"");
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    t.value += line[i++];
                } else {
                    t.value += c;
                }
            }
            if (!closed) throw AssetError(path, n, "unterminated string");
            if (i < line.size() && !is_blank(line[i]))
                throw AssetError(path, n, "text right after a closing quote");
            raw.pop_back();
            t.word = raw;
            t.is_field = true;
        } else if (auto eq = raw.find('='); eq != std::string::npos) {
            t.word = raw.substr(0, eq);
            t.value = raw.substr(eq + 1);
            t.is_field = true;
            if (t.value.empty()) throw AssetError(path, n, "field " + quoted(t.word) + " has no value");
        } else {
            t.word = raw;
        }
        if (t.is_field && t.word.empty()) throw AssetError(path, n, "a field without a name");
        out.push_back(std::move(t));
    }
    return out;
}

FieldAssignment to_field(const Token& t, int n) {
    FieldAssignment f;
    f.name = t.word;
    f.line = n;
    f.value.text = t.value;
    if (!t.quoted) {
        if (auto v = to_number(t.value)) {
            f.value.number = *v;
            f.value.is_number = true;
        }
    }
    return f;
}

std::string without_obj_prefix(std::string_view type) {
    if (type.substr(0, 4) == "obj_" && type.size() > 4) type.remove_prefix(4);
    return std::string(type);
}

struct MapRow {
    int line = 0;
    int column = 1;
    std::string_view text;
};

std::vector<int> index_list(const std::vector<std::string_view>& w, const std::string& path, int n) {
    if (w.size() < 2) throw AssetError(path, n, std::string(w[0]) + " takes one or more background indexes");
    std::vector<int> out;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const int v = parse_int(w[i], path, n, w[0]);
        if (v < 0) throw AssetError(path, n, "a background index is not negative");
        out.push_back(v);
    }
    return out;
}

}  // namespace

RoomData parse_room(std::string_view text, const std::string& source_name) {
    const std::string& path = source_name;
    RoomData room;
    room.source = source_name;
    enum class Block { none, legend, map, objects, code } block = Block::none;
    bool have_room = false;
    std::set<std::string_view> seen;
    std::vector<MapRow> rows;
    std::map<InstanceId, int> id_lines;

    for (const auto& raw : split_lines(text)) {
        const int n = raw.number;
        const auto line = trim(strip_room_comment(raw.text));
        const auto w = words(line);
        const bool keyword = !w.empty() && !is_indented(raw.text) && is_room_keyword(w[0]);

        if (!keyword && block == Block::map) {
            auto row = trim(strip_art_comment(raw.text));
            if (!row.empty()) rows.push_back({n, static_cast<int>(row.data() - raw.text.data()) + 1, row});
            continue;
        }
        if (line.empty()) continue;
        if (!have_room && !(keyword && w[0] == "room"))
            throw AssetError(path, n, "a room file starts with 'room NAME'");

        if (!keyword) {
            if (block == Block::legend) {
                if (w.size() < 2 || w.size() > 3 || w[0].size() != 1)
                    throw AssetError(path, n, "a legend line is 'L type [tile_style]'");
                const char letter = w[0][0];
                if (letter == '.') throw AssetError(path, n, "'.' is the empty cell and cannot be in the legend");
                LegendEntry e;
                e.letter = letter;
                if (w[1] != "-") e.type = without_obj_prefix(w[1]);
                if (w.size() == 3) e.tile_style = std::string(w[2]);
                if (!room.legend.emplace(letter, e).second)
                    throw AssetError(path, n, "legend letter " + quoted(w[0]) + " is defined twice");
            } else if (block == Block::objects) {
                const auto tokens = tokenize(line, path, n);
                if (tokens.size() < 3 || tokens[0].is_field || tokens[1].is_field || tokens[2].is_field)
                    throw AssetError(path, n, "an object line is 'type x y [field=value ...] [@id]'");
                PlacedObject obj;
                obj.type = without_obj_prefix(tokens[0].word);
                obj.x = parse_number(tokens[1].word, path, n, "the object's x");
                obj.y = parse_number(tokens[2].word, path, n, "the object's y");
                obj.line = n;
                for (std::size_t i = 3; i < tokens.size(); ++i) {
                    const Token& t = tokens[i];
                    if (t.is_field) {
                        obj.fields.push_back(to_field(t, n));
                        continue;
                    }
                    if (t.word.empty() || t.word[0] != '@')
                        throw AssetError(path, n, "expected field=value or @id, not " + quoted(t.word));
                    if (obj.explicit_id) throw AssetError(path, n, "an object has one @id");
                    auto id = to_int64(std::string_view(t.word).substr(1));
                    if (!id || *id < 0) throw AssetError(path, n, "bad id " + quoted(t.word));
                    // Saved games find these instances by id, so two of them would share one save slot.
                    if (auto [it, fresh] = id_lines.emplace(*id, n); !fresh)
                        throw AssetError(path, n,
                                         "id " + t.word + " is already used on line " + std::to_string(it->second));
                    obj.explicit_id = *id;
                }
                room.objects.push_back(std::move(obj));
            } else if (block == Block::code) {
                for (const Token& t : tokenize(line, path, n)) {
                    if (!t.is_field)
                        throw AssetError(path, n, "room code lines are field=value, not " + quoted(t.word));
                    room.code.push_back(to_field(t, n));
                }
            } else {
                throw AssetError(path, n, "unknown keyword " + quoted(w[0]));
            }
            continue;
        }

        const auto key = w[0];
        const std::size_t args = w.size() - 1;
        block = Block::none;
        const bool repeatable = key == "background" || key == "foreground" || key == "legend" ||
                                key == "objects" || key == "code";
        if (!repeatable && !seen.insert(key).second) throw AssetError(path, n, quoted(key) + " appears twice");
        if (key == "room") {
            if (args != 1) throw AssetError(path, n, "room takes its NAME");
            room.name = std::string(w[1]);
            have_room = true;
        } else if (key == "size") {
            if (args != 2) throw AssetError(path, n, "size takes W H");
            room.width = parse_int(w[1], path, n, "the room width");
            room.height = parse_int(w[2], path, n, "the room height");
            if (room.width <= 0 || room.height <= 0) throw AssetError(path, n, "the room size is positive");
            if (room.width > max_room_side || room.height > max_room_side)
                throw AssetError(path, n, "a room is at most " + std::to_string(max_room_side) + " pixels a side");
        } else if (key == "view") {
            if (args < 2) throw AssetError(path, n, "view takes W H [follow TYPE] [border H V]");
            room.view_width = parse_int(w[1], path, n, "the view width");
            room.view_height = parse_int(w[2], path, n, "the view height");
            if (room.view_width <= 0 || room.view_height <= 0) throw AssetError(path, n, "the view size is positive");
            if (room.view_width > max_window_side || room.view_height > max_window_side)
                throw AssetError(path, n, "a view is at most " + std::to_string(max_window_side) +
                                              " pixels a side, the largest window");
            room.view_line = n;
            for (std::size_t i = 3; i < w.size();) {
                if (w[i] == "follow" && i + 1 < w.size()) {
                    room.follow = without_obj_prefix(w[i + 1]);
                    i += 2;
                } else if (w[i] == "border" && i + 2 < w.size()) {
                    room.border_h = parse_int(w[i + 1], path, n, "the horizontal border");
                    room.border_v = parse_int(w[i + 2], path, n, "the vertical border");
                    i += 3;
                } else {
                    throw AssetError(path, n, "view takes W H [follow TYPE] [border H V], not " + quoted(w[i]));
                }
            }
        } else if (key == "background") {
            for (int v : index_list(w, path, n)) {
                room.backgrounds.push_back(v);
                room.background_lines.push_back(n);
            }
        } else if (key == "foreground") {
            for (int v : index_list(w, path, n)) {
                room.foregrounds.push_back(v);
                room.foreground_lines.push_back(n);
            }
        } else {
            if (args != 0) throw AssetError(path, n, std::string(key) + " takes its lines below it");
            block = key == "legend" ? Block::legend : key == "map" ? Block::map : key == "objects" ? Block::objects
                                                                                                   : Block::code;
        }
    }
    if (!have_room) throw AssetError(path, 1, "a room file starts with 'room NAME'");

    // The map is checked last, so the legend and size may come in any order around it.
    const int cols = room.width / tile_size, max_rows = room.height / tile_size;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const MapRow& row = rows[r];
        if (static_cast<int>(r) >= max_rows)
            throw AssetError(path, row.line, "the map has more rows than the room's height holds (" +
                                                 std::to_string(max_rows) + ")");
        if (static_cast<int>(row.text.size()) > cols)
            throw AssetError(path, row.line,
                             "map row of " + std::to_string(row.text.size()) + " cells, the room is " +
                                 std::to_string(cols) + " wide");
        for (std::size_t c = 0; c < row.text.size(); ++c) {
            const char letter = row.text[c];
            if (letter != '.' && !room.legend.count(letter))
                throw AssetError(path, row.line,
                                 "map letter " + quoted(std::string_view(&letter, 1)) + " at column " +
                                     std::to_string(row.column + static_cast<int>(c)) + " is not in the legend");
        }
        room.map.emplace_back(row.text);
        room.map_lines.push_back(row.line);
    }
    return room;
}

RoomData load_room(const std::string& path) { return parse_room(asset_text::read_file(path), path); }

}  // namespace tav
