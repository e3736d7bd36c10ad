/*
 * Checks that error texts of the expression parser follow the LANGUAGE variable, both as set
 * before the application object exists and after a LanguageChange event is sent to it.
 */
#include <norvane/expression.h>

#include <QTest>
#include <QTranslator>

namespace {

QString errorOf(const char* text)
{
    return Norvane::Expression(text).error().join('\n');
}

/// Gives the number of catalogs that are installed afterwards.
int changeLanguage(const char* language)
{
    qputenv("LANGUAGE", language);
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &event);
    return qApp->findChildren<QTranslator*>().size();
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

public:
    /// Runs before the application object exists.
    static void initMain()
    {
        qputenv("XDG_DATA_HOME", CATALOG_ROOT);
        qputenv("XDG_DATA_DIRS", CATALOG_ROOT);
        qputenv("LANGUAGE", "de:pt");
    }

private Q_SLOTS:
    void firstLanguageIsInstalledAtStartUp()
    {
        QCOMPARE(errorOf("$"), "Unbekanntes Zeichen $");
        // The German catalog lacks this one.
        QCOMPARE(errorOf("1+*"), "Misplaced *");
    }

    void languageChangesAreFollowed()
    {
        const int catalogs = changeLanguage("pt_BR");
        QCOMPARE(errorOf("$"), "Símbolo desconhecido $");
        // Asking for the same language again must not pile up translators, so the count has to
        // stay as it was.
        QCOMPARE(changeLanguage("pt_BR"), catalogs);

        // The text expected next is neither German nor Portuguese, so the catalogs used before
        // must no longer answer.
        changeLanguage("fi");
        QCOMPARE(errorOf("$"), "Strange sign $");
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translationstest.moc"
