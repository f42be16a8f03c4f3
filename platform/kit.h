// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics kit and the PC underneath it: the 320 x 200 four-colour
// screen, picture buffers, fonts, transition effects, drawing operations,
// the 80 x 25 text screen, the keyboard buffer, time, sound and files.
//
// Everything above platform/ draws, reads keys, waits and touches files only
// through a Kit. A Kit runs on a Backend (SDL window, or the headless one of
// zarnix-sim), which supplies the clock, key events, presentation and audio.
//
// Every kit operation returns a status: 0 or more is success, negative is an
// error code for checkKit. Drawing operations of the screen itself (line,
// box, plot, ...) never fail and clip silently at the screen's edges.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/memory_figures.h"

namespace zarnix {

// The transition kinds of setEffectKind.
namespace effectKind {
enum : int { wipe, split, crush, slide, sand, drip, explode, diagonal, spiral, randomKind };
} // namespace effectKind

class Backend;
class EventSink;
class SoundEngine;
struct ResourceLibrary;

// Kit status codes (negative values reach checkKit).
enum KitStatus : int {
    kitOk = 0,
    kitErrorFileOpen = -1,      // file missing or unreadable
    kitErrorNoExeHeader = -2,   // executable without an MZ or ELF header
    kitErrorNoLibrary = -3,     // no library / bad identification word
    kitErrorEntryNotFound = -4, // library entry not found
    kitErrorBadData = -5,       // truncated entry, PCX or GFT that does not decode
    kitErrorBadBuffer = -6,     // buffer number not loaded / out of range
    kitErrorBadFont = -7,       // font number not loaded / out of range
    kitErrorWrite = -8,         // file could not be written
    kitErrorBadArgument = -9,   // argument outside what the operation accepts
    kitErrorNoMemory = -10,
};

constexpr int screenWidth = 320;
constexpr int screenHeight = 200;
constexpr int textColumns = 80;
constexpr int textRows = 25;

// An off-screen picture: w x h pixels of drawing colours 0..3, row-major.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A font decoded from GFT bytes: a strip bitmap with per-character columns.
struct Font {
    int firstChar = 0;
    int lastChar = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<int> columnStart; // last - first + 2 entries
    std::vector<std::uint8_t> bitmap;
    int widthOf(int code) const;                  // 0 = no glyph
    bool pixel(int code, int col, int row) const; // col within the glyph
};

// getImage/putImage arrays: word 0 width in bits (2 a pixel), word 1 height,
// then rows of 2-bit pixels (leftmost pixel in the high bits of a byte), each
// row padded to whole bytes, packed in the bytes of the 16-bit words in
// little-endian order, exactly as on the PC.
using ImageWord = std::int16_t;
using ImageStore = std::vector<ImageWord>;
enum class PutMode { Pset, Preset, Xor };

struct DisplayRecord {
    std::uint8_t adapter = 5; // 0 none, 1 MDA, 2 CGA, 3 EGA, 4 MCGA, 5 VGA
    std::uint8_t monitor = 2;
    std::uint8_t secondAdapter = 0;
    std::uint8_t secondMonitor = 0;
};

struct CalendarDate {
    int year = 2000, month = 1, day = 1;
};
struct ClockTime {
    int hour = 0, minute = 0, second = 0;
};
// The local date and time of one clock reading, with the local time's lead
// over UTC (negative west of Greenwich).
struct LocalDateTime {
    CalendarDate date;
    ClockTime time;
    int utcOffsetSeconds = 0;
};

// One cell of the 80 x 25 text screen.
struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
};

enum class ScreenMode { Text, Graphics };

// The kit's own state, plain data so that a test can inspect it.
struct KitState {
    ScreenMode mode = ScreenMode::Text;
    std::array<std::uint8_t, screenWidth * screenHeight> screen{};
    std::array<TextCell, textColumns * textRows> textScreen{};
    int textCursorRow = 1, textCursorColumn = 1; // counted from 1
    int textForeground = 7, textBackground = 0;

    // Drawing colour c shows as colour number palette[c] (0..15).
    std::array<std::uint8_t, 4> palette{0, 11, 13, 15};

    std::vector<std::unique_ptr<Picture>> buffers; // by buffer number
    std::array<std::unique_ptr<Font>, 4> fonts;    // fonts 1..3 (0 unused)
    int currentFont = 0;
    int textFg = 3, textBg = 0;
    int justifyH = 1, justifyV = 8;
    int textFlags = 0;

    int effectKind = 0, effectGrain = 1, effectDelay = 0;

