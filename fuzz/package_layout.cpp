/*
 * Works out which bytes of a package file belong to which field, by walking the loaded data in
 * file order and adding up lengths; the file itself is not read. Each layoutOf overload drives a
 * LayoutBuilder, which keeps the running offset and gathers the spans under group names.
 * applyEdits then uses the groups to choose where to change the file. The calls must follow the
 * file's order and sizes: one wrong length shifts every span after it.
 */
#include "fuzz/package_layout.h"

#include <algorithm>

#include "foundation/stunt_entities.h"

namespace quorvel::fuzz {

namespace {

constexpr std::size_t kMagicBytes = 8;
constexpr std::size_t kSpriteHeaderBytes = 8;
constexpr std::size_t kPieceHeaderBytes = 3;
constexpr std::size_t kPlacementBytes = 5;
constexpr std::size_t kKindBytes = 4 + kKindParameterCount;  // frame, attributes, state, class, parameters
constexpr std::size_t kCommandBytes = 9;
constexpr std::size_t kMusicNodeHeaderBytes = 8;

// Appends fields in file order, each to its named group.
class LayoutBuilder {
public:
    // Every package starts with the magic, so a layout has at least one group and the draw in
    // applyEdits does not divide by zero.
    LayoutBuilder() { add("magic", kMagicBytes); }

    void add(std::string_view group, std::size_t length) {
        // An empty span must not be stored: applyEdits takes a remainder by the span length and
        // subtracts 1 from a sibling's length.
        if (length == 0) return;
        // Fields of one name share a group even when others lie between them in the file; these
        // are the siblings that a copy edit draws from.
        auto found = std::find_if(layout_.groups.begin(), layout_.groups.end(),
                                  [&](const FieldGroup& candidate) { return candidate.name == group; });
        if (found == layout_.groups.end()) found = layout_.groups.insert(layout_.groups.end(), FieldGroup{group, {}});
        // The size so far is the offset of the new span. After the 8 magic bytes, a field of 100
        // bytes gets offset 8 and the next one starts at 108.
        found->spans.push_back({layout_.size, length});
        layout_.size += length;
    }
    // `count` fields of `length` bytes each, one span apiece.
    void addEach(std::string_view group, std::size_t count, std::size_t length) {
        // Separate spans let an edit choose a record first and then a byte in it, and let a copy
        // edit move bytes from one record to the same place in another.
        for (std::size_t index = 0; index < count; ++index) add(group, length);
    }

    // A sprite takes its header, canvas and count byte, then header and pixels for each piece in
    // turn. Two pieces give 8 + kSpriteCanvasBytes + 1 + 2 * (3 + kSpriteChunkBytes) bytes.
    void spriteBlock(const std::vector<SpriteDefinition>& sprites) {
        for (const SpriteDefinition& definition : sprites) {
            add("sprite headers", kSpriteHeaderBytes);
            add("sprite canvases", kSpriteCanvasBytes);
            add("piece counts", 1);
            for (std::size_t piece = 0; piece < definition.pieces.size(); ++piece) {
                add("piece headers", kPieceHeaderBytes);
                add("piece pixels", kSpriteChunkBytes);
            }
        }
    }
    void resourceSection(const std::vector<SpriteDefinition>& sprites, int dynamicCount) {
        // Only the first `dynamicCount` sprites have an entry here, so the count must not exceed
        // the number of sprites.
        for (int index = 0; index < dynamicCount; ++index) {
            const SpriteDefinition& definition = sprites[static_cast<std::size_t>(index)];
            add("resource chunk counts", 1);
            addEach("resource chunks", definition.resource.size(), kSpriteChunkBytes);
            // One index byte per piece, each a span of its own; a sprite without pieces adds none.
            addEach("resource piece indices", definition.pieces.size(), 1);
        }
    }
    void placements(std::size_t count) { addEach("placements", count, kPlacementBytes); }
    // Three roots and five commands take 4 + 3 * 2 + 5 * 9 = 55 bytes. The roots form one span,
    // while each command has its own.
    void script(std::size_t roots, std::size_t commands) {
        add("script header", 4);
        add("script roots", roots * 2);
        addEach("script commands", commands, kCommandBytes);
    }
    template <class Package>
    void hudSet(const Package& data) {
        // The in-memory size stands for the size in the file, so HudTile and HudLine must keep the
        // packed size of their records; padding would shift the spans that follow.
        add("HUD tiles", data.hudTiles.size() * sizeof(HudTile));
        add("HUD line", sizeof(HudLine));
        add("HUD columns", data.hudColumns.size());
    }

