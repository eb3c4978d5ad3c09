// save-loop: saves the slots over and over, for the kill test of the save files (tests/sh/save_kill.sh).
//   save-loop DIR START       saves the state of START, START+1, ... to the slots A, B, C in turn, forever
//   save-loop --check DIR     every slot file loads, whole and of one save; exit 1 if one does not; prints
//                             the number of the newest save found
// The state of n ties its fields to n, so a record mixed from two saves would show.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "campaign/save_record.hpp"
#include "platform/files/storage.hpp"
#include "platform/services/random.hpp"

namespace {

using namespace tav;

GameState state_of(double n) {
    GameState g;
    g.timeplayedfile = n;
    g.score_ = n * 10;
    g.coins = std::fmod(n, 100);
    g.lives_ = 1 + std::fmod(n, 99);
    g.inventory[0] = std::fmod(n, 16);
    g.worldmap = {{"100014", std::fmod(n, 2) == 0 ? "0000" : "W"}, {"count", n}};
    return g;
}

bool one_save(const GameState& g) {
    const GameState again = state_of(g.timeplayedfile);
    return record_of(g) == record_of(again);
}

int check(const Storage& storage) {
    int bad = 0;
    double newest = -1;
    for (const SaveSlot& slot : save_slots) {
        GameState g;
        const LoadResult r = load(storage, g, slot.file);
        if (r != LoadResult::loaded || !one_save(g)) {
            std::fprintf(stderr, "%s: %s\n", std::string(slot.file).c_str(),
                         r == LoadResult::missing ? "missing" : r == LoadResult::loaded ? "mixed" : "not loadable");
            ++bad;
        }
        newest = std::max(newest, g.timeplayedfile);
        if (storage.exists(slot.twin)) {
            std::fprintf(stderr, "%s: a twin was written\n", std::string(slot.twin).c_str());
            ++bad;
        }
    }
    std::printf("%.0f\n", newest);
    return bad == 0 ? 0 : 1;
}

[[noreturn]] void loop(Storage& storage, double start) {
    Random random(static_cast<std::uint64_t>(start) + 1);
    for (double n = start;; ++n) {
        const SaveSlot& slot = save_slots[static_cast<std::size_t>(std::fmod(n, 3))];
        if (!save(storage, random, state_of(n), slot.file)) {
            std::fprintf(stderr, "saving %s failed\n", std::string(slot.file).c_str());
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") return check(Storage(argv[2]));
    if (argc == 3) {
        Storage storage(argv[1]);
        loop(storage, std::strtod(argv[2], nullptr));
    }
    std::fprintf(stderr, "usage: save-loop DIR START | save-loop --check DIR\n");
    return 2;
}
