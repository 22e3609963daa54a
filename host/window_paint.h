#pragma once

#include <string>

#include "foundation/frame_image.h"
#include "host/host_tick.h"
#include "host/window_layout.h"

namespace quorvel {

// The frames one paint renders into, kept between paints.
struct WindowPaint {
    FrameImage frontEndFrame;
    FrameImage composed;  // the gameplay picture with the front end's fade and pause strip
    WindowPixels pixels;  // what is stretched onto the window
};

// The picture side of a paint: the current stunt (with its development
// overlay in development mode) and the front end are rendered afresh, the
// picture to show is chosen and converted to window pixels. Game state
// changes only in the frames it redraws.
void paintWindowPicture(Host& host, WindowPaint& paint);

// The caption under the picture: the current stunt on its own difficulty,
// or the game's name on the campaign's title screen.
[[nodiscard]] std::string hostCaption(Host& host);

}  // namespace quorvel
