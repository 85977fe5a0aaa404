#!/usr/bin/env python3
"""Writes the roulette's layouts (Resources/Csb/UUpan*.csb.json): the table with its 49 labelled
areas, the wheel with a readable number ring, and the rules, history and result panels."""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'Resources', 'Csb')

RED = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
RING = [0, 26, 3, 35, 12, 28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5,
        10, 23, 8, 30, 11, 36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19, 15, 32]
ANGLES = [5, 15, 25, 34, 44, 54, 64, 74, 83, 93, 103, 112, 122, 132, 141, 151, 161, 171, 181,
          190, 200, 210, 219, 229, 239, 249, 258, 268, 278, 287, 297, 307, 316, 326, 336, 345, 355]
CHIPS = ["UUpan/baijia_btn_xschouba_06.png", "UUpan/baijia_btn_xschouba_05.png",
         "UUpan/baijia_btn_xschouba_04.png", "UUpan/baijia_btn_xschouba_03.png",
         "UUpan/baijia_btn_xschouba_02.png", "UUpan/baijia_btn_xschouba_01.png"]

WHITE = [255, 255, 255]
GOLD = [255, 214, 120]


def colour_of(n):
    if n == 0:
        return [20, 130, 60]
    return [190, 30, 30] if n in RED else [25, 25, 25]


def text(name, pos, value, size=20, colour=WHITE, **extra):
    node = {"type": "Text", "name": name, "position": pos, "text": value, "fontSize": size, "textColor": colour}
    node.update(extra)
    return node


def panel(name, pos, size, colour, opacity=255, anchor=(0, 0), children=None):
    node = {"type": "Layout", "name": name, "anchor": list(anchor), "position": pos, "size": size,
            "backgroundColor": colour, "backgroundOpacity": opacity}
    if children:
        node["children"] = children
    return node


# Area rectangles (x, y, w, h) and their captions.
CELL_W, CELL_H = 52, 60
GRID_X, GRID_Y = 400, 380


def area_rects():
    rects = {}
    rects[0] = (GRID_X - CELL_W, GRID_Y, CELL_W, CELL_H * 3, "0")
    for n in range(1, 37):
        col = (n - 1) // 3
        row = (n - 1) % 3  # 0 bottom (1, 4, ...), 2 top (3, 6, ...)
        rects[n] = (GRID_X + col * CELL_W, GRID_Y + row * CELL_H, CELL_W, CELL_H, str(n))
    for i, area in enumerate((46, 47, 48)):  # columns of remainder 1, 2, 0: bottom, middle, top rows
        rects[area] = (GRID_X + 12 * CELL_W, GRID_Y + i * CELL_H, CELL_W, CELL_H, "2:1")
    for i, (area, caption) in enumerate(((43, "1-12"), (44, "13-24"), (45, "25-36"))):
        rects[area] = (GRID_X + i * 4 * CELL_W, GRID_Y - 50, 4 * CELL_W, 50, caption)
    outside = ((38, "小 1-18"), (40, "双"), (41, "红"), (42, "黑"), (39, "单"), (37, "大 19-36"))
    for i, (area, caption) in enumerate(outside):
        rects[area] = (GRID_X + i * 2 * CELL_W, GRID_Y - 100, 2 * CELL_W, 50, caption)
    return rects


def area_colour(area):
    if area <= 36:
        return colour_of(area)
    if area == 41:
        return [190, 30, 30]
    if area == 42:
        return [25, 25, 25]
    return [20, 100, 50]


