#pragma once

#include <norvane/object.h>
#include <norvane/sizelimits.h>

#include <QStringList>

namespace Norvane {

/// Keeps the books on one calculation, evaluation or simplification: what has failed, and how much of the
/// call stack and of the memory is in use.
///
/// After an ordinary failure the work goes on with a None. A run that exceeds a limit is aborted instead:
/// every step then gives up at once, and nothing more is reported.
class Run
{
public:
    class Level;
    class Hold;
    class Attempt;

    enum class Repeats { Report, Drop };

    explicit Run(QStringList& errors)
        : m_errors(errors)
    {
    }

    /// Starts afresh. The messages of earlier runs stay in the list, but no longer count as failures.
    void begin(Repeats repeats = Repeats::Report)
    {
        m_repeats = repeats;
        m_failures = 0;
        m_aborted = false;
    }

    void fail(const QString& message);
    void abort(const QString& message);
    /// Aborts if @p tree has more levels than any tree may have.
    void checkNesting(const Object* tree);

    int failures() const { return m_failures; }
    bool hasFailed() const { return m_failures > 0; }
    bool isAborted() const { return m_aborted; }

private:
    void abortRecursion();

    QStringList& m_errors;
    Repeats m_repeats = Repeats::Report;
    int m_failures = 0;
    bool m_aborted = false;
    int m_levels = 0;
    qint64 m_heldNodes = 0;
};

/// Counts one level of recursion while it lives, and aborts the run if that is one too many.
class Run::Level
{
public:
    explicit Level(Run& run)
        : m_run(run)
    {
        if (Q_UNLIKELY(++run.m_levels > Limits::recursion))
            run.abortRecursion();
    }
    ~Level() { --m_run.m_levels; }
    Q_DISABLE_COPY(Level)

private:
    Run& m_run;
};

/// Counts, while it lives, the trees that a step keeps while it works on others. All the holds of a run share
/// one budget, so a recursion cannot pile up what no single step could.
class Run::Hold
{
public:
    enum Kind { Values, Formulas };

    Hold(Run& run, Kind kind)
        : m_run(run)
        , m_kind(kind)
    {
    }
    ~Hold() { m_run.m_heldNodes -= m_nodes; }
    Q_DISABLE_COPY(Hold)

    /// Counts @p copies of @p tree. False if the run is aborted, by this or earlier.
    bool add(const Object* tree, qint64 copies = 1);

private:
    Run& m_run;
    Kind m_kind;
    qint64 m_nodes = 0;
};

/// Work on a branch that a calculation may never reach, so that its failure must not count.
class Run::Attempt
{
public:
    explicit Attempt(Run& run)
        : m_run(run)
        , m_failures(run.m_failures)
        , m_messages(run.m_errors.size())
    {
    }

    /// Forgets the failures since construction, and tells whether there were any. An abort stands.
    bool withdrawFailures();

private:
    Run& m_run;
    int m_failures;
    int m_messages;
};

} // namespace Norvane
