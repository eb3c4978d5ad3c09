// The runtime's rules: event order, inheritance, alarms, motion, collision boxes, rooms, ids, snapshots.
#include "platform/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/sprites.hpp"

namespace tav {
namespace {

std::vector<std::string> journal;  // what the recording types did, in order

void note(const Instance& i, const std::string& what) { journal.push_back(i.type().traits.name + ":" + what); }

class recorder : public Instance {
public:
    double tag = 0;
    std::string label;
    static void events(EventTable<recorder>& e) {
        e.create(&recorder::on_create);
        e.destroy(&recorder::on_destroy);
        e.begin_step(&recorder::on_begin);
        e.step(&recorder::on_step);
        e.end_step(&recorder::on_end);
        e.alarm(0, &recorder::on_alarm0);
        e.user(3, &recorder::on_user3);
        e.room_start(&recorder::on_room_start);
        e.room_end(&recorder::on_room_end);
        e.game_start(&recorder::on_game_start);
        e.draw(&recorder::on_draw);
        e.animation_end(&recorder::on_animation_end);
        e.collision<recorder>(&recorder::on_touch);
    }
    static void fields(FieldTable<recorder>& f) {
        f.add("tag", &recorder::tag);
        f.add("label", &recorder::label);
    }
    void on_create() { note(*this, "create tag=" + std::to_string(static_cast<int>(tag))); }
    void on_destroy() { note(*this, "destroy"); }
    void on_begin() { note(*this, "begin"); }
    void on_step() { note(*this, "step"); }
    void on_end() { note(*this, "end"); }
    void on_alarm0() { note(*this, "alarm0"); }
    void on_user3() { note(*this, "user3"); }
    void on_room_start() { note(*this, "roomstart tag=" + std::to_string(static_cast<int>(tag)) + " " + label); }
    void on_room_end() { note(*this, "roomend"); }
    void on_game_start() { note(*this, "gamestart"); }
    void on_draw() { note(*this, "draw"); }
    void on_animation_end() { note(*this, "animend"); }
    void on_touch(recorder& other) { note(*this, "touch " + std::to_string(other.id)); }
};

// Inherits everything, replaces step and alarm 0, adds user event 3's replacement and its own collision.
class child : public recorder {
public:
    static void events(EventTable<child>& e) {
        e.step(&child::child_step);
        e.alarm(0, &child::child_alarm0);
        e.user(3, &child::child_user3);
        e.collision<recorder>(&child::child_touch);
    }
    void child_step() {
        note(*this, "childstep");
        recorder::on_step();  // calls the base's handler explicitly
    }
    void child_alarm0() { note(*this, "childalarm0"); }
    void child_user3() { note(*this, "childuser3"); }
    void child_touch(recorder&) { note(*this, "childtouch"); }
};

class inert : public Instance {};
class keeper : public Instance {};  // persistent

class spawner : public Instance {
public:
    static void events(EventTable<spawner>& e) { e.step(&spawner::step); }
    void step() {
        note(*this, "step");
        if (!spawned) {
            spawned = true;
            create<recorder>(0, 0);
        }
        for (recorder* r : rt().all<recorder>()) {
            if (r->tag == 99) r->destroy();
        }
    }
    bool spawned = false;
};

// Alarm 0 starts alarm 1 for 4 frames, and alarm 1 starts alarm 2 for 1: each fires as many frames later
// as it was set to, though the later alarms come after the earlier ones in the same pass.
class relay : public Instance {
public:
    std::vector<std::pair<int, std::int64_t>> fired;
    static void events(EventTable<relay>& e) {
        e.alarm(0, &relay::first);
        e.alarm(1, &relay::second);
        e.alarm(2, &relay::third);
    }
    void first() { note(0, 4, 1); }
    void second() { note(1, 1, 2); }
    void third() { fired.emplace_back(2, rt().frame()); }
    void note(int n, double next, int which) {
        fired.emplace_back(n, rt().frame());
        alarm[static_cast<std::size_t>(which)] = next;
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        registry.add<recorder>({"recorder", "spr_box"});
        registry.add<child, recorder>({"child", "spr_box"});
        registry.add<inert>({"inert", "spr_box"});
        registry.add<keeper>({"keeper", "spr_box", "", 0, true, true});
        registry.add<spawner>({"spawner", ""});
        registry.add<relay>({"relay", ""});
        registry.finalize();
        sprites.push_back(test::box_sprite("spr_box", 16, 16));
        sprites.push_back(test::box_sprite("spr_anim", 16, 16, 0, 0, 4));
        sprites.push_back(test::box_sprite("spr_centered", 16, 32, 8, 0));
        sprites.push_back(test::precise_sprite("spr_diamond", {"..#..", ".###.", "#####", ".###.", "..#.."}, 2, 2));
        rt = std::make_unique<Runtime>(registry);
        std::vector<const Sprite*> table;
        for (auto& s : sprites) table.push_back(&s);
        rt->set_sprites(table);
        journal.clear();
    }
    RoomData room(const std::string& name, std::vector<PlacedObject> objects = {}) {
        RoomData r;
        r.name = name;
        r.source = name + ".room";
        r.width = 640;
        r.height = 480;
        r.objects = std::move(objects);
        return r;
    }
    static PlacedObject obj(const std::string& type, double x, double y, std::vector<FieldAssignment> fields = {}) {
        PlacedObject o;
        o.type = type;
        o.x = x;
        o.y = y;
        o.fields = std::move(fields);
        o.line = 7;
        return o;
    }
    static FieldAssignment field(const std::string& name, double v, int line = 7) {
        return FieldAssignment{name, FieldValue{std::to_string(v), v, true}, line};
    }
    static FieldAssignment text_field(const std::string& name, const std::string& v, int line = 7) {
        return FieldAssignment{name, FieldValue{v, 0, false}, line};
    }
    std::vector<std::string> take() {
        auto j = journal;
        journal.clear();
        return j;
    }

