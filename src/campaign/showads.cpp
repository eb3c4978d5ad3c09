/*
 * Puts up the banner wherever it is created, but starts the timed ads in the title room alone.
 * There two alarms arm each other: alarm 0 handles the interstitial and sets alarm 1, whose video
 * sets alarm 0 again.
 */
#include "campaign/showads.hpp"

#include "core/game.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

constexpr double cycle_frames = 600;

}  // namespace

void showads::events(EventTable<showads>& e) {
    e.create(&showads::create);
    e.alarm(0, &showads::interstitial_step);
    e.alarm(1, &showads::video_step);
}

void showads::create() {
    Engine& e = eng();
    e.ads.show_banner(e.backend.display_width() - e.ads.banner_width(),
                      e.backend.display_height() - e.ads.banner_height());
    if (rt().room_name() != "rm_title") return;
    e.ads.load_interstitial();
    alarm[0] = cycle_frames;
}

void showads::interstitial_step() {
    Engine& e = eng();
    // An interstitial that is not ready is skipped, and the alarm below is set regardless, so the
    // cycle goes on with the video.
    if (e.ads.interstitial_status() == "Ready") {
        e.ads.show_interstitial();
        e.ads.load_interstitial();
    }
    alarm[1] = cycle_frames;
}

void show_video_ad(Engine& e, const GameState& g) {
    if (e.video1.video_available(g.ZoneId)) {
        e.video1.show_video(g.ZoneId);
    } else {
        e.video2.show_reward_video(g.rewardZoneId);
    }
    e.video2.fetch_video();
}

void showads::video_step() {
    show_video_ad(eng(), global(*this));
    alarm[0] = cycle_frames;
}

void register_showads_type(Registry& r) { r.add<showads>({"showads", "", "", 0, false}); }

}  // namespace tav
