#pragma once

#include <filesystem>
#include <memory>

#include "audio/audio_data.h"
#include "audio/audio_engine.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "frontend/front_end.h"
#include "frontend/ui_data.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/air_bumper/air_bumper_game.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/bomb_factory/bomb_factory_game.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/cruise_missile/cruise_missile_game.h"
#include "stunts/ski_slope/ski_slope_data.h"
#include "stunts/ski_slope/ski_slope_game.h"

namespace quorvel {

template <class T>
using Owned = std::unique_ptr<T>;

// The fourteen objects of the process, each behind its own owning pointer.
// The games and the engines keep pointers into the packages, so the members
// are declared with the packages first: their reverse, the order in which
// they are destroyed, is the audio engine and its package, the front end and
// its package, then each stunt's game before its package from the last stunt
// to the first, and Roof Jump's package, which every stunt reads its font
// from, last of all. `Owner` is the owning pointer; only a check of that
// order puts anything else there.
template <template <class> class Owner>
struct BasicHostObjects {
    Owner<roof_jump::RoofJumpData> roofJumpData;
    Owner<roof_jump::RoofJumpGame> roofJumpGame;
    Owner<air_bumper::AirBumperData> airBumperData;
    Owner<air_bumper::AirBumperGame> airBumperGame;
    Owner<ski_slope::SkiSlopeData> skiSlopeData;
    Owner<ski_slope::SkiSlopeGame> skiSlopeGame;
    Owner<bomb_factory::BombFactoryData> bombFactoryData;
    Owner<bomb_factory::BombFactoryGame> bombFactoryGame;
    Owner<cruise_missile::CruiseMissileData> cruiseMissileData;
    Owner<cruise_missile::CruiseMissileGame> cruiseMissileGame;
    Owner<UiData> uiData;
    Owner<FrontEnd> frontEnd;
    Owner<AudioData> audioData;
    Owner<AudioEngine> audioEngine;
};

using HostObjects = BasicHostObjects<Owned>;

// Reads the seven packages from `directory` and creates the fourteen
// objects in start-up order: the front end's package and the front end,
// each stunt's package and game in campaign order, then the audio package
// and the engine. A loader's fault propagates with its own text and nothing
// after it is created. The front end starts on the title screen, the engine
// without work accounting.
[[nodiscard]] HostObjects createHostObjects(const std::filesystem::path& directory);

}  // namespace quorvel
