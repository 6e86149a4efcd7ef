#pragma once
// The figures a player reads a design by, named and formatted: tonnage, weights, movement, heat
// sinks, armour per location, slots per location (DesignFigures), and the ratios of the Advanced
// Information box (AdvancedFigures, from advanced_ratios.h). Formatting lives here so that the
// edit window, its Advanced box and the command line show a design the same way; which control
// shows which figure is each window's own business, and no control id appears here.

#include <string>

#include "model/mech_edit_session.h"

namespace torva {

// Each figure as the text its value field shows, from a freshly evaluated session.
struct DesignFigures {
  std::string MechTonnage;       // "50"
  std::string StructureWeight;   // "5.00"
  std::string WalkingMP;         // "4", or "4[8]" with MASC (the sprint beside it)
  std::string RunningMP;         // "6", or "6[8]" with MASC
  std::string JumpingMP;
  std::string EngineWeight;      // "8.50"
  std::string GyroAndCockpit;
  std::string MASCTons;
  std::string NumHeatSinks;
  std::string HeatSinkTons;
  std::string HeatDissipation;
  std::string ArmorHead;
  std::string ArmorCenterTorso;
  std::string ArmorCenterTorsoRear;
  std::string ArmorRLTorso;      // each side torso
  std::string ArmorRLTorsoRear;
  std::string ArmorRLArm;        // each arm (each front leg of a four-legged design)
  std::string ArmorRLLeg;        // each leg
  std::string ArmorTotalPoints;
  std::string ArmorTons;         // "9.50"
  std::string TotalTons;         // "49.50"
  std::string CritsLeft;
  std::string CritsUsed;
  std::string SlotsHead;         // used/capacity: "1/1"
  std::string SlotsCenterTorso;  // "2/2"
  std::string SlotsTorsos;       // left then right: " 3/12 10/12"
  std::string SlotsArms;         // left then right: " 4/11  6/11"
  std::string SlotsLegs;         // left then right: "0/2 1/2"
  std::string TonnageLeft;       // "0.50", negative when overweight
};

DesignFigures DesignFiguresOf(const MechEditSession& session);

// The six figures of the Advanced Information box, as it shows them.
struct AdvancedFigures {
  std::string DesignCost;      // "1,760,640"
  std::string CombatValue;     // "3,893"
  std::string DamagePerTon;    // "0.60", or "0.12 - 0.40" when the damage is a range
  std::string DamageIntegral;  // "47"
  std::string IntegralPerTon;  // "0.94"
  std::string MechRating;      // "12.34"
};

AdvancedFigures AdvancedFiguresOf(const MechEditSession& session);

}  // namespace torva
