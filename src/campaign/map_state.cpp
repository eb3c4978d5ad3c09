/*
 * Converts the world-map state to a single line of text and back. The writer goes through the map
 * entry by entry and lets the kind of each value choose between quoted text and a bare number; the
 * parser moves a Reader once along the line and accepts the same form. Any fault gives up the
 * whole result, so a caller never gets half a map.
 */
#include "campaign/map_state.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tav {

std::string node_key(InstanceId id) { return key_of(static_cast<double>(id)); }

// Any value but 0 counts as open: {1, 0, 0, 1} becomes "1001".
std::string open_text(const std::array<double, 4>& open) {
    std::string s;
    for (double side : open) s += side != 0 ? '1' : '0';
    return s;
}

std::array<double, 4> open_sides(const Value& v) {
    std::array<double, 4> open{};
    // A number has no sides to read, so all four stay closed. Short text leaves the rest closed
    // too: "01" opens only up.
    if (v.is_number) return open;
    for (std::size_t i = 0; i < open.size() && i < v.text.size(); ++i) open[i] = v.text[i] == '1' ? 1 : 0;
    return open;
}

namespace {

void put_text(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // A line break must be escaped, or the state would spread over several lines and upset
            // formats that count them.
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
}

// The shortest form that reads back to the same double.
std::string number_text(double v) {
    char buf[64];
    // Seventeen significant digits are enough for every finite double, so the loop ends there at
    // the latest. 96 stops at two digits; 100000 stops at one, as "1e+05", which Reader::number()
    // also takes.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// A cursor over text it doesn't own, so that text must outlive it. A failed read may already have
// moved the cursor, so the caller has to stop there.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool at(char c) const { return i_ < s_.size() && s_[i_] == c; }
    bool done() const { return i_ == s_.size(); }
    std::optional<std::string> text() {
        if (!eat('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return out;
            // The writer escapes line breaks, so a bare one inside quotes means a malformed line.
            if (c == '\n') return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            const char e = s_[i_++];
            if (e == '"' || e == '\\') out += e;
            else if (e == 'n') out += '\n';
            else return std::nullopt;
        }
        return std::nullopt;
    }
    std::optional<double> number() {
        const std::size_t start = i_;
        while (i_ < s_.size() && std::string_view("+-.0123456789eE").find(s_[i_]) != std::string_view::npos) ++i_;
        if (start == i_) return std::nullopt;
        const std::string part(s_.substr(start, i_ - start));
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        // strtod must use up the whole run: "1-2" is collected in one piece but read only as 1, so
        // it is refused. The finite test catches "1e999", which overflows to infinity.
        if (end != part.c_str() + part.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

std::string map_state_text(const ValueMap& m) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : m) {
        if (!first) out += ',';
        first = false;
        put_text(out, key);
        out += ':';
        if (value.is_number) out += number_text(value.number);
        else put_text(out, value.text);
    }
    return out + "}";
}

std::optional<ValueMap> parse_map_state(std::string_view text) {
    Reader r(text);
    ValueMap m;
    if (!r.eat('{')) return std::nullopt;
    // The empty map needs its own case, since the loop below expects at least one entry.
    if (r.eat('}')) return r.done() ? std::optional<ValueMap>(m) : std::nullopt;
    do {
        auto key = r.text();
        if (!key || !r.eat(':')) return std::nullopt;
        Value v;
        if (r.at('"')) {
            auto t = r.text();
            if (!t) return std::nullopt;
            v = Value(*t);
        } else {
            auto n = r.number();
            if (!n) return std::nullopt;
            v = Value(*n);
        }
        // emplace doesn't overwrite; a repeated key makes it report false, and the line is
        // refused.
        if (!m.emplace(*key, v).second) return std::nullopt;
    } while (r.eat(','));
    if (!r.eat('}') || !r.done()) return std::nullopt;
    return m;
}

}  // namespace tav
