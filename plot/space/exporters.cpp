#include "space/exporters.h"

#include "kinds/spacevectors.h"
#include "models/plotrows.h"

#include <norvane/plot/surface.h>

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>

#include <array>
#include <charconv>

using namespace Norvane;

namespace {

/// Replaces the file at @p path only if @p write gives true and all that it wrote has reached the disk.
template <typename Write>
bool writeFile(const QString& path, QIODevice::OpenMode mode, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | mode)) {
        qWarning() << "couldn't open" << path;
        return false;
    }
    // commit() overlooks a failure to write what is still in the buffer.
    return write(file) && file.flush() && file.commit();
}

/// How a text format frames the surfaces, and how it writes one of them.
struct MeshFormat
{
    const char* header;
    void (*writeSurface)(QIODevice& out, const Surface& surface);
    const char* footer;
};

bool exportSurfaces(const QString& path, const QAbstractItemModel* model, const MeshFormat& format)
{
    return writeFile(path, QIODevice::Text, [&](QIODevice& out) {
        out.write(format.header);
        for (const Surface* surface : visiblePlots<Surface>(model, Dim3D))
            format.writeSurface(out, *surface);
        return out.write(format.footer) > 0;
    });
}

/// The shortest text that reads back as the same float, so that what a reader works out of the vertices, such
/// as the normal of a small facet, agrees with what was worked out here.
QByteArray toText(float value)
{
    std::array<char, 32> text{};
    // Without the sign of a zero.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value == 0 ? 0.0F : value).ptr;
    return QByteArray(text.data(), int(end - text.data()));
}

QByteArray toText(const QVector3D& vector)
{
    return toText(vector.x()) + ' ' + toText(vector.y()) + ' ' + toText(vector.z());
}

QByteArray toText(const QVector<QVector3D>& vectors)
{
    QByteArray text;
    for (const QVector3D& vector : vectors)
        text += toText(vector) + ' ';
    text.chop(1);
    return text;
}

/// Each face ends in -1, and so does the list.
QByteArray faceList(const QVector<uint>& indexes)
{
    QByteArray text;
    for (int i = 0; i < indexes.size(); ++i)
        text += QByteArray::number(indexes[i]) + (i % 3 == 2 ? " -1 " : " ");
    return text + "-1";
}

void writeX3DShape(QIODevice& out, const Surface& surface)
{
    const QVector<QVector3D> vertices = surface.vertices();
    const QVector<QVector3D> normals = surface.normals();
    // Triangles that have normals of their own share no vertices, so the counts cannot agree by chance.
    const bool normalPerVertex = !normals.isEmpty() && normals.size() == vertices.size();

    out.write("<Shape>\n"
              "<Appearance><Material diffuseColor='1 0 0' specularColor='0.8 0.7 0.5'/></Appearance>\n"
              "<IndexedFaceSet solid='false' normalPerVertex='");
    out.write(normalPerVertex ? "true" : "false");
    out.write("' coordIndex='" + faceList(surface.indexes()) + "'>\n");
    out.write("<Coordinate point='" + toText(vertices) + "'/>\n");
    out.write("<Normal vector='" + toText(normals) + "'/>\n");
    out.write("</IndexedFaceSet>\n"
              "</Shape>\n");
}

void writeStlFacets(QIODevice& out, const Surface& surface)
{
    const QVector<QVector3D> vertices = surface.vertices();
    const QVector<uint> indexes = surface.indexes();
    for (int i = 0; i + 2 < indexes.size(); i += 3) {
        const QVector3D corners[] = {vertices[indexes[i]], vertices[indexes[i + 1]],
                                     vertices[indexes[i + 2]]};
        out.write("  facet normal " + toText(triangleNormal(corners[0], corners[1], corners[2])) + '\n');
        out.write("     outer loop\n");
        for (const QVector3D& corner : corners)
            out.write("       vertex " + toText(corner) + '\n');
        out.write("     endloop\n"
                  "  endfacet\n");
    }
    out.write("\n");
}

constexpr MeshFormat x3d = {
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<!DOCTYPE X3D PUBLIC 'ISO//Web3D//DTD X3D 3.2//EN' 'http://www.web3d.org/specifications/x3d-3.2.dtd'>\n"
    "<X3D profile='Interchange' version='3.2' xmlns:xsd='http://www.w3.org/2001/XMLSchema-instance' "
    "xsd:noNamespaceSchemaLocation='http://www.web3d.org/specifications/x3d-3.2.xsd'>\n"
    "<Scene>\n",
    writeX3DShape,
    "</Scene>\n</X3D>\n",
};

constexpr MeshFormat stl = {"solid myplot\n", writeStlFacets, "endsolid myplot\n"};

bool paintPdfPage(QIODevice& out, const QImage& frame)
{
    constexpr double pointsPerInch = 72;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int resolution = qRound(screen ? screen->logicalDotsPerInch() : pointsPerInch);
    const QSizeF points = QSizeF(frame.size()) * pointsPerInch / resolution;

    // Unlike a QPrinter, this writes to a device of our choice, where a failure can be seen and undone.
    QPdfWriter writer(&out);
    writer.setResolution(resolution);
    writer.setPageSize(QPageSize(points, QPageSize::Point, {}, QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.drawImage(painter.viewport(), frame);
    return painter.end();
}

} // namespace

bool exportSurfacesToX3D(const QString& path, const QAbstractItemModel* model)
{
    return exportSurfaces(path, model, x3d);
}

bool exportSurfacesToStl(const QString& path, const QAbstractItemModel* model)
{
    return exportSurfaces(path, model, stl);
}

bool exportFrameToPdf(const QString& path, const QImage& frame)
{
    return !frame.isNull() && writeFile(path, {}, [&](QIODevice& out) { return paintPdfPage(out, frame); });
}

bool exportFrameToImage(const QString& path, const QImage& frame)
{
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    return !frame.isNull()
           && writeFile(path, {}, [&](QIODevice& out) { return frame.save(&out, format.constData()); });
}
