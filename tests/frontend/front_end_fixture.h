#pragma once

#include <cstdint>

#include "frontend/front_end.h"
#include "tools/synthetic/ui_package.h"

namespace quorvel::testing {

// The synthetic package, built once for all front-end tests.
inline const UiData& syntheticUi() {
    static const UiData data = tools::syntheticUiData();
    return data;
}

// An update with nothing held, then one with `buttons`, so they are fresh.
inline void press(FrontEnd& frontEnd, std::int32_t buttons) {
    frontEnd.update(0);
    frontEnd.update(buttons);
}

inline void idle(FrontEnd& frontEnd, int updates) {
    for (int i = 0; i < updates; ++i) frontEnd.update(0);
}

// The campaign a one-player Start on day 0, difficulty 0 leaves.
inline void startOnePlayerCampaign(FrontEnd& frontEnd) { frontEnd.campaign.start(0, 0, 0); }

}  // namespace quorvel::testing
