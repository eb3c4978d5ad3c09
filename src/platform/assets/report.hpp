#pragma once
// What is left to do on the assets: placeholder sprites still waiting for art, and assets that
// nothing refers to. Run by tools/asset-report.
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/assets.hpp"

namespace tav {

// Every spr_/bg_/snd_/pth_ name in a text, in order of appearance (repeats kept).
std::vector<std::string> asset_names_in(std::string_view text);
// The same over every regular file under `dir`, recursively (nothing if it does not exist).
std::vector<std::string> asset_names_in_tree(const std::string& dir);

// `names_used_in_code` are the names found in src/ and in the room, background and font files.
// Loaded data adds its own references: fonts their strips, rooms their backgrounds by index and
// the tilesets of their tile styles.
std::string asset_report(const Assets& assets, const std::vector<std::string>& names_used_in_code);

}  // namespace tav
