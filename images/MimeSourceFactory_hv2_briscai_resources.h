#pragma once

#include "images/EmbeddedImage.h"
#include "images/imagelib_export.h"
#include "qt3compat/qmimesourcefactory.h"

// The factory of the embedded pictures: a picture is unpacked on its first request and
// kept under its name for every request after.
class IMAGELIB_EXPORT MimeSourceFactory_hv2_briscai_resources : public QMimeSourceFactory
{
public:
    explicit MimeSourceFactory_hv2_briscai_resources(const EmbedImage* table = embed_image_vec);

    const QMimeSource* data(const QString& name) const override;

private:
    const EmbedImage* m_table;
};

// Registers the embedded pictures' factory with the default factory when none is
// registered; removes and deletes it.
IMAGELIB_EXPORT void qInitImages_hv2_briscai_resources();
IMAGELIB_EXPORT void qCleanupImages_hv2_briscai_resources();
