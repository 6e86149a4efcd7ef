#include "converter/file_conversion.h"

#include <string>

#include "converter/record_conversion.h"
#include "files/file_errors.h"
#include "files/record_file.h"
#include "files/replacement_file.h"

namespace torva {
namespace {

void Warn(const std::filesystem::path& file, ConverterConsole& console) {
  console.Print("\n\nThe input file " + file.string() +
                " will be irretrevably altered in this process.\n");
  console.Print("If you wish to keep a copy of the current file then answer N to\n");
  console.Print("the following prompt and make a copy of the file.\n");
  console.Print("Do you wish to continue? (Y/N) ");
}

ConversionResult ReportUnchanged(ConverterConsole& console, const std::string& what,
                                 const std::filesystem::path& file, const std::error_code& error) {
  console.Print(what + " " + file.string() + ": " + error.message() + ". The file is unchanged.\n");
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
  if (key != 'Y' && key != 'y') return ConversionResult::Declined;

  std::error_code error;
  // The lock is held until the converted file has replaced this one.
  auto input = RecordFile::Open(file, RecordFile::Mode::ReadWrite, kRecordSize1, error,
                                RecordFile::Lock::Exclusive);
  if (error == FileError::Busy) return ReportUnchanged(console, "Could not convert", file, error);
  auto output = input ? ReplacementFile::Create(file, error) : nullptr;
  if (error == FileError::ReadOnly || error == FileError::HardLinked)
    return ReportUnchanged(console, "Could not convert", file, error);
  if (!input || !output) {
    console.Print("Could not open mech file.\n");
    return ConversionResult::OpenFailed;
  }

  // A trailing remainder shorter than an old record is dropped with the old file. A file with
  // bytes but not one whole old record (a current-layout file of one design, say) has nothing to
  // convert: rewriting it would only empty it.
  const auto size = input->Size();
  if (!size) return ReportUnchanged(console, "Could not read", file, std::make_error_code(std::errc::io_error));
  if (*size > 0 && *size < kRecordSize1) return WrongType(console);
  for (auto bytes = input->Next(); !bytes.empty(); bytes = input->Next()) {
    const MECH_INFO_STRUCT_1 old = DecodeRecord1(bytes.first<kRecordSize1>());
    if (old.Marker != kOldMarker) return WrongType(console);
    const RecordBytes3 converted = EncodeRecord(ConvertRecord(old));
    output->Write(converted.data(), converted.size());
  }
  if (input->ReadError()) return ReportUnchanged(console, "Could not read", file, input->ReadError());
  if (const std::error_code commit = output->Commit())
    return ReportUnchanged(console, "Could not replace", file, commit);
  return ConversionResult::Converted;
}

}  // namespace torva
