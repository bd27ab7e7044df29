// One frame of a scene with 1,000 objects, each with a behaviour that updates every frame.

#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

class Spinner : public tv::Behaviour {
    TV_CLASS(Spinner, tv::Behaviour)

public:
    float speed = 90.0f;
    void Update() override {
        transform()->Rotate(tv::Vector3(0.0f, speed * tv::Time::deltaTime(), 0.0f));
    }
};

}  // namespace

TV_REGISTER_CLASS(Spinner) {
    c.Field("speed", &Spinner::speed);
}

static void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
    tv::Log::SetQuiet(true);
    tv::World& world = tv::World::Get();
    world.Clear();
    tv::Time::SetFixedStep(1.0f / 60.0f);
    tv::Time::Reset();
    tv::GameObject* root = tv::GameObject::Create("Root");
    for (int i = 0; i < 1000; ++i) {
        tv::GameObject* o = tv::GameObject::Create("Spinner" + std::to_string(i));
        // A shallow hierarchy like a room's furniture.
        if (i % 10 != 0) o->transform()->SetParent(root->transform());
        o->AddComponent<Spinner>();
    }
    world.StepFrame();  // Start runs once, outside the measurement
    for (auto _ : state) world.StepFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
    world.Clear();
}
BENCHMARK(BM_FrameOf1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
