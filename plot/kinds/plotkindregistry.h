#pragma once

#include <norvane/plot/plottingenums.h>
#include <norvane/variables.h>

#include <map>
#include <vector>

namespace Norvane {
class ExpressionType;
class FunctionGraph;
} // namespace Norvane

/// The constants of one kind of plot.
struct PlotKind
{
    using ItemBuilder = Norvane::FunctionGraph* (*)(const PlotKind& kind, const Norvane::Expression& lambda,
                                                    const QSharedPointer<Norvane::Variables>& variables);

    /// Untranslated; its context is "QCoreApplication".
    const char* name;
    const char* iconName;
    Norvane::CoordinateSystem coordinateSystem;
    /// One letter for each parameter, in the order in which the kind samples them: "rp".
    const char* parameterLetters;
    /// 1 if the lambda gives a number, otherwise the size of the vector of numbers that it gives.
    int resultSize;
    std::vector<const char*> examples;

    // These two follow from the class of the graph: PlotKindRegistry::registerKind() fills them in.
    Norvane::Dimension spaceDimension = Norvane::Dim2D;
    ItemBuilder buildItem = nullptr;

    QStringList parameters() const;
    Norvane::ExpressionType expectedType() const;
    /// Whether the lambda takes every coordinate of the kind's space and gives a number. Such a field can
    /// only be drawn where it is 0, as a curve in the plane or a surface in space.
    bool drawsZeroSet() const;
    /// The dimension, the coordinate system and the sorted parameters: "2|2|p,r".
    QString id() const;
};

/// Every kind of plot. The kinds register themselves while the library is loaded; afterwards the registry is
/// only read.
class PlotKindRegistry
{
public:
    static PlotKindRegistry* self();

    /// Adds a kind that is sampled by a Graph. The base of that class names its `dimension` and the `Item`
    /// that wraps it. Always true, so that the call can initialise a static.
    template <typename Graph>
    static bool registerKind(PlotKind kind)
    {
        kind.spaceDimension = Graph::dimension;
        kind.buildItem = &buildItem<Graph>;
        self()->m_kinds.insert_or_assign(kind.id(), kind);
        return true;
    }

    /// Which kinds may draw a lambda.
    enum class Drawn {
        AnyWay,
        /// Only where it is 0, as an equation is.
        AsZeroSet,
    };

    /// The id of the first kind with the parameters of @p lambda that accepts its @p type and draws it as
    /// asked; empty if none does.
    QString kindFor(const Norvane::Expression& lambda, const Norvane::ExpressionType& type, int dimension,
                    Drawn drawn = Drawn::AnyWay) const;
    /// The parameters, in the kind's order, of the first kind of @p dimension that draws a zero set and takes
    /// every name of @p unknowns; empty if none does.
    QStringList zeroSetParameters(const QStringList& unknowns, int dimension) const;
    bool contains(const QString& id) const { return m_kinds.count(id) != 0; }
    /// A new item, owned by the caller. The id must be registered.
    Norvane::FunctionGraph* build(const QString& id, const Norvane::Expression& lambda,
                                  const QSharedPointer<Norvane::Variables>& variables) const;

    /// The examples of all kinds of one dimension, in the order of their ids.
    QStringList examples(int dimension) const;

private:
    template <typename Graph>
    static Norvane::FunctionGraph* buildItem(const PlotKind& kind, const Norvane::Expression& lambda,
                                             const QSharedPointer<Norvane::Variables>& variables)
    {
        return new typename Graph::Item(new Graph(kind, lambda, variables));
    }

    /// Graphs refer to their kinds, which a std::map never moves.
    std::map<QString, PlotKind> m_kinds;
};
