#pragma once
// The figures the evaluation computes from a design: weights, slots, heat, damage, movement. They
// are valid after each Evaluate and stale from the next change of a design field until the next
// one; nothing here is stored in a mech file.

#include "model/free_crit_table.h"

namespace torva {

// Counts are plain ints, wider than the 8-bit fields of the record they stand for, so that a damaged
// design (53 Long Toms, say) shows its true count and never wraps around into a legal-looking one.
struct DesignTotals {
  // Derived from the design fields alone.
  float StructureWeight = 0.0f;
  float EngineWeight = 0.0f;
  int GyroAndCockpit = 0;
  int HeatSinkTons = 0;
  int HeatDissipation = 0;
  int HeatSinkSlots = 0;
  int RunningMP = 0;

  // Weights.
  float ArmorTons = 0.0f;
  float TotalTons = 0.0f;
  float EquipmentTons = 0.0f;  // every IE entry, equipment and ammunition
  int MASCTons = 0;            // equal to its slots; 0 without MASC
  int TargetingComputerTons = 0;  // Clan targeting computer, tons equal slots

  // Slots. CritCapacity is set by ApplyMechType (53, or 35 for four-legged types); the evaluation
  // only reads it. CritsLeft < 0 means the design breaks the slot rule.
  int CritCapacity = 53;
  int CritsUsed = 0;
  int CritsLeft = 0;
  int EquipmentCrits = 0;

  // Heat, damage and movement of the installed equipment.
  int TotalHeatLow = 0;
  int TotalHeatHigh = 0;
  int TotalDamageLow = 0;
  int TotalDamageHigh = 0;
  int JumpingMP = 0;

  // The locations with room for the MASC at the MASC step (what the MASC location list offers).
  LocationCodeList MASCOffers;
};

}  // namespace torva
