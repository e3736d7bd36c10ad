#pragma once

class QAbstractItemModel;
class QImage;
class QString;

// Each of these gives false if the file could not be written, and then leaves an existing file as it was.

/// Writes the visible surfaces of @p model, which may be null, as an X3D 3.2 document.
bool exportSurfacesToX3D(const QString& path, const QAbstractItemModel* model);

/// Writes the visible surfaces of @p model, which may be null, as one solid in ASCII STL.
bool exportSurfacesToStl(const QString& path, const QAbstractItemModel* model);

/// Writes one page that is as large as @p frame is on the screen. A null frame fails.
bool exportFrameToPdf(const QString& path, const QImage& frame);

/// Writes an image in the format that the suffix of @p path names. A null frame fails.
bool exportFrameToImage(const QString& path, const QImage& frame);
