#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// What a package is called, how large it may be, and the fixed texts its
// loader throws for the faults every package shares.
struct PackageTexts {
    std::string_view fileName;
    std::string_view magic;       // the 8 ASCII bytes the file must begin with
    std::uint64_t minimumSize;    // inclusive, in bytes
    std::uint64_t maximumSize;    // inclusive, in bytes
    std::string_view missing;     // the file cannot be opened
    std::string_view size;        // the size lies outside the bounds
    std::string_view read;        // fewer bytes arrived than the size promised
    std::string_view truncation;  // a read would pass the end of the file
    std::string_view format;      // a different magic
    std::string_view trailing;    // bytes left after the last block
};

inline constexpr std::uint64_t kStuntPackageMaximumSize = 2097152;

inline constexpr PackageTexts kRoofJumpPackage{
    "quorvel.dat",
    "QRVLNAT6",
    8,
    4194304,
    "quorvel.dat fehlt. Bitte zuerst build.ps1 mit der Original-ROM ausfuehren.",
    "Ungueltige Datendatei.",
    "Datendatei unvollstaendig.",
    "Datendatei abgeschnitten.",
    "Falsches Datenformat. Bitte Daten mit build.ps1 neu extrahieren.",
    "Unerwartete Daten am Dateiende."};

inline constexpr PackageTexts kAirBumperPackage{"air.dat",
                                                "QRVLAIR5",
                                                8,
                                                kStuntPackageMaximumSize,
                                                "air.dat is missing. Run build.ps1 with the original ROM.",
                                                "Invalid Air Bumper data size.",
                                                "Could not read Air Bumper data.",
                                                "Truncated Air Bumper data.",
                                                "Invalid Air Bumper asset record. Rebuild the local data.",
                                                "Invalid Air Bumper asset record. Rebuild the local data."};

inline constexpr PackageTexts kSkiSlopePackage{"ski.dat",
                                               "QRVLSKI3",
                                               8,
                                               kStuntPackageMaximumSize,
                                               "ski.dat is missing. Run build.ps1 with the original ROM.",
                                               "Invalid Ski Slope data size.",
                                               "Could not read Ski Slope data.",
                                               "Truncated Ski Slope data.",
                                               "Invalid Ski Slope asset record. Rebuild the local data.",
                                               "Invalid Ski Slope asset record. Rebuild the local data."};

inline constexpr PackageTexts kBombFactoryPackage{"bomb.dat",
                                                  "QRVLBOM3",
                                                  8,
                                                  kStuntPackageMaximumSize,
                                                  "bomb.dat is missing. Run build.ps1 with the original ROM.",
                                                  "Invalid Bomb Factory data size.",
                                                  "Could not read Bomb Factory data.",
                                                  "Truncated Bomb Factory data.",
                                                  "Invalid Bomb Factory asset record. Rebuild the local data.",
                                                  "Invalid Bomb Factory asset record. Rebuild the local data."};

inline constexpr PackageTexts kCruiseMissilePackage{"cruise.dat",
                                                    "QRVLCRU3",
                                                    8,
                                                    kStuntPackageMaximumSize,
                                                    "cruise.dat is missing. Run build.ps1 with the original ROM.",
                                                    "Invalid Cruise Missile data size.",
                                                    "Could not read Cruise Missile data.",
                                                    "Truncated Cruise Missile data.",
                                                    "Invalid Cruise Missile asset record. Rebuild the local data.",
                                                    "Invalid Cruise Missile asset record. Rebuild the local data."};

inline constexpr PackageTexts kAudioPackage{"audio.dat",
                                            "QRVLAUD1",
                                            8,
                                            1048576,
                                            "audio.dat is missing. Rebuild assets from the original ROM.",
                                            "Invalid audio package size.",
                                            "Cannot read audio package.",
                                            "Truncated audio package.",
                                            "Invalid native audio data.",
                                            "Invalid native audio data."};

// ui.dat has no size or read text of its own: its loader reads at most the
// bound plus one byte and calls every size or magic fault an invalid package.
inline constexpr PackageTexts kUiPackage{"ui.dat",
                                         "QRVLUI07",
                                         8,
                                         1048576,
                                         "ui.dat is missing. Rebuild with the original ROM.",
                                         "Invalid UI asset package.",
                                         "Invalid UI asset package.",
                                         "Truncated UI package",
                                         "Invalid UI asset package.",
                                         "Trailing UI package data"};

// Every package fault is a std::runtime_error carrying one fixed text.
[[noreturn]] void throwPackageFault(std::string_view text);

// Pixel blocks of every package hold shades 0 to 3.
inline constexpr std::uint8_t kLastShade = 3;
[[nodiscard]] bool allShades(std::span<const std::uint8_t> pixels);

// The whole bytes of one package and the read position. Every read is
// bounds-checked and throws the package's truncation text.
struct PackageCursor {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    const PackageTexts* texts = nullptr;

    [[nodiscard]] std::size_t remaining() const { return bytes.size() - position; }
    // Throws the truncation text unless `count` more bytes are there.
    void require(std::size_t count) const;

    std::uint8_t readU8();
    std::int8_t readS8();
    std::uint16_t readU16();  // low byte first
    std::int16_t readS16();   // the same 16 bits as two's complement
    void readBytes(std::span<std::uint8_t> destination);

    // Truncation text under 8 bytes, the format text for another magic.
    void readMagic();
    // The trailing text when any byte is left.
    void requireEnd() const;
};

// Opens the file by its full path, checks the size bounds and reads all of it,
// throwing the package's missing, size and read texts; the file is closed
// before anything is thrown.
[[nodiscard]] std::vector<std::uint8_t> readPackageFile(const std::filesystem::path& path, const PackageTexts& texts);

// readPackageFile and readMagic: the cursor stands on the first block.
[[nodiscard]] PackageCursor openPackage(const std::filesystem::path& path, const PackageTexts& texts);

}  // namespace quorvel
