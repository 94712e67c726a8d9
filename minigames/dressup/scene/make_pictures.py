#!/usr/bin/env python3
"""Writes the dress-up's pictures into its manifest fragment (manifest.json next to this file).

Every part of the princess is drawn in one coordinate space, the figure: pixels, y up, the
origin at her waist. Each picture is a rectangle of that space, and its shapes are given in it
too, so the same item can be baked at the size she wears it and again, smaller or larger, as
the picture on its button. The rectangles of the worn parts must match the attachment table in
PrincessLook.cpp (the content test compares them with the baked atlas).

Run it after changing a colour or a shape:  python3 make_pictures.py [--check]
"""

import argparse
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "manifest.json"

# ---- the items: six of each category, index 0 first

SKINS = ["#FFE3CF", "#F6C8A4", "#E2A57A", "#C07F55", "#8E5A36", "#603B22"]

# hair colour, style, eye colour
HAIRS = [
    ("#F6C945", "long", "#3C8DFF"),
    ("#8B5A2B", "wavy", "#2EAD62"),
    ("#2B2B3A", "buns", "#7B4A2A"),
    ("#D2532B", "curly", "#1F9E96"),
    ("#FF8FC8", "pigtails", "#9B59D0"),
    ("#7FD3FF", "braid", "#2F7DE0"),
]

# main colour, trim colour, decoration
DRESSES = [
    ("#FF7EB6", "#FFFFFF", "sparkle"),
    ("#7EC8FF", "#FFFFFF", "snow"),
    ("#FFD54A", "#FF9F1C", "star"),
    ("#B58CFF", "#FFE66D", "star"),
    ("#6EDCA8", "#FFFFFF", "dots"),
    ("#FF5A5F", "#FFD166", "dots"),
]

GLOVES = ["#FFFFFF", "#FF9CCB", "#C9A7FF", "#8FD3FF", "#8EE5B5", "#FFE066"]

# shoe colour, bow colour
SHOES = [
    ("#FF6FAE", "#FFFFFF"),
    ("#CDEFFF", "#7EC8FF"),
    ("#FFC93C", "#FF7A00"),
    ("#E63946", "#FFD166"),
    ("#9D4EDD", "#FF9CCB"),
    ("#FFFFFF", "#FF6FAE"),
]

# bead colours (repeated along the string), pendant emoji
NECKLACES = [
    (["#FFFFFF"], "🌸"),
    (["#FFD54A"], "❤️"),
    (["#7EC8FF", "#FFFFFF"], "💎"),
    (["#FF9CCB"], "🌷"),
    (["#FF5A5F", "#FFD54A", "#6EDCA8", "#7EC8FF", "#B58CFF"], "⭐"),
    (["#B58CFF", "#E9DDFF"], "🦋"),
]

HATS = ["👑", "👒", "🎀", "🌼", "🦋", "🎩"]
BAGS = ["👜", "👛", "🧺", "💐", "🎒", "🛍️"]

# ---- where each worn part sits in the figure: centre x, centre y, width, height

PARTS = {
    "legs": (0, -255, 84, 100),
    "shoes": (0, -300, 124, 44),
    "neck": (0, 118, 32, 50),
    "dress": (0, -50, 300, 330),
    "arm_left": (74, 18, 34, 180),
    "arm_right": (-74, 18, 34, 180),
    "sleeve_left": (74, 45, 64, 150),
    "sleeve_right": (-74, 45, 64, 150),
    "glove_left": (74, -55, 44, 50),
    "glove_right": (-74, -55, 44, 50),
    "bag": (-82, -96, 76, 76),
    "necklace": (0, 84, 84, 60),
    "head": (0, 205, 156, 150),
    "eye_left": (26, 203, 28, 34),
    "eye_right": (-26, 203, 28, 34),
    "hair": (0, 195, 214, 250),
    "hat": (0, 292, 110, 80),
}

BUTTON = 150  # item buttons
TAB = 110  # category tabs


