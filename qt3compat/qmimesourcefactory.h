#pragma once

#include "qt3compat/qt3compat_export.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

// Data found by name in a MIME source factory: an image here, since pictures are all
// the editor keeps in it.
class QT3COMPAT_EXPORT QMimeSource
{
public:
    explicit QMimeSource(const QImage& image) : m_image(image) {}

    const QImage& image() const { return m_image; }
    bool providesImage() const { return !m_image.isNull(); }
    // The image as a pixmap, made on the first call from the Qt thread and shared from then
    // on: a picture many widgets show is converted once and its pixels are held once.
    QPixmap pixmap() const;

private:
    QImage m_image;
    mutable QPixmap m_pixmap;
};

// Named data sources, as Qt 3 had them. Each factory keeps the sources stored in it;
// the default factory, when it has no source of a name, asks every factory added to it
// in the order they were added.
class QT3COMPAT_EXPORT QMimeSourceFactory
{
public:
    QMimeSourceFactory();
    virtual ~QMimeSourceFactory();

    QMimeSourceFactory(const QMimeSourceFactory&) = delete;
    QMimeSourceFactory& operator=(const QMimeSourceFactory&) = delete;

    static QMimeSourceFactory* defaultFactory();
    static void addFactory(QMimeSourceFactory* f);
    static void removeFactory(QMimeSourceFactory* f);
    // The factories added to the default one, in the order it asks them.
    static QList<QMimeSourceFactory*> addedFactories();

    // The source stored under name, or one of the added factories' when this is the
    // default factory; null when nobody has it. The pointer stays valid until the
    // name is stored again or the factory goes.
    virtual const QMimeSource* data(const QString& name) const;

    // Stores image under name (replacing what was there); a null image removes the name.
    virtual void setImage(const QString& name, const QImage& image);

    bool isStored(const QString& name) const;

private:
    QHash<QString, QMimeSource*> m_stored;
    QList<QMimeSourceFactory*> m_added; // used on the default factory only
};

// The picture of that name through the default factory; a null pixmap when there is none.
QT3COMPAT_EXPORT QImage qImageFromMimeSource(const QString& name);
QT3COMPAT_EXPORT QPixmap qPixmapFromMimeSource(const QString& name);