    // Moves the layout out, so this is the last call on a builder.
    [[nodiscard]] PackageLayout take() { return std::move(layout_); }

private:
    PackageLayout layout_;
};

// The loaded script holds one entry more than the commands counted for the file. It must not be
// empty, or the unsigned subtraction wraps.
std::size_t commandCount(const std::vector<AnimationCommand>& script) { return script.size() - 1; }

}  // namespace

PackageLayout layoutOf(const roof_jump::RoofJumpData& data) {
    LayoutBuilder layout;
    layout.add("title image", data.image.size());
    layout.add("font", data.font.size() * sizeof(Glyph));
    layout.spriteBlock(data.sprites);
    // A level's header, background and placements lie together in the file, so the three groups
    // grow in turn. The header of the second level starts where the placements of the first end.
    for (const roof_jump::RoofLevel& level : data.levels) {
        layout.add("level headers", 10);
        layout.add("backgrounds", level.background.size());
        layout.placements(level.placements.size());
    }
    layout.addEach("kinds", data.kinds.size(), kKindBytes);
    layout.script(data.scriptRoots.size(), commandCount(data.script));
    layout.hudSet(data);
    layout.add("cloud steps", data.cloudSteps.size());
    layout.add("chunk counts", data.chunkCounts.size());
    // The resource entries come last and reuse the sprite list from above, limited to this
    // package's dynamic definitions.
    layout.resourceSection(data.sprites, kRoofJumpSprites.dynamicDefinitions);
    return layout.take();
}

PackageLayout layoutOf(const air_bumper::AirBumperData& data) {
    LayoutBuilder layout;
    layout.add("tiles", data.tiles.size() * sizeof(air_bumper::AirTile));
    layout.add("quadrants", data.quadrants.size());
    layout.add("tile classes", data.tileClasses.size());
    layout.spriteBlock(data.sprites);
    for (const air_bumper::AirLevel& level : data.levels) {
        layout.add("level headers", 10);
        layout.add("maps", level.map.size());
        layout.placements(level.placements.size());
    }
    layout.addEach("kinds", data.kinds.size(), kKindBytes);
    layout.script(data.scriptRoots.size(), commandCount(data.script));
    // All probe sets form one span, with four bytes for each of the kProbeCount probes in a set.
    layout.add("probe sets", data.probeSets.size() * air_bumper::kProbeCount * 4);
    layout.add("speed curve", data.speedCurve.size());
    // Each tilt entry is a span of four bytes, so a copy edit can put one entry over another.
    layout.addEach("tilt table", data.tiltTable.size(), 4);
    layout.add("chunk counts", data.chunkCounts.size());
    layout.hudSet(data);
    layout.resourceSection(data.sprites, kAirBumperSprites.dynamicDefinitions);
    return layout.take();
}

PackageLayout layoutOf(const ski_slope::SkiSlopeData& data) {
    LayoutBuilder layout;
    layout.add("tiles", data.tiles.size() * sizeof(ski_slope::SkiTile));
    layout.add("quadrants", data.quadrants.size());
    layout.add("tile classes", data.tileClasses.size());
    layout.spriteBlock(data.sprites);
    for (const ski_slope::SkiLevel& level : data.levels) {
        // The level header is 8 bytes here, against 10 in the roof jump and air bumper packages.
        layout.add("level headers", 8);
        layout.add("maps", level.map.size());
        layout.placements(level.placements.size());
    }
    layout.addEach("kinds", data.kinds.size(), kKindBytes);
    layout.script(data.scriptRoots.size(), commandCount(data.script));
    // Two bytes per target, all in one span.
    layout.add("velocity targets", data.velocityTargets.size() * 2);
    layout.add("jump frames", data.jumpFrames.size());
    layout.add("tile probe offset", 4);
    layout.add("chunk counts", data.chunkCounts.size());
    layout.hudSet(data);
    layout.resourceSection(data.sprites, kSkiSlopeSprites.dynamicDefinitions);
    return layout.take();
}

PackageLayout layoutOf(const bomb_factory::BombFactoryData& data) {
    LayoutBuilder layout;
    layout.add("tiles", data.tiles.size() * sizeof(bomb_factory::Tile));
    layout.add("screen map", data.screenMap.size());
    layout.spriteBlock(data.sprites);
    for (const bomb_factory::BombLevel& level : data.levels) {
        layout.add("level speeds", level.speeds.size());
        layout.add("level quotas", 1);
        layout.add("level patterns", level.pattern.size());
    }
    // Each kind record names its kind first.
    layout.addEach("kinds", bomb_factory::kKindRecordsInFile, 1 + kKindBytes);
    layout.script(data.scriptRoots.size(), commandCount(data.script));
    layout.add("chunk counts", data.chunkCounts.size());
    // The up and down pictures follow each other as two-byte fields of one group, so a copy edit
    // can carry bytes from one table to the other.
    layout.addEach("arm pictures", data.armUpPictures.size() + data.armDownPictures.size(), 2);
    layout.add("stance x", data.stanceX.size() * 2);
    layout.addEach("stance pictures", data.stancePictures.size(), 2);
    layout.hudSet(data);
    layout.resourceSection(data.sprites, kBombFactorySprites.dynamicDefinitions);
    return layout.take();
}

PackageLayout layoutOf(const cruise_missile::CruiseMissileData& data) {
    LayoutBuilder layout;
    layout.add("tiles", data.tiles.size() * sizeof(cruise_missile::BackgroundTile));
    layout.add("map", data.map.size());
    layout.add("quadrants", data.quadrants.size());
    layout.add("tile classes", data.tileClasses.size());
    layout.spriteBlock(data.sprites);
    for (const cruise_missile::CruiseLevel& level : data.levels) {
        // A level here has only a 4-byte header and its placements; the map is stored once, before
        // the sprites.
        layout.add("level headers", 4);
        layout.placements(level.placements.size());
    }
    layout.addEach("kinds", cruise_missile::kKindRecordCount, 1 + kKindBytes);
    layout.script(data.scriptRoots.size(), commandCount(data.script));
    layout.add("chunk counts", data.chunkCounts.size());
    // Each heading is a span of its own, whereas the probe points below share one span.
    layout.addEach("headings", data.headings.size(), 4);
    layout.add("probe points", data.probePoints.size() * 4);
    layout.add("bob steps", data.bobSteps.size());
    layout.hudSet(data);
    layout.resourceSection(data.sprites, kCruiseMissileSprites.dynamicDefinitions);
    return layout.take();
}

PackageLayout layoutOf(const UiData& data) {
    LayoutBuilder layout;
    // These helpers give tile sets and maps from all screens the same group names, so a copy edit
    // can mix bytes between unrelated screens.
    const auto tiles = [&](const UiTileSet& set) { layout.add("tile sets", set.shades.size()); };
    const auto map = [&](const UiTileMap& one) { layout.add("maps", one.cells.size()); };
    const auto maps = [&](const std::vector<UiTileMap>& all) {
        for (const UiTileMap& one : all) map(one);
    };
    tiles(data.commonTiles);
    layout.add("title picture", data.titlePicture.size());
    maps(data.titlePageMaps);
    layout.addEach("high scores", data.defaultHighScores.size(), sizeof(HighScoreEntry));
    // Each screen stores tiles, map, a two-byte script length and the script. Keeping the length
    // in its own group lets an edit make it disagree with the script behind it.
    for (const InstructionScreen& screen : data.instructionScreens) {
        tiles(screen.tiles);
        map(screen.map);
        layout.add("script lengths", 2);
        layout.add("scripts", screen.script.size());
    }
    maps(data.instructionOverlays);
    for (const UiTileSet& set : data.resultTiles) tiles(set);
    maps(data.resultMaps);
    tiles(data.endingTiles);
    maps(data.endingMaps);
    // Four neighbouring tables are measured together as one span; the arrays count by their size
    // in memory.
    layout.add("names and glyphs", sizeof(data.playerNames) + sizeof(data.difficultyGlyphsA) +
                                       sizeof(data.difficultyGlyphsB) + data.startPrompt.size());
    tiles(data.nameEntryTiles);
    maps(data.nameEntryMaps);
    map(data.bootMap);
    map(data.introMap);
    layout.add("fade palettes", data.fadePalettes.size());
    maps(data.passwordMaps);
    layout.add("passwords", sizeof(data.passwords));
    layout.add("pause strip", data.pauseStrip.size());
    // One span covers four tables, so an edit inside it may cross from one table into the next.
    layout.add("small tables", data.quarterSquares.size() + data.sineTable.size() + data.celebrationTiles.size() +
                                   data.mapAlternationBits.size());
    return layout.take();
}

PackageLayout layoutOf(const AudioData& data) {
    LayoutBuilder layout;
    layout.add("frequency table", data.frequencyTable.size() * 2);
    layout.add("default wave", data.defaultWave.size());
    // The roots are 32-bit in memory but two bytes each in the file: 40 bytes in memory are 10
    // roots and give 20 bytes here.
    layout.add("song roots", sizeof(data.songRoots) / sizeof(std::int32_t) * 2);
    layout.add("effect roots", sizeof(data.effectRoots) / sizeof(std::int32_t) * 2);
    layout.add("node count", 2);
    // The nodes lie in the file in an order the map does not keep; only their
    // total is known, so they are one stretch.
    std::size_t nodeBytes = 0;
    // A node takes 8 header bytes plus its payload, so payloads of 3 and 5 bytes add up to 24.
    for (const auto& [key, node] : data.musicNodes) nodeBytes += kMusicNodeHeaderBytes + node.payload.size();
    layout.add("music nodes", nodeBytes);
    // The instrument and wave tables likewise, after their counts.
    std::size_t tableBytes = 2 * 2;
    for (const auto* keyed : {&data.instruments, &data.waves}) {
        // An entry costs four bytes besides its data, so 32 data bytes take 36.
        for (const auto& [key, bytes] : *keyed) tableBytes += 4 + bytes.size();
    }
    layout.add("instrument and wave tables", tableBytes);
    return layout.take();
}

}  // namespace quorvel::fuzz
