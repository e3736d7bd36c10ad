// The editor checks types as people type, so ordinary input must take no time that they could feel, and the
// time must not grow faster than the square of the length.

#include "ratios.h"

#include <norvane/analyzer.h>
#include <norvane/expressiontypechecker.h>
#include <norvane/variables.h>

#include <QTextStream>

using namespace Norvane;

namespace {

/// Copies of @p term, each with its number in place of %1.
QString joined(const QString& term, const char* separator, int count)
{
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms += QString(term).replace("%1", QString::number(i));
    return terms.join(separator);
}

QString numbers(int count)
{
    return "list{" + joined("%1", ",", count) + "}";
}

QString unknownNames(int count)
{
    return "card(list{" + joined("x%1", ",", count) + "})";
}

QString formulasOfUnknowns(int count)
{
    return "card(list{" + joined("sin(x%1)+1", ",", count) + "})";
}

/// Each of them a number, a vector or a matrix.
QString formulasOfSeveralReadings(int count)
{
    return "card(list{" + joined("2*x%1", ",", count) + "})";
}

/// Each of them one of eight kinds of product.
QString formulasOfManyReadings(int count)
{
    return "card(list{" + joined("x%1*y%1", ",", count) + "})";
}

QString sumOfUnknowns(int count)
{
    return joined("x%1", "+", count);
}

/// A number, a vector or a matrix, and each reading makes several more with the next operand.
QString longProductOfUnknowns(int count)
{
    return joined("x%1", "*", count) + "+vector{1,2}";
}

QString sumOfProducts(int count)
{
    return joined("x%1*y%1", "+", count);
}

QString nestedLists(int levels)
{
    return QString("list{").repeated(levels) + "-x" + QString("}").repeated(levels);
}

QString negatedUnknowns(int count)
{
    return "vector{" + joined("-a%1", ",", count) + "}";
}

QString productOfUnknowns(int count)
{
    return joined("a%1", "*", count);
}

/// Rows of four formulas.
QString matrixOfFormulas(int rows)
{
    return "matrix{" + joined("matrixrow{x*y, -x, x*y-y*x, %1*x*x+y}", ",", rows) + "}";
}

void check(benchmark::State& state, const QString& text)
{
    Variables variables;
    const Expression expression(text);
    for (auto _ : state) {
        ExpressionTypeChecker checker(&variables);
        if (checker.check(expression).isError() || !checker.errors().isEmpty()) {
            state.SkipWithError("the expression was refused");
            break;
        }
    }
}

/// A script in which each definition uses the one before, run as a whole.
void runScript(benchmark::State& state, const QString& first, const QString& next)
{
    QString script = first + '\n';
    for (int i = 1; i < state.range(0); ++i)
        script +=
            QString(next).replace("%1", QString::number(i)).replace("%0", QString::number(i - 1)) + '\n';
    for (auto _ : state) {
        QTextStream text(&script, QIODevice::ReadOnly);
        Analyzer analyzer;
        analyzer.importScript(&text);
        if (!analyzer.isCorrect()) {
            state.SkipWithError("the script failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(runScript, numbers, "a0:=0", "a%1:=a%0+1")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runScript, functions, "f0:=x->x", "f%1:=x->f%0(x)+1")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

/// Registers the input at a size and at ten times that size, and gives the ratio between the two.
/// A short check runs three times, and the best counts: the machine's other work weighs on a few
/// milliseconds.
Ratio growth(const std::string& name, QString (*input)(int), int size, double goal, int repetitions = 1)
{
    const auto add = [&](int n) {
        const std::string title = name + "/" + std::to_string(n);
        auto* registered =
            benchmark::RegisterBenchmark(title.c_str(), check, input(n))->Unit(benchmark::kMillisecond);
        if (repetitions == 1)
            return title;
        // Repeated runs are named after their count.
        registered->Repetitions(repetitions);
        return title + "/repeats:" + std::to_string(repetitions);
    };
    const std::string small = add(size);
    return {name + ", ten times as long", {{add(10 * size), small}}, goal};
}

} // namespace

int main(int argc, char** argv)
{
    constexpr double nearlyLinear = 13;
    constexpr double quadratic = 100;
    // What a check assumes of names, and the tables of names, grow as they are looked up.
    constexpr double nLogN = 15;
    const Ratio scripts{"Scripts of ten times the definitions that each use the one before",
                        {{"runScript/numbers/10000", "runScript/numbers/1000"},
                         {"runScript/functions/10000", "runScript/functions/1000"}},
                        nLogN};
    return runBenchmarks(argc, argv,
                         {scripts, growth("numbers", numbers, 10'000, nearlyLinear),
                          growth("unknown names", unknownNames, 1'000, nLogN, 3),
                          growth("formulas of unknowns", formulasOfUnknowns, 1'000, nLogN, 3),
                          growth("formulas of several readings", formulasOfSeveralReadings, 1'000, nLogN, 3),
                          growth("formulas of many readings", formulasOfManyReadings, 1'000, nLogN, 3),
                          growth("sum of unknowns", sumOfUnknowns, 1'000, nLogN, 3),
                          growth("long product of unknowns", longProductOfUnknowns, 1'000, nLogN, 3),
                          growth("sum of products", sumOfProducts, 1'000, nLogN, 3),
                          growth("nested lists", nestedLists, 30, quadratic),
                          growth("negated unknowns", negatedUnknowns, 26, quadratic),
                          growth("product of unknowns", productOfUnknowns, 20, quadratic),
                          growth("matrix of formulas", matrixOfFormulas, 4, quadratic)});
}
