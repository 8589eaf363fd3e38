// The viewer in a real kitty terminal on a virtual X display. Xvfb gives the
// display, kitty runs a small shell wrapper that prints a marker, runs the
// viewer binary on a fixture file and then prints a second marker with what it
// observes of the terminal; keys are typed through the X server with xdotool
// and the screen is read back with kitty's remote control (on its socket, or
// through `kitty @`).
//
// Every step has a deadline and every child process is killed when the
// terminal object goes, so a broken viewer or a stuck tool never hangs a run.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta::test {

// The wrapper's own lines on the terminal's main screen.
inline constexpr char kBeforeViewerMarker[] = "KITTY-E2E before the viewer";
inline constexpr char kAfterViewerMarker[] = "KITTY-E2E after the viewer";

// How long a hand holds a mouse button down in a click.
inline constexpr int kHandClickMs = 100;

// How long a wait for something on the screen may take (generous: many
// terminals may run at once on a loaded machine).
inline constexpr int kScreenWaitMs = 15000;

// What the wrapper saw once the viewer had ended.
struct WrapperReport {
    int viewerStatus = -1;       // the viewer's exit status as the shell reports it
    std::string modesBefore;     // `stty -g` before the viewer ran
    std::string modesAfter;      // `stty -g` right after it ended
    std::string leakedHex;       // bytes that reached the shell afterwards, as hex digits
};

// Rows numbered one a line, for failure messages.
std::string NumberedRows(const std::vector<std::string>& rows);

class KittyTerminal {
public:
    KittyTerminal();
    ~KittyTerminal();
    KittyTerminal(const KittyTerminal&) = delete;
    KittyTerminal& operator=(const KittyTerminal&) = delete;

    // Starts Xvfb, kitty with an 80 x 25 window and the wrapper, which shows its
    // first marker and waits. False, with the reason in `whyNot`, when this
    // machine cannot run the terminal: a tool is missing, the display or kitty
    // does not start, the window cannot be focused or has the wrong size.
    // The viewer is a copy of `viewerBinary` in the run's own directory.
    bool Start(const std::string& viewerBinary, const std::string& fixtureBytes, std::string& whyNot);

    // Lets the wrapper run the viewer on the fixture file.
    bool RunViewer();
    // Lets it run the viewer on "-" instead, standard input a pipe from the
    // shell command given (run by sh in the run's directory), with the
    // variables that the shell lines `exports` export.
    bool RunViewerOnPipe(const std::string& feedCommand, const std::string& exports = "");

    // The screen as UTF-8 rows, without the blanks at their ends.
    bool ReadScreen(std::vector<std::string>& rows);
    // The screen with kitty's SGR sequences for the colours.
    bool ReadScreenAnsi(std::string& text);

    // Reads the screen until `ok` holds for it or `timeoutMs` passes.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& ok, int timeoutMs = kScreenWaitMs);
    bool WaitRowStartsWith(int row, const std::string& prefix, int timeoutMs = kScreenWaitMs);
    bool WaitRowHolds(int row, const std::string& text, int timeoutMs = kScreenWaitMs);
    // The last screen read, numbered, for failure messages.
    std::string LastScreen() const;
    const std::vector<std::string>& LastRows() const { return lastRows_; }

    // Keys by X keysym name ("F10", "Next", "Shift_L"): a press and release,
    // or one of the two.
    bool Key(const std::string& keysym);
    bool KeyDown(const std::string& keysym);
    bool KeyUp(const std::string& keysym);
    // Keys pressed and released one after another without a pause: they
    // reach the viewer together, as a fast typist's or a held key's do.
    bool KeysAtOnce(const std::vector<std::string>& keysyms);

    // The mouse, by screen cell: the pointer moved to the middle of the cell,
    // then a click of X button `button` (1 left, 3 right, 4/5 the wheel).
    // A click is a press and a release with `holdMs` between them, as a hand
    // makes it; with 0 both reach the terminal at once.
    bool MoveMouse(int col, int row);
    bool Click(int col, int row, int button, int holdMs = kHandClickMs);

    // Resizes kitty's window to cols x rows cells, as a user dragging its
    // border would: kitty's remote control first, xdotool on the X window
    // where that does not take. False, with the reason, when the window does
    // not reach the size; Cols() and Rows() tell the size it has.
    bool ResizeWindow(int cols, int rows, std::string& whyNot);

    // Sends a signal to the viewer process.
    bool SignalViewer(int signal);
    // Waits until the wrapper has written its report after the viewer ended.
    bool WaitViewerEnded(WrapperReport& report, int timeoutMs = kScreenWaitMs);

    // The fixture file the viewer views, for a test that changes it.
    std::string FixturePath() const { return dir_.path() + "/fixture.txt"; }

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

    // Kills every process this terminal started; the destructor does it too.
    void Stop();

private:
    bool StartDisplay(std::string& whyNot);
    bool StartKitty(std::string& whyNot);
    bool WaitForRemoteControl(std::string& whyNot);
    bool FocusWindow(std::string& whyNot);
    bool MeasureCells(std::string& whyNot);
    bool WaitForCells(int cols, int rows, int timeoutMs);
    std::vector<std::string> PointerAt(int col, int row) const;
    bool Xdotool(const std::vector<std::string>& args);
    bool KittyRemote(const std::string& cmd, const std::string& payload, const std::vector<std::string>& clientArgs,
                     std::string& out);
    bool ReadPidFile(const char* name, pid_t& pid) const;
    std::string KittyLogTail() const;

    TempDir dir_;
    std::string xvfbPath_, kittyPath_, xdotoolPath_;
    std::string display_;
    std::string socket_;
    std::string windowId_;
    std::vector<std::string> env_;
    pid_t xvfb_ = -1;
    pid_t kitty_ = -1;
    int rows_ = 0;
    int cols_ = 0;
    int cellWidth_ = 0;   // pixels
    int cellHeight_ = 0;
    std::vector<std::string> lastRows_;
};

}  // namespace morlanta::test
