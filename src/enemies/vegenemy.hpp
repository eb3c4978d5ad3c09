#pragma once
// A stand-on enemy pulled up, carried overhead upside down in the enemy's own picture and thrown; all its
// behaviour is the carry base's, so it knocks out the enemies it falls onto.
#include "core/carry.hpp"

namespace tav {

class vegenemy : public carryparent {
public:
    static void events(EventTable<vegenemy>& e);

private:
    void create();
};

void register_vegenemy_type(Registry& r);

}  // namespace tav
