#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/frame_image.h"
#include "foundation/sprite_definition.h"
#include "foundation/sprite_list.h"
#include "fuzz/fault_rules.h"

namespace {

using namespace quorvel;

struct SpriteFormat {
    const SpriteBlockShape* shape;
    const PackageTexts* package;
};

// The five packages that carry sprite records, each with its own limits and texts.
constexpr std::array<SpriteFormat, 5> kFormats{{{&kRoofJumpSprites, &kRoofJumpPackage},
                                                {&kAirBumperSprites, &kAirBumperPackage},
                                                {&kSkiSlopeSprites, &kSkiSlopePackage},
                                                {&kBombFactorySprites, &kBombFactoryPackage},
                                                {&kCruiseMissileSprites, &kCruiseMissilePackage}}};

// What a loaded record is used for: its chunks in the banks, and its pieces
// emitted, straight and flipped, from the banks and without, and composed.
void useRecord(const SpriteDefinition& definition) {
    ResourceBanks banks;
    resetResourceBanks(banks, definition);
    const int chunks = static_cast<int>(definition.resource.size());
    for (int remaining = chunks; remaining > 0; remaining -= kChunksPerTransferStep) {
        uploadResourceChunks(banks, definition, remaining);
    }
    SpriteList list;
    resetSpriteList(list, 1);
    emitSpritePieces(list, definition, 80, 72, 0, &banks);
    emitSpritePieces(list, definition, 8, 130, 0xE0, nullptr);
    FrameImage frame;
    composeSpriteList(list, frame, kFrameWidth, nullptr);
}

}  // namespace

// The first byte chooses the package; the rest is one sprite record followed
// by its entry of the resource section.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const SpriteFormat& format = kFormats[data[0] % kFormats.size()];
    fuzz::AllowedFaults allowed{{format.package->truncation, format.package->trailing, format.shape->canvasFaultText}};
    const auto sprites = fuzz::spriteRecordTexts();
    allowed.runtimeTexts.insert(allowed.runtimeTexts.end(), sprites.begin(), sprites.end());
    std::vector<SpriteDefinition> definitions;
    const bool loaded = fuzz::runJudged("sprite record", allowed, [&] {
        PackageCursor cursor{std::vector<std::uint8_t>(data + 1, data + size), 0, format.package};
        definitions.push_back(readSpriteDefinition(cursor));
        checkSpriteCanvases(definitions, format.shape->canvasFaultText);
        readSpriteResources(cursor, definitions, 1, format.shape->chunkMaximum);
        cursor.requireEnd();
    });
    // A record that loaded is valid: nothing may throw while it is used.
    if (loaded) fuzz::runJudged("sprite record use", {}, [&] { useRecord(definitions.front()); });
    return 0;
}
