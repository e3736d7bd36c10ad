#include "kinds/abstractplanecurve.h"
#include "kinds/coordinates.h"

#include <QCoreApplication>
#include <QDebug>

using namespace Norvane;

namespace {

constexpr int maxResolution = 1'000'000;
/// How often the gap across a jump, or to where the function has no value, is halved.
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
    /// The value for a read-out, noValue where the function has no real value. Unlike a sample, it counts as
    /// an error if it is no number.
    double reportedValueAt(double parameter);

private:
    bool breakAtJump(Cn::Format format);
    void narrowJump();
    std::optional<QPointF> edgeOfDomain(double defined, double undefined);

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
    double previous = span.min;
    sweep({span.min, span.max - step}, step, [&](double parameter) {
        const std::optional<Cn> value = definedValueAt(parameter);
        // Where the function has no value nothing is drawn, and the pieces beside reach as close as they can.
        const bool isDefined = value.has_value();
        const std::optional<QPointF> edge =
            isDefined == wasDefined || parameter == span.min
                ? std::nullopt
                : edgeOfDomain(isDefined ? parameter : previous, isDefined ? previous : parameter);
        if (isDefined && !wasDefined)
            breakCurve();
        if (edge)
            addPoint(*edge);
        wasDefined = isDefined;
        previous = parameter;
        if (!isDefined)
            return;

        const bool cornered = addPoint({parameter, value->value()});
        // The sample after a jump is not tested, since the jump itself would look like a turn.
        jumped = cornered && !jumped && breakAtJump(value->format());
    });
}

/// Breaks the curve before the last point if the function jumps there. A jump at a pole is also narrowed.
bool FunctionCartesian::breakAtJump(Cn::Format format)
{
    const auto heightFromEnd = [this](int count) { return m_points.at(m_points.size() - count).y(); };

    // Whole numbers cannot change gradually.
    if (format != Cn::Real && heightFromEnd(2) != heightFromEnd(1)) {
        m_jumps.append(m_points.size() - 1);
        return true;
    }
    if (m_points.size() - pieceStart() < 4 || !isJump(heightFromEnd(3), heightFromEnd(2), heightFromEnd(1)))
        return false;
    narrowJump();
    return true;
}

/// Puts points on either side of the jump between the last two, closer to it. The samples stay, so that no
/// part of the curve is cut off.
void FunctionCartesian::narrowJump()
{
    const QPointF after = m_points.takeLast();
    const QPointF before = m_points.last();
    QPointF left = before;
    QPointF right = after;
    for (int round = 0; round < jumpRefinements; ++round) {
        const double middle = left.x() + (right.x() - left.x()) / 2;
        const std::optional<Cn> value = definedValueAt(middle);
        if (!value)
            break; // The curve is broken there all the same.
        QPointF& nearer =
            std::abs(right.y() - value->value()) > std::abs(left.y() - value->value()) ? left : right;
        nearer = {middle, value->value()};
    }

    if (left != before)
        m_points.append(left);
    m_jumps.append(m_points.size());
    if (right != after)
        m_points.append(right);
    m_points.append(after);
}

/// The point closest to @p undefined, where the function has no value, that halving the way from
/// @p defined finds; nothing if there is none.
std::optional<QPointF> FunctionCartesian::edgeOfDomain(double defined, double undefined)
{
    std::optional<QPointF> edge;
    for (int round = 0; round < jumpRefinements; ++round) {
        const double middle = defined + (undefined - defined) / 2;
        if (const std::optional<Cn> value = definedValueAt(middle)) {
            edge = QPointF(middle, value->value());
            defined = middle;
        } else {
            undefined = middle;
        }
    }
    return edge;
}

double FunctionCartesian::reportedValueAt(double parameter)
{
    const Expression result = resultAt(parameter);
    if (!result.isReal())
        addError(QCoreApplication::tr("We can only draw Real results."));
    const std::optional<Cn> value = definedNumberIn(result.tree());
    return value ? value->value() : noValue;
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
    // No slope makes the tangent fall back on the numeric one.
    const std::optional<Cn> value = numberIn(slope.tree());
    return value ? value->value() : 0;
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