    Registry registry;
    std::deque<Sprite> sprites;
    std::unique_ptr<Runtime> rt;
};

TEST_F(RuntimeTest, EventsRunInFrameOrder) {
    rt->on_draw = [](Runtime& r) {
        r.for_each_drawn({}, [&](Instance* i, double) {
            if (i != nullptr) r.run_draw(*i);
        });
    };
    rt->start(rt->add_room(room("rm_a")));
    auto* a = rt->create<recorder>(100, 100);
    a->alarm[0] = 1;
    a->sprite_index = rt->sprite_index("spr_anim");
    a->image_index = 3;
    auto* b = rt->create<recorder>(108, 100);
    b->image_speed = 0;  // a one-frame sprite that animates ends its animation every frame
    take();
    rt->step();
    const std::vector<std::string> expected{
        "recorder:begin", "recorder:begin", "recorder:alarm0", "recorder:step", "recorder:step",
        "recorder:touch " + std::to_string(b->id), "recorder:touch " + std::to_string(a->id),
        "recorder:end", "recorder:end", "recorder:draw", "recorder:draw", "recorder:animend"};
    EXPECT_EQ(take(), expected);
}

TEST_F(RuntimeTest, DerivedTypeInheritsAndReplacesHandlersSeparately) {
    rt->start(rt->add_room(room("rm_a")));
    auto* c = rt->create<child>(0, 0);
    EXPECT_EQ(take(), std::vector<std::string>{"child:create tag=0"});  // inherited create
    c->alarm[0] = 1;
    c->user(3);
    EXPECT_EQ(take(), std::vector<std::string>{"child:childuser3"});
    rt->create<recorder>(4, 4);
    take();
    rt->step();
    const std::vector<std::string> got = take();
    const std::vector<std::string> expected_child{"child:begin", "child:childalarm0", "child:childstep", "child:step",
                                                  "child:childtouch", "child:end", "child:animend"};
    std::vector<std::string> child_lines;
    for (const auto& l : got) {
        if (l.rfind("child:", 0) == 0) child_lines.push_back(l);
    }
    EXPECT_EQ(child_lines, expected_child);
    // The recorder's own collision with recorder sees the child too (derived types included).
    EXPECT_NE(std::find(got.begin(), got.end(), "recorder:touch " + std::to_string(c->id)), got.end());
}

TEST_F(RuntimeTest, AlarmsCountWholeFramesAndFreezeWhileDeactivated) {
    rt->start(rt->add_room(room("rm_a")));
    auto* a = rt->create<recorder>(0, 0);
    struct Case { double set; int fires_after; };
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{1.5, 2}, Case{0, -1}, Case{-5, -1}, Case{std::nan(""), -1}}) {
        a->alarm[0] = c.set;
        int fired_at = -1;
        for (int f = 1; f <= 5; ++f) {
            take();
            rt->step();
            auto j = take();
            if (std::find(j.begin(), j.end(), "recorder:alarm0") != j.end() && fired_at < 0) fired_at = f;
        }
        EXPECT_EQ(fired_at, c.fires_after) << "alarm set to " << c.set;
        EXPECT_LE(a->alarm[0], 0) << "an alarm is off after firing";
    }
    a->alarm[0] = 2;
    rt->step();
    rt->deactivate(*a);
    for (int f = 0; f < 10; ++f) rt->step();
    EXPECT_DOUBLE_EQ(a->alarm[0], 1);
    rt->activate(*a);
    take();
    rt->step();
    auto j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "recorder:alarm0"), j.end());
}

