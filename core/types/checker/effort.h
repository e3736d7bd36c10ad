#pragma once

#include <QString>

namespace Norvane {

/// Counts the work of one type check, so that no input can make it run long, fill the memory or overflow
/// the stack. A step is about one look at one node of a type.
class Effort
{
public:
    /// What it costs to make a node of a type, which takes memory as well as time.
    static constexpr int stepsToBuild = 3;

    /// Every node of the expression earns some steps, so that mere length is never held against it.
    void earn() { m_steps -= stepsPerNode; }

    /// Counts steps taken @p depth levels down in a type. False once the check has been given up.
    bool spend(int steps, int depth = 0);

    /// Whether so much has been spent that the check should make do with fewer readings.
    bool isStrained() const { return m_steps > comfortableSteps; }

    /// The first @p reason is the one that is kept.
    void giveUp(const QString& reason);
    void giveUpAsTooComplex();
    bool hasGivenUp() const { return !m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }

private:
    static constexpr qint64 stepsPerNode = 600;
    static constexpr qint64 comfortableSteps = 300'000;
    static constexpr qint64 maxSteps = 15'000'000;

    qint64 m_steps = 0;
    QString m_reason;
};

} // namespace Norvane
