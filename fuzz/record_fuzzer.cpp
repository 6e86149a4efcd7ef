// The fuzzing entry: any bytes, read as a mech file of either layout, go through everything a
// record read from a file goes through: the decoders, the damage test, opening and evaluating the
// design, its figures and ratios, and its text record sheet; old records through the converter.
// Nothing may crash, hang or read outside its tables.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "converter/record_conversion.h"
#include "files/design_record.h"
#include "files/mech_file_kind.h"
#include "files/mech_record.h"
#include "files/mech_record_v1.h"
#include "files/record_damage.h"
#include "model/advanced_ratios.h"
#include "model/design_figures.h"
#include "model/mech_edit_session.h"
#include "text/terminal_text.h"
#include "sheets/record_sheet.h"
#include "platform/text_grid_device.h"

namespace {

// Enough records per input to find what depends on neighbours, few enough to stay fast.
constexpr std::size_t kMostRecords = 8;

void OpenCurrent(std::span<const std::uint8_t, torva::kRecordSize3> bytes) {
  const torva::MECH_INFO_STRUCT_3 record = torva::DecodeRecord3(bytes);
  (void)torva::AnsiToPrintableUtf8(record.MechName.view());
  if (torva::FindRecordDamage(record)) return;
  auto session = torva::CreateSession(1);
  if (!session) return;
  torva::ApplyRecord(*session, record);
  (void)torva::DesignFiguresOf(*session);
  (void)torva::AdvancedFiguresOf(*session);
  torva::TextGridDevice device;
  torva::DrawRecordSheet(device, torva::kNoWindow, 1.0f, false, *session);
  (void)torva::EncodeRecord(torva::BuildRecord(*session));
}

void ConvertOld(std::span<const std::uint8_t, torva::kRecordSize1> bytes) {
  if (!torva::LooksLikeOldRecord(bytes)) return;
  const torva::MECH_INFO_STRUCT_1 old = torva::DecodeRecord1(bytes);
  const torva::MECH_INFO_STRUCT_3 converted = torva::ConvertRecord(old);
  const auto encoded = torva::EncodeRecord(converted);
  OpenCurrent(encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  for (std::size_t i = 0; i < kMostRecords && (i + 1) * torva::kRecordSize3 <= size; ++i)
    OpenCurrent(input.subspan(i * torva::kRecordSize3).first<torva::kRecordSize3>());
  for (std::size_t i = 0; i < kMostRecords && (i + 1) * torva::kRecordSize1 <= size; ++i)
    ConvertOld(input.subspan(i * torva::kRecordSize1).first<torva::kRecordSize1>());
  return 0;
}