TEST_F(RuntimeTest, AnAlarmSetByAnEarlierAlarmFiresAsManyFramesLater) {
    rt->start(rt->add_room(room("rm_a")));
    auto* a = rt->create<relay>(0, 0);
    a->alarm[0] = 2;
    for (int f = 0; f < 10; ++f) rt->step();
    ASSERT_EQ(a->fired.size(), 3u);
    EXPECT_EQ(a->fired[0].first, 0);
    EXPECT_EQ(a->fired[1].first, 1);
    EXPECT_EQ(a->fired[2].first, 2);
    EXPECT_EQ(a->fired[1].second - a->fired[0].second, 4);
    EXPECT_EQ(a->fired[2].second - a->fired[1].second, 1);
}

TEST_F(RuntimeTest, MotionAppliesFrictionThenGravityThenMoves) {
    rt->start(rt->add_room(room("rm_a")));
    auto* a = rt->create<inert>(0, 0);
    a->hspeed = 1;
    a->friction = 0.4;
    rt->step();
    EXPECT_NEAR(a->hspeed, 0.6, 1e-9);
    EXPECT_NEAR(a->x, 0.6, 1e-9);
    rt->step();
    rt->step();  // 0.2 left, then friction would go past 0: it stops at 0
    EXPECT_EQ(a->hspeed, 0);
    EXPECT_NEAR(a->x, 0.6 + 0.2, 1e-9);
    EXPECT_NEAR(a->direction(), 0, 1e-9);

    auto* b = rt->create<inert>(0, 0);
    b->motion_set(90, 2);
    b->friction = 5;
    rt->step();
    EXPECT_EQ(b->speed(), 0);
    EXPECT_NEAR(b->direction(), 90, 1e-9) << "the direction is kept while the speed is 0";
    b->set_speed(3);
    EXPECT_NEAR(b->vspeed, -3, 1e-9);

    auto* c = rt->create<inert>(0, 0);
    c->gravity = 0.25;
    rt->step();
    rt->step();
    EXPECT_NEAR(c->vspeed, 0.5, 1e-9);
    EXPECT_NEAR(c->y, 0.25 + 0.5, 1e-9);
    EXPECT_NEAR(c->direction(), 270, 1e-9);
}

