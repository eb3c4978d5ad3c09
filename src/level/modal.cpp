#include "level/modal.hpp"

#include "level/messagebox.hpp"
#include "level/pauseshade.hpp"
#include "core/persistent.hpp"
#include "level/pimostart.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

void RoomFreeze::hold(const Instance& self) {
    Runtime& rt = self.rt();
    const TypeInfo& controller = rt.type<persistent>();
    // Deactivating leaves the list of live instances as it is, but a copy keeps the walk safe all the same.
    const std::vector<Instance*> everyone = rt.instances();
    for (Instance* i : everyone) {
        if (i == &self || !i->active() || i->type().derives_from(controller)) continue;
        rt.deactivate(*i);
        stopped_.push_back(i->id);
    }
}

void RoomFreeze::release(Runtime& rt) {
    for (InstanceId id : stopped_) rt.activate_id(id);
    stopped_.clear();
}

void register_modal_types(Registry& r) {
    register_pimostart_type(r);
    register_pauseshade_type(r);
    register_messagebox_type(r);
}

}  // namespace tav
