#pragma once
// Multi-print ("MultipleChoice"): every design of the current mech file as a chooser line, sorted
// by its text; the chosen ones are loaded one after another into the one windowless multi-print
// session and printed as Mech > Print prints, in list order, after one print dialog. A design that
// cannot be loaded is told about and skipped; the others are printed.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/mech_list.h"
#include "platform/window.h"
#include "sheets/record_sheet.h"

namespace torva {

class Desktop;
struct MechEditSession;

const DialogTemplate& MultipleChoiceTemplate();

class MultiPrintDialog : public Window {
 public:
  using ColorRule = std::function<std::optional<ControlColors>(ColorTarget target, int id)>;

  MultiPrintDialog(Desktop& desktop, std::string mechFile, MechEditSession& session, SheetServices services,
                   ColorRule colors = {});

  void OnOpen() override;
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void PrintChosen();

  Desktop& desktop_;
  std::string mechFile_;
  MechEditSession& session_;
  SheetServices services_;
  ColorRule colors_;
  std::vector<MechListEntry> entries_;
};

inline constexpr int kMultiPrintList = 101;
inline constexpr int kMultiPrintOk = 102;
inline constexpr int kMultiPrintCancel = 103;

}  // namespace torva
