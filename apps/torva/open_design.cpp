#include "open_design.h"

#include "commands.h"
#include "text/ansi_text.h"
#include "files/design_record.h"
#include "files/name_key.h"
#include "files/record_damage.h"
#include "files/record_file.h"

namespace torva::cli {
namespace {

// The command line's sessions stand for an edit window of their own, so that opening applies the
// type's effects on the design as a window does.
constexpr SessionWindowId kCommandLineWindow = 1;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::unique_ptr<MechEditSession> OpenRecord(const MECH_INFO_STRUCT_3& record, const std::string& file) {
  auto session = CreateSession(kCommandLineWindow);
  if (!session) return nullptr;
  session->RequestedName = std::string(NameKey::Of(record.MechName.view()).view());
  session->FileName = file;
  ApplyRecord(*session, record);
  return session;
}

std::variant<std::unique_ptr<MechEditSession>, OpenFailure> OpenDesign(const std::string& file,
                                                                        const std::string& name) {
  std::error_code error;
  auto records = RecordFile::Open(file, RecordFile::Mode::Read, kRecordSize3, error);
  if (!records) return OpenFailure{kExitUnreadable, "cannot read " + file + ": " + error.message()};

  const NameKey wanted = NameKey::Of(Utf8ToAnsi(name));
  for (auto bytes = records->Next(); !bytes.empty(); bytes = records->Next()) {
    // The name is compared where it lies in the record; only the design found is decoded.
    if (!(NameKey::Of(PeekMechName(bytes)) == wanted)) continue;
    const MECH_INFO_STRUCT_3 record = DecodeRecord3(bytes.first<kRecordSize3>());
    if (const auto damage = FindRecordDamage(record))
      return OpenFailure{kExitUnreadable, file + ": " + Quoted(name) + ": " + damage->Message()};
    auto session = OpenRecord(record, file);
    if (!session) return OpenFailure{kExitUnreadable, "Not enough memory to create a new mech."};
    return session;
  }
  if (records->ReadError())
    return OpenFailure{kExitUnreadable, "reading " + file + " failed: " + records->ReadError().message()};
  return OpenFailure{kExitNoSuchDesign, "no design named " + Quoted(name) + " in " + file};
}

}  // namespace torva::cli
