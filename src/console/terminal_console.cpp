#include "console/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <thread>

#include "console/cp437.h"
#include "console/end_signals.h"

namespace ventaro {
namespace {

// What a signal handler needs to give the terminal back: only plain data,
// prepared while the console starts.
volatile sig_atomic_t g_active = 0;
char g_reset[512];
std::size_t g_resetLength = 0;
struct termios g_shellModes;
bool g_haveShellModes = false;
TerminalConsole* g_instance = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

void WriteAll(const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, length);
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void AppendCap(std::string& out, const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap != nullptr && cap != reinterpret_cast<char*>(-1)) out += cap;
}

void OnTerminate() {
  TerminalConsole::EmergencyRestore();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

// Ctrl+C arrives as a key, not as SIGINT: the terminal's interrupt character
// is switched off (quit and suspend stay), and curses keeps that mode as the
// program's own. A SIGINT sent by another process still ends the program.
void TakeCtrlCAsKey() {
  struct termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

// The terminal's foreground group made ours again, as a job-control shell
// does when its job ends: a sub-shell that ended without handing the terminal
// back (killed, or hung up) leaves the program in the background, where
// every read fails. SIGTTOU, which asking from the background raises, is
// blocked for the call. False when the terminal refuses.
bool TakeForeground() {
  const pid_t group = getpgrp();
  if (tcgetpgrp(STDIN_FILENO) == group) return true;
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &block, &old);
  const bool taken = tcsetpgrp(STDIN_FILENO, group) == 0;
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return taken;
}

// Whether the terminal's input has ended: hung up, at end of file, or failing
// with EIO, which a terminal whose session has gone gives to the groups left
// on it. What curses returned early, with nothing read, is checked by a read
// of our own; a byte it finds is handed back to curses.
bool TerminalInputEnded(bool returnedEarly) {
  struct pollfd p{STDIN_FILENO, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return errno == EBADF;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  if (!returnedEarly) return false;
  if (tcgetpgrp(STDIN_FILENO) != getpgrp() && TakeForeground()) return false;
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  if (flags < 0) return errno == EBADF;
  fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK);
  unsigned char byte = 0;
  const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
  const int err = errno;
  fcntl(STDIN_FILENO, F_SETFL, flags);
  if (n == 1) ungetch(byte);
  return n == 0 || (n < 0 && (err == EIO || err == EBADF));
}

// The glyphs need a UTF-8 locale; take the user's when it is one.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}

// PC colour numbers (blue 1, red 4) in curses numbering (red 1, blue 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Sequences ncurses may not know from the terminal description, as xterm,
// tmux/screen, rxvt and the Linux console send them.
void DefineKeys() {
  struct Binding {
    const char* sequence;
    int key;
  };
  const Binding bindings[] = {
      {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},
      {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},   {"\033OF", KEY_END},
      {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
      {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
      {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
      {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)}, {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)},
      {"\033[[E", KEY_F(5)}, {"\033OP", KEY_F(1)},  {"\033OQ", KEY_F(2)},  {"\033OR", KEY_F(3)},
      {"\033OS", KEY_F(4)},  {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
      {"\033[14~", KEY_F(4)}, {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)},
      {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
  };
  for (const Binding& b : bindings)
    if (key_defined(b.sequence) != b.key) define_key(b.sequence, b.key);
}

KeyCode FunctionKey(int key) {
  for (int n = 1; n <= 10; ++n)
    if (key == KEY_F(n)) return keys::F(n);
  switch (key) {
    case KEY_F(11): return -133;
    case KEY_F(12): return -134;
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME: case KEY_A1: case KEY_FIND: return keys::kHome;
    case KEY_END: case KEY_C1: case KEY_SELECT: return keys::kEnd;
    case KEY_PPAGE: case KEY_A3: return keys::kPgUp;
    case KEY_NPAGE: case KEY_C3: return keys::kPgDn;
    case KEY_IC: return keys::kIns;
    case KEY_DC: return keys::kDel;
    case KEY_BACKSPACE: return keys::kBackspace;
    case KEY_ENTER: return keys::kEnter;
    case KEY_BTAB: return -15;
    default: return 0;  // no key of the program
  }
}

}  // namespace

std::string ScreenAsTerminalText(const Screen& screen) {
  std::string out = "\033[0m\033[H\033[2J";
  int current = -1;
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += "\033[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = *screen.CellAt(0, row, col);
      if (cell.attr != current) {
        current = cell.attr;
        // Curses colour numbers are those of the terminal's colour sequences.
        const int fg = current & 15, bg = (current >> 4) & 7;
        out += "\033[0;" + std::string(fg & 8 ? "1;" : "") + std::to_string(30 + kCursesColour[fg & 7]) + ";" +
               std::to_string(40 + kCursesColour[bg]) + "m";
      }
      out += Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch)));
    }
  }
  return out + "\033[0m\033[24;1H";
}

