#pragma once
// Whether a design's heat sinks can be placed whole on its record sheet by the automatic placement:
// the critical tables are filled as a drawing fills them (actuators, XL engine, installed
// equipment, MASC), then the heat sinks outside the engine are spread. Nothing is drawn, and of
// the session only its sheet slot counters change. Single heat sinks never refuse a sheet.

namespace torva {

struct MechEditSession;

// The session must have been evaluated.
bool HeatSinksPlaceWhole(MechEditSession& session);

}  // namespace torva
