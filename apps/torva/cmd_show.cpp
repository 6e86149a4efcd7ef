// `torva show [--json] FILE.MEC NAME`: opens a design as an edit window opens it and prints what a
// player checks a design with: the edit window's figures, the installed equipment with its values
// resolved for the design, and the Advanced Information figures.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "text/terminal_text.h"
#include "model/advanced_ratios.h"
#include "model/design_figures.h"
#include "model/installed_item.h"
#include "model/locations.h"
#include "model/mech_types.h"
#include "open_design.h"

namespace torva::cli {
namespace {

using nlohmann::json;

// Walks the list by position and stops at the first null entry, so an item standing after a gap
// would not be reported. Both the JSON and the text report take their equipment from here and so
// list the same items in the same order.
std::vector<InstalledItem> InstalledItems(const MechEditSession& session) {
  std::vector<InstalledItem> items;
  for (int pos = 0; !session.IE.IsNull(pos); ++pos) items.push_back(DescribeInstalled(session, pos));
  return items;
}

// Empty text becomes JSON null, never an empty string. Both arms are wrapped in json because a
// conditional needs one common type.
json NullableText(std::string_view text) { return text.empty() ? json(nullptr) : json(std::string(text)); }

// Builds the whole report as one JSON object, mostly from the session's raw fields and its Totals
// rather than from the formatted texts PrintReport uses. The default json type keeps its keys
// sorted, so the order of the entries below does not decide the order of the output.
json ReportJson(const MechEditSession& s) {
  const DesignTotals& t = s.Totals;
  // Started as an explicit array so that a design without equipment gives [] and not null.
  json installed = json::array();
  for (const InstalledItem& item : InstalledItems(s))
    installed.push_back({{"EquipmentTableIndex", item.Id},
                         {"Location", item.Location},
                         {"LocationName", NullableText(item.LocationName)},
                         {"Name", NullableText(item.Name())}});
  // Keyed by location code; an explicit object gives {} rather than null when there are no rows.
  // Two rows with the same code would leave only the later one.
  json freeCrits = json::object();
  for (const FreeCritRow& row : s.FreeCrits.Rows)
    freeCrits[std::string(row.Code.view())] = {{"Used", row.Used}, {"Capacity", row.Capacity}};
  // These are display texts, the same ones PrintReport shows. Cost, combat value, damage integral
  // and mech rating also stand at the top level of the report, taken there straight from their own
  // functions.
  const AdvancedFigures figures = AdvancedFiguresOf(s);
  const json advanced = {{"DesignCost", figures.DesignCost},         {"CombatValue", figures.CombatValue},
                         {"DamagePerTon", figures.DamagePerTon},     {"DamageIntegral", figures.DamageIntegral},
                         {"IntegralPerTon", figures.IntegralPerTon}, {"MechRating", figures.MechRating}};
  // Switches are written as the numbers 1 and 0, not as JSON true and false; readers of the output
  // depend on that type.
  const auto flag = [](bool on) { return on ? 1 : 0; };
  // Each entry must stay a pair that begins with a string: the library takes a braced list for an
  // object only if all its elements have that shape, and otherwise makes an array of it.
  // MASCLocation is blanked when the design has no MASC, whatever the field still holds.
  return {
      {"MechName", s.MechName},
      {"MechTonnage", s.MechTonnage},
      {"MechType", s.MechType},
      {"WalkingMP", s.WalkingMP},
      {"RunningMP", t.RunningMP},
      {"JumpingMP", t.JumpingMP},
      {"NumHeatSinks", s.NumHeatSinks},
      {"RulesLevel", s.RulesLevel},
      {"XLEngine", flag(s.XLEngine)},
      {"EndoSteel", flag(s.EndoSteel)},
      {"DoubleHeatSinks", flag(s.DoubleHeatSinks)},
      {"TSM", flag(s.TSM)},
      {"MASC", flag(s.MASC)},
      {"MASCLocation", std::string(s.MASC ? s.MASCLocation.view() : "")},
      {"Actuators",
       {{"RightUpperArm", flag(s.Actuators.RightUpperArm)},
        {"RightLowerArm", flag(s.Actuators.RightLowerArm)},
        {"RightHand", flag(s.Actuators.RightHand)},
        {"LeftUpperArm", flag(s.Actuators.LeftUpperArm)},
        {"LeftLowerArm", flag(s.Actuators.LeftLowerArm)},
        {"LeftHand", flag(s.Actuators.LeftHand)}}},
      {"Armor",
       {{"Head", s.Armor.Head},
        {"RLTorso", s.Armor.RLTorso},
        {"RLLeg", s.Armor.RLLeg},
        {"RLArm", s.Armor.RLArm},
        {"RLTorsoRear", s.Armor.RLTorsoRear},
        {"CenterTorso", s.Armor.CenterTorso},
        {"CenterTorsoRear", s.Armor.CenterTorsoRear},
        {"Kind", s.Armor.Kind()},
        {"TotalPoints", s.Armor.TotalPoints()}}},
      {"IE", installed},
      {"StructureWeight", t.StructureWeight},
      {"EngineWeight", t.EngineWeight},
      {"GyroAndCockpit", t.GyroAndCockpit},
      {"HeatSinkTons", t.HeatSinkTons},
      {"HeatDissipation", t.HeatDissipation},
      {"HeatSinkSlots", t.HeatSinkSlots},
      {"ArmorTons", t.ArmorTons},
      {"TotalTons", t.TotalTons},
      {"EquipmentTons", t.EquipmentTons},
      {"MASCTons", t.MASCTons},
      {"CritCapacity", t.CritCapacity},
      {"CritsUsed", t.CritsUsed},
      {"CritsLeft", t.CritsLeft},
      {"TotalHeatLow", t.TotalHeatLow},
      {"TotalHeatHigh", t.TotalHeatHigh},
      {"TotalDamageLow", t.TotalDamageLow},
      {"TotalDamageHigh", t.TotalDamageHigh},
      {"EquipmentCrits", t.EquipmentCrits},
      {"TargetingComputerTons", t.TargetingComputerTons},
      {"FreeCrits", freeCrits},
      {"DesignCost", DesignCost(s)},
      {"CombatValue", CombatValue(s)},
      {"DamageIntegral", DamageIntegral(s)},
      {"MechRating", MechRating(s)},
      {"AdvancedInformation", advanced},
  };
}

std::string YesNo(bool on) { return on ? "yes" : "no"; }

// Prints the design as aligned text. Values come ready formatted from DesignFiguresOf; the session
// itself is read only for switches, names and the few numbers without such a text.
void PrintReport(const MechEditSession& s, std::FILE* out) {
  const DesignFigures f = DesignFiguresOf(s);
  const auto line = [out](const std::string& text) { std::fprintf(out, "%s\n", text.c_str()); };
  // The label is padded to 30 columns and never cut, so a longer one would push its value out of
  // line.
  const auto row = [out](const char* label, const std::string& value) {
    std::fprintf(out, "  %-30s %s\n", label, value.c_str());
  };

  // The name comes from the file, so it goes through PrintableUtf8 before it reaches the terminal.
  line(s.MechName.empty() ? std::string("Unnamed") : PrintableUtf8(s.MechName));
  line(std::string(MechTypeLongName(s.MechType)) + ", Level " + std::to_string(s.RulesLevel));
  line("");
  row("Tonnage", f.MechTonnage);
  // The parentheses around the conditional are needed: + binds tighter than ?:, so without them
  // the joined text would become the condition.
  row("Internal Structure", f.StructureWeight + " tons" + (s.EndoSteel ? " (Endo Steel)" : ""));
  row("Walking / Running / Jumping", f.WalkingMP + " / " + f.RunningMP + " / " + f.JumpingMP);
  // The rating is computed here as tonnage times walking MP: a 50-ton design walking 5 has rating
  // 250.
  row("Engine", f.EngineWeight + " tons, rating " + std::to_string(s.MechTonnage * s.WalkingMP) +
                    (s.XLEngine ? " (XL Engine)" : ""));
  row("Gyro and Cockpit", f.GyroAndCockpit + " tons");
  row("MASC", s.MASC ? f.MASCTons + " tons in " + std::string(s.MASCLocation.view()) : "no");
  row("Triple Strength Myomer", YesNo(s.TSM));
  row("Heat Sinks", f.NumHeatSinks + " (" + f.HeatSinkTons + " tons, " + std::to_string(s.Totals.HeatSinkSlots) + " slots" +
                        (s.DoubleHeatSinks ? ", double" : "") + ")");
  row("Heat Dissipation", f.HeatDissipation);
  row("Armor", std::string(ArmorKindName(s.Armor.Kind())) + ", " + f.ArmorTotalPoints + " points, " + f.ArmorTons + " tons");
  row("  Head / Center Torso (Rear)", f.ArmorHead + " / " + f.ArmorCenterTorso + " (" + f.ArmorCenterTorsoRear + ")");
  row("  RL Torso (Rear) / Arm / Leg", f.ArmorRLTorso + " (" + f.ArmorRLTorsoRear + ") / " + f.ArmorRLArm + " / " + f.ArmorRLLeg);
  row("Critical Locations Used", f.CritsUsed + " of " + std::to_string(s.Totals.CritCapacity));
  row("Critical Locations Remaining", f.CritsLeft);
  row("  Head / Center", f.SlotsHead + " / " + f.SlotsCenterTorso);
  row("  L/R Torso", f.SlotsTorsos);
  row("  L/R Arm", f.SlotsArms);
  row("  L/R Leg", f.SlotsLegs);
  row("Actual Tonnage", f.TotalTons);
  row("Tonnage Left", f.TonnageLeft);
  line("");

  const auto items = InstalledItems(s);
  line(items.empty() ? "Installed equipment: none" : "Installed equipment:");
  for (const InstalledItem& item : items) {
    // A location without a name shows as "?", where the JSON report gives null.
    const std::string location = item.LocationName.empty() ? "?" : std::string(item.LocationName);
    const std::string name(item.Name());
    // The kind must be tested before Ammo or Equipment is followed: each pointer is used only in
    // the branch for its own kind, and the last branch uses neither.
    if (item.IsAmmo()) {
      std::fprintf(out, "  %-21s %-6s %s tons, %s slots, %s shots\n", name.c_str(), location.c_str(),
                   item.Values.Tons.c_str(), item.Values.Crits.c_str(), item.Ammo->Shots.c_str());
    } else if (item.IsEquipment()) {
      std::fprintf(out, "  %-21s %-6s heat %s, damage %s, %s tons, %s slots\n", name.c_str(), location.c_str(),
                   item.Equipment->Heat.c_str(), item.Values.Damage.c_str(), item.Values.Tons.c_str(),
                   item.Values.Crits.c_str());
    } else {
      // An id that is neither ammunition nor equipment still gets a line, with its number, so that
      // the entry does not vanish from the report.
      std::fprintf(out, "  %-21s %-6s (unknown id %d, not counted)\n", "?", location.c_str(), item.Id);
    }
  }
  line("");

  // In the order of the box's control ids, as this report always listed them.
  const AdvancedFigures advanced = AdvancedFiguresOf(s);
  line("Advanced Information:");
  row("Warwalker Cost", advanced.DesignCost);
  row("Damage per tons", advanced.DamagePerTon);
  row("Damage Integral", advanced.DamageIntegral);
  row("Integral per tons", advanced.IntegralPerTon);
  row("Mech Rating (Experimental)", advanced.MechRating);
  row("Combat Value", advanced.CombatValue);
  // The two warnings close the report and change nothing else: RunShow still returns kExitOk. The
  // leading newline sets each apart with an empty line.
  if (s.Totals.CritsLeft < 0) line("\nThis design needs more critical slots than it has.");
  // Only a strict excess warns: a 50-ton design weighing exactly 50 passes, one weighing 50.5 does
  // not.
  if (s.Totals.TotalTons > static_cast<float>(s.MechTonnage)) line("\nActual tonnage exceeds design tonnage!");
}

}  // namespace

// OpenDesign gives either a failure or a session. A failure goes to standard error with its own
// exit code, which leaves standard output empty for a program reading the JSON.
int RunShow(const ShowOptions& options) {
  auto opened = OpenDesign(options.file, options.name);
  if (auto* failure = std::get_if<OpenFailure>(&opened)) {
    std::cerr << "torva: " << failure->Message << "\n";
    return failure->ExitCode;
  }
  // The session stays owned by `opened`; this reference is good only as long as that variant lives
  // and is not reassigned.
  const MechEditSession& session = *std::get<std::unique_ptr<MechEditSession>>(opened);
  if (options.json) {
    std::printf("%s\n", ReportJson(session).dump(2).c_str());
  } else {
    PrintReport(session, stdout);
  }
  // Reached for any design that opened, even one that is overweight or short of slots.
  return kExitOk;
}

}  // namespace torva::cli
