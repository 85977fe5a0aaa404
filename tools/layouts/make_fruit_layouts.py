#!/usr/bin/env python3
"""Writes the fruit machine's board (Resources/Csb/FruitMainSceneLayer.csb.json) for the portrait
window of 768 x 1136: the ring of 24 lamps over their fruits, the history strip, the eight area
buttons with their chip labels, the operation buttons and the labels."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'Resources', 'Csb')
WHITE = [255, 255, 255]
GOLD = [255, 214, 120]

# Lamp position -> (fruit index, triple), as the board's ring table has them.
LAMPS = [(0, 0), (0, 1), (2, 0), (4, 0), (4, 1), (9, 0), (0, 0), (1, 1), (1, 0), (3, 0), (6, 1), (6, 0),
         (0, 0), (2, 1), (2, 0), (5, 0), (5, 1), (8, 0), (0, 0), (3, 1), (1, 0), (3, 0), (7, 0), (7, 0)]
FRUIT_IMAGES = ["Fruit/item777_009.png", "Fruit/item777_008.png", "Fruit/item777_006.png", "Fruit/item777_007.png",
                "Fruit/item777_005.png", "Fruit/item777_010.png", "Fruit/item777_001.png", "Fruit/item777_002.png",
                "Fruit/item777_011.png", "Fruit/item777_012.png"]
FRUIT_NAMES = ["苹果", "橙子", "芒果", "铃铛", "西瓜", "双星", "77", "BAR", "LUCKY", "LUCKY"]
FRUIT_COLOURS = [[220, 40, 40], [250, 150, 30], [250, 210, 40], [230, 190, 60], [60, 180, 70], [120, 120, 240],
                 [200, 60, 200], [90, 90, 90], [40, 200, 220], [40, 200, 220]]

CELL = 90
X0 = (768 - 7 * CELL) // 2
Y0 = 370


def ring_cells():
    cells = [(c, 6) for c in range(7)]              # top row, left to right
    cells += [(6, r) for r in range(5, -1, -1)]     # right column, downwards
    cells += [(c, 0) for c in range(5, -1, -1)]     # bottom row, right to left
    cells += [(0, r) for r in range(1, 6)]          # left column, upwards
    return [(X0 + c * CELL + CELL / 2, Y0 + r * CELL + CELL / 2) for c, r in cells]


def text(name, pos, value, size=20, colour=WHITE, **extra):
    node = {"type": "Text", "name": name, "position": pos, "text": value, "fontSize": size, "textColor": colour}
    node.update(extra)
    return node


def atlas(name, pos, value, tag=None):
    node = {"type": "TextAtlas", "name": name, "position": pos, "text": value, "charMap": "Fruit/number_atlas.png",
            "itemWidth": 22, "itemHeight": 32, "startChar": "0"}
    if tag is not None:
        node["tag"] = tag
    return node


def panel(name, pos, size, colour=None, opacity=0, children=None, anchor=(0, 0)):
    node = {"type": "Layout", "name": name, "anchor": list(anchor), "position": pos, "size": size}
    if colour:
        node["backgroundColor"] = colour
        node["backgroundOpacity"] = opacity
    if children:
        node["children"] = children
    return node


def fruit_sprite(name, pos, fruit, triple, size=80, tag=None):
    node = {"type": "Sprite", "name": name, "image": FRUIT_IMAGES[fruit], "position": pos, "size": [size, size],
            "color": FRUIT_COLOURS[fruit],
            "children": [text("Text_fruit", [size / 2, size / 2], FRUIT_NAMES[fruit], 22 if size >= 70 else 16),
                         {"type": "Sprite", "name": "Sprite_3bei", "image": "Fruit/fruit_3bei.png",
                          "position": [size - 14, 14], "size": [26, 20], "color": [255, 60, 60], "visible": triple,
                          "children": [text("Text_x3", [13, 10], "x3", 14)]}]}
    if tag is not None:
        node["tag"] = tag
    return node


def board():
    cells = ring_cells()
    fruits = [fruit_sprite("Sprite_fruit%d" % p, list(cells[p]), LAMPS[p][0], bool(LAMPS[p][1])) for p in range(24)]
    lamps = [{"type": "ImageView", "name": "Image_lamp%d" % p, "tag": 2001 + p, "image": "Fruit/fruit_lamp.png",
              "position": list(cells[p]), "size": [CELL - 4, CELL - 4], "color": [255, 250, 150], "opacity": 0}
             for p in range(24)]
    history = [fruit_sprite("Sprite_history%d" % i, [114 + i * 60, 320], (i * 3) % 10, False, 52, 3001 + i) for i in range(10)]
    area_names = ["BAR", "77", "双星", "西瓜", "铃铛", "芒果", "橙子", "苹果"]
    area_buttons = [{"type": "Button", "name": "Button_area%d" % i, "tag": 1001 + i, "position": [48 + i * 96, 200],
                     "size": [86, 70], "normal": "Fruit/area_btn_%d.png" % i, "title": area_names[i], "titleFontSize": 22,
                     "titleColor": WHITE} for i in range(8)]
    oper = [(1101, "全压"), (1102, "清除"), (1103, "加倍"), (1104, "减半"), (1105, "大"), (1106, "小"), (1107, "开始"), (1108, "倍数")]
    oper_buttons = [{"type": "Button", "name": "Button_%d" % tag, "tag": tag, "position": [48 + i * 96, 70],
                     "size": [86, 64], "normal": "Fruit/oper_btn_%d.png" % tag, "title": title, "titleFontSize": 24,
                     "titleColor": WHITE, "enabled": tag not in (1103, 1104, 1105, 1106)} for i, (tag, title) in enumerate(oper)]
    oper_buttons += [{"type": "Button", "name": "Button_%d" % tag, "tag": tag, "position": [x, 140], "size": [86, 40],
                      "normal": "Fruit/oper_btn_%d.png" % tag, "title": title, "titleFontSize": 18}
                     for tag, x, title in ((1109, 600, "自动"), (1110, 700, "停止"))]
    oper_buttons.append({"type": "Button", "name": "jiabeixinxi", "position": [384, 140], "size": [160, 40],
                         "normal": "Fruit/beishu_bg.png", "title": "1倍", "titleFontSize": 22, "titleColor": GOLD})
    labels = [text("Text_roomname", [384, 1085], "", 22, GOLD),
              text("Text_cointitle", [300, 1030], "金币", 22, GOLD), atlas("AtlasLabel_coin", [430, 1030], "0"),
              text("Text_caichititle", [384, 850], "彩金", 20, GOLD), text("Text_caichi", [384, 815], "0", 26, [255, 240, 120]),
              text("Text_wintitle", [384, 745], "得分", 20, GOLD), atlas("AtlasLabel_win", [384, 705], "0"),
              text("Text_daxiaotitle", [384, 635], "大小", 20, GOLD), atlas("AtlasLabel_daxiao", [384, 595], "0")]
    labels += [atlas("AtlasLabel_area%d" % i, [48 + i * 96, 258], "0", 1301 + i) for i in range(8)]
    children = [
        panel("Panel_ring", [X0 - 6, Y0 - 6], [7 * CELL + 12, 7 * CELL + 12], [90, 60, 20], 255),
        panel("Panel_inner", [X0 + CELL, Y0 + CELL], [5 * CELL, 5 * CELL], [20, 30, 50], 255),
        panel("Panel_fruits", [0, 0], [768, 1136], children=fruits),
        panel("Panel_FruitLightImg", [0, 0], [768, 1136], children=lamps),
        panel("Panel_BeiLightImg", [0, 0], [768, 1136]),
        panel("Panel_history", [0, 0], [768, 1136], children=history),
        text("Text_historytitle", [54, 320], "记录", 18, GOLD),
        panel("Panel_Text", [0, 0], [768, 1136], children=labels),
        panel("Panel_ChipBut", [0, 0], [768, 300], children=area_buttons),
        panel("Panel_OperBut", [0, 0], [768, 300], children=oper_buttons),
        {"type": "Sprite", "name": "Sprite_light_daxiao", "image": "Fruit/daxiao_light.png", "position": [0, 0],
         "size": [96, 74], "color": [255, 240, 100], "opacity": 150, "visible": False},
    ]
    return {"sheets": [], "root": {"type": "Node", "name": "FruitMainScene", "children": children}}


with open(os.path.join(OUT, "FruitMainSceneLayer.csb.json"), "w", encoding="utf-8") as f:
    f.write("// The fruit machine's portrait board. Written by tools/layouts/make_fruit_layouts.py.\n")
    json.dump(board(), f, ensure_ascii=False, indent=1)
    f.write("\n")
