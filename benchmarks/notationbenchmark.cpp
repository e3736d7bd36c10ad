#include "ratios.h"

#include <norvane/expression.h>
#include <norvane/expressionstream.h>

#include <norvane/list.h>

#include <QFile>
#include <QTextStream>

#include <functional>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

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

/// A line of /proc/self/status in bytes, such as VmRSS or VmHWM.
qint64 memoryStatus(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

/// How much the memory of a process grows at most while it does @p work, measured in a process of its own.
qint64 peakGrowth(const std::function<void()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        // What is free goes back to the system, so that the work cannot take it unseen; and the peak starts
        // afresh from what the process holds then.
        malloc_trim(0);
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
            _exit(1);
        clearRefs.close();
        const qint64 before = memoryStatus("VmRSS:");
        work();
        const qint64 growth = memoryStatus("VmHWM:") - before;
        const bool written = write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        _exit(written ? 0 : 1);
    }
    qint64 growth = 0;
    const bool read = ::read(pipeEnds[0], &growth, sizeof growth) == sizeof growth;
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return read ? growth : 0;
}

constexpr int64_t millionNumbers = 1'000'000;

/// The peak memory of reading a list of a million numbers, as a counter that the ratios compare.
void memoryOfReading(benchmark::State& state)
{
    const QString text = listOfNumbers(millionNumbers, ", ");
    for (auto _ : state) {
        state.counters["peakBytes"] = double(peakGrowth([&] {
            if (!Expression(text).isList())
                _exit(1);
        }));
    }
}
BENCHMARK(memoryOfReading)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The memory of the list that the reading makes, built directly.
void memoryOfTheList(benchmark::State& state)
{
    for (auto _ : state) {
        state.counters["peakBytes"] = double(peakGrowth([] {
            auto* numbers = new List;
            for (int i = 0; i < millionNumbers; ++i)
                numbers->appendBranch(new Cn(i % 1000 * 0.25));
            const Expression list(numbers);
            benchmark::DoNotOptimize(list.tree());
        }));
    }
}
BENCHMARK(memoryOfTheList)->Iterations(1)->Unit(benchmark::kMillisecond);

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
          13},
         {"The peak memory of reading a list of a million numbers, against the list",
          {{"memoryOfReading/iterations:1", "memoryOfTheList/iterations:1"}},
          6}});
}
