#pragma once
// One mech design being edited: the design fields a mech file stores, the installed equipment,
// actuators and armour, the computed DesignTotals, and the working fields the editor's dialogs and
// the record sheet use. It knows no window: `Window` is only the id its edit window gave it, and
// `Canvas` is an opaque slot that the record-sheet renderer fills.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "catalog/fixed_text.h"
#include "model/arm_actuators.h"
#include "model/armor_allocation.h"
#include "model/design_totals.h"
#include "model/equipment_list.h"
#include "model/free_crit_table.h"
#include "model/heat_sink_places.h"
#include "model/mech_types.h"

namespace torva {

struct SheetCanvas;  // the record-sheet renderer's drawing context, defined by sheets/

// Identifies the edit window of a session to the desktop; 0 for a session without a window (the
// session multi-print loads designs into).
using SessionWindowId = std::uint32_t;

inline constexpr int kMaxMechNameLength = 63;  // the record's name field holds 63 and a NUL
inline constexpr int kMinHeatSinks = 10;
inline constexpr int kMaxHeatSinks = 40;

struct MechEditSession {
  SessionWindowId Window = 0;

  // Design fields (stored in a mech file).
  EquipmentList IE;
  bool XLEngine = false;
  ArmActuators Actuators;
  ArmorAllocation Armor;
  bool EndoSteel = false;
  std::uint8_t MechTonnage = 10;
  std::uint8_t WalkingMP = 1;
  std::uint8_t NumHeatSinks = 10;
  std::uint8_t MechType = ClanMech;
  std::uint8_t RulesLevel = 3;
  std::string MechName;  // at most kMaxMechNameLength characters
  bool TSM = false;
  bool DoubleHeatSinks = false;
  bool MASC = false;
  // The MASC's location code ("RT", ...): the choice the MASC location list shows and the record
  // stores; the evaluation keeps it when it is still offered and otherwise takes the first offer.
  LocationCode MASCLocation;

  // Computed by Evaluate (and CritCapacity by ApplyMechType).
  FreeCritTable FreeCrits;
  DesignTotals Totals;

  // Working fields.
  EquipmentList SavedIE;  // snapshot for the equipment dialog's Cancel and a refused type change
  std::shared_ptr<SheetCanvas> Canvas;  // owned by the record-sheet renderer
  HeatSinkPlaceList HeatSinkPlaces;
  int LastTargetingComputerTons = 0;  // size for which the lists were last brought up to date
  bool RearFiringDefault = false;
  std::array<std::uint8_t, 8> SheetSlotCounters{};
  FixedText<6> PickedLocation;
  FixedText<9> PickedLocationFull;
  std::string FileName;
  std::string RequestedName;
  bool Changed = false;

  bool HasWindow() const { return Window != 0; }
  ArmorFrame Frame() const { return {MechTonnage, MechType}; }
};

// A new session (nullptr when memory is exhausted) with `Window` stored and the defaults applied.
std::unique_ptr<MechEditSession> CreateSession(SessionWindowId window);
// Releases the session with its heat-sink places; the pointer is left empty.
void DestroySession(std::unique_ptr<MechEditSession>& session);
// A new design: 10-ton Clan Mech, walking 1, 10 heat sinks, rules level 3, no armour, nothing
// installed, all actuators present, slot capacity 53.
void SetDefaults(MechEditSession& session);

inline bool IsInnerSphere(const MechEditSession& session) { return IsInnerSphereType(session.MechType); }
inline bool IsLAM(const MechEditSession& session) { return IsLAMType(session.MechType); }
inline bool IsFourLegged(const MechEditSession& session) { return IsFourLeggedType(session.MechType); }

// Sets the type and what follows from it on the design: slot capacities (arms 11, or 2 for the
// front legs of four-legged types, which also lose all six actuators), Blazer and Glazed armour
// turned Normal on Clan types, and the armour clamped to its maxima. The edit window rebuilds its
// type-dependent boxes from ChoicesFor (type_choices.h).
void ApplyMechType(MechEditSession& session, int type);

// Values derived from the design fields on request (inline: the evaluation asks for all of them
// after every change).
inline int EngineRating(const MechEditSession& session) { return session.MechTonnage * session.WalkingMP; }
inline int RunningMP(const MechEditSession& session) { return RunningMP(session.WalkingMP); }
inline float StructureWeight(const MechEditSession& session) {
  return StructureWeight(session.MechTonnage, session.EndoSteel);
}
inline float EngineWeight(const MechEditSession& session) {
  return EngineWeight(EngineRating(session), session.XLEngine);
}
inline int GyroAndCockpit(const MechEditSession& session) { return GyroAndCockpit(EngineRating(session)); }
inline int HeatSinkTons(const MechEditSession& session) { return session.NumHeatSinks - kFreeHeatSinks; }
inline int HeatDissipation(const MechEditSession& session) {
  return session.DoubleHeatSinks ? 2 * session.NumHeatSinks : session.NumHeatSinks;
}
inline int HeatSinkSlots(const MechEditSession& session) {
  int outside = session.NumHeatSinks - EngineHeatSinks(EngineRating(session));
  if (outside < 0) outside = 0;
  return outside * HeatSinkSlots(session.DoubleHeatSinks, IsInnerSphere(session));
}

// What the catalogue needs of this design to offer and resolve rows (tonnage, level, technology
// and the weapon tons that size a Clan targeting computer).
DesignFacts DesignFactsOf(const MechEditSession& session);
// The same without the weapon tons, for a walk over IE that sums them itself.
DesignFacts TonnageFactsOf(const MechEditSession& session);
// The row's Damage, Tons and Crits as resolved for this design.
ResolvedValues ResolveForSession(const EquipmentTableEntry& row, const MechEditSession& session);

}  // namespace torva
