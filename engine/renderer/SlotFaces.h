#pragma once
#include "renderer/Image.h"

#include <string>

namespace cocos2d {

// Draws the Shuihu slot's pictures when their art is missing, so the game reads as a slot rather
// than a field of generic placeholders:
//  - the nine icons "Shuihu/Public/Bright/<0..8>.png" as tiles of their own colour that name the
//    icon, "Shuihu/Public/Gray/<0..8>.png" the same greyed, and the blurred reel strip
//    "Shuihu/Public/Common/Roll_<01..09>.png" as a vertical smear of icon colours;
//  - the icons' act and type frames "Shuihu/Animation/Icon/<f>/Act_<f>_<nn>.png" and
//    "Type_<f>_<n>.png" as the icon's tile with a pulsing rim, one look for every frame;
//  - the cell frames "Shuihu/Public/Box/kuang_<nn>.png" as hollow borders, the line pictures
//    "Shuihu/Line/Line_<1..9>.png" as the line drawn over the 5 x 3 grid, the bonus ring's light
//    "Shuihu/ThirdPart/Light.png" as a glowing border;
//  - the figures' frames (boss, drum, flags) in one colour per animation, named with its frame;
//  - the dice "Shuihu/SecondPart/Dice_<nn>.png" with their pips, the boxes, the result strip
//    pictures and the table fields of the double-up.
namespace slotfaces {

bool isSlotImageName(const std::string& name);
// The size drawSlotImage gives the picture, known without painting it; false for other names.
bool slotImageSize(const std::string& name, int& width, int& height);
// False (out untouched) for names that are not slot pictures.
bool drawSlotImage(const std::string& name, Image& out);
// How many slot pictures have been painted since the program started.
unsigned paintedCount();

} // namespace slotfaces

} // namespace cocos2d
