#include "cat/Effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "cat/CatTemplate.h"

namespace catgen {

namespace {

using nlohmann::json;

constexpr int kTextureSize = 64;
constexpr float kPi = 3.14159265359f;

// Coverage of a shape given as a signed distance (< 0 inside), in pixels, softened over
// `soft` pixels so the edge is smooth when the sprite is drawn small.
float Cover(float distance, float soft = 1.5f) {
    return std::clamp(0.5f - distance / soft, 0.0f, 1.0f);
}

// Paints f(x, y) -> alpha with x, y in [-1, 1] (y up), leaving a clear border so that
// repeating texture sampling never bleeds the opposite edge in.
template <class F>
Image Paint(F alpha) {
    Image img(kTextureSize, kTextureSize);
    const float half = static_cast<float>(kTextureSize) * 0.5f - 2.0f;
    for (int py = 0; py < kTextureSize; ++py)
        for (int px = 0; px < kTextureSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f - kTextureSize * 0.5f) / half;
            const float y = (kTextureSize * 0.5f - static_cast<float>(py) - 0.5f) / half;
            const float a =
                std::abs(x) > 1.0f || std::abs(y) > 1.0f ? 0.0f : alpha(x, y, 1.0f / half);
            img.Set(px, py, {1.0f, 1.0f, 1.0f, std::clamp(a, 0.0f, 1.0f)});
        }
    return img;
}

float HeartShape(float x, float y) {
    x *= 1.25f;
    y = y * 1.25f + 0.2f;
    const float q = x * x + y * y - 1.0f;
    const float f = q * q * q - x * x * y * y * y;
    // The curve's value grows slowly near its edge: a narrow band of it softens the outline.
    return std::clamp(0.5f - f / 0.06f, 0.0f, 1.0f);
}

// Pink hearts painted in their own colours (a deeper edge, a glint), so that whatever tint the
// game gives the particles they stay pink.
Image HeartImage() {
    Image img = Paint([](float x, float y, float) { return HeartShape(x, y); });
    for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px) {
            const float half = static_cast<float>(kTextureSize) * 0.5f - 2.0f;
            const float x = (static_cast<float>(px) + 0.5f - kTextureSize * 0.5f) / half;
            const float y = (kTextureSize * 0.5f - static_cast<float>(py) - 0.5f) / half;
            const float a = img.Get(px, py).a;
            const float inner = HeartShape(x * 1.25f, (y - 0.04f) * 1.25f);
            glm::vec3 c =
                glm::mix(glm::vec3(0.86f, 0.2f, 0.42f), glm::vec3(1.0f, 0.45f, 0.66f), inner);
            const float glint =
                std::exp(-((x + 0.35f) * (x + 0.35f) + (y - 0.25f) * (y - 0.25f)) * 40.0f);
            c = glm::mix(c, glm::vec3(1.0f, 0.92f, 0.96f), glint);
            img.Set(px, py, {c.r, c.g, c.b, a});
        }
    return img;
}

// A soft "Z" for the sleeping cat, white with alpha.
Image SleepImage() {
    return Paint([](float x, float y, float pixel) {
        const auto segment = [&](float ax, float ay, float bx, float by) {
            const float vx = bx - ax, vy = by - ay;
            const float t =
                std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
            return std::hypot(x - ax - vx * t, y - ay - vy * t);
        };
        const float d =
            std::min({segment(-0.6f, 0.62f, 0.6f, 0.62f), segment(0.6f, 0.62f, -0.6f, -0.62f),
                      segment(-0.6f, -0.62f, 0.6f, -0.62f)}) -
            0.11f;
        return Cover(d / pixel, 2.0f);
    });
}

Image SparkleImage() {
    return Paint([](float x, float y, float) {
        // Four thin rays and a soft glow.
        const float ax = std::abs(x), ay = std::abs(y);
        const float rays =
            std::max(std::exp(-ax * 18.0f) * (1.0f - ay), std::exp(-ay * 18.0f) * (1.0f - ax));
        const float glow = std::exp(-(x * x + y * y) * 9.0f);
        return std::max(rays, glow);
    });
}

Image DropletImage() {
    return Paint([](float x, float y, float pixel) {
        // A round bottom drawn to a point at the top.
        const float r = 0.55f;
        const float cy = -0.3f;
        float distance;
        if (y < cy) {
            distance = std::hypot(x, y - cy) - r;
        } else {
            const float width = r * std::max(0.0f, 1.0f - (y - cy) / (1.0f - cy));
            distance = std::abs(x) - width;
        }
        return Cover(distance / pixel) * (0.75f + 0.25f * std::clamp(-x - y + 0.4f, 0.0f, 1.0f));
    });
}

