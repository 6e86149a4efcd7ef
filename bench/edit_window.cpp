// How long one step of an edit-window spin takes from the press to the shown figures: the change,
// the design evaluation, the undo check and the redisplay of every field. A user holding an arrow
// down gets a step per repeat, so a step must stay far below a millisecond.

#include <benchmark/benchmark.h>

#include <string>

#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"

namespace torva {
namespace {

const DialogTemplate& MainTemplate() {
  static const DialogTemplate t{.Name = "Ironfield", .Caption = "Torva 3.0b"};
  return t;
}

// A 100-ton Inner Sphere design walking 3 with 45 medium lasers: every slot location filled, so the
// evaluation walks a long list.
void FillDesign(EditSessionWindow& window) {
  MechEditSession& s = window.Session();
  s.MechTonnage = 100;
  s.WalkingMP = 3;
  ApplyMechType(s, InnerSphereMech);
  const std::pair<const char*, int> places[] = {{"LT", 12}, {"RT", 12}, {"LA", 8}, {"RA", 8},
                                                {"CT", 2},  {"LL", 1},  {"RL", 1}, {"H", 1}};
  for (const auto& [code, count] : places) {
    for (int i = 0; i < count; ++i) s.IE.Insert(4, code);
  }
  s.Armor.SetMaximum(s.Frame());
  RefreshDesign(s, false);
  window.ShowMechType();
  window.DisplayDesign();
}

void RunSpin(benchmark::State& state, int spin) {
  ScriptDesktop desktop;
  Window main(MainTemplate());
  desktop.OpenModeless(main, kNoWindow);
  const std::string mechFile = "TORVA.MEC";
  SessionWindows windows(desktop, mechFile);
  EditSessionWindow* window = windows.CreateSessionWindow(main.Id(), SessionKind::New);
  FillDesign(*window);
  Driver edit(desktop, *window);
  bool up = true;
  for (auto _ : state) {
    if (up) edit.SpinUp(spin);
    else edit.SpinDown(spin);
    up = !up;
    benchmark::DoNotOptimize(window->Text(kCritsLeftField));
  }
  if (window->Session().WalkingMP < 3 || window->Session().Totals.CritsLeft < 0) state.SkipWithError("design drifted");
}

void BM_WalkingSpinStep(benchmark::State& state) { RunSpin(state, kWalkingSpin); }
void BM_TonnageSpinStep(benchmark::State& state) { RunSpin(state, kTonnageSpin); }
void BM_ArmourSpinStep(benchmark::State& state) { RunSpin(state, kCenterTorsoRearArmorSpin); }

BENCHMARK(BM_WalkingSpinStep);
BENCHMARK(BM_TonnageSpinStep);
BENCHMARK(BM_ArmourSpinStep);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
