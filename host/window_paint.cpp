/*
 * Redraws the current stunt and the front end, turns the picture that windowPicture returns into
 * window pixels, and builds the caption from the same host state.
 */
#include "host/window_paint.h"

namespace quorvel {

void paintWindowPicture(Host& host, WindowPaint& paint) {
    const bool development = host.state.developmentMode != 0;
    FrontEnd& frontEnd = host.frontEnd();
    host.withCurrentStunt([&](auto& stunt) {
        // Both renders come before windowPicture, which is handed stunt.frame and frontEndFrame
        // and would otherwise choose from the frames of the last paint.
        stunt.render(development);
        frontEnd.render(paint.frontEndFrame, true);
        const FrameImage& picture =
            windowPicture(paint.composed, frontEnd, development, stunt.frame, stunt.paused != 0, paint.frontEndFrame);
        toWindowPixels(picture, paint.pixels);
    });
}

std::string hostCaption(Host& host) {
    const std::int32_t difficulty = host.withCurrentStunt([](const auto& stunt) { return stunt.difficulty; });
    return windowCaption(host.state.developmentMode != 0, host.frontEnd().screenState, host.state.currentStunt,
                         difficulty);
}

}  // namespace quorvel
