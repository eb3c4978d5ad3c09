#include "platform/headless/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tav {
namespace {

bool to_int(const std::string& s, std::int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Frames and lengths beyond this (thousands of years of play) are refused, so FRAME + FRAMES never overflows.
constexpr std::int64_t max_script_frame = 1'000'000'000'000;

bool to_frame_count(const std::string& s, std::int64_t& out) { return to_int(s, out) && out >= 1 && out <= max_script_frame; }

bool to_window_pixel(const std::string& s, int& out) {
    std::int64_t v = 0;
    if (!to_int(s, v) || v < -max_window_side || v > max_window_side) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& source) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) { throw ScriptError(source + ":" + std::to_string(number) + ": " + why); };
    while (std::getline(in, line)) {
        ++number;
        if (auto c = line.find("//"); c != std::string::npos) line.erase(c);
        if (auto c = line.find('#'); c != std::string::npos) line.erase(c);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() < 2) fail("a frame and what is held are needed");
        Hold h;
        const auto dash = w[0].find('-');
        if (dash == std::string::npos) {
            if (!to_int(w[0], h.first)) fail("bad frame " + w[0]);
            h.last = h.first;
        } else if (!to_int(w[0].substr(0, dash), h.first) || !to_int(w[0].substr(dash + 1), h.last) || h.last < h.first) {
            fail("bad frame range " + w[0]);
        }
        if (h.first < 0) fail("frames count from 0");
        if (h.last > max_script_frame) fail("frame " + std::to_string(h.last) + " is past the last frame a script names");
        if (w[1] == "touch") {
            std::int64_t frames = 1;
            std::int64_t x = 0, y = 0;
            if (w.size() < 4 || w.size() > 5 || !to_int(w[2], x) || !to_int(w[3], y)) fail("touch wants X Y [FRAMES]");
            if (!to_window_pixel(w[2], h.x) || !to_window_pixel(w[3], h.y))
                fail("touch " + w[2] + " " + w[3] + " is beyond any window");
            if (w.size() == 5 && !to_frame_count(w[4], frames)) fail("bad touch length " + w[4]);
            h.kind = Hold::touch;
            h.last = std::max(h.last, h.first + frames - 1);
            script.holds_.push_back(h);
        } else if (w[1] == "pad") {
            std::int64_t frames = 1;
            if (w.size() < 3 || w.size() > 4) fail("pad wants BUTTON [FRAMES]");
            const auto b = pad_button_from_name(w[2]);
            if (!b) fail("unknown pad button " + w[2]);
            if (w.size() == 4 && !to_frame_count(w[3], frames)) fail("bad pad length " + w[3]);
            h.kind = Hold::pad;
            h.code = static_cast<int>(*b);
            h.last = std::max(h.last, h.first + frames - 1);
            script.holds_.push_back(h);
            if (script.pad_from_ < 0 || h.first < script.pad_from_) script.pad_from_ = h.first;
        } else {
            for (std::size_t i = 1; i < w.size(); ++i) {
                const auto key = key_from_name(w[i]);
                if (!key) fail("unknown key " + w[i]);
                Hold k = h;
                k.kind = Hold::key;
                k.code = *key;
                script.holds_.push_back(k);
            }
        }
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(path + ": a folder, not an input script");
    std::ifstream f(path);
    if (!f) throw ScriptError(path + ": cannot read the input script");
    std::stringstream ss;
    ss << f.rdbuf();
    if (f.bad()) throw ScriptError(path + ": cannot read the input script");
    return parse(ss.str(), path);
}

RawInput InputScript::at(std::int64_t frame) const {
    RawInput in;
    int touches = 0;
    for (const Hold& h : holds_) {
        if (frame < h.first || frame > h.last) continue;
        switch (h.kind) {
            case Hold::key:
                in.keys[static_cast<std::size_t>(h.code)] = true;
                break;
            case Hold::touch:
                if (touches < max_touches) {
                    auto& t = in.touches[static_cast<std::size_t>(touches++)];
                    t.down = true;
                    t.x = h.x, t.y = h.y;
                }
                break;
            case Hold::pad:
                in.pad[static_cast<std::size_t>(h.code)] = true;
                break;
        }
    }
    if (in.touches[0].down) {
        in.mouse_left = true;
        in.mouse_x = in.touches[0].x;
        in.mouse_y = in.touches[0].y;
    }
    in.pad_connected = pad_from_ >= 0 && frame >= pad_from_;
    return in;
}

std::int64_t InputScript::last_frame() const {
    std::int64_t last = -1;
    for (const Hold& h : holds_) last = std::max(last, h.last);
    return last;
}

}  // namespace tav
