// `torva sheet FILE.MEC NAME -o OUT` and `torva sheet FILE.MEC --all -o DIR/`: each design opened
// as an edit window opens it, refused when heavier than its design tonnage or when its heat sinks
// cannot be placed whole, drawn by the record-sheet renderer onto a PDF, PNG, SVG or text-grid
// device and written through a replacement file, so that a failed export never leaves half a file
// in place of an old one. A batch draws its designs on every core and reports them in file order.

#include "cmd_sheet.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands.h"
#include "files/design_record.h"
#include "files/record_damage.h"
#include "files/file_errors.h"
#include "files/record_file.h"
#include "files/replacement_batch.h"
#include "files/replacement_file.h"
#include "model/mech_edit_session.h"
#include "open_design.h"
#include "output_refusal.h"
#include "text/ansi_text.h"
#include "text/terminal_text.h"
#include "platform/draw_export.h"
#include "sheet_batch.h"
#include "sheet_file_name.h"
#include "sheets/heat_sink_placer.h"
#include "sheets/record_sheet.h"
#include "sheets/refusal_mark.h"
#include "platform/text_grid_device.h"
#include "graphic_devices.h"

namespace torva::cli {
namespace {

namespace fs = std::filesystem;

enum class Format { Pdf, Png, Svg, Text };

struct Job {
  Format Kind = Format::Pdf;
  ExportPage Page;
  bool Manual = false;
  std::vector<std::string> Codes;
  bool MarkRefused = false;  // write a refused sheet, marked, instead of nothing
  bool Force = false;        // and exit 0 for it
  ReplacementBatch* Batch = nullptr;  // one of many sheets into one folder
};

// What became of one design: the exit code, what to say on standard error at once (in file order),
// and the reason when printing refuses the design, for the list at the end of a batch.
struct SheetOutcome {
  int Code = kExitOk;
  std::string Message;
  std::string Refusal;
};

const std::map<std::string, Format> kFormats = {
    {"pdf", Format::Pdf}, {"png", Format::Png}, {"svg", Format::Svg}, {"txt", Format::Text}};

std::string Extension(Format format) {
  for (const auto& [name, kind] : kFormats)
    if (kind == format) return name;
  return "pdf";
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void Complain(const std::string& message) { std::cerr << "torva: " << message << "\n"; }

std::unique_ptr<FileDrawDevice> FileDeviceFor(const Job& job, std::string& error) {
  switch (job.Kind) {
    case Format::Pdf: return OpenGraphicDevice(GraphicFormat::Pdf, "", job.Page, error);
    case Format::Png: return OpenGraphicDevice(GraphicFormat::Png, "", job.Page, error);
    case Format::Svg: return OpenGraphicDevice(GraphicFormat::Svg, "", job.Page, error);
    case Format::Text: break;
  }
  return nullptr;
}

// What the drawing gave: the file's bytes, or why there are none.
struct DrawnSheet {
  bool Legal = true;
  bool FontMissing = false;
  bool Drawn = false;
  std::string Bytes;
  std::string Error;
};

// Prepares and draws the sheet on the device; a refused sheet is finished only when it is to be
// written marked.
template <typename Device, typename Finish>
DrawnSheet DrawOn(Device& device, MechEditSession& session, const Job& job, Finish finish) {
  DrawnSheet sheet;
  SheetServices services;
  services.ManualHeatSinkPlacement = job.Manual;
  ListedHeatSinkPlacer placer(nullptr, job.Codes);
  services.Placer = &placer;
  // Designer placement is the preparing step that asks, answered from --heat-sinks.
  const bool prepared = !job.Manual || PrepareRecordSheet(kNoWindow, true, session, services);
  if (!device.BeginDocument(session.MechName) || !device.BeginPage()) return sheet;
  const SheetDrawing drawing = PaintRecordSheet(device, 1.0f, session, job.Manual);
  sheet.Legal = prepared && drawing.Legal;
  sheet.FontMissing = drawing.FontMissing;
  if (sheet.FontMissing || (!sheet.Legal && !job.MarkRefused)) {
    device.AbortDocument();
    return sheet;
  }
  if (!sheet.Legal) DrawRefusalMark(device);
  device.EndPage();
  sheet.Drawn = finish(sheet);
  return sheet;
}

DrawnSheet Draw(MechEditSession& session, const Job& job) {
  if (job.Kind == Format::Text) {
    TextGridDevice device;
    return DrawOn(device, session, job, [&](DrawnSheet& sheet) {
      device.EndDocument();
      // Like everything else torva prints, the text sheet is UTF-8; the grid holds the file's ANSI.
      sheet.Bytes = AnsiToUtf8(device.Picture());
      return true;
    });
  }
  std::string error;
  auto device = FileDeviceFor(job, error);
  if (!device) {
    DrawnSheet sheet;
    sheet.Error = error;
    return sheet;
  }
  DrawnSheet sheet = DrawOn(*device, session, job, [&](DrawnSheet& drawn) {
    if (!device->EndDocument()) return false;
    drawn.Bytes = device->Document();
    return true;
  });
  if (!sheet.Drawn && sheet.Error.empty()) sheet.Error = device->Error();
  return sheet;
}

std::error_code WriteReplacing(const fs::path& target, const std::string& bytes, ReplacementBatch* batch) {
  std::error_code error;
  auto file = batch ? batch->Create(target, error) : ReplacementFile::Create(target, error);
  if (!file) return error;
  file->Write(bytes.data(), bytes.size());
  return file->Commit();
}

// Draws one sheet and writes it in place of target; label starts every line said about it.
SheetOutcome WriteSheet(MechEditSession& session, const fs::path& target, const Job& job, const std::string& label) {
  SheetOutcome outcome;
  if (const auto refusal = OutputRefusal(target, session.FileName)) {
    outcome.Code = kExitCannotWrite;
    outcome.Message = "torva: will not write the sheet over " + target.string() + ": " + *refusal + ".\n";
    return outcome;
  }
  if (!TonnageAllowsPrinting(session)) {
    outcome = {kExitOverweight, label + kOverweightText + "\n", kOverweightText};
    return outcome;
  }
  if (job.Manual) {
    const int slots = HeatSinkSlots(session);
    const int size = session.DoubleHeatSinks ? (IsInnerSphere(session) ? 3 : 2) : 1;
    const ListedPlacement placement = CheckListedPlacement(session.FreeCrits, job.Codes, slots, size);
    if (!placement.Error.empty()) {
      outcome.Code = kExitBadPlacement;
      outcome.Message = label + "--heat-sinks: " + placement.Error + "\n";
      return outcome;
    }
  }
  const DrawnSheet sheet = Draw(session, job);
  if (sheet.FontMissing) {
    outcome.Code = kExitNoFont;
    outcome.Message = label + kNoFontText + "\n";
    return outcome;
  }
  if (!sheet.Legal && !job.MarkRefused) {
    outcome = {kExitSplitHeatSinks, label + kSplitHeatSinksText + "\n", kSplitHeatSinksText};
    return outcome;
  }
  const std::error_code written = sheet.Drawn ? WriteReplacing(target, sheet.Bytes, job.Batch) : std::error_code{};
  if (written == FileError::NotFlushed) {
    outcome.Code = kExitCannotWrite;
    outcome.Message = "torva: " + PrintableUtf8(target.string()) + " is written but may not have reached the disk\n";
    return outcome;
  }
  if (!sheet.Drawn || written) {
    outcome.Code = kExitCannotWrite;
    outcome.Message = "torva: cannot write " + PrintableUtf8(target.string()) + ": " + (sheet.Drawn ? written.message() : sheet.Error) + "\n";
    return outcome;
  }
  if (!sheet.Legal) {
    outcome.Refusal = kSplitHeatSinksText;
    if (!job.Force) {
      outcome.Code = kExitSplitHeatSinks;
      outcome.Message = label + kSplitHeatSinksText + "\n";
    }
  }
  return outcome;
}

void BuildJob(const SheetOptions& options, Job& job) {
  std::string format = Lower(options.FormatName);
  if (format.empty()) {
    format = options.All ? "pdf" : Lower(fs::path(options.Output).extension().string());
    if (!format.empty() && format.front() == '.') format.erase(0, 1);
  }
  const auto found = kFormats.find(format);
  if (found == kFormats.end())
    throw UsageError("-o: cannot tell the sheet's format from \"" + options.Output +
                     "\": use .pdf, .png, .svg or .txt, or --format");
  job.Kind = found->second;
  job.Page = {Lower(options.Page) == "letter" ? PaperSize::Letter : PaperSize::A4, options.Dpi};
  job.Manual = Lower(options.Placement) == "manual";
  for (const std::string& code : options.HeatSinks) job.Codes.push_back(Upper(code));
  if (!job.Manual && !job.Codes.empty()) throw UsageError("--heat-sinks: needs --placement manual");
  job.Force = options.Force;
  job.MarkRefused = options.Force || Lower(options.Refused) == "mark";
}

int RunOne(const SheetOptions& options, const Job& job) {
  auto opened = OpenDesign(options.File, options.Name);
  if (auto* failure = std::get_if<OpenFailure>(&opened)) {
    Complain(failure->Message);
    return failure->ExitCode;
  }
  auto& session = std::get<std::unique_ptr<MechEditSession>>(opened);
  const SheetOutcome outcome = WriteSheet(*session, options.Output, job, "");
  std::cerr << outcome.Message;
  return outcome.Code;
}

// One design of a batch: its record and the file it goes to (empty for a damaged record).
struct BatchEntry {
  MECH_INFO_STRUCT_3 Record;
  std::string Name;  // UTF-8, for the file name
  std::string Label;  // printable, for messages
  std::string Damage;
  std::string File;
};

int RunAll(const SheetOptions& options, const Job& job) {
  std::error_code error;
  auto records = RecordFile::Open(options.File, RecordFile::Mode::Read, kRecordSize3, error);
  if (!records) {
    Complain("cannot read " + options.File + ": " + error.message());
    return kExitUnreadable;
  }
  const fs::path folder(options.Output);
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    Complain("cannot write into " + options.Output + ": " + (error ? error.message() : "not a folder"));
    return kExitCannotWrite;
  }

  // File names are chosen in file order before any drawing, so they do not depend on which
  // design a thread finishes first.
  std::vector<BatchEntry> entries;
  SheetFileNames names(Extension(job.Kind));
  for (auto bytes = records->Next(); !bytes.empty(); bytes = records->Next()) {
    BatchEntry entry{DecodeRecord3(bytes.first<kRecordSize3>()), "", "", "", ""};
    entry.Name = AnsiToUtf8(entry.Record.MechName.view());
    entry.Label = AnsiToPrintableUtf8(entry.Record.MechName.view());
    if (const auto damage = FindRecordDamage(entry.Record)) entry.Damage = damage->Message();
    else entry.File = names.Next(entry.Name);
    entries.push_back(std::move(entry));
  }
  const bool readFailed = static_cast<bool>(records->ReadError());
  const std::string readError = readFailed ? records->ReadError().message() : "";
  records.reset();

  // The folder is cleared of what killed runs left behind once, and flushed once after the last
  // sheet, not for every sheet.
  ReplacementBatch replacements(folder);
  Job batch = job;
  batch.Batch = &replacements;

  // Fonts and the toolkit behind the image device are started here, before any thread draws.
  if (job.Kind == Format::Png) {
    std::string ignored;  // a failure shows again, and is reported, when the first sheet is drawn
    (void)FileDeviceFor(job, ignored);
  }

  const bool terminal = isatty(fileno(stderr)) != 0;
  int worst = kExitOk;
  std::vector<std::string> refused;
  RunInOrder<SheetOutcome>(
      entries.size(), options.Jobs == 0 ? DefaultJobs() : options.Jobs,
      [&](std::size_t i) {
        const BatchEntry& entry = entries[i];
        const std::string label = entry.Label + ": ";
        if (!entry.Damage.empty()) return SheetOutcome{kExitUnreadable, label + entry.Damage + "\n", ""};
        auto session = OpenRecord(entry.Record, options.File);
        if (!session) return SheetOutcome{kExitUnreadable, label + "out of memory\n", ""};
        SheetOutcome outcome = WriteSheet(*session, folder / entry.File, batch, label);
        // Refusals are listed together at the end.
        if (!outcome.Refusal.empty()) outcome.Message.clear();
        return outcome;
      },
      [&](std::size_t i, SheetOutcome& outcome) {
        const BatchEntry& entry = entries[i];
        if (terminal && !entry.File.empty())
          std::cerr << "[" << i + 1 << "/" << entries.size() << "] " << entry.Label << " -> " << (folder / entry.File).string()
                    << "\n";
        std::cerr << outcome.Message;
        if (!outcome.Refusal.empty()) refused.push_back(entry.Label + ": " + outcome.Refusal);
        worst = std::max(worst, outcome.Code);
      });
  // The sheets reach the disk and take their names a group at a time, the last ones here; like a
  // single sheet's, the batch's new names are on the disk before torva says it is done. A sheet
  // that could not be put in place after all is told now, with its old file (if any) kept.
  if (replacements.Finish()) {
    for (const ReplacementBatch::Failure& failure : replacements.Failures())
      std::cerr << "torva: cannot write " << PrintableUtf8(failure.Target.string()) << ": " << failure.Error.message() << "\n";
    worst = std::max(worst, kExitCannotWrite);
  }

  if (readFailed) {
    Complain("reading " + options.File + " failed: " + readError);
    worst = std::max(worst, kExitUnreadable);
  }
  if (!refused.empty()) {
    std::cerr << "torva: " << refused.size() << (refused.size() == 1 ? " design" : " designs") << " refused, "
              << (job.MarkRefused ? "written marked as illegal" : "not written") << ":\n";
    for (const std::string& line : refused) std::cerr << "  " << line << "\n";
  }
  return worst;
}

}  // namespace

int RunSheet(const SheetOptions& options) {
  if (options.All == !options.Name.empty())
    throw UsageError(options.All ? "give either NAME or --all, not both" : "give the design's NAME, or --all");
  Job job;
  BuildJob(options, job);
  return options.All ? RunAll(options, job) : RunOne(options, job);
}

}  // namespace torva::cli
