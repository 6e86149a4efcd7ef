// The printer as a drawing device: each document begun is a print job of its own, pages after the
// first are asked for, and an aborted document leaves nothing behind (checked on Qt's PDF printer);
// and the print dialog, which offers copies but no choice of pages.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPushButton>

#include "platform/qt/qt_print_job.h"
#include "qt_test_support.h"

namespace torva {
namespace {

class PrinterDevice : public QtTest {
 protected:
  std::unique_ptr<QtPrinterDevice> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return std::make_unique<QtPrinterDevice>(std::move(printer));
  }
  QTemporaryDir folder;
};

int PagesIn(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString pdf = QString::fromLatin1(file.readAll());
  return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST_F(PrinterDevice, ADocumentPrintsItsPages) {
  const QString path = folder.filePath("sheet.pdf");
  auto device = PdfPrinter(path);
  const PageDots page = device->PageSize();
  EXPECT_GT(page.Width, 1000);
  EXPECT_GT(page.Height, page.Width);
  EXPECT_FALSE(device->SelectFixedFont(40, 24)) << "no font before a document is begun";
  ASSERT_TRUE(device->BeginDocument("Pale Lantern PL-9"));
  EXPECT_EQ(device->Printer().docName(), "Pale Lantern PL-9");
  ASSERT_TRUE(device->BeginPage());
  ASSERT_TRUE(device->SelectFixedFont(40, 24));
  EXPECT_EQ(device->SelectedFontCell().Width, 24);
  device->Text(100, 100, "WARWALKER RECORD SHEET");
  device->Box(90, 90, 800, 200);
  device->EndPage();
  ASSERT_TRUE(device->BeginPage());
  device->Line(0, 0, 500, 500);
  device->EndPage();
  ASSERT_TRUE(device->EndDocument());
  EXPECT_EQ(PagesIn(path), 2);
}

TEST_F(PrinterDevice, AnAbortedDocumentLeavesNothing) {
  const QString path = folder.filePath("refused.pdf");
  auto device = PdfPrinter(path);
  ASSERT_TRUE(device->BeginDocument("Refused"));
  ASSERT_TRUE(device->BeginPage());
  device->Text(10, 10, "half a sheet");
  device->AbortDocument();
  EXPECT_FALSE(device->EndDocument());
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// A sheet is one page: the dialog, options opened, offers copies but no page range or page set.
TEST_F(PrinterDevice, ThePrintDialogOffersCopiesButNoPageRange) {
  ModalRobot robot;
  bool looked = false;
  robot.When(QStringLiteral("Print"), [&looked](QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text().contains(QStringLiteral("Options"))) button->click();
    QCoreApplication::processEvents();
    const auto shown = [dialog](const char* name) {
      auto* widget = dialog->findChild<QWidget*>(QLatin1String(name));
      return widget != nullptr && widget->isVisibleTo(dialog);
    };
    EXPECT_TRUE(shown("copies"));
    for (const char* name : {"gbPrintRange", "printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                             "pageSetCombo", "printSelection", "printCurrentPage"})
      EXPECT_FALSE(shown(name)) << name;
    looked = true;
    static_cast<QDialog*>(dialog)->reject();
  });
  EXPECT_EQ(RunPrintDialog({.Copies = 2}, nullptr), nullptr);
  EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace torva