// A ring lying on the floor as the game camera sees it from above: flattened, since
// particles are drawn facing the camera.
Image RingImage() {
    return Paint([](float x, float y, float pixel) {
        const float d = std::abs(std::hypot(x, y / 0.5f) - 0.8f) - 0.09f;
        return Cover(d / pixel, 3.0f) * (0.55f + 0.45f * std::clamp(-y * 2.0f, 0.0f, 1.0f));
    });
}

json Color(float r, float g, float b, float a = 1.0f) {
    return json::array({r, g, b, a});
}

// A particle system with its renderer, as scene fields.
struct Emitter {
    std::string material;  // an effect texture name
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float lifetime[2] = {1.0f, 1.0f};
    float speed[2] = {0.5f, 0.5f};
    float size[2] = {0.05f, 0.05f};
    json color = Color(1, 1, 1);
    float gravity = 0.0f;
    float rate = 10.0f;
    int maxParticles = 100;
    std::string shape = "Sphere";
    float radius = 0.05f;
    std::string space = "Local";

    json Components() const {
        return json::array({{{"class", "ParticleSystemRenderer"},
                             {"materials", json::array({paths::kEffectMaterials + material})}},
                            {{"class", "ParticleSystem"},
                             {"duration", duration},
                             {"loop", loop},
                             {"playOnAwake", playOnAwake},
                             {"startLifetimeMin", lifetime[0]},
                             {"startLifetimeMax", lifetime[1]},
                             {"startSpeedMin", speed[0]},
                             {"startSpeedMax", speed[1]},
                             {"startSizeMin", size[0]},
                             {"startSizeMax", size[1]},
                             {"startColor", color},
                             {"gravityModifier", gravity},
                             {"emissionRate", rate},
                             {"maxParticles", maxParticles},
                             {"shape", shape},
                             {"shapeRadius", radius},
                             {"simulationSpace", space}}});
    }
};

json Root(const std::string& name, const Emitter& emitter) {
    return {{"name", name}, {"tag", "ParticleSystem"}, {"components", emitter.Components()}};
}

}  // namespace

std::vector<EffectTexture> EffectTextures() {
    return {{"Heart", "Tabbyvale/ParticlesPainted", HeartImage()},
            {"Sleep", "Tabbyvale/Particles", SleepImage()},
            {"Sparkle", "Tabbyvale/ParticlesAdditive", SparkleImage()},
            {"Droplet", "Tabbyvale/Particles", DropletImage()},
            // Drawn over what is near it: billboards at floor level would sink half into it.
            {"Ring", "Tabbyvale/UI", RingImage()}};
}

