// The start-up controller: the logo's start, the settings files, the filter and the window, played time,
// screen views, the pad, the Alt keys, the darkening and fade-in of room changes and jumps in a room, and the
// arrow keys, d-pad and left stick walking the player.
#include "core/persistent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/builtin_types.hpp"
#include "core/input_layer.hpp"
#include "player/pimo_play.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// A room of its own holding the controller, as the logo room does.
const std::string controller_room = "room rm_play\nsize 384 216\nview 384 216\nobjects\n  persistent 0 0\n";

persistent& controller(GameFixture& f) {
    persistent* p = f.rt().first<persistent>();
    if (p == nullptr) throw std::logic_error("no controller");
    return *p;
}

void leave_file(const GameFixture& f, const std::string& name, const std::string& text) {
    std::ofstream(f.data_dir + "/" + name, std::ios::binary) << text;
}

// ---- The logo's start ----

TEST(Startup, LogoPlaysTheCoinAndGoesToTheTitleOnFrame90ReportingBothRooms) {
    GameFixture f;
    f.start_named("rm_logo");
    ASSERT_NE(f.rt().first<persistent>(), nullptr) << "the logo room holds the controller";
    f.step(89);
    EXPECT_EQ(f.rt().room_name(), "rm_logo");
    f.step();
    EXPECT_EQ(f.rt().room_name(), "rm_title");
    ASSERT_FALSE(f.engine->sounds_started().empty());
    EXPECT_EQ(f.engine->sounds_started().front(), (std::pair<std::int64_t, std::string>{0, "snd_coin"}));
    f.step();
    EXPECT_EQ(f.engine->analytics.screens(), (std::vector<std::string>{"rm_logo", "rm_title"}));
    EXPECT_NE(f.rt().first<persistent>(), nullptr) << "the controller lives on in the title";
}

TEST(Startup, CreationResetsTheRecordAndStartsTheServices) {
    GameFixture f;
    f.gs().lives_ = 1;
    f.gs().vAx = 3;
    f.gs().timeplayed = 500;
    f.start(controller_room);
    const GameState& g = f.gs();
    EXPECT_EQ(g.lives_, 5);
    EXPECT_EQ(g.vAx, 336);
    EXPECT_EQ(g.vAy, 136);
    EXPECT_EQ(g.vBx, 286);
    EXPECT_EQ(g.vBy, 136);
    EXPECT_EQ(g.timeplayed, 0) << "no settings file: the played time starts at 0";
    EXPECT_EQ(g.levelmusic, 14);
    EXPECT_NE(g.font, nullptr);
    EXPECT_FALSE(f.engine->auto_draw_frame);
    const ServiceConfig& s = f.engine->services;
    EXPECT_EQ(f.engine->ads.app_id(), s.get(service_keys::interstitial_unit));
    EXPECT_FALSE(f.engine->ads.app_id().empty());
    EXPECT_EQ(f.engine->analytics.tracking_id(), s.get(service_keys::tracking_id));
    EXPECT_EQ(g.ZoneId, s.get(service_keys::video_zone_1));
    EXPECT_EQ(g.rewardZoneId, s.get(service_keys::video_zone_2));
    EXPECT_TRUE(f.engine->video1.video_available(g.rewardZoneId));
    f.step(RewardedVideo::fetch_frames + 1);
    EXPECT_TRUE(f.engine->video2.ready_to_show()) << "network 2 was asked to fetch a video";
    f.step(BannerAds::interstitial_load_frames);
    EXPECT_EQ(f.engine->ads.interstitial_status(), "Ready") << "an interstitial was loaded";
}

TEST(Startup, XPlaysShiftAndZPlaysCtrl) {
    GameFixture f;
    f.start(controller_room);
    f.hold(key_letter('X'));
    f.hold(key_letter('Z'));
    f.step();
    EXPECT_TRUE(f.input().down(vk_shift));
    EXPECT_TRUE(f.input().down(vk_control));
}

// ---- Played time and "Settings.dat" ----

