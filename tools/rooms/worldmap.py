#!/usr/bin/env python3
"""Writes src/campaign/rooms/rm_worldmap.room: the world map of world 1 and the start of world 2.

The map is drawn from the list of its nodes and the paths between them below: every path cell is
free, everything else is a wall (the land round the paths and the sea beyond it), so the map
player can only walk the paths. Nodes stand 32 pixels apart on the paths. World 1 is a green
island at the top left, laid out along one winding road from the start to the castle, with side
branches to the prize houses behind locks that a secret exit opens; its last pipe leads far across
the sea to the desert of world 2 at the bottom right, whose road is closed beyond its first level
for now.

    tools/rooms/worldmap.py      writes the room
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ROOM = os.path.join(ROOT, "src", "campaign", "rooms", "rm_worldmap.room")

W, H = 126, 74   # cells of 16 pixels: 2016 x 1184, room round world 2 for the HUD and the buttons


def w1(nx, ny):
    """World 1's grid: nodes at x = 32 nx, y = 32 ny + 16."""
    return nx * 32, ny * 32 + 16


def w2(nx, ny):
    """World 2's grid is offset by half a step sideways: x = 32 nx + 16."""
    return nx * 32 + 16, ny * 32 + 16


NAMES = {
    "rm_beginning": ("the beginning", "le debut", "der anfang"),
    "rm_walljumps": ("wall jumps", "sauts muraux", "wandspruenge"),
    "rm_wetsurprise": ("wet surprise", "surprise mouillee", "nasse ueberraschung"),
    "rm_undergparty": ("underground party", "fete souterraine", "hoehlenparty"),
    "rm_fierygreeting": ("fiery greeting !", "accueuil ardent !", "feurige begruessung !"),
    "rm_hills": ("the hills", "les collines", "die Huegel"),
    "rm_valleyofknowledge": ("valley of knowledge", "vallee du savoir", "tal des wissens"),
    "rm_underthejoy_start": ("under the joy", "sous la joie", "unter dem spass"),
    "rm_airlessness": ("airlessness", "manque d'air", "luftlosigkeit"),
    "rm_thestorybegins": ("the story begins !", "l'histoire commence !", "die geschichte beginnt !"),
    "rm_sandintheeyes": ("sand in the eyes", "sable dans les yeux", "sand in den augen"),
}

# The roads, as lists of points walked in order (each leg straight); every point is a path cell.
ROADS_W1 = [
    # The main road: start, panels 1 to 4, the tower, panels 6 to 9, the castle, the pipe across the sea.
    [w1(2, 4), w1(4, 4), w1(7, 4), w1(7, 7), w1(10, 7), w1(13, 7), w1(13, 10), w1(13, 12), w1(16, 12), w1(19, 12),
     w1(19, 9), w1(22, 9), w1(24, 9), w1(24, 10), w1(30, 10)],
    # Behind the locks: the prize houses, and a shortcut under the pipe to the third pipe.
    [w1(4, 4), w1(4, 2)],
    [w1(10, 7), w1(10, 9)],
    [w1(13, 10), w1(15, 10)],
    [w1(30, 10), w1(30, 13)],
    # Side roads to the nodes played once: the roulette past the second level, a map enemy down from the
    # eighth, the red palace up from the ninth.
    [w1(7, 4), w1(9, 4)],
    [w1(19, 12), w1(19, 14)],
    [w1(19, 9), w1(19, 7)],
]
ROADS_W2 = [
    [w2(58, 33), w2(55, 33), w2(53, 33), w2(53, 31), w2(51, 31)],
    [w2(55, 33), w2(55, 31), w2(55, 29)],
]

# Nodes: type, position, fields, id. The ids are saved with the map's state, so they never change.
def nodes():
    out = []

    def panel(kind, pos, room, numb=None, ident=0):
        en, fr, de = NAMES[room]
        fields = []
        if numb is not None:
            fields.append(f"levelnumb={numb}")
        fields += [f'levelname="{en}"', f'levelname_fr="{fr}"', f'levelname_de="{de}"', f"myroom={room}"]
        out.append((kind, pos, fields, ident))

    out.append(("start", w1(2, 4), [], 301000))
    panel("levelpanel", w1(4, 4), "rm_beginning", 1, 301001)
    panel("levelpanel", w1(7, 4), "rm_walljumps", 2, 301002)
    panel("levelpanel", w1(7, 7), "rm_wetsurprise", 3, 301003)
    panel("levelpanel", w1(10, 7), "rm_undergparty", 4, 301004)
    panel("leveltower", w1(13, 7), "rm_fierygreeting", None, 301005)
    panel("levelpanel", w1(13, 10), "rm_hills", 6, 301006)
    panel("levelpanel", w1(16, 12), "rm_valleyofknowledge", 7, 301007)
    panel("levelpanel", w1(19, 12), "rm_underthejoy_start", 8, 301008)
    panel("levelpanel", w1(19, 9), "rm_airlessness", 9, 301009)
    panel("levelcastle", w1(22, 9), "rm_thestorybegins", None, 301010)
    panel("levelpanel", w2(55, 33), "rm_sandintheeyes", 1, 302001)
    out.append(("mushhouse", w1(4, 2), ["powerup0=5", "powerup1=8", "powerup2=4"], 301101))
    out.append(("mushhouse", w1(10, 9), ["powerup0=3", "powerup1=2", "powerup2=4"], 301102))
    out.append(("mushhouse", w1(15, 10), ["powerup0=2", "powerup1=8", "powerup2=4"], 301103))
    out.append(("mappipe", w1(30, 10), ["pipetype=0", "destx=1872", "desty=1072"], 301201))
    out.append(("mappipe", w2(58, 33), ["pipetype=1", "destx=960", "desty=336"], 302201))
    out.append(("mappipe", w1(30, 13), ["pipetype=0", "destx=0", "desty=0"], 301202))
    out.append(("roulettelevel", w1(9, 4), [], 301401))
    out.append(("mapkesp", w1(19, 14), [], 301501))
    out.append(("palace_red", w1(19, 7), [], 301601))
    # World 2's palace stands at the bend of its road, before the closed path.
    out.append(("palace_green", w2(53, 31), [], 302601))
    return out