    int lastX = 0, lastY = 0; // the pen of drawPath, moved by every drawing op
    int penColour = 3;        // colour of drawPath strokes, set by its C command
    // Column 80 was just filled: the next character printed starts a new row.
    bool textWrapPending = false;

    std::deque<std::string> keyBuffer; // at most 15 keys wait, like the BIOS buffer
};

// The screen as a backend shows it, and nothing else of the kit's state.
struct ScreenView {
    ScreenMode mode = ScreenMode::Text;
    std::span<const std::uint8_t, screenWidth * screenHeight> pixels;
    std::span<const std::uint8_t, 4> palette;
    std::span<const TextCell, textColumns * textRows> textCells;
    int cursorRow = 1, cursorColumn = 1; // counted from 1
};

ScreenView screenViewOf(const KitState& state);

class Kit {
  public:
    explicit Kit(Backend& backend);
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    KitState& state() { return state_; }
    const KitState& state() const { return state_; }
    Backend& backend() { return backend_; }
    SoundEngine& sound() { return *sound_; }
    void setEventSink(EventSink* sink) { events_ = sink; }
    EventSink* events() { return events_; }

    // ---- Graphics kit (statuses) ----
    int calibrateDelay();
    int delay(int hundredths);
    // As up to `steps` calls of delay(hundredths) that end with the first
    // step in which a key came (or before which one waited): the steps
    // waited (at least 1), or a negative status. The backend sleeps until
    // the key or the last step, not waking for every step.
    int delayUntilKey(int hundredths, int steps);
    int queryDisplay(DisplayRecord& record);
    int selectDisplayType(int type);
    int setGraphicsMode(int on); // 1 graphics, 0 text mode (both clear)

    // kind 2: the library appended to the running executable; the name is
    // the DOS name the program asks for and is not used to find the file.
    int openLibrary(int kind, std::string_view fileName);
    int closeLibrary();
    int loadPicture(std::string_view entryName, int buffer);
    int createBuffer(int buffer, int width, int height);
    int freeBuffer(int buffer);
    int loadFont(std::string_view entryName, int font);
    int freeFont(int font);
    int useFont(int font);
    int setTextColours(int fg, int bg);
    int setTextJustify(int horizontal, int vertical);
    int setTextFlags(int flags);
    int drawText(std::string_view text, int x, int y);

    int copyBufferToScreen(int buffer, int sx, int sy, int x1, int y1, int x2, int y2);
    int copyScreenToBuffer(int x1, int y1, int x2, int y2, int buffer, int dx, int dy);
    int putPicture(int buffer, int x, int y);

    int setEffectKind(int kind); // one of effectKind
    int setEffectGrain(int grain);
    int setEffectDelay(int hundredths);
    int showWithEffect(int buffer, int x, int y, int direction);

    int setCgaPalette(int background, int palette);
    int setPaletteEntry(int attribute, int colour);
    long freeMemory(int kind);
    // What the operating system tells about this process's free memory.
    MemoryFigures memoryFigures() const;
    int savePcxFile(std::string_view fileName, int x1, int y1, int x2, int y2);