TEST(Startup, AMinuteInTheLogoAndTitleWritesTheTimeAndAddsNothingToTheSlot) {
    GameFixture f;
    f.start_named("rm_logo");
    f.step(3600);
    EXPECT_EQ(f.rt().room_name(), "rm_title");
    EXPECT_EQ(f.gs().timeplayed, 60);
    EXPECT_EQ(f.gs().timeplayedfile, 0);
    EXPECT_EQ(f.engine->storage.read_text("Settings.dat"), "NjA=\n");
}

TEST(Startup, TheFirstTickComesOnFrame60) {
    GameFixture f;
    f.start(controller_room);
    f.step(59);
    EXPECT_FALSE(f.engine->storage.exists("Settings.dat"));
    f.step();
    EXPECT_EQ(f.engine->storage.read_text("Settings.dat"), "MQ==\n");
}

TEST(Startup, SlotTimeCountsOutsideTheFrontEndRooms) {
    const struct {
        const char* room;
        double slot_ticks;
    } cases[] = {
        {"rm_logo", 0}, {"rm_title", 0}, {"rm_CustomLevels", 0}, {"rm_template", 0}, {"rm_wait", 0},
        {"rm_level", 2}, {"rm_worldmap", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        GameFixture f;
        f.start(std::string("room ") + c.room + "\nobjects\n  persistent 0 0\n");
        controller(f).cancel_move_to_title();
        f.step(120);
        EXPECT_EQ(f.rt().room_name(), c.room);
        EXPECT_EQ(f.gs().timeplayed, 2);
        EXPECT_EQ(f.gs().timeplayedfile, c.slot_ticks);
    }
}

TEST(Startup, AnEarlierRunsTimeIsReadBackAndCountedOn) {
    GameFixture f;
    leave_file(f, "Settings.dat", "MTIz\n");  // 123
    f.start(controller_room);
    EXPECT_EQ(f.gs().timeplayed, 123);
    f.step(60);
    EXPECT_EQ(f.gs().timeplayed, 124);
    EXPECT_EQ(f.engine->storage.read_text("Settings.dat"), "MTI0\n");
}

TEST(Startup, SettingsFileReadings) {
    const struct {
        const char* text;
        double timeplayed;
    } cases[] = {
        {"NjA=\n", 60},
        {"NjA=", 60},                 // no line break
        {"NjA=\r\n", 60},             // written on another system
        {"MA==\n", 0},
        {"", 0},
        {"\n\n", 0},
        {"60\n", 0},                  // not Base64 of anything
        {"not base64 at all!\n", 0},
        {"MTJh\n", 0},                // "12a"
        {"LTU=\n", 0},                // "-5"
        {"MS41\n", 0},                // "1.5"
        {"OTk5OTk5OTk5OTk5OTk5OTk5OTk5\n", 0},  // 21 nines
        {"NjA=\nMTIz\n", 60},         // only the first line counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_settings(c.text), c.timeplayed);
    }
    GameFixture f;
    leave_file(f, "Settings.dat", "OTk5OTk5OTk5OTk5OTk5OTk5OTk5\n");
    EXPECT_NO_THROW(f.start(controller_room));
    EXPECT_EQ(f.gs().timeplayed, 0);
}

TEST(Startup, SettingsTextIsBase64OfTheWholeNumberWithALineBreak) {
    EXPECT_EQ(settings_text(0), "MA==\n");
    EXPECT_EQ(settings_text(60), "NjA=\n");
    EXPECT_EQ(settings_text(123456), "MTIzNDU2\n");
    EXPECT_EQ(parse_settings(settings_text(987654321)), 987654321);
}

// A time too long to read back would start the count over at 0 on the next run: it stays at the longest.
TEST(Startup, APlayedTimeBeyondFifteenDigitsIsSavedAsTheLongestThatReadsBack) {
    EXPECT_EQ(parse_settings(settings_text(999999999999999)), 999999999999999);
    EXPECT_EQ(parse_settings(settings_text(1e15)), 999999999999999);
    EXPECT_EQ(parse_settings(settings_text(1e300)), 999999999999999);
}

// Only the start of either file is read (Storage's prefix reads are pinned in storage_test), so a huge one
// costs nothing and its first line still counts. Sparse, so the test itself writes nothing.
TEST(Startup, HugeSettingsAndButtonsFilesAreReadOnlyAsFarAsTheirStart) {
    GameFixture f;
    leave_file(f, "Settings.dat", "MTIz\n");  // 123
    leave_file(f, "Buttons.dat", "10\n20\n30\n40\n");
    for (const char* name : {"Settings.dat", "Buttons.dat"})
        std::filesystem::resize_file(f.data_dir + "/" + name, std::uintmax_t{64} << 20);
    f.start(controller_room);
    EXPECT_EQ(f.gs().timeplayed, 123);
    EXPECT_EQ(f.gs().vAx, 10);
    EXPECT_EQ(f.gs().vBy, 40);
}

// A data folder that cannot be written: the game says so once on stderr, plays on, and tries each save again.
TEST(Startup, AFailedSaveOfThePlayedTimeIsToldOnceAndThePlayGoesOn) {
    GameFixture f;
    f.start(controller_room);
    std::filesystem::remove_all(f.data_dir);
    { std::ofstream(f.data_dir) << "a file where the folder was"; }
    testing::internal::CaptureStderr();
    f.step(200);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.engine->warnings().size(), 1u);
    EXPECT_NE(told.find("cannot save the played time"), std::string::npos) << told;
    EXPECT_EQ(told.find("cannot save", told.find("cannot save") + 1), std::string::npos) << "told twice: " << told;
    EXPECT_EQ(f.gs().timeplayed, 3);
    std::filesystem::remove(f.data_dir);
    std::filesystem::create_directories(f.data_dir);
    f.step(60);
    EXPECT_EQ(f.engine->storage.read_text("Settings.dat"), "NA==\n");  // 4
}

