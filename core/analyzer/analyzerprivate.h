#pragma once

#include "analyzer/rootfinder.h"
#include "analyzer/run.h"
#include "analyzer/shape.h"
#include "analyzer/value.h"
#include "analyzer/valuestack.h"
#include "types/checker/storedtypes.h"

#include <norvane/builtinmethods.h>
#include <norvane/variables.h>

#include <QSet>

#include <optional>
#include <vector>

namespace Norvane {

class BoundingIterator;

/// The three interpreters behind an Analyzer, which call one another:
///
/// - calc() gives the value of a tree whose names all have one;
/// - eval() writes a tree out as far as its names are known;
/// - simp() tidies a tree up, and calculates the parts that have no names in them.
///
/// calc() and eval() only read their input. They find bound variables on the stack by depth, so the input
/// must be numbered for the current frame. What they give stands on its own, bound by names alone, and that
/// is all that simp() needs.
class AnalyzerPrivate
{
public:
    using Names = QSet<QString>;

    AnalyzerPrivate(const QSharedPointer<Variables>& variables, const BuiltinMethods& builtins,
                    QStringList& errors);

    Run& run() { return m_run; }
    /// The types of stored values that earlier checks found.
    StoredTypes& storedTypes() { return m_storedTypes; }
    ValueStack& stack() { return m_stack; }

    // Each takes what may stand at the root of an expression: a declaration, or anything else.
    Value calcStatement(const Object* statement);
    ObjectPtr evalStatement(const Object* statement);
    ObjectPtr simpStatement(ObjectPtr statement);

    Value calc(const Object* object);
    /// The derivative of @p body as a simplified lambda of @p parameters.
    ObjectPtr derivativeLambda(const QStringList& parameters, const QString& variable, const Object* body);
    bool insertVariable(const QString& name, const Object* value);

    /// @p names, and the free names of the stored values that they lead to.
    QStringList reachableNames(const QStringList& names) const;
    /// Those of @p names that are neither stored nor built in.
    QStringList undefinedAmong(const QStringList& names) const;
    void failUnknown(const QStringList& names);
    /// Forgets what was worked out from the table, which the analyzer no longer shares.
    void forgetTable()
    {
        m_storedValues = {};
        m_storedTypes.clear();
        m_storedShapes.clear();
    }

private:
    class Binders;
    class Symbols;

    // calculate.cpp
    inline Value calcOperand(const Object* object);
    Value calcOther(const Object* object);
    inline const Object* knownValue(const Object* object) const;
    Value calcVariable(const Ci* identifier);
    Value calcSequence(const Composite* sequence);
    Value calcContainer(const Container* container);
    Value calcPiecewise(const Container* piecewise);
    Value calcClosed(Object* tree);
    Value operate(const Apply* apply);
    template <Operator::OperatorType known>
    Value fold(const Apply* apply);
    Value calcBeside(const Value& waiting, const Object* object);
    inline bool combine(Operator::OperatorType op, Value& result, const Object* operand);
    bool combineObjects(Operator::OperatorType op, Value& result, const Object* operand);
    inline void applyUnary(Operator::OperatorType op, Value& operand);
    void applyUnaryToObject(Operator::OperatorType op, Value& operand);
    Value boundedOperation(const Apply* apply);
    std::optional<bool> truthOf(const Value& condition);
    Value cannotCalculate(const Object* object);
    void failWithoutChoice();

    // selection.cpp
    static bool isSelection(const Object* object);
    Value calcSelection(const Apply* selection);
    const Object* entryInPlace(const Apply* selection, Value& owned);
    const Object* valueInPlace(const Object* object, Value& owned);
    const Object* storedValue(const Ci* identifier, Value& owned);

