#pragma once
// The critical-hit tables of a sheet as slots: the slot cursors of the eight locations (the
// session's SheetSlotCounters), where slot s of a location is printed, writing an entry into the
// next slots of a location, and spreading an entry of many slots over the locations with room.

#include <string_view>

namespace torva {

struct MechEditSession;

// Positions in SheetSlotCounters.
enum SheetLocation : int { SheetLA = 0, SheetRA, SheetH, SheetLT, SheetRT, SheetCT, SheetLL, SheetRL };
inline constexpr int kSheetLocations = 8;

// The sheet location of a code ("H", "CT", "LL", "RL", "LA", "RA", "LT", "RT"); -1 for any other.
int SheetLocationOf(std::string_view code);

// The cursors at their start values: the slots before them are printed with the fixed labels
// (shoulder, hip and leg actuators, life support, sensors and cockpit, engine and gyro).
void ResetSlotCounters(MechEditSession& session);

// Writes the text into count slots of the location from its cursor on and advances the cursor.
// The head holds one entry: the text is written once in slot 4 and the head is then full. No bound
// is checked: a legal design never overfills a table, and SpreadCriticals checks for room itself.
void WriteCriticals(std::string_view code, int count, std::string_view text, MechEditSession& session);

// Places units of `size` slots, one per location per round in the order H, CT, RT, LT, RA, LA, RL,
// LL, never splitting a unit; false when a round placed nothing before all slots were placed.
bool SpreadCriticals(std::string_view text, int slots, int size, MechEditSession& session);

}  // namespace torva
