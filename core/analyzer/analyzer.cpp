/*
 * Takes an expression through type checking and then to a value, a written-out form, a simplified
 * form or a derivative. setExpression() is the gate: it resets the state and runs checkTypes(),
 * whose findings in m_isWellTyped, m_hasUndefined and m_lambda decide what the later calls may do.
 * The work on trees is left to AnalyzerPrivate, which shares the variables, the built-in methods
 * and the error list by reference. Plotting takes a shorter way: setExpression() once, then
 * setStack() and calculateLambda() for the samples.
 */
#include <norvane/analyzer.h>

#include "analyzer/analyzerprivate.h"
#include "tree/treeutils.h"
#include "types/commands/commands.h"

#include <norvane/expressionstream.h>
#include <norvane/expressiontypechecker.h>
#include <norvane/norvaneutils.h>

#include <QCoreApplication>

namespace Norvane {

namespace {

QString emptyExpressionError()
{
    return QCoreApplication::tr("Cannot calculate an empty expression");
}

// Takes over the tree and numbers its bound variables, because results are bound by names alone
// while calc() finds variables by depth.
Expression numbered(ObjectPtr tree)
{
    Expression::computeDepth(tree.get());
    return Expression(tree.release());
}

/// The children of a math root, or else the root itself.
QVector<Object*> statementsOf(Object* root)
{
    const Container* math = asContainer(root, Container::math);
    return math ? math->children() : QVector<Object*>{root};
}

} // namespace

// The table pointer is kept by reference, so the interpreters see a new table as soon as
// setVariables() assigns one.
AnalyzerPrivate::AnalyzerPrivate(const QSharedPointer<Variables>& variables, const BuiltinMethods& builtins,
                                 QStringList& errors)
    : m_variables(variables)
    , m_builtins(builtins)
    , m_run(errors)
{
}

Analyzer::Analyzer()
    : Analyzer(QSharedPointer<Variables>())
{
}

// Works on a copy of the caller's table, unlike the shared pointer constructor, which uses the
// very table it is given. Null leads to a new, empty table.
Analyzer::Analyzer(Variables* variables)
    : Analyzer(variables ? QSharedPointer<Variables>::create(*variables) : nullptr)
{
}

Analyzer::Analyzer(const QSharedPointer<Variables>& variables)
    : d(std::make_unique<AnalyzerPrivate>(m_variables, m_builtins, m_errors))
{
    setVariables(variables);
    registerBuiltinMethods();
}

// The copy gets its own table and its own interpreters, since those refer to the members of one
// analyzer. m_lambda points into an expression tree, so it is looked up again in this analyzer's
// expression instead of being copied.
Analyzer::Analyzer(const Analyzer& other)
    : Analyzer(other.m_variables.data())
{
    m_expression = other.m_expression;
    m_errors = other.m_errors;
    m_hasUndefined = other.m_hasUndefined;
    m_isWellTyped = other.m_isWellTyped;
    if (other.m_lambda)
        m_lambda = objectCast<Container>(withoutMath(m_expression.tree()));
}

Analyzer::~Analyzer() = default;

void Analyzer::registerBuiltinMethods()
{
    insertCommands(m_builtins);
}

BuiltinMethods* Analyzer::builtinMethods()
{
    return &m_builtins;
}

void Analyzer::setVariables(const QSharedPointer<Variables>& variables)
{
    m_variables = variables ? variables : QSharedPointer<Variables>::create();
    // The cache of selected values holds pointers to trees in the old table, so it must not
    // outlive the switch. The current expression is not checked again; its findings date from the
    // last setExpression().
    d->forgetTable();
}

void Analyzer::setExpression(const Expression& expression)
{
    m_expression = expression;
    m_errors.clear();
    m_resultType = ExpressionType();
    m_isWellTyped = false;
    // It points into the tree of the previous expression. checkTypes() sets it again if the new
    // one qualifies.
    m_lambda = nullptr;

    if (!withoutMath(m_expression.tree()))
        m_errors.append(emptyExpressionError());
    else if (m_expression.isCorrect())
        checkTypes();
}

void Analyzer::checkTypes()
{
    Expression::computeDepth(m_expression.tree());

    ExpressionTypeChecker checker(m_variables.data());
    checker.initializeVars(m_builtins.signatures());
    // The cached types are matched to the current table and signatures before the checker gets to
    // use them.
    d->storedTypes().follow(m_variables.data(), m_builtins.signatures());
    checker.useStoredTypes(&d->storedTypes());
    m_resultType = checker.check(m_expression);
    m_variableTypes.insert(checker.variablesTypes());
    m_errors += checker.errors();
    // An undefined name is recorded apart from the errors, so an expression can be well typed and
    // still have one. evaluate() and simplify() then go on with the name in place, while
    // calculate() refuses.
    m_hasUndefined = !checker.undefinedIdentifiers().isEmpty();
    // This relies on setExpression() having emptied the list first; an older message would count
    // as a type error.
    m_isWellTyped = m_errors.isEmpty();

    const Container* lambda = asContainer(withoutMath(m_expression.tree()), Container::lambda);
    // calculateLambda() tests just this pointer, so all conditions for sampling are settled here,
    // once, and not for each sample.
    if (m_isWellTyped && !m_hasUndefined && lambda && !lambda->isEmpty())
        m_lambda = lambda;
}

void Analyzer::reportNotCalculable()
{
    d->run().fail(QCoreApplication::tr("Must specify a correct operation"));
}

// Follows stored values to the names that are really lacking: if a is stored as b+1 and b is
// unknown, an expression that uses a reports b.
void Analyzer::reportUndefined()
{
    const QStringList used = d->reachableNames(NorvaneUtils::dependencies(m_expression.tree()));
    d->failUnknown(d->undefinedAmong(used));
}

Expression Analyzer::calculate()
{
    d->run().begin();
    const Object* statement = withoutMath(m_expression.tree());
    // m_hasUndefined is refreshed in checkTypes(), which is skipped for an empty or incorrect
    // expression, so the flag means something only after the first two tests.
    if (statement && m_expression.isCorrect() && m_hasUndefined) {
        reportUndefined();
        return {};
    }
    if (!m_isWellTyped || !isCorrect()) {
        reportNotCalculable();
        return {};
    }

    // The tree is numbered for an empty frame, so slots left by setStack() or calculateLambda()
    // have to go first.
    d->stack().resizeFrame(0);
    return numbered(ObjectPtr(d->calcStatement(statement).release()));
}

Expression Analyzer::evaluate()
{
    d->run().begin();
    if (!m_isWellTyped || !isCorrect()) {
        reportNotCalculable();
        return {};
    }

    d->stack().resizeFrame(0);
    ObjectPtr result;
    // Statements run in order because a declaration may affect those after it; the result of the
    // last one is what remains.
    for (const Object* statement : statementsOf(m_expression.tree()))
        result = d->evalStatement(statement);
    return d->run().isAborted() ? Expression() : numbered(std::move(result));
}

void Analyzer::simplify()
{
    if (!m_isWellTyped)
        return;

    m_errors.clear();
    d->run().begin();
    auto math = std::make_unique<Container>(Container::math);
    // Each statement is copied because simplification consumes its input, and the original must
    // survive if the run fails.
    for (const Object* statement : statementsOf(m_expression.tree()))
        math->appendBranch(d->simpStatement(ObjectPtr(statement->copy())).release());
    if (d->run().hasFailed())
        return;

    const bool hadMathRoot = asContainer(m_expression.tree(), Container::math) != nullptr;
    // An expression that came without a math root gets its single statement back bare.
    m_expression = Expression(hadMathRoot ? math.release() : math->children().takeFirst());
    // Checks the new tree, which numbers it again and points m_lambda into it.
    setExpression(m_expression);
}

// Keeps the pointers, not copies, so the values must outlive the sampling. For a lambda of x and
// y, the values 2 and 3 land in slots 1 and 2.
void Analyzer::setStack(const QVector<Object*>& values)
{
    // The first slot is the lambda's.
    d->stack().resizeFrame(1);
    for (const Object* value : values)
        d->stack().push(value);
}

Expression Analyzer::calculateLambda()
{
    d->run().begin(Run::Repeats::Drop);
    ValueStack& stack = d->stack();
    // The lambda's size counts its parameters and its body, which equals the slots needed for the
    // lambda itself and its parameters: three for (x, y)->x+y.
    if (Q_UNLIKELY(!m_lambda || stack.frameSize() < m_lambda->size()))
        return refuseSample();

    // Surplus values are cut off because variables bound inside the body get their slots at the
    // end of the frame, and their depths count from the last parameter.
    stack.resizeFrame(m_lambda->size());
    stack.setSlot(0, m_lambda);
    // Some failures leave a value behind, such as the 0 of a piecewise function without a matching piece.
    Value result = d->calc(m_lambda->last());
    return d->run().hasFailed() ? Expression() : Expression(result.release());
}

Expression Analyzer::refuseSample()
{
    reportNotCalculable();
    if (withoutMath(m_expression.tree()) && m_expression.isCorrect() && m_hasUndefined)
        reportUndefined();
    return {};
}

Expression Analyzer::derivative(const QString& variable)
{
    d->run().begin(Run::Repeats::Drop);
    if (!m_isWellTyped) {
        reportNotCalculable();
        return {};
    }

    const Object* content = withoutMath(m_expression.tree());
    const Container* lambda = asContainer(content, Container::lambda);
    // A lambda keeps all its parameters, so (x, y)->x*y stays a function of both. Any other
    // expression becomes a lambda of the variable alone.
    ObjectPtr result = lambda && !lambda->isEmpty()
                           ? d->derivativeLambda(lambda->bvarStrings(), variable, lambda->last())
                           : d->derivativeLambda({variable}, variable, content);
    return d->run().isAborted() ? Expression() : Expression(result.release());
}

// Estimates the slope from two samples. All numbers move by the step together, so x*y at 2 and 3
// gives about 5, the sum of both partial derivatives. The caller's numbers are changed in place
// and keep the step.
double Analyzer::derivative(const QVector<Object*>& values)
{
    constexpr double step = 1e-10;

    setStack(values);
    const Expression here = calculateLambda();
    if (d->run().hasFailed())
        return 0;

    for (Object* value : values) {
        if (Cn* number = objectCast<Cn>(value))
            number->setValue(number->value() + step);
    }
    // The stack still points at the same numbers, so it needs no refilling.
    const Expression ahead = calculateLambda();
    if (d->run().hasFailed())
        return 0;

    if (here.isReal() && ahead.isReal())
        return (ahead.toReal().value() - here.toReal().value()) / step;
    d->run().fail(QCoreApplication::tr("The result is not a number"));
    return 0;
}

bool Analyzer::insertVariable(const QString& name, const Object* value)
{
    d->run().begin();
    if (const Object* content = withoutMath(value))
        return d->insertVariable(name, content);
    d->run().fail(emptyExpressionError());
    return false;
}

bool Analyzer::insertVariable(const QString& name, const Expression& value)
{
    m_errors += value.error();
    return value.isCorrect() && insertVariable(name, value.tree());
}

// Writes straight to the table, without the run and the checks that insertVariable() goes through.
Cn* Analyzer::insertValueVariable(const QString& name, double value)
{
    return m_variables->modify(name, value);
}

void Analyzer::importScript(QTextStream* stream)
{
    m_expression.clear();
    setExpression(m_expression);
    // Setting the cleared expression has just reported it as empty; without this, a script with no
    // statements would end with that error.
    m_errors.clear();

    ExpressionStream statements(stream);
    while (!statements.atEnd()) {
        const Expression statement = statements.next();
        // A piece that holds nothing but comments would otherwise be reported as an empty
        // expression and stop the import.
        const bool onlyComments = statement.isCorrect() && !withoutMath(statement.tree());
        if (onlyComments)
            continue;

        setExpression(statement);
        if (!statements.isInterrupted())
            calculate();
        // The first failing statement ends the import, with its text added to the errors. What
        // earlier statements declared stays in the table.
        if (!isCorrect()) {
            m_errors.append(NorvaneUtils::quoted(statements.lastLine()));
            return;
        }
    }
}

// Turns undefined names into parameters: with a stored and x unknown, x+a becomes x->x+a.
Expression Analyzer::dependenciesToLambda() const
{
    const Object* content = withoutMath(m_expression.tree());
    const QStringList names = d->undefinedAmong(NorvaneUtils::dependencies(content));
    // The names can be empty although the flag is set, if they were stored after the last check.
    if (!m_hasUndefined || !m_expression.isCorrect() || names.isEmpty())
        return m_expression;

    auto lambda = NorvaneUtils::makeLambda(names, ObjectPtr(content->copy()));
    // Names that were free are now bound, so the depths must be worked out anew.
    return numbered(NorvaneUtils::makeContainer(Container::math, {lambda.release()}));
}

} // namespace Norvane
