#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/render/Renderer.h"

#include <array>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace tv {

enum class ParticleShape { Point, Sphere, Mesh };
enum class ParticleSpace { Local, World };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<std::string_view, 3> names{"Point", "Sphere", "Mesh"};
};
template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::array<std::string_view, 2> names{"Local", "World"};
};

struct Particle {
    Vector3 position{0.0f};  // in the system's space (local or world)
    Vector3 velocity{0.0f};
    Color color = Color::white;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Particles simulated on the CPU and drawn by the ParticleSystemRenderer on the same object
// as camera-facing quads. Child systems play and stop with their parent; in local space their
// particles follow it.
class ParticleSystem : public Behaviour {
    TV_CLASS(ParticleSystem, Behaviour)
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetimeMin = 5.0f, startLifetimeMax = 5.0f;
    float startSpeedMin = 5.0f, startSpeedMax = 5.0f;
    float startSizeMin = 1.0f, startSizeMax = 1.0f;
    Color startColor = Color::white;
    bool fadeOut = true;  // alpha falls to 0 over each particle's life
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float emissionRate = 10.0f;  // per second while playing
    bool emissionEnabled = true;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 1.0f;
    // The Mesh shape: particles start on the mesh's triangles (in the system's own frame) and
    // fly out along their faces' normals. Without triangles they start at the centre.
    std::shared_ptr<const Mesh> shapeMesh;
    // Wind zones push the particles while this is on, scaled by the multiplier.
    bool externalForcesEnabled = false;
    float externalForcesMultiplier = 1.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    uint32_t randomSeed = 0;  // 0: taken from the engine's generator when the system starts

    void Awake() override;
    void Update() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once, whether playing or not.
    void Emit(int count);
    // Advances by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // The renderer on the same object (made by Awake when missing).
    class ParticleSystemRenderer* renderer() const;

private:
    template <class F>
    void ForEach(bool withChildren, F f);
    void Seed();
    // A start point and direction on shapeMesh; false when it has no triangles.
    bool PointOnMesh(Vector3& point, Vector3& direction);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool seeded_ = false;
    uint32_t seededWith_ = 0;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::mt19937 random_;
};

class ParticleSystemRenderer : public Renderer {
    TV_CLASS(ParticleSystemRenderer, Renderer)
public:
    ParticleSystemRenderer();
    void Collect(const Camera& camera, std::vector<RenderItem>& out) override;
    Bounds bounds() const override;

    // A soft white dot, the look of particles without their own texture.
    static class Texture2D* DefaultTexture();

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace tv
