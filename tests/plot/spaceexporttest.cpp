#include "support/fulldisk.h"
#include "support/spacehost.h"

#include <norvane/plot/surface.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Norvane;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The attributes of each Shape and of all that it holds. Empty unless the document is well-formed.
QVector<QXmlStreamAttributes> shapesIn(const QByteArray& document)
{
    QVector<QXmlStreamAttributes> shapes;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == "Shape")
            shapes.append(QXmlStreamAttributes());
        if (!shapes.isEmpty())
            shapes.last() += reader.attributes();
    }
    return reader.hasError() ? QVector<QXmlStreamAttributes>() : shapes;
}

bool agree(const QVector<QStringRef>& numbers, const QVector<QVector3D>& vectors)
{
    bool same = numbers.size() == 3 * vectors.size();
    for (int i = 0; same && i < numbers.size(); ++i)
        same = std::abs(numbers[i].toFloat() - vectors[i / 3][i % 3]) < 1e-4;
    return same;
}

QImage twoColourFrame()
{
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    frame.setPixelColor(3, 4, Qt::red);
    return frame;
}

} // namespace

class SpaceExportTest : public QObject
{
    Q_OBJECT

    bool save(SpaceHost& host, const QString& name) { return host.save(QUrl::fromLocalFile(path(name))); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;

private Q_SLOTS:
    void onlyVisibleSurfacesAreWritten()
    {
        SpaceHost host;
        host.add("x+y")->setVisible(false);
        host.add("t->vector{t,t,t}");
        host.plots.addFunction("x", Dim2D);
        QVERIFY(save(host, "none.stl"));
        QCOMPARE(contentsOf(path("none.stl")), "solid myplot\nendsolid myplot\n");
        QVERIFY(host.exportSurfaces(path("none.xml")));
        QVERIFY(contentsOf(path("none.xml")).endsWith("x3d-3.2.xsd'>\n<Scene>\n</Scene>\n</X3D>\n"));

        host.setModel(nullptr);
        QVERIFY(save(host, "none.x3d"));
        QCOMPARE(contentsOf(path("none.x3d")), contentsOf(path("none.xml")));
    }

    void stlListsTheFacets()
    {
        SpaceHost host;
        host.add("(x,y)->0.1");
        host.add("root(1-x^2-y^2, 2)");
        QVERIFY(save(host, "plot.stl"));
        const QByteArray text = contentsOf(path("plot.stl"));
        const QByteArray start = "solid myplot\n"
                                 "  facet normal 0 0 1\n"
                                 "     outer loop\n"
                                 "       vertex -4 -4 0.1\n"
                                 "       vertex -3.74194 -4 0.1\n"
                                 "       vertex -4 -3.74194 0.1\n"
                                 "     endloop\n"
                                 "  endfacet\n"
                                 "  facet normal 0 0 1\n";
        QCOMPARE(text.left(start.size()), start);
        QVERIFY(text.endsWith("  endfacet\n\nendsolid myplot\n"));
        QCOMPARE(text.count("\n\n"), 2);
        QVERIFY(text.count("facet normal") > 1922);
        QVERIFY(!text.contains("nan") && !text.contains("inf"));
    }

    void x3dHoldsTheMeshes()
    {
        SpaceHost host;
        host.add("root(9-x^2-y^2, 2)");
        host.add("x^2+y^2+z^2-1");
        QVERIFY(save(host, "plot.x3d"));
        const QVector<QXmlStreamAttributes> shapes = shapesIn(contentsOf(path("plot.x3d")));
        QCOMPARE(shapes.size(), 2);
        QCOMPARE(shapes[0].value("normalPerVertex"), "false");
        QCOMPARE(shapes[1].value("normalPerVertex"), "true");

        for (int row = 0; row < 2; ++row) {
            const auto* surface = static_cast<Surface*>(host.itemAt(row));
            QVERIFY(agree(shapes[row].value("point").split(' '), surface->vertices()));
            QVERIFY(agree(shapes[row].value("vector").split(' '), surface->normals()));
            const QVector<uint> at = surface->indexes();
            QString faces;
            for (int i = 0; i < at.size(); i += 3)
                faces += QString::asprintf("%u %u %u -1 ", at[i], at[i + 1], at[i + 2]);
            QCOMPARE(shapes[row].value("coordIndex"), faces + "-1");
        }
    }

    void framesAreSavedAsImagesAndPages()
    {
        SpaceHost host;
        host.frame = twoColourFrame();
        QVERIFY(save(host, "frame.PNG"));
        QCOMPARE(QImage(path("frame.PNG"), "png"), host.frame);

        QVERIFY(save(host, "frame.pdf"));
        const QString pdf = QString::fromLatin1(contentsOf(path("frame.pdf")).replace('\0', ' '));
        QVERIFY(pdf.contains("/Width 200\n/Height 100"));
        const auto page = QRegularExpression(R"(/MediaBox \[0 0 (\S+) (\S+)\])").match(pdf);
        QVERIFY(std::abs(page.captured(1).toDouble() / page.captured(2).toDouble() - 2) < 0.03);
    }

    void unsuitableTargetsAreRefused()
    {
        SpaceHost host;
        host.frame = twoColourFrame();
        QVERIFY(!host.save(QUrl("http://localhost/plot.png")));
        for (const char* name : {"plot.STL", "plot"}) {
            QVERIFY(!save(host, name));
            QVERIFY(!QFile::exists(path(name)));
        }
    }

    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("needsFrame");
        QTest::newRow("png") << "old.png" << true;
        QTest::newRow("pdf") << "old.pdf" << true;
        QTest::newRow("x3d") << "old.x3d" << false;
        QTest::newRow("stl") << "old.stl" << false;
    }

    void failuresKeepTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, needsFrame);
        SpaceHost host;
        host.frame = twoColourFrame();
        QVERIFY(save(host, name));
        const QByteArray old = contentsOf(path(name));
        host.add("x*y");

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("couldn't open .*missing"));
        QVERIFY(!save(host, "missing/" + name));
        QVERIFY(!onFullDisk([&] { return save(host, name); }));
        if (needsFrame) {
            host.frame = {};
            QVERIFY(!save(host, name));
        }
        QCOMPARE(contentsOf(path(name)), old);
        QCOMPARE(QDir(m_folder.path()).entryList({name + '*'}), {name});
    }
};

QTEST_MAIN(SpaceExportTest)
#include "spaceexporttest.moc"
