#pragma once

#include "tree/nodes/nodes.h"

class QXmlStreamReader;

namespace Norvane {

/// Builds a tree from content MathML. Whatever it gives is well formed: every node has the children that
/// its kind calls for, and stands where its kind may stand. The text is read as it goes, into the tree alone:
/// a long list takes little more memory than the list itself.
class MathMLContentReader
{
public:
    /// Null on failure. Some errors do not stop the reading, so there may be errors() beside a tree.
    ObjectPtr read(const QString& text);

    const QStringList& errors() const { return m_errors; }

private:
    struct Leaf;

    ObjectPtr branch(QXmlStreamReader& xml);
    ObjectPtr leaf(const Leaf& element, Object::ObjectType type);

    /// @p parent is null for the root.
    bool canStandIn(const Composite* parent, const Object* child);
    bool canAdd(const Composite* parent, const Object* child);
    bool canAddBoundVariable(const Composite* parent, const Container* bvar);
    bool canAddRow(const Matrix* matrix, const Object* child);
    bool canAddPiece(const Container* piecewise, const Object* child);

    bool check(const Composite* node);
    bool check(const Container* container);
    bool check(const Apply* apply);
    bool checkParameterCount(const Apply* apply);
    void checkBounding(const Apply* apply);

    /// Records @p message and gives false.
    bool refuse(const QString& message);

    QStringList m_errors;
};

} // namespace Norvane
