// One frame of a scene of many objects, each with a trivial component that has Update and
// FixedUpdate handlers. The frame rate equals the physics rate, so every frame runs one physics
// step: the figure is the cost of the engine's frame loop per object.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

class BenchTicker : public gw::Component {
public:
    int updates = 0;
    int steps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
};

void BM_FrameWithObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const float frame = 1.0f / 50;
    gw::Engine engine;
    engine.time().fixedDeltaTime = frame;
    std::vector<BenchTicker*> tickers;
    tickers.reserve(objects);
    for (int i = 0; i < objects; ++i)
        tickers.push_back(engine.CreateObject("Object " + std::to_string(i)).AddComponent<BenchTicker>());
    engine.Step(frame);  // Start handlers run outside the measurement
    const uint64_t stepsBefore = engine.time().physicsStepCount;

    for (auto _ : state) {
        engine.Step(frame);
        benchmark::ClobberMemory();
    }

    const auto frames = static_cast<uint64_t>(state.iterations());
    if (engine.time().physicsStepCount - stepsBefore != frames) state.SkipWithError("a frame did not run exactly one physics step");
    if (tickers.back()->updates != static_cast<int>(frames) + 1) state.SkipWithError("an Update was missed");
    // Seconds per object per frame (shown in ns by the reporter's SI prefix).
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameWithObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
