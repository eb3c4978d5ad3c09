#!/usr/bin/env python3
"""Draws the player, Tavisco, in all seventeen forms and every pose of the sprite table.

Every big form is one shared body rig per pose (tools/art/rig.py: head, chest, arms, legs as
shaded parts placed by joint points) dressed in the form's colours and its costume layers
(hoods, caps, ears, tail, wings, shell). The small form is drawn by hand, pose by pose, in the
same role letters and colours. Run it, then look at out/preview/player_sheet.png:

    tools/art/player.py            writes assets/sprites/spr_pimo_*.sprite and spr_inshell
    tools/art/player.py --sheet    also renders the contact sheet (4x)
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from rig import Part, compose  # noqa: E402

W = H = 32          # every player sprite; see GEOMETRY
GEOMETRY = """\
The player's box: 32 x 32 with the origin at the middle of the top (16 0), feet on row 31,
so standing on ground whose top is Y puts the player at y = Y - 32. One width for every
pose and form, so poses line up and mirror about the origin. The small form's art sits in
the lower 16 rows (its mask is the lower 16 rows). The mask here is the sprite's box; the
player collides through its own big and small mask sprites, not through these."""

FORMS = ["small", "big", "fire", "hammer", "leaf", "kordap", "frog", "bomb", "ice", "super",
         "carrot", "ninja", "bee", "shell", "penguin", "propeller", "boomerang"]

# ---------------------------------------------------------------------------------------------
# Colours: material -> (light, mid, dark) palette letters.

BASE = {
    "skin": "stu", "hair": "bdE", "band": "frR", "tunic": "ijz", "trousers": "ebd",
    "boots": "dEE", "hands": "stu", "belly": "ijz", "belt": "dEE",
    "c1": "vlm", "c2": "ymn", "c3": "wvl", "nape": "bdE",
}


def colours(**over):
    c = dict(BASE)
    c.update(over)
    return c


COLOURS = {
    "small": colours(),
    "big": colours(),
    "fire": colours(tunic="wvl", belly="wvl", trousers="frR", band="yoO", belt="rRR"),
    "hammer": colours(tunic="lmn", belly="lmn", trousers="ebd", c1="vlm", belt="nkk",
                      hair="vlm", band="lmn"),
    "leaf": colours(c1="ebd", c2="yoY"),
    "kordap": colours(tunic="bdE", belly="yeb", trousers="bdE", boots="dEE", hands="bdE",
                      hair="bdE", belt="bdE", c1="bdE", c2="yeb", band="edE", nape="bdE"),
    "frog": colours(tunic="agh", belly="yaa", trousers="agh", boots="ghH", hands="agh",
                    hair="agh", belt="agh", c1="agh", c2="yaa", band="ahH", nape="ghH"),
    "bomb": colours(tunic="frR", belly="frR", trousers="mnn", belt="nkk", c1="mnk", c2="yoO",
                    hair="mnn", band="lmn", c3="ebd"),
    "ice": colours(tunic="wcx", belly="wcx", trousers="xzZ", band="cxz", belt="zZZ"),
    "super": colours(tunic="yoY", belly="yoY", trousers="PVD", band="PVD", belt="VDD"),
    "carrot": colours(tunic="oOY", belly="oOY", trousers="agh", band="agh", belt="hHH",
                      c1="wvl", c2="fft"),
    "ninja": colours(tunic="VDD", belly="VDD", trousers="VDD", boots="DkK", hands="VDD",
                     hair="VDD", belt="rRR", c1="VDD", nape="VDD"),
    "bee": colours(tunic="yoY", belly="yoY", trousers="dEE", belt="EEE", c1="Ekk", c2="wcl"),
    "shell": colours(tunic="TAh", belly="TAh", c1="xzZ", c2="wvl", c3="wvl", band="xzZ", belt="hHH"),
    "penguin": colours(tunic="jzZ", belly="wvl", trousers="jzZ", boots="oOY", hands="jzZ",
                       hair="jzZ", belt="jzZ", c1="jzZ", c2="oOY", band="zZZ", nape="jzZ"),
    "propeller": colours(tunic="agh", belly="agh", trousers="wvl", band="oYO", belt="hHH",
                         c1="yoY", c2="frR", hair="yoY"),
    "boomerang": colours(tunic="xzZ", belly="xzZ", trousers="wvl", belt="ZZZ", c1="ebd", c2="frR",
                         hair="ebd", band="frR"),
}
COLOURS["ninja"]["boots"] = "VDD"

# ---------------------------------------------------------------------------------------------
# The big heads, 13 x 12. Hair 456 over the top, nape xyz (hair below the band), band 789,
# skin 123, eyes k and w. Smooth heads are the ones a hood, helmet or cap sits on.

HEAD_SIDE = [
    "...4..4..4...",
    "..4444454444.",
    ".44445555554.",
    ".777777777777",
    "y888888888889",
    "yyz21111wk1..",
    "yyz3211.wk11.",
    "yz33211..k111",
    "yz2321111111.",
    ".z2211111111.",
    "..22211111...",
    "...222222....",
]
HEAD_FRONT = [
    "..4..4.4..4..",
    ".44444444444.",
    "4444455544444",
    "7777777777777",
    "8888888888888",
    "yz211111112zy",
    "yz21k111k12zy",
    "z321k111k123z",
    "z322111112223",
    ".22211111222.",
    "..222111222..",
    "....22222....",
]
HEAD_BACK = [
    "..4..4.4..4..",
    ".44444444444.",
    "4444455544444",
    "7777777777777",
    "8888888888888",
    "xxyyyyyyyyyzz",
    "xyyyyyyyyyyyz",
    "xyyyyyyyyyyyz",
    "yyyyyyyyyyyzz",
    ".yyyyyyyyyzz.",
    "..z2222222z..",
    "...2222222...",
]


def smooth(head):
    """The same head with the spikes combed flat, for hoods and hats."""
    rows = list(head)
    rows[0] = "." * len(rows[0])
    top = rows[1]
    rows[1] = "".join("." if i < 3 or i > len(top) - 3 else "4" for i in range(len(top)))
    return rows


HEADS = {"side": HEAD_SIDE, "front": HEAD_FRONT, "back": HEAD_BACK}

TORSO = {
    "side": [
        ".++++++++.",
        "++++++++bb",
        "++++++bbbb",
        "++++++bbbb",
        "+++++++bb+",
        "PQQQQQQQQR",
        "----------",
        ".--------.",
    ],
    "front": [
        ".++++++++.",
        "+++bbbb+++",
        "+++bbbb+++",
        "+++bbbb+++",
        "++++bb++++",
        "PQQQQQQQQR",
        "----------",
        ".--------.",
    ],
}
TORSO["back"] = [r.replace("b", "+") for r in TORSO["front"]]

# Boots by the foot's attitude, placed from the ankle point; I is the sole.
BOOT = {
    "flat": (-2, 1, ["++++.", "+++++", "IIIII"]),
    "heel": (-2, 0, [".....+", "++++++", "IIIII."]),
    "toe": (-2, 1, ["++++.", "+++++", ".III."]),
    "hang": (-2, 1, ["++++.", "+++++", "..III"]),
    "front": (-2, 1, ["+++++", "+++++", "IIIII"]),
    "back": (-2, 1, ["+++++", "+++++", "IIIII"]),
    "up": (-2, -3, ["IIII", "++++", "++++", "++++"]),
}


def cm(mat):
    """Stamp letters for auto-shaded pixels of a few materials."""
    return {"+": (mat, None), "-": ("trousers", None), "b": ("belly", None), "h": ("hands", None),
            "t": ("tunic", None), "c": ("c1", None), "d": ("c2", None), "e": ("c3", None),
            "o": ("boots", None)}


def ik(hip, ankle, length, forward=1):
    """The knee (or elbow) between two joints of a limb `length` long, bent toward `forward`."""
    (hx, hy), (ax, ay) = hip, ankle
    dx, dy = ax - hx, ay - hy
    d = (dx * dx + dy * dy) ** 0.5
    if d >= length or d == 0:
        return None
    h = ((length / 2) ** 2 - (d / 2) ** 2) ** 0.5
    mx, my = hx + dx / 2, hy + dy / 2
    nx, ny = -dy / d, dx / d
    if nx * forward < 0:
        nx, ny = -nx, -ny
    return (round(mx + nx * h), round(my + ny * h))


# ---------------------------------------------------------------------------------------------
# The body rig. A skeleton is a dict:
#   view   side | front | back          head   (x, y) top-left of the 13 x 12 head
#   torso  (x, y) of the 10 x 8 chest stamp, or ("line", hip, neck, width) for a bent body
#   legs   [back, front], each (points hip [knee] ankle, foot)
#   arms   [back, front], each points shoulder [elbow] hand
#   order  drawing order of "arm0 leg0 torso leg1 head arm1"
#   tail, bandtails, wings: how the costume pieces sit in this pose
# Points are pixels; arms are 3 wide, so a joint is the arm's middle pixel; legs are 4 wide, centred
# on the joint's pixel corner, so two legs a stride apart leave a gap between them.

LEG_W, ARM_W = 4, 3
SIDE_ORDER = ["arm0", "leg0", "torso", "leg1", "head", "arm1"]
FRONT_ORDER = ["leg0", "leg1", "torso", "arm0", "arm1", "head"]
BACK_ORDER = ["leg0", "leg1", "torso", "head", "arm0", "arm1"]


def fy(y):
    """Room above the head for ears and caps: the upper body sits 2 rows lower than the
    skeletons are written, and the legs are squeezed to keep the feet on row 30."""
    return y + 2 if y <= 21 else round(23 + (y - 21) * 0.8)


def fit(pts):
    return [(x, fy(y)) for (x, y) in pts]


def leg_part(pts, foot):
    pts = fit(pts)
    p = Part(name="leg")
    if len(pts) == 2:
        k = ik(pts[0], pts[1], 7.0, forward=1)
        if k:
            pts = [pts[0], k, pts[1]]
    p.limb(pts, LEG_W, "trousers")
    ax, ay = pts[-1]
    dx, dy, rows = BOOT[foot]
    p.stamp(rows, ax + dx, ay + dy, mat="boots", cmap={"+": ("boots", None)})
    return p


def arm_part(pts):
    pts = fit(pts)
    p = Part(name="arm")
    if len(pts) == 2:
        k = ik(pts[0], pts[1], 7.5, forward=-1)
        if k:
            pts = [pts[0], k, pts[1]]
    p.limb(pts, ARM_W, "tunic")
    hx, hy = pts[-1]
    p.blob(hx + 0.5, hy + 0.5, 1.75, 1.75, "hands")
    return p


def torso_part(sk):
    t = sk["torso"]
    p = Part(name="torso")
    if t[0] == "line":
        _, hip, neck, w = t
        p.limb(fit([hip, neck]), w, "tunic")
        return p
    tx, ty = t[0], fy(t[1])
    rows = sk.get("torso_rows") or TORSO[sk["view"]]
    p.stamp(rows, tx, ty, cmap=cm("tunic") | {"P": ("belt", 0), "Q": ("belt", 1), "R": ("belt", 2)})
    return p


def bob(sk, dx=0, dy=0):
    """The upper body moved by (dx, dy): head, chest, shoulders and hips; feet stay put."""
    out = dict(sk)
    out["head"] = (sk["head"][0] + dx, sk["head"][1] + dy)
    if sk["torso"][0] != "line":
        out["torso"] = (sk["torso"][0] + dx, sk["torso"][1] + dy)
    out["legs"] = [([(p[0][0] + dx, p[0][1] + dy)] + list(p[1:]), f) for (p, f) in
                   [(list(l[0]), l[1]) for l in sk["legs"]]]
    out["arms"] = [[(a[0][0] + dx, a[0][1] + dy)] + list(a[1:]) for a in sk["arms"]]
    return out


def sk(view="side", head=(9, 2), torso=(11, 14), legs=None, arms=None, **kw):
    d = dict(view=view, head=head, torso=torso, legs=legs, arms=arms)
    d.update(kw)
    return d


STAND_LEGS = [([(13, 21), (13, 26)], "flat"), ([(18, 21), (18, 26)], "flat")]
STAND_ARMS = [[(12, 15), (11, 18), (11, 20)], [(18, 15), (19, 18), (19, 20)]]
FRONT_LEGS = [([(13, 21), (13, 26)], "front"), ([(18, 21), (18, 26)], "front")]
FRONT_ARMS = [[(11, 15), (10, 18), (10, 20)], [(20, 15), (21, 18), (21, 20)]]

STAND = sk(legs=STAND_LEGS, arms=STAND_ARMS)
WALK1_LEGS = [([(13, 21), (10, 26)], "toe"), ([(18, 21), (21, 26)], "flat")]
WALK2_LEGS = [([(13, 20), (16, 23), (14, 25)], "toe"), ([(18, 20), (17, 26)], "flat")]
WALK3_LEGS = [([(13, 21), (19, 26)], "flat"), ([(18, 21), (13, 26)], "toe")]


def walk_frames():
    """Six frames: standing (which is also the second passing pose), then contact, down and passing
    on one foot, contact and down on the other. The arms swing against the legs: the near arm
    forward when the far leg leads."""
    return [
        STAND,
        sk(legs=WALK1_LEGS, arms=[[(12, 15), (15, 18), (18, 19)], [(18, 15), (16, 18), (14, 19)]]),
        bob(sk(legs=[([(13, 21), (11, 23), (10, 26)], "toe"), ([(18, 21), (20, 23), (20, 26)], "flat")],
               arms=[[(12, 15), (14, 18), (17, 20)], [(18, 15), (17, 18), (15, 20)]]), 0, 1),
        bob(sk(legs=WALK2_LEGS, arms=[[(12, 15), (12, 18), (13, 20)], [(18, 15), (18, 18), (19, 20)]]), 0, -1),
        sk(legs=WALK3_LEGS, arms=[[(12, 15), (11, 18), (10, 20)], [(18, 15), (21, 17), (24, 17)]]),
        bob(sk(legs=[([(13, 21), (17, 23), (18, 26)], "flat"), ([(18, 21), (15, 23), (13, 26)], "toe")],
               arms=[[(12, 15), (11, 18), (11, 20)], [(18, 15), (21, 18), (23, 19)]]), 0, 1),
    ]


def run_frames():
    """Four frames leaning into the run: the head and chest pushed forward over the leading foot,
    the arms pumping bent at the elbow, the band's tails flying."""
    lean = dict(head=(11, 3), torso=(12, 14), bandtails="fly")
    return [
        sk(legs=[([(14, 21), (10, 24), (7, 25)], "toe"), ([(19, 21), (23, 23), (24, 26)], "flat")],
           arms=[[(13, 15), (16, 18), (19, 15)], [(19, 15), (16, 18), (13, 16)]], **lean),
        bob(sk(legs=[([(14, 21), (19, 22), (16, 25)], "toe"), ([(19, 21), (19, 26)], "flat")],
               arms=[[(13, 15), (15, 18), (17, 16)], [(19, 15), (19, 18), (21, 16)]], **lean), 0, -1),
        sk(legs=[([(14, 21), (19, 23), (22, 26)], "flat"), ([(19, 21), (14, 24), (11, 25)], "toe")],
           arms=[[(13, 15), (10, 18), (8, 16)], [(19, 15), (23, 17), (25, 14)]], **lean),
        bob(sk(legs=[([(14, 21), (11, 23), (9, 25)], "toe"), ([(19, 21), (23, 22), (22, 25)], "toe")],
               arms=[[(13, 15), (12, 18), (11, 16)], [(19, 15), (21, 18), (23, 16)]], **lean), 0, -1),
    ]