TEST_F(RuntimeTest, AnInstanceOnAPathMovesAlongItAfterItsSpeedsAndActsAtTheEnd) {
    // An L of length 20: 10 right, then 10 down.
    Path l;
    l.name = "pth_l";
    l.points = {{0, 0}, {10, 0}, {10, 10}};
    rt->set_paths({&l});
    ASSERT_EQ(rt->path_index("pth_l"), 0);
    EXPECT_EQ(rt->path_index("pth_none"), -1);
    rt->start(rt->add_room(room("rm_a")));

    struct Case {
        PathEnd end;
        double speed;
        int frames;
        double want_x, want_y;
        bool still_on;
        const char* why;
    };
    const Case cases[] = {
        {PathEnd::stop, 5, 3, 110, 105, true, "three quarters along: past the corner, half the way down"},
        {PathEnd::stop, 5, 6, 110, 110, false, "it stays at the end and leaves the path"},
        {PathEnd::restart, 5, 5, 105, 100, true, "back to the start and on by a quarter"},
        {PathEnd::continue_, 5, 5, 115, 110, true, "laid again from the end: a quarter along the second L"},
        {PathEnd::continue_, 5, 8, 120, 120, true, "the second L's end"},
        {PathEnd::reverse, 5, 5, 110, 105, true, "turned round at the end, a quarter back"},
        {PathEnd::stop, -5, 2, 100, 90, true, "backwards from its end laid where it stood: halfway, at the corner"},
    };
    for (const Case& c : cases) {
        auto* a = rt->create<inert>(100, 100);
        a->path_start(0, c.speed, c.end, false);
        for (int n = 0; n < c.frames; ++n) rt->step();
        EXPECT_NEAR(a->x, c.want_x, 1e-9) << c.why;
        EXPECT_NEAR(a->y, c.want_y, 1e-9) << c.why;
        EXPECT_EQ(a->path_index >= 0, c.still_on) << c.why;
        a->destroy();
    }

    // The path comes after the speeds: a moving instance is carried by both.
    auto* b = rt->create<inert>(0, 0);
    b->hspeed = 1;
    b->path_start(0, 5, PathEnd::stop, false);
    rt->step();
    EXPECT_NEAR(b->x, 5, 1e-9) << "the path lays its points from where it was started, so it wins";
    b->path_end();
    rt->step();
    EXPECT_NEAR(b->x, 6, 1e-9) << "off the path, the speeds move it again";
    b->path_start(-1, 5, PathEnd::stop, false);
    EXPECT_EQ(b->path_index, -1) << "no such path: nothing to follow";
}

TEST_F(RuntimeTest, CollisionBoxesRoundHalfToEvenAndKeepTheirSize) {
    rt->start(rt->add_room(room("rm_a")));
    auto* a = rt->create<inert>(0, 0);
    a->sprite_index = rt->sprite_index("spr_centered");  // 16 x 32, origin 8 0
    struct Case { double x, y, xs, ys; Box box; };
    for (const Case c : {Case{10, 0, 1, 1, {2, 0, 17, 31}}, Case{10.5, 0, 1, 1, {2, 0, 17, 31}},
                         Case{11.5, 0.5, 1, 1, {4, 0, 19, 31}}, Case{10.4, 0, 1, 1, {2, 0, 17, 31}},
                         Case{10.6, 0, 1, 1, {3, 0, 18, 31}}, Case{10, 0, -1, 1, {2, 0, 17, 31}},
                         Case{10, 40, 1, -1, {2, 8, 17, 39}}, Case{10, 0, 0.5, 1, {6, 0, 13, 31}},
                         Case{10, 0, 0, 1, {10, 0, 9, 31}}}) {
        a->x = c.x, a->y = c.y, a->image_xscale = c.xs, a->image_yscale = c.ys;
        const Box b = rt->bbox(*a);
        EXPECT_EQ(b.left, c.box.left) << c.x << "," << c.y << " scale " << c.xs << "," << c.ys;
        EXPECT_EQ(b.top, c.box.top) << c.x << "," << c.y;
        EXPECT_EQ(b.right, c.box.right) << c.x << "," << c.y << " scale " << c.xs;
        EXPECT_EQ(b.bottom, c.box.bottom) << c.x << "," << c.y;
    }
    EXPECT_TRUE(rt->bbox(*a).empty()) << "a box of width 0 never collides";
    auto* b = rt->create<inert>(0, 0);
    EXPECT_FALSE(rt->place_meeting(*b, 6, 0, rt->type<inert>()));
}

