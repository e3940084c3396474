#include "server/EditorDocument.h"

#include "memory/CSmtDataDecoder.h"
#include "server/TConsoleDataRecord.h"
#include "server/TDocuSaveLoad.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <iterator>

namespace {

bool good(const QDataStream& in)
{
    return in.status() == QDataStream::Ok;
}

// Bytes still to come; a length read from the file must fit in them.
qint64 remaining(const QDataStream& in)
{
    const QIODevice* d = in.device();
    return d ? d->bytesAvailable() : 0;
}

} // namespace

// Qt reads a list or map variant by reserving room for the count the file claims, before it
// knows whether the items follow, so a few bytes could ask for gigabytes: the type is looked at
// first, and only plain values are read.
bool EditorDocument::readVariant(QDataStream& in, QVariant* out)
{
    QIODevice* device = in.device();
    if (!device || in.status() != QDataStream::Ok)
        return false;
    const QByteArray type = device->peek(4);
    if (type.size() != 4) {
        in.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    const quint32 id = (quint32(quint8(type[0])) << 24) | (quint32(quint8(type[1])) << 16) |
                       (quint32(quint8(type[2])) << 8) | quint32(quint8(type[3]));
    // Qt 3's type numbers: invalid, string, rect, size, point, int, uint, bool, double,
    // byte array, long long, unsigned long long.
    static const quint32 plain[] = {0, 3, 8, 9, 14, 16, 17, 18, 19, 29, 33, 34};
    if (std::find(std::begin(plain), std::end(plain), id) == std::end(plain)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    in >> *out;
    return good(in);
}

namespace {

bool readByteBlock(QDataStream& in, QByteArray* out)
{
    quint32 length = 0;
    in >> length;
    if (!good(in) || length > remaining(in))
        return false;
    out->resize(int(length));
    return in.readRawData(out->data(), int(length)) == int(length);
}

} // namespace

QString EditorDocument::headerText(const QString& model)
{
    return QStringLiteral("Version;1.00;Console;") + model;
}

namespace {

// The three byte arrays that end the frame.
EditorDocument::Status readArrays(QDataStream& in, EditorDocument* d)
{
    for (QByteArray& array : d->arrays) {
        QVariant v;
        if (!EditorDocument::readVariant(in, &v))
            return EditorDocument::kDamaged;
        if (v.isValid() && v.typeId() != QMetaType::QByteArray)
            return EditorDocument::kDamaged;
        array = v.toByteArray();
    }
    return EditorDocument::kOk;
}

// The frame after the window layout: the console data and the arrays.
EditorDocument::Status readAfterLayout(QDataStream& in, EditorDocument* d)
{
    const EditorDocument::Status s = EditorDocument::readConsoleData(in, d);
    return s == EditorDocument::kOk ? readArrays(in, d) : s;
}

// A window layout that cannot be read leaves no length to find the console data by: it is
// looked for by its title after where the layout began, and taken when the rest of the frame
// reads whole from there up to the end of the file. Nothing else of the user's work is lost
// with the windows' places.
bool recoverAfterLayout(QDataStream& in, qint64 layoutStart, EditorDocument* d)
{
    QIODevice* device = in.device();
    if (!device || device->isSequential() || !device->seek(layoutStart))
        return false;
    const QByteArray rest = device->readAll();
    QByteArray title;
    {
        QDataStream out(&title, QIODevice::WriteOnly);
        out.setVersion(in.version());
        out.setByteOrder(in.byteOrder());
        out << QVariant(EditorDocument::consoleDataTitle());
    }
    // Each attempt reads to the end of the file: a few titles are tried, not every one a
    // crafted file holds.
    constexpr int kMaxAttempts = 16;
    int attempts = 0;
    for (qsizetype at = rest.indexOf(title); at >= 0 && attempts < kMaxAttempts;
         at = rest.indexOf(title, at + 1), ++attempts) {
        EditorDocument attempt = *d;
        in.resetStatus();
        if (!device->seek(layoutStart + at))
            return false;
        if (readAfterLayout(in, &attempt) == EditorDocument::kOk && device->atEnd()) {
            attempt.layout.clear();
            attempt.layoutDamaged = true;
            *d = std::move(attempt);
            return true;
        }
    }
    return false;
}

} // namespace

EditorDocument::Status EditorDocument::read(QDataStream& in, const QString& model,
                                            EditorDocument* out)
{
    EditorDocument d;
    if (!readVariant(in, &d.header))
        return kDamaged;
    if (!NS_Utilities::TDocuSaveLoad::checkFileFormat(model, d.header) ||
        !NS_Utilities::TDocuSaveLoad::checkFileFormat(kVersion, d.header))
        return kWrongKind;
    Status s = readWindowState(in, &d);
    if (s != kOk)
        return s;
    const qint64 layoutStart = in.device() ? in.device()->pos() : -1;
    const Status layout = readLayout(in, &d.layout);
    s = layout == kOk ? readAfterLayout(in, &d) : kDamaged;
    // A layout that reads but runs on into the console data (a damaged record that still
    // looks like one, a terminator lost) shows as a damaged rest: it is looked for again too.
    if (s != kOk && layoutStart >= 0 && recoverAfterLayout(in, layoutStart, &d))
        s = kOk;
    if (s == kIncomplete)
        out->missing = d.missing;
    if (s != kOk)
        return s;
    *out = std::move(d);
    return kOk;
}

EditorDocument::Status EditorDocument::readUIState(QDataStream& in, EditorDocument* out)
{
    const Status s = readWindowState(in, out);
    return s == kOk ? readLayout(in, &out->layout) : s;
}

EditorDocument::Status EditorDocument::readWindowState(QDataStream& in, EditorDocument* out)
{
    QVariant count;
    if (!readVariant(in, &out->reservedA) || !readVariant(in, &out->reservedB) ||
        !readVariant(in, &count))
        return kDamaged;
    bool number = false;
    const int n = count.toInt(&number);
    // Each stored preference takes at least eight bytes.
    if (!number || n < 0 || qint64(n) * 8 > remaining(in))
        return kDamaged;
    out->preferences.clear();
    for (int k = 0; k < n; ++k) {
        QVariant value;
        qint32 key = 0;
        if (!readVariant(in, &value))
            return kDamaged;
        in >> key;
        if (!good(in))
            return kDamaged;
        out->preferences.append({key, value});
    }
    in >> out->effectUnit >> out->channel;
    return good(in) ? kOk : kDamaged;
}

EditorDocument::Status EditorDocument::readLayout(QDataStream& in, QList<QVariant>* out)
{
    QList<QVariant> layout;
    for (;;) {
        QVariant record[4];
        for (QVariant& v : record)
            if (!readVariant(in, &v))
                return kDamaged;
        if (record[0].isNull())
            break;
        for (const QVariant& v : record)
            layout.append(v);
    }
    *out = std::move(layout);
    return kOk;
}

EditorDocument::Status EditorDocument::readConsoleData(QDataStream& in, EditorDocument* out)
{
    QVariant title;
    if (!readVariant(in, &title) || !readByteBlock(in, &out->consoleData))
        return kDamaged;
    if (out->consoleData.isEmpty())
        return kOk;
    return containerStatus(out->consoleData, &out->missing);
}

void EditorDocument::writeConsoleData(QDataStream& out, const QByteArray& container)
{
    out << QVariant(consoleDataTitle());
    out.writeBytes(container.constData(), uint(container.size()));
}

void EditorDocument::writeArray(QDataStream& out, const QByteArray& bytes)
{
    // A null array would be written as 0xFFFFFFFF, which older readers take for a length.
    out << QVariant(bytes.isNull() ? QByteArray("") : bytes);
}

void EditorDocument::writeLayoutEnd(QDataStream& out)
{
    for (int k = 0; k < 4; ++k)
        out << QVariant();
}

bool EditorDocument::checkContainer(const QByteArray& bytes)
{
    CSmtDataDecoder decoder;
    if (!decoder.Start(kContainerFileType, bytes.constData(), std::uint32_t(bytes.size()), 0))
        return false;
    std::uint16_t type = 0;
    std::uint16_t number = 0;
    std::uint32_t size = 0;
    while (decoder.GetData(&type, &number, &size)) {
    }
    return !decoder.Failed();
}

EditorDocument::Status EditorDocument::containerStatus(const QByteArray& bytes, QString* missing)
{
    if (!checkContainer(bytes))
        return kBadContainer;
    const QString lacking = TConsoleDataRecord::missingRecord(bytes);
    if (lacking.isEmpty())
        return kOk;
    if (missing)
        *missing = lacking;
    return kIncomplete;
}

QString EditorDocument::damagedLayoutMessage()
{
    return QStringLiteral("The window layout of the file is damaged: the windows open as in a "
                          "new session. Everything else of the file was loaded.");
}

QString EditorDocument::message(Status status, const QString& missing)
{
    switch (status) {
    case kOk:
        return QString();
    case kWrongKind:
        return QStringLiteral("Load operation not complete due to an error.\n\nDifferent Kinds of "
                              "Data!");
    case kDamaged:
        return QStringLiteral("Load operation not complete due to an error.\n\nThe file is "
                              "incomplete or damaged.");
    case kBadContainer:
        return QStringLiteral("Load operation not complete due to an error.\n\nThe console data "
                              "of the file is damaged.");
    case kIncomplete:
        return QStringLiteral("Load operation not complete due to an error.\n\nThe console data "
                              "of the file is incomplete: it holds no %1 data.")
            .arg(missing);
    }
    return QString();
}
