#pragma once
// What the editor can place: eleven categories of object names (three of them split into sub-lists), the
// tile tool and the eraser; the selection within them, moved by six keys that never wrap; and the label
// that names the selected entry under its icon.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

struct PaletteList {
    std::string_view name;
    std::vector<std::string_view> entries;   // object type asset names, in key order
};

struct PaletteCategory {
    std::string_view name;
    std::vector<PaletteList> lists;          // one for a plain category, several for a split one, none for a tool
};

// Category keys, from 1.
constexpr int palette_enemies = 3, palette_blocks = 4, palette_items = 5, palette_tilesets = 10, palette_erase = 11;

const std::vector<PaletteCategory>& palette_categories();
// Whether any list of the palette holds the name: only those may be placed or made from a level file.
bool palette_name(std::string_view name);

// The selection, each from 1: the category, the sub-list within a split category (1 elsewhere), the entry.
struct PaletteSelection {
    int cls = 1, subclass = 1, obj = 1;
    bool operator==(const PaletteSelection&) const = default;
};

bool split_category(int cls);
const PaletteList* selected_list(const PaletteSelection& s);   // nullptr for the two tools
std::string_view selected_name(const PaletteSelection& s);     // "" for the two tools
std::string_view category_name(const PaletteSelection& s);
// The second heading of the bar: the sub-list's name in a split category, else the category's again.
std::string_view list_heading(const PaletteSelection& s);

// The palette keys "1"/"2" (category), Y/X (sub-list), Q/W (entry); `pressed` says which went down.
// Within each pair the second is tried only when the first did not act.
void press_palette_keys(PaletteSelection& s, const std::function<bool(int key)>& pressed);

// The label of the selected entry, and how it is laid out: one line below 6 characters, two lines of 5 up
// to 10, none from 11 on.
std::string entry_label(const PaletteSelection& s);
std::vector<std::string> label_lines(const std::string& label);

}  // namespace tav