def table_layout():
    rects = area_rects()
    cells = []
    for area in range(49):
        x, y, w, h, caption = rects[area]
        cells.append(panel("Panel_area%d" % area, [x + 1, y + 1], [w - 2, h - 2], area_colour(area),
                           # The caption sits a little above the centre so that a bet marker leaves it readable.
                           children=[text("Text_area", [(w - 2) / 2, (h - 2) / 2 + 6], caption, 22 if area <= 36 else 20)]))
    lights = []
    markers = []
    for area in range(49):
        x, y, w, h, _ = rects[area]
        lights.append({"type": "Sprite", "name": "Sprite_light%d" % area, "tag": 1000 + area,
                       "image": "UUpan/uupan_area_light.png", "position": [x + w / 2, y + h / 2], "size": [w, h],
                       "color": [255, 230, 90], "opacity": 150, "visible": False})
        markers.append({"type": "Sprite", "name": "Sprite_bet%d" % area, "tag": 3000 + area,
                        "image": "UUpan/uupan_bet_marker.png", "position": [x + w / 2, y + 12], "size": [min(w - 6, 60), 20],
                        "color": [250, 200, 60], "visible": False,
                        "children": [text("Text_value", [min(w - 6, 60) / 2, 10], "0", 16, [0, 0, 0])]})
    chips = []
    for i in range(6):
        chips.append({"type": "Button", "name": "Button_chip%d" % (i + 1), "tag": 1101 + i,
                      "position": [350 + i * 80, 55], "size": [72, 72], "normal": CHIPS[i],
                      "children": [text("Text_value", [36, 36], "0", 20, [0, 0, 0])]})
    buttons = []
    for tag, x, title in ((2001, 840, "清除"), (2000, 925, "开始"), (2002, 1010, "历史"), (2003, 1092, "玩法")):
        buttons.append({"type": "Button", "name": "Button_%d" % tag, "tag": tag, "position": [x, 55], "size": [78, 50],
                        "normal": "UUpan/uupan_btn_%d.png" % tag, "title": title, "titleFontSize": 22,
                        "titleColor": WHITE})
    ring_labels = []
    for n, angle in zip(RING, ANGLES):
        a = math.radians(angle)
        ring_labels.append(text("Text_num%d" % n, [round(140 - 118 * math.sin(a), 2), round(140 + 118 * math.cos(a), 2)],
                                str(n), 18, [255, 90, 90] if n in RED else ([120, 255, 140] if n == 0 else WHITE),
                                rotation=-angle))
    wheel = {"type": "Sprite", "name": "Sprite_zhuanpan", "image": "UUpan/uupan_zhuanpan.png", "position": [-114, 340],
             "size": [300, 300], "color": [120, 80, 40], "z": 5,
             "children": [
                 {"type": "Sprite", "name": "Sprite_shuzipan", "image": "UUpan/uupan_shuzipan.png", "position": [150, 150],
                  "size": [280, 280], "color": [70, 50, 30], "children": ring_labels},
                 text("Text_pointer", [150, 292], "▼", 26, [255, 230, 60]),
             ]}
    children = [
        panel("Panel_table", [0, 0], [1136, 640], [16, 80, 44]),
        text("Text_roomtitle", [150, 615], "房间", 20, GOLD),
        text("Text_roomname", [290, 615], "", 20),
        text("Text_historytitle", [520, 615], "最近开出", 20, GOLD),
        text("Text_history", [780, 615], "", 22, [255, 255, 160]),
        text("Text_idtitle", [50, 150], "ID", 20, GOLD),
        text("Text_ID", [180, 150], "", 20),
        text("Text_goldtitle", [50, 110], "金币", 20, GOLD),
        text("Text_gold", [180, 110], "0", 20),
        text("Text_chengjititle", [50, 70], "成绩", 20, GOLD),
        text("Text_chengji", [180, 70], "0", 20),
        panel("Panel_cells", [0, 0], [1136, 640], [0, 0, 0], 0, children=cells),
        panel("Panel_frame", [0, 0], [1136, 640], [0, 0, 0], 0, children=lights),
        panel("Panel_betValue", [0, 0], [1136, 640], [0, 0, 0], 0, children=markers),
        {"type": "Sprite", "name": "Sprite_resultFrame", "image": "UUpan/uupan_result_frame.png",
         "position": [0, 0], "size": [56, 64], "color": [80, 220, 255], "opacity": 170, "visible": False},
        panel("Panel_operateBut", [0, 0], [1136, 110], [0, 0, 0], 0, children=[
            {"type": "Sprite", "name": "Sprite_light", "image": "UUpan/uupan_chip_light.png", "position": [350, 55],
             "size": [84, 84], "color": [255, 240, 120], "opacity": 160, "visible": False}] + chips + buttons),
        {"type": "Node", "name": "Node_history", "position": [380, 120]},
        wheel,
    ]
    return {"sheets": [], "root": {"type": "Node", "name": "UUpanLayer", "children": children}}