TEST_F(RuntimeTest, PlaceTestsUseInclusiveEdges) {
    rt->start(rt->add_room(room("rm_a")));
    auto* wall = rt->create<inert>(32, 0);
    auto* mover = rt->create<recorder>(0, 0);
    EXPECT_FALSE(rt->place_meeting(*mover, 16, 0, rt->type<inert>())) << "box 16..31 just left of the wall 32..47";
    EXPECT_TRUE(rt->place_meeting(*mover, 17, 0, rt->type<inert>()));
    EXPECT_EQ(rt->place(*mover, 17, 0, rt->type<inert>()), wall);
    EXPECT_FALSE(rt->place_meeting(*mover, 17, 16, rt->type<inert>()));
    EXPECT_TRUE(rt->place_meeting(*mover, 17, 15, rt->type<inert>()));
    EXPECT_EQ(rt->collision_point(32, 15.9, rt->type<inert>(), false), wall);
    EXPECT_EQ(rt->collision_point(31.99, 5, rt->type<inert>(), false), nullptr);
    EXPECT_EQ(rt->collision_rectangle(0, 0, 32, 2, rt->type<inert>(), false), wall);
    EXPECT_EQ(rt->collision_rectangle(0, 0, 31.5, 2, rt->type<inert>(), false), nullptr);
    EXPECT_EQ(rt->collision_line(0, 8, 100, 8, rt->type<inert>(), false), wall);
    EXPECT_EQ(rt->collision_line(0, 20, 100, 20, rt->type<inert>(), false), nullptr);
    EXPECT_EQ(rt->collision_line(40, -10, 40, 30, rt->type<inert>(), false), wall);
}

TEST_F(RuntimeTest, PreciseMasksTestPixels) {
    rt->start(rt->add_room(room("rm_a")));
    auto* d = rt->create<inert>(50, 50);
    d->sprite_index = rt->sprite_index("spr_diamond");  // diamond centred on 50,50, box 48..52
    auto* probe = rt->create<recorder>(0, 0);
    probe->sprite_index = rt->sprite_index("spr_box");
    EXPECT_EQ(rt->collision_point(48.5, 48.5, rt->type<inert>(), true), nullptr) << "corner of the box is empty";
    EXPECT_EQ(rt->collision_point(48.5, 48.5, rt->type<inert>(), false), d) << "the box alone would hit";
    EXPECT_EQ(rt->collision_point(50, 48, rt->type<inert>(), true), d);
    // A 16 x 16 box whose corner just covers the diamond's empty corner pixel 48,48.
    EXPECT_FALSE(rt->place_meeting(*probe, 33, 33, rt->type<inert>()));
    EXPECT_FALSE(rt->place_meeting(*probe, 34, 33, rt->type<inert>())) << "covers 48..49 of the top row, all empty";
    EXPECT_TRUE(rt->place_meeting(*probe, 35, 33, rt->type<inert>())) << "now covers the tip at 50,48";
    d->image_xscale = 2;  // box 46..55 wide: the tip moves out to 46..47
    EXPECT_EQ(rt->collision_point(46.5, 50, rt->type<inert>(), true), d);
    EXPECT_EQ(rt->collision_point(46.5, 49, rt->type<inert>(), true), nullptr);
}

