// The player's look, chosen once everything has moved this frame: the mask of the form, the pose
// sprite of the state, its frame and animation speed, the throwing and tail-wag poses, and the skid
// sound that goes with the skid pose.
#include "core/game.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {

namespace {

bool throws_shots(int form) {
    switch (form) {
        case 2: case 3: case 7: case 8: case 9: case 11: case 14: case 16: return true;
        default: return false;
    }
}

// The throwing pose swings the arm out (frame 1) in the middle of its 8 frames.
double throw_frame(double firing) { return firing == 4 || firing == 5 ? 1 : 0; }

// The tail wag sweeps the tail down and back up, then rests half raised until the next wag.
double wag_frame(double wiggle) {
    if (wiggle > 12) return 3;
    if (wiggle > 8) return 2;
    if (wiggle > 4) return 1;
    if (wiggle > 1) return 2;
    if (wiggle == 1) return 1;
    return 0;
}

}  // namespace

void pimo::fields(FieldTable<pimo>& f) {
    f.add("showform", &pimo::showform);
    f.add("direct", &pimo::direct);
    f.add("firing", &pimo::firing);
}

void pimo::animate() {
    const Engine& e = eng();
    const double powerup = showform >= 0 ? showform : global(*this).powerup;
    const int form = pimo_form(powerup);
    const bool full_meter = level_pmeter() >= 6;
    bool skidding = false;
    const auto skid = [&] {
        sprite_index = pimoskid(e, powerup);
        skidding = true;
        if (skidnow == 0) {
            eng().play(eng().sound_index("snd_skid"), 1, true);
            skidnow = 1;
        }
    };

    if (form == 0 || form == 6) isduck = 0;
    // Grown or stood up under a ceiling too low for the big mask, he stays in the ducking one rather than
    // end the frame inside the ceiling.
    const bool was_small = mask_index < 0 || mask_index == e.sprite_index("spr_smallmask");   // < 0: just made
    if (form != 0 && isduck == 0 && was_small && !fits_standing()) isduck = 1;

    if (isduck == 0) {
        mask_index = e.sprite_index(form == 0 ? "spr_smallmask" : "spr_bigmask");

        if (throws_shots(form)) {
            if (firing > 0) firing -= 1;
        } else {
            firing = 0;
        }

        if ((form == 4 || form == 5) && state == 2 && stompstyle == 0) {
            if (wiggle > 1) wiggle -= 1;
            image_index = wag_frame(wiggle);
        } else {
            wiggle = 0;
        }

        if (holding == 0) {
            if (state == 0) {
                image_speed = 0;
                if (firing > 0) {
                    sprite_index = pimoshoot(e, powerup);
                    image_index = throw_frame(firing);
                } else {
                    sprite_index = pimowalk(e, powerup);
                    image_index = 0;
                }
            } else if (state == 1) {
                image_speed = hspeed / 10;
                const bool against_motion = (direct > 0 && hspeed < -0.001) || (direct < 0 && hspeed > 0.001);
                if (form == 6) {
                    sprite_index = pimowalk(e, powerup);   // the frog hops and never skids
                } else if (against_motion) {
                    skid();
                } else {
                    sprite_index = full_meter ? pimorun(e, powerup) : pimowalk(e, powerup);
                }
            } else if (state == 2) {
                if (isswim == 1 && noisy == 0) {
                    sprite_index = pimoswim(e, powerup);
                    image_speed = 0;
                    image_index = vspeed < 0 ? 1 : 0;
                } else if (stompstyle == 1) {
                    if (form == 15) {
                        // The propeller idles while drifting down and whirls with the speed of a drill.
                        if (vspeed < 2) {
                            sprite_index = e.sprite_index("spr_pimo_propeller_walk");
                            image_speed = 0.3;
                        } else {
                            sprite_index = e.sprite_index("spr_pimo_propeller_fly");
                            image_speed = vspeed / 10;
                        }
                    } else {
                        sprite_index = pimowarp(e, powerup);
                        image_speed = 0.5;
                    }
                } else if (firing > 0) {
                    image_speed = 0;
                    image_index = throw_frame(firing);
                    sprite_index = form == 14 ? e.sprite_index("spr_pimo_penguin_shoot2") : pimoswim(e, powerup);
                } else {
                    // Other forms keep the speed they had: a jump sprite of one frame shows it anyway,
                    // and the wag sets its own frame.
                    if (form == 10 || form == 12) {
                        if (isfloating == 1) {
                            image_speed = 0.15;
                        } else {
                            image_index = 0;
                        }
                    }
                    sprite_index = full_meter ? pimorunjump(e, powerup) : pimojump(e, powerup);
                }
            }
            if ((form == 6 || form == 14) && isswim == 1) {
                sprite_index = swimtype == 1   ? pimoswim2(e, powerup)
                               : swimtype == 2 ? pimoswim3(e, powerup)
                                               : pimoswim(e, powerup);
                image_speed = noisy == 1 ? 0.15 : 0;
            }
        } else if (state <= 2) {
            if (state == 0) {
                image_speed = 0;
                image_index = 0;
            } else if (state == 1) {
                image_speed = hspeed / 10;
            } else {
                image_speed = 0;
                image_index = form == 0 ? 1 : 2;
            }
            // A rider is hidden and drawn by its ride.
            if (holding == 1) sprite_index = pimocarry(e, powerup);
            if (holding == 2) sprite_index = pimohold(e, powerup);
        }

        if (state == 3) {
            sprite_index = pimoclimb(e, powerup);
            image_speed = hspeed != 0 || vspeed != 0 ? 0.15 : 0;
        } else if (state == 4) {
            if (form == 11) {
                sprite_index = e.sprite_index("spr_pimo_ninja_wallclimb");
                image_speed = vspeed != 0 ? 0.15 : 0;
            } else {
                skid();
            }
        }

        if (iamkicking == 1) {
            sprite_index = pimokick(e, powerup);
            skidding = false;
        }
    } else {
        mask_index = e.sprite_index("spr_smallmask");
        sprite_index = pimoduck(e, powerup);
    }

    // Asked by the pose chosen rather than by the sprite shown: the frog slides down walls in its
    // walk sprite, and its skid sound must still stop once it walks away.
    if (!skidding && skidnow == 1) {
        eng().mixer.stop(eng().sound_index("snd_skid"));
        skidnow = 0;
    }
}

}  // namespace tav