void LeaveOnTerminal(const Screen& screen) {
  const std::string text = ScreenAsTerminalText(screen);
  WriteAll(text.data(), text.size());
}

std::string TerminalConsole::TerminalTypeProblem() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set (the interactive program needs the type of the terminal)";
  const std::string name = term;
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return "unknown terminal type '" + name + "' (set TERM to the type of the terminal)";
  char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressable =
      cup != nullptr && cup != reinterpret_cast<char*>(-1) && tigetflag(const_cast<char*>("hc")) <= 0;
  del_curterm(cur_term);
  if (!addressable)
    return "the terminal type '" + name +
           "' cannot place the cursor\n(the interactive program needs a full-screen terminal: set TERM to its type)";
  return "";
}

bool TerminalConsole::TerminalLargeEnough() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  struct winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) {
    // No size from the terminal: trust the environment, as curses will.
    const char* envRows = std::getenv("LINES");
    const char* envCols = std::getenv("COLUMNS");
    return envRows && envCols && std::atoi(envRows) >= kMinRows && std::atoi(envCols) >= kMinCols;
  }
  return ws.ws_row >= kMinRows && ws.ws_col >= kMinCols;
}

std::string TerminalConsole::TerminalSizeProblem() {
  if (TerminalLargeEnough()) return "";
  struct winsize ws{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0;
  return TerminalSizeAdvice(known ? ws.ws_col : 0, known ? ws.ws_row : 0);
}

std::string TerminalConsole::TerminalSizeAdvice(int cols, int rows) {
  std::string text = "the terminal must be at least 80 x 25 (";
  text += rows > 0 ? "it is " + std::to_string(cols) + " x " + std::to_string(rows) : std::string("its size is unknown");
  // Lines that fit the 80 columns the message is about.
  text +=
      ").\n"
      "Most terminals open with 24 rows. To get 80 x 25:\n"
      "  - make the window larger, or run: resize -s 25 80\n"
      "  - in tmux: tmux resize-window -x 80 -y 25; its status line takes a row\n"
      "    of the terminal (tmux set status off gives it back)\n"
      "  - in screen: press Ctrl-a, then type :height 25";
  return text;
}

void TerminalConsole::SetEndSignalHook(void (*hook)()) { ventaro::SetEndSignalHook(hook); }

void TerminalConsole::EmergencyRestore() {
  if (!g_active) return;
  g_active = 0;
  WriteAll(g_reset, g_resetLength);
  if (g_haveShellModes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_shellModes);
}

TerminalConsole::TerminalConsole() {
  if (g_instance != nullptr) throw std::runtime_error("a terminal console is already active");
  UseUtf8Locale();
  g_haveShellModes = tcgetattr(STDIN_FILENO, &g_shellModes) == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr)
    throw std::runtime_error("cannot set up the terminal");
  g_instance = this;
  set_escdelay(25);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  TakeCtrlCAsKey();
  keypad(stdscr, TRUE);
  DefineKeys();
  SetupColours();

  const char* term = std::getenv("TERM");
  std::string termName = term ? term : "";
  char* ss = tigetstr(const_cast<char*>("Ss"));
  cursorShapes_ = (ss != nullptr && ss != reinterpret_cast<char*>(-1)) ||
                  termName.rfind("xterm", 0) == 0 || termName.rfind("tmux", 0) == 0 ||
                  termName.rfind("screen", 0) == 0;

  std::string reset;
  AppendCap(reset, "sgr0");
  AppendCap(reset, "cnorm");
  AppendCap(reset, "rmkx");
  if (char* cup = tigetstr(const_cast<char*>("cup")); cup && cup != reinterpret_cast<char*>(-1))
    reset += tiparm(cup, LINES - 1, 0);
  AppendCap(reset, "rmcup");
  if (cursorShapes_) reset += "\033[0 q";
  reset += "\r\n";
  g_resetLength = std::min(reset.size(), sizeof g_reset);
  std::memcpy(g_reset, reset.data(), g_resetLength);
  g_active = 1;
  CatchEndingSignals(&TerminalConsole::EmergencyRestore);
  g_previousTerminate = std::set_terminate(OnTerminate);

  curs_set(0);
  werase(stdscr);
  HandleResize();
}

