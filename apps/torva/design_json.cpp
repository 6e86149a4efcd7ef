#include "design_json.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "design_json_words.h"
#include "json_text.h"
#include "model/armor_allocation.h"
#include "model/locations.h"
#include "model/mech_types.h"
#include "text/ansi_text.h"

namespace torva::cli {
namespace {

// Writes at a place with room enough (kMostDesignJsonBytes for a design): plain copies, no checks
// of capacity, since the export writes a million designs in the time a disk reads them.
class Cursor {
 public:
  explicit Cursor(char* at) : at_(at) {}
  char* End() const { return at_; }
  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    std::memcpy(at_, literal, N - 1);
    at_ += N - 1;
  }
  void Put(std::string_view text) {
    // Most texts here are a few bytes (keys, words, item names): they are copied inline, as two
    // copies of a fixed width that overlap in the middle and touch nothing outside the text; a
    // call to memcpy for each cost a fifth of an export.
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n > 32) {
      std::memcpy(at_, from, n);
    } else if (n >= 16) {
      CopyBoth<16>(from, n);
    } else if (n >= 8) {
      CopyBoth<8>(from, n);
    } else if (n >= 4) {
      CopyBoth<4>(from, n);
    } else {
      for (std::size_t i = 0; i < n; ++i) at_[i] = from[i];
    }
    at_ += n;
  }
  void Put(char c) { *at_++ = c; }
  void Int(int value) { at_ = std::to_chars(at_, at_ + 12, value).ptr; }
  void Bool(bool on) {
    if (on) Put("true");
    else Put("false");
  }
  void Quoted(std::string_view word) {
    Put('"');
    Put(word);
    Put('"');
  }
  // A text of the mech file: printable ASCII (nearly every name) as it stands, any other converted
  // from the code page and escaped.
  void Text(std::string_view ansi) {
    bool plain = true;
    for (const char c : ansi) plain = plain && c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    if (plain) return Quoted(ansi);
    std::string escaped;
    AppendSafeJsonString(escaped, AnsiToUtf8(ansi));
    Put(escaped);
  }
  // `,\n    "Key": `, the start of a field of the design.
  void Field(std::string_view key) {
    Put(",\n    \"");
    Put(key);
    Put("\": ");
  }

 private:
  // The first and the last `Width` bytes of a text of Width to 2 * Width bytes.
  template <std::size_t Width>
  void CopyBoth(const char* from, std::size_t n) {
    char head[Width], tail[Width];
    std::memcpy(head, from, Width);
    std::memcpy(tail, from + n - Width, Width);
    std::memcpy(at_, head, Width);
    std::memcpy(at_ + n - Width, tail, Width);
  }

  char* at_;
};

// The most a row's lead may take, so that 53 items stay within kMostDesignJsonBytes.
[[maybe_unused]] constexpr std::size_t kMostLead = 160;

// `{"Item": "NAME"` for every catalogue row, and `{"Item": "NAME", "Technology": "T"` for its use on
// a design of the other technology, made once: the export writes millions of them.
class ItemLeads {
 public:
  ItemLeads() {
    for (const EquipmentTableEntry& row : EquipmentTable) Add(row.Id, row.Name.trimmed(), row.Flags);
    for (const AmmoTableEntry& row : AmmoTable) Add(row.Id, row.Name.trimmed(), row.Flags);
  }
  // Empty for an id the catalogue lacks.
  std::string_view Lead(int id, bool innerSphereDesign) const {
    if (id < 0 || static_cast<std::size_t>(id) >= own_.size()) return {};
    const auto at = static_cast<std::size_t>(id);
    return innerSphereRow_[at] == innerSphereDesign ? own_[at] : other_[at];
  }

 private:
  void Add(int id, std::string_view name, std::uint16_t flags) {
    if (id < 0) return;
    const auto at = static_cast<std::size_t>(id);
    if (at >= own_.size()) {
      own_.resize(at + 1);
      other_.resize(at + 1);
      innerSphereRow_.resize(at + 1);
    }
    const bool innerSphere = (flags & InnerSphereTech) != 0;
    std::string lead = "{\"Item\": ";
    AppendSafeJsonString(lead, name);
    own_[at] = lead;
    lead += ", \"Technology\": ";
    AppendSafeJsonString(lead, TechnologyWord(innerSphere));
    assert(lead.size() <= kMostLead && "a catalogue name too long for the export's room");
    other_[at] = std::move(lead);
    innerSphereRow_[at] = innerSphere;
  }

  std::vector<std::string> own_, other_;
  std::vector<bool> innerSphereRow_;
};

const ItemLeads& Leads() {
  static const ItemLeads leads;
  return leads;
}

// The quoted name of each location, made once.
const std::array<std::string, kLocationCount>& QuotedLocations() {
  static const std::array<std::string, kLocationCount> names = [] {
    std::array<std::string, kLocationCount> quoted;
    for (int i = 0; i < kLocationCount; ++i)
      quoted[static_cast<std::size_t>(i)] = "\"" + std::string(LocLookup.NameFromIndex(i)) + "\"";
    return quoted;
  }();
  return names;
}

