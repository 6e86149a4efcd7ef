#include "converter/terminal_console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace torva {

void TerminalConsole::Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int TerminalConsole::ReadKey() {
  termios saved{};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  unsigned char key = 0;
  ssize_t n;
  // Answers piped in come a line each ("y\ny\n", or `yes |`): the line ends between them are no
  // answers, or every second file would be skipped. On a terminal Enter is a key like any other.
  do n = ::read(STDIN_FILENO, &key, 1);
  while ((n < 0 && errno == EINTR) || (n == 1 && !terminal && (key == '\n' || key == '\r')));
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? key : -1;
}

}  // namespace torva
