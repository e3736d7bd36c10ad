/*
 * Saves 3D scenes and rendered frames to files, then reads the files back and checks what was
 * written. Each test fills its own SpaceHost with functions given as text, saves through the
 * class's save and path helpers, and inspects the text, the XML attributes or the image. STL and
 * X3D files take their content from the visible surfaces, while PNG and PDF files need host.frame
 * to be set. The tests share one temporary folder that lives as long as the test object, so a new
 * test needs file names that no other test uses.
 */
#include "support/fulldisk.h"
#include "support/seed.h"
#include "support/spacehost.h"

#include <norvane/plot/surface.h>

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Norvane;

namespace {

// A file that can't be opened gives the same empty result as an empty file, so check that the save
// succeeded before comparing contents.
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
        // Attributes go to the last Shape opened, whatever the depth of their element, and
        // elements before the first Shape are dropped. If two elements of a Shape carry the same
        // attribute name, value() finds the first.
        if (!shapes.isEmpty())
            shapes.last() += reader.attributes();
    }
    return reader.hasError() ? QVector<QXmlStreamAttributes>() : shapes;
}

bool agree(const QVector<QStringRef>& numbers, const QVector<QVector3D>& vectors)
{
    // The size check comes first because it keeps the index into vectors in range. Number 7, for
    // example, is compared with the y of vector 2, as 7 / 3 = 2 and 7 % 3 = 1.
    bool same = numbers.size() == 3 * vectors.size();
    for (int i = 0; same && i < numbers.size(); ++i)
        same = std::abs(numbers[i].toFloat() - vectors[i / 3][i % 3]) < 1e-4;
    return same;
}

