#pragma once
// Designs built in code for tests: a session with a window of its own, equipment installed by its
// catalogue name, evaluated as loading a design evaluates it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva::testing {

// A design with a window (so its type takes full effect), not yet evaluated.
inline std::unique_ptr<MechEditSession> NewDesign(std::string name, int type, int tonnage, int walking,
                                                  int heatSinks) {
  auto session = CreateSession(1);
  session->MechName = std::move(name);
  session->MechTonnage = static_cast<std::uint8_t>(tonnage);
  session->WalkingMP = static_cast<std::uint8_t>(walking);
  session->NumHeatSinks = static_cast<std::uint8_t>(heatSinks);
  ApplyMechType(*session, type);
  return session;
}

// The Id of the equipment or ammunition row of that name and the design's technology.
inline int IdOf(const MechEditSession& session, std::string_view name) {
  const std::uint16_t tech = IsInnerSphere(session) ? InnerSphereTech : ClanTech;
  for (const EquipmentTableEntry& row : EquipmentTable)
    if (row.Name.trimmed() == name && (row.Flags & tech) != 0) return row.Id;
  for (const AmmoTableEntry& row : AmmoTable)
    if (row.Name.trimmed() == name && (row.Flags & tech) != 0) return row.Id;
  ADD_FAILURE() << "no catalogue row " << name;
  return -1;
}

// Installs by name; firstSlots is the share of a split placement's first location.
inline void Install(MechEditSession& session, std::string_view name, std::string_view location, int firstSlots = 0) {
  ASSERT_GE(session.IE.Insert(IdOf(session, name), location, firstSlots << 8), 0);
}

// Evaluates as loading a design does.
inline void Settle(MechEditSession& session) { SettleLoadedDesign(session); }

}  // namespace torva::testing
