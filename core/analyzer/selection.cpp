// Selections by index, which take their entry from where the container stands: copying a large vector or
// matrix to read one entry of it would cost as much as the container.

#include "analyzer/analyzerprivate.h"

#include <algorithm>
#include <cmath>

namespace Norvane {

namespace {

/// The selection `index[container]` that @p object is, or null.
const Apply* asSelection(const Object* object)
{
    const Apply* apply = objectCast<Apply>(object);
    return apply && apply->operatorType() == Operator::selector && apply->size() == 2 ? apply : nullptr;
}

/// The entry of @p container at @p index, borrowed; a row for a matrix. Null if the index is out of range, or
/// if either is not what a selection takes; the operations then tell why.
const Object* entryAt(const Value& index, const Object* container)
{
    const Cn* number = objectCast<Cn>(index.get());
    const Composite* entries = objectCast<Composite>(container);
    if (!number || !entries)
        return nullptr;
    const double position = std::floor(number->value());
    if (!(position >= 1 && position <= entries->size()))
        return nullptr;
    const int offset = static_cast<int>(position) - 1;
    if (const Matrix* matrix = objectCast<Matrix>(entries))
        return matrix->row(offset);
    const bool isSequence = objectCast<Vector>(entries) || objectCast<List>(entries);
    return isSequence ? entries->at(offset) : nullptr;
}

/// Whether @p tree is a value already, which calc() would only copy.
bool isCalculated(const Object* tree)
{
    if (objectCast<Cn>(tree))
        return true;
    const bool isSequence = objectCast<Vector>(tree) || objectCast<List>(tree) || objectCast<Matrix>(tree);
    if (!isSequence)
        return false;
    const auto* sequence = static_cast<const Composite*>(tree);
    return std::all_of(sequence->begin(), sequence->end(), isCalculated);
}

/// A row selected from a matrix is a vector.
Q_NEVER_INLINE ObjectPtr selectedRow(const MatrixRow& row)
{
    return std::make_unique<Vector>(row);
}

} // namespace

bool AnalyzerPrivate::isSelection(const Object* object)
{
    return asSelection(object) != nullptr;
}

Value AnalyzerPrivate::calcSelection(const Apply* selection)
{
    Value owned;
    const Object* entry = entryInPlace(selection, owned);
    if (!entry || entry == owned.get())
        return owned;
    if (const MatrixRow* row = objectCast<MatrixRow>(entry))
        return Value(selectedRow(*row));
    return Value(ObjectPtr(entry->copy()));
}

/// The entry that @p selection picks, borrowed where it can be. Whatever had to be calculated for it is kept
/// in @p owned; on failure that is the None, and the result is null.
const Object* AnalyzerPrivate::entryInPlace(const Apply* selection, Value& owned)
{
    const Run::Level level(m_run);
    Value index = calc(selection->at(0));
    if (index.isNone()) {
        owned = std::move(index);
        return nullptr;
    }
    Value calculated;
    const Object* container = valueInPlace(selection->at(1), calculated);
    if (!container) {
        owned = std::move(calculated);
        return nullptr;
    }
    if (const Object* entry = entryAt(index, container)) {
        owned = std::move(calculated);
        return entry;
    }

    // The operations give the message, and they take a row as a vector.
    const MatrixRow* row = objectCast<MatrixRow>(container);
    const Vector rowAsVector = row ? Vector(*row) : Vector(0);
    combineObjects(Operator::selector, index, row ? &rowAsVector : container);
    owned = std::move(index);
    return owned.isNone() ? nullptr : owned.get();
}

/// What @p object stands for: borrowed if it is a number in the tree, a bound variable, a stored name or an
/// entry of one of these, and otherwise calculated into @p owned. Null on failure, with the None in @p owned.
const Object* AnalyzerPrivate::valueInPlace(const Object* object, Value& owned)
{
    if (objectCast<Cn>(object))
        return object;
    const Ci* identifier = objectCast<Ci>(object);
    if (identifier && identifier->depth() >= 0 && m_stack.slot(identifier->depth()))
        return m_stack.slot(identifier->depth());
    if (const Apply* selection = asSelection(object))
        return entryInPlace(selection, owned);
    if (identifier && identifier->depth() < 0 && m_variables->contains(identifier->name()))
        return storedValue(identifier, owned);
    owned = calc(object);
    return owned.isNone() ? nullptr : owned.get();
}

/// The value of a stored name: the stored tree itself if it holds nothing to calculate, or else its value,
/// which is kept for as long as the table does not change.
const Object* AnalyzerPrivate::storedValue(const Ci* identifier, Value& owned)
{
    const quint64 revision = m_variables->revision();
    if (m_storedValues.table != m_variables.data() || m_storedValues.revision != revision)
        m_storedValues = {m_variables.data(), revision, {}, {}};
    const QString& name = identifier->name();
    if (const Object* known = m_storedValues.values.value(name))
        return known;

    const Object* stored = m_variables->value(name);
    if (isCalculated(stored)) {
        m_storedValues.values.insert(name, stored);
        return stored;
    }
    owned = calcVariable(identifier);
    // A value that changed the table as it was worked out, such as a declaration, is not kept.
    if (owned.isNone() || owned.isNumber() || m_variables->revision() != revision)
        return owned.isNone() ? nullptr : owned.get();
    m_storedValues.calculated.emplace_back(owned.release());
    m_storedValues.values.insert(name, m_storedValues.calculated.back().get());
    return m_storedValues.calculated.back().get();
}

} // namespace Norvane
