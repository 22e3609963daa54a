#pragma once

#include <windows.h>

#include "host/host_mode.h"
#include "host/wave_output.h"
#include "host/win32_pad.h"
#include "host/win32_wave.h"
#include "host/win32_window.h"

namespace quorvel {

// The platform side of one windowed run, interactive or automated: the pad
// reader, the sound device playing the host's ring, and the window. The
// window procedure and the sound device keep pointers into it, so it stays
// where it is; the ring outlives it.
struct Win32Run {
    Win32PadReader pad;
    Win32WaveDevice soundDevice;
    WaveOutput& sound;  // the host's ring, opened on `soundDevice` by the host
    GameWindow window;

    explicit Win32Run(WaveOutput& ring) : sound(ring) {}
    Win32Run(const Win32Run&) = delete;
    Win32Run& operator=(const Win32Run&) = delete;
    // Also when an exception leaves the run: the device must stop reading
    // the buffers, and the window must not reach a record that is gone.
    ~Win32Run();
};

// The run's set-up, first step: the pad reader. Then the host puts the
// front end on its boot screen and opens the sound ring on `soundDevice`.
void beginWin32Run(Win32Run& run);

// The set-up's last step: DPI awareness, the three fonts, the window class
// and the window, not yet shown.
void openRunWindow(Win32Run& run, HINSTANCE instance, WindowHooks hooks);

// Shows the window with the start-up's show command in the interactive run;
// the automated runs keep it hidden.
void showWin32Run(Win32Run& run, const RunPlan& plan, int showCommand);

// The end of a windowed run, after its reports: the fonts, the sound output
// and the pad reader are released. A window still there (an exception left
// the loop) is destroyed without posting the quit message, so the error box
// that follows is not closed at once.
void endWin32Run(Win32Run& run);

}  // namespace quorvel
