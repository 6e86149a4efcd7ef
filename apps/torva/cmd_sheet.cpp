// `torva sheet FILE.MEC NAME -o OUT` and `torva sheet FILE.MEC --all -o DIR/`: each design opened
// as an edit window opens it, refused when heavier than its design tonnage, drawn by the record-sheet
// renderer onto a PDF, PNG, SVG or text-grid device and written through a temporary file, so that a
// failed export never leaves half a file in place of an old one.

#include "cmd_sheet.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/ansi_text.h"
#include "files/design_record.h"
#include "files/mech_file_kind.h"
#include "files/record_damage.h"
#include "files/record_file.h"
#include "model/mech_edit_session.h"
#include "open_design.h"
#include "shell/settings.h"
#include "platform/draw_export.h"
#include "sheets/heat_sink_placer.h"
#include "sheets/record_sheet.h"
#include "sheets/text_grid_device.h"
#if TORVA_HAVE_QT
#include "platform/qt/draw_file_devices.h"
#endif

namespace torva::cli {
namespace {

namespace fs = std::filesystem;

enum class Format { Pdf, Png, Svg, Text };

struct SheetOptions {
  std::string File;
  std::string Name;
  std::string Output;
  bool All = false;
  std::string FormatName;  // empty: from the output's extension (PDF for --all)
  std::string Page = "a4";
  int Dpi = 150;
  std::string Placement = "auto";
  std::vector<std::string> HeatSinks;
  bool Force = false;
};

struct Job {
  Format Kind = Format::Pdf;
  ExportPage Page;
  bool Manual = false;
  std::vector<std::string> Codes;
  bool Force = false;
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

// A design's name as a file name: letters, digits and a few harmless marks kept, everything else
// (path separators, control characters, bytes of other alphabets) turned into '_'.
std::string SafeFileName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = std::isalnum(byte) != 0 || std::string_view(" -_.()[]+,#").find(c) != std::string_view::npos;
    out.push_back(byte < 0x80 && kept ? c : '_');
  }
  const auto first = out.find_first_not_of(" .");
  if (first == std::string::npos) return "design";
  out.erase(0, first);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  if (out.size() > 100) out.resize(100);
  return out;
}

// Writes the drawn sheet; false with a message when the file cannot be written.
bool DrawInto(DrawDevice& device, MechEditSession& session, const Job& job, bool& legal) {
  SheetServices services;
  services.ManualHeatSinkPlacement = job.Manual;
  ListedHeatSinkPlacer placer(nullptr, job.Codes);
  services.Placer = &placer;
  // Designer placement is the preparing step that asks, answered from --heat-sinks.
  const bool prepared = !job.Manual || PrepareRecordSheet(kNoWindow, true, session, services);
  if (!device.BeginDocument(session.MechName) || !device.BeginPage()) return false;
  legal = PaintRecordSheet(device, 1.0f, session, job.Manual).Legal && prepared;
  device.EndPage();
  return device.EndDocument();
}

std::unique_ptr<FileDrawDevice> FileDeviceFor(const Job& job, const std::string& path) {
#if TORVA_HAVE_QT
  switch (job.Kind) {
    case Format::Pdf: return MakePdfDevice(path, job.Page);
    case Format::Png: return MakePngDevice(path, job.Page);
    case Format::Svg: return MakeSvgDevice(path, job.Page);
    case Format::Text: break;
  }
#else
  (void)job;
  (void)path;
#endif
  return nullptr;
}

// Why the sheet must not go to target, if it must not: the mech file it comes from, or another
// file of designs or settings that it would destroy.
std::optional<std::string> OutputRefusal(const fs::path& target, const fs::path& source) {
  std::error_code error;
  if (!fs::exists(target, error)) return std::nullopt;
  if (fs::equivalent(target, source, error)) return "it is the mech file the design is read from";
  if (ReadsAsMechFile(target)) return "it is a mech file";
  if (ReadsAsSettingsFile(target)) return "it is a settings file";
  return std::nullopt;
}

// Draws and writes one sheet through a temporary file beside the target; the exit code of it.
int WriteSheet(MechEditSession& session, const fs::path& target, const Job& job, const std::string& label) {
  if (const auto refusal = OutputRefusal(target, session.FileName)) {
    Complain("will not write the sheet over " + target.string() + ": " + *refusal + ".");
    return kExitCannotWrite;
  }
  if (!TonnageAllowsPrinting(session)) {
    std::cerr << label << kOverweightText << "\n";
    return kExitOverweight;
  }
  if (job.Manual) {
    const int slots = HeatSinkSlots(session);
    const int size = session.DoubleHeatSinks ? (IsInnerSphere(session) ? 3 : 2) : 1;
    const ListedPlacement placement = CheckListedPlacement(session.FreeCrits, job.Codes, slots, size);
    if (!placement.Error.empty()) {
      std::cerr << label << "--heat-sinks: " << placement.Error << "\n";
      return kExitBadPlacement;
    }
  }

  fs::path temporary = target;
  temporary += ".part";
  bool legal = true;
  bool written = false;
  std::string error = "Can not write " + temporary.string() + ".";
  if (job.Kind == Format::Text) {
    TextGridDevice device;
    written = DrawInto(device, session, job, legal);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Like everything else torva prints, the text sheet is UTF-8; the grid holds the file's ANSI.
    out << AnsiToUtf8(device.Picture());
    out.close();
    written = written && static_cast<bool>(out);
  } else if (auto device = FileDeviceFor(job, temporary.string())) {
    written = DrawInto(*device, session, job, legal);
    if (!device->Error().empty()) error = device->Error();
  } else {
    error = "this build of torva writes text sheets only.";
  }
  std::error_code renamed;
  if (written) fs::rename(temporary, target, renamed);
  if (!written || renamed) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Complain("cannot write " + target.string() + ": " + (written ? renamed.message() : error));
    return kExitCannotWrite;
  }
  if (!legal && !job.Force) {
    std::cerr << label << kSplitHeatSinksText << "\n";
    return kExitSplitHeatSinks;
  }
  return kExitOk;
}

