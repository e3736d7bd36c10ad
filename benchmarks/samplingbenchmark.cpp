// What one sample of a plot costs, beside muParser, which compiles a formula to byte code over plain doubles.

#include "ratios.h"

#include <norvane/analyzer.h>

#include <malloc.h>
#include <muParser.h>

#include <array>

using namespace Norvane;

namespace {

// Both libraries parse the same text, so a new formula has to keep to syntax they share and to the
// variables x, y and z.
const std::string formulas[] = {
    "x^2+y^2+z^2-9", "y^2*(y^2-10)-x^2*(x^2-9)",   "sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)",
    "x^3-3*x*y^2+z", "exp(-(x^2+y^2)/8)*cos(2*z)", "(x+y)/(1+z^2)-abs(x*y)",
};

/// Moves a point about, so that no result can be kept from the last sample.
void advance(std::array<double, 3>& point)
{
    // The coordinates move one place along and the old x returns as z, raised by 0.37 or set back
    // to -4 once past 4. So 1, 2, 3 becomes 2, 3, 1.37 and then 3, 1.37, 2.37, and no value leaves
    // -4 to 4.37. The right side is built whole before it is assigned, so it reads only old
    // values.
    point = {point[1], point[2], point[0] > 4 ? -4 : point[0] + 0.37};
}

// The analyzer's stack points at this object's own m_x, m_y and m_z, so a sampler has to stay
// where it was constructed.
class Sampler
{
public:
    explicit Sampler(const std::string& formula)
    {
        m_analyzer.setExpression(Expression(QString::fromStdString("(x, y, z)->" + formula)));
        m_analyzer.setStack({&m_x, &m_y, &m_z});
    }

    double sample()
    {
        advance(m_point);
        m_x.setValue(m_point[0]);
        m_y.setValue(m_point[1]);
        m_z.setValue(m_point[2]);
        // A result that is not real counts as 0, so sampling goes on after a failure.
        const Expression result = m_analyzer.calculateLambda();
        return result.isReal() ? result.toReal().value() : 0;
    }

    bool isCorrect() const { return m_analyzer.isCorrect(); }

private:
    Analyzer m_analyzer;
    std::array<double, 3> m_point{1, 2, 3};
    Cn m_x, m_y, m_z;
};

void norvane(benchmark::State& state, const std::string& formula)
{
    Sampler sampler(formula);
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(sampler.sample());
    if (!sampler.isCorrect())
        state.SkipWithError("the formula failed");
}

// The parser keeps the addresses of the three coordinates, so each advance() reaches the next
// Eval() without another call. The point starts and moves as in Sampler, so both libraries see the
// same samples.
void muParser(benchmark::State& state, const std::string& formula)
{
    std::array<double, 3> point{1, 2, 3};
    mu::Parser parser;
    parser.DefineVar("x", &point[0]);
    parser.DefineVar("y", &point[1]);
    parser.DefineVar("z", &point[2]);
    parser.SetExpr(formula);
    for ([[maybe_unused]] auto iteration : state) {
        advance(point);
        benchmark::DoNotOptimize(parser.Eval());
    }
}

/// Ten million samples with a call, a sum and a vector in them, some of which fail.
void memory(benchmark::State& state)
{
    // The call gives 3 * x, which is divided by floor(z): the first point, 2, 3, 1.37, gives 6.
    // Where z is from 0 up to 1, the divisor is 0.
    Sampler sampler("(k->sum(k*n : n=1..2))(vector{x, y}[1])/floor(z)");
    // Memory that is taken once, during the first samples, is in use before the count starts and
    // does not pass for a gain.
    for (int i = 0; i < 1000; ++i)
        sampler.sample();

    const auto before = static_cast<double>(mallinfo2().uordblks);
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(sampler.sample());
    state.counters["bytesGained"] = static_cast<double>(mallinfo2().uordblks) - before;
}
BENCHMARK(memory)->Iterations(10'000'000);

} // namespace

int main(int argc, char** argv)
{
    Ratio ratio{"A sample against muParser's Eval, geometric mean", {}, 4};
    for (const std::string& formula : formulas) {
        // The names are references into the vector, which the next emplace_back may move, so they
        // are used only within this pass.
        const auto& [ours, theirs] = ratio.pairs.emplace_back("Norvane " + formula, "muParser " + formula);
        benchmark::RegisterBenchmark(ours.c_str(), norvane, formula);
        benchmark::RegisterBenchmark(theirs.c_str(), muParser, formula);
    }
    return runBenchmarks(argc, argv, {ratio});
}
