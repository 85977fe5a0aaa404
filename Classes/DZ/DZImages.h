#pragma once
// The hold'em table's picture tables and effect files.

namespace DZ {

// Seat prompts by prompt code 0 to 8.
extern const char* const DZ_PROMPT_IMAGES[9];
// Button picture stems of the action bar (0: the button is hidden).
extern const char* const DZ_BUTTON_IMAGES[6];
// The titles written on the action bar's buttons, by the same index.
extern const char* const DZ_BUTTON_TITLES[6];
// Marker pictures by kind: 0 dealer, 1 small blind, 2 big blind; null for another kind.
const char* markerImage(int kind);
// The effect file of a hand type 5 to 9 and its "kaishi" and "jieshu" frames; false otherwise.
struct HandTypeEffect {
    const char* file;
    int openFirst, openLast, closeFirst, closeLast;
};
bool handTypeEffect(int handType, HandTypeEffect& effect);

constexpr const char* kHighlightFile = "Action/dz_sh/zhongjiangpai.csb";
constexpr const char* kClickSound = "Sound/dz_sh/dz_effect_btn_click.mp3";

} // namespace DZ
