#pragma once
// The lists under the critical-hit tables: the weapons with heat, damage and ranges, the ammunition
// with its shots (and a circle per shot for lots of 50 or fewer), and the other equipment, which
// wraps into further columns near the foot of the page. Weapons and ammunition never wrap.

namespace torva {

struct MechEditSession;

void DrawInventory(MechEditSession& session);

}  // namespace torva
