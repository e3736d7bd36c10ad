/*
 * Times the analyzer's product of two 200 by 200 matrices against a plain loop over doubles, and a
 * high power of a 1 by 1 matrix against one product. Both sides of the first comparison take their
 * entries from the same function with the same seeds, so they multiply the same numbers. The
 * macros register the benchmarks before main() runs, and main() refers to them by name alone:
 * after a renaming that it does not follow, the ratio prints as not measured.
 */
#include "ratios.h"

#include <norvane/analyzer.h>
#include <norvane/matrix.h>

#include <cmath>

using namespace Norvane;

namespace {

constexpr int size = 200;

// Entries in row order, each the sine of the seed times its index, so the same seed gives the same
// matrix again.
std::vector<double> sampleEntries(double seed)
{
    std::vector<double> entries(size * size);
    for (std::size_t index = 0; index < entries.size(); ++index)
        entries[index] = std::sin(seed * static_cast<double>(index));
    return entries;
}

// Row r and column c take the entry at r * 200 + c, so row 1, column 2 holds entry 202.
Expression sampleMatrix(double seed)
{
    const std::vector<double> entries = sampleEntries(seed);
    auto* matrix = new Matrix;
    for (int row = 0; row < size; ++row) {
        // The row has to be in the matrix before matrix->row(row) can fetch it to be filled.
        matrix->appendBranch(new MatrixRow(size));
        for (int column = 0; column < size; ++column)
            matrix->row(row)->appendBranch(new Cn(entries[row * size + column]));
    }
    return Expression(matrix);
}

void tripleLoop(benchmark::State& state)
{
    const std::vector<double> a = sampleEntries(1);
    const std::vector<double> b = sampleEntries(2);
    std::vector<double> product(size * size);
    for ([[maybe_unused]] auto _ : state) {
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                double sum = 0;
                for (int k = 0; k < size; ++k)
                    sum += a[row * size + k] * b[k * size + column];
                product[row * size + column] = sum;
            }
        }
        // Nothing reads the product, so without these two calls the compiler could drop the loops
        // that work it out.
        benchmark::DoNotOptimize(product.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(tripleLoop)->Unit(benchmark::kMillisecond);

/// Includes fetching both operands from the variables, and building and freeing the nodes of the result.
void matrixProduct(benchmark::State& state)
{
    Analyzer analyzer;
    analyzer.insertVariable(QStringLiteral("a"), sampleMatrix(1));
    analyzer.insertVariable(QStringLiteral("b"), sampleMatrix(2));
    analyzer.setExpression(Expression(QStringLiteral("a*b")));
    for ([[maybe_unused]] auto _ : state) {
        if (!analyzer.calculate().isMatrix())
            state.SkipWithError("The product failed");
    }
}
BENCHMARK(matrixProduct)->Unit(benchmark::kMillisecond);

/// What a plot of a small matrix's power pays for each sample.
void calculateOften(benchmark::State& state, const char* text)
{
    Analyzer analyzer;
    // With 1 as the only entry, any power stays 1 and the arithmetic is tiny, so the time shows
    // what surrounds it.
    analyzer.insertVariable(QStringLiteral("m"), Expression(QStringLiteral("matrix{matrixrow{1}}")));
    analyzer.setExpression(Expression(QString::fromLatin1(text)));
    for ([[maybe_unused]] auto _ : state) {
        if (!analyzer.calculate().isMatrix())
            state.SkipWithError("The calculation failed");
    }
}
BENCHMARK_CAPTURE(calculateOften, smallPower, "m^1903")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(calculateOften, smallProduct, "m*m")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(
        argc, argv,
        {{"200 by 200 matrix product over a plain triple loop", {{"matrixProduct", "tripleLoop"}}, 5},
         // The search for the shortest way to a power is paid once, not on every calculation.
         {"1 by 1 matrix to the power 1903 over one product",
          {{"calculateOften/smallPower", "calculateOften/smallProduct"}},
          4}});
}