    // calls.cpp
    Value func(const Apply* call);
    const Container* storedLambda(const Object* callee) const;
    Value calcCallFunction(const Object* function, Value* arguments, int count);
    Value callBuiltin(const QString& name, Value* arguments, int count);
    Value calcMapOrFilter(const Apply* apply);
    Value calcLambda(const Container* lambda);
    QMap<int, int> outerSlotUses(const Object* tree) const;
    ObjectPtr applyAlpha(const Object* tree);

    // boundingiterator.cpp. Null if there is nothing to iterate over, whether by failure or not.
    std::unique_ptr<BoundingIterator> initializeBVars(const Apply* apply);
    std::unique_ptr<BoundingIterator> initBVarsContainer(const Apply* apply, ObjectPtr domain);
    std::unique_ptr<BoundingIterator> initBVarsRange(const Apply* apply, const Object* lower,
                                                     const Object* upper);
    std::optional<qint64> checkedRangeSize(const Cn* lower, const Cn* upper);

    // evaluate.cpp. Stored values are put in only if `resolve` is set, and never for a name in `unscoped`.
    ObjectPtr eval(const Object* object, bool resolve, const Names& unscoped);
    ObjectPtr evalAndSimp(const Object* object, bool resolve, const Names& unscoped);
    ObjectPtr evalVariable(const Ci* identifier, bool resolve, const Names& unscoped);
    ObjectPtr evalChildren(const Composite* node, bool resolve, const Names& unscoped);
    ObjectPtr evalApply(const Apply* apply, bool resolve, const Names& unscoped);
    ObjectPtr evalLambda(const Container* lambda, const Names& unscoped);
    ObjectPtr evalPiecewise(const Container* piecewise, bool resolve, const Names& unscoped);
    ObjectPtr evalCall(const Apply* call, const Names& unscoped);
    bool isCalculable(const Object* tree, bool resolve, const Names& unscoped) const;
    QStringList incomingNames(const Object* tree) const;
    ObjectPtr evalBounded(const Apply* apply, bool resolve, const Names& unscoped);
    ObjectPtr evalBoundedBody(const Apply* apply, const Apply& bounds, bool resolve, const Names& unscoped);
    template <class Next>
    ObjectPtr evalOperands(Operator::OperatorType op, Next next, bool resolve, const Names& unscoped);
    ObjectPtr evalCondition(const Object* condition, bool isReached, bool resolve, const Names& unscoped);

    // simplify.cpp
    ObjectPtr simp(ObjectPtr tree);
    ObjectPtr simpClosed(ObjectPtr tree);
    ObjectPtr simpIfClosed(ObjectPtr tree);
    void simpInPlace(Object*& slot, bool isReached = true);
    bool isClosedOnEntry(const Composite* node);
    bool simpChildren(Composite* node);
    ObjectPtr simpApply(std::unique_ptr<Apply> apply);
    ObjectPtr simpAddition(std::unique_ptr<Apply> apply);
    ObjectPtr simpProduct(std::unique_ptr<Apply> product);
    bool hasZeroFactor(const Apply* product) const;
    ObjectPtr simpPolynomials(std::unique_ptr<Apply> apply);
    ObjectPtr simpByRules(std::unique_ptr<Apply> apply);
    ObjectPtr withExponentWorkedOut(ObjectPtr rewritten);
    ObjectPtr rewrittenByRules(const Apply* apply) const;
    ObjectPtr rewrittenByRules(Operator::OperatorType op, std::initializer_list<Object*> operands) const;
    ObjectPtr simpChain(std::unique_ptr<Apply> chain);
    ObjectPtr simpSelection(std::unique_ptr<Apply> apply);
    ObjectPtr simpCall(std::unique_ptr<Apply> call);
    ObjectPtr simpPiecewise(std::unique_ptr<Container> piecewise);

    // sums.cpp
    ObjectPtr simpSum(std::unique_ptr<Apply> sum);
    std::unique_ptr<Apply> takeConstantFactors(Apply* sum, const Names& variables);
    ObjectPtr termCount(const Apply* sum);
    bool passesForWhole(const Object* limit) const;

