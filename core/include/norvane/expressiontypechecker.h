#pragma once

#include <norvane/abstractexpressionvisitor.h>
#include <norvane/expressiontype.h>

#include <QHash>
#include <QSet>
#include <QVector>

#include <memory>

namespace Norvane {

class Composite;
class Expression;
class Inference;
class Object;
class StoredTypes;
class Variables;

/// Finds the type of an expression, its type errors and the identifiers that nothing defines.
///
/// Operators are overloaded, so an expression with unknowns can have several readings: -x is a number if x
/// is one, and a vector if x is one. Its type is then a Many, and each alternative carries what it assumes
/// of the unknowns. Where readings multiply, only the simplest are kept. An expression that is too deep or
/// too intricate to check in bounded time gets an error.
///
/// One checker serves one check: errors and the types of variables are never reset.
class NORVANE_CORE_EXPORT ExpressionTypeChecker : public AbstractExpressionVisitor
{
public:
    /// @p variables is borrowed and must outlive the checker.
    explicit ExpressionTypeChecker(Variables* variables);
    ~ExpressionTypeChecker() override;
    Q_DISABLE_COPY(ExpressionTypeChecker)

    /// Gives the names that are not in the variables table their types, as for the built-in functions.
    void initializeVars(const QMap<QString, ExpressionType>& types);
    /// Takes the types of stored values from @p types, and adds those that it finds. Borrowed; may be null.
    void useStoredTypes(StoredTypes* types);

    /// The type of @p expression; an Error if it is empty. Whether it is sound, errors() tells: a type may be
    /// found in spite of errors, and a list of elements of different types has neither a type nor errors.
    ExpressionType check(const Expression& expression);

    /// The messages in the order in which they arose; the first few dozen, if there are more.
    QStringList errors() const;
    /// Adds @p message, unless there are too many already or the check has been given up.
    void addError(const QString& message);
    /// The types given to initializeVars(), and those of the variables that the check came across.
    QMap<QString, ExpressionType> variablesTypes() const { return m_varTypes; }
    /// One entry for each use of a name that nothing defines, in the expression or in the variables it uses.
    QStringList undefinedIdentifiers() const { return m_undefinedIdentifiers; }

    /// Whether @p name is in the variables table or was given a type.
    bool isVariableDefined(const QString& name) const;
    /// The type of a defined name, with type variables that are not yet in use.
    ExpressionType typeForVar(const QString& name);
    /// The alternatives of @p type, the type of the definition of @p name, that agree with what they assume
    /// of @p name itself, as a Many. Adds an error if none does.
    ExpressionType tellTypeIdentity(const QString& name, const ExpressionType& type);
    /// The type that all @p values share. After a value that does not fit, the search starts afresh.
    ExpressionType commonType(const QList<Object*>& values);
    /// What it takes for @p node to be of the given type. Adds an error if it cannot be.
    ExpressionType::Assumptions typeIs(const Object* node, const ExpressionType& type);
    /// Whether a value of type @p found may stand for a @p target; merges what that takes into @p
    /// assumptions.
    static bool inferType(const ExpressionType& found, const ExpressionType& target,
                          ExpressionType::Assumptions* assumptions);
    /// The type of @p op applied to @p parameters from left to right.
    ExpressionType solve(const Operator* op, const QVector<Object*>& parameters);
    /// Those of the one-operand signatures @p options that accept @p param, narrowed to it. What they assume
    /// is found on their results.
    QList<ExpressionType> computePairs(const QList<ExpressionType>& options, const ExpressionType& param);

    QVariant visit(const None* none) override;
    QVariant visit(const Operator* op) override;
    QVariant visit(const Ci* identifier) override;
    QVariant visit(const Cn* number) override;
    QVariant visit(const Container* container) override;
    QVariant visit(const Vector* vector) override;
    QVariant visit(const List* list) override;
    QVariant visit(const Apply* apply) override;
    QVariant visit(const CustomObject* object) override;
    QVariant visit(const Matrix* matrix) override;
    QVariant visit(const MatrixRow* row) override;
    QVariant result() const override { return {}; }

private:
    using Readings = QList<ExpressionType>;
    /// The names that the enclosing lambdas and bounded operations bind. One whose type is known beforehand
    /// maps to that type, any other to an Any.
    using BoundTypes = QMap<QString, ExpressionType>;
    class Binding;
    /// The check of one stored value, while it goes on.
    struct Recording
    {
        QString name;
        /// The names whose values it read, present or not.
        QSet<QString> reads;
        /// Whether it met a name that nothing defines.
        bool metUndefined = false;
        /// Whether it met a definition that was being typed around it, so that its type holds only there.
        bool isContextual = false;
    };

