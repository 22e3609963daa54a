/*
 * Runs the game's window: fonts, class, creation, messages and painting. Creation passes the
 * GameWindow record to windowProcedure, which stores its address in the window's user data and
 * finds it there for later messages. Keys, focus and paints go on to the record's hooks; a paint
 * draws the hook's view off screen and copies it over in one step. An exception from a hook is
 * parked in pendingError, so whoever sends or dispatches messages must call rethrowWindowError
 * afterwards. Hooks and fonts have to be in place before the window is created.
 */
#include "host/win32_window.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "host/host_mode.h"

namespace quorvel {
namespace {

constexpr wchar_t kClassNameWide[] = L"QuorvelNative";
constexpr wchar_t kTitleWide[] = L"Quorvel Native - 0.1.0-alpha.1";
constexpr wchar_t kFontFaceWide[] = L"Segoe UI";
// These compare lengths only, so a change of wording with the same length still has to be made in
// both copies.
static_assert(std::wstring_view(kClassNameWide).size() == kWindowClassName.size());
static_assert(std::wstring_view(kTitleWide).size() == kWindowTitle.size());
static_assert(std::wstring_view(kFontFaceWide).size() == kFontFace.size());

// The message's bit telling that the key was already down: an auto-repeat.
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

// COLORREF holds red in the low byte, the reverse of the picture's 0x00RRGGBB: the background {17,
// 24, 26} becomes 0x001A1811.
COLORREF colourRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

HFONT fontFor(const WindowFonts& fonts, WindowFont font) {
    switch (font) {
        case WindowFont::kHeading:
            return fonts.heading;
        case WindowFont::kText:
            return fonts.text;
        case WindowFont::kCaption:
            return fonts.caption;
    }
    return fonts.text;
}

HFONT createFont(const FontStyle& style) {
    return CreateFontW(style.height, 0, 0, 0, style.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, kFontFaceWide);
}

void drawPicture(HDC target, const WindowLayout& layout, const WindowPixels& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kFrameWidth;
    info.bmiHeader.biHeight = -kFrameHeight;  // negative: rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The picture is enlarged by whole factors, and this mode keeps its pixels unblended where
    // HALFTONE would average them.
    SetStretchBltMode(target, COLORONCOLOR);
    StretchDIBits(target, layout.pictureLeft, layout.pictureTop, layout.pictureWidth, layout.pictureHeight, 0, 0,
                  kFrameWidth, kFrameHeight, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void drawText(HDC target, const WindowFonts& fonts, const WindowText& text) {
    SelectObject(target, fontFor(fonts, text.font));
    SetTextColor(target, colourRef(text.colour));
    RECT box{text.box.left, text.box.top, text.box.right, text.box.bottom};
    DrawTextA(target, text.text.c_str(), static_cast<int>(text.text.size()), &box, DT_WORDBREAK | DT_NOPREFIX);
}

// The off-screen copy of one paint, released whatever happens while drawing.
class OffscreenCopy {
public:
    OffscreenCopy(HDC screen, int width, int height)
        : dc_(CreateCompatibleDC(screen)), bitmap_(CreateCompatibleBitmap(screen, width, height)) {
        // A bitmap cannot be deleted while selected into a context, so the one it replaces is kept
        // for the destructor to put back first.
        previous_ = SelectObject(dc_, bitmap_);
    }
    OffscreenCopy(const OffscreenCopy&) = delete;
    OffscreenCopy& operator=(const OffscreenCopy&) = delete;
    ~OffscreenCopy() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    [[nodiscard]] HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint as a pair, also when the drawing throws.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { screen_ = BeginPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    [[nodiscard]] HDC screen() const { return screen_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC screen_;
};

void paint(GameWindow& window) {
    PaintScope scope(window.handle);
    RECT client{};
    GetClientRect(window.handle, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // A client area with no size needs no drawing; the scope has still validated the window, so
    // WM_PAINT does not come back at once.
    if (width <= 0 || height <= 0) return;
    OffscreenCopy copy(scope.screen(), width, height);
    // The view is rendered only here, after the size check. If the hook throws, the copy and the
    // paint scope still release their contexts.
    drawWindow(copy.dc(), width, height, window.fonts, window.hooks.view());
    BitBlt(scope.screen(), 0, 0, width, height, copy.dc(), 0, 0, SRCCOPY);
}

// No erase is asked for, since the paint fills the background itself.
void repaintWhole(HWND handle) { InvalidateRect(handle, nullptr, FALSE); }

// The messages that need the host. Returns false for those it leaves to the
// system.
bool handleHostMessage(GameWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint(window);
            return true;
        case WM_KEYDOWN:
            if (window.hooks.keyDown(wParam, (lParam & kKeyWasDown) != 0)) repaintWhole(window.handle);
            return true;
        case WM_KEYUP:
            window.hooks.keyUp(wParam);
            return true;
        case WM_KILLFOCUS:
            window.hooks.focusLost();
            return true;
        case WM_SETFOCUS:
            window.hooks.focusGained();
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // lpCreateParams is the record createGameWindow passed. The case breaks so that
        // DefWindowProcW answers; returning 0 here would cancel the creation.
        case WM_NCCREATE: {
            auto* window = static_cast<GameWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            window->handle = handle;
            SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
            break;
        }
        // The system can send this before WM_NCCREATE, so it is answered without the record.
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = POINT{kMinimumWindowWidth, kMinimumWindowHeight};
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_SIZE:
            repaintWhole(handle);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            // The record outlives its window; nothing may reach it through a dead handle.
            auto* window = reinterpret_cast<GameWindow*>(SetWindowLongPtrW(handle, GWLP_USERDATA, 0));
            if (window != nullptr) window->handle = nullptr;
            return DefWindowProcW(handle, message, wParam, lParam);
        }
        default:
            break;
    }
    // Null before WM_NCCREATE and once the record is detached; the message then gets default
    // handling.
    auto* window = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window != nullptr) {
        try {
            if (handleHostMessage(*window, message, wParam, lParam)) return 0;
        } catch (...) {
            // The first error wins: a later one, perhaps caused by it, is dropped until
            // rethrowWindowError has emptied the slot.
            if (!window->pendingError) window->pendingError = std::current_exception();
            return 0;
        }
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

WindowFonts createWindowFonts() {
    WindowFonts fonts;
    for (const FontStyle& style : kWindowFonts) {
        const HFONT font = createFont(style);
        switch (style.font) {
            case WindowFont::kHeading:
                fonts.heading = font;
                break;
            case WindowFont::kText:
                fonts.text = font;
                break;
            case WindowFont::kCaption:
                fonts.caption = font;
                break;
        }
    }
    return fonts;
}

// Nulling each handle makes a second call harmless, and a font whose creation failed is skipped.
void deleteWindowFonts(WindowFonts& fonts) {
    for (HFONT* font : {&fonts.heading, &fonts.text, &fonts.caption}) {
        if (*font != nullptr) DeleteObject(*font);
        *font = nullptr;
    }
}

void declareDpiAware() { SetProcessDPIAware(); }

void registerWindowClass(HINSTANCE instance) {
    // A second windowed run of the same process finds the class in place.
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(WNDCLASSEXW);
    if (GetClassInfoExW(instance, kClassNameWide, &existing) != 0) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXW);
    windowClass.style = 0;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassNameWide;
    if (RegisterClassExW(&windowClass) == 0) throw std::runtime_error(std::string(HostTexts::classNotRegistered));
}

void createGameWindow(GameWindow& window, HINSTANCE instance) {
    // WM_NCCREATE has already stored the handle in the record by the time this returns, so the
    // local one serves only the failure check.
    const HWND handle =
        CreateWindowExW(0, kClassNameWide, kTitleWide, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, kWindowWidth,
                        kWindowHeight, nullptr, nullptr, instance, &window);
    if (handle == nullptr) throw std::runtime_error(std::string(HostTexts::windowNotCreated));
}

void rethrowWindowError(GameWindow& window) {
    if (!window.pendingError) return;
    // Emptied before the throw, so the same exception is not raised twice and the slot can take a
    // new one.
    std::exception_ptr error = std::exchange(window.pendingError, nullptr);
    std::rethrow_exception(error);
}

LRESULT sendWindowMessage(GameWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // On the window's own thread the window procedure has run by the time this returns, so a kept
    // exception is ready for the next line.
    const LRESULT result = SendMessageW(window.handle, message, wParam, lParam);
    rethrowWindowError(window);
    return result;
}

bool windowInForeground(const GameWindow& window) { return GetForegroundWindow() == window.handle; }

// Later steps draw over earlier ones: the background first, then the picture, then the texts,
// whose transparent mode lets the background show between the letters.
void drawWindow(HDC target, int width, int height, const WindowFonts& fonts, const WindowView& view) {
    const HBRUSH background = CreateSolidBrush(colourRef(kBackgroundColour));
    const RECT whole{0, 0, width, height};
    FillRect(target, &whole, background);
    DeleteObject(background);
    const WindowLayout layout = layoutWindow(width, height);
    drawPicture(target, layout, view.pixels);
    SetBkMode(target, TRANSPARENT);
    // drawText leaves its font selected; putting the old one back keeps the window's fonts free to
    // be deleted.
    const HGDIOBJ previousFont = GetCurrentObject(target, OBJ_FONT);
    for (const WindowText& text : windowTexts(layout, view.caption, view.stunt)) drawText(target, fonts, text);
    SelectObject(target, previousFont);
}

}  // namespace quorvel
