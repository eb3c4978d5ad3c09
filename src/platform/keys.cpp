#include "platform/keys.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace tav {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 20> named_keys{{
    {"left", vk_left}, {"right", vk_right}, {"up", vk_up}, {"down", vk_down},
    {"shift", vk_shift}, {"ctrl", vk_control}, {"alt", vk_alt}, {"enter", vk_enter},
    {"space", vk_space}, {"escape", vk_escape}, {"backspace", vk_backspace}, {"tab", vk_tab},
    {"delete", vk_delete}, {"home", vk_home}, {"end", vk_end}, {"pageup", vk_pageup},
    {"pagedown", vk_pagedown}, {"insert", vk_insert}, {"pause", vk_pause}, {"anykey", vk_anykey},
}};

constexpr std::array<std::string_view, pad_button_count> pad_names{
    "a", "b", "x", "y", "back", "start", "lb", "rb", "lt", "rt",
    "lstick", "rstick", "dup", "ddown", "dleft", "dright"};

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<int> key_from_name(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (std::isalpha(static_cast<unsigned char>(c))) return key_letter(c);
        if (std::isdigit(static_cast<unsigned char>(c))) return c;
        return std::nullopt;
    }
    const std::string n = lower(name);
    for (const auto& [text, code] : named_keys) {
        if (n == text) return code;
    }
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {  // F1..F12: more digits would only overflow
        int v = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
            v = v * 10 + (n[i] - '0');
        }
        if (v >= 1 && v <= 12) return vk_f1 + v - 1;
    }
    return std::nullopt;
}

std::string key_name(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    for (const auto& [text, code] : named_keys) {
        if (code == key) return std::string(text);
    }
    if (key >= vk_f1 && key <= vk_f12) {
        std::string name = "f";
        name += std::to_string(key - vk_f1 + 1);
        return name;
    }
    std::string name = "key";
    name += std::to_string(key);
    return name;
}

std::optional<PadButton> pad_button_from_name(std::string_view name) {
    const std::string n = lower(name);
    for (std::size_t i = 0; i < pad_names.size(); ++i) {
        if (n == pad_names[i]) return static_cast<PadButton>(i);
    }
    return std::nullopt;
}

}  // namespace tav
