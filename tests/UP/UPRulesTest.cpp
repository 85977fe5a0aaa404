// The roulette's pure parts: the records, the number classes and the areas they win or cover, the
// ring's angles and the spin arithmetic, the ring's easing, the history lines and the error texts.
#include "UPFixture.h"

#include "UP/UPHistoryLine.h"
#include "UP/UPNumbers.h"
#include "UP/UUpanRotateBy.h"
#include "2d/Node.h"
#include "common/WireNumber.h"

#include <algorithm>
#include <climits>

using namespace cocos2d;

namespace {

TEST(UPRecordsTest, BetsKeepTheirTotalAndGoBackIntoGold)
{
    UPPlayerInfo player;
    player.setBet(5, 10);
    // A second bet on an area replaces the first, so the total is 30 and not 40.
    player.setBet(5, 30);
    EXPECT_EQ(player.getTotalBet(), 30);
    player.setBet(7, 20);
    player.setGold(100);
    // The copy holds the same 50 in bets and 100 gold, so the two ways of emptying the bets start
    // alike.
    UPPlayerInfo copy = player;
    // clearBets hands the bets back: 100 + 30 + 20 = 150.
    player.clearBets();
    EXPECT_EQ(player.getGold(), 150);
    EXPECT_EQ(player.getTotalBet(), 0);
    EXPECT_EQ(player.getBet(5), 0);
    // resetBets drops the bets without paying them back, so gold stays 100.
    copy.resetBets();
    EXPECT_EQ(copy.getGold(), 100);
    EXPECT_EQ(copy.getTotalBet(), 0);
    EXPECT_EQ(copy.getBet(7), 0);
    UPRoomInfo room;
    EXPECT_TRUE(std::all_of(std::begin(room.resultClasses), std::end(room.resultClasses), [](int c) { return c == 0; }));
}

TEST(UPNumbersTest, ClassesOfEveryNumber)
{
    struct Case {
        int number;
        UPNumberClasses classes;
    };
    // number, size, colour, parity, dozen, column
    const Case cases[] = {{0, {0, 0, 0, 0, 0, 0}},    {36, {36, 1, 1, 2, 3, 3}}, {10, {10, 2, 2, 2, 1, 1}},
                          {19, {19, 1, 1, 1, 2, 1}},  {28, {28, 1, 2, 2, 3, 1}}, {29, {29, 1, 2, 1, 3, 2}},
                          {30, {30, 1, 1, 2, 3, 3}},  {17, {17, 2, 2, 1, 2, 2}}, {1, {1, 2, 1, 1, 1, 1}},
                          {18, {18, 2, 1, 2, 2, 3}}};
    for (const Case& c : cases) {
        UPNumberClasses got;
        ASSERT_TRUE(classifyNumber(c.number, got));
        EXPECT_EQ(got.size, c.classes.size) << c.number;
        EXPECT_EQ(got.colour, c.classes.colour) << c.number;
        EXPECT_EQ(got.parity, c.classes.parity) << c.number;
        EXPECT_EQ(got.dozen, c.classes.dozen) << c.number;
        EXPECT_EQ(got.column, c.classes.column) << c.number;
    }
    // Each number from 1 to 36 must have a colour, and 18 of them red, which leaves 18 for black.
    int red = 0;
    for (int n = 1; n <= 36; ++n) {
        UPNumberClasses got;
        ASSERT_TRUE(classifyNumber(n, got));
        EXPECT_NE(got.colour, 0) << n;
        red += got.colour == 1;
    }
    EXPECT_EQ(red, 18);
    UPNumberClasses kept;
    // The 9 is a mark: it is still there after both failures, so a refused number leaves the
    // caller's record untouched.
    kept.number = 9;
    EXPECT_FALSE(classifyNumber(37, kept));
    EXPECT_FALSE(classifyNumber(-1, kept));
    EXPECT_EQ(kept.number, 9);
}

TEST_F(UPFixture, DelegateClassifiesIntoTheRoomAndKeepsTheClassesForAWrongNumber)
{
    RecordingUPScene scene;
    UPGameDelegate delegate(&scene);
    ASSERT_TRUE(delegate.classifyResult(36));
    // This points into the room's own array, so the later comparisons see what each new call
    // wrote. The order is number, size, colour, parity, dozen, column.
    const int* c = delegate.getRoomInfo()->resultClasses;
    EXPECT_EQ(std::vector<int>(c, c + 6), (std::vector<int>{36, 1, 1, 2, 3, 3}));
    // A number outside the wheel returns false and keeps the classes of 36, while 0 is a valid
    // result that sets all six to 0.
    EXPECT_FALSE(delegate.classifyResult(40));
    EXPECT_EQ(std::vector<int>(c, c + 6), (std::vector<int>{36, 1, 1, 2, 3, 3}));
    EXPECT_TRUE(delegate.classifyResult(0));
    EXPECT_EQ(std::vector<int>(c, c + 6), (std::vector<int>(6, 0)));
}

TEST(UPNumbersTest, WinningAreasAndTheNumbersOfEachOutsideArea)
{
    EXPECT_EQ(winningAreas(0), (std::vector<int>{0}));
    // The areas come as number, size, colour, parity, dozen, column. 36 wins its own area, big 37,
    // red 41, even 40, third dozen 45 and third column 48.
    EXPECT_EQ(winningAreas(36), (std::vector<int>{36, 37, 41, 40, 45, 48}));
    EXPECT_EQ(winningAreas(10), (std::vector<int>{10, 38, 42, 40, 43, 46}));
    EXPECT_EQ(winningAreas(19), (std::vector<int>{19, 37, 41, 39, 44, 46}));
    EXPECT_TRUE(winningAreas(37).empty());
    struct Case {
        int area;
        size_t count;
        int first;
        int last;
    };
    // First and last hold only because the numbers come in rising order. Area 46, the first
    // column, runs 1, 4, 7 up to 34, which makes 12. Areas up to 36 cover just their own number.
    const Case cases[] = {{37, 18, 19, 36}, {38, 18, 1, 18}, {39, 18, 1, 35}, {40, 18, 2, 36},
                          {41, 18, 1, 36},  {42, 18, 2, 35}, {43, 12, 1, 12}, {44, 12, 13, 24},
                          {45, 12, 25, 36}, {46, 12, 1, 34}, {47, 12, 2, 35}, {48, 12, 3, 36},
                          {17, 1, 17, 17},  {0, 1, 0, 0}};
    for (const Case& c : cases) {
        std::vector<int> numbers = numbersCoveredBy(c.area);
        ASSERT_EQ(numbers.size(), c.count) << c.area;
        EXPECT_EQ(numbers.front(), c.first) << c.area;
        EXPECT_EQ(numbers.back(), c.last) << c.area;
    }
    // This ties the two directions together: areas found from a number must cover that number.
    for (int n = 0; n <= 36; ++n) // every winning area covers its number
        for (int area : winningAreas(n))
            EXPECT_TRUE(areaCovers(area, n)) << n << " " << area;
}

TEST_F(UPFixture, RingAnglesAndTheSpinArithmetic)
{
    EXPECT_EQ(getRotationByResult(0), 5);
    EXPECT_EQ(getRotationByResult(32), 355);
    EXPECT_EQ(getRotationByResult(17), 287);
    // A number not on the ring gets the angle of 0 and a log line.
    EXPECT_EQ(getRotationByResult(40), 5);
    EXPECT_TRUE(logged("UPGameLayer::getRotationByResult get a wrong value"));
    std::vector<float> angles;
    for (int n = 0; n <= 36; ++n)
        angles.push_back(getRotationByResult(n));
    // unique drops only equal neighbours, so the angles must be sorted first.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(std::unique(angles.begin(), angles.end()), angles.end()) << "every number has its own angle";

    // From 0 the ring makes three full turns and goes on to the angle of 0: 3 x 360 + 5 = 1085.
    UPSpinPlan first = planSpin(0, 0);
    EXPECT_FLOAT_EQ(first.delta, 1085);
    EXPECT_FLOAT_EQ(first.seconds, 15.5f);
    // The ring stands at 1085, which is brought back to 1085 - 1080 = 5. From there to 355 for
    // number 32 is 350, and with three turns 1430.
    UPSpinPlan second = planSpin(1085, 32);
    EXPECT_FLOAT_EQ(second.current, 5);
    EXPECT_FLOAT_EQ(second.delta, 1430);
    // The end, 2515, is 6 x 360 + 355, so the ring does stop at the angle of 32.
    EXPECT_FLOAT_EQ(1085 + second.delta, 2515);
    EXPECT_FLOAT_EQ(planSpin(360, 0).current, 360) << "exactly 360 stays";
}

TEST(UUpanRotateByTest, EasesOutInEveryFormAndClonesAsPlainRotateBy)
{
    // The three forms are the ways a node can be turned. Each has its own preparation, action and
    // reading, so that one table of expected values fits all.
    struct Form {
        const char* name;
        std::function<void(Node*)> prepare;
        std::function<UUpanRotateBy*()> make;
        std::function<float(Node*)> read;
    };
    auto plain = [] { return UUpanRotateBy::create(2, 100); };
    const Form forms[] = {
        {"2D", [](Node* n) { n->setRotation(10); }, plain, [](Node* n) { return n->getRotation(); }},
        {"skew", [](Node* n) { n->setRotationSkewX(10); n->setRotationSkewY(20); }, plain,
         [](Node* n) { return n->getRotationSkewY() - 10; }},
        {"3D", [](Node* n) { n->setRotation3D(Vec3(10, 10, 10)); },
         [] {
             // create takes only one angle, so the action is initialised again with a vector to
             // turn about all three axes.
             auto* r = UUpanRotateBy::create(2, 0);
             r->initWithDuration(2, Vec3(100, 100, 100));
             return r;
         },
         [](Node* n) { return n->getRotation3D().x; }},
    };
    for (const Form& form : forms) {
        Node* node = Node::create();
        // The loop holds its own reference, paired with the release at its end, so the node lives
        // through all the updates.
        node->retain();
        form.prepare(node);
        UUpanRotateBy* rotate = form.make();
        rotate->startWithTarget(node);
        // Each pair is the time from 0 to 1 and the angle then. Halfway, 2 x 0.5 - 0.25 = 0.75, so
        // 10 + 75 = 85; a steady turn would be at 60.
        const float expected[][2] = {{0, 10}, {0.5f, 85}, {1, 110}}; // 10 + 100 x (2t - t^2)
        for (const auto& e : expected) {
            rotate->update(e[0]);
            EXPECT_FLOAT_EQ(form.read(node), e[1]) << form.name << " t=" << e[0];
        }
        node->release();
    }
    UUpanRotateBy* loose = UUpanRotateBy::create(1, 90);
    loose->update(0.5f); // no target: nothing happens
    // Both come autoreleased, like every action made by create.
    RotateBy* clone = loose->clone();
    // The cast gives null because the copy is a plain RotateBy, which turns at a steady pace. The
    // reverse below is the same.
    EXPECT_EQ(dynamic_cast<UUpanRotateBy*>(clone), nullptr);
    RotateBy* back = loose->reverse();
    EXPECT_EQ(dynamic_cast<UUpanRotateBy*>(back), nullptr);
}

TEST_F(UPFixture, HistoryLinesHoldTheirSixFields)
{
    // The fields are built from the classes, so a wrong class would show here as well.
    auto line = [](int n) {
        UPNumberClasses c;
        classifyNumber(n, c);
        return historyLineFields(c);
    };
    using Fields = std::array<std::string, 6>;
    const std::string red = text("uupan_hong"), black = text("uupan_hei"), odd = text("uupan_dan"),
                      even = text("uupan_shuang"), big = text("uupan_da"), small = text("uupan_xiao"), zero = text("uupan_heng");
    // The fields are number, colour, parity, size, column, dozen, which is not the order of the
    // classes. 19 tells the last two apart: first column, but second dozen. 0 has the zero text in
    // all five places after the number.
    const std::pair<int, Fields> cases[] = {
        {17, {"17", black, odd, small, "2", text("uupan_zhong")}}, {36, {"36", red, even, big, "3", text("uupan_hou")}},
        {1, {"1", red, odd, small, "1", text("uupan_qian")}},      {19, {"19", red, odd, big, "1", text("uupan_zhong")}},
        {0, {"0", zero, zero, zero, zero, zero}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.first), c.second) << c.first;
}

TEST_F(UPFixture, ErrorTextsAndThePlayItem)
{
    // Only -1 to -4 have texts of their own; all else gets number 9. 4 checks that the sign
    // counts, and INT_MIN is the value whose negation does not fit in an int.
    const std::pair<int, const char*> cases[] = {{-1, "SSGoo_Wrong_1"}, {-2, "SSGoo_Wrong_2"}, {-3, "SSGoo_Wrong_3"},
                                                 {-4, "SSGoo_Wrong_4"}, {-5, "SSGoo_Wrong_9"}, {-9, "SSGoo_Wrong_9"},
                                                 {0, "SSGoo_Wrong_9"},  {4, "SSGoo_Wrong_9"}, {INT_MIN, "SSGoo_Wrong_9"}};
    for (const auto& c : cases)
        EXPECT_EQ(UPGameDelegate::getErrorText(c.first), text(c.second)) << c.first;

    RecordingUPScene scene;
    UPGameDelegate delegate(&scene);
    delegate.getPlayerInfo()->setBet(17, 5);
    delegate.sendPlay();
    // The play lists the amount of every area in order, zeros included: 17 times "0,", the 5 for
    // area 17, then 31 times ",0", which is 17 + 1 + 31 = 49 amounts.
    std::string item(17 * 2, '0');
    for (size_t i = 1; i < item.size(); i += 2)
        item[i] = ',';
    item += "5";
    for (int i = 0; i < 31; ++i)
        item += ",0";
    EXPECT_TRUE(logged("send:!^^!10@" + item + "$$"));
    // A million must be written out without an exponent, 2.5 must keep its fraction, and whole
    // amounts must have no decimal point.
    float amounts[] = {1000000, 10, 2.5f, 0};
    EXPECT_EQ(joinWireNumbers(amounts, 4), "1000000,10,2.5,0");
}

} // namespace