def darker(colour, k):
    r, g, b = (int(colour[i : i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def S(kind, x0, y0, x1, y1, fill, **extra):
    """A shape over the figure box from (x0, y0) to (x1, y1), any two opposite corners."""
    return {"kind": kind, "fig": (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)), "fill": fill, **extra}


def C(cx, cy, w, h, fill, **extra):
    """A circle (an ellipse for w != h) centred on (cx, cy)."""
    return S("circle", cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, fill, **extra)


def R(cx, cy, w, h, fill, radius=None, **extra):
    """A rounded rectangle centred on (cx, cy)."""
    if radius is not None:
        extra["radius"] = radius
    return S("rounded_rect", cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, fill, **extra)


def E(emoji, cx, cy, w, h):
    """An emoji fitted into the figure box centred on (cx, cy)."""
    return {"emoji": emoji, "fig": (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)}


def mirror(items):
    out = []
    for it in items:
        x0, y0, x1, y1 = it["fig"]
        out.append({**it, "fig": (-x1, y0, -x0, y1)})
    return out


# ---- the parts, each a list of shapes and emoji in figure space


def head(skin):
    shade = darker(skin, 0.9)
    return [
        C(-70, 200, 26, 32, shade),
        C(70, 200, 26, 32, shade),
        C(0, 206, 136, 136, skin),
        C(-40, 178, 26, 18, "#FF7A9A55"),
        C(40, 178, 26, 18, "#FF7A9A55"),
        C(0, 189, 9, 7, darker(skin, 0.85)),
        C(0, 171, 32, 18, "#D9475C"),
        C(0, 177, 38, 16, skin),
    ]


def neck(skin):
    return [R(0, 118, 30, 50, darker(skin, 0.94), radius=10)]


def legs(skin):
    return [R(-19, -255, 28, 100, skin, radius=12), R(19, -255, 28, 100, skin, radius=12)]


def arm(skin):
    """The princess's left arm (+x); the right one is its mirror."""
    return [R(74, 28, 28, 160, skin, radius=14), C(74, -55, 34, 34, skin)]


def eye(iris):
    """The left eye (+x)."""
    return [
        C(26, 202, 26, 32, "#FFFFFF", outline="#3A2A2A", outline_width=2),
        C(27, 199, 18, 20, iris),
        C(27, 198, 9, 10, "#1D1B2A"),
        C(30, 203, 5, 5, "#FFFFFF"),
        R(21, 220, 12, 4, "#3A2A2A", radius=2),
    ]


def hair(colour, style):
    deep = darker(colour, 0.8)
    cap = [C(0, 262, 152, 64, colour), C(0, 244, 120, 22, colour)]
    if style == "long":
        return [R(-66, 176, 34, 196, colour, radius=17), R(66, 176, 34, 196, colour, radius=17)] + cap + [
            R(-60, 196, 8, 130, "#FFFFFF40", radius=4), R(60, 196, 8, 130, "#FFFFFF40", radius=4)]
    if style == "wavy":
        waves = []
        for k, y in enumerate(range(250, 95, -26)):
            dx = 6 if k % 2 else 0
            waves += [C(-66 - dx, y, 40, 34, colour), C(66 + dx, y, 40, 34, colour)]
        return waves + cap
    if style == "buns":
        return (
            [C(-58, 286, 58, 54, colour), C(58, 286, 58, 54, colour)]
            + [R(-64, 210, 30, 90, colour, radius=15), R(64, 210, 30, 90, colour, radius=15)]
            + cap
            + [C(-58, 286, 26, 24, deep), C(58, 286, 26, 24, deep)]
        )
    if style == "curly":
        curls = []
        for k in range(9):
            y = 270 - k * 16
            curls += [C(-64 - (k % 2) * 6, y, 40, 36, colour), C(64 + (k % 2) * 6, y, 40, 36, colour)]
        return curls + [C(0, 272, 168, 74, colour)] + cap
    if style == "pigtails":
        tails = []
        for side in (-1, 1):
            tails += [C(side * 86, 196 - k * 30, 44 - k * 4, 40 - k * 3, colour) for k in range(4)]
            tails += [C(side * 74, 236, 26, 20, "#FFFFFF"), C(side * 74, 236, 12, 10, "#FF5FA2")]
        return tails + [R(-62, 222, 26, 60, colour, radius=13), R(62, 222, 26, 60, colour, radius=13)] + cap
    if style == "braid":
        braid = [C(-72 + k * 2, 240 - k * 26, 38 - k * 2, 30, colour if k % 2 == 0 else deep) for k in range(7)]
        return (
            braid
            + [R(64, 200, 30, 130, colour, radius=15)]
            + cap
            + [C(-58, 76, 18, 14, "#FFFFFF"), S("sparkle", 22, 266, 42, 286, "#FFFFFF")]
        )
    raise ValueError(style)


def dress(main, trim, deco):
    deep = darker(main, 0.86)
    items = [
        C(0, -215, 296, 450, main),
        R(0, -208, 292, 14, trim, radius=7),
        R(0, 58, 112, 118, main, radius=18),
        R(0, 102, 80, 10, trim, radius=5),
        R(0, 2, 118, 18, deep, radius=9),
        C(0, 2, 26, 24, trim),
    ]
    spots = [(-90, -150), (-40, -120), (10, -170), (60, -130), (100, -175), (-110, -190), (-20, -70), (40, -60)]
    for x, y in spots:
        if deco == "sparkle":
            items.append(S("sparkle", x - 11, y - 11, x + 11, y + 11, trim))
        elif deco == "snow":
            items.append(S("sparkle", x - 12, y - 12, x + 12, y + 12, "#FFFFFFDD"))
            items.append(C(x, y, 6, 6, "#FFFFFF"))
        elif deco == "star":
            items.append(S("star", x - 12, y - 12, x + 12, y + 12, trim))
        elif deco == "dots":
            items.append(C(x, y, 16, 16, trim))
    return items


def sleeve(main, trim):
    """The left sleeve (+x): a puff at the shoulder and a band above the wrist."""
    return [C(74, 92, 58, 52, main), C(74, 78, 46, 14, darker(main, 0.86)), R(74, -12, 34, 14, trim, radius=6)]


def glove(colour):
    """The left glove (+x)."""
    edge = darker(colour, 0.8)
    return [
        C(59, -50, 16, 22, colour, outline=edge, outline_width=2),
        C(76, -58, 36, 40, colour, outline=edge, outline_width=2),
        R(74, -35, 34, 12, darker(colour, 0.92), radius=5),
    ]


def shoes(colour, bow):
    items = []
    for side in (-1, 1):
        x = side * 24
        items += [
            C(x + side * 6, -304, 54, 30, colour, outline=darker(colour, 0.75), outline_width=2),
            C(x, -292, 16, 12, bow),
        ]
    return items


def necklace(beads, pendant):
    items = []
    n = 11
    for k in range(n):
        t = k / (n - 1)  # 0 .. 1 along the U from her right to her left
        x = -32 + 64 * t
        y = 104 - 26 * (1 - (2 * t - 1) ** 2)
        items.append(C(x, y, 11, 11, beads[k % len(beads)], outline=darker(beads[k % len(beads)], 0.7), outline_width=1))
    items.append(E(pendant, 0, 68, 26, 26))
    return items


def hat(emoji):
    return [E(emoji, 0, 292, 100, 80)]


def bag(emoji):
    return [E(emoji, -82, -96, 76, 76)]


# ---- pictures


def to_picture(name, items, rect, base=None, size=None):
    """The picture of figure rectangle `rect` (x0, y0, x1, y1), baked at `size` (w, h)."""
    x0, y0, x1, y1 = rect
    w, h = size or (round(x1 - x0), round(y1 - y0))
    shapes = list(base or [])
    layers = []

    def box(fig):
        fx0, fy0, fx1, fy1 = fig
        return [
            round((fx0 - x0) / (x1 - x0), 4),
            round((y1 - fy1) / (y1 - y0), 4),
            round((fx1 - fx0) / (x1 - x0), 4),
            round((fy1 - fy0) / (y1 - y0), 4),
        ]

    for it in items:
        if "emoji" in it:
            layers.append({"emoji": it["emoji"], "box": box(it["fig"])})
            continue
        shape = {k: v for k, v in it.items() if k != "fig"}
        shape["box"] = box(it["fig"])
        if "outline_width" in shape:
            shape["outline_width"] = max(1, round(shape["outline_width"] * w / (x1 - x0), 1))
        if "radius" in shape:
            shape["radius"] = round(shape["radius"] * w / (x1 - x0), 1)
        shapes.append(shape)
    picture = {"name": name, "size": [w, h]}
    if shapes:
        picture["shape"] = shapes
    if layers:
        picture["layers"] = layers
    return picture


def worn(name, part, items):
    cx, cy, w, h = PARTS[part]
    return to_picture(name, items, (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2))


def square_around(items, margin):
    """The figure square that holds `items` with `margin` (a fraction) around them."""
    xs = [v for it in items for v in (it["fig"][0], it["fig"][2])]
    ys = [v for it in items for v in (it["fig"][1], it["fig"][3])]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    half = max(max(xs) - min(xs), max(ys) - min(ys)) / 2 * (1 + margin)
    return (cx - half, cy - half, cx + half, cy + half)


ICON = 124  # the longer side of an item's picture on its button


def part_rect(*parts):
    """The figure rectangle covering the worn pictures of `parts`."""
    boxes = [(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2) for cx, cy, w, h in (PARTS[p] for p in parts)]
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def icon(name, items, rect, fill=1.0):
    """An item's picture for its button, ICON pixels square: the figure rectangle `rect` widened
    to a square, its longer side taking `fill` of the picture."""
    x0, y0, x1, y1 = rect
    half = max(x1 - x0, y1 - y0) / 2 / fill
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return to_picture(name, items, (cx - half, cy - half, cx + half, cy + half), size=(ICON, ICON))


def face(skin, hair_index):
    colour, style, iris = HAIRS[hair_index]
    return head(skin) + eye(iris) + mirror(eye(iris)) + hair(colour, style)


def pictures():
    out = []
    for k, skin in enumerate(SKINS):
        out += [
            worn(f"dressup_head{k}", "head", head(skin)),
            worn(f"dressup_neck{k}", "neck", neck(skin)),
            worn(f"dressup_legs{k}", "legs", legs(skin)),
            worn(f"dressup_arm_left{k}", "arm_left", arm(skin)),
            worn(f"dressup_arm_right{k}", "arm_right", mirror(arm(skin))),
            icon(f"dressup_item_da{k}", face(skin, 1), part_rect("hair")),
        ]
    for k, (colour, style, iris) in enumerate(HAIRS):
        out += [
            worn(f"dressup_hair{k}", "hair", hair(colour, style)),
            worn(f"dressup_eye_left{k}", "eye_left", eye(iris)),
            worn(f"dressup_eye_right{k}", "eye_right", mirror(eye(iris))),
            icon(f"dressup_item_toc{k}", face(SKINS[1], k), part_rect("hair")),
        ]
    for k, (main, trim, deco) in enumerate(DRESSES):
        gown = dress(main, trim, deco) + sleeve(main, trim) + mirror(sleeve(main, trim))
        out += [
            worn(f"dressup_dress{k}", "dress", dress(main, trim, deco)),
            worn(f"dressup_sleeve_left{k}", "sleeve_left", sleeve(main, trim)),
            worn(f"dressup_sleeve_right{k}", "sleeve_right", mirror(sleeve(main, trim))),
            icon(f"dressup_item_vay{k}", gown, part_rect("dress", "sleeve_left", "sleeve_right")),
        ]
    for k, colour in enumerate(GLOVES):
        out += [
            worn(f"dressup_glove_left{k}", "glove_left", glove(colour)),
            worn(f"dressup_glove_right{k}", "glove_right", mirror(glove(colour))),
            icon(f"dressup_item_gangtay{k}", glove(colour), part_rect("glove_left"), 0.8),
        ]
    for k, (colour, bow) in enumerate(SHOES):
        out += [worn(f"dressup_shoes{k}", "shoes", shoes(colour, bow)), icon(f"dressup_item_giay{k}", shoes(colour, bow), part_rect("shoes"))]
    for k, (beads, pendant) in enumerate(NECKLACES):
        out += [
            worn(f"dressup_necklace{k}", "necklace", necklace(beads, pendant)),
            icon(f"dressup_item_vong{k}", necklace(beads, pendant), part_rect("necklace"), 0.9),
        ]
    for k, emoji in enumerate(HATS):
        out += [worn(f"dressup_hat{k}", "hat", hat(emoji)), icon(f"dressup_item_mu{k}", [E(emoji, 0, 0, 100, 100)], (-50, -50, 50, 50), 0.8)]
    for k, emoji in enumerate(BAGS):
        out += [worn(f"dressup_bag{k}", "bag", bag(emoji)), icon(f"dressup_item_tui{k}", [E(emoji, 0, 0, 100, 100)], (-50, -50, 50, 50), 0.8)]
    out.append(
        {"name": "dressup_item_base", "size": BUTTON,
         "shape": {"kind": "button", "fill": "#FFC2DD", "outline": "#FFFFFF", "outline_width": 6, "shadow": True, "margin": 4}}
    )
    out += tabs() + scenery()
    return out


TAB_OPEN_RIM = "#C2185B"
TAB_COLOURS = ["#FFB74D", "#FFD54F", "#F06292", "#4FC3F7", "#BA68C8", "#FF80AB", "#81C784", "#9575CD"]


def tabs():
    palette = [C(34 * (k % 3) - 34, 20 - 40 * (k // 3), 34, 34, s, outline="#FFFFFF", outline_width=3) for k, s in enumerate(SKINS)]
    faces = [
        palette,
        [E("👑", 0, 0, 100, 100)],
        [E("👜", 0, 0, 100, 100)],
        [E("🧤", 0, 0, 100, 100)],
        face(SKINS[1], 0),
        [E("👗", 0, 0, 100, 100)],
        necklace(*NECKLACES[2]),
        [E("👠", 0, 0, 100, 100)],
    ]
    margins = [0.3, 0.45, 0.45, 0.45, 0.12, 0.45, 0.3, 0.45]
    names = ["da", "mu", "tui", "gangtay", "toc", "vay", "vong", "giay"]
    out = []
    for k, items in enumerate(faces):
        rect = square_around(items, margins[k])
        base = [{"kind": "button", "fill": TAB_COLOURS[k], "outline": "#FFFFFF", "outline_width": 6, "shadow": True, "margin": 4}]
        out.append(to_picture(f"dressup_tab_{names[k]}", items, rect, base, (TAB, TAB)))
        # The open tab's face: the same button in a thick deep-pink rim, at the same size and place.
        base = [{"kind": "button", "fill": TAB_COLOURS[k], "outline": TAB_OPEN_RIM, "outline_width": 11, "shadow": True, "margin": 4}]
        out.append(to_picture(f"dressup_tab_{names[k]}_open", items, rect, base, (TAB, TAB)))
    return out


def scenery():
    wall, stripe = "#FFE4F1", "#FFD3E8"
    room = [{"kind": "rounded_rect", "fill": wall, "radius": 0}]
    for k in range(16):
        room.append({"kind": "rounded_rect", "fill": stripe, "radius": 0, "box": [k / 16 + 0.015, 0, 1 / 32, 0.8]})
    room += [
        {"kind": "rounded_rect", "fill": "#F8BBD9", "radius": 0, "box": [0, 0, 1, 0.05]},
        {"kind": "rounded_rect", "fill": "#FFFFFF", "radius": 0, "box": [0, 0.05, 1, 0.008]},
    ]
    for k in range(16):
        room.append({"kind": "circle", "fill": "#F8BBD9", "box": [k / 16, 0.02, 1 / 16, 0.07]})
    for x, y, size in [(0.05, 0.2, 0.03), (0.45, 0.12, 0.025), (0.62, 0.3, 0.02), (0.04, 0.55, 0.02), (0.93, 0.08, 0.025)]:
        room.append({"kind": "sparkle", "fill": "#FFFFFFCC", "box": [x, y, size, size * 16 / 9]})
    room += [
        {"kind": "rounded_rect", "fill": "#E91E63", "radius": 0, "box": [0, 0.8, 1, 0.2]},
        {"kind": "rounded_rect", "fill": "#F06292", "radius": 0, "box": [0, 0.8, 1, 0.025]},
        {"kind": "circle", "fill": "#F8BBD0", "box": [0.02, 0.84, 0.46, 0.13]},
        {"kind": "circle", "fill": "#FCE4EC", "box": [0.06, 0.86, 0.38, 0.09]},
    ]
    out = [{"name": "dressup_background", "size": [1280, 720], "shape": room}]
    out.append(
        {
            "name": "dressup_bar",
            "size": [430, 660],
            "shape": {"kind": "panel", "fill": "#FFFFFFCC", "outline": "#F48FB1", "outline_width": 8, "radius": 40, "margin": 4},
        }
    )
    out.append({"name": "dressup_lock", "size": 56, "shape": {"kind": "lock", "fill": "#FFB300", "outline": "#FFFFFF", "outline_width": 4}})
    out.append(
        {
            "name": "dressup_novideo",
            "size": [520, 360],
            "shape": [
                {"kind": "panel", "fill": "#FFFFFF", "outline": "#F48FB1", "outline_width": 10, "radius": 48, "shadow": True, "margin": 6},
            ],
            "layers": [{"emoji": "📺", "box": [0.28, 0.16, 0.44, 0.62]}, {"emoji": "🚫", "box": [0.53, 0.46, 0.26, 0.38]}],
        }
    )
    out.append({"name": "dressup_shade", "size": [1280, 720], "shape": {"kind": "rounded_rect", "fill": "#00000066", "radius": 0}})
    out.append(
        {"name": "dressup_close", "size": 100, "shape": {"kind": "cross", "fill": "#FF5A5F", "outline": "#FFFFFF", "outline_width": 6, "shadow": True, "margin": 4}}
    )
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only report whether manifest.json is up to date")
    args = parser.parse_args()
    text = json.dumps({"version": 1, "pictures": pictures()}, ensure_ascii=False, indent=1) + "\n"
    if args.check:
        same = OUT.exists() and OUT.read_text(encoding="utf-8") == text
        print("manifest.json is up to date" if same else "manifest.json is out of date: run make_pictures.py")
        return 0 if same else 1
    OUT.write_text(text, encoding="utf-8")
    print(f"wrote {len(json.loads(text)['pictures'])} pictures to {OUT.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
