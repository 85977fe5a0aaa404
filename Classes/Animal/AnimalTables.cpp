/*
 * Turns the game's area, result and animal numbers into wheel frames and image names. The tables
 * are indexed directly by those numbers, so an entry's position is its meaning, and in the tables
 * numbered from 1 slot 0 is a filler. One result number goes through resultImage, rateImage and
 * kindImage to get the panel's pictures, and an empty string means there is nothing to show.
 * Several tables describe the same animals side by side, so a moved entry has to move in each of
 * them.
 */
#include "Animal/AnimalTables.h"

#include "common/NodeHelpers.h"

namespace Animal {

// Animals 1 to 8 stand at three frames each and animal 9 at four: 6, 13, 20 and 27.
const int FRAME_ANIMALS[kFrames] = {1, 8, 2, 7, 3, 6, 9, 4, 5, 1, 8, 2, 7, 9, 3, 6, 4, 5, 1, 8, 9, 2, 7, 3, 6, 4, 5, 9};

// The reverse of FRAME_ANIMALS: each frame in row r must show animal r, so the two tables change
// together. Row 2 holds 2, 11 and 21, and FRAME_ANIMALS has a 2 at each of them. Row 9 names 6, 13
// and 20; row 0 holds -1, which is no frame.
const int RESULT_FRAMES[10][3] = {{-1, -1, -1}, {0, 9, 18},  {2, 11, 21}, {4, 14, 23}, {7, 16, 25},
                                  {8, 17, 26},  {5, 15, 24}, {3, 12, 22}, {1, 10, 19}, {6, 13, 20}};

const char* const ANIMAL_HOVER_IMAGES[12] = {"",
                                             "feiqin_btn_yanzikuang_02.png",
                                             "feiqin_btn_gezikuang_02.png",
                                             "feiqin_btn_kongquekuang_02.png",
                                             "feiqin_btn_laoyingkuang_02.png",
                                             "feiqin_btn_tuzikuang_02.png",
                                             "feiqin_btn_houzikuang_02.png",
                                             "feiqin_btn_xiongmaokuang_02.png",
                                             "feiqin_btn_shizikuang_02.png",
                                             "feiqin_btn_shayukuang_02.png",
                                             "feiqin_btn_feiqinkuang_02.png",
                                             "feiqin_btn_zoushoukuang_02.png"};

// Results 10 and 11 have no picture here but do have a rate picture; for 12 and 13 it is the other
// way round.
const char* const ANIMAL_RESULT_IMAGES[14] = {"",
                                              "Animal/feiqin_xs_kaiyanzi_01.png",
                                              "Animal/feiqin_xs_kaigezi_01.png",
                                              "Animal/feiqin_xs_kaikongque_01.png",
                                              "Animal/feiqin_xs_kailaoying_01.png",
                                              "Animal/feiqin_xs_kaituzi_01.png",
                                              "Animal/feiqin_xs_kaihouzi_01.png",
                                              "Animal/feiqin_xs_kaixiongmao_01.png",
                                              "Animal/feiqin_xs_kaishizi_01.png",
                                              "Animal/feiqin_xs_kaiyinsha_01.png",
                                              "",
                                              "",
                                              "Animal/feiqin_xs_kaikulou_01.png",
                                              "Animal/feiqin_xs_kaizadan_01.png"};

const char* const ANIMAL_RATE_IMAGES[14] = {"",
                                            "Animal/score_6.png",
                                            "Animal/score_8.png",
                                            "Animal/score_8.png",
                                            "Animal/score_12.png",
                                            "Animal/score_6.png",
                                            "Animal/score_8.png",
                                            "Animal/score_8.png",
                                            "Animal/score_12.png",
                                            "Animal/score_24.png",
                                            "Animal/score_2.png",
                                            "Animal/score_2.png",
                                            "",
                                            ""};

// Indexed by resultKind; the empty third entry covers results 9 to 13.
const char* const ANIMAL_KIND_IMAGES[3] = {"Animal/feiqin_xs_feiqin.png", "Animal/feiqin_xs_zoushou.png", ""};

// The range check comes before the indexing, so -1 or 14 gives an empty string instead of a read
// outside the table.
std::string resultImage(int result) { return result >= 0 && result <= 13 ? ANIMAL_RESULT_IMAGES[result] : ""; }
std::string rateImage(int result) { return result >= 0 && result <= 13 ? ANIMAL_RATE_IMAGES[result] : ""; }

// 4 gives 0, 5 and 8 give 1, and 9 gives 2. There is no lower bound, so a negative result also
// gives 0; kindImage therefore checks the range first.
int resultKind(int result)
{
    if (result <= 4)
        return 0;
    return result <= 8 ? 1 : 2;
}

std::string kindImage(int result)
{
    // Results outside 0..13 show no picture at all.
    if (result < 0 || result > 13)
        return "";
    return ANIMAL_KIND_IMAGES[resultKind(result)];
}

const char* const ANIMAL_ANIMATIONS[10] = {"",           "yanzi%04d.png", "gezi%04d.png",  "kongque%04d.png", "ying%04d.png",
                                           "tuzi%04d.png", "houzi%04d.png", "xiongmao%04d.png", "shizi%04d.png", "shayu%04d.png"};
// The last frame number for the pattern at the same index: animal 3 runs from kongque0001.png to
// kongque0013.png.
const int ANIMAL_ANIMATION_FRAMES[10] = {-1, 17, 17, 13, 13, 17, 13, 13, 13, 17};

namespace {
const char* const kHistoryImages[14] = {"",
                                        "Animal/feiqin_xs_xiaoyanzi_%02d.png",
                                        "Animal/feiqin_xs_xiaogezi_%02d.png",
                                        "Animal/feiqin_xs_xiaokongque_%02d.png",
                                        "Animal/feiqin_xs_xiaolaoying_%02d.png",
                                        "Animal/feiqin_xs_xiaotuzi_%02d.png",
                                        "Animal/feiqin_xs_xiaohouzi_%02d.png",
                                        "Animal/feiqin_xs_xiaoxiongmao_%02d.png",
                                        "Animal/feiqin_xs_xiaoshizi_%02d.png",
                                        "Animal/feiqin_xs_xiaoyinsha_%02d.png",
                                        "",
                                        "",
                                        "Animal/feiqin_xs_xiaokulou_%02d.png",
                                        "Animal/feiqin_xs_xiaozadan_%02d.png"};
} // namespace

std::string historyImage(int value, bool newest)
{
    // Only the nine animals take a picture in the strip's rows.
    if (value < 1 || value > 9)
        return "";
    // historyImage(3, true) gives Animal/feiqin_xs_xiaokongque_02.png, and with false the same
    // name ending in _01.
    return formatCut(64, kHistoryImages[value], newest ? 2 : 1);
}

} // namespace Animal
