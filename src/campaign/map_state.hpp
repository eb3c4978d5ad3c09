#pragma once
// The world-map state `worldmap`: what has happened to each node of the map, keyed by the text of the node's
// placed id, beside a few keys of the map player's own ("returnx", "returny", "mapx", "mapy", "cardgame",
// "cardgamex", "cardgamey"). A panel's value is text: its four open sides "0"/"1" (down, up, right, left;
// "0000" when new) or "W" once beaten; a prize house's "0000" or "W". Locks and other one-shot nodes hold
// the number 1. Text stays text: "0000" is never the number 0.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/room_data.hpp"
#include "platform/value_map.hpp"

namespace tav {

// The key of a placed node.
std::string node_key(InstanceId id);

// A panel's four open sides as its value text, entry 0 (down) first.
std::string open_text(const std::array<double, 4>& open);
// The sides read back from a value: character i is side i, "1" open, anything else closed.
std::array<double, 4> open_sides(const Value& v);

// The whole state on one line, every value with its kind:
//   {"100014":"0001","100020":"W","200031":1,"returnx":96}
// keys and texts in double quotes (escapes \" \\ \n), numbers bare, in key order.
std::string map_state_text(const ValueMap& m);
// The one-line form read back; nothing unless the whole line is well formed (no key twice, no number that
// is not finite, nothing after the closing brace).
std::optional<ValueMap> parse_map_state(std::string_view text);

}  // namespace tav