// Usage errors are thrown for CLI11 to report with its exit code.
void BuildJob(const SheetOptions& options, Job& job) {
  std::string format = Lower(options.FormatName);
  if (format.empty()) {
    format = options.All ? "pdf" : Lower(fs::path(options.Output).extension().string());
    if (!format.empty() && format.front() == '.') format.erase(0, 1);
  }
  const auto found = kFormats.find(format);
  if (found == kFormats.end())
    throw CLI::ValidationError("-o", "cannot tell the sheet's format from \"" + options.Output +
                                         "\": use .pdf, .png, .svg or .txt, or --format");
  job.Kind = found->second;
  job.Page = {Lower(options.Page) == "letter" ? PaperSize::Letter : PaperSize::A4, options.Dpi};
  job.Manual = Lower(options.Placement) == "manual";
  for (const std::string& code : options.HeatSinks) job.Codes.push_back(Upper(code));
  if (!job.Manual && !job.Codes.empty()) throw CLI::ValidationError("--heat-sinks", "needs --placement manual");
  job.Force = options.Force;
}

int RunOne(const SheetOptions& options, const Job& job) {
  auto opened = OpenDesign(options.File, options.Name);
  if (auto* failure = std::get_if<OpenFailure>(&opened)) {
    Complain(failure->Message);
    return failure->ExitCode;
  }
  auto& session = std::get<std::unique_ptr<MechEditSession>>(opened);
  return WriteSheet(*session, options.Output, job, "");
}

