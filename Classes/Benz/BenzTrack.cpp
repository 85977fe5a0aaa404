/*
 * Arithmetic of the track and the picture names, free of any state. A result picks one of its four
 * cells, runSteps turns that cell into a run length, and moveSeconds times each move while
 * runSeconds times the whole. Cells are numbered from 0 to 31 and the pattern of results repeats
 * every eight cells.
 */
#include "Benz/BenzTrack.h"

#include "common/NodeHelpers.h"

#include <cmath>

namespace Benz {

// Entries 1 to 8 use each of the cells 0 to 7 once, so with steps of eight every cell belongs to
// exactly one result.
const int BENZ_RESULT_CELLS[9] = {0, 0, 2, 4, 6, 7, 1, 3, 5};

// k is not checked and must stay within 0 to 3. Result 5 with k = 2 gives 7 + 16 = 23.
int resultCell(int result, int k)
{
    const int first = result >= 0 && result <= 8 ? BENZ_RESULT_CELLS[result] : BENZ_RESULT_CELLS[0];
    return first + 8 * k;
}

int cellSide(int cell)
{
    // Cell 0 ends the left curve; the division alone would put it on side 0.
    return cell == 0 ? 3 : (cell - 1) / 8;
}

int runSteps(int current, int target)
{
    return target + 3 * kCells - current;
}

float runSeconds(int steps, int ramp)
{
    // Charges every ramp cell the slowest time. For 96 steps and a ramp of 12 that is 2.16 + 4.8 =
    // 6.96 seconds, while the moves take about 4.92.
    return static_cast<float>(steps - 2 * ramp) * kFastStep + kSlowStep * 2.0f * static_cast<float>(ramp);
}

float moveSeconds(int done, int steps, int ramp)
{
    // Time change per ramp move. With a ramp of 12, move 0 takes 0.2 seconds, move 11 about 0.044,
    // and the last move about 0.186.
    const float d = (kSlowStep - kFastStep) / static_cast<float>(ramp);
    if (done < ramp)
        return kSlowStep - static_cast<float>(done) * d;
    if (steps - done < ramp)
        return static_cast<float>(done - steps + ramp) * d + kFastStep;
    return kFastStep;
}

float headingTo(const cocos2d::Vec2& a, const cocos2d::Vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    if (dy == 0)
        return dx < 0 ? 270.0f : (dx > 0 ? 90.0f : 0.0f);
    if (dx == 0)
        return dy >= 0 ? 0.0f : 180.0f;
    // The swapped arguments measure clockwise from up. Up and to the left gives -45, not 315;
    // equal points have already returned 0.
    return std::atan2(dx, dy) * 180.0f / 3.1415926f;
}

std::array<int, 4> idleLamps(int index)
{
    return {index % kCells, (index + 8) % kCells, (index + 16) % kCells, (index + 24) % kCells};
}

const char* const BENZ_CAR_IMAGES[5] = {"Benz/benchi_xs_cheche_01.png", "Benz/benchi_xs_cheche_02.png",
                                        "Benz/benchi_xs_cheche_03.png", "Benz/benchi_xs_cheche_05.png",
                                        "Benz/benchi_xs_cheche_06.png"};

const char* const BENZ_AREA_IMAGES[9] = {"",
                                         "benchi_xs_quyu_05.png",
                                         "benchi_xs_quyu_06.png",
                                         "benchi_xs_quyu_07.png",
                                         "benchi_xs_quyu_08.png",
                                         "benchi_xs_quyu_01.png",
                                         "benchi_xs_quyu_02.png",
                                         "benchi_xs_quyu_03.png",
                                         "benchi_xs_quyu_04.png"};

std::string chipImage(int picture)
{
    return picture >= 1 && picture <= 7 ? formatCut(64, "Benz/benchi_xs_chouma_%02d.png", picture) : std::string();
}

std::string resultImage(int result)
{
    if (result < 1 || result > 8)
        return "";
    return result <= 4 ? formatCut(64, "Benz/benchi_xs_zhongbiaoxiao_%02d.png", result)
                       : formatCut(64, "Benz/benchi_xs_zhongbiaoda_%02d.png", result - 4);
}

std::string rateImage(int result)
{
    if (result < 1 || result > 8)
        return "";
    // The small emblems share one rate; the large ones have 05 down to 02.
    return formatCut(64, "Benz/benchi_xs_zhongbiaobeishu_%02d.png", result <= 4 ? 1 : 10 - result);
}

// The second argument is ignored, so the newest value gets the same picture as older ones.
std::string historyImage(int value, bool)
{
    if (value < 1 || value > 8)
        return "";
    return value <= 4 ? formatCut(64, "Benz/benchi_xs_xiao_%02d.png", value) : formatCut(64, "Benz/benchi_xs_da_%02d.png", value - 4);
}

} // namespace Benz
