/*
 * Passes one registry to each front-end module's registration function in turn, so a single call
 * makes all their types known.
 */
#include "campaign/frontend.hpp"

#include "campaign/end_screens.hpp"
#include "campaign/placevks.hpp"
#include "campaign/savemenu.hpp"
#include "campaign/showads.hpp"
#include "campaign/title_menus.hpp"

namespace tav {

void register_frontend_types(Registry& r) {
    register_title_menu_types(r);
    register_savemenu_type(r);
    register_placevks_type(r);
    register_showads_type(r);
    register_end_screen_types(r);
}

}  // namespace tav
