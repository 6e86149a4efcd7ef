#pragma once
// What the critical-hit tables of a sheet are filled with, each step writing from the slot cursors
// on: arm actuators, the XL engine's side-torso slots, the installed equipment and ammunition (split
// and rear placements), the MASC, and the slots of Endo Steel, special armour and TSM. Heat sinks
// are placed by the renderer itself, which decides on them whether a sheet may be printed.

namespace torva {

struct MechEditSession;

void WriteArmActuators(MechEditSession& session);
void WriteXLEngine(MechEditSession& session);
// Every entry of the installed list in list order: a split entry's slots go to its two locations,
// a rear-mounted one's to the front location's table; ammunition by its lot's slots.
void PlaceInstalledEquipment(MechEditSession& session);
void WriteMASC(MechEditSession& session);
// Endo Steel, Ferro-fibrous, Blazer and Glazed armour (Inner Sphere only) and Triple Strength
// Myomer, each spread a slot at a time; slots that find no room are left unwritten.
void SpreadStructureAndArmor(MechEditSession& session);

}  // namespace torva
