#pragma once
// The front end's types, registered together: the title menus, the save menu, the button placement, the
// ad scheduler and the end screens.
namespace tav {

class Registry;

void register_frontend_types(Registry& r);

}  // namespace tav
