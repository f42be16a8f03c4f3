// SPDX-License-Identifier: GPL-3.0-or-later
// Screen helpers every screen uses: screen save and restore, text in the
// 40 x 25 grid, framed and flashing boxes, key flushing, the sound switch,
// the sound calls that honour soundOn, and the check of every kit status.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/effect_table.h"
#include "platform/upper_case.h"

namespace zarnix {

class Kit;
struct Program;

inline constexpr std::string_view continuePrompt = "PRESS SPACEBAR TO CONTINUE";

// The prompt in font 1's alternate capitals, 70 codes above A..Z.
inline constexpr auto alternatePromptCharacters = [] {
    std::array<char, continuePrompt.size()> text{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = continuePrompt[i];
        text[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 70) : c;
    }
    return text;
}();
inline constexpr std::string_view alternateContinuePrompt{alternatePromptCharacters.data(),
                                                          alternatePromptCharacters.size()};

void saveScreen(Program& p);
void restoreScreen(Program& p);
void resumeScreen(Program& p);
void selectFont(Program& p, int n);
void drawCenteredText(Program& p, int row, std::string_view text, int colour);
void drawTextAt(Program& p, int row, int column, std::string_view text, int colour);
void drawNumberAt(Program& p, int row, int column, std::string_view pattern, long n);
void flashText(Program& p, int row, int column, std::string_view text);
void stretchTextRow(Program& p, int row);
const std::string& makeRandomText(Program& p, int n);
void popBox(Program& p, int x1, int y1, int x2, int y2);
void fadeBox(Program& p, int x1, int y1, int x2, int y2);
void flushKeys(Program& p);
void toggleSound(Program& p);
void checkKit(Program& p, int status, int callSite);
void pause(Program& p, int hundredths, int site);

// A buffer revealed at (x, y) by a transition effect of the kit.
struct Reveal {
    int buffer, x, y, direction;
    int kind; // one of effectKind
    int grain, delay;
};

// The call sites of the four kit calls of a reveal.
struct RevealSites {
    int delay, kind, grain, show;
};

void revealWithEffect(Program& p, const Reveal& reveal, const RevealSites& sites);

// Fills the screen from (1, 1) with the pop-up screens' checks of colours 2
// and 0, up to a border of colour 3.
void fillWithChecks(Kit& kit);

// Sound, tested against soundOn (a string of settings only always plays).
void playEffect(Program& p, Effect effect);
void playMusic(Program& p, std::string_view musicString);
void playTone(Program& p, double frequency, double clockTicks);
// A tone of base + RND x spread Hz, drawn only when the sound is on.
void randomTone(Program& p, double spread, double base, double clockTicks);

// One key from the keyboard in upper case ("" when none).
std::string readKeyUpper(Kit& kit);

// While it lives, `key` is what the kit types for a player who leaves the
// game (the browser's tab hidden): a game's play sets the pause key, so
// that it pauses as with P; a hot key's screen sets none.
class AwayKey {
  public:
    AwayKey(Program& p, std::string key);
    ~AwayKey();
    AwayKey(const AwayKey&) = delete;
    AwayKey& operator=(const AwayKey&) = delete;

  private:
    Program& p_;
    std::string before_;
};

} // namespace zarnix