    // names.cpp
    ObjectPtr declare(const Container* declaration, ObjectPtr value);
    Shape shapeOf(const Object* tree) const;
    Shape shapeOfName(const QString& name) const;
    Shape ownShape(const QString& name) const;
    Shape shapeOfStored(const QString& name) const;
    Shape shapeOfReachable(const QString& name) const;
    bool isBound(const QString& name) const;
    bool isEulersNumber(const QString& name) const;

    // equations.cpp
    ObjectPtr simpEquation(std::unique_ptr<Apply> equation, Roots wanted);
    ObjectPtr solve(const QString& variable, ObjectPtr difference, Roots wanted);
    QVector<Cn> confirmedRoots(const QString& variable, const Object* expression, Roots wanted);
    bool isRoot(const Object* expression, const QString& variable, const Cn& candidate);
    std::optional<Cn> testResult(const Object* expression, const QString& variable, const Cn& value);

    // derivative.cpp
    ObjectPtr calcDiff(const Apply* diff);
    ObjectPtr derivative(const QString& variable, const Object* object);
    /// Whether @p tree is sure to be the number 0.
    bool isZeroConstant(const Object* tree);
    bool isZeroWhereDefined(const Object* tree);
    void resolveDiffs(Object*& tree);

    const QSharedPointer<Variables>& m_variables;
    const BuiltinMethods& m_builtins;
    Run m_run;
    ValueStack m_stack;
    /// Where simplification is on its way down to a free identifier; the next node last.
    QVector<const Object*> m_openWay;
    /// The names bound around the subtree that is being simplified, innermost last.
    QVector<std::pair<QString, Shape>> m_binders;
    /// The values of the stored names that have been selected from, as of one revision of one table. Each is
    /// the stored tree, or one of those calculated.
    struct StoredValues
    {
        const Variables* table = nullptr;
        quint64 revision = 0;
        QHash<QString, const Object*> values;
        std::vector<ObjectPtr> calculated;
    } m_storedValues;
    StoredTypes m_storedTypes;
    /// The shapes of stored values, and the signatures of the built-in functions that they rest on.
    mutable NameFacts<Shape> m_storedShapes;
    mutable QMap<QString, ExpressionType> m_shapeSignatures;
};

/// Tells the simplifier, while it lives, that some names are bound.
class AnalyzerPrivate::Binders
{
public:
    Binders(AnalyzerPrivate& analyzer, const QStringList& names, Shape shape);
    ~Binders();
    Q_DISABLE_COPY(Binders)

    /// The shape of the variables that @p node binds: a range gives them numbers.
    static Shape shapeFor(const Object* node);

private:
    AnalyzerPrivate& m_analyzer;
    int m_outerCount;
};

/// The operator that joins the terms of sum, product, forall or exists; onone for any other.
constexpr Operator::OperatorType foldOperator(Operator::OperatorType bounded)
{
    switch (bounded) {
    case Operator::sum:
        return Operator::plus;
    case Operator::product:
        return Operator::times;
    case Operator::forall:
        return Operator::and_;
    case Operator::exists:
        return Operator::or_;
    default:
        return Operator::onone;
    }
}

constexpr bool isShortCircuit(Operator::OperatorType op)
{
    return op == Operator::and_ || op == Operator::or_;
}

/// Whether @p operand settles an and or an or, whatever follows.
inline bool settles(Operator::OperatorType op, const Object* operand)
{
    const Cn* number = isShortCircuit(op) ? objectCast<Cn>(operand) : nullptr;
    return number && number->complexValue() == (op == Operator::or_ ? 1.0 : 0.0);
}

/// What plus, times, and or or give for no operands.
inline Cn neutralElement(Operator::OperatorType op)
{
    return isShortCircuit(op) ? Cn(op == Operator::and_) : Cn(op == Operator::times ? 1.0 : 0.0);
}

} // namespace Norvane
