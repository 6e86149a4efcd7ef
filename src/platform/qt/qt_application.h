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

// The icon of the program's windows, from an image file. The windows get it once the first window
// has been shown and painted, and it is read when a window first asks for it: on a window system
// that shows window icons right then, offscreen and where the desktop takes the icon from the
// program's desktop file only when a window draws it (an edit window's caption).
void UseProgramIcon(const std::filesystem::path& file);

}  // namespace torva
