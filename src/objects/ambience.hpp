#pragma once
// Stage ambience: what decorates a room without touching play. For now the background animator, which
// shows the room's first background from a list in turn, seven frames each (the map's glittering sea).
#include <vector>

#include "platform/runtime/types.hpp"

namespace tav {

class bganimator : public Instance {
public:
    std::vector<int> anibg{-1};   // background indexes shown in turn; room data set them (anibg=17,18,19,18)
    double numb = 0;              // the entry shown next
    static void events(EventTable<bganimator>& e);
    static void fields(FieldTable<bganimator>& f);

private:
    void create();
    void next();   // alarm 0
};

void register_ambience_types(Registry& r);

}  // namespace tav
