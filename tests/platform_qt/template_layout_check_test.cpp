// The layout check that every real template must pass at every size: a sound template passes at
// sizes 5 and 16, and each kind of fault is reported naming its controls: outside the client area,
// an id used twice, overlapping controls, a text wider than its control, a figure running into
// the next label, a drop-down line cut by the arrow, a control against the right edge.

#include <gtest/gtest.h>

#include "platform/qt/template_layout_check.h"
#include "qt_test_support.h"

namespace torva {
namespace {

const DialogTemplate& LocationBox() {
  static const DialogTemplate t{
      .Name = "LocationBox",
      .Caption = "Choose a location.",
      .Width = 180,
      .Height = 72,
      .CancelId = 104,
      .Controls = {
          {kNoControl, ControlKind::Label, "Equipment name:", {5, 12, 62, 8}},
          {105, ControlKind::Label, "", {69, 12, 100, 8}},
          {kNoControl, ControlKind::Label, "Location", {6, 28, 32, 8}},
          {102, ControlKind::DropDown, "", {39, 27, 40, 60}},
          {101, ControlKind::CheckBox, "Rear firing?", {88, 26, 60, 12}, ControlFlags::Hidden},
          {107, ControlKind::Label, "Tons of Ammo:", {82, 29, 53, 8}, ControlFlags::Hidden},
          {106, ControlKind::Edit, "", {138, 27, 20, 12}, ControlFlags::Hidden},
          {103, ControlKind::Button, "&OK", {4, 52, 40, 14}, ControlFlags::Default},
          {104, ControlKind::Button, "&Cancel", {83, 52, 40, 14}},
      }};
  return t;
}

class TemplateLayoutCheck : public QtTest {};

TEST_F(TemplateLayoutCheck, ASoundTemplatePassesAtTheSmallestAndLargestSize) {
  // The rear-firing box and the lots box with its label are never shown together.
  const LayoutCheckOptions options{.MayOverlap = {{101, 106}, {101, 107}}, .TextMustFit = true};
  for (int points : {5, 16}) {
    EXPECT_EQ(CheckTemplateLayout(LocationBox(), points, options), std::vector<std::string>{})
        << points << " points";
  }
}

TEST_F(TemplateLayoutCheck, EachFaultIsNamed) {
  DialogTemplate broken = LocationBox();
  broken.Name = "Broken";
  broken.Controls.push_back({108, ControlKind::Button, "&Help", {160, 60, 40, 14}});  // beyond 180 x 72
  broken.Controls.push_back({103, ControlKind::Button, "&Again", {100, 52, 20, 14}});  // id used twice
  broken.Controls.push_back({109, ControlKind::Button, "A much longer text", {130, 2, 20, 8}});
  broken.Controls.push_back({110, ControlKind::Value, "", {5, 2, 16, 8}});  // shows "123456"
  broken.Controls.push_back({kNoControl, ControlKind::Label, "Next", {29, 2, 20, 8}});
  broken.Controls.push_back({111, ControlKind::DropDown, "", {60, 40, 30, 40}});
  broken.Controls.push_back({112, ControlKind::Button, "&Go", {150, 38, 29, 12}});  // 1 unit from the edge

  const std::vector<std::string> problems = CheckTemplateLayout(
      broken, 10, {.TextMustFit = true, .Contents = {{110, {"123456"}}, {111, {"Short", "A much longer line"}}}});
  const auto mentions = [&problems](const std::string& part) {
    for (const std::string& problem : problems) {
      if (problem.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(mentions("template \"Broken\" at 10 points: control 108"));
  EXPECT_TRUE(mentions("control 108 (") && mentions("lies outside the client area"));
  EXPECT_TRUE(mentions("control id 103 is used twice"));
  EXPECT_TRUE(mentions("control 101 (") && mentions("overlaps control 106"));
  EXPECT_TRUE(mentions("control 104 (") && mentions("overlaps control 103"));
  EXPECT_TRUE(mentions("the text of control 109 needs"));
  EXPECT_TRUE(mentions("the text \"123456\" of control 110 needs"));
  EXPECT_TRUE(mentions("the text \"123456\" of control 110 (") && mentions("runs into label \"Next\""));
  EXPECT_TRUE(mentions("the line \"A much longer line\" of control 111 needs"));
  EXPECT_FALSE(mentions("the line \"Short\""));
  EXPECT_TRUE(mentions("control 112 (") && mentions("from the right edge of the client area"));
  EXPECT_FALSE(mentions("label \"Tons of Ammo:\" (")) << "labels may overlap what they describe";
}

}  // namespace
}  // namespace torva
