#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/frame_image.h"
#include "frontend/front_end.h"
#include "host/stunt_kind.h"

namespace quorvel {

inline constexpr std::string_view kWindowClassName = "QuorvelNative";
inline constexpr std::string_view kWindowTitle = "Quorvel Native - 0.1.0-alpha.1";
inline constexpr int kWindowWidth = 980;  // outer size, at the system's default position
inline constexpr int kWindowHeight = 800;
inline constexpr int kMinimumWindowWidth = 420;  // answered on the size-limit query
inline constexpr int kMinimumWindowHeight = 450;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBackgroundColour{17, 24, 26};
inline constexpr Rgb kLightTextColour{224, 238, 205};
inline constexpr Rgb kMutedTextColour{149, 175, 162};
inline constexpr Rgb kHelpTextColour{193, 207, 197};
inline constexpr Rgb kWarningTextColour{218, 186, 128};

enum class WindowFont : std::int32_t { kHeading, kText, kCaption };

// All three fonts are "Segoe UI"; height in the platform's logical units
// (negative: the character height), weight 400 normal to 700 bold.
struct FontStyle {
    WindowFont font;
    std::int32_t height;
    std::int32_t weight;
};
inline constexpr std::string_view kFontFace = "Segoe UI";
inline constexpr std::array<FontStyle, 3> kWindowFonts{{
    {WindowFont::kHeading, -24, 700},
    {WindowFont::kText, -16, 400},
    {WindowFont::kCaption, -15, 600},
}};

// A text rectangle in client pixels; right and bottom are exclusive.
struct TextBox {
    int left;
    int top;
    int right;
    int bottom;

    bool operator==(const TextBox&) const = default;
};

// Where one paint puts the handheld's picture in a client area of W x H.
struct WindowLayout {
    int clientWidth;
    int clientHeight;
    int pictureAreaWidth;  // the whole width, or all but the help panel's 260
    int scale;             // whole factor, at least 1
    int pictureLeft;       // negative when the window is narrower than the picture
    int pictureTop;
    int pictureWidth;
    int pictureHeight;
    bool panelShown;
    int panelLeft;  // meaningful while the panel is shown

    bool operator==(const WindowLayout&) const = default;
};

[[nodiscard]] WindowLayout layoutWindow(int clientWidth, int clientHeight);

// The line under the picture: the stunt and its difficulty, or "QUORVEL" on
// the campaign's title screen. Throws std::out_of_range "array::at" for a
// difficulty outside 0 to 3.
[[nodiscard]] std::string windowCaption(bool developmentMode, ScreenState screen, StuntKind stunt,
                                        std::int32_t difficulty);

// One text of a paint, drawn with a transparent background, word-wrapped
// inside its box, without prefix processing.
struct WindowText {
    TextBox box;
    WindowFont font;
    Rgb colour;
    std::string text;

    bool operator==(const WindowText&) const = default;
};

// Every text of one paint in drawing order; none of them overlaps the
// picture. The help panel's texts come only when the layout shows it.
[[nodiscard]] std::vector<WindowText> windowTexts(const WindowLayout& layout, const std::string& caption,
                                                  StuntKind currentStunt);

// The picture as the window's 32-bit top-down bitmap, 0x00RRGGBB per pixel.
using WindowPixels = std::array<std::uint32_t, kFrameWidth * kFrameHeight>;
void toWindowPixels(const FrameImage& picture, WindowPixels& out);

// The picture a paint shows, from the frames rendered for it: the stunt's in
// development mode, the stunt's with the front end's entry fade and pause
// strip on the campaign's gameplay screen, else the front end's own.
// `composed` receives the gameplay picture.
[[nodiscard]] const FrameImage& windowPicture(FrameImage& composed, const FrontEnd& frontEnd, bool developmentMode,
                                              const FrameImage& stuntFrame, bool stuntPaused,
                                              const FrameImage& frontEndFrame);

}  // namespace quorvel
