#include "platform/qt/qt_print_job.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <cmath>
#include <string>

namespace torva {
namespace {

class QtPrintJob : public PrintJob {
 public:
  QtPrintJob(std::unique_ptr<QPrinter> printer, int copies)
      : device_(std::move(printer)), copies_(copies) {}
  int Copies() const override { return copies_; }
  DrawDevice& Device() override { return device_; }

 private:
  QtPrinterDevice device_;
  int copies_;
};

// A record sheet is one page, so there is nothing to choose among pages. Qt's own print dialog
// shows its page range (and its odd or even page set) again whenever it is shown, whatever its
// options say: they are hidden outright once it shows.
class SheetPrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    for (const char* name : {"gbPrintRange", "pageSetLabel", "pageSetCombo"})
      if (auto* widget = findChild<QWidget*>(QLatin1String(name))) widget->hide();
  }
};

}  // namespace

QtPrinterDevice::QtPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
  ReleaseFont();
}

PageDots QtPrinterDevice::PageSize() const {
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  return {page.width(), page.height()};
}

// The font calls answer what the painter device will make of them when the document is played.
bool QtPrinterDevice::SelectFixedFont(int charHeight, int averageWidth) {
  if (!open_ || charHeight <= 0 || averageWidth <= 0) return false;
  document_.push_back([charHeight, averageWidth](DrawDevice& d, QPrinter&) {
    d.SelectFixedFont(charHeight, averageWidth);
  });
  cell_ = {averageWidth, charHeight};
  return true;
}

FontCell QtPrinterDevice::SelectedFontCell() const { return cell_; }

void QtPrinterDevice::ReleaseFont() {
  const QFontMetricsF metrics(QFont(), printer_.get());
  cell_ = {static_cast<int>(std::lround(metrics.maxWidth())), static_cast<int>(std::lround(metrics.height()))};
  if (open_) document_.push_back([](DrawDevice& d, QPrinter&) { d.ReleaseFont(); });
}

void QtPrinterDevice::Text(int x, int y, std::string_view text) {
  if (!open_) return;
  document_.push_back([x, y, line = std::string(text)](DrawDevice& d, QPrinter&) { d.Text(x, y, line); });
}

void QtPrinterDevice::Line(int x1, int y1, int x2, int y2) {
  if (open_) document_.push_back([=](DrawDevice& d, QPrinter&) { d.Line(x1, y1, x2, y2); });
}

void QtPrinterDevice::Box(int left, int top, int right, int bottom) {
  if (open_) document_.push_back([=](DrawDevice& d, QPrinter&) { d.Box(left, top, right, bottom); });
}

bool QtPrinterDevice::BeginDocument(std::string_view name) {
  if (open_) return false;
  printer_->setDocName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  document_.clear();
  open_ = true;
  pageBegun_ = false;
  ReleaseFont();
  return true;
}

bool QtPrinterDevice::BeginPage() {
  if (!open_) return false;
  // The first page comes with the document; each further one is asked for.
  if (pageBegun_) document_.push_back([](DrawDevice&, QPrinter& p) { p.newPage(); });
  pageBegun_ = true;
  return true;
}

bool QtPrinterDevice::EndDocument() {
  if (!open_) return false;
  open_ = false;
  QPainter painter;
  if (!painter.begin(printer_.get())) {
    document_.clear();
    return false;
  }
  const int pen = printer_->resolution() / 200;
  QtPainterDevice drawing(painter, PageSize(), pen < 1 ? 1 : pen);
  for (const Call& call : document_) call(drawing, *printer_);
  document_.clear();
  return painter.end();
}

void QtPrinterDevice::AbortDocument() {
  open_ = false;
  document_.clear();
}

std::unique_ptr<PrintJob> RunPrintDialog(const PrintDialogRequest& request, QWidget* owner) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setCopyCount(request.Copies < 1 ? 1 : request.Copies);
  SheetPrintDialog dialog(printer.get(), owner);
  // No page range, no printing to a file, no collating (each copy is a document of its own).
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // Every copy is printed as a document of its own, so the printer makes one of each.
  const int copies = printer->copyCount();
  printer->setCopyCount(1);
  printer->setCollateCopies(false);
  return std::make_unique<QtPrintJob>(std::move(printer), copies);
}

std::unique_ptr<PrintJob> PrinterJob(const std::string& printerName, int copies) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  if (info.isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer->setCopyCount(1);
  return std::make_unique<QtPrintJob>(std::move(printer), copies < 1 ? 1 : copies);
}

}  // namespace torva