void WriteItem(Cursor& out, const EquipmentInLocation3& entry, bool innerSphereDesign) {
  const int id = entry.EquipmentTableIndex;
  const std::string_view lead = Leads().Lead(id, innerSphereDesign);
  if (lead.empty()) {
    out.Put("{\"Id\": ");
    out.Int(id);
  } else {
    out.Put(lead);
  }
  const int value = entry.Location;
  const int index = LocLookup.IndexOf(value);
  const int first = Locations::CritsFirstLocation(value);
  const bool split = index >= 0 && LocLookup.SplitLocation(index);
  // A name says the value exactly where the table names its low byte and the high byte is a split
  // count (of a split location, a converted one's 0 included) or 0; any other value is its number.
  if (index < 0 || first < 0 || (first != 0 && !split)) {
    out.Put(", \"LocationValue\": ");
    out.Int(value);
  } else {
    out.Put(", \"Location\": ");
    out.Put(QuotedLocations()[static_cast<std::size_t>(index)]);
    if (split) {
      out.Put(", \"SlotsInFirst\": ");
      out.Int(first);
    }
  }
  out.Put('}');
}

}  // namespace

std::uint16_t UnreadFlagBits(int marker) {
  return static_cast<std::uint16_t>(0x8000 | (marker <= kConvertedMarker ? MF_RULES_LEVEL : 0));
}

char* WriteDesignJson(char* at, const MECH_INFO_STRUCT_3& record, bool first) {
  Cursor out(at);
  if (first) out.Put("\n  {\n    \"MechName\": ");
  else out.Put(",\n  {\n    \"MechName\": ");
  out.Text(record.MechName.view());
  const int type = record.MechType;
  const bool innerSphere = IsInnerSphereType(type);
  out.Field("MechType");
  if (IsMechType(type)) {
    out.Quoted(MechTypeLongName(type));
    out.Field("Technology");
    out.Quoted(TechnologyWord(innerSphere));
  } else {
    out.Int(type);
  }
  const int level = record.RulesLevel();
  out.Field("RulesLevel");
  if (level >= 1 && level <= 3) out.Quoted(kLevelWords[level - 1]);
  else out.Int(level);
  out.Field("MechTonnage");
  out.Int(record.MechTonnage);
  out.Field("WalkingMP");
  out.Int(record.WalkingMP);
  out.Field("NumHeatSinks");
  out.Int(record.NumHeatSinks);
  for (const FlagField& option : kOptions) {
    out.Field(option.Key);
    out.Bool((record.MechFlags & option.Bit) != 0);
  }
  // Without MASC nothing reads the location, but a converted record may still hold one.
  const std::string_view masc = record.MASCLocation.view();
  if ((record.MechFlags & MF_MASC) != 0 || !masc.empty()) {
    out.Field("MASCLocation");
    out.Text(masc);
  }

  out.Field("Armor");
  out.Put("{\"Kind\": ");
  out.Quoted(ArmorKindName(record.ArmorType()));
  for (const ArmorField& field : kArmorFields) {
    out.Put(", \"");
    out.Put(field.Key);
    out.Put("\": ");
    out.Int(record.Armor.*field.Field);
  }
  out.Put('}');
  out.Field("Actuators");
  out.Put('{');
  for (const FlagField& actuator : kActuators) {
    if (&actuator != kActuators) out.Put(", ");
    out.Quoted(actuator.Key);
    out.Put(": ");
    out.Bool((record.MechFlags & actuator.Bit) != 0);
  }
  out.Put('}');

  out.Field("Equipment");
  const int used = record.IE.UsedCount();
  if (used == 0) out.Put("[]");
  for (int pos = 0; pos < used; ++pos) {
    if (pos == 0) out.Put("[\n      ");
    else out.Put(",\n      ");
    WriteItem(out, record.IE.EIL[static_cast<std::size_t>(pos)], innerSphere);
  }
  if (used > 0) out.Put("\n    ]");

  // What nothing reads but a record may still hold behind the end of its list.
  int last = kEquipmentListSize - 1;
  while (last >= used && record.IE.EIL[static_cast<std::size_t>(last)] == EquipmentInLocation3{}) --last;
  for (int pos = used; pos <= last; ++pos) {
    const EquipmentInLocation3& entry = record.IE.EIL[static_cast<std::size_t>(pos)];
    if (pos == used) {
      out.Field("UnusedEntries");
      out.Put("[\n      [");
    } else {
      out.Put(",\n      [");
    }
    out.Int(entry.EquipmentTableIndex);
    out.Put(", ");
    out.Int(entry.Location);
    out.Put(']');
  }
  if (last >= used) out.Put("\n    ]");
  if (const int unread = record.MechFlags & UnreadFlagBits(record.Marker); unread != 0) {
    out.Field("UnreadFlags");
    out.Int(unread);
  }
  out.Field("Marker");
  out.Int(record.Marker);
  out.Put("\n  }");
  return out.End();
}

void AppendDesignJson(std::string& out, const MECH_INFO_STRUCT_3& record, bool first) {
  std::vector<char> room(kMostDesignJsonBytes);
  const char* end = WriteDesignJson(room.data(), record, first);
  out.append(room.data(), static_cast<std::size_t>(end - room.data()));
}

}  // namespace torva::cli
