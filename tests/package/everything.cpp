// Uses a class of each installed library.

#include <norvane/analyzer.h>
#include <norvane/gui/variablesmodel.h>
#include <norvane/plot/plotsmodel.h>
#include <norvane/widgets/plotsview2d.h>

#include <QApplication>

using namespace Norvane;

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);

    Analyzer analyzer;
    analyzer.insertValueVariable("a", 3);
    const VariablesModel variables(analyzer.variables());

    PlotsModel plots;
    PlotsView2D view;
    view.setModel(&plots);
    // Drawn before the function is added, to compare with the picture after it.
    const QImage empty = view.grab().toImage();
    plots.addFunction("a*sin(x)", Dim2D, analyzer.variables());

    // The exit code is 0 if the model has a row for each variable and the added function changed
    // the picture, and 1 otherwise.
    return variables.rowCount() == analyzer.variables()->size() && view.grab().toImage() != empty ? 0 : 1;
}
