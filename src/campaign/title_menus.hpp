#pragma once
// The title room's five menus, which take one another's place on the same spot: the title menu, the one
// shown when backing out of a submenu, the slot menu, the options menu and the delete menu. They choose a
// save slot and hand over to the world map, or lead to the editor, the button placement or the credits.
#include <array>
#include <string>

#include "core/input_layer.hpp"
#include "platform/keys.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

using MenuTexts = std::array<std::string, 3>;

// The entries of each menu in a language ("fr", "de", anything else English).
MenuTexts title_texts(const std::string& language);
MenuTexts slot_texts(const std::string& language);
MenuTexts options_texts(const std::string& language);

// What every title-room menu shares: three entries chosen with up and down, the mute key, the board and
// the on-screen keys it draws. Jump and "special" are each menu's own.
class titlemenu : public Instance {
public:
    double menu_choice = 0;   // the selected entry, 0..2
    MenuTexts menu;
    double ready = 1;         // jump is heard only while 1
    OnscreenKeys keys;

protected:
    template <class T> static void menu_events(EventTable<T>& e) {
        e.step(&T::step);
        e.draw(&T::draw_menu);
        e.key_pressed(key_letter('N'), &T::mute);
        e.alarm(0, &T::listen);
    }
    // Creation shared by all five: the maps of the last game emptied, the keys, the entries.
    void set_up(const MenuTexts& texts);
    // The slot, options and delete menus are deaf to jump for their first 10 frames.
    void deaf_at_first();
    void step();
    void draw_menu();
    void mute();
    void listen() { ready = 1; }
    void move_selection();
    bool jumped() const;
    bool backed_out() const;
    // This menu's place taken by another.
    template <class T> void replace_by();
    virtual void choose(int) {}
    virtual void back() {}
};

class titlescreen : public titlemenu {
public:
    double fade = 1;          // opacity of the author credit

    static void events(EventTable<titlescreen>& e);

private:
    friend class titlemenu;
    void create();
    void start_fading() { fading_ = true; }
    void start_music();
    void draw_menu();
    void step();
    void choose(int entry) override;

    bool fading_ = false;
};

// The title menu again, met when backing out of a submenu: no ads, no reset, no credit, no music start.
class titlescreenreturn : public titlemenu {
public:
    static void events(EventTable<titlescreenreturn>& e);

private:
    friend class titlemenu;
    void create();
    void choose(int entry) override;
};

class titlescreenplay : public titlemenu {
public:
    static void events(EventTable<titlescreenplay>& e);

private:
    friend class titlemenu;
    void create();
    void choose(int slot) override;
    void back() override;
};

class titlescreenoptions : public titlemenu {
public:
    static void events(EventTable<titlescreenoptions>& e);

private:
    friend class titlemenu;
    void create();
    void choose(int entry) override;
    void back() override;
};

class titlescreendelete : public titlemenu {
public:
    static void events(EventTable<titlescreendelete>& e);

private:
    friend class titlemenu;
    void create();
    void choose(int slot) override;
    void back() override;
};

void register_title_menu_types(Registry& r);

}  // namespace tav
