/*
 * Decides which exceptions a fuzz run may throw and turns the others into a crash. The fault
 * functions build lists of allowed message texts; runJudged passes a caught exception with such a
 * list to judgeException, which returns or ends in reportFinding. The texts are compared whole, so
 * rewording a message in a loader or player without changing the list here makes it a finding. The
 * scratch folder and writeBytes give the harnesses a place on disk for their package files.
 */
#include "fuzz/fault_rules.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "foundation/sprite_definition.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel::fuzz {

namespace {

// These are the what() texts of libc++. Another standard library words them differently, and its
// out_of_range errors would then be reported.
constexpr std::string_view kCheckedAccessTexts[] = {"vector", "array::at", "unordered_map::at: key not found"};

constexpr std::string_view kSpriteRecordTexts[] = {kInvalidPieceCountText, kInvalidSpriteColourText,
                                                   kResourceExceedsBufferText, kInvalidResourceColourText,
                                                   kInvalidResourcePieceText};

// The main package names each record kind in German; its sprite records keep
// the texts every stunt package shares.
constexpr std::string_view kRoofRecordTexts[] = {
    "Ungueltige Leveldaten.",       "Ungueltiger Objekttyp.",        "Ungueltige Animationstabelle.",
    "Ungueltige Statuszeile.",      "Ungueltiger Animationsbefehl.", "Ungueltiger Animationseinstieg.",
    "Ungueltige Objektdefinition.", "Ungueltige Bilddaten.",         "Ungueltige Spritedaten.",
    "Ungueltige Hintergrunddaten.", kInvalidPieceCountText,          kInvalidSpriteColourText,
    kResourceExceedsBufferText,     kInvalidResourceColourText,      kInvalidResourcePieceText};

constexpr std::string_view kUiRecordTexts[] = {"Invalid instruction text length", "Invalid password digit",
                                               "Invalid UI palette"};

bool listed(std::span<const std::string_view> texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The process id in the name keeps fuzzers running side by side out of each other's files.
struct ScratchFolder {
    std::filesystem::path root;
    ScratchFolder() : root(std::filesystem::temp_directory_path() / ("quorvel-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload reports failure through its argument, so a folder that cannot be
        // removed does not throw out of the destructor.
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would delete the folder while the first object still names it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

std::span<const std::string_view> spriteRecordTexts() { return kSpriteRecordTexts; }

AllowedFaults loaderFaults(const PackageTexts& package) {
    AllowedFaults allowed{
        {package.missing, package.size, package.read, package.truncation, package.format, package.trailing}};
    std::span<const std::string_view> records;
    // The magic tells the packages apart. Audio matches no branch, so `records` stays empty and
    // only the six table texts are allowed; an unknown magic is treated as a stunt package.
    if (package.magic == kRoofJumpPackage.magic) {
        records = kRoofRecordTexts;
    } else if (package.magic == kUiPackage.magic) {
        records = kUiRecordTexts;
    } else if (package.magic != kAudioPackage.magic) {
        records = kSpriteRecordTexts;
    }
    allowed.runtimeTexts.insert(allowed.runtimeTexts.end(), records.begin(), records.end());
    return allowed;
}

AllowedFaults stuntPlayFaults() { return {{kResourceExceedsBufferText, "Invalid sprite resource progress."}, true}; }

AllowedFaults frontEndPlayFaults() {
    return {{"Truncated instruction text", "Instruction text outside map", "Unexpected instruction text layer",
             "Unexpected instruction skip input", "Unsupported instruction text operation"},
            true};
}

AllowedFaults audioPlayFaults() {
    return {{"Music command missing from identified graph.", "Music stream failed to yield a note.",
             "Music call depth exceeds original slots.", "Music return without call.",
             "Unimplemented optional music command.", "Invalid native audio data.",
             "Music note leaves identified frequency table."},
            true};
}

void reportFinding(std::string_view where, std::string_view what) {
    // A string_view need not end in a zero byte, hence the explicit lengths.
    std::fprintf(stderr, "\n== finding in %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                 static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

void judgeException(std::string_view where, const std::exception_ptr& thrown, const AllowedFaults& allowed) {
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers below
        // recover its type.
        std::rethrow_exception(thrown);
    } catch (const std::exception& failure) {
        const std::string_view text = failure.what();
        // Exact types: a subclass of runtime_error is not a package fault.
        const bool runtime = typeid(failure) == typeid(std::runtime_error) && listed(allowed.runtimeTexts, text);
        const bool access =
            allowed.checkedAccess && typeid(failure) == typeid(std::out_of_range) && listed(kCheckedAccessTexts, text);
        if (!runtime && !access)
            reportFinding(where, std::string(typeid(failure).name()) + " \"" + failure.what() + "\"");
    } catch (...) {
        reportFinding(where, "an exception of no standard type");
    }
}

const std::filesystem::path& scratchFolder() {
    // Created on the first call and destroyed at normal exit; an abort runs no destructors and
    // leaves the folder behind.
    static const ScratchFolder folder;
    return folder.root;
}

void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    try {
        tools::writePackageFile(path, bytes);
    } catch (const std::runtime_error& failure) {
        reportFinding("harness", failure.what());
    }
}

}  // namespace quorvel::fuzz
