#pragma once
// A stored record judged as the desktop program opens it: a damaged record is refused as opening
// refuses it; any other is opened (ApplyRecord: the type's normalisations, armour clamped to its
// maxima, the MASC where it has room), evaluated once, and judged by FindDesignProblems. Where the
// stored bytes differ from the opened design, a note says so; a note is not a problem.
//
//   RecordChecker checker;          // keeps one scratch design; allocates nothing for a legal record
//   RecordVerdict verdict;
//   checker.Check(record, verdict);
//   if (verdict.Legal()) ...        // verdict.Problems, verdict.Notes; checker.Opened() is the design

#include <memory>
#include <string>
#include <vector>

#include "files/mech_record.h"
#include "rules/design_problems.h"

namespace torva {

struct DesignNote {
  std::string Field;    // as DesignProblem::Field names it
  std::string Message;  // "stored with Blazer armour, which a Clan design opens as Normal"
};

struct RecordVerdict {
  std::vector<DesignProblem> Problems;
  std::vector<DesignNote> Notes;

  bool Legal() const { return Problems.empty(); }
  // Legal, or broken only in ways the desktop program lets a player store (AllStorable).
  bool Storable() const { return AllStorable(Problems); }
};

class RecordChecker {
 public:
  RecordChecker();
  ~RecordChecker();
  RecordChecker(const RecordChecker&) = delete;
  RecordChecker& operator=(const RecordChecker&) = delete;

  // The verdict on the record; its lists are emptied first. A damaged record gives only its damage
  // (rule "damaged"), as nothing else of it can be weighed.
  void Check(const MECH_INFO_STRUCT_3& record, RecordVerdict& verdict);

  // The design as the last Check opened it (not meaningful after a damaged record).
  const MechEditSession& Opened() const { return *session_; }

 private:
  std::unique_ptr<MechEditSession> session_;
};

}  // namespace torva
