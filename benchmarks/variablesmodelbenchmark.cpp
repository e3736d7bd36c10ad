// A view asks for the rows that it shows each time it paints; that must not depend on how many there are.

#include "ratios.h"

#include <norvane/gui/variablesmodel.h>

using namespace Norvane;

namespace {

/// Reads one screen of rows at the end of a table of so many names.
void showLastScreen(benchmark::State& state)
{
    constexpr int screen = 40;
    const auto variables = QSharedPointer<Variables>::create();
    for (int i = 0; i < state.range(0); ++i)
        variables->modify(QStringLiteral("x%1").arg(i), double(i));
    const VariablesModel model(variables);

    for (auto _ : state) {
        for (int row = model.rowCount() - screen; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.index(row, column).data());
        }
    }
}
BENCHMARK(showLastScreen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"One screen at the end of ten times the names",
                           {{"showLastScreen/100000", "showLastScreen/10000"}},
                           2}});
}
