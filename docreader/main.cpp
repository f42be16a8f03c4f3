// SPDX-License-Identifier: GPL-3.0-or-later
// docreader: the Zarnix Math Games manual in an 80 x 25 text screen, a
// fixed title row, 23 lines of the manual and a fixed key-help row.
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "docreader/manual_records.h"
#include "docreader/terminal.h"
#include "docreader/viewer.h"
#include "platform/version.h"

namespace {

using docreader::Move;

constexpr int screenRows = 25;
constexpr int screenColumns = 80;
constexpr int textColumn = 3; // column 4 of the screen
constexpr int keyRow = screenRows - 1;
constexpr int escapeKey = 27;
// How long the bytes of one key's escape sequence may straggle: long enough
// for an arrow whose bytes cross a slow network apart, short enough that
// Esc alone still leaves without a noticeable wait.
constexpr int escapeDelayMs = 300;
constexpr int pollMs = 200;
constexpr short fixedPair = 1;
constexpr short textPair = 2;

constexpr std::string_view titleStart = "                      Zarnix Math Games V";
constexpr std::string_view titleEnd = " Documentation                     ";
constexpr std::string_view titleText =
    zarnix::joinedText<titleStart, zarnix::houseVersion, titleEnd>;
constexpr std::string_view keyHelpText =
    "    Press Up, Down, PageUp, PageDown, Home, or End to move, or Esc to exit!    ";

// The one thing a signal handler may touch: which stop signal arrived.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    stopSignal = signal;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaction(signal, &action, nullptr);
    }
}

struct Reader {
    WINDOW* window = nullptr;
    bool colours = false;
    bool tooSmall = false;
    int topLine = docreader::firstTop;
    int shownTop = 0;
};

bool terminalFits() {
    return LINES >= screenRows && COLS >= screenColumns;
}

std::string_view recordText(int record) {
    const char* text = docreader::manualRecords[record];
    return {text, std::strcspn(text, "\n")};
}

chtype fixedRowLook(const Reader& reader) {
    return reader.colours ? COLOR_PAIR(fixedPair) : A_REVERSE;
}

chtype textLook(const Reader& reader) {
    return reader.colours ? COLOR_PAIR(textPair) : A_NORMAL;
}

void writeFixedRow(Reader& reader, int row, std::string_view text) {
    wattrset(reader.window, fixedRowLook(reader));
    mvwaddnstr(reader.window, row, 0, text.data(), static_cast<int>(text.size()));
    wattrset(reader.window, textLook(reader));
}

void writeRecord(Reader& reader, int row, int record) {
    const std::string_view text = recordText(record);
    wmove(reader.window, row, textColumn);
    wclrtoeol(reader.window);
    waddnstr(reader.window, text.data(), static_cast<int>(text.size()));
}

// A window of exactly 80 x 25 at the top left, whatever the terminal's size;
// rows 2..24 scroll, the title and key-help rows stay put.
void openScreen(Reader& reader) {
    if (reader.window != nullptr) {
        delwin(reader.window);
    }
    clear();
    refresh();
    reader.window = newwin(screenRows, screenColumns, 0, 0);
    keypad(reader.window, TRUE);
    wtimeout(reader.window, pollMs);
    idlok(reader.window, TRUE);
    wsetscrreg(reader.window, 1, keyRow - 1);
    scrollok(reader.window, TRUE);
    wbkgdset(reader.window, ' ' | textLook(reader));
    werase(reader.window);
    writeFixedRow(reader, 0, titleText);
    writeFixedRow(reader, keyRow, keyHelpText);
    reader.shownTop = 0;
}

void drawText(Reader& reader) {
    for (int row = 1; row <= docreader::textRows; ++row) {
        writeRecord(reader, row, reader.topLine + row - 1);
    }
    reader.shownTop = reader.topLine;
}

void scrollForward(Reader& reader) {
    wscrl(reader.window, 1);
    ++reader.topLine;
    writeRecord(reader, docreader::textRows, reader.topLine + docreader::textRows - 1);
    reader.shownTop = reader.topLine;
}

void scrollBack(Reader& reader) {
    wscrl(reader.window, -1);
    --reader.topLine;
    writeRecord(reader, 1, reader.topLine);
    reader.shownTop = reader.topLine;
}

void showTooSmall(Reader& reader) {
    if (reader.window != nullptr) {
        delwin(reader.window);
        reader.window = nullptr;
    }
    clear();
    mvaddstr(0, 0, "Please make the terminal at least 80 x 25 (Esc leaves).");
    refresh();
}

void handleResize(Reader& reader) {
    reader.tooSmall = !terminalFits();
    if (reader.tooSmall) {
        showTooSmall(reader);
    } else {
        openScreen(reader);
    }
}

