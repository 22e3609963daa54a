#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/frame_image.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "frontend/ui_data.h"
#include "host/host_objects.h"
#include "stunts/air_bumper/air_bumper_game.h"
#include "stunts/bomb_factory/bomb_factory_game.h"
#include "stunts/cruise_missile/cruise_missile_game.h"
#include "stunts/ski_slope/ski_slope_game.h"

namespace quorvel {

// What capture mode draws from: the front end's package, on which it builds
// records of its own, and the five stunt games, which it starts and ticks as
// it goes. Each game reaches its package through its own pointers.
struct CaptureSubjects {
    const UiData& ui;
    roof_jump::RoofJumpGame& roofJump;
    air_bumper::AirBumperGame& airBumper;
    ski_slope::SkiSlopeGame& skiSlope;
    bomb_factory::BombFactoryGame& bombFactory;
    cruise_missile::CruiseMissileGame& cruiseMissile;
};

// The process's own objects as capture mode's subjects.
[[nodiscard]] CaptureSubjects captureSubjectsOf(HostObjects& objects);

inline constexpr int kCapturePictureCount = 55;

// Receives each picture as it is taken, under its file name.
using CaptureSink = std::function<void(const std::string& fileName, const FrameImage& picture)>;

// Takes the capture pictures in their fixed order and hands each to `sink`.
void takeCapturePictures(const CaptureSubjects& subjects, const CaptureSink& sink);

// Capture mode: writes every picture as a BMP file into `directory`. A file
// that cannot be written, or whose bytes do not all arrive, throws
// std::runtime_error kFrameBmpNotSaved; the files written before it stay.
void runCaptureMode(const CaptureSubjects& subjects, const std::filesystem::path& directory);

}  // namespace quorvel
