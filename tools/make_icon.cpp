// make-icon: the game's desktop icon, drawn from its own art: frame 0 of a sprite, scaled up by whole pixels.
//   make-icon ROOT SPRITE SCALE OUT.png
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "platform/assets/palette.hpp"
#include "platform/assets/sprite_loader.hpp"
#include "platform/render/filters.hpp"
#include "platform/render/png.hpp"

int main(int argc, char** argv) {
    using namespace tav;
    if (argc != 5) {
        std::cerr << "usage: make-icon ROOT SPRITE SCALE OUT.png\n";
        return 2;
    }
    try {
        const std::string root = argv[1];
        const Palette palette = load_palette(root + "/assets/palette.txt");
        const Sprite sprite = load_sprite(root + "/assets/sprites/" + argv[2] + ".sprite", palette);
        const int scale = std::atoi(argv[3]);
        Image icon;
        scale_nearest(sprite.frames.at(0), icon, scale);
        if (!write_png(argv[4], icon)) {
            std::cerr << "make-icon: cannot write " << argv[4] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "make-icon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
