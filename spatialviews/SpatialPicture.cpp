#include "spatialviews/SpatialPicture.h"

#include "server/NS_Utilities.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace SpatialPicture {

QPixmap load(const QString& name)
{
    static const QString prefix = QStringLiteral("images/");
    QPixmap pm = NS_Utilities::loadPixmap(name, &prefix);
    if (pm.isNull()) {
        static QMutex lock;
        static QSet<QString> warned;
        const QMutexLocker guard(&lock);
        if (!warned.contains(name)) {
            warned.insert(name);
            qWarning("spatial views: no picture \"%s\"; drawn without it", qPrintable(name));
        }
    }
    return pm;
}

} // namespace SpatialPicture
