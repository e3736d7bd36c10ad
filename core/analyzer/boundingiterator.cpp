/*
 * Lends stack slots to the variables of a bounded operation and steps them through their values.
 * initializeBVars() calculates the domain or the limits, then builds an iterator over elements or
 * over a range of numbers. The base class adds the slots on construction, next() changes what they
 * point to, and the destructor cuts the frame back. Iterators that share a stack must therefore
 * end in the reverse order of their creation.
 */
#include "analyzer/boundingiterator.h"

#include "analyzer/analyzerprivate.h"

#include <QCoreApplication>

#include <cmath>

namespace Norvane {

namespace {

/// How many of lower, lower+1, lower+2 and so on do not exceed @p upper. Nothing if a limit is not finite, or
/// so large that adding 1 is lost in rounding.
std::optional<qint64> rangeSize(double lower, double upper)
{
    // From 2^53 on, a double plus 1 can round back to itself. Limits within this bound also keep
    // the count at or below 2^54 + 1, which fits a qint64.
    constexpr double lastExactWhole = 0x1p53;
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return std::nullopt;
    // Equal limits are settled before the size test, so a range from 1e300 to 1e300 still has one
    // value.
    if (upper <= lower)
        return upper == lower ? 1 : 0;
    if (lower < -lastExactWhole || upper > lastExactWhole)
        return std::nullopt;

    // The difference is rounded otherwise than the values are, so it may be off by one step.
    double steps = std::floor(upper - lower);
    // Tests the same sum that valueAt() forms, so the last position cannot pass the upper limit.
    // From 0.5 to 3 the floor gives 2 steps; 3.5 is too much and 2.5 fits, so there are 3 values.
    if (lower + (steps + 1) <= upper)
        ++steps;
    else if (lower + steps > upper)
        --steps;
    return static_cast<qint64>(steps) + 1;
}

class RangeBoundingIterator final : public BoundingIterator
{
public:
    RangeBoundingIterator(ValueStack& stack, int variables, double lower, qint64 count)
        : BoundingIterator(stack, variables, count)
        , m_lower(lower)
        , m_values(static_cast<size_t>(variables))
    {
        // The base constructor cannot do this, because valueAt() is still pure virtual there and
        // m_values does not exist yet.
        rewind();
    }

private:
    const Object* valueAt(size_t variable, qint64 position) override
    {
        // Computed from the position instead of adding 1 each time, so rounding errors do not
        // build up. The slot points into m_values, which must not grow after construction.
        m_values[variable].setValue(m_lower + static_cast<double>(position));
        return &m_values[variable];
    }

    double m_lower;
    std::vector<Cn> m_values;
};

/// Runs over the entries of a vector, the elements of a list, or the rows of a matrix as vectors.
class TypeBoundingIterator final : public BoundingIterator
{
public:
    // The base is initialized before the members, so the size is read before the domain is moved
    // away.
    TypeBoundingIterator(ValueStack& stack, Run& run, int variables, std::unique_ptr<Composite> domain)
        : BoundingIterator(stack, variables, domain->size())
        , m_domain(std::move(domain))
        , m_hold(run, Run::Hold::Values)
    {
        // A matrix of 2 rows and 3 columns becomes a list of two vectors with three entries each.
        // The assignment at the end destroys the matrix, so its rows are copied first.
        if (const Matrix* matrix = objectCast<Matrix>(m_domain.get())) {
            auto rows = std::make_unique<List>();
            for (int i = 0; i < matrix->rowCount(); ++i)
                rows->appendBranch(new Vector(*matrix->row(i)));
            m_domain = std::move(rows);
        }
        // Added after the conversion, so that what is held is the value the iterator really keeps.
        m_hold.add(m_domain.get());
        rewind();
    }

private:
    // All variables draw on the same elements, borrowed from the domain, so the variable's index
    // does not matter.
    const Object* valueAt(size_t, qint64 position) override
    {
        return m_domain->at(static_cast<int>(position));
    }