JUMP = bob(sk(legs=[([(13, 21), (12, 25), (11, 27)], "hang"), ([(18, 21), (22, 22), (21, 25)], "toe")],
              arms=[[(12, 15), (9, 17), (8, 19)], [(18, 15), (21, 11), (21, 7)]], bandtails="fly"), 0, -1)
RUNJUMP = bob(sk(legs=[([(13, 21), (10, 23), (7, 25)], "toe"), ([(18, 21), (22, 22), (24, 25)], "toe")],
                 arms=[[(12, 15), (8, 14), (5, 13)], [(18, 15), (22, 14), (26, 12)]], head=(10, 2),
                 bandtails="fly"), 0, -1)
SKID = sk(head=(8, 3), torso=(10, 14), bandtails="fly",
          legs=[([(13, 21), (15, 24), (15, 26)], "flat"), ([(17, 21), (12, 24), (9, 26)], "heel")],
          arms=[[(11, 15), (8, 13), (6, 11)], [(17, 15), (21, 13), (23, 10)]])


def climb_frames():
    base = dict(view="back", order=BACK_ORDER)
    return [
        sk(legs=[([(13, 21), (13, 26)], "back"), ([(18, 21), (18, 24)], "back")],
           arms=[[(12, 15), (10, 12), (10, 7)], [(19, 15), (21, 14), (21, 11)]], **base),
        sk(legs=[([(13, 21), (13, 24)], "back"), ([(18, 21), (18, 26)], "back")],
           arms=[[(12, 15), (10, 14), (10, 11)], [(19, 15), (21, 12), (21, 7)]], **base),
    ]


