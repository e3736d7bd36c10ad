// Plots its arguments in a window in which more can be typed, or writes the picture to a file.

#include "plotterwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStatusBar>
#include <QTextStream>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);

    const QCommandLineOption space("3d", "Start in the 3D view.");
    const QCommandLineOption save(
        "save", "Write the view to <file> and exit: .png or .svg in 2D; .png, .pdf, .x3d or .stl in 3D.",
        "file");
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({space, save});
    parser.addPositionalArgument(
        "function", "A function to plot, or a declaration. Put -- before one that starts with a minus.",
        "[function...]");
    parser.process(application);

    // The window is built for --save too: its views draw the picture although it is never shown.
    PlotterWindow window(parser.isSet(space) ? Norvane::Dim3D : Norvane::Dim2D);
    bool failed = false;
    // An empty text means success. One failure is enough to leave failed set, whatever succeeds
    // after it.
    const auto report = [&](const QString& error) {
        if (error.isEmpty())
            return;
        failed = true;
        window.statusBar()->showMessage(error);
        QTextStream(stderr) << "Error: " << error << Qt::endl;
    };

    // Order counts: with a:=2 before a*x, the variable is there when the function is added. A
    // failed argument does not stop those after it.
    for (const QString& text : parser.positionalArguments())
        report(window.enter(Norvane::Expression(text, text.startsWith('<'))));

    // With the window open, the exit status is that of the event loop, even if an argument failed.
    if (!parser.isSet(save)) {
        window.show();
        return QApplication::exec();
    }
    // No picture is written once an argument has failed, so a file never lacks one of the plots
    // asked for.
    if (!failed)
        report(window.save(parser.value(save)));
    return failed ? 1 : 0;
}