# Locks stand on the path cell between a node and the branch behind it.
LOCKS = [
    ((w1(4, 4)[0], w1(4, 4)[1] - 16), [], 301301),      # above the beginning: its secret exit opens it
    ((w1(10, 4)[0] + 0, w1(10, 7)[1] + 16), [], 301302),  # below underground party
    ((w1(13, 10)[0] + 16, w1(13, 10)[1]), [], 301303),   # right of the hills
    ((w1(30, 10)[0], w1(30, 10)[1] + 16), ["openabove=1"], 301304),   # under the pipe: opens on arrival
]
MARKERS = [
    ("worldchanger", w1(30, 10), ["world=1"]),
    ("worldchanger", w2(58, 33), ["world=2"]),
    # A save spot right after the first level, so a new player can keep his first win.
    ("saver", w1(4, 4), []),
    ("saver", w1(13, 7), []),
    ("saver", w1(22, 9), []),
    ("comingsoon", (w2(51, 31)[0] + 16, w2(51, 31)[1]), []),
    ("stop", (w2(55, 29)[0], w2(55, 29)[1] + 16), []),
]


def carve(grid, roads, letter):
    cells = set()
    for road in roads:
        for (ax, ay), (bx, by) in zip(road, road[1:]):
            if ax != bx and ay != by:
                raise SystemExit(f"a leg is straight: {(ax, ay)} to {(bx, by)}")
            steps = max(abs(bx - ax), abs(by - ay)) // 16
            for i in range(steps + 1):
                x = ax + (bx - ax) * i // max(steps, 1)
                y = ay + (by - ay) * i // max(steps, 1)
                cells.add((x // 16, y // 16))
    for (c, r) in cells:
        grid[r][c] = letter
    return cells


def grow(grid, cells, letter, reach):
    """Land round the paths: every sea cell within `reach` cells of a path, rounded at the corners."""
    for r in range(H):
        for c in range(W):
            if grid[r][c] != "w":
                continue
            for (pc, pr) in cells:
                dc, dr = abs(pc - c), abs(pr - r)
                wobble = ((c * 7 + r * 13) % 5 == 0)
                if dc <= reach and dr <= reach and dc + dr <= reach + 1 + (1 if wobble else 0):
                    grid[r][c] = letter
                    break


def main():
    grid = [["w"] * W for _ in range(H)]
    path1 = carve(grid, ROADS_W1, "-")
    path2 = carve(grid, ROADS_W2, "=")
    grow(grid, path1, "#", 3)
    grow(grid, path2, "s", 3)
    # Scenery on land well away from the paths.
    decor = []
    for r in range(H):
        for c in range(W):
            land = grid[r][c]
            if land not in "#s" or (c * 31 + r * 17) % 7 != 0:
                continue
            near = min((abs(pc - c) + abs(pr - r) for (pc, pr) in (path1 if land == "#" else path2)), default=99)
            if near < 2:
                continue
            if land == "#":
                decor.append(("spr_maptree" if (c + r) % 3 else "spr_maphill", c * 16, r * 16))
            else:
                decor.append(("spr_mapcactus", c * 16, r * 16))

    out = ["// The world map: world 1's island and the start of world 2 across the sea.",
           "// Generated by tools/rooms/worldmap.py; edit the generator, not this file.",
           "// Paths are the free cells; the land round them and the sea are walls. Nodes stand 32 pixels",
           "// apart on the paths; the map's sea glitters through three pictures in turn.",
           "room rm_worldmap",
           f"size {W * 16} {H * 16}",
           "view 384 216 follow mappimo border 176 92",
           "background 17",
           "legend",
           "  w solid",
           "  # solid mapland+mappath",
           "  s solid mapsand+mapsandpath",
           "  - - mappath",
           "  = - mapsandpath",
           "map"]
    out += ["".join(row).rstrip() for row in grid]
    out.append("objects")
    out.append("  bganimator 0 0 anibg=17,18,19,18")
    for (name, x, y) in decor:
        out.append(f"  decor {x} {y} sprite_index={name} image_speed=0.05")
    sx, sy = w1(2, 4)
    out.append(f"  mappimo {sx} {sy}")
    for (kind, (x, y), fields, ident) in nodes():
        out.append(f"  {kind} {x} {y}" + "".join(" " + f for f in fields) + f" @{ident}")
    for ((x, y), fields, ident) in LOCKS:
        out.append(f"  lock {x} {y}" + "".join(" " + f for f in fields) + f" @{ident}")
    for (kind, (x, y), fields) in MARKERS:
        out.append(f"  {kind} {x} {y}" + "".join(" " + f for f in fields))
    with open(ROOM, "w") as f:
        f.write("\n".join(out) + "\n")
    print(ROOM)


if __name__ == "__main__":
    main()