def swim_frames():
    return [
        sk(head=(10, 4), torso=(11, 15), bandtails="fly",
           legs=[([(13, 22), (10, 25), (7, 26)], "toe"), ([(18, 22), (15, 26), (12, 28)], "toe")],
           arms=[[(12, 16), (9, 19), (8, 21)], [(18, 16), (22, 16), (25, 15)]]),
        sk(head=(10, 4), torso=(11, 15), bandtails="fly",
           legs=[([(13, 22), (12, 26)], "hang"), ([(18, 22), (17, 27)], "hang")],
           arms=[[(12, 16), (14, 20), (15, 22)], [(18, 16), (20, 19), (21, 22)]]),
    ]


def hold_frames(arms):
    legs = [STAND_LEGS, WALK1_LEGS, WALK3_LEGS]
    return [sk(legs=l, arms=arms) for l in legs]


HOLD_ARMS = [[(12, 15), (17, 17), (22, 17)], [(18, 15), (21, 18), (24, 17)]]
CARRY_ARMS = [[(12, 15), (9, 13), (8, 9)], [(18, 15), (21, 13), (22, 9)]]

DUCK_TORSO = [
    ".++++++++.",
    "+++++++bbb",
    "++++++bbbb",
    "PQQQQQQQQR",
    "----------",
    "-----------",
]
DUCK = sk(head=(9, 11), torso=(11, 22), torso_rows=DUCK_TORSO,
          legs=[([(13, 26), (13, 26)], "flat"), ([(18, 26), (18, 26)], "flat")],
          arms=[[(12, 23), (13, 26), (14, 26)], [(18, 23), (20, 25), (21, 26)]])
GOAL = sk(legs=[([(13, 21), (14, 26)], "hang"), ([(18, 21), (22, 23), (21, 26)], "toe")],
          arms=[[(12, 15), (17, 12), (22, 9)], [(18, 15), (21, 15), (23, 13)]])
FRONT = sk(view="front", legs=FRONT_LEGS, arms=FRONT_ARMS, order=FRONT_ORDER)
BACK = sk(view="back", legs=FRONT_LEGS, arms=FRONT_ARMS, order=BACK_ORDER)


def shoot_frames():
    legs = [([(13, 21), (11, 26)], "flat"), ([(18, 21), (20, 26)], "flat")]
    return [
        sk(legs=legs, arms=[[(12, 15), (10, 18), (9, 20)], [(18, 15), (22, 15), (26, 14)]]),
        sk(legs=legs, arms=[[(12, 15), (10, 17), (9, 19)], [(18, 15), (22, 17), (25, 19)]]),
    ]


SLIDE = sk(head=(8, 9), torso=("line", (13, 26), (12, 21), 9), bandtails="fly",
           legs=[([(12, 26), (17, 27), (21, 27)], "flat"), ([(15, 26), (20, 26), (24, 26)], "flat")],
           arms=[[(10, 22), (8, 25), (7, 27)], [(15, 22), (19, 22), (22, 20)]])
KICK = sk(legs=[([(13, 21), (12, 26)], "flat"), ([(18, 21), (22, 22), (25, 21)], "toe")],
          arms=[[(12, 15), (16, 13), (19, 12)], [(18, 15), (15, 18), (13, 19)]], head=(8, 2))
RIDE = sk(legs=[([(13, 21), (17, 22), (17, 26)], "flat"), ([(18, 21), (22, 22), (22, 26)], "flat")],
          arms=[[(12, 15), (16, 18), (20, 18)], [(18, 15), (21, 18), (24, 18)]])
PULL = sk(head=(12, 6), torso=("line", (15, 22), (17, 17), 9),
          legs=[([(13, 22), (10, 26)], "flat"), ([(17, 22), (20, 26)], "flat")],
          arms=[[(14, 18), (19, 22), (21, 25)], [(18, 18), (21, 22), (23, 25)]])


def ninja_wallclimb_frames():
    return [
        sk(legs=[([(13, 21), (17, 25), (21, 27)], "toe"), ([(18, 21), (22, 22), (22, 25)], "toe")],
           arms=[[(12, 15), (17, 14), (22, 13)], [(18, 15), (21, 12), (23, 9)]], head=(9, 3)),
        sk(legs=[([(13, 21), (17, 23), (21, 24)], "toe"), ([(18, 21), (22, 24), (22, 27)], "toe")],
           arms=[[(12, 15), (17, 12), (22, 10)], [(18, 15), (21, 14), (23, 12)]], head=(9, 3)),
    ]


HOVER = bob(sk(legs=[([(13, 21), (12, 26)], "hang"), ([(18, 21), (19, 25), (19, 27)], "hang")],
               arms=[[(12, 15), (9, 17), (7, 18)], [(18, 15), (22, 17), (24, 18)]]), 0, -1)


def wag_frames():
    """The leaf and kordap jump: frame 0 plain, 1..3 the tail wag (1 low, 3 high)."""
    arms = {1: [[(12, 15), (8, 18), (6, 20)], [(18, 15), (22, 18), (24, 20)]],
            2: [[(12, 15), (8, 16), (6, 16)], [(18, 15), (22, 16), (25, 16)]],
            3: [[(12, 15), (8, 13), (6, 11)], [(18, 15), (22, 13), (24, 11)]]}
    out = [dict(JUMP, tail="out")]
    for i, t in ((1, "down"), (2, "mid"), (3, "up")):
        out.append(dict(JUMP, tail=t, arms=[[(a[0][0], a[0][1] - 1)] + a[1:] for a in arms[i]]))
    return out


def free_swim(direction):
    """The frog's and penguin's free swimming: sideways (0), up (1) and down (2), two strokes."""
    if direction == 0:
        return [
            sk(head=(16, 11), torso=("line", (9, 22), (16, 21), 9),
               legs=[([(9, 22), (5, 20), (2, 19)], "toe"), ([(9, 24), (5, 26), (2, 27)], "toe")],
               arms=[[(14, 21), (10, 25), (8, 27)], [(16, 22), (21, 24), (25, 24)]]),
            sk(head=(16, 11), torso=("line", (9, 22), (16, 21), 9),
               legs=[([(9, 22), (6, 19), (5, 22)], "toe"), ([(9, 24), (6, 27), (4, 25)], "toe")],
               arms=[[(14, 21), (18, 18), (22, 17)], [(16, 22), (22, 20), (26, 20)]]),
        ]
    if direction == 1:
        return [
            sk(legs=[([(13, 21), (11, 25), (10, 28)], "hang"), ([(18, 21), (20, 25), (21, 28)], "hang")],
               arms=[[(12, 15), (9, 11), (9, 7)], [(18, 15), (21, 11), (22, 7)]], head=(9, 3)),
            sk(legs=[([(13, 21), (14, 24), (13, 27)], "hang"), ([(18, 21), (17, 24), (18, 27)], "hang")],
               arms=[[(12, 15), (8, 16), (6, 19)], [(18, 15), (23, 16), (25, 19)]], head=(9, 3)),
        ]
    return [
        sk(head=(14, 14), torso=("line", (11, 17), (16, 24), 9),
           legs=[([(11, 16), (8, 12), (6, 9)], "toe"), ([(13, 15), (12, 11), (12, 8)], "toe")],
           arms=[[(13, 20), (17, 25), (20, 28)], [(16, 21), (21, 25), (24, 27)]]),
        sk(head=(14, 14), torso=("line", (11, 17), (16, 24), 9),
           legs=[([(11, 16), (7, 14), (5, 11)], "toe"), ([(13, 15), (13, 12), (15, 10)], "toe")],
           arms=[[(13, 20), (11, 24), (9, 26)], [(16, 21), (19, 25), (19, 28)]]),
    ]


