#include "expressionwrapper.h"
#include "graph2dmobile.h"
#include "graph3ditem.h"
#include "norvanewrapper.h"

#include <norvane/gui/operatorsmodel.h>
#include <norvane/gui/variablesmodel.h>
#include <norvane/plot/plotsmodel.h>

#include <QQmlExtensionPlugin>
#include <qqml.h>

/// Registers the QML types under whatever URI the module's qmldir file gives.
class NorvaneDeclarativePlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override
    {
        qmlRegisterType<NorvaneWrapper>(uri, 1, 0, "Norvane");
        qmlRegisterType<ExpressionWrapper>(uri, 1, 0, "Expression");
        qmlRegisterType<Graph2DMobile>(uri, 1, 0, "Graph2DView");
        qmlRegisterType<Graph3DItem>(uri, 1, 1, "Graph3DView");
        qmlRegisterType<Norvane::PlotsModel>(uri, 1, 0, "PlotsModel");
        qmlRegisterType<Norvane::VariablesModel>(uri, 1, 0, "VariablesModel");
        qmlRegisterType<OperatorsModel>(uri, 1, 0, "OperatorsModel");
        qmlRegisterInterface<Norvane::Variables>(uri, 1);
        // Lets a document declare a model in place, as the value of a graph item's property.
        qmlRegisterAnonymousType<QAbstractItemModel>(uri, 1);
    }
};

#include "plugin.moc"
