#pragma once
// The mapping between the design of an edit session and its file record: building the record that
// saving writes, and applying a record to a session as opening a design does. Finding the record in
// a file and telling the user anything is mech_file_operations.h's.

#include <string>

#include "files/mech_record.h"

namespace torva {

struct MechEditSession;

// The session's name as the record stores it: in the file's code page, at most 63 characters.
// Names in memory are UTF-8; mech files hold Windows ANSI.
std::string StoredMechName(const MechEditSession& session);

// Marker 4, the session's name (at most 63 characters), design fields, flag word with the rules
// level, armour, all 53 entries of IE, and the MASC location when MASC is fitted (else empty).
MECH_INFO_STRUCT_3 BuildRecord(const MechEditSession& session);

// Fills the session's design from the record in the order opening a design does, then brings the
// totals, jumping MP and targeting computer up to date and clears Changed. The record must have
// passed FindRecordDamage. Returns whether the loaded design keeps the slot rule.
bool ApplyRecord(MechEditSession& session, const MECH_INFO_STRUCT_3& record);

}  // namespace torva