BELLY_SLIDE = [
    DUCK,
    sk(head=(15, 9), torso=("line", (11, 24), (16, 19), 9),
       legs=[([(11, 24), (7, 26), (4, 27)], "toe"), ([(12, 25), (8, 28), (5, 28)], "toe")],
       arms=[[(14, 20), (10, 22), (7, 23)], [(16, 21), (12, 24), (9, 25)]]),
    sk(head=(17, 15), torso=("line", (8, 25), (17, 25), 9),
       legs=[([(8, 25), (4, 26), (1, 26)], "toe"), ([(8, 27), (4, 28), (1, 28)], "toe")],
       arms=[[(15, 24), (11, 26), (8, 26)], [(16, 26), (12, 28), (9, 28)]]),
]

# ---------------------------------------------------------------------------------------------
# Costumes. Each piece is a Part placed from the head's top-left (hx, hy) or the body.

HATTED = {"hammer", "kordap", "frog", "bomb", "ninja", "penguin", "propeller", "boomerang"}
BANDED = {"big", "fire", "leaf", "ice", "super", "carrot", "ninja", "bee", "shell", "small"}
TAILED = {"leaf", "kordap"}


def pair(view, hx, make):
    """A pair of head pieces: (left, right) column offsets by view, drawn by make(x, mirror)."""
    if view == "side":
        return [make(hx + 3, False), make(hx + 7, False)]
    return [make(hx + 1, False), make(hx + 8, True)]


def pointed_ears(view, hx, hy, big=True):
    rows = ["+...", "++..", "+d+.", "+dd+"] if view != "back" else ["+...", "++..", "+++.", "++++"]
    return [Part(name="ear").stamp(rows, x, hy - 3, mat="c1", flip=m, cmap=cm("c1"))
            for x, m in ((p[0], p[1]) for p in _pos(view, hx))]


def _pos(view, hx):
    if view == "side":
        return [(hx + 2, False), (hx + 6, False)]
    return [(hx + 1, False), (hx + 8, True)]


def round_ears(view, hx, hy):
    xs = [hx + 3.5, hx + 8.5] if view == "side" else [hx + 2.5, hx + 10.5]
    out = []
    for x in xs:
        p = Part(name="ear").blob(x, hy + 1.0, 2.6, 2.4, "c1")
        if view != "back":
            p.put(int(x), int(hy + 1), "c2", 1)
            p.put(int(x) - 1, int(hy + 1), "c2", 0)
        out.append(p)
    return out


def bunny_ears(view, hx, hy, flap=0):
    # Long ears laid back over the head; floating flaps them up and down.
    tips = {0: [(-8, -2), (-7, -3)], 1: [(-6, -3), (-4, -4)], 2: [(-9, 0), (-8, -1)],
            3: [(-8, 3), (-7, 2)]}[flap]
    bases = [(hx + 3, hy + 1), (hx + 6, hy + 1)] if view == "side" else [(hx + 3, hy + 1), (hx + 9, hy + 1)]
    out = []
    for i, (bx, by) in enumerate(bases):
        tx, ty = tips[i]
        if view != "side":
            tx = [-4, -3, -6, -6][flap] * (1 if i == 0 else -1)
            ty = [-3, -4, -1, 2][flap]
        p = Part(name="ear").limb([(bx, by), (bx + tx, by + ty)], 3, "c1")
        if view != "back":
            inner = Part().limb([(bx, by - 1), (bx + tx, by + ty + 1)], 1, "c2")
            for k in inner.px:
                if k in p.px:
                    p.put(k[0], k[1], "c2", 1)
        out.append(p)
    return out


def frog_eyes(view, hx, hy):
    xs = [hx + 5.5, hx + 10.0] if view == "side" else [hx + 3.5, hx + 9.5]
    out = []
    for i, x in enumerate(xs):
        p = Part(name="eye").blob(x, hy + 0.5, 2.3, 2.3, "c3")
        if view != "back":
            px = int(x) + (1 if view == "side" else (1 if i else 0))
            p.fixed(px, int(hy + 0.5), "k")
            p.fixed(px, int(hy + 0.5) + 1, "k")
        out.append(p)
    return out


def antennae(view, hx, hy):
    if view == "side":
        lines = [((hx + 5, hy + 1), (hx + 3, hy - 2)), ((hx + 9, hy + 1), (hx + 10, hy - 2))]
    else:
        lines = [((hx + 4, hy + 1), (hx + 2, hy - 2)), ((hx + 8, hy + 1), (hx + 10, hy - 2))]
    out = []
    for a, b in lines:
        p = Part(name="antenna").limb([a, b], 1, "c1")
        p.blob(b[0] + 0.5, b[1] + 0.5, 1.3, 1.3, "c1")
        out.append(p)
    return out


def propeller(view, hx, hy, blade=0):
    cx = hx + 6
    p = Part(name="propeller")
    p.put(cx, hy, "c2", 1)
    p.put(cx, hy - 1, "c2", 2)
    half = [6, 3, 0, 3][blade % 4]
    for x in range(cx - half, cx + half + 1):
        p.put(x, hy - 2, "c2", None)
    p.put(cx, hy - 2, "c2", 2)
    if half >= 3:
        p.put(cx - half, hy - 2, "c3", 0)
        p.put(cx + half, hy - 2, "c3", 0)
    return [p]


def fuse(view, hx, hy):
    b = (hx + 9, hy - 1) if view == "side" else (hx + 7, hy - 1)
    p = Part(name="fuse").limb([(hx + 6 + (1 if view == "side" else 0), hy + 1), b], 1, "c3")
    s = Part(name="spark").blob(b[0] + 0.5, b[1] - 0.5, 1.5, 1.5, "c2")
    s.fixed(b[0], b[1] - 1, "w")
    return [p, s]


def brim(view, hx, hy):
    p = Part(name="brim")
    lo, hi = (hx - 2, hx + 14) if view == "side" else (hx - 2, hx + 14)
    for x in range(lo, hi + 1):
        p.put(x, hy + 4, "c1", None)
    for x in range(lo + 1, hi):
        p.put(x, hy + 3, "c1", None)
    if view == "side":
        p.put(lo, hy + 2, "c1", None)       # the brim's back turned up
        p.put(lo, hy + 3, "c1", None)
    return [p]


def beak(view, hx, hy):
    if view == "side":
        rows, x = ["++++.", "+++++", ".++.."], hx + 9
    elif view == "front":
        rows, x = [".+++++.", "+++++++", "..+++.."], hx + 3
    else:
        return []
    return [Part(name="beak").stamp(rows, x, hy + 3, mat="c2", cmap=cm("c2"))]


def band_tails(view, hx, hy, how="hang"):
    if view == "side":
        if how == "fly":
            return [Part(name="tails").stamp(["++++", ".++++", "...++"], hx - 4, hy + 3, mat="band",
                                             cmap=cm("band"))]
        return [Part(name="tails").stamp(["++", "++", "+.", "++"], hx - 1, hy + 4, mat="band", cmap=cm("band"))]
    if view == "back":
        return [Part(name="tails").stamp(["++", "++", ".+"], hx + 6, hy + 5, mat="band", cmap=cm("band"))]
    return []


def body_torso(sk_):
    t = sk_["torso"]
    if t[0] == "line":
        return ("line", (t[1][0], fy(t[1][1])), (t[2][0], fy(t[2][1])), t[3])
    return (t[0], fy(t[1]))


