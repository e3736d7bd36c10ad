// Selecting one entry costs the same for a container of any size, whether the container is stored as it
// stands, worked out from a stored formula, or passed as a parameter.

#include "ratios.h"

#include <norvane/analyzer.h>
#include <norvane/matrix.h>

using namespace Norvane;

namespace {

/// One sample of a curve, as a plot takes it.
void sampleCurve(benchmark::State& state)
{
    Analyzer analyzer;
    // The variable holds the call of range as a formula, not a finished list.
    analyzer.insertVariable(QStringLiteral("v"),
                            Expression(QStringLiteral("range(1, %1)").arg(state.range(0))));
    analyzer.setExpression(Expression(QStringLiteral("x->v[1]*sin(x)")));
    Cn x(0.5);
    analyzer.setStack({&x});
    for ([[maybe_unused]] auto _ : state) {
        if (!analyzer.calculateLambda().isReal())
            state.SkipWithError("The sample failed");
    }
}
BENCHMARK(sampleCurve)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Adds the numbers from 1 to n by selecting each in turn. Ten times the terms also means a
// container ten times as long, so a selection that walked through the container would make the
// time grow about a hundredfold.
void sumOfEntries(benchmark::State& state)
{
    Analyzer analyzer;
    analyzer.insertVariable(QStringLiteral("v"),
                            Expression(QStringLiteral("range(1, %1)").arg(state.range(0))));
    analyzer.setExpression(Expression(QStringLiteral("sum(v[k] : k=1..%1)").arg(state.range(0))));
    for ([[maybe_unused]] auto _ : state) {
        if (!analyzer.calculate().isReal())
            state.SkipWithError("The sum failed");
    }
}
BENCHMARK(sumOfEntries)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A matrix built entry by entry, so that it is stored as it stands. Each entry is its row less its
// column, which leaves zeros on the diagonal.
Expression squareMatrix(int size)
{
    auto* matrix = new Matrix;
    for (int row = 0; row < size; ++row) {
        matrix->appendBranch(new MatrixRow(size));
        for (int column = 0; column < size; ++column)
            matrix->row(row)->appendBranch(new Cn(double(row - column)));
    }
    return Expression(matrix);
}

// From 30 rows to 300, the terms grow tenfold but the entries a hundredfold, from 900 to 90,000.
// Time in step with the terms shows that the other entries cost nothing.
void trace(benchmark::State& state)
{
    Analyzer analyzer;
    analyzer.insertVariable(QStringLiteral("A"), squareMatrix(int(state.range(0))));
    analyzer.setExpression(Expression(QStringLiteral("sum(A[k][k] : k=1..%1)").arg(state.range(0))));
    for ([[maybe_unused]] auto _ : state) {
        if (!analyzer.calculate().isReal())
            state.SkipWithError("The trace failed");
    }
}
BENCHMARK(trace)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

// The sample selects one entry at either size, so its time should hardly change and the goal is 2.
// The sums have ten times the terms to add, and 13 leaves a little room above ten.
int main(int argc, char** argv)
{
    return runBenchmarks(
        argc, argv,
        {{"A sample of v[1]*sin(x), v ten times as long", {{"sampleCurve/100000", "sampleCurve/10000"}}, 2},
         {"sum(v[k] : k=1..n), ten times the terms", {{"sumOfEntries/10000", "sumOfEntries/1000"}}, 13},
         {"The trace of a matrix of ten times the rows", {{"trace/300", "trace/30"}}, 13}});
}