TEST_F(RuntimeTest, QueriesSeeOnlyActiveInstancesAndIncludeDerivedTypes) {
    rt->start(rt->add_room(room("rm_a")));
    auto* r1 = rt->create<recorder>(100, 0);
    auto* c1 = rt->create<child>(50, 0);
    auto* c2 = rt->create<child>(150, 0);
    EXPECT_EQ(rt->count<recorder>(), 3);
    EXPECT_EQ(rt->count<child>(), 2);
    EXPECT_EQ(rt->nearest(0, 0, rt->type<recorder>()), c1);
    EXPECT_EQ(rt->nth_nearest(0, 0, rt->type<recorder>(), 2), r1);
    EXPECT_EQ(rt->nth_nearest(0, 0, rt->type<recorder>(), 4), nullptr);
    // Ties go to the smaller id.
    EXPECT_EQ(rt->nth_nearest(100, 0, rt->type<child>(), 1), c1);
    EXPECT_EQ(rt->nth_nearest(100, 0, rt->type<child>(), 2), c2);
    rt->deactivate(*c1);
    EXPECT_EQ(rt->count<recorder>(), 2);
    EXPECT_EQ(rt->collision_point(55, 5, rt->type<recorder>(), false), nullptr);
    EXPECT_EQ(rt->find(c1->id), nullptr);
    EXPECT_EQ(rt->find_any(c1->id), c1);
    rt->deactivate_region(0, 0, 120, 20, true);
    EXPECT_EQ(rt->count<recorder>(), 1) << "r1 deactivated by region";
    rt->activate_region(0, 0, 120, 20, true);
    EXPECT_EQ(rt->count<recorder>(), 3);
    rt->deactivate_all({c2->id});
    EXPECT_EQ(rt->count<recorder>(), 1);
    EXPECT_TRUE(rt->activate_id(r1->id));
    EXPECT_EQ(rt->collision_point(105, 5, rt->type<recorder>(), false), r1);
    rt->activate_type(rt->type<child>());
    EXPECT_EQ(rt->count<recorder>(), 3);
}

TEST_F(RuntimeTest, MovedInstancesAreFoundWhereTheyAreNow) {
    rt->start(rt->add_room(room("rm_a")));
    auto* a = rt->create<inert>(0, 0);
    a->x = 600;
    a->y = 400;
    EXPECT_EQ(rt->collision_point(605, 405, rt->type<inert>(), false), a);
    EXPECT_EQ(rt->collision_point(5, 5, rt->type<inert>(), false), nullptr);
    a->x = -5000;  // far outside the room still answers
    EXPECT_EQ(rt->collision_point(-4990, 405, rt->type<inert>(), false), a);
}

// A room size far past any room file's (set by code) used to overflow the grid's cell count and index out of
// it; the grid stops at the largest room and everything beyond is still found.
TEST_F(RuntimeTest, AHugeRoomSizeKeepsTheCollisionGridBounded) {
    const int index = rt->add_room(room("rm_huge"));
    rt->set_room_size(index, 4193792, 4193856);
    rt->start(index);
    auto* a = rt->create<inert>(0, 0);
    a->x = 4000000;
    a->y = 4100000;
    EXPECT_EQ(rt->collision_point(4000005, 4100005, rt->type<inert>(), false), a);
    EXPECT_EQ(rt->collision_point(5, 5, rt->type<inert>(), false), nullptr);
}

TEST_F(RuntimeTest, RoomChangeRunsTheSequenceAndKeepsPersistentInstances) {
    RoomData a = room("rm_a", {obj("recorder", 10, 10, {field("tag", 5), text_field("label", "hello")}), obj("keeper", 0, 0)});
    RoomData b = room("rm_b", {obj("recorder", 20, 20, {field("tag", 6)})});
    const int ia = rt->add_room(a), ib = rt->add_room(b);
    rt->set_room_code("rm_a", [](Runtime& r) {
        journal.push_back("code rm_a");
        for (recorder* rec : r.all<recorder>()) rec->tag += 1;
    });
    rt->start(ia);
    EXPECT_EQ(take(), (std::vector<std::string>{"recorder:create tag=0", "code rm_a", "recorder:gamestart",
                                                "recorder:roomstart tag=6 hello"}));
    const InstanceId keeper_id = rt->first<keeper>()->id;
    rt->goto_room(ib);
    EXPECT_EQ(rt->room(), ia) << "the change waits for the end of the frame";
    rt->step();
    auto j = take();
    const std::vector<std::string> tail(j.end() - 3, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"recorder:roomend", "recorder:create tag=0", "recorder:roomstart tag=6 "}));
    EXPECT_EQ(std::count(j.begin(), j.end(), "recorder:destroy"), 0) << "no destroy events at teardown";
    EXPECT_EQ(rt->room(), ib);
    EXPECT_EQ(rt->count<recorder>(), 1);
    ASSERT_NE(rt->first<keeper>(), nullptr);
    EXPECT_EQ(rt->first<keeper>()->id, keeper_id);
}

