/*
 * Decides what a paint shows and where, without calling the window system. layoutWindow turns the
 * client size into picture and panel positions; windowTexts places the texts by that layout, with
 * the line from windowCaption under the picture. Separately, windowPicture picks the frame to show
 * and toWindowPixels converts a frame to window colours.
 */
#include "host/window_layout.h"

#include <algorithm>

#include "foundation/checked_access.h"

namespace quorvel {
namespace {

constexpr int kPanelBreakpoint = 800;  // client widths from here on show the help panel
constexpr int kPanelWidth = 260;
constexpr int kPictureTop = 100;
constexpr int kSideMargins = 48;
constexpr int kHeadRoom = 160;  // heading above the picture and caption below it

// Indexed by stuntNumber, like the captions below, so both arrays must keep the same order.
constexpr std::array<std::string_view, kStuntKindCount> kStuntNames{"ROOF JUMP", "AIR BUMPER", "SKI SLOPE",
                                                                    "BOMB FACTORY", "CRUISE MISSILE"};
constexpr std::array<std::string_view, kStuntKindCount> kStuntCaptions{
    "ROOF JUMP   /   ", "AIR BUMPER   /   ", "SKI SLOPE   /   ", "BOMB FACTORY   /   ", "CRUISE MISSILE   /   "};
constexpr std::array<std::string_view, 4> kDifficultyNames{"EASY", "NORMAL", "HARD", "VERY HARD"};

constexpr std::string_view kHeading = "QUORVEL NATIVE";
constexpr std::string_view kVersionLine = "Native Windows port  /  0.1.0-alpha.1";
constexpr std::string_view kTitleCaption = "QUORVEL";
constexpr std::string_view kHelpText =
    "Arrows / D-pad / left stick: move\n"
    "Z or A / pad A: action A\n"
    "X or S / pad B: action B\n"
    "Enter / pad Start: start, pause\n"
    "Tab / pad Back: Select, options\n"
    "Escape: pause\n"
    "F6: return to title";
constexpr std::string_view kAlphaLabel = "EXPERIMENTAL ALPHA";
constexpr std::string_view kSourceNote =
    "Game logic is native C++ code. Original graphics and game data are prepared locally from your own ROM.";
constexpr std::string_view kWarningNote =
    "Original timing, image and audio comparisons remain incomplete. F1-F5: development stunt selection.";

}  // namespace

// At a client width of 800 the panel appears, the picture area drops to 540 and the panel starts
// at 540; at 799 there is no panel and the picture area is the full 799.
WindowLayout layoutWindow(int clientWidth, int clientHeight) {
    WindowLayout layout{};
    layout.clientWidth = clientWidth;
    layout.clientHeight = clientHeight;
    layout.panelShown = clientWidth >= kPanelBreakpoint;
    layout.pictureAreaWidth = layout.panelShown ? clientWidth - kPanelWidth : clientWidth;
    layout.panelLeft = clientWidth - kPanelWidth;
    // Integer division keeps the factor whole, and the tighter of height and width decides. A
    // client lower than 160 gives zero or less, which the next step raises to 1.
    const int fit =
        std::min((clientHeight - kHeadRoom) / kFrameHeight, (layout.pictureAreaWidth - kSideMargins) / kFrameWidth);
    // Below 2 the picture is shown unscaled, even when it does not fit.
    layout.scale = fit < 2 ? 1 : fit;
    layout.pictureWidth = kFrameWidth * layout.scale;
    layout.pictureHeight = kFrameHeight * layout.scale;
    layout.pictureLeft = (layout.pictureAreaWidth - layout.pictureWidth) / 2;
    layout.pictureTop = kPictureTop;
    return layout;
}

std::string windowCaption(bool developmentMode, ScreenState screen, StuntKind stunt, std::int32_t difficulty) {
    // The title returns before the difficulty is looked up, so a bad value cannot throw there.
    // Development mode names the stunt whatever the screen.
    if (!developmentMode && screen == ScreenState::kTitle) return std::string(kTitleCaption);
    // The first part ends in its separator: "ROOF JUMP   /   " with difficulty 2 becomes "ROOF
    // JUMP   /   HARD".
    std::string caption(checkedAt(kStuntCaptions, stuntNumber(stunt)));
    caption += checkedAt(kDifficultyNames, difficulty);
    return caption;
}

std::vector<WindowText> windowTexts(const WindowLayout& layout, const std::string& caption, StuntKind currentStunt) {
    const int w = layout.clientWidth;
    const int x = layout.pictureLeft;
    const int pictureHeight = layout.pictureHeight;
    // The caption starts 16 pixels below the picture, since 116 includes the picture's top at 100:
    // a height of 288 ends at 388 and the caption runs from 404 to 432. Changing kPictureTop means
    // changing these offsets too.
    std::vector<WindowText> texts{
        {{24, 18, w - 24, 54}, WindowFont::kHeading, kLightTextColour, std::string(kHeading)},
        {{24, 57, w - 24, 83}, WindowFont::kCaption, kMutedTextColour, std::string(kVersionLine)},
        {{x, pictureHeight + 116, x + 600, pictureHeight + 144}, WindowFont::kCaption, kLightTextColour, caption},
    };
    if (!layout.panelShown) return texts;
    const int p = layout.panelLeft;
    texts.push_back({{p, 102, p + 240, 132},
                     WindowFont::kHeading,
                     kLightTextColour,
                     std::string(checkedAt(kStuntNames, stuntNumber(currentStunt)))});
    texts.push_back({{p, 148, p + 232, 310}, WindowFont::kText, kHelpTextColour, std::string(kHelpText)});
    texts.push_back({{p, 322, p + 232, 354}, WindowFont::kCaption, kLightTextColour, std::string(kAlphaLabel)});
    texts.push_back({{p, 353, p + 232, 449}, WindowFont::kText, kMutedTextColour, std::string(kSourceNote)});
    texts.push_back({{p, 465, p + 232, 561}, WindowFont::kText, kWarningTextColour, std::string(kWarningNote)});
    return texts;
}

// std::transform does not check the size of out, so the picture may hold no more pixels than
// WindowPixels.
void toWindowPixels(const FrameImage& picture, WindowPixels& out) {
    // Only the low two bits name a shade; the rest of the byte is ignored.
    std::transform(picture.pixels.begin(), picture.pixels.end(), out.begin(),
                   [](std::uint8_t shade) { return kShadeColours[shade & 3]; });
}

// Development mode is tested first and wins over the gameplay screen. The result is a reference,
// not a copy, so the frames passed in must outlive its use.
const FrameImage& windowPicture(FrameImage& composed, const FrontEnd& frontEnd, bool developmentMode,
                                const FrameImage& stuntFrame, bool stuntPaused, const FrameImage& frontEndFrame) {
    if (developmentMode) return stuntFrame;
    if (frontEnd.screenState == ScreenState::kGameplay) {
        return frontEnd.composeGameplayFrame(composed, stuntFrame, stuntPaused);
    }
    return frontEndFrame;
}

}  // namespace quorvel
