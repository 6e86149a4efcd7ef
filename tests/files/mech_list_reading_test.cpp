// A long mech file read for sorting in stretches side by side: every whole record once, in the
// order a single reader's sort gives, and a damaged tail left out.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "../support/mech_files.h"
#include "files/mech_list.h"
#include "files/mech_list_reading.h"
#include "files/record_file.h"

namespace torva {
namespace {

using testing::FileOf;
using testing::PlainRecord;
using testing::TempFolder;

std::vector<std::string> SortedLines(PackedMechList& dealt) {
  std::vector<std::string> lines;
  for (std::size_t b = 0; b < dealt.Buckets(); ++b) dealt.SortBucket(b);
  for (std::size_t i = 0; i < dealt.Size(); ++i)
    lines.push_back(std::string(dealt.Name(i)) + "/" + std::to_string(dealt.Tonnage(i)));
  return lines;
}

TEST(MechListReading, StretchesReadSideBySideListEveryWholeRecordInSortsOrder) {
  // Enough records for three stretches of the least size a thread is given.
  constexpr int kRecords = 3 * (1 << 16) + 17;
  std::mt19937 random(5);
  std::vector<MECH_INFO_STRUCT_3> records;
  PackedMechList expected;
  for (int i = 0; i < kRecords; ++i) {
    const std::string name = "Bulwark Magistrate BM-" + std::to_string(random() % 5000);
    const int tons = 20 + 5 * static_cast<int>(random() % 17);
    records.push_back(PlainRecord(name, tons));
    expected.Add(name, static_cast<std::uint8_t>(tons), 0);
  }
  const SortKeys keys{-2, 1, 0};
  expected.Sort(keys);
  std::vector<std::string> wanted;
  for (std::size_t i = 0; i < expected.Size(); ++i)
    wanted.push_back(std::string(expected.Name(i)) + "/" + std::to_string(expected.Tonnage(i)));

  TempFolder folder;
  std::vector<std::uint8_t> bytes = FileOf(records);
  bytes.resize(bytes.size() + 100, 0x41);  // a damaged tail, no record
  testing::WriteBytes(folder / "LONG.MEC", bytes);
  std::error_code error;
  const auto file = RecordFile::Open(folder / "LONG.MEC", RecordFile::Mode::Read, kRecordSize3, error);
  ASSERT_TRUE(file) << error.message();
  for (const unsigned threads : {1u, 2u, 3u, 8u}) {
    PackedMechList dealt;
    ASSERT_FALSE(ReadMechListForSorting(*file, kRecordSize3, keys, threads, dealt));
    EXPECT_EQ(SortedLines(dealt), wanted) << threads << " threads";
    if (threads > 1) {
      EXPECT_GT(dealt.Buckets(), 1u) << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace torva
