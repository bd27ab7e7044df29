#pragma once
// The effect templates (particle systems) and the small textures they draw with.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cat/PngFile.h"

namespace catgen {

struct EffectTexture {
    std::string name;    // "Heart": Textures/Effects/Heart.png and Materials/Effects/Heart
    std::string shader;  // the particle shader its material uses
    Image image;         // mostly white with alpha, so the particles' colour tints it
};
std::vector<EffectTexture> EffectTextures();

struct EffectTemplate {
    std::string name;  // "Done_Toy_PS": Prefabs/Effects/Done_Toy_PS
    nlohmann::json root;
};
// Done_Toy_PS, MouseInputTrail_PS (child "Trail"), Petting_Feedback_PS, Food_Feedback_PS,
// Water_Feedback_PS, Shockwave, Sleep_PS and Treat_Trail_PS; each root has a particle system and
// the tag "ParticleSystem" (the interface stops everything so tagged when the room changes).
std::vector<EffectTemplate> EffectTemplates();
// One of them by name (throws when there is none).
nlohmann::json EffectTemplateNamed(const std::string& name);

}  // namespace catgen
