// Building layout trees the way a table screen rebuilds its map: a map of 200 cells, each cell a
// tree of one small layout file ("Chip_MapCell.csb", "Chip_MapCell2.csb" from res/). The sprite
// sheets the cells name are loaded before the timed part, as they are on a running screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutLoader.h"

namespace {

constexpr int kMapCells = 200;

void buildMap(benchmark::State& state, const char* file)
{
    eng::Node* first = eng::LayoutLoader::createNode(file);
    if (!first) {
        std::fprintf(stderr, "layout_build: %s did not load\n", file);
        std::exit(1);
    }
    eng::AutoreleasePool::getInstance().clear();
    for (auto _ : state) {
        for (int i = 0; i < kMapCells; ++i)
            benchmark::DoNotOptimize(eng::LayoutLoader::createNode(file));
        state.PauseTiming();
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMapCells);
}

void BM_MapCell(benchmark::State& state)
{
    buildMap(state, "Chip_MapCell.csb");
}

void BM_MapCell2(benchmark::State& state)
{
    buildMap(state, "Chip_MapCell2.csb");
}

} // namespace

BENCHMARK(BM_MapCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapCell2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