TerminalConsole::~TerminalConsole() {
  if (cursorShapes_) {
    wrefresh(stdscr);
    WriteAll("\033[0 q", 5);
  }
  endwin();
  g_active = 0;
  ReleaseEndingSignals();
  std::set_terminate(g_previousTerminate);
  delscreen(screen_);
  g_instance = nullptr;
}

void TerminalConsole::SetupColours() {
  colours_ = sixteen_ = false;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    sixteen_ = colours_ = true;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(bg * 16 + fg + 1),
                  static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
    return;
  }
  if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colours_ = true;
    // Pair 0 cannot be changed but can be made light grey on black.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int i = 0; i < 64; ++i)
      if (i != 7) init_pair(static_cast<short>(i < 7 ? i + 1 : i), kCursesColour[i & 7], kCursesColour[i >> 3]);
  }
}

int TerminalConsole::PairFor(std::uint8_t attr) const {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  if (sixteen_) return bg * 16 + fg + 1;
  const int i = bg * 8 + (fg & 7);
  return i == 7 ? 0 : (i < 7 ? i + 1 : i);
}

std::uint32_t TerminalConsole::Ticks() {
  using namespace std::chrono;
  const auto us = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(us) * 182ULL / 10'000'000ULL);
}

void TerminalConsole::WaitUntilTick(std::uint32_t target) {
  for (;;) {
    const auto remaining = static_cast<std::int32_t>(target - Ticks());
    if (remaining <= 0) return;
    // Keys typed meanwhile wait in the queue; a resize is redrawn at once.
    const int ms = std::min(100, static_cast<int>(remaining * 10000 / 182 + 1));
    Poll(ms);
  }
}

CalendarDate TerminalConsole::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void TerminalConsole::Tone(int /*hz*/, int ticks) {
  // The terminal has one sound; a two-tone beep rings it once.
  const std::uint32_t now = Ticks();
  if (!beeped_ || now - lastBeep_ > 4) {
    beep();
    beeped_ = true;
  }
  lastBeep_ = now;
  WaitUntilTick(now + static_cast<std::uint32_t>(ticks));
}

void TerminalConsole::Bell() { beep(); }

bool TerminalConsole::Poll(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  const auto start = std::chrono::steady_clock::now();
  const int status = wget_wch(stdscr, &ch);
  if (status == ERR) {
    // A terminal whose input has ended is a hang-up, whether or not SIGHUP
    // came (it goes to the terminal's foreground group only): reading it
    // again would fail at once, for ever.
    const bool early =
        timeoutMs != 0 && (timeoutMs < 0 || std::chrono::steady_clock::now() - start <
                                                std::chrono::milliseconds(timeoutMs) / 2);
    if (TerminalInputEnded(early)) EndAsHangUp();
    return false;
  }
  Decode(status, ch);
  return true;
}

void TerminalConsole::Decode(int status, wint_t ch) {
  if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
    HandleResize();
    return;
  }
  if (tooSmall_) return;  // the user cannot see what the keys would do
  KeyCode key = 0;
  if (status == KEY_CODE_YES) {
    key = FunctionKey(static_cast<int>(ch));
  } else if (ch == 27) {
    // Alt+digit arrives as Esc with the digit right behind it.
    wtimeout(stdscr, 0);
    wint_t next = 0;
    const int nextStatus = wget_wch(stdscr, &next);
    if (nextStatus == OK && next >= '0' && next <= '9') {
      keys_.push_back(keys::F(next == '0' ? 10 : static_cast<int>(next - '0')));
      return;
    }
    keys_.push_back(keys::kEsc);
    if (nextStatus != ERR) Decode(nextStatus, next);
    return;
  } else if (ch == 3) {
    key = keys::kEsc;  // Ctrl+C: leave, as Esc does, never lose the case at once
  } else if (ch == 10 || ch == 13) {
    key = keys::kEnter;
  } else if (ch == 127 || ch == 8) {
    key = keys::kBackspace;
  } else if (ch < 32) {
    key = static_cast<KeyCode>(ch);
  } else {
    const int byte = UnicodeToCp437(static_cast<char32_t>(ch));
    if (byte > 0) key = static_cast<KeyCode>(byte);
  }
  if (key != 0) keys_.push_back(key);
}

