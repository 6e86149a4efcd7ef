// The desktop tests under a real window manager: one private X server with Openbox for the whole
// run of this program, started before the Qt application and stopped after it has gone. When they
// cannot start, every test fails with the reason.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "forgebay_on_x.h"
#include "platform/qt/qt_application.h"

namespace torva::testing {

XStart& SharedX() {
  static XStart start;
  return start;
}

}  // namespace torva::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as the build does to register them) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  torva::testing::XSession x;
  torva::testing::XStart& shared = torva::testing::SharedX();
  shared.Failure = x.Start();
  shared.Session = &x;
  int code = 0;
  {
    std::unique_ptr<QApplication> application;
    static int qtArgc = 1;
    static char name[] = "forgebay";
    static char* qtArgv[] = {name, nullptr};
    if (shared.Failure.empty()) {
      qputenv("QT_QPA_PLATFORM", "xcb");
      application = std::make_unique<QApplication>(qtArgc, qtArgv);
      torva::UseProgramNumberFormat();
    }
    code = RUN_ALL_TESTS();
  }
  shared.Session = nullptr;
  x.Stop();
  return code;
}
