// How fast a full design evaluation runs: the edit window evaluates after every single step of every
// spin, so a design with all 53 entries in use must evaluate well over a million times a second.

#include <benchmark/benchmark.h>

#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

struct Item {
  int id;
  const char* location;
  int firstCount;
};

// 53 entries mixing every path of the walk: plain weapons, rear and split placements, ammunition,
// jump jets, a hand-held weapon (resolved per design) and foreign ids.
MechEditSession InnerSphereDesign() {
  MechEditSession s;
  SetDefaults(s);
  s.MechTonnage = 100;
  s.WalkingMP = 3;
  s.NumHeatSinks = 16;
  s.XLEngine = true;
  s.MASC = true;
  ApplyMechType(s, 0);
  const Item items[] = {{14, "RA/RT", 4}, {22, "LT", 0}, {4, "RT(R)", 0}, {218, "CT", 0}, {54, "LA", 0},
                        {121, "RL", 0},   {55, "RL", 0}, {55, "LL", 0},  {3, "H", 0},    {12, "LL(R)", 0}};
  for (int i = 0; i < 53; ++i) {
    const Item& item = items[i % 10];
    s.IE.Insert(i == 52 ? 999 : item.id, item.location, item.firstCount << 8);
  }
  Evaluate(s);
  return s;
}

MechEditSession ClanDesign() {
  MechEditSession s;
  SetDefaults(s);
  s.MechTonnage = 75;
  s.WalkingMP = 4;
  s.DoubleHeatSinks = true;
  s.NumHeatSinks = 20;
  ApplyMechType(s, 1);
  const int ids[] = {66, 58, 59, 79, 116, 114, 113, 63, 71, 125};
  const char* locations[] = {"RT", "LT", "CT", "RA", "LT", "RL", "LA", "H", "LL", "RT"};
  for (int i = 0; i < 53; ++i) s.IE.Insert(ids[i % 10], locations[i % 10]);
  Evaluate(s);
  return s;
}

void Run(benchmark::State& state, MechEditSession design) {
  for (auto _ : state) {
    Evaluate(design);
    benchmark::DoNotOptimize(design.Totals.CritsLeft);
    benchmark::ClobberMemory();
  }
  state.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EvaluateInnerSphere53(benchmark::State& state) { Run(state, InnerSphereDesign()); }
void BM_EvaluateClan53(benchmark::State& state) { Run(state, ClanDesign()); }
// The part of the evaluation that does not walk the equipment: the rest is the walk's share.
void BM_EvaluateNothingInstalled(benchmark::State& state) {
  MechEditSession design = InnerSphereDesign();
  design.IE.Reset();
  Run(state, design);
}

BENCHMARK(BM_EvaluateInnerSphere53);
BENCHMARK(BM_EvaluateClan53);
BENCHMARK(BM_EvaluateNothingInstalled);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
