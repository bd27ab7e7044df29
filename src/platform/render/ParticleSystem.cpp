/*
 * Simulates particles on the CPU and draws them as camera-facing quads. Each step ages and moves
 * the living particles, removes the expired ones and then, while playing, emits new ones from the
 * rate and the elapsed time. Positions are kept in world or object space as simulationSpace says,
 * and forces, bounds and drawing convert to match. The renderer beside the system reads its
 * particles and rebuilds one mesh, sorted far to near, each time it collects.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshField.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/WindZone.h"

#include <algorithm>

namespace tv {

TV_DEFINE_CLASS(ParticleSystem) {
    c.Field("duration", &ParticleSystem::duration);
    c.Field("loop", &ParticleSystem::loop);
    c.Field("playOnAwake", &ParticleSystem::playOnAwake);
    c.Field("startLifetimeMin", &ParticleSystem::startLifetimeMin);
    c.Field("startLifetimeMax", &ParticleSystem::startLifetimeMax);
    c.Field("startSpeedMin", &ParticleSystem::startSpeedMin);
    c.Field("startSpeedMax", &ParticleSystem::startSpeedMax);
    c.Field("startSizeMin", &ParticleSystem::startSizeMin);
    c.Field("startSizeMax", &ParticleSystem::startSizeMax);
    c.Field("startColor", &ParticleSystem::startColor);
    c.Field("fadeOut", &ParticleSystem::fadeOut);
    c.Field("gravityModifier", &ParticleSystem::gravityModifier);
    c.Field("maxParticles", &ParticleSystem::maxParticles);
    c.Field("emissionRate", &ParticleSystem::emissionRate);
    c.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    c.Field("shape", &ParticleSystem::shape);
    c.Field("shapeRadius", &ParticleSystem::shapeRadius);
    // Read through the traits in MeshField.h, so a scene gives a primitive name or a mesh path
    // here.
    c.Field("shapeMesh", &ParticleSystem::shapeMesh);
    c.Field("externalForcesEnabled", &ParticleSystem::externalForcesEnabled);
    c.Field("externalForcesMultiplier", &ParticleSystem::externalForcesMultiplier);
    c.Field("simulationSpace", &ParticleSystem::simulationSpace);
    c.Field("randomSeed", &ParticleSystem::randomSeed);
}

TV_DEFINE_CLASS(ParticleSystemRenderer) {}

void ParticleSystem::Awake() {
    // Particles are drawn by the separate renderer component, so one is added when the object has
    // none.
    if (!GetComponent<ParticleSystemRenderer>())
        gameObject()->AddComponent<ParticleSystemRenderer>();
    // Starts this system alone; a child system has its own playOnAwake.
    if (playOnAwake) Play(false);
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return GetComponent<ParticleSystemRenderer>();
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

void ParticleSystem::Seed() {
    // A seed set after the system was made (scene fields, code right after AddComponent) still
    // counts.
    if (seeded_ && seededWith_ == randomSeed) return;
    random_.seed(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(Random::Engine()()));
    seeded_ = true;
    seededWith_ = randomSeed;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.Seed();
        // A paused system still counts as playing, so Play resumes it at the same time and with
        // the same emission remainder. Only a stopped one starts over, and particles still alive
        // are kept in both cases.
        if (!s.playing_) {
            s.time_ = 0.0f;
            s.emitDebt_ = 0.0f;
        }
        s.playing_ = true;
        s.paused_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Ends emission only: living particles go on moving until they expire. Clearing the pause
        // lets them do so.
        s.playing_ = false;
        s.paused_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // Leaves playing_ alone; Simulate returns early while this is set, so the particles freeze
    // where they are.
    ForEach(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not held
// back for later. The order of the random draws below is part of what a fixed seed reproduces, so
// moving one changes the effect.
void ParticleSystem::Emit(int count) {
    Seed();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(random_); };
    const Matrix4 toWorld = transform()->localToWorldMatrix();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction uniformly on the sphere; sphere shapes also start somewhere inside it.
        const float z = range(-1.0f, 1.0f), a = range(0.0f, 2.0f * kPi);
        // A uniform height z and a uniform angle spread points evenly over the sphere; r is the
        // circle's radius at that height, for example 0.8 at z = 0.6. The max guards the root
        // against a tiny negative from rounding.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir(r * std::cos(a), r * std::sin(a), z);
        Vector3 start(0.0f);
        // The cube root makes the spread even by volume: a draw of 0.125 gives half the radius,
        // and the inner half-radius ball holds just an eighth of the volume. Without it particles
        // would crowd the centre.
        if (shape == ParticleShape::Sphere) start = dir * shapeRadius * std::cbrt(unit(random_));
        if (shape == ParticleShape::Mesh) {
            Vector3 onMesh(0.0f), normal(0.0f);
            // If the mesh gives no point, the particle starts at the origin in the random
            // direction drawn above.
            if (PointOnMesh(onMesh, normal)) {
                start = onMesh;
                dir = normal;
            }
        }
        Particle p;
        // Kept above zero because the fade in Collect divides by it.
        p.lifetime = std::max(range(startLifetimeMin, startLifetimeMax), 1e-3f);
        p.size = range(startSizeMin, startSizeMax);
        p.color = startColor;
        const float speed = range(startSpeedMin, startSpeedMax);
        if (simulationSpace == ParticleSpace::World) {
            // World particles are placed once and do not follow the object afterwards; local ones
            // are transformed again whenever they are drawn.
            p.position = MultiplyPoint(toWorld, start);
            p.velocity = MultiplyVector(toWorld, dir) * speed;
        } else {
            p.position = start;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

// Picks a random point on shapeMesh, in the mesh's own space, with the face normal as direction.
// Returns false, leaving the outputs alone, when there is no mesh, no triangle or an index out of
// range. It walks all triangles on each call, so the cost grows with particles times triangles.
bool ParticleSystem::PointOnMesh(Vector3& point, Vector3& direction) {
    const Mesh* mesh = shapeMesh.get();
    if (!mesh || mesh->triangleCount() == 0) return false;
    for (const uint32_t index : mesh->triangles) {
        if (index >= mesh->vertices.size()) return false;
    }
    // Triangles by area, so a mesh sheds particles evenly over its surface.
    std::vector<float> areas;
    areas.reserve(mesh->triangleCount());
    float total = 0.0f;
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        const Vector3& a = mesh->vertices[mesh->triangles[3 * t]];
        const Vector3& b = mesh->vertices[mesh->triangles[3 * t + 1]];
        const Vector3& c = mesh->vertices[mesh->triangles[3 * t + 2]];
        total += 0.5f * glm::length(glm::cross(b - a, c - a));
        areas.push_back(total);
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float pick = unit(random_) * total;
    // The areas are running totals, so the first total not below pick is the chosen triangle.
    // Areas 1 and 3 give totals 1 and 4; a draw of 0.5 makes pick 2 and selects the second, as
    // three draws in four do. The min keeps the index valid if no total reaches pick.
    const size_t t = std::min<size_t>(
        static_cast<size_t>(std::lower_bound(areas.begin(), areas.end(), pick) - areas.begin()),
        areas.size() - 1);
    const Vector3& a = mesh->vertices[mesh->triangles[3 * t]];
    const Vector3& b = mesh->vertices[mesh->triangles[3 * t + 1]];
    const Vector3& c = mesh->vertices[mesh->triangles[3 * t + 2]];
    float u = unit(random_), v = unit(random_);
    // Two free draws cover a parallelogram. Points in its far half are mirrored back into the
    // triangle: (0.8, 0.6) becomes (0.2, 0.4), and the spread stays even.
    if (u + v > 1.0f) {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    point = a + (b - a) * u + (c - a) * v;
    const Vector3 face = glm::cross(b - a, c - a);
    const float length = glm::length(face);
    // A triangle without area has no normal, and dividing by its zero length would give invalid
    // numbers, so up is used.
    direction = length > 0.0f ? face / length : Vector3(0.0f, 1.0f, 0.0f);
    return true;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Gravity is given in world axes, while local particles keep their velocity in the object's
    // axes.
    if (simulationSpace == ParticleSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    std::vector<const WindZone*> zones;
    // Left empty when wind is off, which also skips the matrix and the per-particle wind work
    // below.
    if (externalForcesEnabled && externalForcesMultiplier != 0.0f) zones = WindZone::Active();
    const bool local = simulationSpace == ParticleSpace::Local;
    const Matrix4 toWorld = zones.empty() ? Matrix4(1.0f) : transform()->localToWorldMatrix();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        if (!zones.empty()) {
            // Zones are asked at a world position, so a local particle is converted for the query
            // and the resulting push is turned back.
            const Vector3 world = local ? MultiplyPoint(toWorld, p.position) : p.position;
            Vector3 push(0.0f);
            for (const WindZone* zone : zones) push += zone->ForceAt(world);
            push *= externalForcesMultiplier;
            if (local) push = transform()->InverseTransformDirection(push);
            p.velocity += push * dt;
        }
        // Uses the velocity just updated, so forces act within the same step.
        p.position += p.velocity * dt;
    }
    // Done before emission so that expired particles free their places under maxParticles. New
    // ones are added after the movement and start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A stopped system gets this far, which lets its last particles finish; only the clock and
    // emission are skipped.
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    if (emissionEnabled && emissionRate > 0.0f) {
        // Counts only the part of the step before duration. With duration 5, a step from 4.9 to
        // 5.1 has 0.1 active seconds, which is 2 particles at a rate of 20.
        const float active = std::min(time_, duration) - std::min(before, duration);
        emitDebt_ += std::max(active, 0.0f) * emissionRate;
        const int count = static_cast<int>(emitDebt_);
        // The fraction is carried over so that low rates still emit at short steps: 0.16 per step
        // reaches 1.12 on the seventh, emits one and keeps 0.12.
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
    }
    if (time_ >= duration) {
        if (loop)
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
        else
            playing_ = false;
    }
}

ParticleSystemRenderer::ParticleSystemRenderer() : mesh_(std::make_shared<Mesh>()) {}

Texture2D* ParticleSystemRenderer::DefaultTexture() {
    // Built-in, so it lives as long as the program rather than the world's assets.
    static const std::unique_ptr<Texture2D> texture = [] {
        auto t = std::make_unique<Texture2D>(32, 32);
        t->SetName("ParticleDot");
        t->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Distance from the middle of the 32 pixel square, which lies between pixels 15
                // and 16, in units of 16 pixels. The corners come out above 1 and are clamped to
                // fully transparent.
                const float d =
                    std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) /
                    16.0f;
                const float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
                // A smooth step that flattens the fade at the centre and the rim; 0 , 0.5 and 1
                // map to themselves.
                t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha * alpha * (3.0f - 2.0f * alpha)));
            }
        t->Apply();
        return t;
    }();
    return texture.get();
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    // Starts as a point at the object, so the box is valid with no particles and includes that
    // position in any case.
    Bounds b(transform()->position(), Vector3(0.0f));
    if (!system) return b;
    const bool local = system->simulationSpace == ParticleSpace::Local;
    for (const Particle& p : system->particles())
        b.Encapsulate(local ? transform()->TransformPoint(p.position) : p.position);
    return b;
}

void ParticleSystemRenderer::Collect(const Camera& camera, std::vector<RenderItem>& out) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    Material* material = sharedMaterial();
    if (!material) {
        // Made on first use and shared by the systems that have no material of their own.
        static const std::unique_ptr<Material> fallback = [] {
            auto m = std::make_unique<Material>(Shader::Find("Tabbyvale/Particles"));
            m->SetMainTexture(DefaultTexture());
            return m;
        }();
        material = fallback.get();
    }
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    const Vector3 eye = camera.transform()->position();
    const bool local = system->simulationSpace == ParticleSpace::Local;
    const Matrix4 toWorld = transform()->localToWorldMatrix();
    // Far ones first so that alpha blending layers them correctly.
    std::vector<std::pair<float, Vector3>> order;
    const auto& particles = system->particles();
    order.reserve(particles.size());
    for (const Particle& p : particles) {
        const Vector3 world = local ? MultiplyPoint(toWorld, p.position) : p.position;
        order.emplace_back(glm::length(world - eye), world);
    }
    std::vector<size_t> index(particles.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    // Sorts indices rather than particles, because the system's list is read-only here and its
    // order must stay.
    std::sort(index.begin(), index.end(),
              [&](size_t a, size_t b) { return order[a].first > order[b].first; });
    // The same mesh is refilled on each call, so an item from an earlier Collect must be drawn
    // before the next one, for another camera too.
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.uv2.clear();
    m.colors.clear();
    m.triangles.clear();
    for (size_t i : index) {
        const Particle& p = particles[i];
        const Vector3 c = order[i].second;
        const float h = p.size * 0.5f;
        Color color = p.color;
        // Scales alpha by the life left: age 1 of lifetime 4 leaves 0.75 of it.
        if (system->fadeOut) color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // Built from the camera's right and up vectors, so the quad lies parallel to the view.
        // Size is the full edge, hence the half step to each side.
        const Vector3 corners[4] = {c - right * h - up * h, c + right * h - up * h,
                                    c + right * h + up * h, c - right * h + up * h};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            m.vertices.push_back(corners[k]);
            m.normals.push_back(-camera.transform()->forward());
            m.uv.push_back(uvs[k]);
            m.uv2.push_back(uvs[k]);
            m.colors.push_back(color);
        }
        // This order makes cross(b - a, c - a) point against the camera's forward, so the front
        // faces look at the viewer and match the normals above.
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    m.MarkModified();
    RenderItem item;
    item.renderer = this;
    item.mesh = mesh_.get();
    item.material = material;
    // The vertices are already in world space, so the object's own matrix would move them twice.
    item.model = Matrix4(1.0f);
    // One distance for the whole system, measured from the object's position; the sorting above
    // only orders particles within it.
    item.distance = glm::length(transform()->position() - eye);
    item.receivesProjectors = false;
    out.push_back(item);
}

}  // namespace tv
