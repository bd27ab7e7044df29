#include "cat/Treat.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "cat/CatTemplate.h"
#include "cat/Effects.h"

namespace catgen {

MeshPieces CookieModel() {
    MeshPieces m;
    // Seen mostly edge-on as it flies, so it is thick enough to read as a biscuit.
    // A bright golden biscuit, large enough to follow through the air.
    m.Add("cylinder", {0, 0, 0}, {0.075f, 0.009f, 0.075f}, Rgb(238, 178, 92))
        .Add("torus", {0, 0, 0}, {0.078f, 0.075f, 0.078f}, Rgb(206, 138, 62));
    // Crumbs of darker dough on both faces.
    for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(72.0f * static_cast<float>(i) + 20.0f);
        const float r = i % 2 ? 0.015f : 0.023f;
        for (const float face : {-1.0f, 1.0f})
            m.Add("sphere", {r * std::sin(angle), face * 0.0086f, r * std::cos(angle)},
                  {0.01f, 0.005f, 0.01f}, Rgb(110, 64, 30));
    }
    return m;
}

nlohmann::json TreatTemplate() {
    const nlohmann::json cookie = {
        {"name", "Cookie"},
        {"components", nlohmann::json::array(
                           {{{"class", "MeshFilter"}, {"mesh", paths::kTreatMesh}},
                            {{"class", "MeshRenderer"},
                             {"materials", nlohmann::json::array({paths::kClothesMaterial})}}})}};
    // The trail follows the biscuit's flight (its particles stay where they were let go).
    nlohmann::json trail = EffectTemplateNamed("Treat_Trail_PS");
    trail["name"] = "Trail";
    return {{"name", "Cookie_Prefab"}, {"children", nlohmann::json::array({cookie, trail})}};
}

}  // namespace catgen
