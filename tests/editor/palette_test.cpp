#include "editor/palette.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tav {
namespace {

TEST(Palette, ElevenCategoriesHold338NamesInTheirLists) {
    const auto& cats = palette_categories();
    ASSERT_EQ(cats.size(), 11u);
    const std::vector<std::pair<std::string_view, std::vector<std::size_t>>> shape = {
        {"Main", {13}}, {"Collision", {19}}, {"Enemies", {18, 9, 22, 9, 14, 7, 28, 16, 17, 16}},
        {"Blocks", {22, 9, 5, 6, 8}}, {"Items", {22, 12, 18, 10, 2}}, {"Decoration", {11}}, {"Warp", {14}},
        {"Vehicles", {1}}, {"Arrows", {10}}, {"Tilesets", {}}, {"Erase", {}},
    };
    std::size_t total = 0;
    for (std::size_t c = 0; c < cats.size(); ++c) {
        EXPECT_EQ(cats[c].name, shape[c].first);
        ASSERT_EQ(cats[c].lists.size(), shape[c].second.size()) << cats[c].name;
        for (std::size_t l = 0; l < cats[c].lists.size(); ++l) {
            EXPECT_EQ(cats[c].lists[l].entries.size(), shape[c].second[l]) << cats[c].lists[l].name;
            total += cats[c].lists[l].entries.size();
            for (std::string_view n : cats[c].lists[l].entries) EXPECT_EQ(n.substr(0, 4), "obj_") << n;
        }
    }
    EXPECT_EQ(total, 338u);
    EXPECT_TRUE(palette_name("obj_sidecannon"));
    EXPECT_FALSE(palette_name("obj_persistent"));
    EXPECT_FALSE(palette_name("obj_levelmanager"));
}

TEST(Palette, AirshipEntriesTenAndElevenAreTheSameType) {
    EXPECT_EQ(selected_name({palette_enemies, 8, 10}), "obj_sidecannon");
    EXPECT_EQ(selected_name({palette_enemies, 8, 11}), "obj_sidecannon");
}

TEST(Palette, EveryNameHasItsLabel) {
    struct Case {
        PaletteSelection s;
        std::string label;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{1, 1, 1}, "tavisco", {"tavis", "co"}},
        {{1, 1, 2}, "warptavisco", {}},
        {{palette_items, 1, 10}, "platform", {"platf", "orm"}},
        {{palette_items, 2, 12}, "3upsun", {"3upsu", "n"}},
        {{palette_items, 2, 1}, "coin", {"coin"}},
        {{2, 1, 1}, "solid", {"solid"}},
        {{2, 1, 4}, "climb net", {"climb", " net"}},
        {{palette_enemies, 1, 1}, "enemy", {"enemy"}},
        {{palette_enemies, 5, 4}, "begin", {"begin"}},
        {{palette_enemies, 5, 5}, "end", {"end"}},
        {{palette_enemies, 7, 21}, "end", {"end"}},
        {{palette_enemies, 10, 11}, "begin", {"begin"}},
        {{palette_blocks, 5, 8}, "area green", {"area ", "green"}},
        {{palette_items, 5, 2}, "keyhole", {"keyho", "le"}},
        {{palette_tilesets, 1, 1}, "tilesets", {"tiles", "ets"}},
        {{palette_erase, 1, 1}, "erase", {"erase"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry_label(c.s), c.label) << selected_name(c.s);
        EXPECT_EQ(label_lines(entry_label(c.s)), c.lines) << c.label;
    }
}

TEST(Palette, EveryEntryHasAPlainLabelLaidOutByItsLength) {
    const auto& cats = palette_categories();
    int shown = 0;
    for (int c = 1; c <= static_cast<int>(cats.size()); ++c) {
        const auto& lists = cats[static_cast<std::size_t>(c - 1)].lists;
        for (int l = 1; l <= static_cast<int>(lists.size()); ++l) {
            for (int o = 1; o <= static_cast<int>(lists[static_cast<std::size_t>(l - 1)].entries.size()); ++o) {
                const PaletteSelection s{c, l, o};
                const std::string label = entry_label(s);
                EXPECT_EQ(label.find("obj_"), std::string::npos) << label;
                EXPECT_EQ(label.find('_'), std::string::npos) << label;
                EXPECT_EQ(label.find("pimo"), std::string::npos) << label;
                const std::vector<std::string> lines = label_lines(label);
                EXPECT_EQ(lines.size(), label.size() < 6 ? 1u : label.size() <= 10 ? 2u : 0u) << label;
                std::string joined;
                for (const std::string& line : lines) joined += line;
                if (!lines.empty()) {
                    EXPECT_EQ(joined, label);
                }
                shown += lines.empty() ? 0 : 1;
            }
        }
    }
    EXPECT_GT(shown, 200) << "most entries show a label; the long names show none";
}

PaletteSelection after(PaletteSelection s, int key) {
    press_palette_keys(s, [key](int k) { return k == key; });
    return s;
}

TEST(Palette, KeysMoveTheSelectionWithoutWrapping) {
    struct Case {
        PaletteSelection from;
        int key;
        PaletteSelection to;
    };
    const Case cases[] = {
        {{1, 1, 1}, '1', {1, 1, 1}},                      // no category before the first
        {{palette_erase, 1, 1}, '2', {palette_erase, 1, 1}},  // none after the last
        {{2, 1, 5}, '2', {3, 1, 1}},                      // a new category starts at its first list and entry
        {{3, 4, 5}, '1', {2, 1, 1}},
        {{3, 1, 3}, 'Y', {3, 1, 3}},                      // no sub-list before the first
        {{3, 10, 3}, 'X', {3, 10, 3}},                    // none after the last
        {{3, 2, 3}, 'X', {3, 3, 1}},
        {{4, 2, 3}, 'Y', {4, 1, 1}},
        {{2, 1, 1}, 'X', {2, 1, 1}},                      // a plain category has no sub-lists
        {{2, 1, 1}, 'Q', {2, 1, 1}},                      // no entry before the first
        {{2, 1, 19}, 'W', {2, 1, 19}},                    // none after the last
        {{3, 9, 17}, 'W', {3, 9, 17}},
        {{2, 1, 18}, 'W', {2, 1, 19}},
        {{8, 1, 1}, 'W', {8, 1, 1}},                      // the one vehicle
        {{palette_tilesets, 1, 1}, 'W', {palette_tilesets, 1, 1}},  // the tools have no entries
        {{palette_erase, 1, 1}, 'W', {palette_erase, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(after(c.from, c.key), c.to) << "key " << static_cast<char>(c.key) << " from " << c.from.cls << ","
                                             << c.from.subclass << "," << c.from.obj;
    }
}

TEST(Palette, TheFirstKeyOfAPairWinsOverTheSecond) {
    PaletteSelection s{3, 2, 2};
    press_palette_keys(s, [](int k) { return k == 'Q' || k == 'W'; });
    EXPECT_EQ(s.obj, 1);
    press_palette_keys(s, [](int k) { return k == 'Q' || k == 'W'; });
    EXPECT_EQ(s.obj, 2) << "Q at the first entry does not act, so W does";
}

}  // namespace
}  // namespace tav
