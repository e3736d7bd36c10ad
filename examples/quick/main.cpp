// Shows main.qml, or with --save writes a picture of it. Norvane comes in through the import path alone.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <utility>

namespace {

int savePicture(QQuickWindow* window, const QString& path)
{
    if (window->grabWindow().save(path))
        return EXIT_SUCCESS;
    qCritical("Could not write %s", qUtf8Printable(path));
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);

    const QCommandLineOption save("save", "Write a picture of the window to <file> and exit.", "file");
    QCommandLineParser options;
    options.setApplicationDescription("A calculator and two graphs in Qt Quick.");
    options.addHelpOption();
    options.addOption(save);
    options.process(application);

    QQmlApplicationEngine engine;
    engine.addImportPath(IMPORT_PATH);
    engine.load(DOCUMENT);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return EXIT_FAILURE;

    // More frames may come before the loop stops, and each would write the picture again.
    bool saved = false;
    if (options.isSet(save)) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (!std::exchange(saved, true))
                    QCoreApplication::exit(savePicture(window, options.value(save)));
            },
            Qt::QueuedConnection);
    }
    return QGuiApplication::exec();
}