// ---- "Buttons.dat" ----

TEST(Startup, ButtonsFileMovesTheButtonsOrGivesTheDefaults) {
    const std::array<double, 4> defaults{336, 136, 286, 136};
    const struct {
        const char* what;
        bool exists;
        std::string text;
        std::array<double, 4> corners;
    } cases[] = {
        {"missing", false, "", defaults},
        {"four numbers", true, "10\n20\n30\n40\n", {10, 20, 30, 40}},
        {"no final line break", true, "10\n20\n30\n40", {10, 20, 30, 40}},
        {"other line ends", true, "10\r\n20\r\n30\r\n40\r\n", {10, 20, 30, 40}},
        {"spaces around", true, " 10 \n20\t\n30\n40\n", {10, 20, 30, 40}},
        {"more lines than four", true, "10\n20\n30\n40\n50\n", {10, 20, 30, 40}},
        {"partly off the screen", true, "-31\n-31\n383\n215\n", {-31, -31, 383, 215}},
        {"empty", true, "", defaults},
        {"text", true, "left\nright\nup\ndown\n", defaults},
        {"a number with text", true, "10px\n20\n30\n40\n", defaults},
        {"a fraction", true, "10.5\n20\n30\n40\n", defaults},
        {"too few lines", true, "10\n20\n30\n", defaults},
        {"a blank line", true, "10\n\n30\n40\n", defaults},
        {"huge", true, "99999999999999999999999\n20\n30\n40\n", defaults},
        {"large", true, "100000\n20\n30\n40\n", defaults},
        {"wholly off the screen", true, "10\n20\n30\n216\n", defaults},
        {"wholly off to the left", true, "-32\n20\n30\n40\n", defaults},
        {"binary", true, std::string("\x01\xff\x00\x7f", 4), defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        if (c.exists) leave_file(f, "Buttons.dat", c.text);
        f.start(controller_room);
        const GameState& g = f.gs();
        EXPECT_EQ((std::array<double, 4>{g.vAx, g.vAy, g.vBx, g.vBy}), c.corners);
    }
}

// ---- The filter and the window ----

TEST(Startup, TheDisplaySizeChoosesTheFilterAndTheWindowFollowsOneFrameLater) {
    const struct {
        int w, h;
        double filter;
        int window_w, window_h;
    } cases[] = {
        {1536, 864, 2, 1536, 864}, {1535, 864, 1, 768, 432}, {1536, 863, 1, 768, 432},
        {1920, 1080, 2, 1536, 864}, {1280, 720, 1, 768, 432}, {800, 480, 1, 768, 432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameFixture f({}, c.w, c.h);
        f.start(controller_room);
        EXPECT_EQ(f.gs().filter, c.filter);
        EXPECT_EQ(f.backend.window_width(), 384) << "not before the first frame";
        f.step();
        EXPECT_EQ(f.backend.window_width(), c.window_w);
        EXPECT_EQ(f.backend.window_height(), c.window_h);
        EXPECT_FALSE(f.backend.vsync());
        EXPECT_FALSE(f.backend.fullscreen());
        EXPECT_EQ(f.backend.centred(), 0) << "centred one frame after sizing";
        f.step();
        EXPECT_EQ(f.backend.centred(), 1);
        f.step(5);
        EXPECT_EQ(f.backend.centred(), 1);
        EXPECT_EQ(f.engine->layer().width, c.window_w) << "the layer over the screen takes the window's size";
    }
}

TEST(Startup, TheFrameReachesTheScreenThroughTheChosenFilter) {
    for (int filter = 0; filter <= 2; ++filter) {
        SCOPED_TRACE(filter);
        GameFixture f;
        f.start("room rm_play\nbackground 0\nobjects\n  persistent 0 0\n  decor 100 100 sprite_index=spr_coin\n");
        f.gs().filter = filter;
        f.look();
        f.step(40);  // past the fade-in
        const Image& view = f.engine->view_frame();
        const int scale = filter == 0 ? 1 : filter == 1 ? 2 : 4;
        Image want;
        if (filter == 0) want = view;
        if (filter == 1) hq2x(view, want);
        if (filter == 2) Hq4x().run(view, want);
        const Image& shown = f.engine->layer();
        ASSERT_EQ(shown.width, 384 * scale);
        ASSERT_EQ(shown.height, 216 * scale);
        EXPECT_TRUE(shown.pixels == want.pixels);
    }
}

// ---- The Alt keys ----

struct AltCase {
    int key;
    double filter;
    int window_w, window_h;
    const char* notice;
};

TEST(Startup, AltWithADigitChangesTheFilterAndTheWindowWithANoticeFor60Frames) {
    const AltCase cases[] = {
        {'1', 0, 384, 216, "NO FILTERING"},
        {'2', 1, 768, 432, "HQ2X FILTERING"},
        {'3', 2, 1536, 864, "HQ4X FILTERING"},
    };
    for (const AltCase& c : cases) {
        SCOPED_TRACE(c.notice);
        GameFixture f({}, 1200, 700);  // starts on filter 1
        f.start(controller_room);
        f.gs().filter = c.filter == 1 ? 0 : 1;
        f.step(3);
        const int centred = f.backend.centred();
        f.hold(vk_alt);
        f.hold(c.key);
        f.step();
        EXPECT_EQ(f.gs().filter, c.filter);
        EXPECT_EQ(f.backend.window_width(), c.window_w);
        EXPECT_EQ(f.backend.window_height(), c.window_h);
        EXPECT_EQ(controller(f).message, c.notice);
        f.step();
        EXPECT_EQ(f.backend.centred(), centred + 1);
        f.let_go_all();
        f.step(58);
        EXPECT_EQ(controller(f).message, c.notice) << "shown on 60 frames";
        f.step();
        EXPECT_EQ(controller(f).message, "");
    }
}

TEST(Startup, AltTogglesVsyncGamepadAndFullScreenWithTheirNotices) {
    const struct {
        int key;
        const char* on;
        const char* off;
        std::function<bool(GameFixture&)> state;
    } cases[] = {
        {'V', "VSYNC ON", "VSYNC OFF", [](GameFixture& f) { return f.backend.vsync(); }},
        {'G', "GAMEPAD ON", "GAMEPAD OFF", [](GameFixture& f) { return controller(f).gamepad == 1; }},
        {vk_enter, "FULLSCREEN ON", "FULLSCREEN OFF", [](GameFixture& f) { return f.backend.fullscreen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        GameFixture f;
        f.start(controller_room);
        f.step(3);
        ASSERT_FALSE(c.state(f));
        f.hold(vk_alt);
        f.hold(c.key);
        f.step();
        EXPECT_TRUE(c.state(f));
        EXPECT_EQ(controller(f).message, c.on);
        f.let_go(c.key);
        f.step(10);
        f.hold(c.key);
        f.step();
        EXPECT_FALSE(c.state(f));
        EXPECT_EQ(controller(f).message, c.off);
        f.let_go_all();
        f.step(59);
        EXPECT_EQ(controller(f).message, c.off) << "the later notice restarted the 60 frames";
        f.step();
        EXPECT_EQ(controller(f).message, "");
        EXPECT_EQ(f.backend.window_width(), 1536) << "the window keeps the view times the filter's scale";
    }
}

TEST(Startup, AltActsOnTheFirstKeyOfItsListOnly) {
    GameFixture f;
    f.start(controller_room);
    f.step(3);
    f.hold(vk_alt);
    f.hold('3');
    f.hold('1');
    f.step();
    EXPECT_EQ(f.gs().filter, 0);
    EXPECT_EQ(controller(f).message, "NO FILTERING");
}

TEST(Startup, DigitsWithoutAltDoNothing) {
    GameFixture f;
    f.start(controller_room);
    f.step(3);
    f.hold('1');
    f.step();
    EXPECT_EQ(f.gs().filter, 2);
    EXPECT_EQ(controller(f).message, "");
}

TEST(Startup, AltRRestartsAtTheTitleWithAFreshRecord) {
    GameFixture f;
    f.start(controller_room);
    f.step(10);
    GameState& g = f.gs();
    g.lives_ = 2;
    g.score_ = 4000;
    g.worldmap["100200"] = "W";
    g.vAx = 40;
    g.timeplayedfile = 77;
    f.hold(vk_alt);
    f.hold(key_letter('R'));
    f.step();
    EXPECT_EQ(f.rt().room_name(), "rm_title");
    EXPECT_EQ(g.lives_, 5);
    EXPECT_EQ(g.score_, 0);
    EXPECT_TRUE(g.worldmap.empty());
    EXPECT_EQ(g.timeplayedfile, 0);
    EXPECT_EQ(g.vAx, 40) << "the button places survive a restart";
    EXPECT_EQ(g.filter, 2);
    int title_entries = 1;
    f.rt().trace = [&](Runtime&, const std::string& what) { title_entries += what == "room start rm_title"; };
    f.let_go_all();
    f.step(100);
    EXPECT_EQ(f.rt().room_name(), "rm_title");
    EXPECT_EQ(title_entries, 1) << "the title is entered once";
}

TEST(Startup, AltF4EndsTheGameWritingTheSettings) {
    GameFixture f;
    f.start(controller_room);
    f.step(30);
    f.hold(vk_alt);
    f.hold(vk_f1 + 3);
    f.step();
    EXPECT_TRUE(f.rt().ended());
    EXPECT_EQ(f.engine->storage.read_text("Settings.dat"), "MA==\n");
}

// ---- The gamepad ----

TEST(Startup, PadButtonsHoldTheirKeysWhileMirroringIsOn) {
    const struct {
        PadButton button;
        int key;
    } cases[] = {
        {PadButton::dpad_up, vk_up},       {PadButton::dpad_down, vk_down},
        {PadButton::dpad_left, vk_left},   {PadButton::dpad_right, vk_right},
        {PadButton::a, vk_shift},          {PadButton::b, vk_control},
        {PadButton::x, key_letter('Z')},   {PadButton::start, vk_enter},
        {PadButton::back, vk_space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(key_name(c.key));
        GameFixture f;
        f.held().pad_connected = true;
        f.start(controller_room);
        f.step();
        ASSERT_EQ(controller(f).gamepad, 1) << "a pad connected at start turns mirroring on";
        f.held().pad[static_cast<std::size_t>(c.button)] = true;
        f.step();
        EXPECT_TRUE(f.input().pressed(c.key));
        f.step(5);
        EXPECT_TRUE(f.input().down(c.key)) << "held while the button is";
        f.held().pad[static_cast<std::size_t>(c.button)] = false;
        f.step();
        EXPECT_TRUE(f.input().released(c.key));
        EXPECT_FALSE(f.input().down(c.key));
    }
}

TEST(Startup, ThePadsThirdButtonPausesThroughZ) {
    GameFixture f;
    f.held().pad_connected = true;
    f.start(controller_room);
    f.step();
    f.held().pad[static_cast<std::size_t>(PadButton::x)] = true;
    f.step();
    EXPECT_TRUE(f.input().down(vk_control));
}

TEST(Startup, WithoutMirroringThePadHoldsNoKeyUntilAltG) {
    GameFixture f;
    f.start(controller_room);
    f.step();
    ASSERT_EQ(controller(f).gamepad, 0) << "no pad at start";
    f.held().pad_connected = true;  // plugged in later
    f.held().pad[static_cast<std::size_t>(PadButton::a)] = true;
    f.step(3);
    EXPECT_FALSE(f.input().down(vk_shift));
    f.hold(vk_alt);
    f.hold(key_letter('G'));
    f.step();
    f.let_go(vk_alt);
    f.let_go(key_letter('G'));
    f.step();
    EXPECT_TRUE(f.input().down(vk_shift));
    f.hold(vk_alt);
    f.hold(key_letter('G'));
    f.step();
    f.let_go(vk_alt);
    f.let_go(key_letter('G'));
    f.step();
    EXPECT_FALSE(f.input().down(vk_shift)) << "switching mirroring off lets go of the pad's keys";
}

// ---- Screen views ----

TEST(Startup, EachNewRoomIsReportedOnce) {
    GameFixture f;
    f.start(controller_room);
    controller(f).cancel_move_to_title();
    const int b = f.add_room("room rm_worldmap\n");
    f.step(5);
    f.rt().goto_room(b);
    f.step(5);
    f.rt().goto_room(b);  // the same room again is no new screen
    f.step(5);
    EXPECT_EQ(f.engine->analytics.screens(), (std::vector<std::string>{"rm_play", "rm_worldmap"}));
}

// ---- The darkening and the fade-in ----

// The pixel a black overlay of this opacity leaves over c.
Color dimmed(Color c, double opacity) {
    const auto channel = [&](int shift) {
        return static_cast<Color>(std::lround(((c >> shift) & 0xFF) * (1 - opacity))) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

::testing::AssertionResult near_colour(Color got, Color want) {
    for (int shift : {16, 8, 0}) {
        const int g = static_cast<int>((got >> shift) & 0xFF), w = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(g - w) > 1) {
            return ::testing::AssertionFailure() << std::hex << "shown 0x" << got << ", wanted 0x" << want;
        }
    }
    return ::testing::AssertionSuccess();
}

Color shown(GameFixture& f) { return f.engine->layer().at(0, 0); }

TEST(Startup, TheFirstRoomFadesInFromBlackOver30Frames) {
    GameFixture f({}, 800, 480);
    f.engine->background_color = c_white;
    f.start(controller_room);
    f.look();
    for (int k = 1; k <= 30; ++k) {
        f.step();
        EXPECT_TRUE(near_colour(shown(f), dimmed(c_white, 1 - k / 30.0))) << "frame " << k;
    }
    f.step();
    EXPECT_EQ(shown(f), c_white);
}

TEST(Startup, ARoomChangeDarkensTheOldPictureThenFadesTheNewRoomIn) {
    GameFixture f({}, 800, 480);
    f.engine->background_color = c_white;
    f.start(controller_room);
    controller(f).cancel_move_to_title();
    const int sky = f.add_room("room rm_sky\nbackground 0\nobjects\n  decor 200 100 sprite_index=spr_coin\n");
    f.look();
    f.step(40);
    ASSERT_EQ(shown(f), c_white);

    f.rt().goto_room(sky);
    f.step();  // the old room's last frame, pictured at its end
    ASSERT_EQ(f.rt().room_name(), "rm_sky");
    EXPECT_EQ(shown(f), c_white) << "no overlay on the old room's last frame";
    for (int k = 1; k <= 29; ++k) {
        f.step();
        EXPECT_TRUE(near_colour(shown(f), dimmed(c_white, k / 30.0))) << "darkening, frame " << k;
        EXPECT_EQ(f.rt().count<decor>(), 0) << "the new room waits, frame " << k;
        EXPECT_EQ(controller(f).mode, 1);
    }
    f.step();  // the 30th frame: the room wakes and fades in
    EXPECT_EQ(f.rt().count<decor>(), 1);
    EXPECT_EQ(controller(f).mode, 0);
    EXPECT_FALSE(controller(f).back.has_value()) << "the frozen picture is let go";
    const Color sky_colour = f.engine->view_frame().at(0, 0);
    ASSERT_NE(sky_colour, c_white);
    EXPECT_TRUE(near_colour(shown(f), dimmed(sky_colour, 29 / 30.0)));
    for (int j = 2; j <= 30; ++j) {
        f.step();
        EXPECT_TRUE(near_colour(shown(f), dimmed(sky_colour, 1 - j / 30.0))) << "fading in, frame " << 29 + j;
    }
    f.step();
    EXPECT_EQ(shown(f), sky_colour) << "no overlay once faded in";
}

TEST(Startup, AFadeWithinARoomFreezesItsPictureDarkensAndFadesBackIn) {
    GameFixture f({}, 800, 480);
    f.engine->background_color = c_white;
    f.start("room rm_play\nobjects\n  persistent 0 0\n  decor 200 100 sprite_index=spr_coin hspeed=1\n");
    controller(f).cancel_move_to_title();
    f.look();
    f.step(40);
    decor* d = f.rt().first<decor>();
    ASSERT_NE(d, nullptr);
    const double x_before = d->x;
    const Image before = f.engine->view_frame();
    controller(f).user(0);
    EXPECT_EQ(f.rt().count<decor>(), 0) << "everything but the controller stops at once";
    f.engine->background_color = c_black;  // only the frozen picture can keep the view white
    for (int k = 1; k <= 29; ++k) {
        f.step();
        EXPECT_TRUE(near_colour(shown(f), dimmed(c_white, k / 30.0))) << "darkening, frame " << k;
    }
    EXPECT_EQ(f.engine->view_frame().pixels, before.pixels) << "the frozen picture covers the view";
    EXPECT_EQ(d->x, x_before);
    f.step();
    EXPECT_EQ(f.rt().count<decor>(), 1);
    EXPECT_TRUE(near_colour(shown(f), dimmed(c_black, 29 / 30.0)));
    EXPECT_EQ(d->x, x_before + 1) << "woken before the step, the room moves on its 30th frame";
}

TEST(Startup, ARoomChangeDuringAFreezeStartsTheSequenceAgain) {
    GameFixture f({}, 800, 480);
    f.start(controller_room);
    controller(f).cancel_move_to_title();
    const int b = f.add_room("room rm_b\nobjects\n  decor 200 100 sprite_index=spr_coin\n");
    f.step(40);
    f.rt().goto_room(b);
    f.step(11);
    f.rt().goto_room(b);
    f.step();
    f.step(29);
    EXPECT_EQ(f.rt().count<decor>(), 0) << "30 frames from the second change";
    f.step();
    EXPECT_EQ(f.rt().count<decor>(), 1);
}

TEST(Startup, TheNoticeIsDrawnAtTheViewsTopLeft) {
    GameFixture f({}, 800, 480);
    f.engine->background_color = c_black;
    f.start(controller_room);
    f.look();
    f.step(40);
    const auto lit = [&] {
        int n = 0;
        const Image& v = f.engine->view_frame();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 120; ++x) n += v.at(x, y) != c_black;
        }
        return n;
    };
    EXPECT_EQ(lit(), 0);
    f.hold(vk_alt);
    f.hold('2');
    f.step();
    f.let_go_all();
    f.step();
    EXPECT_GT(lit(), 20);
}

// ---- The sim's --room ----

TEST(Startup, SkippingToARoomCancelsTheMoveToTheTitle) {
    GameFixture f;
    const int level = f.add_room("room rm_level\n");
    f.start_named("rm_logo");
    f.game->skip_to_room(level);
    f.step(200);
    EXPECT_EQ(f.rt().room_name(), "rm_level");
    EXPECT_EQ(f.engine->analytics.screens(), (std::vector<std::string>{"rm_level"}));
    EXPECT_EQ(f.backend.window_width(), 1536) << "the start-up still sized the window";
}

// ---- The arrow keys, the d-pad and the left stick ----

// A floor on row 15 (top at y 240), the start-up controller with its key aliases, and the player on the floor.
struct Walk : test::Play {
    static constexpr double start_x = 400;
    Walk() : Play(test::floor_map(60, 16), start_x, 208, 1, "  persistent 0 0\n") { f.held().pad_connected = true; }
    double walked(int frames) {
        step(frames);
        return p->x - start_x;
    }
};

TEST(Startup, ArrowsDpadAndLeftStickWalkThePlayer) {
    struct Case {
        const char* what;
        std::function<void(RawInput&)> push;
        int direction;  // 1 right, -1 left, 0 stays
    };
    const auto pad = [](PadButton b) { return [b](RawInput& in) { in.pad[static_cast<std::size_t>(b)] = true; }; };
    const auto stick = [](double x) { return [x](RawInput& in) { in.pad_axes[0] = x; }; };
    const auto key = [](int k) { return [k](RawInput& in) { in.keys[static_cast<std::size_t>(k)] = true; }; };
    const Case cases[] = {
        {"right arrow", key(vk_right), 1},       {"left arrow", key(vk_left), -1},
        {"d-pad right", pad(PadButton::dpad_right), 1}, {"d-pad left", pad(PadButton::dpad_left), -1},
        {"stick pushed right", stick(0.9), 1},   {"stick pushed left", stick(-0.9), -1},
        {"stick resting a little off centre", stick(0.3), 0},
        {"D, as before", key('D'), 1},           {"A, as before", key('A'), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w;
        w.step();  // the controller looks for the pad on the first frame
        c.push(w.f.held());
        const double moved = w.walked(20);
        if (c.direction == 0) {
            EXPECT_EQ(moved, 0);
        } else {
            EXPECT_GT(moved * c.direction, 10);
        }
    }
}

TEST(Startup, ArrowKeysStillReadAsThemselvesBesideTheirActions) {
    const struct {
        int arrow;
        const char* action;
        double GameState::*flag;
    } cases[] = {
        {vk_left, "left", &GameState::vjsleft}, {vk_right, "right", &GameState::vjsright},
        {vk_up, "up", &GameState::vjsup},       {vk_down, "down", &GameState::vjsdown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        GameFixture f;
        f.start("room rm_keys\nsize 384 216\nobjects\n  persistent 0 0\n  GlobalJoystick 0 0\n");
        f.hold(c.arrow);
        f.step();
        EXPECT_TRUE(f.input().pressed(c.arrow));
        EXPECT_TRUE(f.input().pressed(action_key(c.action)));
        EXPECT_EQ(f.gs().*c.flag, 1) << "the movement flag the stick also raises";
        f.let_go(c.arrow);
        f.step();
        EXPECT_TRUE(f.input().released(action_key(c.action)));
        EXPECT_FALSE(f.input().down(c.arrow));
    }
}

TEST(Startup, TheStickHoldsTheArrowsOnlyWhileMirroringIsOn) {
    GameFixture f;
    f.start("room rm_keys\nsize 384 216\nobjects\n  persistent 0 0\n");
    f.step();  // no pad at start: no mirroring
    f.held().pad_connected = true;
    f.held().pad_axes[1] = -1;
    f.step();
    EXPECT_FALSE(f.input().down(vk_up));
    f.hold(vk_alt);
    f.hold(key_letter('G'));
    f.step();
    f.let_go(vk_alt);
    f.let_go(key_letter('G'));
    f.step();
    EXPECT_TRUE(f.input().down(vk_up));
    EXPECT_TRUE(f.input().down(action_key("up")));
    f.held().pad_axes[1] = 0.6;
    f.step();
    EXPECT_FALSE(f.input().down(vk_up));
    EXPECT_TRUE(f.input().down(vk_down));
}

}  // namespace
}  // namespace tav
