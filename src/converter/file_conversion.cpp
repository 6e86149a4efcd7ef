/*
 * Rewrites one mech file from the old record layout to the current one once the user has agreed.
 * Convert locks the input, checks its size, then decodes, converts and writes record by record
 * into a ReplacementFile. The original gives way only at Commit, so each return before that leaves
 * it as it was.
 */
#include "converter/file_conversion.h"

#include <string>

#include "converter/record_conversion.h"
#include "files/file_errors.h"
#include "files/mech_file_kind.h"
#include "files/record_file.h"
#include "files/replacement_file.h"
#include "text/terminal_text.h"

namespace torva {
namespace {

// The prompt ends without a line break so that the cursor waits behind it; Convert prints the
// break after the key, which is not echoed.
void Warn(const std::filesystem::path& file, ConverterConsole& console) {
  console.Print("\n\nThe input file " + PrintableUtf8(file.string()) +
                " will be irretrevably altered in this process.\n");
  console.Print("If you wish to keep a copy of the current file then answer N to\n");
  console.Print("the following prompt and make a copy of the file.\n");
  console.Print("Do you wish to continue? (Y/N) ");
}

// Gives WriteFailed for lock and read failures too. Its text promises an untouched file, so use it
// only where the replacement has not taken place.
ConversionResult ReportUnchanged(ConverterConsole& console, const std::string& what,
                                 const std::filesystem::path& file, const std::error_code& error) {
  console.Print(what + " " + PrintableUtf8(file.string()) + ": " + error.message() + ". The file is unchanged.\n");
  return ConversionResult::WriteFailed;
}

// Dropping the replacement removes the temporary file, so the file stays as it was.
ConversionResult WrongType(ConverterConsole& console) {
  console.Print("This converter will not work on this file type!!!\n");
  return ConversionResult::WrongType;
}

}  // namespace

ConversionResult Convert(const std::filesystem::path& file, ConverterConsole& console) {
  Warn(file, console);
  const int key = console.ReadKey();
  console.Print("\n\n");
  // ReadKey's -1 at the end of input lands here as well, so a script that runs out of answers
  // declines.
  if (key != 'Y' && key != 'y') return ConversionResult::Declined;

  std::error_code error;
  // The lock is held until the converted file has replaced this one.
  auto input = RecordFile::Open(file, RecordFile::Mode::ReadWrite, kRecordSize1, error,
                                RecordFile::Lock::Exclusive);
  if (error == FileError::Busy) return ReportUnchanged(console, "Could not convert", file, error);
  // When Open failed, Create is skipped and error still holds the reason from Open for the tests
  // below.
  auto output = input ? ReplacementFile::Create(file, error) : nullptr;
  if (error == FileError::ReadOnly || error == FileError::HardLinked || error == FileError::AttributesNotKept)
    return ReportUnchanged(console, "Could not convert", file, error);
  // Failures without a message of their own above end here.
  if (!input || !output) {
    console.Print("Could not open mech file.\n");
    return ConversionResult::OpenFailed;
  }

  // An old file is a whole number of old records. Anything else (a current-layout file whose
  // byte 501 happens to be 1, say) is not converted: rewriting it would destroy its designs.
  const auto size = input->Size();
  if (!size) return ReportUnchanged(console, "Could not read", file, std::make_error_code(std::errc::io_error));
  // The remainder test comes before any record is decoded, so the loop expects whole records, as
  // first<kRecordSize1>() needs.
  if (*size % kRecordSize1 != 0) return WrongType(console);
  for (auto bytes = input->Next(); !bytes.empty(); bytes = input->Next()) {
    // Each record is tested, not just the first: a bad third record discards the two already
    // converted.
    if (!LooksLikeOldRecord(bytes)) return WrongType(console);
    const MECH_INFO_STRUCT_1 old = DecodeRecord1(bytes.first<kRecordSize1>());
    const RecordBytes3 converted = EncodeRecord(ConvertRecord(old));
    output->Write(converted.data(), converted.size());
  }
  // The loop ends the same way at the end of the file and on a read error. Without this test
  // before Commit, a file cut short would replace the complete one.
  if (input->ReadError()) return ReportUnchanged(console, "Could not read", file, input->ReadError());
  const std::error_code commit = output->Commit();
  // Here the new file is already in place, so ReportUnchanged would tell the user something
  // untrue.
  if (commit == FileError::NotFlushed) {
    console.Print("The file " + PrintableUtf8(file.string()) + " is converted, but may not have reached the disk.\n");
    return ConversionResult::WriteFailed;
  }
  if (commit) return ReportUnchanged(console, "Could not replace", file, commit);
  return ConversionResult::Converted;
}

}  // namespace torva
