/*
 * Builds the fixtures that the contract checks share: a sprite piece whose shade stands out in a
 * frame, and front ends in a known state.
 */
#include "selfcheck/stunt_contract_families.h"

namespace quorvel::contract_families {

SpriteDefinition testPiece(std::uint8_t colour) {
    SpriteDefinition definition;
    // A slot sits at screen + (8, 16): this origin cancels that.
    definition.originX = -8;
    definition.originY = -16;
    SpritePiece piece;
    piece.pixels.fill(colour);
    definition.pieces.push_back(piece);
    return definition;
}

// Colours 1 and 3 are drawn as the shades of the same number, so a caller can compare the pixel
// with the colour directly.
std::uint8_t testPieceColour(const FrameImage& frame) { return frame.at(kProbeColumn, kProbeRow) == 3 ? 1 : 3; }

FrontEnd testFrontEnd(const UiData& ui) { return FrontEnd(ui); }

FrontEnd testCampaignFrontEnd(const UiData& ui) {
    FrontEnd frontEnd(ui);
    frontEnd.campaign.players[0].lives = kTestLives;
    frontEnd.campaign.active = 1;
    frontEnd.campaign.currentPlayer = 0;
    return frontEnd;
}

}  // namespace quorvel::contract_families
