/*
 * Cycles a list of background indexes through one background layer of the room. The field setter
 * fills the list from room text, create arms alarm 0, and next shows an entry, advances and arms
 * the alarm again.
 */
#include "objects/ambience.hpp"

#include <charconv>
#include <stdexcept>

#include "platform/engine.hpp"

namespace tav {

void bganimator::events(EventTable<bganimator>& e) {
    e.create(&bganimator::create);
    e.alarm(0, &bganimator::next);
}

void bganimator::fields(FieldTable<bganimator>& f) {
    f.add("anibg", [](Instance& i, const FieldValue& v) {
        std::vector<int> list;
        const std::string& t = v.text;
        std::size_t at = 0;
        // The test is <= so that an empty last piece is still parsed and refused: "17,18" gives
        // two entries, while "17," and an empty text throw.
        while (at <= t.size()) {
            const std::size_t comma = std::min(t.find(',', at), t.size());
            int n = 0;
            const auto [end, err] = std::from_chars(t.data() + at, t.data() + comma, n);
            if (err != std::errc() || end != t.data() + comma || n < 0)
                throw std::invalid_argument("anibg is background indexes with commas between, not \"" + t + "\"");
            list.push_back(n);
            at = comma + 1;
        }
        // Assigned only after the whole text has parsed, so a bad list leaves the old one in
        // place.
        static_cast<bganimator&>(i).anibg = list;
    });
}

void bganimator::create() {
    numb = 0;
    alarm[0] = 1;
}

void bganimator::next() {
    auto& layers = eng().backgrounds;
    const auto n = static_cast<std::size_t>(numb);
    if (n < anibg.size()) {
        for (BackgroundLayer& l : layers) {
            if (l.foreground) continue;
            l.index = anibg[n];
            break;
        }
    }
    // Four entries run 0, 1, 2, 3, 0; an empty list stays at 0 and changes no layer.
    numb = n + 1 >= anibg.size() ? 0 : numb + 1;
    alarm[0] = 7;
}

void register_ambience_types(Registry& r) { r.add<bganimator>({"bganimator", "", "", 0, false}); }

}  // namespace tav
