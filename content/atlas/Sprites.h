#pragma once

#include "atlas/AtlasWriter.h"

// The drawings, by group. Icons are drawn at 128 px so they stay clear when shown at 64.
constexpr int kIconSize = 128;

void DrawObjectIcons(AtlasWriter& atlas);
void DrawClothingIcons(AtlasWriter& atlas);
void DrawInterfaceSprites(AtlasWriter& atlas);
// "Cat1Portrait" to "Cat6Portrait", for the cat-selection buttons.
void DrawCatPortraits(AtlasWriter& atlas);

// Shared motifs, in 100-unit drawing space.
shape::Shape Heart(glm::vec2 center, float size);
shape::Shape PawPrint(glm::vec2 center, float size);

namespace palette {
inline const glm::vec4 kWhite = Hex(0xffffff);
inline const glm::vec4 kCream = Hex(0xfff4e0);
inline const glm::vec4 kRed = Hex(0xe8504a);
inline const glm::vec4 kOrange = Hex(0xf5a142);
inline const glm::vec4 kYellow = Hex(0xffd23a);
inline const glm::vec4 kGold = Hex(0xffc53a);
inline const glm::vec4 kGreen = Hex(0x6cc46a);
inline const glm::vec4 kTeal = Hex(0x3fb8b0);
inline const glm::vec4 kBlue = Hex(0x4a8fe0);
inline const glm::vec4 kLightBlue = Hex(0xa8dcff);
inline const glm::vec4 kPurple = Hex(0x8a62cc);
inline const glm::vec4 kPink = Hex(0xf58fb8);
inline const glm::vec4 kBrown = Hex(0xa86b3c);
inline const glm::vec4 kTan = Hex(0xd9a066);
inline const glm::vec4 kGrey = Hex(0xb8b8c8);
inline const glm::vec4 kDark = Hex(0x4a4052);
}  // namespace palette
