// Every window and dialog template of the program (the registry the build makes from the headers,
// so a new dialog is here without a list to edit), built with real widgets at every window size
// 5 to 16: every control inside the client area, no two controls a user operates overlapping,
// every text fitting its control. CTest runs it twice, at device pixel ratios 1 and 2
// (QT_SCALE_FACTOR), so a high-DPI screen gets the same sound layout.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <set>

#include "platform/qt/template_layout_check.h"
#include "qt_test_support.h"
#include "templates/all_dialog_templates.h"

namespace torva {
namespace {

constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 16;

class AllTemplates : public QtTest {};

TEST_F(AllTemplates, TheRegistryHoldsEveryTemplateOnceByName) {
  std::set<std::string> names;
  for (const DialogTemplate* layout : AllDialogTemplates()) {
    EXPECT_TRUE(names.insert(layout->Name).second) << layout->Name << " twice";
  }
  // A few that no hand-kept list had: the registry is made from the headers.
  for (const char* name : {"HeatSink", "EditBox", "PrintPreview", "COMM_DIALOG"})
    EXPECT_TRUE(names.count(name)) << name;
}

TEST_F(AllTemplates, EveryTemplateIsSoundAtEverySize) {
  // The ratio CTest asked for is the ratio the screen has: otherwise this run checks nothing new.
  const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio);
  for (const DialogTemplate* layout : AllDialogTemplates()) {
    for (int points = kSmallestSize; points <= kLargestSize; ++points) {
      for (const std::string& problem : CheckTemplateLayout(*layout, points, {.TextMustFit = true}))
        ADD_FAILURE() << "at device pixel ratio " << ratio << ", " << problem;
    }
  }
}

}  // namespace
}  // namespace torva
