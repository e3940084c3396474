/*
 * Decides whether a copied parameter value fits another parameter, and moves such records to and
 * from a QDataStream. The writer fills a record from a binding or another record and can stream it
 * at once; the reader takes the fields back in the same order, so write and read must change
 * together.
 */
#include "server/TParamInfo.h"

#include "ElementNumbers.h"

#include "server/TMemProxy.h"

#include <QDataStream>

namespace {

// The elements whose indexes address interchangeable parameters, and the range that is.
constexpr int kFirstAUXSend = 2;
constexpr int kLastAUXSend = 35;
constexpr int kFirstGEQBand = 4;
constexpr int kLastGEQBand = 34;

} // namespace

bool TParamInfo::identicalElements(int otherElement, int otherIndex) const
{
    if (otherElement != element)
        return false;
    if (otherIndex == index)
        return true;
    // Here the target index decides: a record of index 2 fits index 35, while index 36 accepts
    // only a record of 36.
    if (otherElement == kInputAUX)
        return otherIndex >= kFirstAUXSend && otherIndex <= kLastAUXSend;
    if (otherElement == kGEQ)
        return otherIndex >= kFirstGEQBand && otherIndex <= kLastGEQBand;
    return false;
}

TParamInfoWriter::TParamInfoWriter(TMemProxy& p, std::int32_t v, QDataStream* s, int i)
{
    channel = p.channel();
    kind = static_cast<std::int8_t>(p.kind());
    element = p.element();
    index = static_cast<std::int8_t>(i >= 0 ? i : p.index());
    value = v;
    if (s)
        write(*s);
}

TParamInfoWriter::TParamInfoWriter(const TParamInfo& info, QDataStream* s) : TParamInfo(info)
{
    if (s)
        write(*s);
}

void TParamInfoWriter::write(QDataStream& s) const
{
    // The casts fix the widths on the stream: 4 + 1 + 2 + 1 + 4 bytes make the 12 of kStreamSize.
    s << static_cast<qint32>(channel) << static_cast<qint8>(kind) << static_cast<qint16>(element)
      << static_cast<qint8>(index) << static_cast<qint32>(value);
}

TParamInfoReader::TParamInfoReader(QDataStream* s)
{
    if (s)
        m_ok = read(*s);
}

bool TParamInfoReader::read(QDataStream& s)
{
    if (s.status() != QDataStream::Ok)
        return false;
    // Reading into locals first keeps the record untouched when the stream fails midway.
    qint32 c = 0;
    qint8 k = 0;
    qint16 e = 0;
    qint8 i = 0;
    qint32 v = 0;
    s >> c >> k >> e >> i >> v;
    // A record cut short by the end of the device is not a record.
    if (s.status() != QDataStream::Ok)
        return false;
    channel = c;
    kind = k;
    element = e;
    index = i;
    value = v;
    return true;
}
