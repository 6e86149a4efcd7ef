#pragma once
// Printing on the Qt desktop: the print dialog (copies, no page range, no printing to a file) and
// the printer as a drawing device, on which each document begun is one print job of its own.
// A document is kept until it ends and only then sent to the printer, so that an aborted one
// (a sheet refused halfway) prints nothing at all: printers cannot take back what they were sent.

#include <QPrinter>
#include <functional>
#include <memory>
#include <vector>

#include "platform/print_job.h"
#include "platform/qt/draw_painter_device.h"

class QWidget;

namespace torva {

class QtPrinterDevice : public DrawDevice {
 public:
  explicit QtPrinterDevice(std::unique_ptr<QPrinter> printer);
  QPrinter& Printer() { return *printer_; }

  PageDots PageSize() const override;
  bool SelectFixedFont(int charHeight, int averageWidth) override;
  FontCell SelectedFontCell() const override;
  void ReleaseFont() override;
  void Text(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Box(int left, int top, int right, int bottom) override;
  bool BeginDocument(std::string_view name) override;
  bool BeginPage() override;
  void EndPage() override {}
  bool EndDocument() override;
  void AbortDocument() override;

 private:
  using Call = std::function<void(DrawDevice& device, QPrinter& printer)>;

  std::unique_ptr<QPrinter> printer_;
  std::vector<Call> document_;  // the open document's drawing, replayed when it ends
  bool open_ = false;
  bool pageBegun_ = false;
  FontCell cell_;
};

// Runs the print dialog over `owner`; nothing when the user cancels.
std::unique_ptr<PrintJob> RunPrintDialog(const PrintDialogRequest& request, QWidget* owner);

// The job the dialog gives for a printer chosen there, without asking: `copies` documents on the
// system printer of that name; nothing when the system has no such printer.
std::unique_ptr<PrintJob> PrinterJob(const std::string& printerName, int copies);

}  // namespace torva
