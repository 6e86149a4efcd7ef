// `torva show [--json] FILE.MEC NAME`: opens a design as an edit window opens it and prints what a
// player checks a design with: the edit window's figures, the installed equipment with its values
// resolved for the design, and the Advanced Information figures.

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "text/terminal_text.h"
#include "model/advanced_ratios.h"
#include "model/design_display.h"
#include "model/installed_item.h"
#include "model/locations.h"
#include "model/mech_types.h"
#include "open_design.h"

namespace torva::cli {
namespace {

using nlohmann::json;

std::vector<InstalledItem> InstalledItems(const MechEditSession& session) {
  std::vector<InstalledItem> items;
  for (int pos = 0; !session.IE.IsNull(pos); ++pos) items.push_back(DescribeInstalled(session, pos));
  return items;
}

json NullableText(std::string_view text) { return text.empty() ? json(nullptr) : json(std::string(text)); }

json ReportJson(const MechEditSession& s) {
  const DesignTotals& t = s.Totals;
  json installed = json::array();
  for (const InstalledItem& item : InstalledItems(s))
    installed.push_back({{"EquipmentTableIndex", item.Id},
                         {"Location", item.Location},
                         {"LocationName", NullableText(item.LocationName)},
                         {"Name", NullableText(item.Name())}});
  json freeCrits = json::object();
  for (const FreeCritRow& row : s.FreeCrits.Rows)
    freeCrits[std::string(row.Code.view())] = {{"Used", row.Used}, {"Capacity", row.Capacity}};
  json advanced = json::object();
  for (const AdvancedLine& line : AdvancedInformation(s)) advanced[std::to_string(line.ControlId)] = line.Text;
  const auto flag = [](bool on) { return on ? 1 : 0; };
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

void PrintReport(const MechEditSession& s, std::FILE* out) {
  std::map<int, std::string> f;
  for (const DisplayField& field : DesignDisplayFields(s)) f[field.ControlId] = field.Text;
  const auto line = [out](const std::string& text) { std::fprintf(out, "%s\n", text.c_str()); };
  const auto row = [out](const char* label, const std::string& value) {
    std::fprintf(out, "  %-30s %s\n", label, value.c_str());
  };

  line(s.MechName.empty() ? std::string("Unnamed") : PrintableUtf8(s.MechName));
  line(std::string(MechTypeLongName(s.MechType)) + ", Level " + std::to_string(s.RulesLevel));
  line("");
  row("Tonnage", f[201]);
  row("Internal Structure", f[202] + " tons" + (s.EndoSteel ? " (Endo Steel)" : ""));
  row("Walking / Running / Jumping", f[203] + " / " + f[204] + " / " + f[205]);
  row("Engine", f[206] + " tons, rating " + std::to_string(s.MechTonnage * s.WalkingMP) +
                    (s.XLEngine ? " (XL Engine)" : ""));
  row("Gyro and Cockpit", f[207] + " tons");
  row("MASC", s.MASC ? f[208] + " tons in " + std::string(s.MASCLocation.view()) : "no");
  row("Triple Strength Myomer", YesNo(s.TSM));
  row("Heat Sinks", f[209] + " (" + f[210] + " tons, " + std::to_string(s.Totals.HeatSinkSlots) + " slots" +
                        (s.DoubleHeatSinks ? ", double" : "") + ")");
  row("Heat Dissipation", f[211]);
  row("Armor", std::string(ArmorKindName(s.Armor.Kind())) + ", " + f[219] + " points, " + f[220] + " tons");
  row("  Head / Center Torso (Rear)", f[212] + " / " + f[213] + " (" + f[214] + ")");
  row("  RL Torso (Rear) / Arm / Leg", f[215] + " (" + f[216] + ") / " + f[217] + " / " + f[218]);
  row("Critical Locations Used", f[223] + " of " + std::to_string(s.Totals.CritCapacity));
  row("Critical Locations Remaining", f[222]);
  row("  Head / Center", f[224] + " / " + f[225]);
  row("  L/R Torso", f[226]);
  row("  L/R Arm", f[227]);
  row("  L/R Leg", f[228]);
  row("Actual Tonnage", f[221]);
  row("Tonnage Left", f[229]);
  line("");

  const auto items = InstalledItems(s);
  line(items.empty() ? "Installed equipment: none" : "Installed equipment:");
  for (const InstalledItem& item : items) {
    const std::string location = item.LocationName.empty() ? "?" : std::string(item.LocationName);
    const std::string name(item.Name());
    if (item.IsAmmo()) {
      std::fprintf(out, "  %-21s %-6s %s tons, %s slots, %s shots\n", name.c_str(), location.c_str(),
                   item.Values.Tons.c_str(), item.Values.Crits.c_str(), item.Ammo->Shots.c_str());
    } else if (item.IsEquipment()) {
      std::fprintf(out, "  %-21s %-6s heat %s, damage %s, %s tons, %s slots\n", name.c_str(), location.c_str(),
                   item.Equipment->Heat.c_str(), item.Values.Damage.c_str(), item.Values.Tons.c_str(),
                   item.Values.Crits.c_str());
    } else {
      std::fprintf(out, "  %-21s %-6s (unknown id %d, not counted)\n", "?", location.c_str(), item.Id);
    }
  }
  line("");

  static const std::map<int, const char*> labels = {
      {101, "Warwalker Cost"},   {102, "Damage per tons"},           {103, "Damage Integral"},
      {104, "Integral per tons"}, {105, "Mech Rating (Experimental)"}, {107, "Combat Value"}};
  std::map<int, std::string> advanced;
  for (const AdvancedLine& a : AdvancedInformation(s)) advanced[a.ControlId] = a.Text;
  line("Advanced Information:");
  for (const auto& [id, label] : labels) row(label, advanced[id]);
  if (s.Totals.CritsLeft < 0) line("\nThis design needs more critical slots than it has.");
  if (s.Totals.TotalTons > static_cast<float>(s.MechTonnage)) line("\nActual tonnage exceeds design tonnage!");
}

}  // namespace

int RunShow(const ShowOptions& options) {
  auto opened = OpenDesign(options.file, options.name);
  if (auto* failure = std::get_if<OpenFailure>(&opened)) {
    std::cerr << "torva: " << failure->Message << "\n";
    return failure->ExitCode;
  }
  const MechEditSession& session = *std::get<std::unique_ptr<MechEditSession>>(opened);
  if (options.json) {
    std::printf("%s\n", ReportJson(session).dump(2).c_str());
  } else {
    PrintReport(session, stdout);
  }
  return kExitOk;
}

}  // namespace torva::cli
