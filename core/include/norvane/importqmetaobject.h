#pragma once

#include <norvane/export.h>

struct QMetaObject;

namespace Norvane {

class Analyzer;

/// Makes the properties of Qt classes available to expressions, in which objects travel as custom objects.
class NORVANE_CORE_EXPORT ImportQMetaObject
{
public:
    /// @p analyzer is borrowed, and must outlive every call of import().
    explicit ImportQMetaObject(Analyzer* analyzer);

    /// Adds functions to the analyzer for every property of the class, inherited ones included. A class
    /// ns::Box with the property width gives ns_Box_width(box) and, if it is writable, ns_Box_set_width(box,
    /// value), which tells whether the value was accepted: a number that the property's type cannot hold as
    /// it is, too large or not whole, is refused and the property keeps its value. ns_Box_toParent(box) gives
    /// the object, held as a QObject, the type of its superclass.
    void import(const QMetaObject& metaObject);

private:
    Analyzer* m_analyzer;
};

} // namespace Norvane