QImage twoColourFrame()
{
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    // A single red pixel away from the centre and the diagonal shows up any mirroring or swap of
    // the axes.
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
        // None of these three is a visible surface: one is hidden, one is a curve and one is a 2D
        // function.
        host.add("x+y")->setVisible(false);
        host.add("t->vector{t,t,t}");
        host.plots.addFunction("x", Dim2D);
        QVERIFY(save(host, "none.stl"));
        QCOMPARE(contentsOf(path("none.stl")), "solid myplot\nendsolid myplot\n");
        QVERIFY(host.exportSurfaces(path("none.xml")));
        QVERIFY(contentsOf(path("none.xml")).endsWith("x3d-3.2.xsd'>\n<Scene>\n</Scene>\n</X3D>\n"));

        // Without a model, saving still succeeds and writes the same document as for a scene with
        // nothing to show.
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
        // The range from -4 to 4 is cut into 31 steps of 8/31 = 0.2580645, which puts the second
        // grid value at -3.7419355. The constant surface is added first, so its facets lead the
        // text.
        const QByteArray start = "solid myplot\n"
                                 "  facet normal 0 0 1\n"
                                 "     outer loop\n"
                                 "       vertex -4 -4 0.1\n"
                                 "       vertex -3.7419355 -4 0.1\n"
                                 "       vertex -4 -3.7419355 0.1\n"
                                 "     endloop\n"
                                 "  endfacet\n"
                                 "  facet normal 0 0 1\n";
        QCOMPARE(text.left(start.size()), start);
        QVERIFY(text.endsWith("  endfacet\n\nendsolid myplot\n"));
        // One blank line follows the facets of each of the two surfaces. The constant surface
        // alone has 31 * 31 * 2 = 1922 facets, so a higher count shows that the second one was
        // written too.
        QCOMPARE(text.count("\n\n"), 2);
        QVERIFY(text.count("facet normal") > 1922);
        QVERIFY(!text.contains("nan") && !text.contains("inf"));
    }

    /// Small facets far from the origin: the normal that a reader works out of the written vertices is the
    /// written one.
    void stlNormalsAgreeWithTheirVertices()
    {
        QRandomGenerator random(testSeed(4110));
        for (int round = 0; round < 20; ++round) {
            const auto number = [&random](double from, double to) {
                return from + random.generateDouble() * (to - from);
            };
            const QString text = QStringLiteral("(u,v)->vector{%1+u, %2+v, %3+(%4)*u*u-(%5)*v}")
                                     .arg(number(-100, 100))
                                     .arg(number(-100, 100))
                                     .arg(number(-100, 100))
                                     .arg(number(-3, 3))
                                     .arg(number(-3, 3));
            SpaceHost host;
            auto* surface = static_cast<Surface*>(host.add(text));
            // Sides run from 0.001 to 0.1. At the smallest, a grid step is 0.001/31, about 3.2e-5,
            // while floats near 100 are 7.6e-6 apart, so rounding the vertices visibly tilts a
            // facet. A normal taken from the unrounded function would not match.
            const double side = std::pow(10, number(-3, -1));
            QVERIFY(surface->setInterval("u", 0, side));
            QVERIFY(surface->setInterval("v", 0, side));
            QVERIFY(save(host, "small.stl"));

            const QStringList lines = QString(contentsOf(path("small.stl"))).split('\n');
            // Takes the last three words, so it reads both "facet normal" and "vertex" lines. The
            // vertices stand two to four lines below the normal.
            const auto numbersAt = [&lines](int line) {
                const QStringList words = lines.at(line).split(' ', Qt::SkipEmptyParts);
                return QVector3D(words.at(words.size() - 3).toFloat(), words.at(words.size() - 2).toFloat(),
                                 words.last().toFloat());
            };
            int facets = 0;
            for (int line = 0; line < lines.size(); ++line) {
                if (!lines.at(line).startsWith("  facet normal"))
                    continue;
                ++facets;
                // In double, since QVector3D takes a small cross product for none. Each facet has an area,
                // since u moves only x and v only y.
                const QVector3D a = numbersAt(line + 2);
                const QVector3D b = numbersAt(line + 3);
                const QVector3D c = numbersAt(line + 4);
                const auto along = [&a](const QVector3D& to, int axis) { return double(to[axis]) - a[axis]; };
                const double cross[] = {along(b, 1) * along(c, 2) - along(b, 2) * along(c, 1),
                                        along(b, 2) * along(c, 0) - along(b, 0) * along(c, 2),
                                        along(b, 0) * along(c, 1) - along(b, 1) * along(c, 0)};
                const QVector3D written = numbersAt(line);
                // This is the cosine of the angle between the two normals if the written one has
                // length 1. The limit of 0.9999 allows about 0.8 degrees, and a normal that points
                // the opposite way gives -1.
                const double agreement =
                    (cross[0] * written.x() + cross[1] * written.y() + cross[2] * written.z())
                    / std::hypot(cross[0], cross[1], cross[2]);
                QVERIFY2(agreement > 0.9999, qPrintable(text + ": " + lines.mid(line, 5).join(" |")));
            }
            QCOMPARE(facets, 1922);
        }
    }

    void x3dHoldsTheMeshes()
    {
        SpaceHost host;
        host.add("root(9-x^2-y^2, 2)");
        host.add("x^2+y^2+z^2-1");
        QVERIFY(save(host, "plot.x3d"));
        const QVector<QXmlStreamAttributes> shapes = shapesIn(contentsOf(path("plot.x3d")));
        QCOMPARE(shapes.size(), 2);
        // The grid surface has one normal for each triangle and the implicit one has one for each
        // vertex. Readers of the file need this flag to pair normals with faces.
        QCOMPARE(shapes[0].value("normalPerVertex"), "false");
        QCOMPARE(shapes[1].value("normalPerVertex"), "true");

        for (int row = 0; row < 2; ++row) {
            const auto* surface = static_cast<Surface*>(host.itemAt(row));
            QVERIFY(agree(shapes[row].value("point").split(' '), surface->vertices()));
            QVERIFY(agree(shapes[row].value("vector").split(' '), surface->normals()));
            const QVector<uint> at = surface->indexes();
            QString faces;
            // Each triangle ends in -1 and one more -1 closes the list, so a lone triangle would
            // read "0 1 2 -1 -1".
            for (int i = 0; i < at.size(); i += 3)
                faces += QString::asprintf("%u %u %u -1 ", at[i], at[i + 1], at[i + 2]);
            QCOMPARE(shapes[row].value("coordIndex"), faces + "-1");
        }
    }

    void framesAreSavedAsImagesAndPages()
    {
        SpaceHost host;
        host.frame = twoColourFrame();
        // The ending of an image may be in capitals, unlike that of "plot.STL", which is refused
        // below.
        QVERIFY(save(host, "frame.PNG"));
        QCOMPARE(QImage(path("frame.PNG"), "png"), host.frame);

        QVERIFY(save(host, "frame.pdf"));
        // A PDF holds binary data, and in Qt 5 fromLatin1 stops at the first zero byte of a
        // QByteArray, so zero bytes are replaced before the search.
        const QString pdf = QString::fromLatin1(contentsOf(path("frame.pdf")).replace('\0', ' '));
        QVERIFY(pdf.contains("/Width 200\n/Height 100"));
        const auto page = QRegularExpression(R"(/MediaBox \[0 0 (\S+) (\S+)\])").match(pdf);
        QVERIFY(std::abs(page.captured(1).toDouble() / page.captured(2).toDouble() - 2) < 0.03);
    }

    void unsuitableTargetsAreRefused()
    {
        SpaceHost host;
        // With a frame in place, a refusal can only come from the target and not from a lack of
        // anything to draw.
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
        // Changes the scene, so that an STL or X3D file overwritten by a later save would differ
        // from the old contents.
        host.add("x*y");

        // Must precede the save that triggers the warning. The test also fails if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("couldn't open .*missing"));
        QVERIFY(!save(host, "missing/" + name));
        QVERIFY(!onFullDisk([&] { return save(host, name); }));
        if (needsFrame) {
            host.frame = {};
            QVERIFY(!save(host, name));
        }
        QCOMPARE(contentsOf(path(name)), old);
        // The pattern also matches longer names that begin with the old one, so a partial file
        // left beside it under such a name fails the test.
        QCOMPARE(QDir(m_folder.path()).entryList({name + '*'}), {name});
    }
};

// The class is declared in this .cpp file, so the moc output has to be included after it.
QTEST_MAIN(SpaceExportTest)
#include "spaceexporttest.moc"
