// What the UI costs per frame on a screen like the shop: a scrolling list of rows with two
// entries each (face, preview, label, price tag), laid out by groups.
//   BM_UiLayoutPass   - the layout pass alone (fitters and groups), run twice a frame
//   BM_UiDrawList     - building the draw list (also the hit-test list), once a frame
//   BM_UiFrameDragging - a whole world frame while a finger drags the list
#include <benchmark/benchmark.h>

#include "platform/scene/scene.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_pass.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace {

using namespace eng;

struct ShopScreen {
  World world;
  ScrollView* list = nullptr;
  explicit ShopScreen(int rows) {
    world.screen().resize(1080, 2220);
    ui::install(world);
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    list = &ui::makeScrollView(canvas, "List", ui::stretched(), {1440, 0});
    GameObject& content = *list->content;
    content.addComponent<VerticalLayoutGroup>().spacing = 20;
    content.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int r = 0; r < rows; ++r) {
      GameObject& row = ui::makeRect(content, "Row", ui::centered({1440, 500}));
      row.addComponent<HorizontalLayoutGroup>().spacing = 40;
      for (int e = 0; e < 2; ++e) {
        Button& b = ui::makeButton(row, "Entry", "Slime", ui::centered({600, 480}));
        ui::makeImage(b.gameObject(), "Preview", ui::centered({300, 300}));
        ui::makeText(b.gameObject(), "Price", "250", ui::centered({200, 60}, {0, -200}));
      }
    }
    world.runFrame(1.0 / 60);
  }
};

void BM_UiLayoutPass(benchmark::State& state) {
  ShopScreen s(int(state.range(0)));
  for (auto _ : state) ui::updateLayouts(s.world);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayoutPass)->Arg(10)->Arg(60);

void BM_UiDrawList(benchmark::State& state) {
  ShopScreen s(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ui::buildDrawList(s.world));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiDrawList)->Arg(10)->Arg(60);

void BM_UiFrameDragging(benchmark::State& state) {
  ShopScreen s(int(state.range(0)));
  Input& in = s.world.input();
  in.queuePointerDown(0, {540, 1000});
  s.world.runFrame(1.0 / 60);
  float y = 1000;
  float step = 3;
  for (auto _ : state) {
    y += step;
    if (y > 1600 || y < 400) step = -step;
    in.queuePointerMove(0, {540, y});
    s.world.runFrame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrameDragging)->Arg(10)->Arg(60);

}  // namespace
