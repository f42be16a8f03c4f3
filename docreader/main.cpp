// docreader: the Zarnix Math Games manual in an 80 x 25 text screen, a
// fixed title row, 23 lines of the manual and a fixed key-help row.
#include <curses.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "docreader/manual_records.h"
#include "docreader/viewer.h"

namespace {

using docreader::Move;

constexpr int screenRows = 25;
constexpr int screenColumns = 80;
constexpr int textColumn = 3; // column 4 of the screen
constexpr int keyRow = screenRows - 1;
constexpr int escapeKey = 27;
constexpr int escapeDelayMs = 25;
constexpr int pollMs = 200;
constexpr short fixedPair = 1;
constexpr short textPair = 2;

constexpr std::string_view titleText =
    "                      Zarnix Math Games V3.6 Documentation                     ";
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
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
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

int readKey(Reader& reader) {
    if (reader.tooSmall) {
        timeout(pollMs);
        return getch();
    }
    wmove(reader.window, keyRow, 0);
    return wgetch(reader.window);
}

void run(Reader& reader) {
    while (stopSignal == 0) {
        if (!reader.tooSmall && reader.shownTop != reader.topLine) {
            drawText(reader);
        }
        const int key = readKey(reader);
        if (key == escapeKey) {
            return;
        }
        if (key == KEY_RESIZE) {
            handleResize(reader);
        } else if (key != ERR && !reader.tooSmall) {
            act(reader, moveForKey(key));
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
    if (argc > 1 &&
        (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "--version")) {
        return usage(argv[1]);
    }
    catchStopSignals();
    Reader reader;
    startCurses(reader);
    if (!terminalFits()) {
        const int rows = LINES;
        const int columns = COLS;
        endwin();
        std::fprintf(stderr, "docreader needs 80 x 25; this terminal is %d x %d.\n", columns, rows);
        return 1;
    }
    openScreen(reader);
    run(reader);
    endCurses(reader);
    if (stopSignal != 0) {
        std::signal(stopSignal, SIG_DFL);
        std::raise(stopSignal);
    }
    return 0;
}
