// The library installs its own catalogs as soon as there is an application object, without help from the
// host.

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QThread>
#include <QTimerEvent>
#include <QTranslator>

#include <memory>

namespace {

QLocale currentLocale()
{
    const QString preferred = qEnvironmentVariable("LANGUAGE").section(u':', 0, 0);
    return preferred.isEmpty() ? QLocale::system() : QLocale(preferred);
}

bool loadCatalog(const QString& language)
{
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("locale/%1/LC_MESSAGES/norvane_qt.qm").arg(language));
    if (path.isEmpty())
        return false;

    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(path))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}

/// The catalog that is installed last is asked first, which leaves English as the fallback.
void loadCatalogs(const QLocale& locale)
{
    const QString english = QStringLiteral("en");
    loadCatalog(english);

    const QString name = locale.name();
    for (const QString& language : {name, locale.bcp47Name(), name.section(u'_', 0, 0)}) {
        if (language == english || loadCatalog(language))
            return;
    }
}

/// Loads the catalogs now, and again whenever the locale has changed.
class LanguageChangeWatcher : public QObject
{
public:
    explicit LanguageChangeWatcher(QCoreApplication* application)
        : QObject(application)
    {
        followLocale();
        application->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            followLocale();
        return QObject::eventFilter(watched, event);
    }

private:
    void followLocale()
    {
        const QLocale locale = currentLocale();
        if (locale.name() == m_localeName)
            return;
        // Noted first, because installing a catalog is itself a language change.
        m_localeName = locale.name();
        loadCatalogs(locale);
    }

    QString m_localeName;
};

/// Carries the work to the application's thread when a worker thread loads the library.
class Loader : public QObject
{
protected:
    void timerEvent(QTimerEvent*) override
    {
        new LanguageChangeWatcher(QCoreApplication::instance());
        deleteLater();
    }
};

void installCatalogs()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread()) {
        new LanguageChangeWatcher(application);
        return;
    }
    auto* loader = new Loader;
    loader->moveToThread(application->thread());
    QCoreApplication::postEvent(loader, new QTimerEvent(0), Qt::HighEventPriority);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installCatalogs)
