// SPDX-License-Identifier: GPL-3.0-or-later
// What a Kit needs from the machine it runs on: a clock, key events, a place
// to show the screen, a loudspeaker, the program's own file and local time.
// The SDL backend drives a real window; the headless backend of zarnix-sim
// runs on a virtual clock and a scripted keyboard.
#pragma once

#include <cstdint>
#include <string>

namespace zarnix {

class Kit;
struct KitState;
struct ScreenView;

class Backend {
  public:
    virtual ~Backend() = default;

    // Microseconds on a monotonic clock that starts at 0 with the program.
    virtual std::int64_t nowMicros() = 0;
    // Wait until the clock reads `micros`, keeping the window alive, feeding
    // keys into the kit and showing the latest screen meanwhile. Every
    // call counts as a wait for the kit's poll pacing (KitInternals::waited).
    virtual void sleepUntil(Kit& kit, std::int64_t micros) = 0;
    // The same wait, over as soon as a key waits in the kit's buffer (at
    // once when one waits already). A backend on a real clock sleeps until
    // then; this one waits in steps of a hundredth of a second.
    virtual void sleepUntilKey(Kit& kit, std::int64_t micros);
    // Take pending input (keys, window close) without waiting.
    virtual void pumpEvents(Kit& kit) = 0;
    // Show the kit's screen (graphics or text mode, through its palette).
    virtual void present(const ScreenView& screen) = 0;

    // The loudspeaker: a square wave of `frequency` Hz that sounds from
    // `startMicros` for `soundMicros` (clock of nowMicros). Tones are handed
    // over in time order; frequency 0 is a rest and sounds nothing.
    virtual void audioTone(double frequency, std::int64_t startMicros,
                           std::int64_t soundMicros) = 0;
    // Silence at once and forget every tone not yet sounded.
    virtual void audioStop() = 0;

    // Local date and time of day at the moment the clock read 0, in seconds
    // since 1970-01-01 00:00 local time (no time zone applied).
    virtual std::int64_t localEpochSecondsAtStart() = 0;
    // How far that local time was ahead of UTC, in seconds (west negative).
    // Every machine tells it: the answer record writes it beside its times.
    virtual int utcOffsetSecondsAtStart() = 0;
    // A seed for the random generator ("from the time of day").
    virtual std::uint32_t randomSeed() = 0;
    // Path of the executable whose appended resource library is opened.
    virtual std::string executablePath() = 0;
    // Adapter code of the display found (queryDisplay): 2 CGA, 3 EGA,
    // 4 MCGA, 5 VGA. A current desktop stands in for a VGA.
    virtual int displayAdapter() { return 5; }
    // Around every change of a file the program writes (the kit's lock,
    // re-read and write): a backend that keeps its files elsewhere as well,
    // where others change them too (the browser's storage, shared by its
    // tabs), holds a lock of its own from the first call to the second and
    // brings the stored copy of `path` in first. Calls may nest.
    virtual void fileChangeBegins(const std::string& path) { (void)path; }
    virtual void fileChangeEnds() {}
    // The file at `path` has just been written, closed and renamed into
    // place (a backend that keeps files elsewhere stores it now).
    virtual void fileChanged(const std::string& path) { (void)path; }
    // A file is about to be read under its lock to be changed and saved: a
    // backend that shares it with other machines brings it up to date.
    virtual void fileLocked(const std::string& path) { (void)path; }
    // The changed file was saved: false when the shared copy had changed
    // meanwhile, so that the file is read, changed and saved again.
    virtual bool fileSaved(const std::string& path) {
        (void)path;
        return true;
    }
    // What the player loses because a file could not be written, and why,
    // or else the kit's notice, for the window's title; empty once the file
    // is written again and no notice stands.
    virtual void showFileProblem(const std::string& problem) { (void)problem; }
};

// Thrown to end the program with an exit status (shutdown, checkKit, window
// close); caught only by the program's outermost function.
struct ProgramExit {
    int status = 0;
};

} // namespace zarnix
