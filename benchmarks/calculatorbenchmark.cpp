// The QML calculator's call of a stored function costs what the call reaches, whatever else the table holds.

#include "ratios.h"

#include <norvane/list.h>
#include <norvane/variables.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

using namespace Norvane;

namespace {

/// A call with an argument written as text, beside a list of so many numbers that it does not use.
void callBesideAList(benchmark::State& state)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(QML_FOLDER));
    QQmlComponent component(&engine);
    component.setData("import org.norvane 1.1\nNorvane {}", QUrl());
    const std::unique_ptr<QObject> calculator(component.create());
    if (!calculator) {
        state.SkipWithError("The calculator could not be made");
        return;
    }

    auto* numbers = new List;
    for (int i = 0; i < state.range(0); ++i)
        numbers->appendBranch(new Cn(double(i)));
    const auto table = calculator->property("variables").value<QSharedPointer<Variables>>();
    table->modify(QStringLiteral("numbers"), Expression(numbers));
    table->modify(QStringLiteral("f"), Expression(QStringLiteral("x->x+1")));

    const QVariantList arguments{QStringLiteral("2*3")};
    for ([[maybe_unused]] auto _ : state) {
        QVariant result;
        QMetaObject::invokeMethod(calculator.get(), "executeFunc", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QString, QStringLiteral("f")), Q_ARG(QVariantList, arguments));
        if (!result.value<QObject*>()) {
            state.SkipWithError("The call failed");
            break;
        }
        delete result.value<QObject*>();
    }
}
BENCHMARK(callBesideAList)->Arg(40'000)->Arg(400'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv,
                         {{"A call beside a list ten times as long",
                           {{"callBesideAList/400000", "callBesideAList/40000"}},
                           2}});
}
