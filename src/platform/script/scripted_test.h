#pragma once
// For GoogleTest suites only (this library itself never includes GoogleTest): a fixture whose
// scripted desktop reports every failure as a test failure and, when the test ends, reports each
// expected message box or dialog that never showed.

#include <gtest/gtest.h>

#include <string>

#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"

namespace torva {

class ScriptedTest : public ::testing::Test {
 protected:
  ScriptedTest() {
    desktop_.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
  }
  void TearDown() override { desktop_.Finish(); }

  ScriptDesktop desktop_;
};

}  // namespace torva
