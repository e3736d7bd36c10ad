#include "ratios.h"

#include <norvane/expression.h>
#include <norvane/expressionstream.h>

#include <QTextStream>

using namespace Norvane;

namespace {

QString listOfNumbers(int64_t count, const char* separator)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(QString::number(i % 1000 * 0.25));
    return "list { " + numbers.join(separator) + " }";
}

void readAndPrint(benchmark::State& state)
{
    const QString text = listOfNumbers(state.range(0), ", ");
    for (auto _ : state) {
        if (Expression(text).toString() != text)
            state.SkipWithError("The list did not read back");
    }
}
// The best of three runs: the large list runs only a few times in each, and the machine's other work
// weighs on so few.
BENCHMARK(readAndPrint)->Arg(10'000)->Arg(100'000)->Repetitions(3)->Unit(benchmark::kMillisecond);

void readStatementOfManyLines(benchmark::State& state)
{
    QString script = listOfNumbers(state.range(0), ",\n");
    for (auto _ : state) {
        QTextStream text(&script, QIODevice::ReadOnly);
        if (!ExpressionStream(&text).next().isList())
            state.SkipWithError("The list was not read");
    }
}
BENCHMARK(readStatementOfManyLines)->Arg(10'000)->Arg(100'000)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(
        argc, argv,
        {{"Reading and printing ten times the numbers",
          {{"readAndPrint/100000/repeats:3", "readAndPrint/10000/repeats:3"}},
          13},
         {"Reading a statement of ten times the lines",
          {{"readStatementOfManyLines/100000/repeats:3", "readStatementOfManyLines/10000/repeats:3"}},
          13}});
}
