#pragma once

#include <norvane/export.h>

#include <QList>
#include <QMap>
#include <QStringList>

class QDebug;

namespace Norvane {

/// The type of an expression, or the signature of an operator or a function. A plain value, cheap to copy.
///
/// A type variable, or star, is an Any with a number; equal numbers stand for the same type. A negative size
/// is a size variable and agrees with every size. Two forms of a signature's first parameter let a call have
/// any number of arguments: an Any with star 0 that contains the type of all of them, and an Any with
/// star -1, which accepts whatever they are.
class NORVANE_CORE_EXPORT ExpressionType
{
public:
    enum Type {
        Error,  ///< No valid type.
        Value,  ///< A number.
        Vector, ///< Contains the type of its elements, and has a size.
        List,   ///< Contains the type of its elements.
        Lambda, ///< Contains the types of the parameters, then that of the result.
        Any,    ///< A type variable.
        Many,   ///< One of the contained alternatives.
        Object, ///< An opaque object of a named class.
        Char,
        Bool,
        Matrix ///< Contains the Vector that is the type of its rows; its size is their count.
    };

    /// The types that an expression requires of its free variables, by name.
    using Assumptions = QMap<QString, ExpressionType>;
    /// What type variables stand for, by star number. A negative key is a size variable, and holds a vector
    /// or matrix of the size that it stands for.
    using Stars = QMap<int, ExpressionType>;

    /// @p any is the size or the star number.
    explicit ExpressionType(Type type = Error, int any = -1)
        : m_type(type)
        , m_any(any)
    {
    }
    /// A type that contains @p contained and shares its assumptions.
    ExpressionType(Type type, const ExpressionType& contained, int any = -1);
    /// An Object of the given class.
    explicit ExpressionType(const QString& objectName);
    /// A Many, whatever @p type is.
    ExpressionType(Type type, const QList<ExpressionType>& alternatives);

    Type type() const { return m_type; }
    /// The length of a vector or the row count of a matrix.
    int size() const { return m_any; }
    /// The star number of an Any.
    int anyValue() const { return m_any; }
    /// All contained types: for a Lambda, the result comes last.
    const QList<ExpressionType>& parameters() const { return m_contained; }
    const QList<ExpressionType>& alternatives() const { return m_contained; }
    bool hasContained() const { return !m_contained.isEmpty(); }
    /// The first contained type; an Error if there is none.
    ExpressionType contained() const { return m_contained.value(0); }
    QString objectName() const { return m_objectName; }
    /// The result of a Lambda, the results of the alternatives of a Many, else an Error.
    ExpressionType returnValue() const;

    /// Whether this is an Error or a Many without alternatives, or contains one.
    bool isError() const;
    /// Such as "num -> <num,2>". Assumptions are not shown.
    QString toString() const;

    /// Ignores assumptions. A size below 1 equals every size, and a Many of one alternative equals it.
    bool operator==(const ExpressionType& other) const;
    bool operator!=(const ExpressionType& other) const { return !(*this == other); }

    /// Appends a contained type.
    ExpressionType& addParameter(const ExpressionType& type);
    /// Appends @p type, or each of its alternatives if it is a Many.
    void addAlternative(const ExpressionType& type);

    const Assumptions& assumptions() const { return m_assumptions; }
    Assumptions& assumptions() { return m_assumptions; }
    /// Requires @p type of the variable @p name; false if that contradicts what is required of it already.
    bool addAssumption(const QString& name, const ExpressionType& type);
    /// Merges @p assumptions into this type's; false if they contradict them.
    bool addAssumptions(const Assumptions& assumptions);
    /// These two reach the contained types too.
    void clearAssumptions();
    void removeAssumptions(const QStringList& names);

    /// Makes @p data require what both maps do. False, with the merge half done, if they contradict each
    /// other.
    static bool assumptionsMerge(Assumptions& data, const Assumptions& incoming);
    /// Makes @p data allow what either map does.
    static void assumptionsUnion(Assumptions& data, const Assumptions& incoming);
    /// The names on which the maps contradict each other.
    static QStringList wrongAssumptions(const Assumptions& a, const Assumptions& b);
    /// Whether the maps agree on the names that they share; adds to @p stars what that takes.
    static bool matchAssumptions(Stars* stars, const Assumptions& a, const Assumptions& b);

    /// Adds @p offset to every star number. Gives the next free one.
    int increaseStars(int offset);
    /// Numbers the type variables from 1 in order of appearance. Assumptions are left alone.
    ExpressionType& simplifyStars();
    /// A step of simplifyStars(): @p renumbering maps old numbers to new ones, and @p next is the next new
    /// one.
    static void starsSimplification(ExpressionType& type, QMap<int, int>& renumbering, int& next);

    /// Whether a value of this type may be used where @p expected is: this one is equal or more general.
    bool canReduceTo(const ExpressionType& expected) const;
    /// Whether values of the two types may be compared.
    bool canCompareTo(const ExpressionType& other) const;
    /// Narrows this type towards @p expected.
    void reduce(const ExpressionType& expected);
    /// The most specific type that both describe; an Error if there is none.
    static ExpressionType minimumType(const ExpressionType& a, const ExpressionType& b);

    /// This type with its variables replaced by what @p stars binds them to. Contained alternatives are
    /// multiplied out into a Many.
    ExpressionType starsToType(const Stars& stars) const;
    /// @p initial with the bindings that make @p candidate match @p type.
    static Stars computeStars(const Stars& initial, const ExpressionType& candidate,
                              const ExpressionType& type);
    /// computeStars() for two vectors or two matrices, which also binds the size of @p candidate.
    static Stars processContained(const Stars& initial, const ExpressionType& candidate,
                                  const ExpressionType& type);

    /// A Many for each choice of one alternative from each of @p args whose assumptions agree. The choice
    /// from the first varies fastest.
    static QList<ExpressionType> manyFromArgs(const QList<ExpressionType>& args);
    /// The same choices as the parameters of a Lambda each; the caller appends the result.
    static QList<ExpressionType> lambdaFromArgs(const QList<ExpressionType>& args);

private:
    bool lambdaCanReduceTo(const ExpressionType& expected) const;
    void keepAlternativesThatReduceTo(const ExpressionType& expected);
    void narrowTo(const ExpressionType& expected);
    ExpressionType multipliedOut() const;

    Type m_type;
    int m_any;
    QList<ExpressionType> m_contained;
    Assumptions m_assumptions;
    QString m_objectName;
};

/// Writes the text of @p type in parentheses.
NORVANE_CORE_EXPORT QDebug operator<<(QDebug debug, const ExpressionType& type);

} // namespace Norvane
