#pragma once
// The busy design the sheet and printing benchmarks draw.

#include <memory>
#include <string>

#include "files/design_record.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva {

// A busy sheet: XL engine, Endo Steel, double heat sinks spread, weapons, ammunition and equipment.
inline std::unique_ptr<MechEditSession> BusyDesign(const std::string& name) {
  auto s = CreateSession(1);
  s->MechName = name;
  s->MechTonnage = 75;
  s->WalkingMP = 4;
  s->NumHeatSinks = 16;
  ApplyMechType(*s, InnerSphereMech);
  s->XLEngine = true;
  s->EndoSteel = true;
  s->Armor.Head = 9;
  s->Armor.CenterTorso = 34;
  s->Armor.CenterTorsoRear = 12;
  s->Armor.RLTorso = 24;
  s->Armor.RLTorsoRear = 8;
  s->Armor.RLArm = 24;
  s->Armor.RLLeg = 30;
  for (int id : {3, 3, 4, 4, 4, 4}) s->IE.Insert(id, "RA");  // large and medium lasers
  for (int id : {79, 81}) s->IE.Insert(id, "LT");           // LRM-20, SRM-4
  for (int id : {130, 130, 145}) s->IE.Insert(id, "LT");    // their ammunition
  for (int id : {55, 55}) s->IE.Insert(id, "RL");           // jump jets
  s->IE.Insert(53, "RT");                                   // Guardian ECM
  SettleLoadedDesign(*s);
  return s;
}

}  // namespace torva
