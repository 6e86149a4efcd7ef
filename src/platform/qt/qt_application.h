#pragma once
// The QApplication for programs and tests that have no main of their own to make one (test
// suites, the screenshot command): made on first use, kept until the program ends.

#include <QApplication>

namespace torva {

QApplication& EnsureApplication();

// Qt hands the C library the desktop's locale when it starts; this puts the number format back to
// the program's own, so that figures ("%.2f") keep their point in a decimal-comma language too.
// Called wherever an application is made.
void UseProgramNumberFormat();

}  // namespace torva
