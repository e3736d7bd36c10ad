#include "kinds/abstractplanecurve.h"
#include "kinds/coordinates.h"

#include <QCoreApplication>
#include <QDebug>

using namespace Norvane;

namespace {

constexpr int maxResolution = 1'000'000;
/// How often the gap across a jump is halved.
constexpr int jumpRefinements = 5;

/// The graph of a function of one number, with the parameter along the first coordinate.
class FunctionCartesian : public AbstractPlaneCurve
{
public:
    FunctionCartesian(const PlotKind& kind, const Expression& lambda,
                      const QSharedPointer<Variables>& variables)
        : AbstractPlaneCurve(kind, lambda, variables)
    {
        initDerivative();
    }

    QLineF tangent(const QPointF& point) override
    {
        const double slope = symbolicSlope(point.x());
        return slopeToLine(slope != 0 ? slope : numericSlope(point.x()));
    }

protected:
    void sampleRange(Range span);
    /// The value for a read-out. Unlike a sample, it counts as an error if it is no number.
    double reportedValueAt(double parameter);

private:
    bool endsInJump(Cn::Format format);
    void refineJump();

    void initDerivative();
    double symbolicSlope(double parameter);
    double numericSlope(double parameter) const;

    /// Empty if the function has none.
    Expression m_derivative;
    /// A view asks for the tangent with every repaint, so only the first failure is logged.
    bool m_hasLoggedSlopeError = false;
};

void FunctionCartesian::sampleRange(Range span)
{
    if (!span.isProper() || resolution() < 1)
        return;

    const int steps = std::min(resolution(), maxResolution);
    const double step = span.length() / steps;
    m_points.reserve(steps);
    bool jumped = false;
    bool wasDefined = true;
    sweep({span.min, span.max - step}, step, [&](double parameter) {
        const Expression result = resultAt(parameter);
        const Cn value = numberIn(result.tree());
        const int index = m_points.size();
        const bool cornered = addPoint({parameter, value.value()});

        // The sample after a jump is not tested, since the jump itself would look like a turn.
        jumped = cornered && !jumped && endsInJump(value.format());
        // The 0 that stands for a failed sample, such as 1/x right on its pole, is no part of the curve.
        if (result.isReal() != wasDefined && index > 0 && index < m_points.size())
            jumped = true;
        if (jumped)
            m_jumps.append(index);
        wasDefined = result.isReal();
    });
}

/// Whether the function is broken before the last point. A break at a pole is also narrowed.
bool FunctionCartesian::endsInJump(Cn::Format format)
{
    const auto heightFromEnd = [this](int count) { return m_points.at(m_points.size() - count).y(); };

    // Whole numbers cannot change gradually.
    if (format != Cn::Real && heightFromEnd(2) != heightFromEnd(1))
        return true;
    if (m_points.size() < 4 || !isJump(heightFromEnd(3), heightFromEnd(2), heightFromEnd(1)))
        return false;
    refineJump();
    return true;
}

void FunctionCartesian::refineJump()
{
    QPointF& left = m_points[m_points.size() - 2];
    QPointF& right = m_points.last();
    for (int round = 0; round < jumpRefinements; ++round) {
        const double middle = left.x() + (right.x() - left.x()) / 2;
        const double value = valueAt(middle);
        QPointF& nearer = std::abs(right.y() - value) > std::abs(left.y() - value) ? left : right;
        nearer = {middle, value};
    }
}

double FunctionCartesian::reportedValueAt(double parameter)
{
    const Expression result = resultAt(parameter);
    if (!result.isReal())
        addError(QCoreApplication::tr("We can only draw Real results."));
    return numberIn(result.tree()).value();
}

// Slopes are worked out by analyzers of their own, whose failures do not make the plot incorrect.

void FunctionCartesian::initDerivative()
{
    if (!isCorrect())
        return;

    Analyzer scratch(analyzer().variables());
    scratch.setExpression(analyzer().expression());
    Expression derivative = scratch.derivative(parameters().first());
    if (scratch.isCorrect() && derivative.isCorrect())
        m_derivative = std::move(derivative);
}

double FunctionCartesian::symbolicSlope(double parameter)
{
    if (!m_derivative.tree())
        return 0;

    Cn argument(parameter);
    Analyzer scratch(analyzer().variables());
    scratch.setExpression(m_derivative);
    scratch.setStack({&argument});
    const Expression slope = scratch.isCorrect() ? scratch.calculateLambda() : Expression();
    if (!scratch.isCorrect()) {
        if (!std::exchange(m_hasLoggedSlopeError, true))
            qDebug() << "Derivative error: " << scratch.errors();
        return 0;
    }
    return numberIn(slope.tree()).value();
}

double FunctionCartesian::numericSlope(double parameter) const
{
    Cn argument(parameter);
    Analyzer scratch(analyzer().variables());
    scratch.setExpression(analyzer().expression());
    return scratch.derivative(QVector<Object*>{&argument});
}

/// y = f(x)
class FunctionY final : public FunctionCartesian
{
public:
    using FunctionCartesian::FunctionCartesian;

    QPair<QPointF, QString> image(const QPointF& point) override
    {
        const double x = point.x();
        if (hasInterval(0)) {
            const Range domain = range(0, {});
            if (!(domain.min < x && x < domain.max))
                return {};
        }
        const double y = reportedValueAt(x);
        return {{x, y}, QStringLiteral("x=%1 y=%2").arg(x, 3, 'f', 2).arg(y, 3, 'f', 2)};
    }

private:
    void sample(const QRectF& viewport) override { sampleRange(range(0, horizontalRange(viewport))); }
};

/// x = f(y)
class FunctionX final : public FunctionCartesian
{
public:
    using FunctionCartesian::FunctionCartesian;

    QPair<QPointF, QString> image(const QPointF& point) override
    {
        const double x = reportedValueAt(point.y());
        return {{x, point.y()}, QCoreApplication::tr("x=%1 y=%2").arg(x).arg(point.y())};
    }

    QLineF tangent(const QPointF& point) override
    {
        return mirrorLine(FunctionCartesian::tangent(point.transposed()));
    }

private:
    void sample(const QRectF& viewport) override
    {
        sampleRange(range(0, verticalRange(viewport)));
        for (QPointF& point : m_points)
            point = point.transposed();
    }
};

// clang-format off
[[maybe_unused]] const bool registered[] = {
    PlotKindRegistry::registerKind<FunctionY>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Plane Curve F(y)"),
        "newfunction", Cartesian, "x", 1, {"x", "x*x", "x+4"}}),
    PlotKindRegistry::registerKind<FunctionX>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Plane Curve F(x)"),
        "newfunction", Cartesian, "y", 1, {"y", "y*y", "y+4"}}),
};
// clang-format on

} // namespace
