/*
 * Adds up steps and turns an exceeded limit into a reason, whose presence alone marks the check as
 * given up.
 */
#include "types/checker/effort.h"

#include <norvane/sizelimits.h>

#include <QCoreApplication>

namespace Norvane {

bool Effort::spend(int steps, int depth)
{
    m_steps += steps;
    // Exactly maxSteps steps, or a depth equal to Limits::nesting, still passes.
    if (m_steps > maxSteps || depth > Limits::nesting)
        giveUpAsTooComplex();
    return !hasGivenUp();
}

void Effort::giveUp(const QString& reason)
{
    if (!hasGivenUp())
        m_reason = reason;
}

void Effort::giveUpAsTooComplex()
{
    if (!hasGivenUp())
        m_reason = QCoreApplication::tr("The type of the expression is too complex");
}

} // namespace Norvane
