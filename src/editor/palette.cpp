/*
 * Holds the names of the objects the palette offers, grouped into categories and lists, and moves
 * a cursor through them. The cursor is a PaletteSelection of three positions, each counted from 1:
 * cls for the category, subclass for the list within it, obj for the entry. press_palette_keys()
 * changes them, selected_list() and selected_name() look up what they point at, and entry_label()
 * and label_lines() make the short text for it. palette_name() ignores the cursor and asks whether
 * a name stands in one of the lists.
 */
#include "editor/palette.hpp"

#include <algorithm>
#include <unordered_set>

namespace tav {
namespace {

// Order matters in these lists: obj 5 here is "obj_checkpoint", and an entry put in the middle
// moves the ones after it. The lists are filled during the program's start-up, so
// palette_categories() must not be first called from another file's static initialiser, which
// could run before them.
const std::vector<std::string_view> main_list{
        "obj_pimo", "obj_warppimo", "obj_jumpspawn", "obj_vinespawn",
        "obj_checkpoint", "obj_wingedcheckpoint", "obj_flagpole", "obj_flagpole_secret",
        "obj_incastle", "obj_stormmaker", "obj_snowmaker", "obj_autoscroll",
        "obj_classicscroll",
};
const std::vector<std::string_view> collision_list{
        "obj_solid", "obj_solidtop", "obj_climb", "obj_climb_net",
        "obj_swim", "obj_slippery", "obj_hiddenway", "obj_hurtsolid",
        "obj_hurtsolid2", "obj_slope_r", "obj_slope_l", "obj_slope_sr",
        "obj_slope_sl", "obj_islope_r", "obj_islope_l", "obj_islope_sr",
        "obj_islope_sl", "obj_fillwater", "obj_stopblock",
};
// The first list of Enemies, where the cursor lands on entering that category. Entries of the
// enemy lists are labelled "enemy", "begin" or "end", not by name.
const std::vector<std::string_view> land_list{
        "obj_vrolket", "obj_paravrolket", "obj_bubblevrolket", "obj_roundvrolket",
        "obj_roundvrolket_parachute", "obj_shoevrolket", "obj_plevrum", "obj_plevrum_red",
        "obj_plevrum_hyper", "obj_trenvo", "obj_paraplevrum", "obj_paraplevrum_red",
        "obj_paraplevrum_hyper", "obj_jumpingplevrum", "obj_yomber", "obj_spike",
        "obj_vaskel", "obj_oshmel_red",
};
const std::vector<std::string_view> cave_list{
        "obj_nebridbeetle", "obj_drollek", "obj_nebrid_ceiling", "obj_drollek_ceiling",
        "obj_rikkel", "obj_nomrikbeetle", "obj_skivret", "obj_yorlin",
        "obj_humvol",
};
const std::vector<std::string_view> gulmetplants_list{
        "obj_gulmetplant", "obj_gulmetplant_down", "obj_gulmetplant_right", "obj_gulmetplant_left",
        "obj_gulmetplant_red", "obj_gulmetplant_down_red", "obj_gulmetplant_right_red", "obj_gulmetplant_left_red",
        "obj_gulmetplant_short", "obj_gulmetplant_down_short", "obj_jumpgulmet", "obj_jumpgulmet_red",
        "obj_firegulmet", "obj_firegulmet_down", "obj_firegulmet_right", "obj_firegulmet_left",
        "obj_firegulmet_red", "obj_firegulmet_down_red", "obj_firegulmet_right_red", "obj_firegulmet_left_red",
        "obj_ballgulmet", "obj_kovask",
};
const std::vector<std::string_view> water_list{
        "obj_plendo", "obj_nusknusk", "obj_spikednusk", "obj_torpedolaunch",
        "obj_sontravfish", "obj_hilvard", "obj_lavasirvel", "obj_zeffrin",
        "obj_yustel",
};
// A begin or end marker added here or in another enemy list also needs its name in range_begins or
// range_ends, or entry_label() calls it "enemy".
const std::vector<std::string_view> desert_list{
        "obj_lupsik", "obj_drespelmole", "obj_drespelmole2", "obj_dolvane_begin",
        "obj_dolvane_end", "obj_dolvaneb_begin", "obj_dolvaneb_end", "obj_vulcanosirvel",
        "obj_pralm", "obj_brickvrolket", "obj_solvink", "obj_furnolt_begin",
        "obj_furnolt_end", "obj_trubnet",
};
const std::vector<std::string_view> ghost_list{
        "obj_tresk", "obj_bigtresk", "obj_stretchtresk", "obj_blocktresk",
        "obj_nambor", "obj_treskcircle", "obj_tresksnake",
};
const std::vector<std::string_view> castle_list{
        "obj_stelvan", "obj_ludrepbeetle", "obj_welmik", "obj_krunsel",
        "obj_brindop", "obj_netplevrum", "obj_netplevrum_red", "obj_netplevrum_hyper",
        "obj_netspark", "obj_littlespark", "obj_fastspark", "obj_giantspark",
        "obj_lurvex", "obj_wantrel", "obj_klunnet", "obj_klunnet_large",
        "obj_tervok", "obj_linetervok", "obj_yelmond", "obj_magiplevrum_begin",
        "obj_magiplevrum_end", "obj_welmik_bounce", "obj_giantspike", "obj_giantspikeu",
        "obj_crusher", "obj_zolmakstatue", "obj_zolmakstatue_gold", "obj_mechaplevrum",
};
const std::vector<std::string_view> airship_list{
        "obj_faldrin", "obj_faldrin_parachute", "obj_bulletdremp", "obj_bulletdremp_side",
        "obj_bulletdremp_homing", "obj_bemlonwrench", "obj_holvodremp", "obj_diacannon",
        "obj_bombcannon", "obj_sidecannon", "obj_sidecannon", "obj_largecannon",
        "obj_engine", "obj_engine2", "obj_vengine", "obj_vengine2",
};
const std::vector<std::string_view> yandrel_list{
        "obj_poddlin", "obj_poddlin_b", "obj_bramsel", "obj_bramsel_b",
        "obj_poddlinbig", "obj_poddlinbig_b", "obj_bombguy", "obj_oshmel",
        "obj_jandov", "obj_bramsel_g", "obj_redvaskel", "obj_zimbrel",
        "obj_trubnet_green", "obj_glendok_red", "obj_glendok_green", "obj_glendok_blue",
        "obj_stimbel",
};
const std::vector<std::string_view> rest_list{
        "obj_hammerkesp", "obj_firekesp", "obj_boomerangkesp", "obj_sledgekesp",
        "obj_chaingarvel", "obj_sumokesp", "obj_chargingfolp", "obj_firegarvel",
        "obj_flyingkesp", "obj_pipeenemygenerator", "obj_bulletgenerator_begin", "obj_bulletgenerator_end",
        "obj_stormgenerator_begin", "obj_stormgenerator_end", "obj_nuskgenerator_begin", "obj_nuskgenerator_end",
};
const std::vector<std::string_view> item_list{
        "obj_fire_block", "obj_hammer_block", "obj_leaf_block", "obj_kordap_block",
        "obj_frog_block", "obj_bomb_block", "obj_ice_block", "obj_super_block",
        "obj_carrot_block", "obj_ninja_block", "obj_bee_block", "obj_shell_block",
        "obj_penguin_block", "obj_propeller_block", "obj_boomerang_block", "obj_block_multicoin",
        "obj_block_multicoin_shroom", "obj_block_coinchain", "obj_largeblock_hammer", "obj_largeblock_kordap",
        "obj_largeblock_frog", "obj_largeblock_1ups",
};
const std::vector<std::string_view> gray_list{
        "obj_flowerblock", "obj_hammerblock", "obj_boomerangblock", "obj_leafblock",
        "obj_starblock", "obj_bombblock", "obj_shellblock", "obj_switchblock",
        "obj_skandipblock",
};
const std::vector<std::string_view> bricks_list{
        "obj_brick", "obj_bluebrick", "obj_redbrick", "obj_greenbrick",
        "obj_bombbrick",
};
const std::vector<std::string_view> note_list{
        "obj_noteblock", "obj_noteblock_hidden", "obj_noteblock_yellow", "obj_yellownoteblock_hidden",
        "obj_noteblock_warp", "obj_warpnoteblock",
};
const std::vector<std::string_view> rest2_list{
        "obj_flipblock", "obj_block_view", "obj_onoffblock", "obj_onoffplatform",
        "obj_area_red", "obj_area_blue", "obj_area_yellow", "obj_area_green",
};
// "obj_quendle" keeps its name here for lookups; entry_label() shows it as "platform".
const std::vector<std::string_view> platforms_list{
        "obj_platform_moving", "obj_platform_touch", "obj_platform_falling", "obj_donut",
        "obj_donut_red", "obj_platformspin", "obj_platformtimed", "obj_arrowplatform",
        "obj_movingpipe", "obj_quendle", "obj_blocktrain", "obj_blocktrain_left",
        "obj_bouncer", "obj_expandplatform_hv", "obj_expandplatform_h", "obj_expandplatform_v",
        "obj_conveyor_left", "obj_conveyor_right", "obj_movingrope", "obj_movingrope_touch",
        "obj_movingsaw", "obj_skullraft",
};
const std::vector<std::string_view> collectables_list{
        "obj_coin", "obj_pcoin", "obj_bubble_coin", "obj_bubble_item",
        "obj_icecoin", "obj_icesklorp", "obj_spring", "obj_spring_hidden",
        "obj_spring_timed", "obj_spring_super", "obj_propellerblock", "obj_3upmoon",
};
const std::vector<std::string_view> interactive_list{
        "obj_pswitch", "obj_eswitch", "obj_eswitch_red", "obj_pplatform",
        "obj_quicksand", "obj_blowpipe_top", "obj_blowpipe_bottom", "obj_blowpipe_left",
        "obj_blowpipe_right", "obj_walltriangle_r", "obj_walltriangle_ir", "obj_walltriangle_l",
        "obj_walltriangle_il", "obj_flippers_top", "obj_flippers_bottom", "obj_flippers_left",
        "obj_flippers_right", "obj_fallingspike",
};
const std::vector<std::string_view> yandrel2_list{
        "obj_veggie_small", "obj_veggie_large", "obj_veggie_coin", "obj_veggie_multicoin",
        "obj_veggie_bomb", "obj_veggie_shell", "obj_zuntblock", "obj_mblock",
        "obj_pullmush", "obj_digsand",
};
const std::vector<std::string_view> key_list{
        "obj_key", "obj_keyhole",
};
const std::vector<std::string_view> decoration_list{
        "obj_watertop", "obj_wfalltop", "obj_wfall", "obj_vine",
        "obj_sklorp", "obj_brenzil", "obj_lava", "obj_lava_r",
        "obj_lava_l", "obj_lava_sr", "obj_lava_sl",
};
const std::vector<std::string_view> warp_list{
        "obj_warptop", "obj_warpbottom", "obj_warpleft", "obj_warpright",
        "obj_door", "obj_door_locked", "obj_door_hidden", "obj_door_hidden_locked",
        "obj_door_bomb", "obj_doortoboss", "obj_postchange", "obj_warproom",
        "obj_warpcannon", "obj_giantwarpcannon",
};
// With one entry, 'Q' and 'W' have nowhere to go in this category.
const std::vector<std::string_view> vehicles_list{
        "obj_ccar",
};
// Length decides whether a label can be shown: "obj_cclockwise" leaves ten letters, which
// label_lines() splits in two, while "obj_cclockwiseb" leaves eleven and gets no lines.
const std::vector<std::string_view> arrows_list{
        "obj_up", "obj_left", "obj_down", "obj_right",
        "obj_clockwise", "obj_cclockwise", "obj_clockwiseb", "obj_cclockwiseb",
        "obj_speedmarker", "obj_endmarker",
};

// Range-begin and range-end markers among the enemies get their own labels.
constexpr std::string_view range_begins[] = {"obj_dolvane_begin", "obj_dolvaneb_begin", "obj_furnolt_begin",
                                             "obj_magiplevrum_begin", "obj_bulletgenerator_begin",
                                             "obj_stormgenerator_begin", "obj_nuskgenerator_begin"};
// Begins and ends are not paired by position; entry_label() asks only whether the name is in one
// array or the other.
constexpr std::string_view range_ends[] = {"obj_dolvane_end", "obj_dolvaneb_end", "obj_furnolt_end",
                                           "obj_magiplevrum_end", "obj_bulletgenerator_end",
                                           "obj_stormgenerator_end", "obj_nuskgenerator_end"};

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. `from` must not be empty: an empty text is found at each position and the
// loop would not end.
void replace_all(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

}  // namespace

const std::vector<PaletteCategory>& palette_categories() {
    // The position in this table is cls: Main is 1, Enemies 3, Erase 11. The constants
    // palette_enemies, palette_blocks, palette_items, palette_tilesets and palette_erase must
    // follow a change of order. The table is built at the first call and kept for the rest of the
    // run, so pointers into it stay valid.
    static const std::vector<PaletteCategory> categories{
        {"Main", {{"Main", main_list}}},
        {"Collision", {{"Collision", collision_list}}},
        {"Enemies",
         {{"Land", land_list}, {"Cave", cave_list}, {"Gulmetplants", gulmetplants_list}, {"Water", water_list},
          {"Desert", desert_list}, {"Ghost", ghost_list}, {"Castle", castle_list}, {"Airship", airship_list},
          {"Yandrel", yandrel_list}, {"Rest", rest_list}}},
        {"Blocks",
         {{"Item", item_list}, {"Gray", gray_list}, {"Bricks", bricks_list}, {"Note", note_list}, {"Rest2", rest2_list}}},
        {"Items",
         {{"Platforms", platforms_list}, {"Collectables", collectables_list}, {"Interactive", interactive_list},
          {"Yandrel2", yandrel2_list}, {"Key", key_list}}},
        {"Decoration", {{"Decoration", decoration_list}}},
        {"Warp", {{"Warp", warp_list}}},
        {"Vehicles", {{"Vehicles", vehicles_list}}},
        {"Arrows", {{"Arrows", arrows_list}}},
        {"Tilesets", {}},
        {"Erase", {}},
    };
    return categories;
}

// Matches exact asset names, "obj_" included. The set is built at the first call, and a name
// listed twice goes in once. Its views point at string literals, which live as long as the
// program.
bool palette_name(std::string_view name) {
    static const std::unordered_set<std::string_view> names = [] {
        std::unordered_set<std::string_view> all;
        for (const PaletteCategory& c : palette_categories()) {
            for (const PaletteList& l : c.lists) all.insert(l.entries.begin(), l.entries.end());
        }
        return all;
    }();
    return names.count(name) != 0;
}

// The categories with several lists; for the others subclass is ignored. A category given a second
// list must be added here, or that list could not be reached.
bool split_category(int cls) { return cls == palette_enemies || cls == palette_blocks || cls == palette_items; }

// Gives null for a position out of range. With cls 3 and subclass 2 it takes cats[2], Enemies, and
// lists[1], Cave.
const PaletteList* selected_list(const PaletteSelection& s) {
    const auto& cats = palette_categories();
    if (s.cls < 1 || s.cls > static_cast<int>(cats.size())) return nullptr;
    const auto& lists = cats[static_cast<std::size_t>(s.cls - 1)].lists;
    // An unsplit category has its one list at 1, whatever subclass holds; the check below then
    // catches Tilesets and Erase, whose list count is 0.
    const int sub = split_category(s.cls) ? s.subclass : 1;
    if (sub < 1 || sub > static_cast<int>(lists.size())) return nullptr;
    return &lists[static_cast<std::size_t>(sub - 1)];
}

std::string_view selected_name(const PaletteSelection& s) {
    const PaletteList* l = selected_list(s);
    // With cls 3, subclass 2 and obj 1 the result is "obj_nebridbeetle"; an obj past the end of
    // the list gives empty text.
    if (l == nullptr || s.obj < 1 || s.obj > static_cast<int>(l->entries.size())) return "";
    return l->entries[static_cast<std::size_t>(s.obj - 1)];
}

// Looks at cls alone, so Tilesets and Erase have a name here though they have no list.
std::string_view category_name(const PaletteSelection& s) {
    const auto& cats = palette_categories();
    if (s.cls < 1 || s.cls > static_cast<int>(cats.size())) return "";
    return cats[static_cast<std::size_t>(s.cls - 1)].name;
}

std::string_view list_heading(const PaletteSelection& s) {
    if (!split_category(s.cls)) return category_name(s);
    const PaletteList* l = selected_list(s);
    return l != nullptr ? l->name : "";
}

// Category, list and entry are stepped in this order, each seeing what the one before left: '2'
// and 'W' together on the first entry of Main reach the second entry of Collision. Positions stop
// at the ends instead of wrapping. If both keys of a pair are pressed, the one moving back wins
// unless it is already at 1.
void press_palette_keys(PaletteSelection& s, const std::function<bool(int key)>& pressed) {
    const int categories = static_cast<int>(palette_categories().size());
    if (pressed('1') && s.cls > 1) {
        // Lists differ in length, so the old obj and subclass might point past the end of the new
        // category's lists; both start again at 1.
        --s.cls, s.obj = 1, s.subclass = 1;
    } else if (pressed('2') && s.cls < categories) {
        ++s.cls, s.obj = 1, s.subclass = 1;
    }
    // 'Y' needs no split test: a change of category sets subclass back to 1, so in an unsplit one
    // there is nothing to go back to.
    if (pressed('Y') && s.subclass > 1) {
        --s.subclass, s.obj = 1;
    } else if (pressed('X') && split_category(s.cls) &&
               s.subclass < static_cast<int>(palette_categories()[static_cast<std::size_t>(s.cls - 1)].lists.size())) {
        ++s.subclass, s.obj = 1;
    }
    // The list is looked up after the steps above, so the limit for 'W' belongs to the new list.
    // In Tilesets and Erase it is null and 'W' does nothing.
    if (pressed('Q') && s.obj > 1) {
        --s.obj;
    } else if (const PaletteList* l = selected_list(s); pressed('W') && l != nullptr &&
                                                        s.obj < static_cast<int>(l->entries.size())) {
        ++s.obj;
    }
}

// Tilesets and Erase have no entry and get fixed words; categories other than these and Enemies
// show the asset name, tidied by the replacements below: "obj_flagpole_secret" comes out as
// "flagpole secret".
std::string entry_label(const PaletteSelection& s) {
    std::string text;
    if (s.cls == palette_erase) {
        text = "erase";
    } else if (s.cls == palette_tilesets) {
        text = "tilesets";
    } else if (s.cls == palette_enemies) {
        const std::string_view name = selected_name(s);
        const auto in = [&](const auto& list) { return std::find(std::begin(list), std::end(list), name) != std::end(list); };
        text = in(range_begins) ? "begin" : in(range_ends) ? "end" : "enemy";
    } else {
        text = std::string(selected_name(s));
    }
    // This looks for the whole asset name, so it must come before "obj_" is removed; 11 is the
    // length of "obj_3upmoon".
    if (const std::size_t at = text.find("obj_3upmoon"); at != std::string::npos) text.replace(at, 11, "obj_3upsun");
    replace_all(text, "pimo", "tavisco");
    replace_all(text, "quendle", "platform");
    replace_all(text, "obj_", "");
    // Comes after the removal above, which needs the underscore to recognise "obj_".
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// A line takes five letters, and there are at most two lines. "erase" stays whole, "tilesets"
// becomes "tiles" and "ets", and "flagpole secret" with 15 letters gives no lines, so a caller
// must cope with an empty result. Empty text gives one empty line.
std::vector<std::string> label_lines(const std::string& label) {
    if (label.size() < 6) return {label};
    if (label.size() <= 10) return {label.substr(0, 5), label.substr(5)};
    return {};
}

}  // namespace tav
