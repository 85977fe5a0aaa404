// Costs of the UI widgets the screens lean on: a tap through a list of buttons in a scroll view,
// laying out a list as rows are pushed, and copying a row template.
#include <benchmark/benchmark.h>

#include "2d/Scene.h"
#include "platform/HeadlessHarness.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;

namespace {

ui::Widget* row(int tag)
{
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(400, 40));
    panel->setTag(tag);
    ui::Button* b = ui::Button::create();
    b->setContentSize(Size(100, 30));
    b->setPosition(Vec2(60, 20));
    b->setTitleText("go");
    panel->addChild(b);
    ui::Text* t = ui::Text::create("row", "", 16);
    t->setPosition(Vec2(250, 20));
    panel->addChild(t);
    return panel;
}

// A tap on the first visible row of a list of `range(0)` rows, each row with its own button.
void BM_TapThroughList(benchmark::State& state)
{
    HeadlessHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    ui::ListView* list = ui::ListView::create();
    list->setAnchorPoint(Vec2::ZERO);
    list->setContentSize(Size(400, 600));
    for (int i = 0; i < state.range(0); ++i)
        list->pushBackCustomItem(row(i));
    scene->addChild(list);
    long ended = 0;
    for (Node* item : list->getItems())
        static_cast<ui::Widget*>(item->getChildren().at(0))
            ->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) {
                ended += t == ui::Widget::TouchEventType::ENDED;
            });
    for (auto _ : state)
        h.tap(Vec2(60, 580));
    benchmark::DoNotOptimize(ended);
}
BENCHMARK(BM_TapThroughList)->Arg(20)->Arg(200);

void BM_PushRows(benchmark::State& state)
{
    HeadlessHarness h;
    for (auto _ : state) {
        ui::ListView* list = ui::ListView::create();
        list->setContentSize(Size(400, 600));
        for (int i = 0; i < state.range(0); ++i)
            list->pushBackCustomItem(row(i));
        benchmark::DoNotOptimize(list->getInnerContainerSize());
        h.step(); // drains the autorelease pool
    }
}
BENCHMARK(BM_PushRows)->Arg(20)->Arg(100);

void BM_CloneRow(benchmark::State& state)
{
    HeadlessHarness h;
    ui::Widget* model = row(1);
    model->retain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(model->clone());
        h.step();
    }
    model->release();
}
BENCHMARK(BM_CloneRow);

} // namespace
