/*
 * Brings up the platform side of a windowed run and releases it again. The destructor repeats the
 * release, so it must cope with a window already gone.
 */
#include "host/win32_run.h"

#include <utility>

namespace quorvel {

Win32Run::~Win32Run() { endWin32Run(*this); }

void beginWin32Run(Win32Run& run) { loadPadReader(run.pad); }

void openRunWindow(Win32Run& run, HINSTANCE instance, WindowHooks hooks) {
    declareDpiAware();
    run.window.hooks = std::move(hooks);
    run.window.fonts = createWindowFonts();
    registerWindowClass(instance);
    createGameWindow(run.window, instance);
}

void showWin32Run(Win32Run& run, const RunPlan& plan, int showCommand) {
    if (plan.window == WindowShow::kShown) ShowWindow(run.window.handle, showCommand);
}

void endWin32Run(Win32Run& run) {
    if (run.window.handle != nullptr) {
        const HWND handle = run.window.handle;
        // With the record detached first, messages sent during destruction get default handling
        // instead of reaching the hooks.
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
        run.window.handle = nullptr;
        DestroyWindow(handle);
        // Destruction posts a quit message, which is taken back here.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    deleteWindowFonts(run.window.fonts);
    closeWaveOutput(run.sound, run.soundDevice);
    releasePadReader(run.pad);
}

}  // namespace quorvel
