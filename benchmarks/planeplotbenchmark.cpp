/*
 * Times how plane curves of several kinds update their points and how they are painted, beside the
 * bare evaluation of the implicit curve's formula. One table in main() supplies both sets of
 * benchmarks, whose names are a prefix and the table's name, such as "update/implicit". The ratios
 * look results up by these names, so the table and the ratios have to change together.
 */
#include "ratios.h"
#include "support/imageplotter.h"
#include "support/planecurves.h"

#include <norvane/analyzer.h>

#include <QGuiApplication>

using namespace Norvane;

namespace {

constexpr const char* quartic = "y^2*(y^2-10)-x^2*(x^2-9)";

/// 100,000 samples of the implicit curve's formula, with nothing around them.
void bareSamples(benchmark::State& state)
{
    Analyzer analyzer;
    analyzer.setExpression(Expression(QString("(x,y)->") + quartic));
    analyzer.simplify();
    Cn x;
    Cn y;
    // The analyzer reads its parameters through these pointers, in the order of (x,y). The loops
    // below only set new values, so x and y have to live as long as the sampling.
    analyzer.setStack({&x, &y});
    for ([[maybe_unused]] const auto run : state) {
        // 400 columns by 250 rows make the 100,000 samples: x goes from -10 to 9.95 in steps of
        // 0.05, y from -10 to 9.92 in steps of 0.08.
        for (int column = 0; column < 400; ++column) {
            x.setValue(column / 20.0 - 10);
            for (int row = 0; row < 250; ++row) {
                y.setValue(row / 12.5 - 10);
                benchmark::DoNotOptimize(analyzer.calculateLambda());
            }
        }
    }
}

// The curve is made and given its resolution before the loop, so that only update() is timed. The
// counter gives the number of points after the last update.
void update(benchmark::State& state, const char* text)
{
    const auto curve = planeCurve(text);
    curve->setResolution(500);
    for ([[maybe_unused]] const auto run : state)
        curve->update({-10, -10, 20, 20});
    state.counters["points"] = curve->points().size();
}

/// Paints 800 by 600 pixels; without a text, only the grid.
void paint(benchmark::State& state, const char* text)
{
    ImagePlotter plotter;
    if (text)
        plotter.plots.addPlot(planeCurve(text).release());
    plotter.currentRow = 0;
    for ([[maybe_unused]] const auto run : state)
        benchmark::DoNotOptimize(plotter.picture());
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application is constructed, so this has to come
    // first. The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    const std::pair<std::string, const char*> curves[] = {
        {"functionY", "tan(x)"},
        {"functionX", "y*y"},
        {"parametric", "t->vector {t,t**2}"},
        {"polar", "q->q+3"},
        {"implicit", quartic},
        {"implicitPolar", "r+p=0"},
        {"halfUndefined", "piecewise { x>0 ? 1/x }"},
        {"halfUndefinedImplicit", "piecewise { x>0 ? x^2+y^2-9 }"},
    };
    benchmark::RegisterBenchmark("bareSamples", bareSamples);
    for (const auto& [name, text] : curves)
        benchmark::RegisterBenchmark(("update/" + name).c_str(), update, text);
    benchmark::RegisterBenchmark("paint/grid", paint, nullptr);
    for (const auto& [name, text] : curves)
        benchmark::RegisterBenchmark(("paint/" + name).c_str(), paint, text);

    // A goal of 1 lets the whole implicit update take no longer than the bare samples. The second
    // ratio shows what failing costs, since 1/x is given a value only where x > 0.
    return runBenchmarks(
        argc, argv,
        {{"Implicit update to 100,000 bare samples", {{"update/implicit", "bareSamples"}}, 1},
         {"A curve that fails on half its samples to one that never fails",
          {{"update/halfUndefined", "update/functionY"}},
          2}});
}