def rules_layout():
    lines = ["玩法说明", "选择筹码后点击下注区域下注，点击开始转动轮盘。",
             "单个数字 0-36：中奖赔 35 倍。", "大、小、单、双、红、黑：赔 1 倍。",
             "前中后三打、三列 (2:1)：赔 2 倍。", "开出 0 时，除 0 以外的区域都不中奖。"]
    children = [panel("Panel_bg", [0, 0], [560, 420], [40, 30, 20])]
    for i, line in enumerate(lines):
        children.append(text("Text_line%d" % i, [280, 380 - i * 50], line, 26 if i == 0 else 20, GOLD if i == 0 else WHITE))
    return {"sheets": [], "root": {"type": "Node", "name": "UUpanWanfa", "children": children}}


def history_layout():
    headers = ["号码", "颜色", "单双", "大小", "列", "打"]
    children = [panel("Panel_bg", [0, 0], [560, 420], [30, 30, 50]),
                text("Text_title", [280, 395], "历史记录", 24, GOLD)]
    for i, h in enumerate(headers):
        children.append(text("Text_head%d" % i, [40 + i * 88, 362], h, 18, GOLD))
    children.append({"type": "ListView", "name": "ListView_his", "anchor": [0, 0], "position": [20, 10], "size": [520, 335],
                     "direction": "vertical", "gravity": "left", "itemsMargin": 2,
                     "children": [text("Text_value", [0, 0], "", 18, WHITE, anchor=[0, 0.5])]})
    for name in ("ListView_shuzi", "ListView_yanse", "ListView_daxiao", "ListView_danshuang", "ListView_pai", "ListView_lie"):
        children.append({"type": "ListView", "name": name, "anchor": [0, 0], "position": [0, 0], "size": [1, 1],
                         "direction": "vertical"})
    return {"sheets": [], "root": {"type": "Node", "name": "UUpanHistory", "children": children}}


def result_layout():
    children = [panel("Panel_frame", [-220, -130], [440, 260], [214, 170, 92]),
                panel("Panel_inner", [-212, -122], [424, 244], [58, 36, 22]),
                text("Text_title", [0, 95], "本局结果", 26, GOLD),
                text("Text_t1", [-90, 40], "开出号码", 20),
                text("Text_result", [90, 40], "", 24, [255, 255, 160]),
                text("Text_t2", [-90, -5], "本局输赢", 20),
                text("Text_myselfwin", [90, -5], "", 20),
                text("Text_t3", [-90, -50], "本局下注", 20),
                text("Text_fuwufei", [90, -50], "", 20)]
    return {"sheets": [], "root": {"type": "Node", "name": "UUpanResult", "children": children}}


def write(name, comment, doc):
    with open(os.path.join(OUT, name + ".csb.json"), "w", encoding="utf-8") as f:
        f.write("// " + comment + " Written by tools/layouts/make_uupan_layouts.py.\n")
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


write("UUpanLayer", "The roulette table: 49 labelled areas, their lights and markers, chips, buttons and the wheel.", table_layout())
write("UUpanWanfaNode", "The roulette's rules panel.", rules_layout())
write("UUpanHistoryNode", "The roulette's history panel: one line per past number.", history_layout())
write("UUpanResultNode", "The roulette's round result, placed at its centre.", result_layout())
