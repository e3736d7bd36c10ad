#include "tree/writing/parentheses.h"

#include "tree/treeutils.h"
#include "tree/writing/expressionwriter.h"
#include "tree/writing/numbertext.h"

#include <algorithm>

namespace Norvane {
namespace {

/// How the applications of an operator are written in infix text.
struct TextForm
{
    Operator::OperatorType type;
    /// Null for an operator that is written as a call.
    const char* symbol;
    Binding binding;
    /// What the first operand and the later ones need in order to read back.
    Binding first;
    Binding later;
    /// An operand of several operands that weighs less than its parent goes into parentheses, even where
    /// it would read back without them: (a+b)-c and (a*b)/c are easier to read.
    int weight;
};

// The later terms of a sum may be regrouped: a+(b-c) is a+b-c. So may the later factors of a product if they
// are numbers, as in x*(2*3), but not a product of names, which may hold matrices.
constexpr TextForm textForms[] = {
    {Operator::plus, "+", Binding::Sum, Binding::Sum, Binding::Sum, 2},
    {Operator::minus, "-", Binding::Sum, Binding::Sum, Binding::Product, 3},
    {Operator::times, "*", Binding::Product, Binding::Product, Binding::Product, 4},
    {Operator::divide, "/", Binding::Product, Binding::Product, Binding::Signed, 6},
    {Operator::power, "^", Binding::Power, Binding::Power, Binding::Signed, 8},
    {Operator::eq, "=", Binding::Comparison, Binding::Comparison, Binding::Sum, 1},
    {Operator::neq, "!=", Binding::Comparison, Binding::Comparison, Binding::Sum, 1},
    {Operator::lt, "<", Binding::Comparison, Binding::Comparison, Binding::Sum, 1},
    {Operator::leq, "<=", Binding::Comparison, Binding::Comparison, Binding::Sum, 1},
    {Operator::gt, ">", Binding::Comparison, Binding::Comparison, Binding::Sum, 1},
    {Operator::geq, ">=", Binding::Comparison, Binding::Comparison, Binding::Sum, 1},
    {Operator::and_, nullptr, Binding::Primary, Binding::Open, Binding::Open, 6},
    {Operator::or_, nullptr, Binding::Primary, Binding::Open, Binding::Open, 6},
    {Operator::xor_, nullptr, Binding::Primary, Binding::Open, Binding::Open, 6},
};

constexpr int callWeight = 1000;

constexpr Form functionForm = {Operator::function, Layout::Function, Binding::Primary, Binding::Open};

constexpr Form forms[] = {
    {Operator::plus, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>+</mo>"},
    {Operator::minus, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>-</mo>"},
    {Operator::times, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>*</mo>"},
    {Operator::eq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>=</mo>"},
    {Operator::neq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&NotEqual;</mo>"},
    {Operator::lt, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&lt;</mo>"},
    {Operator::leq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&leq;</mo>"},
    {Operator::gt, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&gt;</mo>"},
    {Operator::geq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&geq;</mo>"},
    {Operator::and_, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&and;</mo>"},
    {Operator::or_, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&or;</mo>"},
    {Operator::xor_, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&CirclePlus;</mo>"},
    {Operator::implies, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&DoubleRightArrow;</mo>"},
    {Operator::approx, Layout::Between, Binding::Open, Binding::Sum, "<mo>&asymp;</mo>"},
    {Operator::scalarproduct, Layout::Between, Binding::Open, Binding::Signed, "<mo>X</mo>"},
    {Operator::not_, Layout::Prefix, Binding::Signed, Binding::Power, "<mo>&not;</mo>"},
    {Operator::card, Layout::Prefix, Binding::Signed, Binding::Power, "<mo>#</mo>"},
    {Operator::log, Layout::Prefix, Binding::Signed, Binding::Power, "<msub><mo>log</mo><mn>10</mn></msub>"},
    {Operator::ln, Layout::Prefix, Binding::Signed, Binding::Power,
     "<msub><mo>log</mo><mn>&ExponentialE;</mn></msub>"},
    {Operator::factorial, Layout::Postfix, Binding::Power, Binding::Primary, "<mo>!</mo>"},
    {Operator::abs, Layout::Fenced, Binding::Primary, Binding::Open, "|", "|"},
    {Operator::floor, Layout::Fenced, Binding::Primary, Binding::Open, "&lfloor;", "&rfloor;"},
    {Operator::ceiling, Layout::Fenced, Binding::Primary, Binding::Open, "&lceil;", "&rceil;"},
    {Operator::divide, Layout::Fraction, Binding::Product, Binding::Open},
    {Operator::quotient, Layout::Fraction, Binding::Product, Binding::Open},
    {Operator::power, Layout::Power, Binding::Power, Binding::Primary},
    {Operator::exp, Layout::Exponential, Binding::Power, Binding::Open},
    {Operator::root, Layout::Root, Binding::Primary, Binding::Open},
    {Operator::selector, Layout::Subscript, Binding::Primary, Binding::Primary},
    {Operator::sum, Layout::Series, Binding::Open, Binding::Product, "&Sum;"},
    {Operator::product, Layout::Series, Binding::Open, Binding::Product, "&Prod;"},
    {Operator::diff, Layout::Derivative, Binding::Power, Binding::Open},
};

const TextForm* textFormOf(Operator::OperatorType type)
{
    const auto form = std::find_if(std::begin(textForms), std::end(textForms),
                                   [type](const TextForm& candidate) { return candidate.type == type; });
    return form == std::end(textForms) ? nullptr : form;
}

const TextForm* infixFormOf(Operator::OperatorType type)
{
    const TextForm* form = textFormOf(type);
    return form && form->symbol ? form : nullptr;
}

/// A later quotient or power weighs less than the first, which keeps a/(b/c) and a^(b^c) apart.
int weight(const Apply* apply, int position = 0)
{
    const TextForm* form = textFormOf(apply->operatorType());
    if (!form)
        return callWeight;
    const bool weighsLessLater =
        apply->operatorType() == Operator::divide || apply->operatorType() == Operator::power;
    return form->weight - (weighsLessLater && position > 0);
}

bool weighsLess(const Object* operand, int position, const Apply* parent)
{
    const Apply* apply = objectCast<Apply>(operand);
    return apply && apply->size() > 1 && weight(apply, position) < weight(parent);
}

/// Whether @p node is a number, or arithmetic on numbers only. Names, calls and selections may hold
/// vectors and matrices, whose products do not associate.
bool isVisiblyNumber(const Object* node)
{
    node = shownNode(node);
    if (objectCast<Cn>(node))
        return true;
    const Apply* apply = objectCast<Apply>(node);
    const TextForm* form = apply ? infixFormOf(apply->operatorType()) : nullptr;
    return form && form->binding != Binding::Comparison
           && std::all_of(apply->begin(), apply->end(), isVisiblyNumber);
}

/// An operand between two others must read back as both a later and a first one: in a^(-b)^c the exponent
/// -b must not take in the ^c that follows it.
Binding requiredAt(const Apply* parent, int position)
{
    const TextForm* form = infixFormOf(parent->operatorType());
    if (position == 0 && !isNegation(parent))
        return form->first;
    return position == parent->size() - 1 ? form->later : std::max(form->first, form->later);
}

/// A later factor that is itself a product is read back as grouped with the factors before it. That
/// keeps the value only if the product associates, which is sure when its own factors are numbers.
bool isRegroupedWrongly(const Apply* parent, const Object* operand)
{
    return parent->operatorType() == Operator::times && bindingOf(operand) == Binding::Product
           && !isVisiblyNumber(operand);
}

/// The sign of a negation is read back as taken by the first factor of a product that follows it: -a*b is
/// (-a)*b. That keeps the value only where the first factor is a number, since a matrix has no negation. A
/// quotient needs no care: its first operand is no product unless in parentheses, and a matrix is not
/// divided.
bool isSignTakenWrongly(const Object* operand)
{
    const Apply* product = asApply(shownNode(operand), Operator::times);
    return product && product->size() > 1 && !isVisiblyNumber(product->at(0));
}

bool needParenthesesInText(const Apply* parent, int position)
{
    const Object* operand = shownNode(parent->at(position));
    return bindingOf(operand) < requiredAt(parent, position) || weighsLess(operand, position, parent)
           || (position > 0 && isRegroupedWrongly(parent, operand))
           || (isNegation(parent) && isSignTakenWrongly(operand));
}

Binding numberBinding(const Cn* number)
{
    if (number->isComplex())
        return bindingOf(complexFormula(number).get());
    return number->value() < 0 ? Binding::Signed : Binding::Primary;
}

/// A declaration that is an operand is written as a block.
Binding containerBinding(const Container* container)
{
    const Container::ContainerType type = container->containerType();
    return type == Container::piecewise || type == Container::declare ? Binding::Primary : Binding::Open;
}

Binding applyBinding(const Apply* apply)
{
    if (!isWrittenWithSymbol(apply))
        return Binding::Primary;

    // The negation of 2*b is written -2*b, which is a product.
    const Object* last = apply->last();
    if (isNegation(apply))
        return bindingOf(last) == Binding::Product && !isSignTakenWrongly(last) ? Binding::Product
                                                                                : Binding::Signed;

    const bool hasSignedExponent = apply->operatorType() == Operator::power && !asApply(last, Operator::power)
                                   && bindingOf(last) == Binding::Signed;
    return hasSignedExponent ? Binding::Signed : infixFormOf(apply->operatorType())->binding;
}

} // namespace

const Form& formOf(const Apply* apply)
{
    const Operator::OperatorType type = apply->operatorType();
    const int expected = Operator::nparams(type);
    const bool isChain = NorvaneUtils::takesChain(type) && apply->size() > expected;
    const bool fits =
        expected == Operator::variadic ? apply->size() > 1 : apply->size() == expected || isChain;
    for (const Form& form : forms) {
        if (form.type == apply->operatorType() && (fits || isNegation(apply)))
            return form;
    }
    return functionForm;
}

Binding bindingOf(const Object* node, Notation notation)
{
    node = shownNode(node);
    if (const Cn* number = objectCast<Cn>(node))
        return numberBinding(number);
    if (const Container* container = objectCast<Container>(node))
        return containerBinding(container);
    const Apply* apply = objectCast<Apply>(node);
    if (!apply)
        return Binding::Primary;
    const Binding written = applyBinding(apply);
    return notation == Notation::Presentation ? std::min(written, formOf(apply).binding) : written;
}

bool needsParentheses(const Object* node, Binding required, Notation notation)
{
    return bindingOf(node, notation) < required;
}

bool needsParentheses(const Apply* parent, int position, Notation notation)
{
    if (notation == Notation::Infix)
        return needParenthesesInText(parent, position);

    // Where the drawing has the operands in a line as the text has them, it needs what the text needs.
    const Form& form = formOf(parent);
    return needsParentheses(parent->at(position), form.operand, notation)
           || (form.layout == Layout::Between && isWrittenWithSymbol(parent)
               && needParenthesesInText(parent, position));
}

const char* infixSymbol(Operator::OperatorType type)
{
    const TextForm* form = infixFormOf(type);
    return form ? form->symbol : nullptr;
}

bool isNegation(const Apply* apply)
{
    return apply->operatorType() == Operator::minus && apply->size() == 1;
}

bool isWrittenWithSymbol(const Apply* apply)
{
    return isNegation(apply) || (apply->size() > 1 && infixFormOf(apply->operatorType()));
}

} // namespace Norvane
