// The chooser's order: the three sort keys, the name comparison that folds only a to z, and the
// list line every design is shown as.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "files/mech_list.h"

namespace torva {
namespace {

MechListEntry Entry(const char* name, int tons, int type) {
  return {name, static_cast<std::uint8_t>(tons), static_cast<std::uint8_t>(type)};
}

std::vector<std::string> SortedNames(std::vector<MechListEntry> entries, SortKeys keys) {
  SortMechEntries(entries, keys);
  std::vector<std::string> names;
  for (const auto& e : entries) names.emplace_back(e.MechName.view());
  return names;
}

TEST(MechNameComparison, FoldsOnlyAsciiLettersAndShorterNameFirst) {
  EXPECT_EQ(CompareMechNames("Atoll", "ATOLL"), 0);
  EXPECT_LT(CompareMechNames("Atoll", "Atoll II"), 0);
  EXPECT_GT(CompareMechNames("b", "A"), 0);
  // The difference of the first differing characters, after folding.
  EXPECT_EQ(CompareMechNames("Ab", "AD"), 'B' - 'D');
  // '_' (0x5F) lies between the upper and lower case letters; folding puts it after every letter.
  EXPECT_GT(CompareMechNames("_", "z"), 0);
  // Bytes above 127 compare unsigned and are not folded.
  EXPECT_GT(CompareMechNames("\xE9", "z"), 0);
  EXPECT_NE(CompareMechNames("\xE9", "\xC9"), 0);
  EXPECT_EQ(CompareMechNames("", ""), 0);
}

TEST(MechListOrder, TonnageDescendingThenNameIgnoringCase) {
  const std::vector<MechListEntry> entries{Entry("locket", 20, 0), Entry("Atoll", 100, 0),
                                           Entry("commoner", 25, 0), Entry("Cicada", 40, 1),
                                           Entry("Wash", 20, 0), Entry("Dainty", 100, 1)};
  EXPECT_EQ(SortedNames(entries, {-2, 1, 0}),
            (std::vector<std::string>{"Atoll", "Dainty", "Cicada", "commoner", "locket", "Wash"}));
}

TEST(MechListOrder, TechnologyAscendingListsTheTypesInTheirOrder) {
  const std::vector<MechListEntry> entries{Entry("e", 50, 5), Entry("c", 50, 3), Entry("a", 50, 1),
                                           Entry("d", 50, 4), Entry("b", 50, 2), Entry("z", 50, 0)};
  EXPECT_EQ(SortedNames(entries, {3, 0, 0}),
            (std::vector<std::string>{"z", "a", "b", "c", "d", "e"}));
  EXPECT_EQ(SortedNames(entries, {-3, 0, 0}),
            (std::vector<std::string>{"e", "d", "c", "b", "a", "z"}));
}

TEST(MechListOrder, LaterKeysDecideOnlyTies) {
  const auto a = Entry("Hunch", 50, 0);
  const auto b = Entry("hunch", 50, 1);
  EXPECT_EQ(CompareMechEntries(a, b, {1, 0, 0}), 0);
  EXPECT_LT(CompareMechEntries(a, b, {1, 2, 3}), 0);
  EXPECT_GT(CompareMechEntries(a, b, {1, 0, -3}), 0);
  EXPECT_EQ(CompareMechEntries(a, b, {0, 0, 0}), 0);
}

TEST(MechListOrder, NameKeyDescending) {
  const std::vector<MechListEntry> entries{Entry("b", 1, 0), Entry("C", 1, 0), Entry("a", 1, 0)};
  EXPECT_EQ(SortedNames(entries, {-1, 0, 0}), (std::vector<std::string>{"C", "b", "a"}));
}

TEST(MechListLine, ColumnsAndLongNames) {
  EXPECT_EQ(FormatMechListLine(Entry("Atoll AT7-L", 100, 0)),
            "Atoll AT7-L           100 Inner Sphere");
  EXPECT_EQ(FormatMechListLine(Entry("Fire Moth", 20, 5)), "Fire Moth              20 Clan 4-legged");
  EXPECT_EQ(FormatMechListLine(Entry("Stinger", 20, 1)), "Stinger                20 Clan        ");
  // A name longer than 21 characters is shown whole and pushes the other columns right.
  EXPECT_EQ(FormatMechListLine(Entry("A very long mech name here", 5, 2)),
            "A very long mech name here   5 IS LAM      ");
  EXPECT_EQ(FormatMechListLine(Entry("Odd", 45, 9)), "Odd                    45 Unknown     ");
}

TEST(MechListLine, NameFillingAllSixtyFourBytesIsShownWithoutOverrun) {
  MechListEntry entry;
  for (char& c : entry.MechName.Chars) c = 'X';
  entry.MechTonnage = 30;
  EXPECT_EQ(FormatMechListLine(entry), std::string(64, 'X') + "  30 Inner Sphere");
}


// Designs that are equal under every key, which the rules leave in no particular order, are listed
// as they stand in the file: names that differ only in case under the name key, any names under
// a tonnage key alone, everything with no key at all.
TEST(MechListOrder, DesignsEqualUnderEveryKeyKeepTheirOrderInTheFile) {
  const auto entry = [](const char* name, int tons) {
    MechListEntry e;
    std::copy(name, name + std::strlen(name), e.MechName.Chars);
    e.MechTonnage = static_cast<std::uint8_t>(tons);
    return e;
  };
  const std::vector<MechListEntry> file{entry("atlas", 20), entry("Zeus", 40), entry("ATLAS", 20), entry("", 40),
                                        entry("Atlas", 40), entry("Bulwark Magistrate BM-1", 20),
                                        entry("BULWARK MAGISTRATE BM-1", 20), entry("", 40)};
  const struct {
    SortKeys Keys;
    std::vector<std::string> Names;
  } cases[] = {
      {{1, 0, 0}, {"", "", "atlas", "ATLAS", "Atlas", "Bulwark Magistrate BM-1", "BULWARK MAGISTRATE BM-1", "Zeus"}},
      {{-1, 0, 0}, {"Zeus", "Bulwark Magistrate BM-1", "BULWARK MAGISTRATE BM-1", "atlas", "ATLAS", "Atlas", "", ""}},
      {{2, 0, 0}, {"atlas", "ATLAS", "Bulwark Magistrate BM-1", "BULWARK MAGISTRATE BM-1", "Zeus", "", "Atlas", ""}},
      {{-2, 1, 0}, {"", "", "Atlas", "Zeus", "atlas", "ATLAS", "Bulwark Magistrate BM-1", "BULWARK MAGISTRATE BM-1"}},
      {{0, 0, 0}, {"atlas", "Zeus", "ATLAS", "", "Atlas", "Bulwark Magistrate BM-1", "BULWARK MAGISTRATE BM-1", ""}},
  };
  for (const auto& c : cases) {
    std::vector<MechListEntry> sorted = file;
    SortMechEntries(sorted, c.Keys);
    std::vector<std::string> names;
    for (const MechListEntry& e : sorted) names.emplace_back(e.MechName.view());
    EXPECT_EQ(names, c.Names) << int(c.Keys[0]) << "," << int(c.Keys[1]);
  }
}

// Names full of shared prefixes and case differences, also prefixes longer than the sort's quick
// comparison holds (16, 32 and 48 bytes and more), and one name filling all 64 bytes.
std::vector<MechListEntry> MixedEntries() {
  std::mt19937 random(7);
  const char* stems[] = {"Atoll", "ATOLL", "atoll AT7", "Atoll AT7-L", "Atoll AT7-L-DC", "Atoll AT7-L ",
                         "Wash", "wash", "", "_x", "\xE9tude", "Zing",
                         "Bulwark Magistrate BM-1", "BULWARK magistrate BM-1", "Bulwark Magistrate BM-12",
                         "Bulwark Magistrate", "Bulwark Magistrat", "Bulwark Magistrate BM-1 Prime Alternate Configuration",
                         "Bulwark Magistrate BM-1 Prime Alternate Configuration B 1234567"};
  std::vector<MechListEntry> entries;
  for (int i = 0; i < 600; ++i) {
    std::string name = stems[random() % std::size(stems)];
    if (random() % 3 == 0) name += static_cast<char>('a' + random() % 3);
    if (random() % 4 == 0) {
      // One family's long names that differ in one letter anywhere, and end anywhere.
      name = "Bulwark Magistrate BM-1 Prime Alternate Configuration Mk II XY";
      name[random() % name.size()] = "aAb"[random() % 3];
      name.resize(10 + random() % (name.size() - 9));
    }
    MechListEntry e;
    std::copy(name.begin(), name.end(), e.MechName.Chars);
    e.MechTonnage = static_cast<std::uint8_t>(20 + 5 * (random() % 4));
    e.MechType = static_cast<std::uint8_t>(random() % 7);
    entries.push_back(e);
  }
  MechListEntry full;  // a name filling all 64 bytes
  std::fill(std::begin(full.MechName.Chars), std::end(full.MechName.Chars), 'A');
  entries.push_back(full);
  return entries;
}

// The fast sort must give an order in which every neighbour pair is in order by the comparison
// itself, for every combination of keys.
TEST(MechListOrder, FastSortAgreesWithTheComparisonForEveryKeyCombination) {
  const std::vector<MechListEntry> entries = MixedEntries();
  for (int k1 = -3; k1 <= 3; ++k1)
    for (int k2 = -3; k2 <= 3; ++k2)
      for (int k3 : {-3, -1, 0, 2}) {
        const SortKeys keys{static_cast<std::int8_t>(k1), static_cast<std::int8_t>(k2), static_cast<std::int8_t>(k3)};
        std::vector<MechListEntry> sorted = entries;
        SortMechEntries(sorted, keys);
        for (std::size_t i = 1; i < sorted.size(); ++i)
          ASSERT_LE(CompareMechEntries(sorted[i - 1], sorted[i], keys), 0)
              << k1 << "," << k2 << "," << k3 << " at " << i;
        // Nothing lost or doubled: the same entries, in another order.
        const auto asBytes = [](const std::vector<MechListEntry>& list) {
          std::vector<std::string> bytes;
          for (const MechListEntry& e : list)
            bytes.push_back(std::string(e.MechName.view()) + char(e.MechTonnage) + char(e.MechType));
          std::sort(bytes.begin(), bytes.end());
          return bytes;
        };
        ASSERT_EQ(asBytes(sorted), asBytes(entries));
      }
}

// Each entry as its name, tonnage and type, in the list's order.
std::vector<std::string> Listed(const PackedMechList& list) {
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < list.Size(); ++i)
    listed.push_back(std::string(list.Name(i)) + "/" + std::to_string(list.Tonnage(i)) + "/" +
                     std::to_string(list.MechType(i)));
  return listed;
}

PackedMechList PackedOf(const std::vector<MechListEntry>& entries, std::size_t begin, std::size_t end) {
  PackedMechList list;
  for (std::size_t i = begin; i < end; ++i)
    list.Add(entries[i].MechName.view(), entries[i].MechTonnage, entries[i].MechType);
  return list;
}

// A long file is read in stretches side by side, dealt into buckets and each bucket sorted on its
// own: the order must be Sort's exactly, ties in file order included, whatever the number of
// stretches and threads and in whatever order the buckets are sorted. Among the lists: one family
// whose names agree in more than the first 16 bytes (the buckets are then drawn by later bytes),
// names all alike, and names equal but for case.
TEST(MechListOrder, SortingInBucketsOnThreadsGivesSortsOrder) {
  std::vector<MechListEntry> family, alike, byCase;
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    const auto tons = static_cast<std::uint8_t>(20 + 5 * (random() % 3));
    const auto type = static_cast<std::uint8_t>(random() % 3);
    family.push_back(Entry(("Bulwark Magistrate BM-" + std::to_string(random() % 2000)).c_str(), tons, type));
    alike.push_back(Entry("Bulwark Magistrate BM-1", tons, type));
    byCase.push_back(Entry(random() % 2 ? "hunch" : "HUNCH", tons, type));
  }
  const struct {
    const char* Kind;
    std::vector<MechListEntry> Entries;
  } lists[] = {{"mixed", MixedEntries()}, {"family", family}, {"alike", alike}, {"case", byCase}, {"empty", {}}};
  const SortKeys keyChoices[] = {{1, 0, 0}, {-1, 0, 0}, {2, -1, 0}, {-2, 1, 3}, {3, 2, 1}, {2, 0, 0}, {0, 0, 0}};
  for (const auto& list : lists) {
    for (const SortKeys& keys : keyChoices) {
      PackedMechList whole = PackedOf(list.Entries, 0, list.Entries.size());
      whole.Sort(keys);
      const std::vector<std::string> expected = Listed(whole);
      for (const unsigned parts : {1u, 2u, 3u}) {
        for (const unsigned threads : {1u, 4u}) {
          std::vector<PackedMechList> stretches;
          // Stretches of uneven length, as the last reads on to the file's end.
          for (unsigned p = 0; p < parts; ++p)
            stretches.push_back(PackedOf(list.Entries, list.Entries.size() * p * p / (parts * parts),
                                         list.Entries.size() * (p + 1) * (p + 1) / (parts * parts)));
          PackedMechList dealt = PackedMechList::Dealt(std::move(stretches), keys, threads);
          std::vector<std::size_t> buckets(dealt.Buckets());
          for (std::size_t b = 0; b < buckets.size(); ++b) buckets[b] = b;
          std::shuffle(buckets.begin(), buckets.end(), random);
          for (const std::size_t b : buckets) dealt.SortBucket(b);
          EXPECT_EQ(Listed(dealt), expected) << list.Kind << " keys " << int(keys[0]) << "," << int(keys[1]) << ","
                                             << int(keys[2]) << " parts " << parts << " threads " << threads;
          if (threads > 1 && list.Entries.size() > 1000 && std::string(list.Kind) != "alike") {
            EXPECT_GT(dealt.Buckets(), 1u) << list.Kind << " keys " << int(keys[0]) << "," << int(keys[1]);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace torva
