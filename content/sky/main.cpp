// Writes Meshes/Sky/SkyDome.mesh.json and Materials/Sky/Sky.mat.json: a sphere seen from inside,
// coloured by height from a pale haze at the horizon to a deep blue overhead, with a few soft
// cloud bands. The colours live in the vertices, so the dome needs no texture and no lighting.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Between the sky camera's near (100) and far (4000) planes.
constexpr float kRadius = 1000.0f;
constexpr int kRings = 48;     // from the nadir to the zenith
constexpr int kSegments = 64;  // around the vertical axis
constexpr float kPi = 3.14159265358979f;

const glm::vec3 kBelow{0.78f, 0.85f, 0.90f};
const glm::vec3 kHorizon{0.94f, 0.96f, 0.99f};
const glm::vec3 kLow{0.66f, 0.82f, 0.97f};
const glm::vec3 kZenith{0.30f, 0.55f, 0.90f};
const glm::vec3 kCloud{1.0f, 1.0f, 1.0f};

float Smooth(float aFrom, float aTo, float aValue) {
    const float t = std::clamp((aValue - aFrom) / (aTo - aFrom), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Height of a direction is its sine of elevation, -1 to 1; the azimuth is in radians.
glm::vec3 SkyColour(float aHeight, float anAzimuth) {
    glm::vec3 tColour;
    if (aHeight < 0.0f) {
        tColour = glm::mix(kHorizon, kBelow, Smooth(0.0f, -0.15f, aHeight));
    } else {
        tColour = glm::mix(kHorizon, kLow, Smooth(0.0f, 0.12f, aHeight));
        tColour = glm::mix(tColour, kZenith, Smooth(0.12f, 0.9f, aHeight));
    }
    // Soft cloud banks a little above the horizon, coming and going around the dome.
    const float tBand = Smooth(0.03f, 0.10f, aHeight) * (1.0f - Smooth(0.16f, 0.30f, aHeight));
    const float tPuffs =
        0.5f + 0.5f * std::sin(anAzimuth * 5.0f) * std::sin(anAzimuth * 3.0f + 1.3f);
    tColour = glm::mix(tColour, kCloud, 0.75f * tBand * Smooth(0.35f, 0.8f, tPuffs));
    return tColour;
}

nlohmann::json Dome() {
    nlohmann::json tVertices = nlohmann::json::array();
    nlohmann::json tNormals = nlohmann::json::array();
    nlohmann::json tColours = nlohmann::json::array();
    nlohmann::json tTriangles = nlohmann::json::array();
    std::vector<glm::vec3> tPoints;
    for (int r = 0; r <= kRings; ++r) {
        const float tElevation = -kPi * 0.5f + kPi * static_cast<float>(r) / kRings;
        for (int s = 0; s <= kSegments; ++s) {
            const float tAzimuth = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const glm::vec3 tDirection{std::cos(tElevation) * std::sin(tAzimuth),
                                       std::sin(tElevation),
                                       std::cos(tElevation) * std::cos(tAzimuth)};
            const glm::vec3 tPoint = tDirection * kRadius;
            tPoints.push_back(tPoint);
            tVertices.insert(tVertices.end(), {tPoint.x, tPoint.y, tPoint.z});
            // Seen from inside.
            tNormals.insert(tNormals.end(), {-tDirection.x, -tDirection.y, -tDirection.z});
            const glm::vec3 tColour = SkyColour(tDirection.y, tAzimuth);
            tColours.insert(tColours.end(), {tColour.r, tColour.g, tColour.b, 1.0f});
        }
    }
    // A front face's edge cross product points at the viewer, as with the built-in shapes; the
    // viewer is inside, so it points towards the centre.
    const auto tTriangle = [&](int a, int b, int c) {
        const glm::vec3 tFacing = glm::cross(tPoints[b] - tPoints[a], tPoints[c] - tPoints[a]);
        if (glm::dot(tFacing, tPoints[a] + tPoints[b] + tPoints[c]) > 0.0f) std::swap(b, c);
        tTriangles.insert(tTriangles.end(), {a, b, c});
    };
    const int tRow = kSegments + 1;
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int a = r * tRow + s, b = a + 1, c = a + tRow + 1, d = a + tRow;
            // The rings at the poles collapse into points: one triangle each there.
            if (r != 0) tTriangle(a, b, c);
            if (r != kRings - 1) tTriangle(a, c, d);
        }
    }
    return {{"vertices", tVertices},
            {"normals", tNormals},
            {"colors", tColours},
            {"triangles", tTriangles}};
}

bool Write(const fs::path& aFile, const nlohmann::json& aJson) {
    std::error_code tError;
    fs::create_directories(aFile.parent_path(), tError);
    std::ofstream tOut(aFile);
    tOut << aJson.dump();
    tOut.close();
    if (!tOut) {
        std::fprintf(stderr, "sky: cannot write %s\n", aFile.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sky <generated-assets folder>\n");
        return 2;
    }
    const fs::path tRoot = argv[1];
    const nlohmann::json tMaterial = {{"shader", "Tabbyvale/Unlit"},
                                      {"colors", {{"_Color", {1.0, 1.0, 1.0, 1.0}}}}};
    const bool tDone = Write(tRoot / "Meshes/Sky/SkyDome.mesh.json", Dome()) &&
                       Write(tRoot / "Materials/Sky/Sky.mat.json", tMaterial);
    return tDone ? 0 : 1;
}