    std::unique_ptr<Composite> m_domain;
    Run::Hold m_hold;
};

} // namespace

BoundingIterator::BoundingIterator(ValueStack& stack, int variables, qint64 count)
    : m_stack(stack)
    , m_base(stack.frameSize())
    , m_count(count)
    , m_positions(static_cast<size_t>(variables))
{
    stack.resizeFrame(m_base + variables);
}

BoundingIterator::~BoundingIterator()
{
    m_stack.resizeFrame(m_base);
}

void BoundingIterator::rewind()
{
    for (size_t variable = 0; variable < m_positions.size(); ++variable)
        moveTo(variable, 0);
}

// With two variables of 3 values, positions (0, 2) become (1, 0): the last wraps and carries to
// the one before. From (2, 2) both wrap to (0, 0) and the result is false. The wrap is found by
// equality, which is why the count must be at least 1.
bool BoundingIterator::next()
{
    for (size_t variable = m_positions.size(); variable-- > 0;) {
        const qint64 position = m_positions[variable] + 1;
        const bool wraps = position == m_count;
        moveTo(variable, wraps ? 0 : position);
        if (!wraps)
            return true;
    }
    return false;
}

void BoundingIterator::moveTo(size_t variable, qint64 position)
{
    m_positions[variable] = position;
    m_stack.setSlot(m_base + static_cast<int>(variable), valueAt(variable, position));
}

/// The limits and the domain are calculated before the variables' slots exist, so they cannot see them.
std::unique_ptr<BoundingIterator> AnalyzerPrivate::initializeBVars(const Apply* apply)
{
    if (apply->domain())
        return initBVarsContainer(apply, ObjectPtr(calc(apply->domain()).release()));

    // The upper limit is held while the lower one is calculated. A missing limit becomes no value,
    // which checkedRangeSize() reports.
    const Value upper = apply->upperLimit() ? calc(apply->upperLimit()) : Value::none();
    const Value lower = apply->lowerLimit() ? calcBeside(upper, apply->lowerLimit()) : Value::none();
    return initBVarsRange(apply, lower.get(), upper.get());
}

std::unique_ptr<BoundingIterator> AnalyzerPrivate::initBVarsContainer(const Apply* apply, ObjectPtr domain)
{
    if (!isSequence(domain.get())) {
        m_run.fail(QCoreApplication::tr("Type not supported for bounding."));
        return nullptr;
    }
    auto elements = ownedAs<Composite>(std::move(domain));
    // An empty domain is no failure: a sum over it stays 0 and a forall stays true.
    if (elements->isEmpty())
        return nullptr;
    return std::make_unique<TypeBoundingIterator>(m_stack, m_run, apply->boundVariables().size(),
                                                  std::move(elements));
}

std::unique_ptr<BoundingIterator> AnalyzerPrivate::initBVarsRange(const Apply* apply, const Object* lower,
                                                                  const Object* upper)
{
    const Cn* from = objectCast<Cn>(lower);
    const std::optional<qint64> count = checkedRangeSize(from, objectCast<Cn>(upper));
    if (!count)
        return nullptr;
    // A count exists only if both limits are numbers, so the lower one is not null here. Its value
    // is copied, since the limits end with initializeBVars().
    return std::make_unique<RangeBoundingIterator>(m_stack, apply->boundVariables().size(), from->value(),
                                                   *count);
}

/// Nothing, and a failure, unless both limits are there and the range has values.
std::optional<qint64> AnalyzerPrivate::checkedRangeSize(const Cn* lower, const Cn* upper)
{
    const std::optional<qint64> count =
        lower && upper ? rangeSize(lower->value(), upper->value()) : std::nullopt;
    // A limit can fail and still leave a number, as a piecewise function without a matching piece
    // leaves 0, so the number alone does not prove that the limit is usable.
    if (!count || m_run.hasFailed())
        m_run.fail(QCoreApplication::tr("Incorrect uplimit or downlimit."));
    else if (*count == 0)
        m_run.fail(QCoreApplication::tr("The downlimit is greater than the uplimit"));
    else
        return count;
    return std::nullopt;
}

} // namespace Norvane