def tail_part(sk_, form, how):
    view = sk_["view"]
    t = body_torso(sk_)
    if t[0] == "line":
        ax, ay = t[1]
    elif view == "side":
        ax, ay = t[0] + 1, t[1] + 6
    else:
        ax, ay = t[0] + 5, t[1] + 6
    vec = {"down": (-4, 5), "out": (-7, 0), "mid": (-6, 3), "up": (-5, -5), "right": (7, 0),
           "centre": (0, 3)}[how]
    if view == "front" and how not in ("right", "centre"):
        ax, vec = t[0] + 9, (6, 2)
    tip = (ax + vec[0], ay + vec[1])
    p = Part(name="tail")
    big = form == "kordap"
    p.limb([(ax, ay), tip], 3 if not big else 4, "c1")
    p.blob(tip[0] + 0.5, tip[1] + 0.5, 2.4 if not big else 2.9, 2.2 if not big else 2.7, "c1")
    # Bands toward the tip: the leaf's tail is tipped, the kordap's ringed.
    L = max(1.0, (vec[0] ** 2 + vec[1] ** 2) ** 0.5)
    for (x, y) in list(p.px):
        d = ((x + 0.5 - ax - 0.5) * vec[0] + (y + 0.5 - ay - 0.5) * vec[1]) / L
        if big and int(d) % 4 == 2 and d > 1:
            p.put(x, y, "c2", None)
        if not big and d > L - 0.5:
            p.put(x, y, "c2", None)
    return p