Move moveForKey(int key) {
    switch (key) {
    case KEY_DOWN:
        return Move::lineDown;
    case KEY_UP:
        return Move::lineUp;
    case KEY_NPAGE:
        return Move::pageDown;
    case KEY_PPAGE:
        return Move::pageUp;
    case KEY_HOME:
        return Move::home;
    case KEY_END:
        return Move::end;
    default:
        return Move::none;
    }
}

void act(Reader& reader, Move move) {
    const int top = docreader::movedTop(reader.topLine, move);
    if (move == Move::lineDown && top != reader.topLine) {
        scrollForward(reader);
    } else if (move == Move::lineUp && top != reader.topLine) {
        scrollBack(reader);
    } else {
        reader.topLine = top;
    }
}

WINDOW* inputWindow(const Reader& reader) {
    return reader.tooSmall ? stdscr : reader.window;
}

int readKeyWithin(const Reader& reader, int milliseconds) {
    wtimeout(inputWindow(reader), milliseconds);
    return wgetch(inputWindow(reader));
}

int readKey(Reader& reader) {
    if (!reader.tooSmall) {
        wmove(reader.window, keyRow, 0);
    }
    errno = 0;
    return readKeyWithin(reader, pollMs);
}

// After a read that gave nothing: whether the input has ended (the
// terminal hung up, or a read found no byte where one was said to wait),
// rather than the wait having run out or a signal having cut it short.
bool inputEnded() {
    if (errno == EINTR) {
        return false;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) {
        return false;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return true;
    }
    int waiting = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
}

// The bytes after an ESC that curses could not match with a key of the
// terminal's description; none when the ESC came alone (the Esc key).
// Bytes already read back to back with the ESC are waiting at once; the
// rest of a sequence may straggle up to the escape delay.
std::optional<std::string> readEscapeSequence(const Reader& reader) {
    std::string sequence;
    int wait = 0;
    for (;;) {
        const int key = readKeyWithin(reader, wait);
        if (key == ERR) {
            break;
        }
        if (key > 0xff) { // a key curses knows: not part of the sequence
            ungetch(key);
            break;
        }
        sequence += static_cast<char>(key);
        const docreader::Sequence state = docreader::sequenceState(sequence);
        if (state == docreader::Sequence::broken) {
            sequence.pop_back();
            ungetch(key);
            break;
        }
        if (state == docreader::Sequence::complete) {
            break;
        }
        wait = escapeDelayMs;
    }
    if (sequence.empty()) {
        return std::nullopt;
    }
    return sequence;
}

// Leaves on Esc and at the end of the input; every key it does not know,
// whole escape sequences included, does nothing.
void run(Reader& reader) {
    while (stopSignal == 0) {
        if (!reader.tooSmall && reader.shownTop != reader.topLine) {
            drawText(reader);
        }
        const int key = readKey(reader);
        if (key == ERR) {
            if (inputEnded()) {
                return;
            }
            continue;
        }
        if (key == KEY_RESIZE) {
            handleResize(reader);
            continue;
        }
        Move move = moveForKey(key);
        if (key == escapeKey) {
            const auto sequence = readEscapeSequence(reader);
            if (!sequence) {
                return;
            }
            move = docreader::moveForSequence(*sequence);
        }
        if (!reader.tooSmall) {
            act(reader, move);
        }
    }
}

void startCurses(Reader& reader) {
    set_escdelay(escapeDelayMs);
    initscr();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    reader.colours = has_colors();
    if (reader.colours) {
        start_color();
        init_pair(fixedPair, COLOR_BLACK, COLOR_WHITE);
        init_pair(textPair, COLOR_WHITE, COLOR_BLACK);
    }
}

void endCurses(Reader& reader) {
    if (reader.window != nullptr) {
        werase(reader.window);
        wrefresh(reader.window);
        delwin(reader.window);
    }
    clear();
    refresh();
    endwin();
}

int usage(std::string_view argument) {
    if (argument == "--version") {
        std::printf("docreader %s\n", ZARNIX_VERSION);
    } else {
        std::printf("Usage: docreader\n"
                    "Shows the Zarnix Math Games manual in an 80 x 25 terminal.\n"
                    "Up, Down, PageUp, PageDown, Home and End move; Esc leaves.\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view first = argv[1];
        const bool information = first == "--help" || first == "--version";
        if (information && argc == 2) {
            return usage(first);
        }
        const std::string_view unknown = information ? argv[2] : first;
        std::fprintf(stderr, "docreader: unknown %s %.*s\nUsage: docreader [--help | --version]\n",
                     unknown.starts_with('-') ? "option" : "argument",
                     static_cast<int>(unknown.size()), unknown.data());
        return 2;
    }
    if (const auto problem = docreader::terminalProblem()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    catchStopSignals();
    Reader reader;
    startCurses(reader);
    handleResize(reader);
    run(reader);
    endCurses(reader);
    if (stopSignal != 0) {
        std::signal(stopSignal, SIG_DFL);
        std::raise(stopSignal);
    }
    return 0;
}
