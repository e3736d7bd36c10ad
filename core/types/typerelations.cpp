// How two types relate, and the rewrites that bring one closer to another.

#include <norvane/expressiontype.h>

#include <algorithm>

namespace Norvane {

namespace {

using Types = QList<ExpressionType>;

// Takes the type by value, so the caller's own stays as it was.
ExpressionType reduced(ExpressionType type, const ExpressionType& expected)
{
    type.reduce(expected);
    return type;
}

// Keeps a variable from being bound to itself, which would say nothing about it.
bool isStar(const ExpressionType& type, int star)
{
    return type.type() == ExpressionType::Any && type.anyValue() == star;
}

/// The minimum of @p a and @p b with what both of them assume, unless it is an error.
ExpressionType withAssumptionsOf(ExpressionType minimum, const ExpressionType& a, const ExpressionType& b)
{
    if (!minimum.isError()) {
        minimum.addAssumptions(a.assumptions());
        minimum.addAssumptions(b.assumptions());
    }
    return minimum;
}

// Tries each alternative of one type against each of the other and collects the narrowed matches.
// Value or list against list or vector leaves list. Without any match the result is a default
// type, not an empty Many.
ExpressionType minimumOfAlternatives(const ExpressionType& a, const ExpressionType& b)
{
    ExpressionType shared(ExpressionType::Many);
    for (const ExpressionType& x : a.alternatives()) {
        for (const ExpressionType& y : b.alternatives()) {
            // The test runs from x to y, so the order of the two arguments counts.
            const ExpressionType candidate = x.canReduceTo(y) ? reduced(x, y) : ExpressionType();
            if (!candidate.isError())
                shared.addAlternative(candidate);
        }
    }
    return shared.hasContained() ? withAssumptionsOf(shared, a, b) : ExpressionType();
}

// The caller must have checked that both have equally many parameters, since the loop indexes b by
// the size of a. Each position is narrowed independently of the others.
ExpressionType minimumOfLambdas(const ExpressionType& a, const ExpressionType& b)
{
    ExpressionType lambda(ExpressionType::Lambda);
    for (int i = 0; i < a.parameters().size(); ++i)
        lambda.addParameter(ExpressionType::minimumType(a.parameters().at(i), b.parameters().at(i)));
    return withAssumptionsOf(lambda, a, b);
}

void bindStar(ExpressionType::Stars& stars, int star, const ExpressionType& type)
{
    ExpressionType bound = type;
    if (stars.contains(star)) {
        // The binding is taken out of the map before it is matched with the new type. If variable
        // 1 was bound to a list of variable 2 and now meets a list of values, the match binds 2 to
        // value, and 1 becomes a list of values. If the two are of different kinds, the earlier
        // binding stays.
        const ExpressionType earlier = stars.take(star);
        stars = ExpressionType::computeStars(stars, earlier, type);
        bound = earlier.starsToType(stars);
    }
    if (!isStar(bound, star))
        stars.insert(star, bound);
}

/// Appends @p choice to a Lambda or a Many, unless their assumptions contradict each other.
bool extend(ExpressionType& combination, const ExpressionType& choice)
{
    ExpressionType::Stars stars;
    const bool merged = combination.addAssumptions(choice.assumptions());
    // Worked out even if the merge succeeded, because the bindings it finds are written into the
    // choice below.
    const bool matched =
        ExpressionType::matchAssumptions(&stars, combination.assumptions(), choice.assumptions());
    // One success is enough. On a refusal the combination may already have been changed, so the
    // caller has to discard it.
    if (!merged && !matched)
        return false;
    if (combination.type() == ExpressionType::Many)
        combination.addAlternative(choice.starsToType(stars));
    else
        combination.addParameter(choice.starsToType(stars));
    return true;
}

// Builds the product of all choices: arguments with 2 and 3 alternatives give up to 6
// combinations, with the first argument varying fastest. No arguments give one empty combination,
// because the list starts with one.
Types combinations(ExpressionType::Type kind, const Types& args)
{
    Types partial{ExpressionType(kind)};
    for (const ExpressionType& arg : args) {
        const Types choices = arg.type() == ExpressionType::Many ? arg.alternatives() : Types{arg};
        Types extended;
        for (const ExpressionType& choice : choices) {
            // Copied on purpose: extend() changes its argument, and each choice has to start from
            // the same partial combination.
            for (ExpressionType combination : qAsConst(partial)) {
                if (extend(combination, choice))
                    extended += combination;
            }
        }
        // Once no combination survives an argument, the list is empty and stays empty for the
        // rest.
        partial = extended;
    }
    return partial;
}

} // namespace

// Asks whether this type can be narrowed to the expected one. The relation has a direction: a
// variable reduces to a value, but a value does not reduce to a variable.
bool ExpressionType::canReduceTo(const ExpressionType& expected) const
{
    if (expected == *this || m_type == Any || isError())
        return true;
    if (m_type == Many) {
        return std::any_of(m_contained.begin(), m_contained.end(), [&](const ExpressionType& alternative) {
            return alternative.canReduceTo(expected);
        });
    }
    // This type is no longer a Many at this point, so two Manys fit as soon as one pair of their
    // alternatives does.
    if (expected.m_type == Many) {
        return std::any_of(expected.m_contained.begin(), expected.m_contained.end(),
                           [this](const ExpressionType& alternative) { return canReduceTo(alternative); });
    }
    if (m_type != expected.m_type)
        return false;

    switch (m_type) {
    case Vector:
        // Sizes have to agree only if both are fixed; one below 0 is a variable and fits any
        // other.
        return (m_any < 0 || expected.m_any < 0 || m_any == expected.m_any)
               && contained().canReduceTo(expected.contained());
    case List:
    case Matrix:
        return contained().canReduceTo(expected.contained());
    case Lambda:
        return lambdaCanReduceTo(expected);
    // Equal types were accepted at the top, so two of the same kind that get here differ.
    default:
        return false;
    }
}

bool ExpressionType::lambdaCanReduceTo(const ExpressionType& expected) const
{
    if (m_contained.size() != expected.m_contained.size())
        return false;

    // What a type variable meets in one position binds it for the positions after it.
    Stars stars;
    // For a lambda that takes variable 1 twice, against one that takes a value and a list, the
    // first position binds 1 to value, and the second then compares value with list and fails.
    for (int i = 0; i < m_contained.size(); ++i) {
        const ExpressionType own = m_contained.at(i).starsToType(stars);
        ExpressionType wanted = expected.m_contained.at(i).starsToType(stars);
        if (!own.canReduceTo(wanted))
            return false;
        // Only a position that is a variable as a whole gets bound, not one nested in a vector or
        // list. A variable that meets itself is left unbound.
        if (own.m_type == Any && own != wanted) {
            wanted.clearAssumptions();
            stars.insert(own.m_any, wanted);
        }
    }
    return true;
}

// Looser than canReduceTo and the same in both directions: an error or a variable on either side
// passes.
bool ExpressionType::canCompareTo(const ExpressionType& other) const
{
    if (*this == other)
        return true;
    if (m_type != other.m_type)
        return m_type == Error || m_type == Any || other.m_type == Error || other.m_type == Any;

    switch (m_type) {
    case Vector:
    case Matrix:
        // A size of 0 counts as open here too, whereas canReduceTo leaves open just those below 0.
        return (m_any < 1 || other.m_any < 1 || m_any == other.m_any)
               && contained().canCompareTo(other.contained());
    case List:
        return contained().canCompareTo(other.contained());
    case Lambda:
        // The number of parameters decides; their types are not looked at.
        return m_contained.size() == other.m_contained.size();
    case Object:
        return m_objectName == other.m_objectName;
    default:
        return true;
    }
}

// Finds the type that satisfies both. The order of the cases matters: an error counts as no
// information and yields to the other type, and only types that cannot be reconciled give a new
// error.
ExpressionType ExpressionType::minimumType(const ExpressionType& a, const ExpressionType& b)
{
    const auto bothAre = [&](Type kind) { return a.m_type == kind && b.m_type == kind; };
    if (bothAre(Many))
        return minimumOfAlternatives(a, b);
    if (b.isError())
        return a;
    if (a.isError())
        return b;
    // Of two variables, the one with the higher number is kept.
    if (bothAre(Any))
        return a.m_any > b.m_any ? a : b;
    if (bothAre(Lambda) && a.m_contained.size() == b.m_contained.size())
        return minimumOfLambdas(a, b);
    // The more general type gives way. With a value and a Many of value or list, the value fits
    // the Many, which is then narrowed to value.
    if (a.canReduceTo(b))
        return reduced(b, a);
    if (b.canReduceTo(a))
        return reduced(a, b);
    return ExpressionType(Error);
}

void ExpressionType::reduce(const ExpressionType& expected)
{
    if (m_type == Many)
        keepAlternativesThatReduceTo(expected);

    // The kind is tested again because the step above may have replaced the Many by its one
    // remaining alternative.
    if (m_type == Many) {
        // An alternative whose assumptions contradict the expected ones is removed; erase()
        // returns the iterator to go on with.
        for (auto it = m_contained.begin(); it != m_contained.end();)
            it = it->addAssumptions(expected.m_assumptions) ? it + 1 : m_contained.erase(it);
    } else {
        narrowTo(expected);
    }

    const bool likeLambdas =
        m_type == Lambda && expected.m_type == Lambda && m_contained.size() == expected.m_contained.size();
    // The parameters are narrowed only if the lambdas fit as a whole, so one that does not fit
    // keeps its parameters.
    if (likeLambdas && canReduceTo(expected)) {
        for (int i = 0; i < m_contained.size(); ++i)
            m_contained[i] = minimumType(m_contained.at(i), expected.m_contained.at(i));
    }
}

/// Becomes the alternative itself if only one is left, and stays as it is if none would be.
void ExpressionType::keepAlternativesThatReduceTo(const ExpressionType& expected)
{
    Types picked;
    std::copy_if(m_contained.cbegin(), m_contained.cend(), std::back_inserter(picked),
                 [&](const ExpressionType& alternative) { return alternative.canReduceTo(expected); });
    if (picked.size() == 1) {
        // The assumptions of the Many have to be added first, as the assignment below overwrites
        // them.
        picked.first().addAssumptions(m_assumptions);
        *this = picked.first();
    } else if (!picked.isEmpty()) {
        m_contained = picked;
    }
}

// Contradicting assumptions turn the type into an error. Otherwise only a variable changes its
// shape; any other kind merely takes on the assumptions.
void ExpressionType::narrowTo(const ExpressionType& expected)
{
    if (!addAssumptions(expected.m_assumptions)) {
        *this = ExpressionType(Error);
    } else if (m_type == Any && *this != expected) {
        // Saved because the assignment replaces the whole object, including the assumptions merged
        // just above.
        const Assumptions own = m_assumptions;
        *this = expected.starsToType({{m_any, expected}});
        addAssumptions(own);
    }
}

// Replaces variables by what they are bound to. One map serves both sorts: size variables have
// numbers below 0, and their binding is a whole vector or matrix from which just the size is read
// here.
ExpressionType ExpressionType::starsToType(const Stars& stars) const
{
    ExpressionType result = *this;
    const auto binding = stars.find(m_any);
    const bool hasSizeVariable = (m_type == Vector || m_type == Matrix) && m_any < 0;
    if (binding != stars.end() && hasSizeVariable) {
        Stars others = stars;
        // The size variable is dropped for the contents, so a nested type that uses it is not
        // resized by the same binding.
        others.remove(m_any);
        result.m_any = binding->size();
        result.m_contained = {contained().starsToType(others)};
    } else if (binding != stars.end() && m_type == Any) {
        result = *binding;
        // A replaced variable keeps its own assumptions, not those of the type it was bound to.
        result.m_assumptions = m_assumptions;
    } else {
        for (ExpressionType& type : result.m_contained)
            type = type.starsToType(stars);
        // Rewriting may have put a Many inside this type, and alternatives belong on the outside.
        result = result.multipliedOut();
    }

    for (ExpressionType& type : result.m_assumptions)
        type = type.starsToType(stars);
    return result;
}

/// A Many with a copy of this type for each choice among the contained alternatives, if there are any.
ExpressionType ExpressionType::multipliedOut() const
{
    const auto isMany = [](const ExpressionType& type) { return type.m_type == Many; };
    // A list of value or vector, for example, becomes a Many of a list of values and a list of
    // vectors.
    if (std::none_of(m_contained.begin(), m_contained.end(), isMany))
        return *this;

    ExpressionType copies(Many);
    if (m_type == Many) {
        // Alternatives stand side by side; they are not combined with each other.
        copies.addAlternative(*this);
        return copies;
    }
    // The combination serves as a holder here: its contents are one choice for each contained
    // type, in their order.
    for (const ExpressionType& combination : manyFromArgs(m_contained)) {
        ExpressionType copy = *this;
        copy.m_contained = combination.m_contained;
        if (copy.addAssumptions(combination.m_assumptions))
            copies.addAlternative(copy);
    }
    return copies;
}

// Matches the variables in the candidate with the parts of the type in the same places. Different
// kinds bind nothing and are not reported, so whether the two fit has to be tested separately, as
// matchAssumptions does with canReduceTo.
ExpressionType::Stars ExpressionType::computeStars(const Stars& initial, const ExpressionType& candidate,
                                                   const ExpressionType& type)
{
    Stars stars = initial;
    const bool sameKind = candidate.m_type == type.m_type;
    if (candidate.m_type == Any) {
        bindStar(stars, candidate.m_any, type);
    } else if (sameKind && (type.m_type == Vector || type.m_type == Matrix)) {
        stars = processContained(stars, candidate, type);
    } else if (sameKind && (type.m_type == List || type.m_type == Lambda)) {
        const int count = std::min(candidate.m_contained.size(), type.m_contained.size());
        for (int i = 0; i < count; ++i)
            stars = computeStars(stars, candidate.m_contained.at(i), type.m_contained.at(i));
    }

    // A new binding may resolve older ones: if 1 stands for a list of 2 and 2 has just become
    // value, 1 is rewritten to a list of values. keys() returns a copy, so inserting during the
    // loop is fine.
    for (int star : stars.keys()) {
        const ExpressionType rewritten = stars.value(star).starsToType(stars);
        if (!isStar(rewritten, star))
            stars.insert(star, rewritten);
    }
    return stars;
}

ExpressionType::Stars ExpressionType::processContained(const Stars& initial, const ExpressionType& candidate,
                                                       const ExpressionType& type)
{
    // The contents come first, so that the type stored for the size below already has its
    // variables resolved.
    Stars stars = computeStars(initial, candidate.contained(), type.contained());
    if (candidate.m_any < 0) {
        ExpressionType sized = type;
        sized.m_contained = {type.contained().starsToType(stars)};
        stars.insert(candidate.m_any, sized);
    }
    return stars;
}

// Compares the assumptions for variables that both sides mention; those on one side alone cannot
// clash. When it returns false, the map may already hold bindings from variables handled before
// the clash.
bool ExpressionType::matchAssumptions(Stars* stars, const Assumptions& a, const Assumptions& b)
{
    for (auto x = a.begin(); x != a.end(); ++x) {
        const auto y = b.find(x.key());
        if (y == b.end() || *x == *y)
            continue;
        // The side that can be narrowed supplies the variables, and the other supplies what they
        // are bound to.
        if (y->canReduceTo(*x))
            *stars = computeStars(*stars, *y, *x);
        else if (x->canReduceTo(*y))
            *stars = computeStars(*stars, *x, *y);
        else
            return false;
    }
    return true;
}

QList<ExpressionType> ExpressionType::manyFromArgs(const QList<ExpressionType>& args)
{
    // The Many is a plain container for one choice per argument here, which is how multipliedOut
    // reads it.
    return combinations(Many, args);
}

QList<ExpressionType> ExpressionType::lambdaFromArgs(const QList<ExpressionType>& args)
{
    // The choices become the parameters of a Lambda, in the order of the arguments.
    return combinations(Lambda, args);
}

} // namespace Norvane