    // ---- Drawing operations of the screen (no status, clipped) ----
    void line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = 0xFFFF);
    void box(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    void plot(int x, int y, int colour);
    int pointColour(int x, int y) const; // -1 outside the screen
    void circle(int cx, int cy, int radius, int colour, double ratio = 5.0 / 6.0);
    void floodFill(int x, int y, int fillColour, int borderColour);
    void tileFill(int x, int y, std::string_view tile, int borderColour);
    void drawPath(std::string_view path);
    void getImage(int x1, int y1, int x2, int y2, std::span<ImageWord> store);
    void putImage(int x, int y, std::span<const ImageWord> store, PutMode mode);
    void printText(int row, int column, std::string_view text); // 40 x 25 grid

    // ---- 80 x 25 text screen ----
    void textClear();
    void textLocate(int row, int column);
    void textColour(int foreground, int background);
    void textPrint(std::string_view text); // at the cursor, cursor moves on

    // ---- Keyboard ----
    // "" when no key; else one character, or "\0" + scan code for extended
    // keys. Two polls in a row without any wait between them first wait one
    // frame of 1/70 s, so a poll loop never spins a core.
    std::string readKey();
    // A key arriving from the keyboard; dropped when 15 keys already wait.
    bool pushKey(std::string key);
    // The key a backend types for a player who leaves the game (the
    // browser's tab hidden, its window out of focus); "" for none.
    void setAwayKey(std::string key) { awayKey_ = std::move(key); }
    const std::string& awayKey() const { return awayKey_; }

    // ---- Time ----
    std::int64_t nowMicros();
    double timeOfDay(); // seconds since midnight, local clock
    CalendarDate date();
    ClockTime clock();
    LocalDateTime localDateTime();
    std::uint32_t randomSeedFromClock(); // a seed for the random generator
    // Sixteen hexadecimal digits from the system's random source, for names
    // nobody can guess; the game's random generator does not move.
    static std::string unguessableDigits();

    // ---- Sound ----
    void playMusic(std::string_view musicString);
    void playTone(double frequency, double clockTicks);
    void beep();           // the bell of the error report
    void logEffect(int n); // tells the event log that playEffect n plays

    // ---- Files (DOS-style names: backslashes are path separators) ----
    // At most `limit` bytes of a regular file; never blocks (see files.h).
    FileRead readDataFile(std::string_view dosPath, std::size_t limit);
    // Replaces the file atomically; through the user's own symbolic link, its
    // target. A read-only file, one that is no regular file and another
    // user's link are left alone. Every file here is opened so: a link of
    // another user at its name is never followed.
    bool replaceFile(std::string_view dosPath, std::span<const std::uint8_t> bytes);
    // Under an exclusive lock: reads the file as it is now (at most `limit`
    // bytes) and replaces it atomically with what `change` makes of it;
    // nothing is written when `change` gives nothing, or when the file is
    // there but cannot be read.
    using FileChange =
        std::function<std::optional<std::vector<std::uint8_t>>(const FileRead& current)>;
    bool updateFile(std::string_view dosPath, std::size_t limit, const FileChange& change);
    // Keeps the file's bytes beside it under its name + `suffix`, replacing
    // an older copy.
    bool keepCopy(std::string_view dosPath, std::string_view suffix);
    // Appends a whole record or, on a full disk, nothing at all; an empty or
    // new file first gets `headIfEmpty`.
    bool appendFile(std::string_view dosPath, std::span<const std::uint8_t> record,
                    std::span<const std::uint8_t> headIfEmpty = {});
    long fileSize(std::string_view dosPath); // -1 when missing
    // A word to the player in the window's title (empty: none), after any
    // file that cannot be written.
    void showNotice(std::string_view notice);
    // The data folder (DOS form), whose ZARNIX.LOG records every file that
    // could not be written.
    void setDataFolder(std::string_view dosFolder);
    // The name of a file in messages: its real path. The first time a
    // folder the player wrote is named, a line on standard error tells
    // which real folder it is.
    std::string fileNameInMessages(std::string_view dosPath);
    // $XDG_DATA_HOME/zarnix/ (or ~/.local/share/zarnix/), made when missing;
    // empty, with a line on standard error, when it cannot be.
    std::string desktopDataFolder();
    // From now on the disk takes only `bytes` more (tests of a full disk).
    void simulateDiskSpace(std::size_t bytes) { diskSpace_.bytesLeft = bytes; }

    // The picture in buffer n, or nullptr.
    Picture* buffer(int n);

  private:
    friend struct KitInternals;
    void waited();       // a wait of any kind happened
    void presentIfDue(); // hand the screen to the backend
    void drawChanged() { dirty_ = true; }
    int showEffectFrames(const Picture& picture, int x, int y, int direction);
    std::string fileNameInMessages(std::string_view dosPath, const std::string& path);
    // A file not written: told on standard error, in the problem log, to
    // the event log and in the window's title; gives false.
    bool fileFailed(std::string_view dosPath, const std::string& path, std::string_view reason);
    bool fileFailed(std::string_view dosPath, const std::string& path, int error);
    void logFileProblem(const std::string& message);
    void showFileProblems();
    void dataFolderMissing(std::string_view dosFolder, const std::string& folder);
    bool fileWritten(const std::string& path); // tells the log and the backend; true
    Backend& backend_;
    EventSink* events_ = nullptr;
    KitState state_;
    std::unique_ptr<SoundEngine> sound_;
    std::unique_ptr<ResourceLibrary> library_;
    DiskSpace diskSpace_;
    FileReports files_;
    std::string awayKey_;
    bool waitedSincePoll_ = true;
    bool dirty_ = true;
    std::int64_t lastPollMicros_ = 0; // when the previous poll took its keys
    int pollFrameRemainder_ = 0;      // carries the 1/70 s frames exactly
};

// The RGB value of each of the sixteen PC colour numbers.
std::uint32_t pcColourRgb(int colourNumber);

// The 256-glyph 8 x 8 character set built into the program (the PC's ROM
// font): glyph c row r is romFont()[c * 8 + r], most significant bit left.
std::span<const std::uint8_t, 256 * 8> romFont();

} // namespace zarnix
