#pragma once
// The QApplication for programs and tests that have no main of their own to make one (test
// suites, the screenshot command): made on first use, kept until the program ends.

#include <QApplication>

#include <filesystem>

namespace torva {

QApplication& EnsureApplication();

// Qt hands the C library the desktop's locale when it starts; this puts the number format back to
// the program's own, so that figures ("%.2f") keep their point in a decimal-comma language too.
// Called wherever an application is made.
void UseProgramNumberFormat();

// The icon of the program's windows, from an image file. It is read when a window first asks for
// it: a window system that shows window icons does so as the first window is made; offscreen and
// where the desktop takes the icon from the program's desktop file, never before the first paint.
void UseProgramIcon(const std::filesystem::path& file);

}  // namespace torva