TEST_F(RuntimeTest, PlacedIdsAreStableAcrossVisitsAndRuntimeIdsNeverRepeat) {
    PlacedObject fixed = obj("recorder", 0, 0);
    fixed.explicit_id = 100210;
    const int ia = rt->add_room(room("rm_a", {obj("recorder", 0, 0), fixed, obj("recorder", 5, 5)}));
    const int ib = rt->add_room(room("rm_b"));
    rt->start(ia);
    auto ids = [&] {
        std::vector<InstanceId> v;
        for (auto* r : rt->all<recorder>()) v.push_back(r->id);
        return v;
    };
    const auto first_visit = ids();
    EXPECT_EQ(first_visit, (std::vector<InstanceId>{100210, placed_id_base, placed_id_base + 2}));
    const InstanceId made = rt->create<recorder>(0, 0)->id;
    rt->goto_room(ib);
    rt->step();
    rt->goto_room(ia);
    rt->step();
    EXPECT_EQ(ids(), first_visit);
    EXPECT_GT(rt->create<recorder>(0, 0)->id, made);
}

TEST_F(RuntimeTest, UnknownFieldIsAnErrorNamingFileAndLine) {
    const int ia = rt->add_room(room("rm_a", {obj("recorder", 0, 0, {field("nosuchfield", 1, 12)})}));
    try {
        rt->start(ia);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "rm_a.room:12: object type recorder has no field nosuchfield");
    }
    const int ib = rt->add_room(room("rm_b", {obj("recorder", 0, 0, {text_field("tag", "abc", 9)})}));
    EXPECT_THROW(rt->start(ib), std::runtime_error);
}

TEST_F(RuntimeTest, InstancesMadeDuringAPhaseWaitForTheNextAndDestroyedOnesAreSkipped) {
    rt->start(rt->add_room(room("rm_a")));
    rt->create<spawner>(0, 0);
    auto* doomed = rt->create<recorder>(300, 300);
    doomed->tag = 99;  // the spawner destroys it in its step, before the recorder's own step
    take();
    rt->step();
    auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "recorder:begin"), 1) << "only the doomed one existed at begin step";
    EXPECT_EQ(std::count(j.begin(), j.end(), "recorder:step"), 0) << "new one waits; destroyed one is skipped";
    EXPECT_EQ(std::count(j.begin(), j.end(), "recorder:destroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "recorder:end"), 1) << "the new one gets the end step";
    rt->step();
    j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "recorder:step"), 1);
}

TEST_F(RuntimeTest, ViewFollowsItsTargetWithinBordersAndTheRoom) {
    RoomData r = room("rm_a", {obj("recorder", 100, 100)});
    r.follow = "recorder";
    r.border_h = 160;
    r.border_v = 96;
    r.view_width = 384;
    r.view_height = 216;
    rt->start(rt->add_room(r));
    EXPECT_EQ(rt->view().x, 0);
    auto* t = rt->first<recorder>();
    t->x = 300;
    rt->step();
    EXPECT_DOUBLE_EQ(rt->view().x, 300 + 160 - 384);
    t->x = 5000;
    rt->step();
    EXPECT_DOUBLE_EQ(rt->view().x, 640 - 384) << "clamped to the room";
}

}  // namespace
}  // namespace tav
