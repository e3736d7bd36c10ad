/*
 * Measures the memory and the time that space curves and surfaces take to update, with the bare
 * samples of an implicit surface as the baseline. The memory figures are printed directly before
 * any benchmark is registered; the times go through runBenchmarks(), which finds them by the names
 * given in main().
 */
#include "ratios.h"

#include <norvane/analyzer.h>
#include <norvane/plot/plotsfactory.h>
#include <norvane/plot/spacecurve.h>
#include <norvane/plot/surface.h>

#include <cstdio>
#include <memory>

#include <sys/resource.h>

using namespace Norvane;

namespace {

// The surface lies where the formula is 0, here a sphere of radius 1. The large one has a radius
// of about 5.48, in a box that bareSamples() takes from -6 to 6.
constexpr char sphere[] = "(x,y,z)->x^2+y^2+z^2-1";
/// Nearly fills the box, and so has some thirty times the triangles.
constexpr char largeSphere[] = "(x,y,z)->x^2+y^2+z^2-30";

// Item has to be the class that the factory makes for this text. With another class the cast gives
// null, and qFatal ends the program.
template <typename Item>
std::unique_ptr<Item> plot(const char* text)
{
    const PlotBuilder builder = PlotsFactory::self()->requestPlot(Expression(QString(text)), Dim3D);
    auto* item = dynamic_cast<Item*>(builder.create(Qt::red, {}));
    if (!item)
        qFatal("Cannot plot %s", text);
    return std::unique_ptr<Item>(item);
}

template <typename Item>
void update(benchmark::State& state, const char* text)
{
    const auto item = plot<Item>(text);
    for (auto _ : state)
        item->update({}, {});
}

/// The 262,144 samples of an implicit surface, and nothing else.
void bareSamples(benchmark::State& state, const char* text)
{
    constexpr int side = 64;
    Analyzer analyzer;
    analyzer.setExpression(Expression(QString(text)));
    analyzer.simplify();
    Cn x, y, z;
    analyzer.setStack({&x, &y, &z});
    // Steps of 0.1875, from -6 to 5.8125.
    const auto coordinate = [](int step) { return -6 + step * (12.0 / side); };
    for (auto _ : state) {
        // One counter runs through the whole grid, x fastest and z slowest: 4161 is 1 + 64 + 4096
        // and gives step 1 on each axis.
        for (int i = 0; i < side * side * side; ++i) {
            x.setValue(coordinate(i % side));
            y.setValue(coordinate(i / side % side));
            z.setValue(coordinate(i / side / side));
            benchmark::DoNotOptimize(analyzer.calculateLambda());
        }
    }
}

// Linux gives ru_maxrss in kilobytes, hence the division by 1024.
double peakMegabytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

/// Has to come first, since the peak of a process never falls.
void reportMemory()
{
    const auto surface = plot<Surface>(largeSphere);
    const auto peakAfter = [&surface](int updates) {
        for (int i = 0; i < updates; ++i)
            surface->update({}, {});
        return peakMegabytes();
    };
    // No update has run yet, so this peak holds the program and the surface as created, and the
    // difference below is due to updating alone.
    const double before = peakAfter(0);
    // The allocator takes a few rounds to settle on a layout.
    const double settled = peakAfter(20);
    std::printf("Memory for updating an implicit sphere: %.1f MB (goal: less than 32)\n", settled - before);
    // These 50 updates come on top of the 20 before, so any rise is memory that repeated updates
    // still add.
    std::printf("Growth over 50 more updates: %.1f MB (goal: none)\n\n", peakAfter(50) - settled);
}

} // namespace

int main(int argc, char** argv)
{
    reportMemory();

    const auto add = [](const char* name, void (*function)(benchmark::State&, const char*),
                        const char* text) {
        benchmark::RegisterBenchmark(name, function, text)->Unit(benchmark::kMillisecond);
    };
    add("curve", update<SpaceCurve>, "t->vector{cos(t),sin(t),t}");
    add("gridSurface", update<Surface>, "x+y*sin(x)");
    add("bareSamples", bareSamples, sphere);
    add("implicitSphere", update<Surface>, sphere);
    add("largeImplicitSphere", update<Surface>, largeSphere);

    // Both spheres share one baseline, since their formulas differ only in the constant. A goal of
    // 2 leaves the rest of an update as much time as the samples themselves take.
    return runBenchmarks(
        argc, argv,
        {{"Implicit sphere against its bare samples", {{"implicitSphere", "bareSamples"}}, 2},
         {"Large implicit sphere against its bare samples", {{"largeImplicitSphere", "bareSamples"}}, 2}});
}
