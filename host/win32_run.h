#pragma once

#include <windows.h>

#include "host/host_mode.h"
#include "host/wave_output.h"
#include "host/win32_pad.h"
#include "host/win32_wave.h"
#include "host/win32_window.h"

namespace quorvel {

// The platform side of one windowed run, interactive or automated: the pad
// reader, the sound output and the window. The window procedure and the
// sound device keep pointers into it, so it stays where it is.
struct Win32Run {
    Win32PadReader pad;
    Win32WaveDevice soundDevice;
    WaveOutput sound;
    GameWindow window;

    Win32Run() = default;
    Win32Run(const Win32Run&) = delete;
    Win32Run& operator=(const Win32Run&) = delete;
    // Also when an exception leaves the run: the device must stop reading
    // the buffers, and the window must not reach a record that is gone.
    ~Win32Run();
};

// The run's set-up up to its window, in order: the pad reader; the sound
// output on the plan's device (a failed open is a silent run); DPI
// awareness, the three fonts, the window class and the window, not yet
// shown. The host puts the front end on its boot screen beforehand.
void beginWin32Run(Win32Run& run, HINSTANCE instance, const RunPlan& plan, WindowHooks hooks);

// Shows the window with the start-up's show command in the interactive run;
// the automated runs keep it hidden.
void showWin32Run(Win32Run& run, const RunPlan& plan, int showCommand);

// The end of a windowed run, after its reports: the fonts, the sound output
// and the pad reader are released. A window still there (an exception left
// the loop) is destroyed without posting the quit message, so the error box
// that follows is not closed at once.
void endWin32Run(Win32Run& run);

}  // namespace quorvel
