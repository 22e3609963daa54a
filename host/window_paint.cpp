#include "host/window_paint.h"

namespace quorvel {

void paintWindowPicture(Host& host, WindowPaint& paint) {
    const bool development = host.state.developmentMode != 0;
    FrontEnd& frontEnd = host.frontEnd();
    host.withCurrentStunt([&](auto& stunt) {
        stunt.render(development);
        frontEnd.render(paint.frontEndFrame, true);
        const FrameImage& picture =
            windowPicture(paint.composed, frontEnd, development, stunt.frame, stunt.paused != 0, paint.frontEndFrame);
        toWindowPixels(picture, paint.pixels);
    });
}

}  // namespace quorvel