KeyCode TerminalConsole::ReadKey() {
  while (keys_.empty()) Poll(1000);
  const KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

bool TerminalConsole::KeyWaiting() {
  if (keys_.empty()) Poll(0);
  return !keys_.empty();
}

void TerminalConsole::DiscardTypeahead() {
  flushinp();
  keys_.clear();
}

void TerminalConsole::Present(const Screen& screen, const Cursor& cursor) {
  for (int i = 0; i < Screen::kCellsPerPage; ++i) frame_[i] = *screen.CellAt(0, i);
  cursor_ = cursor;
  if (tooSmall_) return;
  Draw();
}

void TerminalConsole::Draw() {
  for (int i = 0; i < Screen::kCellsPerPage; ++i) {
    const Cell& cell = frame_[i];
    if (sentValid_ && sent_[i] == cell) continue;
    sent_[i] = cell;
    attr_t attrs = A_NORMAL;
    int pair = 0;
    const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
    if (colours_) {
      pair = PairFor(cell.attr);
      if (!sixteen_ && (fg & 8)) attrs |= A_BOLD;
    } else {
      if (bg != 0) attrs |= A_REVERSE;
      if (fg & 8) attrs |= A_BOLD;
    }
    if (cell.attr & 0x80) attrs |= A_BLINK;
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
    // The last cell of the screen cannot advance the cursor; curses still draws it.
    mvwadd_wch(stdscr, i / Screen::kCols, i % Screen::kCols, &cc);
  }
  sentValid_ = true;
  PlaceCursor();
}

void TerminalConsole::PlaceCursor() {
  const int row = std::clamp(cursor_.row, 1, Screen::kRows) - 1;
  const int col = std::clamp(cursor_.col, 1, Screen::kCols) - 1;
  // A hidden cursor is left where the last write put it; moving it costs bytes.
  leaveok(stdscr, cursor_.visible ? FALSE : TRUE);
  if (cursor_.visible) wmove(stdscr, row, col);
  curs_set(cursor_.visible ? 1 : 0);
  wrefresh(stdscr);
  if (cursor_.visible) SendCursorShape(cursor_.shape);
}

void TerminalConsole::SendCursorShape(CursorShape shape) {
  if (!cursorShapes_ || sentShape_ == static_cast<int>(shape)) return;
  sentShape_ = static_cast<int>(shape);
  // Blinking underline or blinking block, as the text-mode cursor blinks.
  WriteAll(shape == CursorShape::kHalfBlock ? "\033[1 q" : "\033[3 q", 5);
}

void TerminalConsole::HandleResize() {
  tooSmall_ = LINES < kMinRows || COLS < kMinCols;
  werase(stdscr);
  sentValid_ = false;
  if (tooSmall_) {
    DrawNotice();
    return;
  }
  clearok(curscr, TRUE);
  Draw();
}

void TerminalConsole::DrawNotice() {
  const int length = static_cast<int>(std::strlen(kEnlargeNotice));
  const int col = COLS > length ? (COLS - length) / 2 : 0;
  wattrset(stdscr, A_NORMAL);
  mvwaddstr(stdscr, LINES / 2, col, kEnlargeNotice);
  curs_set(0);
  wrefresh(stdscr);
}

void TerminalConsole::Suspend() {
  if (cursorShapes_) {
    WriteAll("\033[0 q", 5);
    sentShape_ = -1;
  }
  def_prog_mode();
  endwin();
  g_active = 0;
  IgnoreKeyboardSignals();
}

void TerminalConsole::Resume() {
  CatchKeyboardSignals();
  TakeForeground();
  g_active = 1;
  reset_prog_mode();
  // The terminal may have changed size meanwhile.
  struct winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
  HandleResize();
}

}  // namespace ventaro
