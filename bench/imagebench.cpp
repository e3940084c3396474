// Prints how long picture lookups take: the first one (which unpacks), a cached one,
// and unpacking the whole table next to plain zlib inflation of the same bytes.

#include "images/EmbeddedImage.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts its own copy, so the caller's samples keep their order. The odd counts used here have a
// true middle, index 10 of 21 and 3 of 7; an even count would give the upper of the two middle
// values, and an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double microseconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1000.0;
}

// Reads the big-endian length stored ahead of the zlib stream: bytes 00 01 02 00 give 66,048. Each
// byte is widened before its shift, so a top byte of 0x80 or more cannot run into a sign bit.
quint32 unpackedLength(const EmbedImage& r)
{
    return (quint32(r.data[0]) << 24) | (quint32(r.data[1]) << 16) | (quint32(r.data[2]) << 8) |
           quint32(r.data[3]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    const EmbedImage* largest = nullptr;
    int records = 0;
    quint64 packedBytes = 0, unpackedBytes = 0;
    // The table has no count; a record with null data ends it.
    for (const EmbedImage* r = embed_image_vec; r->data; ++r, ++records) {
        packedBytes += r->compressed;
        unpackedBytes += unpackedLength(*r);
        if (!largest || unpackedLength(*r) > unpackedLength(*largest))
            largest = r;
    }
    if (!largest) {
        std::printf("no pictures in the table\n");
        return 1;
    }
    const QString name = QString::fromUtf8(largest->name);
    std::printf("table: %d pictures, %llu bytes packed, %llu unpacked\n", records,
                (unsigned long long)packedBytes, (unsigned long long)unpackedBytes);

    const int rounds = 21;
    std::vector<double> first, cached;
    for (int i = 0; i < rounds; ++i) {
        // A new factory each round, so that the first lookup is sampled once per round.
        MimeSourceFactory_hv2_briscai_resources factory;
        QElapsedTimer t;
        t.start();
        const QMimeSource* s = factory.data(name);
        first.push_back(microseconds(t));
        if (!s)
            return 1;
        const int lookups = 10000;
        t.restart();
        // One cached lookup is too short to time alone, so the batch is timed and divided: 5,000
        // us would be 0.5 us each.
        for (int k = 0; k < lookups; ++k) {
            if (!factory.data(name))
                return 1;
        }
        cached.push_back(microseconds(t) / lookups);
    }
    std::printf("first lookup of %s (%dx%d, unpacks): %.1f us (median of %d)\n", largest->name,
                largest->width, largest->height, median(first), rounds);
    std::printf("cached lookup: %.3f us (median of %d)\n", median(cached), rounds);

    std::vector<double> unpackTimes, inflateTimes;
    // Sized for the largest picture up front, so the timed loop below does not pay for growing it.
    std::vector<unsigned char> buffer(size_t(unpackedLength(*largest)) + 16);
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        for (const EmbedImage* r = embed_image_vec; r->data; ++r) {
            if (unpackEmbedImage(*r).isNull())
                return 1;
        }
        unpackTimes.push_back(microseconds(t));

        t.restart();
        for (const EmbedImage* r = embed_image_vec; r->data; ++r) {
            // Set anew for each record, because uncompress takes the capacity here and overwrites
            // it with the length written.
            uLongf out = uLongf(unpackedLength(*r));
            if (out > buffer.size())
                buffer.resize(out);
            // The stream starts after the four length bytes, which compressed counts too.
            if (uncompress(buffer.data(), &out, r->data + 4, uLong(r->compressed - 4)) != Z_OK)
                return 1;
        }
        inflateTimes.push_back(microseconds(t));
    }
    const double unpack = median(unpackTimes), inflate = median(inflateTimes);
    // Bytes per microsecond equal 10^6 bytes per second, so no factor is needed: 3,000,000 bytes
    // in 20,000 us are 150 MB/s.
    std::printf("whole table unpack: %.0f us, %.1f MB/s\n", unpack, unpackedBytes / unpack);
    std::printf("plain zlib inflate: %.0f us, %.1f MB/s\n", inflate, unpackedBytes / inflate);
    std::printf("unpack / inflate time ratio: %.2f\n", unpack / inflate);
    return 0;
}