int RunAll(const SheetOptions& options, const Job& job) {
  std::error_code error;
  auto records = RecordFile::Open(options.File, RecordFile::Mode::Read, kRecordSize3, error);
  if (!records) {
    Complain("cannot read " + options.File + ": " + error.message());
    return kExitUnreadable;
  }
  const fs::path folder(options.Output);
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    Complain("cannot write into " + options.Output + ": " + (error ? error.message() : "not a folder"));
    return kExitCannotWrite;
  }
  const bool terminal = isatty(fileno(stderr)) != 0;
  const std::uint64_t total = records->Size().value_or(0) / kRecordSize3;
  std::set<std::string> used;
  int worst = kExitOk;
  std::uint64_t done = 0;
  for (auto bytes = records->Next(); !bytes.empty(); bytes = records->Next()) {
    ++done;
    const MECH_INFO_STRUCT_3 record = DecodeRecord3(bytes.first<kRecordSize3>());
    const std::string name = AnsiToPrintableUtf8(record.MechName.view());
    const std::string label = name + ": ";
    int code = kExitOk;
    if (const auto damage = FindRecordDamage(record)) {
      std::cerr << label << damage->Message() << "\n";
      code = kExitUnreadable;
    } else {
      // Two designs whose names make the same file name get " (2)", " (3)" ...
      const std::string base = SafeFileName(record.MechName.view());
      std::string file = base + "." + Extension(job.Kind);
      for (int n = 2; used.count(Lower(file)) != 0; ++n) file = base + " (" + std::to_string(n) + ")." + Extension(job.Kind);
      used.insert(Lower(file));
      if (terminal) std::cerr << "[" << done << "/" << total << "] " << name << " -> " << (folder / file).string() << "\n";
      auto session = OpenRecord(record, options.File);
      code = session ? WriteSheet(*session, folder / file, job, label) : kExitUnreadable;
    }
    worst = std::max(worst, code);
  }
  if (records->ReadError()) {
    Complain("reading " + options.File + " failed: " + records->ReadError().message());
    worst = std::max(worst, kExitUnreadable);
  }
  return worst;
}

}  // namespace

void AddSheetCommand(CLI::App& app) {
  auto options = std::make_shared<SheetOptions>();
  CLI::App* command = app.add_subcommand(
      "sheet",
      "Draw the record sheet of a design (one page) into a PDF, PNG, SVG or text file.\n"
      "The design is opened as an edit window opens it. Exit codes: 0 written; 1 no such design;\n"
      "2 the file or design cannot be read, or the design is heavier than its tonnage (nothing\n"
      "written); 3 written, but its heat sinks cannot be placed whole, so printing would refuse it\n"
      "(0 with --force); 4 the output cannot be written; 5 --heat-sinks is no finished placement.\n"
      "With --all the highest code of any design is returned.");
  command->add_option("FILE", options->File, "The mech file (.MEC) to read")->required();
  command->add_option("NAME", options->Name, "The design's name (its first 21 characters identify it)");
  command->add_option("-o,--output", options->Output,
                      "The file to write (.pdf, .png, .svg or .txt); with --all the folder to write into")
      ->required();
  command->add_flag("--all", options->All, "One sheet per design of the file, named after the design");
  command->add_option("--format", options->FormatName, "pdf, png, svg or txt (default: from the output's name; pdf with --all)")
      ->check(CLI::IsMember({"pdf", "png", "svg", "txt"}, CLI::ignore_case));
  command->add_option("--page", options->Page, "Paper of PDF, PNG and SVG sheets: a4 or letter")
      ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case))
      ->capture_default_str();
  command->add_option("--dpi", options->Dpi, "Dots per inch of a PNG sheet")
      ->check(CLI::Range(10, 1200))
      ->capture_default_str();
  command->add_option("--placement", options->Placement,
                      "Heat sinks outside the engine: auto (spread as the sheet spreads them) or manual")
      ->check(CLI::IsMember({"auto", "manual"}, CLI::ignore_case))
      ->capture_default_str();
  command->add_option("--heat-sinks", options->HeatSinks,
                      "With --placement manual: the location of each heat sink outside the engine, in the order\n"
                      "the placement dialog would add them (LT, RT, LA, RA, CT, LL, RL, H), e.g. RT,RT,LT")
      ->delimiter(',');
  command->add_flag("--force", options->Force,
                    "Exit 0 for a sheet whose heat sinks cannot be placed whole (it is written either way)");
  command->callback([options] {
    if (options->All == !options->Name.empty())
      throw CLI::ValidationError(options->All ? "give either NAME or --all, not both" : "give the design's NAME, or --all");
    Job job;
    BuildJob(*options, job);
    ExitCode() = options->All ? RunAll(*options, job) : RunOne(*options, job);
  });
}

}  // namespace torva::cli
