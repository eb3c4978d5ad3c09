#pragma once
// Test-only types around the screens that stop a level: a level manager that opens the pause menu on the
// pause action, as the real one does, registered only while the game has none of its own.
#include "core/input_layer.hpp"
#include "level/pauseshade.hpp"
#include "platform/engine.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav::test {

class stand_in_levelmanager : public Instance {
public:
    double readyforpause = 1;
    static void events(EventTable<stand_in_levelmanager>& e) { e.step(&stand_in_levelmanager::step); }
    static void fields(FieldTable<stand_in_levelmanager>& f) { f.add("readyforpause", &stand_in_levelmanager::readyforpause); }
    void step() {
        if (keywire_pressed(*this, "pause") && readyforpause == 1) {
            readyforpause = 0;
            create<pauseshade>(0, 0);
            eng().input.clear();
        }
    }
};

inline void register_modal_stand_ins(Registry& r) {
    if (r.find("levelmanager") == nullptr) r.add<stand_in_levelmanager>({"levelmanager", ""});
}

}  // namespace tav::test