std::vector<EffectTemplate> EffectTemplates() {
    std::vector<EffectTemplate> out;

    // A golden burst round the cat when it has finished with a toy or a station.
    Emitter done;
    done.material = "Sparkle";
    done.duration = 0.3f;
    done.lifetime[0] = 0.6f;
    done.lifetime[1] = 1.0f;
    done.speed[0] = 0.35f;
    done.speed[1] = 0.7f;
    done.size[0] = 0.05f;
    done.size[1] = 0.1f;
    done.color = Color(1.0f, 0.86f, 0.35f);
    done.gravity = 0.05f;
    done.rate = 90.0f;
    done.radius = 0.15f;
    out.push_back({"Done_Toy_PS", Root("Done_Toy_PS", done)});

    // Sparkles where the pointer strokes, left behind in the world as it moves, with a finer
    // line of dots in the child "Trail".
    Emitter mouse;
    mouse.material = "Sparkle";
    mouse.loop = true;
    mouse.lifetime[0] = 0.35f;
    mouse.lifetime[1] = 0.6f;
    mouse.speed[0] = 0.02f;
    mouse.speed[1] = 0.08f;
    mouse.size[0] = 0.025f;
    mouse.size[1] = 0.05f;
    mouse.color = Color(1.0f, 0.85f, 0.95f);
    mouse.rate = 30.0f;
    mouse.radius = 0.01f;
    mouse.space = "World";
    Emitter line = mouse;
    line.material = "Sparkle";
    line.lifetime[0] = 0.25f;
    line.lifetime[1] = 0.3f;
    line.speed[0] = line.speed[1] = 0.0f;
    line.size[0] = 0.012f;
    line.size[1] = 0.018f;
    line.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    line.rate = 90.0f;
    line.shape = "Point";
    json trail = Root("MouseInputTrail_PS", mouse);
    trail["children"] = json::array(
        {{{"name", "Trail"}, {"tag", "ParticleSystem"}, {"components", line.Components()}}});
    out.push_back({"MouseInputTrail_PS", trail});

    // Hearts rising in front of the cat while it is stroked (the game tints them with the
    // cat's fur colour; their shader keeps them pink with only a hint of it).
    Emitter hearts;
    hearts.material = "Heart";
    hearts.loop = true;
    hearts.lifetime[0] = 0.9f;
    hearts.lifetime[1] = 1.4f;
    hearts.speed[0] = 0.05f;
    hearts.speed[1] = 0.12f;
    hearts.size[0] = 0.05f;
    hearts.size[1] = 0.09f;
    hearts.color = Color(1.0f, 0.45f, 0.6f);
    hearts.gravity = -0.03f;
    hearts.rate = 7.0f;
    hearts.radius = 0.08f;
    out.push_back({"Petting_Feedback_PS", Root("Petting_Feedback_PS", hearts)});

    // Kibble and water thrown up out of the bowls once per bite or lick.
    Emitter food;
    food.material = "Droplet";
    food.duration = 0.15f;
    food.lifetime[0] = 0.4f;
    food.lifetime[1] = 0.7f;
    food.speed[0] = 0.35f;
    food.speed[1] = 0.6f;
    food.size[0] = 0.02f;
    food.size[1] = 0.035f;
    food.color = Color(0.62f, 0.4f, 0.2f);
    food.gravity = 0.12f;
    food.rate = 120.0f;
    food.radius = 0.04f;
    out.push_back({"Food_Feedback_PS", Root("Food_Feedback_PS", food)});
    Emitter water = food;
    water.color = Color(0.3f, 0.62f, 1.0f, 0.9f);
    water.size[0] = 0.018f;
    water.size[1] = 0.03f;
    water.rate = 160.0f;
    out.push_back({"Water_Feedback_PS", Root("Water_Feedback_PS", water)});

    // The ripple where the floor was tapped: rings of growing size that fade, played as soon
    // as the copy is made (the pointer code only places it and destroys it 2.1 s later).
    Emitter ripple;
    ripple.material = "Ring";
    ripple.duration = 0.3f;
    ripple.playOnAwake = true;
    ripple.lifetime[0] = 0.35f;
    ripple.lifetime[1] = 0.7f;
    ripple.speed[0] = ripple.speed[1] = 0.0f;
    ripple.size[0] = 0.12f;
    ripple.size[1] = 0.4f;
    ripple.color = Color(1.0f, 1.0f, 1.0f, 0.8f);
    ripple.rate = 12.0f;
    ripple.shape = "Point";
    ripple.radius = 0.0f;
    json shockwave = Root("Shockwave", ripple);
    out.push_back({"Shockwave", shockwave});

    // Z letters drifting up from the sleeping cat's head (its SleepCue turns them on and off).
    Emitter sleep;
    sleep.material = "Sleep";
    sleep.loop = true;
    sleep.lifetime[0] = 1.8f;
    sleep.lifetime[1] = 2.4f;
    sleep.speed[0] = 0.06f;
    sleep.speed[1] = 0.1f;
    sleep.size[0] = 0.07f;
    sleep.size[1] = 0.11f;
    sleep.color = Color(0.5f, 0.62f, 1.0f, 1.0f);  // night blue, seen on light walls too
    sleep.gravity = -0.02f;
    sleep.rate = 1.6f;
    sleep.maxParticles = 8;
    sleep.shape = "Point";
    sleep.radius = 0.0f;
    sleep.space = "World";
    out.push_back({"Sleep_PS", Root("Sleep_PS", sleep)});

    // Golden sparkles trailing the treat through the air so that its flight reads.
    Emitter treat;
    treat.material = "Sparkle";
    treat.loop = true;
    treat.playOnAwake = true;
    treat.lifetime[0] = 0.25f;
    treat.lifetime[1] = 0.45f;
    treat.speed[0] = 0.0f;
    treat.speed[1] = 0.05f;
    treat.size[0] = 0.03f;
    treat.size[1] = 0.06f;
    treat.color = Color(1.0f, 0.85f, 0.4f);
    treat.rate = 40.0f;
    treat.radius = 0.02f;
    treat.space = "World";
    out.push_back({"Treat_Trail_PS", Root("Treat_Trail_PS", treat)});
    return out;
}

nlohmann::json EffectTemplateNamed(const std::string& name) {
    for (EffectTemplate& effect : EffectTemplates())
        if (effect.name == name) return std::move(effect.root);
    throw std::logic_error("no effect " + name);
}

}  // namespace catgen