def wings(sk_, flap=0):
    t = body_torso(sk_)
    if t[0] == "line":
        bx, by = t[2][0] - 2, t[2][1] - 1
    else:
        bx, by = t[0] + 1, t[1] + 1
    if sk_["view"] != "side":
        bx, by = t[0] + 5, t[1] + 1
    up = [0, -2, 0, 1][flap % 4]
    big = Part(name="wing").blob(bx - 2.5, by - 1.5 + up, 3.6, 2.2, "c2")
    small = Part(name="wing").blob(bx - 1.5, by + 2.0 + up // 2, 2.6, 1.6, "c2")
    if sk_["view"] != "side":
        return [big, big.mirrored(2 * bx + 0), small, small.mirrored(2 * bx)]
    return [big, small]


def shell_part(sk_):
    t = body_torso(sk_)
    view = sk_["view"]
    if t[0] == "line":
        (hx_, hy_), (nx, ny) = t[1], t[2]
        cx, cy, rx, ry = (hx_ + nx) / 2 - 1, (hy_ + ny) / 2 - 2, 5.0, 4.0
    elif view == "side":
        cx, cy, rx, ry = t[0] + 0.5, t[1] + 4.0, 4.6, 5.4
    else:
        cx, cy, rx, ry = t[0] + 5.0, t[1] + 4.0, 6.3, 5.2
    p = Part(name="shell").blob(cx, cy, rx, ry, "c1")
    ys = [y for (_, y) in p.px]
    for (x, y) in list(p.px):
        if y == max(ys) or (view == "side" and (x + 1, y) not in p.px and y > cy):
            p.put(x, y, "c2", None)
    if view == "back":
        for (x, y) in list(p.px):
            if abs(x + 0.5 - cx) < 1.2 and y < cy + 2:
                p.put(x, y, "c3", None)
    return p


# ---------------------------------------------------------------------------------------------
# Dressing a skeleton in a form.

def head_part(sk_, form):
    view = sk_["view"]
    rows = HEADS[view]
    if form in HATTED:
        rows = smooth(rows)
    hx, hy = sk_["head"][0], fy(sk_["head"][1])
    p = Part(name="head").stamp(rows, hx, hy)
    if form == "ninja":
        # The mask leaves only the eyes' band of the face open.
        p.recolour(lambda x, y, m, s: ("c1", None) if m == "skin" and y >= hy + 8 else None)
    if form == "hammer":
        for x in range(hx + 11, hx + 14 if view == "side" else hx + 13):
            if view == "side":
                p.put(x, hy + 4, "band", None)
    return p


def figure(sk_, form, flap=0, blade=0, rows_only=True):
    view = sk_["view"]
    hx, hy = sk_["head"][0], fy(sk_["head"][1])
    parts = {"arm0": arm_part(sk_["arms"][0]), "arm1": arm_part(sk_["arms"][1]),
             "leg0": leg_part(*sk_["legs"][0]), "leg1": leg_part(*sk_["legs"][1]),
             "torso": torso_part(sk_), "head": head_part(sk_, form)}
    if form == "bee":
        ty = min(y for (_, y) in parts["torso"].px)
        parts["torso"].recolour(lambda x, y, m, s: ("c1", None) if m in ("tunic", "belly") and
                                (y - ty) % 3 == 2 else None)
    order = list(sk_.get("order") or SIDE_ORDER)
    under, behind_head, over_head, after_torso = [], [], [], []
    if form in BANDED:
        behind_head += band_tails(view, hx, hy, sk_.get("bandtails", "hang"))
        if view == "back":
            over_head += behind_head
            behind_head = []
    if form in TAILED:
        how = sk_.get("tail") or ("out" if sk_.get("bandtails") == "fly" else "down")
        if view == "back":
            how = "centre"
        tp = tail_part(sk_, form, how)
        (after_torso if view == "back" else under).append(tp)
    if form == "leaf":
        behind_head += pointed_ears(view, hx, hy)
    if form == "kordap":
        behind_head += round_ears(view, hx, hy)
    if form == "carrot":
        behind_head += bunny_ears(view, hx, hy, flap)
    if form == "frog":
        over_head += frog_eyes(view, hx, hy)
    if form == "bee":
        behind_head += antennae(view, hx, hy)
        w = wings(sk_, flap)
        (after_torso if view == "back" else under).extend(w)
    if form == "propeller":
        over_head += propeller(view, hx, hy, blade)
    if form == "bomb":
        over_head += fuse(view, hx, hy)
    if form == "boomerang":
        over_head += brim(view, hx, hy)
    if form == "penguin":
        over_head += beak(view, hx, hy)
    if form == "shell":
        sp = shell_part(sk_)
        (under if view == "front" else after_torso).append(sp)
    seq = list(under)
    for name in order:
        if name == "head":
            seq += behind_head + [parts["head"]] + over_head
        else:
            seq.append(parts[name])
            if name == "torso":
                seq += after_torso
    rows = compose(seq, W, H, COLOURS[form])
    return rows


# ---------------------------------------------------------------------------------------------
# The small form: the same poses on a smaller body (head 11 x 8, chest 8 x 3, legs 3 wide),
# its art in the lower 16 rows. Its joints are the big pose's, pulled in toward the feet.

SMALL_HEADS = {
    "side": [
        "...4.4..4..",
        ".444445444.",
        "77777777777",
        "y8888888889",
        "yz2111wk11.",
        "yz3211wk111",
        "yz22111111.",
        ".z2221111..",
    ],
    "front": [
        "..4.4.4.4..",
        ".444444444.",
        "77777777777",
        "88888888888",
        "yz1k111k1zy",
        "y21k111k12y",
        "z221111122z",
        ".22222222..",
    ],
    "back": [
        "..4.4.4.4..",
        ".444444444.",
        "77777777777",
        "88888888888",
        "yyyyyyyyyyz",
        "yyyyyyyyyyz",
        "yyyyyyyyyzz",
        "..z22222z..",
    ],
}
SMALL_HEADS["front"][7] = ".222222222."
# The knocked-out face: eyes squeezed shut, mouth open.
SMALL_HEADS["dead"] = SMALL_HEADS["front"][:4] + ["yzkk111kkzy", "y211111112y", "z2211k1122z", ".222222222."]
SMALL_TORSO = {
    "side": ["+++++bb.", "++++bbb+", "PQQQQQQR"],
    "front": [".++bb++.", "+++bb+++", "PQQQQQQR"],
    "back": [".++++++.", "++++++++", "PQQQQQQR"],
}
SMALL_BOOT = {
    "flat": (-1, 1, ["+++.", "IIII"]), "heel": (-1, 0, ["...+", "++++", "III."]),
    "toe": (-1, 1, ["+++", ".I."]), "hang": (-1, 1, ["+++", ".III"]),
    "front": (-1, 1, ["+++", "III"]), "back": (-1, 1, ["+++", "III"]), "up": (-1, -2, ["I+", "I+", "I+"]),
}


def sy(y):
    if y <= 14:
        return 25 - (14 - y) * 0.62
    if y <= 21:
        return 25 + (y - 14) * 2 / 7
    return 27 + (y - 21) / 5


def sp(pt):
    x, y = pt
    return (round(16 + (x - 16) * 0.72), round(sy(y)))


def small_figure(sk_):
    view = sk_["view"]
    hx, hy = sk_["head"]
    shx, shy = hx + 1, max(17, round(17 + (hy - 2) * 0.75))
    parts = {}
    for i in (0, 1):
        pts = [sp(p) for p in sk_["arms"][i]]
        a = Part(name="arm").limb(pts[:-1] + [pts[-1]], 1, "tunic")
        a.blob(pts[-1][0] + 0.5, pts[-1][1] + 0.5, 1.2, 1.2, "hands")
        parts[f"arm{i}"] = a
        lpts, foot = sk_["legs"][i]
        lp = [sp(p) for p in lpts]
        if len(lp) == 3 and lp[1] == lp[2]:
            lp = lp[:2]
        l = Part(name="leg").limb(lp, 3, "trousers")
        dx, dy, rows = SMALL_BOOT[foot]
        l.stamp(rows, lp[-1][0] + dx, lp[-1][1] + dy, mat="boots", cmap={"+": ("boots", None)})
        parts[f"leg{i}"] = l
    t = sk_["torso"]
    tp = Part(name="torso")
    if t[0] == "line":
        tp.limb([sp(t[1]), sp(t[2])], 6, "tunic")
    else:
        tx, ty = t[0] + 1, round(25 + (t[1] - 14) * 0.5)
        tp.stamp(SMALL_TORSO[view], tx, ty, cmap=cm("tunic") | {"P": ("belt", 0), "Q": ("belt", 1),
                                                                 "R": ("belt", 2)})
    parts["torso"] = tp
    parts["head"] = Part(name="head").stamp(SMALL_HEADS[view], shx, shy)
    tails = []
    if view == "side":
        if sk_.get("bandtails") == "fly":
            tails = [Part().stamp(["+++", ".++"], shx - 3, shy + 2, mat="band", cmap=cm("band"))]
        else:
            tails = [Part().stamp(["+", "+", "+"], shx - 1, shy + 3, mat="band", cmap=cm("band"))]
    seq = []
    for name in sk_.get("order") or SIDE_ORDER:
        if name == "head":
            seq += tails
        seq.append(parts[name])
    return compose(seq, W, H, COLOURS["small"])


# ---------------------------------------------------------------------------------------------
# The sprite table: which poses each form has, and their frames.

POSES = ["walk", "jump", "run", "runjump", "skid", "climb", "swim", "swim2", "swim3", "hold",
         "carry", "duck", "goal", "warp", "shoot", "slide", "kick", "ride"]
SHOOTERS = {2, 3, 7, 8, 9, 11, 14, 16}
FREE_SWIMMERS = {6, 14}
WAGGERS = {4, 5}
FLOATERS = {10, 12}


def has_own(form, pose):
    """Whether form `form` has a sprite of its own for `pose` (the rest borrow another's)."""
    if form == 6 and pose in ("run", "runjump", "skid"):
        return False
    if pose in ("swim2", "swim3"):
        return form in FREE_SWIMMERS
    if pose == "duck":
        return form not in (0, 6)
    if pose == "shoot":
        return form in SHOOTERS
    return True


def mirror(rows):
    return [r[::-1] for r in rows]


def turn(draw):
    """Front, side, back, other side: a full turn of the body, as the spin jump shows it."""
    return [draw(FRONT), draw(STAND), draw(BACK), mirror(draw(STAND))]


def skeletons(form, pose):
    """The frames of one pose as (skeleton, flap) pairs, or a list of ready rows."""
    if pose == "walk":
        return walk_frames()
    if pose in ("jump", "runjump"):
        base = JUMP if pose == "jump" else RUNJUMP
        if form in WAGGERS:
            if pose == "jump":
                return wag_frames()
            return [dict(base, tail=t) for t in ("out", "down", "mid", "up")]
        if form in FLOATERS:
            return [(base, f) for f in range(4)]
        return [base]
    if pose == "run":
        return run_frames()
    if pose == "skid":
        return [SKID]
    if pose == "climb":
        return climb_frames()
    if pose == "swim":
        return free_swim(0) if form in FREE_SWIMMERS else swim_frames()
    if pose == "swim2":
        return free_swim(1)
    if pose == "swim3":
        return free_swim(2)
    if pose == "hold":
        return hold_frames(HOLD_ARMS)
    if pose == "carry":
        return hold_frames(CARRY_ARMS)
    if pose == "duck":
        return [DUCK]
    if pose == "goal":
        return [GOAL]
    if pose == "warp":
        return "turn"
    if pose == "shoot":
        return shoot_frames()
    if pose == "slide":
        return [SLIDE]
    if pose == "kick":
        return [KICK]
    if pose == "ride":
        return [RIDE]
    raise KeyError(pose)


def draw(form, s, flap=0, blade=0):
    if form == 0:
        return small_figure(s)
    return figure(s, FORMS[form], flap=flap, blade=blade)


def pose_frames(form, pose):
    if form == 0:
        return small_pose(pose)
    sks = skeletons(form, pose)
    if sks == "turn":
        return turn(lambda s: draw(form, s))
    out = []
    for s in sks:
        if isinstance(s, tuple):
            out.append(draw(form, s[0], flap=s[1]))
        else:
            out.append(draw(form, s))
    if form == 0 and pose in ("hold", "carry"):
        out = out[:2]       # the small form's walk with an item has two steps; frame 1 is the air
    return out


POSE_WHY = {
    "walk": "Walking; frame 0 is also the standing pose. Animated at the horizontal speed / 10.",
    "jump": "Jumping.",
    "run": "Running with a full run meter, arms pumping.",
    "runjump": "Jumping with a full run meter.",
    "skid": "Skidding against the motion; also sliding down a wall, back to the wall.",
    "climb": "Climbing, seen from behind; two frames at 0.15 while moving.",
    "swim": "Swimming strokes (frame 1 while rising); also the throwing pose in the air.",
    "swim2": "Free swimming upward.",
    "swim3": "Free swimming downward.",
    "hold": "Holding an item in front; frame 0 standing, the last frame in the air.",
    "carry": "Carrying an item overhead; frame 0 standing, the last frame in the air.",
    "duck": "Ducking.",
    "goal": "Sliding down the goal pole, hands on the pole.",
    "warp": "Facing the viewer (frame 0), turning through the side, the back (frame 2, into a "
            "door) and the other side: pipes, doors, the spin jump, the castle.",
    "shoot": "Throwing a shot while standing; frame 1 the follow-through.",
    "slide": "Sliding down a slope; also the rider inside the shoe.",
    "kick": "Kicking.",
    "ride": "Riding the dinosaur.",
}


def why(text):
    return GEOMETRY + "\n" + text


def named_sprites():
    """The player's sprites that have names of their own."""
    out = {}
    out["spr_pimo_pull"] = ([small("pull")] + [draw(f, PULL) for f in range(1, 17)],
                            "The pull-up pose, one frame per form: frame N is form N.")
    out["spr_pimo_propeller_walk"] = ([figure(HOVER, "propeller", blade=b) for b in range(4)],
                                      "The propeller form gliding down in its spin, blades turning.")
    out["spr_pimo_propeller_fly"] = (
        [figure(s, "propeller", blade=b) if not m else mirror(figure(s, "propeller", blade=b))
         for b, (s, m) in enumerate(((FRONT, 0), (STAND, 0), (BACK, 0), (STAND, 1)))],
        "The propeller form rising in its spin: the body turns under the blades.")
    shoot_air = [dict(JUMP, arms=[[(12, 15), (9, 17), (8, 19)], [(18, 15), (22, 15), (26, 14)]]),
                 dict(JUMP, arms=[[(12, 15), (9, 17), (8, 19)], [(18, 15), (22, 17), (25, 19)]])]
    out["spr_pimo_penguin_shoot2"] = ([figure(s, "penguin") for s in shoot_air],
                                      "The penguin throwing in the air; frame 1 the follow-through.")
    out["spr_pimo_ninja_wallclimb"] = ([figure(s, "ninja") for s in ninja_wallclimb_frames()],
                                       "The ninja clinging to a wall it faces; two frames at 0.15.")
    spin = [figure(dict(STAND, tail="out"), "kordap"), figure(dict(FRONT, tail="right"), "kordap"),
            mirror(figure(dict(STAND, tail="out"), "kordap")), figure(BACK, "kordap")]
    out["spr_pimo_kordap_spin"] = (spin, "The kordap suit's tail spin: one turn of the body at 0.3.")
    leaf_spin = [figure(dict(STAND, tail="out"), "leaf"), figure(dict(FRONT, tail="right"), "leaf"),
                 mirror(figure(dict(STAND, tail="out"), "leaf")), figure(BACK, "leaf")]
    out["spr_pimo_leaf_spin"] = (leaf_spin, "The leaf form's tail spin: one turn of the body at 0.3.")
    out["spr_pimo_kordap_statue"] = ([stone(figure(dict(STAND, tail="out"), "kordap"))],
                                     "The kordap suit turned to stone: the standing pose in the greys of "
                                     "carved rock, lit from the top left.")
    duck = figure(dict(DUCK), "shell")
    low = figure(dict(DUCK, head=(9, 14)), "shell")
    out["spr_inshell"] = (inshell_frames(), "The blue shell dash: the player tucked into the shell, "
                          "spinning along the ground (animated at speed / 6).")
    out["spr_pimo_shell_ducking"] = ([duck, low, out["spr_inshell"][0][0]],
                                     "The blue shell form drawing into its shell before the dash.")
    out["spr_pimo_dead"] = ([small("dead1"), small("dead2")],
                            "The knocked-out player facing the viewer, eyes shut: arms thrown up while he "
                            "hangs (frame 0), then flailing between both frames as he hops and falls.")
    out["spr_pimo_penguin_swim"] = ([figure(s, "penguin") for s in BELLY_SLIDE],
                                    "The penguin's belly slide: crouch, dive, flat on the belly (held "
                                    "at frame 2).")
    return out


def stone(rows):
    """The picture in stone: every colour but the outline becomes the grey of its brightness."""
    pal = artlib.load_palette()

    def grey(ch):
        if ch in ".k":
            return ch
        r, g, b, _ = pal[ch]
        lum = 0.3 * r + 0.59 * g + 0.11 * b
        return "v" if lum > 200 else "l" if lum > 150 else "m" if lum > 95 else "n"
    return ["".join(grey(c) for c in row) for row in rows]


def inshell_frames():
    """The shell seen from the side as it spins: a dome on a pale rim, its plates' seams
    sliding round one step a frame."""
    frames = []
    for i in range(4):
        p = Part(name="shell").blob(16.0, 25.0, 7.5, 6.0, "c1")
        for (x, y) in list(p.px):
            if y in (27, 28):
                p.put(x, y, "c2", None)
            elif y < 27 and (x + 2 * i) % 6 == 0:
                p.put(x, y, "c1", 2)
        p.fixed(12, 21, "w")
        p.fixed(13, 20, "w")
        frames.append(compose([p], W, H, COLOURS["shell"]))
    return frames


def table():
    """Every sprite file: name -> (frames, why)."""
    out = {}
    for f, form in enumerate(FORMS):
        for pose in POSES:
            if has_own(f, pose):
                out[f"spr_pimo_{form}_{pose}"] = (pose_frames(f, pose), POSE_WHY[pose])
    out.update(named_sprites())
    return out


def sheet(path, rows_of_frames, scale=4, labels=None):
    """rows_of_frames: list of rows, each a list of frames (lists of strings)."""
    pal = artlib.load_palette()
    gap = 2
    cols = max(len(r) for r in rows_of_frames)
    w = cols * (W + gap) + gap
    h = len(rows_of_frames) * (H + gap) + gap
    a, b = (150, 170, 200, 255), (120, 140, 175, 255)
    img = [[a if ((x // 8) + (y // 8)) % 2 == 0 else b for x in range(w)] for y in range(h)]
    for ri, r in enumerate(rows_of_frames):
        for ci, fr in enumerate(r):
            if fr is None:
                continue
            px = [[artlib.TRANSPARENT if ch == "." else pal[ch] for ch in row] for row in fr]
            artlib.blit(img, px, gap + ci * (W + gap), gap + ri * (H + gap))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    artlib.write_png(path, img, scale)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sheet", action="store_true", help="render out/preview/player_*.png")
    ap.add_argument("--form", help="only render the sheet of this form")
    args = ap.parse_args()
    t = table()
    for name, (frames, text) in sorted(t.items()):
        artlib.write_sprite(name, frames, origin=(W // 2, 0), mask="box", why=why(text))
    if args.sheet:
        prev = os.path.join(artlib.ROOT, "out", "preview")
        for f, form in enumerate(FORMS):
            if args.form and args.form != form:
                continue
            rows = [t[f"spr_pimo_{form}_{p}"][0] if f"spr_pimo_{form}_{p}" in t else [None] for p in POSES]
            # Two poses per sheet row keeps the sheet square enough to read.
            packed = []
            for i in range(0, len(rows), 2):
                packed.append(rows[i] + [None] + (rows[i + 1] if i + 1 < len(rows) else []))
            sheet(os.path.join(prev, f"player_{form}.png"), packed, 4)
        named = [frames for n, (frames, _) in sorted(t.items()) if not any(n == f"spr_pimo_{fm}_{p}"
                 for fm in FORMS for p in POSES)]
        sheet(os.path.join(prev, "player_named.png"), named, 3)
        # Every form in its main poses, side by side.
        main_poses = ["walk", "run", "jump", "duck", "swim", "climb", "warp"]
        grid = []
        for f, form in enumerate(FORMS):
            row = []
            for p in main_poses:
                n = f"spr_pimo_{form}_{p}"
                row.append(t[n][0][0] if n in t else t[f"spr_pimo_{form}_walk"][0][0])
            row.append(t[f"spr_pimo_{form}_walk"][0][1])
            row.append(t[f"spr_pimo_{form}_run"][0][0] if f"spr_pimo_{form}_run" in t else None)
            grid.append(row)
        sheet(os.path.join(prev, "player_sheet.png"), grid, 2)
    print(f"{len(t)} player sprites")



# ---------------------------------------------------------------------------------------------
# The small form, drawn by hand: a head (SMALL_HEADS) on a body of six rows. Body stamps are 13
# wide, placed with their left column on sprite column 9 and their top on row 25; the head's
# place is given per frame. Letters are the role letters of rig.py (J K L the hands).

SB = {
    "stand": [
        "....ABBBC....",
        "...JABBBBCJ..",
        "...KPQQQQRK..",
        "....DEEkDF...",
        "...GHHkGHHH..",
        "...IIIkIIIII.",
    ],
    "stride": [
        "....ABBBC....",
        "..JAABBBBC...",
        "..KPQQQQRJK..",
        "...DEF.DEEF..",
        "..GHH...GHHH.",
        "..III...IIIII",
    ],
    "stride2": [
        "....ABBBCJK..",
        "...AABBBBKL..",
        "..JPQQQQR....",
        "..KDEF.DEEF..",
        "..GHH...GHHH.",
        "..III...IIIII",
    ],
    # The passing poses: the body over the straight leg while the other foot swings through, lifted.
    "passup": [
        "...JABBBBC...",
        "...KPQQQQR...",
        "....DEEDEF...",
        "...GHH.DEF...",
        "...II..GHHH..",
        ".......IIIII.",
    ],
    "passup2": [
        "....ABBBBCJ..",
        "....PQQQQRK..",
        "....DEFDEE...",
        "....DEF.GHH..",
        "...GHHH..II..",
        "...IIIII.....",
    ],
    "pass": [
        "....ABBBCJ...",
        "....ABBBBCK..",
        "....PQQQQR...",
        ".....DEEF....",
        "....GHHHH....",
        "....IIIII....",
    ],
    "run1": [
        "...ABBBBCJK..",
        "..JABBBBCKL..",
        "..KPQQQQR....",
        ".DEF..DEEF...",
        "GHH.....GHHH.",
        "II......IIIII",
    ],
    "run2": [
        "...ABBBBC....",
        "..JABBBBCJ...",
        "..KPQQQQRK...",
        "....DEEDEF...",
        "....GHHGHH...",
        ".....IIIII...",
    ],
    "jump": [
        "...ABBBBCA...",
        "..JABBBBCA...",
        "..KPQQQQR....",
        "...DEF.DEEF..",
        "...GHH..GHHH.",
        "....II..III..",
    ],
    "runjump": [
        "JK.ABBBBCJK..",
        "KLAABBBBCKL..",
        "...PQQQQR....",
        "DEEF...DEEF..",
        "GH.......GHH.",
        "I.........II.",
    ],
    "skid": [
        "..JABBBBC.JK.",
        "..KABBBBC.KL.",
        "...PQQQQR....",
        "..DEE.DEF....",
        ".GHH..GHHH...",
        "IIII..IIII...",
    ],
    "climb1": [
        "..JABBBBBCJ..",
        "..KABBBBBCK..",
        "...PQQQQQR...",
        "...DEF.DEF...",
        "...GHI.......",
        "...III.......",
    ],
    "climb2": [
        "..JABBBBBCJ..",
        "..KABBBBBCK..",
        "...PQQQQQR...",
        "...DEF.DEF...",
        ".......GHI...",
        ".......III...",
    ],
    "swim1": [
        "...ABBBBC.JK.",
        "..AABBBBCBKL.",
        "..JPQQQQR....",
        ".DEEF.DEF....",
        "GHH...GHH....",
        "II.....II....",
    ],
    "swim2": [
        "...ABBBBC....",
        "..AABBBBCC...",
        "...PQQQQRJ...",
        "..DEF.DEFK...",
        "..GHH.GHH....",
        "...II..II....",
    ],
    "hold": [
        "....ABBBBBJK.",
        "....ABBBBBKL.",
        "....PQQQQR...",
        "....DEEkDF...",
        "...GHHkGHHH..",
        "...IIIkIIIII.",
    ],
    "holdwalk": [
        "....ABBBBBJK.",
        "...AABBBBBKL.",
        "...PQQQQR....",
        "...DEF.DEEF..",
        "..GHH...GHHH.",
        "..III...IIIII",
    ],
    "carry": [
        "...AABBBBC...",
        "...AABBBBC...",
        "....PQQQQR...",
        "....DEEkDF...",
        "...GHHkGHHH..",
        "...IIIkIIIII.",
    ],
    "carrywalk": [
        "...AABBBBC...",
        "...AABBBBC...",
        "...PQQQQR....",
        "...DEF.DEEF..",
        "..GHH...GHHH.",
        "..III...IIIII",
    ],
    "goal": [
        "....ABBBBC...",
        "....ABBBBC...",
        "....PQQQQR...",
        ".....DEF.DEF.",
        "....GHH..GHH.",
        "....III...II.",
    ],
    "front": [
        "...AABBBCC...",
        "..JAABBBCCJ..",
        "..KPQQQQQRK..",
        "...DEF.DEF...",
        "...GHH.GHH...",
        "...III.III...",
    ],
    "back": [
        "...AABBBCC...",
        "..JAABBBCCJ..",
        "..KPQQQQQRK..",
        "...DEF.DEF...",
        "...GHH.GHH...",
        "...III.III...",
    ],
    # Knocked out, facing the viewer: arms thrown up over the head, then flailing out as he falls.
    "dead1": [
        "..AAABBBCCC..",
        "...AABBBCC...",
        "...PQQQQQR...",
        "..DEF...DEF..",
        ".GHH.....GHH.",
        ".III.....III.",
    ],
    "dead2": [
        "...AABBBCC...",
        ".JAAABBBCCCJ.",
        ".K.PQQQQQR.K.",
        "...DEF.DEF...",
        "....GHHGHH...",
        "....IIIIII...",
    ],
    "slide": [
        "..AABBBC.....",
        ".AABBBBCJK...",
        "JAPQQQQRKL...",
        "KDDEEEEEEFGH.",
        ".DEEEEEEEFHHI",
        "..........II.",
    ],
    "kick": [
        "...ABBBBC.JK.",
        "..JABBBBC.KL.",
        "..KPQQQQRDEFG",
        "...DEF...EFHH",
        "..GHHH....HI.",
        "..IIIII......",
    ],
    "ride": [
        "....ABBBBBJK.",
        "....ABBBBBKL.",
        "....PQQQQR...",
        "....DEEEEEF..",
        "....DEF..GHH.",
        ".........III.",
    ],
    "pull": [
        "....ABBBBBC..",
        "...AABBBBBBJ.",
        "...PQQQQR.JKL",
        "..DEF..DEF...",
        ".GHH....GHH..",
        ".III....IIII.",
    ],
}
# Where the head sits over each body: (x, y) of its top-left, and which head.
SH = {"stand": (10, 17), "stride": (10, 17), "stride2": (10, 17), "passup": (10, 17), "passup2": (10, 17),
      "pass": (10, 17), "run1": (11, 17), "run2": (11, 17),
      "jump": (10, 17), "runjump": (11, 17), "skid": (9, 17), "climb1": (10, 17), "climb2": (10, 17),
      "swim1": (11, 18), "swim2": (11, 18), "hold": (10, 17), "holdwalk": (10, 17), "carry": (10, 17),
      "carrywalk": (10, 17), "goal": (10, 17), "front": (10, 17), "back": (10, 17), "slide": (8, 18),
      "kick": (9, 17), "ride": (10, 17), "pull": (12, 18), "dead1": (10, 17), "dead2": (10, 17)}
SMALL_VIEW = {"climb1": "back", "climb2": "back", "front": "front", "back": "back", "dead1": "dead",
              "dead2": "dead"}
# Hands raised overhead for carrying, and on the pole for the goal, drawn over the head.
SMALL_OVER = {"carry": [(9, 18), (20, 18)], "carrywalk": [(9, 18), (20, 18)],
              "climb1": [(9, 19)], "climb2": [(21, 19)], "goal": [(20, 19), (21, 22)],
              "jump": [(19, 22)], "dead1": [(8, 19), (21, 19)]}


def small(body, tails="hang"):
    view = SMALL_VIEW.get(body, "side")
    hx, hy = SH[body]
    b = Part(name="body").stamp(SB[body], 9, 31 - len(SB[body]))
    # No chin line: at this size it would eat half the tunic, and skin reads against blue.
    h = Part(sep=False, name="head").stamp(SMALL_HEADS[view], hx, hy)
    seq = []
    if view == "side":
        if tails == "fly":
            seq.append(Part().stamp(["+++", ".++"], hx - 3, hy + 2, mat="band", cmap=cm("band")))
        else:
            seq.append(Part().stamp(["+", "+", "+"], hx - 1, hy + 3, mat="band", cmap=cm("band")))
    seq += [b, h]
    for (x, y) in SMALL_OVER.get(body, []):
        seq.append(Part(name="hand").stamp(["JK", "KL"], x, y))
    return compose(seq, W, H, COLOURS["small"])


SMALL_POSES = {
    "walk": [("stand",), ("stride",), ("passup",), ("stride2",), ("passup2",)],
    "run": [("run1", "fly"), ("run2", "fly"), ("stride", "fly")],
    "jump": [("jump", "fly")],
    "runjump": [("runjump", "fly")],
    "skid": [("skid", "fly")],
    "climb": [("climb1",), ("climb2",)],
    "swim": [("swim1", "fly"), ("swim2", "fly")],
    "hold": [("hold",), ("holdwalk",)],
    "carry": [("carry",), ("carrywalk",)],
    "goal": [("goal",)],
    "slide": [("slide", "fly")],
    "kick": [("kick",)],
    "ride": [("ride",)],
}


def small_pose(pose):
    if pose == "warp":
        return [small("front"), small("stand"), small("back"), mirror(small("stand"))]
    return [small(*a) for a in SMALL_POSES[pose]]


if __name__ == "__main__":
    main()