    bool takesErrors() const;
    QString quote(const Object* node) const;
    Readings malformed();
    void descend(const Object* node);
    Readings readingsOf(const Object* node);
    QVariant found(const Readings& readings);
    Readings narrowed(const Object* node, const Readings& readings, const ExpressionType& type);

    Readings unknownReadings(const QString& name);
    bool isStored(const QString& name) const;
    void rememberType(const QString& name, const Readings& readings);
    ExpressionType instanceOfVariable(const QString& name);
    Readings definitionReadings(const QString& name, const Object* value);

    // storedvalues.cpp
    void noteRead(const QString& name) const;
    void noteUndefined(const QString& name);
    void noteTypedValue(const QString& name);
    void noteRecursion(const QString& name);
    void typeStoredValue(const QString& name);
    bool takeKnownType(const QString& name);
    bool typeAndKeep(const QString& name);
    void typeReachedValuesFirst(const QString& name);
    QStringList reachedValuesInOrder(const QString& name) const;

    // sequences.cpp
    struct Element;
    struct Run;
    Readings commonReadings(const QVector<Object*>& values, bool* allFit);
    bool joinIntoRuns(QVector<Run>& runs, const Object* value, const Readings& readings);
    Readings joinedRuns(QVector<Run>& runs);
    void joinRun(Readings& earlier, const Readings& later);
    Readings joinedInTurn(const QVector<Element>& elements, bool* allFit);
    bool joinCheaply(Readings& common, const Object* value, const Readings& readings);
    bool joinUnknown(Readings& common, const Object* value, const Readings& readings);
    static bool joinSameScalar(Readings& common, const Readings& readings);
    Readings checkElements(const Composite* node);
    QVariant visitSequence(const Composite* node, ExpressionType::Type kind, int size);

    Readings operationReadings(const Apply* apply);
    Readings solved(const Apply* apply, const Readings& readings);
    Readings operatorReadings(const Operator* op, const QVector<Object*>& operands);
    Readings unaryReadings(const Operator* op, const Readings& operand);
    Readings foldedReadings(const Operator* op, const QVector<Object*>& operands);
    Readings boundedReadings(const Apply* apply);
    Readings limitReadings(const Apply* apply);
    Readings rangeReadings(const Apply* apply, const Readings& upper, const Readings& lower);
    Readings domainReadings(const Object* domain);

    Readings callReadings(const Apply* call);
    Readings resolveCall(const Apply* call, const Readings& callee, const QList<Readings>& arguments);
    Readings callableReadings(const Apply* call, const Readings& callee);
    void explainArgument(const Apply* call, const ExpressionType& function, int index,
                         const ExpressionType& argument);
    void explainMisfit(const Apply* call, const QList<Readings>& arguments);

    Readings declarationReadings(const Container* declaration);
    Readings lambdaReadings(const Container* lambda);
    Readings pieceReadings(const Container* piece);
    Readings piecewiseReadings(const Container* piecewise);

    std::unique_ptr<Inference> m_inference;
    QStringList m_errors;
    /// The names whose definitions are being typed: a use of one of them is a recursion.
    QSet<QString> m_calculating;
    ExpressionType m_current;
    Variables* m_variables;
    BoundTypes m_boundTypes;
    QMap<QString, ExpressionType> m_varTypes;
    /// The entries of m_varTypes that come from the variables table.
    QSet<QString> m_typedVariables;
    QStringList m_undefinedIdentifiers;
    int m_depth = 0;
    StoredTypes* m_storedTypes = nullptr;
    /// The stored values being typed, innermost last.
    mutable QVector<Recording> m_recordings;
    /// The stored values typed in this check whose types were not kept for later checks.
    QStringList m_typedApart;
    /// What the calculation would say of the first operands whose sizes do not fit.
    QString m_sizeMisfit;
    /// The lambdas whose bodies are being looked at again for a misfit, innermost last.
    QVector<const Container*> m_explaining;
};

} // namespace Norvane
