/*
 * Looks a picture up by name among the images already stored, then by a linear scan of the record
 * table, unpacking and storing a match. A static object registers one factory when the library
 * loads and removes it at unload; the checks of the factory pointer let CImageServer call the same
 * two functions without registering or deleting it twice.
 */
#include "images/MimeSourceFactory_hv2_briscai_resources.h"

#include <cstring>

namespace {

MimeSourceFactory_hv2_briscai_resources* factory = nullptr;

// Loading the library makes its pictures reachable at once; unloading takes them away.
struct StaticImages
{
    StaticImages() { qInitImages_hv2_briscai_resources(); }
    ~StaticImages() { qCleanupImages_hv2_briscai_resources(); }
} staticImages;

} // namespace

MimeSourceFactory_hv2_briscai_resources::MimeSourceFactory_hv2_briscai_resources(
    const EmbedImage* table)
    : m_table(table)
{
}

const QMimeSource* MimeSourceFactory_hv2_briscai_resources::data(const QString& name) const
{
    if (const QMimeSource* stored = QMimeSourceFactory::data(name))
        return stored;
    if (name.isEmpty())
        return nullptr;

    const QByteArray wanted = name.toUtf8();
    // A record with null data ends the table.
    for (const EmbedImage* record = m_table; record && record->data; ++record) {
        if (std::strcmp(record->name, wanted.constData()) != 0)
            continue;
        const QImage image = unpackEmbedImage(*record);
        // Nothing is stored for a record that cannot be unpacked, so a later request tries it
        // again.
        if (image.isNull())
            return nullptr;
        // Lookups are const, but keeping what was unpacked is the point of them.
        const_cast<MimeSourceFactory_hv2_briscai_resources*>(this)->setImage(name, image);
        return QMimeSourceFactory::data(name);
    }
    return nullptr;
}

void qInitImages_hv2_briscai_resources()
{
    if (factory)
        return;
    factory = new MimeSourceFactory_hv2_briscai_resources;
    QMimeSourceFactory::addFactory(factory);
}

void qCleanupImages_hv2_briscai_resources()
{
    if (!factory)
        return;
    QMimeSourceFactory::removeFactory(factory);
    delete factory;
    factory = nullptr;
}
