/*
 * Keeps images under names and finds them again, first among a factory's own and, for the default
 * factory, then in the factories added to it. The two free functions at the end start at the
 * default factory and turn a miss into a null image or pixmap. The list of added factories is kept
 * in the default one alone.
 */
#include "qt3compat/qmimesourcefactory.h"

#include <QCoreApplication>
#include <QThread>

QPixmap QMimeSource::pixmap() const
{
    if (m_image.isNull())
        return QPixmap();
    const QCoreApplication* app = QCoreApplication::instance();
    // Off the application's thread each call makes a new pixmap and leaves m_pixmap alone, so the
    // cache is touched from one thread only.
    if (!app || QThread::currentThread() != app->thread())
        return QPixmap::fromImage(m_image);
    if (m_pixmap.isNull())
        m_pixmap = QPixmap::fromImage(m_image);
    return m_pixmap;
}

QMimeSourceFactory::QMimeSourceFactory() = default;

QMimeSourceFactory::~QMimeSourceFactory()
{
    qDeleteAll(m_stored);
    // A factory that goes away must not stay reachable from the default one.
    if (this != defaultFactory())
        removeFactory(this);
}

QMimeSourceFactory* QMimeSourceFactory::defaultFactory()
{
    static QMimeSourceFactory factory;
    return &factory;
}

void QMimeSourceFactory::addFactory(QMimeSourceFactory* f)
{
    QMimeSourceFactory* d = defaultFactory();
    // The default factory stays out of its own list, since data() would otherwise call itself
    // without end.
    if (f && f != d && !d->m_added.contains(f))
        d->m_added.append(f);
}

void QMimeSourceFactory::removeFactory(QMimeSourceFactory* f)
{
    defaultFactory()->m_added.removeAll(f);
}

QList<QMimeSourceFactory*> QMimeSourceFactory::addedFactories()
{
    return defaultFactory()->m_added;
}

const QMimeSource* QMimeSourceFactory::data(const QString& name) const
{
    if (const QMimeSource* stored = m_stored.value(name))
        return stored;
    if (this == defaultFactory()) {
        for (const QMimeSourceFactory* f : m_added) {
            if (const QMimeSource* found = f->data(name))
                return found;
        }
    }
    return nullptr;
}

void QMimeSourceFactory::setImage(const QString& name, const QImage& image)
{
    // An unknown name gives null here, which delete accepts; a replaced source dies, and pointers
    // data() returned for it dangle.
    delete m_stored.take(name);
    if (!image.isNull())
        m_stored.insert(name, new QMimeSource(image));
}

bool QMimeSourceFactory::isStored(const QString& name) const
{
    return m_stored.contains(name);
}

QImage qImageFromMimeSource(const QString& name)
{
    const QMimeSource* source = QMimeSourceFactory::defaultFactory()->data(name);
    return source ? source->image() : QImage();
}

QPixmap qPixmapFromMimeSource(const QString& name)
{
    const QMimeSource* source = QMimeSourceFactory::defaultFactory()->data(name);
    return source ? source->pixmap() : QPixmap();
}
