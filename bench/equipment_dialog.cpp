// How long the equipment dialog takes to open on a full design (both lists filled, totals shown)
// and one add or delete step with the refresh of the edit window behind it, on the scripted
// desktop: the dialog must open at once and a step must never be felt.

#include <benchmark/benchmark.h>

#include <string>

#include "editor/edit_session_window.h"
#include "editor/equipment_box.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"

namespace torva {
namespace {

constexpr int kMediumLaser = 4;
constexpr int kForeignId = 999;

const DialogTemplate& MainTemplate() {
  static const DialogTemplate t{.Name = "Ironfield", .Caption = "Torva 3.0b"};
  return t;
}

struct Bench {
  ScriptDesktop desktop;
  Window main{MainTemplate()};
  std::string mechFile = "TORVA.MEC";
  std::unique_ptr<SessionWindows> windows;
  EditSessionWindow* window = nullptr;

  // A 100-ton Inner Sphere design walking 3 with `lasers` medium lasers in the side torsos and
  // arms (and beyond), and `foreign` entries of an unknown id after them.
  Bench(int lasers, int foreign) {
    desktop.OpenModeless(main, kNoWindow);
    windows = std::make_unique<SessionWindows>(desktop, mechFile);
    window = windows->CreateSessionWindow(main.Id(), SessionKind::New);
    MechEditSession& s = window->Session();
    s.MechTonnage = 100;
    s.WalkingMP = 3;
    ApplyMechType(s, InnerSphereMech);
    const std::pair<const char*, int> places[] = {{"LT", 12}, {"RT", 12}, {"LA", 8}, {"RA", 8},
                                                  {"CT", 2},  {"LL", 1},  {"RL", 1}, {"H", 1}};
    int left = lasers;
    for (const auto& [code, count] : places)
      for (int i = 0; i < count && left > 0; ++i, --left) s.IE.Insert(kMediumLaser, code);
    for (int i = 0; i < foreign; ++i) s.IE.Insert(kForeignId, "CT");
    s.Armor.SetMaximum(s.Frame());
    RefreshDesign(s, false);
    window->ShowMechType();
    window->DisplayDesign();
  }
};

void BM_OpenEquipmentDialogOnAFullDesign(benchmark::State& state) {
  Bench bench(45, 8);  // 53 entries
  Driver edit(bench.desktop, *bench.window);
  for (auto _ : state) {
    bench.desktop.ExpectDialog("EquipmentBox", [](Driver& box) {
      benchmark::DoNotOptimize(box.Target().ItemCount(kAvailableList));
      box.Press(kEquipmentOkButton);
    });
    edit.Press(kEquipmentButton);
  }
  if (bench.window->Session().IE.UsedCount() != 53) state.SkipWithError("design drifted");
}

// One step: the command console added at head and centre torso, or deleted again.
void BM_AddOrDeleteStep(benchmark::State& state) {
  Bench bench(40, 0);
  MechEditSession& s = bench.window->Session();
  Driver edit(bench.desktop, *bench.window);
  bench.desktop.ExpectDialog("EquipmentBox", [&](Driver& box) {
    bool add = true;
    for (auto _ : state) {
      if (add) {
        box.Select(kAvailableList, box.Target().FindItem(kAvailableList, "Command Console"));
        box.Press(kAddButton);
      } else {
        box.Press(kDeleteButton);
      }
      add = !add;
    }
    box.Press(kEquipmentOkButton);
  });
  edit.Press(kEquipmentButton);
  if (s.IE.UsedCount() > 41) state.SkipWithError("design drifted");
}

BENCHMARK(BM_OpenEquipmentDialogOnAFullDesign);
BENCHMARK(BM_AddOrDeleteStep);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
