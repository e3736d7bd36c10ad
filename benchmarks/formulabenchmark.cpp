// Long formulas: chains of one operator, polynomials and deep nesting take time in proportion to their size.

#include "ratios.h"

#include <norvane/analyzer.h>

#include <functional>

using namespace Norvane;

namespace {

/// @p count operands joined by @p symbol: x now and then, and numbers that keep any chain finite.
QString chain(const char* symbol, int count)
{
    QStringList operands{"x"};
    for (int i = 1; i < count; ++i)
        operands += i % 3 == 0 ? QStringLiteral("x") : QStringLiteral("1");
    return operands.join(QLatin1String(symbol));
}

/// The polynomial of degree @p degree with the coefficients k*x^k.
QString polynomial(int degree)
{
    QStringList terms;
    for (int k = degree; k > 0; --k)
        terms += QStringLiteral("%1*x^%1").arg(k);
    return terms.join(u'+');
}

/// sin(sin(...z...)), where z has no value, so that evaluating writes it out.
QString nested(int levels)
{
    return QStringLiteral("sin(").repeated(levels) + u'z' + QStringLiteral(")").repeated(levels);
}

enum class Work { Calculate, Simplify, Evaluate, Differentiate };

/// Checks the formula, works it out once and prints the result.
void workOut(benchmark::State& state, const QString& text, Work work)
{
    auto variables = QSharedPointer<Variables>::create();
    variables->modify(QStringLiteral("x"), 0.999);
    const Expression formula(text);
    for (auto _ : state) {
        Analyzer analyzer(variables);
        analyzer.setExpression(formula);
        Expression result;
        switch (work) {
        case Work::Calculate:
            result = analyzer.calculate();
            break;
        case Work::Simplify:
            analyzer.simplify();
            result = analyzer.expression();
            break;
        case Work::Evaluate:
            result = analyzer.evaluate();
            break;
        case Work::Differentiate:
            result = analyzer.derivative(QStringLiteral("x"));
            break;
        }
        if (!analyzer.isCorrect() || result.toString().isEmpty()) {
            state.SkipWithError(qPrintable(analyzer.errors().join(u' ')));
            break;
        }
    }
}

/// Registers the work on a formula of a size and of ten times that size, and gives the pair to compare.
std::pair<std::string, std::string> tenTimes(const std::string& name,
                                             const std::function<QString(int)>& input, int size, Work work)
{
    const auto add = [&](int n) {
        const std::string title = name + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(title.c_str(), workOut, input(n), work)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3);
        return title + "/repeats:3";
    };
    const std::string small = add(size);
    return {add(10 * size), small};
}

} // namespace

int main(int argc, char** argv)
{
    constexpr double nearlyLinear = 13;
    std::vector<std::pair<std::string, std::string>> chains;
    for (const char* symbol : {"+", "-", "*", "/", "^"}) {
        const auto input = [symbol](int count) { return chain(symbol, count); };
        chains.push_back(tenTimes(std::string("chain ") + symbol, input, 10'000, Work::Calculate));
        chains.push_back(tenTimes(std::string("simplified chain ") + symbol, input, 10'000, Work::Simplify));
    }
    const auto polynomialTimes = [](Work work, const char* name) {
        return tenTimes(name, polynomial, 1'000, work);
    };
    return runBenchmarks(
        argc, argv,
        {{"Calculating and simplifying chains of 100,000 operands of + - * / ^, against 10,000", chains,
          nearlyLinear},
         {"Simplifying, evaluating and differentiating a polynomial of degree 10,000, against 1,000",
          {polynomialTimes(Work::Simplify, "simplified polynomial"),
           polynomialTimes(Work::Evaluate, "evaluated polynomial"),
           polynomialTimes(Work::Differentiate, "differentiated polynomial")},
          nearlyLinear},
         {"Simplifying and evaluating sin(sin(...z...)) nested 2,000 deep, against 200",
          {tenTimes("simplified nesting", nested, 200, Work::Simplify),
           tenTimes("evaluated nesting", nested, 200, Work::Evaluate)},
          nearlyLinear}});
}
