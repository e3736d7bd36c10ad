/*
 * Records failures in the caller's message list and stops a run once a limit is passed. Each abort
 * goes through the ordinary failure path, then sets a flag that silences later reports. Holds
 * charge measured trees to a total shared by the run, and attempts roll back count and messages
 * together.
 */
#include "analyzer/run.h"

#include "tree/treeutils.h"

#include <QCoreApplication>

namespace Norvane {

namespace {

/// Room for the largest matrix, whose rows may be as many as its entries, and for what is made of it.
constexpr qint64 valueNodes = 3LL * Limits::entries;

} // namespace

void Run::fail(const QString& message)
{
    if (m_aborted)
        return;
    // Counted even when the message is dropped as a repeat, so an attempt still notices it.
    ++m_failures;
    if (m_repeats == Repeats::Report || !m_errors.contains(message))
        m_errors.append(message);
}

void Run::abort(const QString& message)
{
    // Must precede the flag, or fail() would return without reporting.
    fail(message);
    m_aborted = true;
}

void Run::checkNesting(const Object* tree)
{
    if (NorvaneUtils::measure(tree).levels > Limits::nesting)
        abort(NorvaneUtils::nestingError());
}

void Run::abortRecursion()
{
    abort(QCoreApplication::tr("The recursion is too deep"));
}

bool Run::Hold::add(const Object* tree, qint64 copies)
{
    const NorvaneUtils::TreeSize size = NorvaneUtils::measure(tree);
    // Kept per hold as well, so that the destructor gives back exactly what was added, even after
    // an abort.
    m_nodes += size.nodes * copies;
    m_run.m_heldNodes += size.nodes * copies;

    if (size.levels > Limits::nesting)
        m_run.abort(NorvaneUtils::nestingError());
    else if (m_kind == Values && m_run.m_heldNodes > valueNodes)
        m_run.abort(QCoreApplication::tr("The values are too large to calculate with"));
    else if (m_kind == Formulas && m_run.m_heldNodes > Limits::expansion)
        m_run.abort(QCoreApplication::tr("The expression is too large to write out"));
    return !m_run.m_aborted;
}

bool Run::Attempt::withdrawFailures()
{
    if (m_run.m_aborted || m_run.m_failures == m_failures)
        return false;
    m_run.m_failures = m_failures;
    m_run.m_errors.erase(m_run.m_errors.begin() + m_messages, m_run.m_errors.end());
    return true;
}

} // namespace Norvane
