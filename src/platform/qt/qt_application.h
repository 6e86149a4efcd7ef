#pragma once
// The QApplication for programs and tests that have no main of their own to make one (test
// suites, the screenshot command): made on first use, kept until the program ends.

#include <QApplication>

namespace torva {

QApplication& EnsureApplication();

}  // namespace torva
