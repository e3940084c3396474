/*
 * Counts the pixels of each distinct colour, chooses a palette from those counts, and then writes
 * each pixel as the index of its colour's nearest palette entry. When there are too many colours,
 * median cut splits one shared colour list into boxes and averages each box into an entry. Ordered
 * maps and fixed tie-breaks keep the result the same from run to run.
 */
#include "PaletteQuantizer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Weighted
{
    QRgb color;
    qint64 count;
};

int channel(QRgb c, int which)
{
    switch (which) {
    case 0:
        return qRed(c);
    case 1:
        return qGreen(c);
    case 2:
        return qBlue(c);
    default:
        return qAlpha(c);
    }
}

// A half-open range of the shared colour list. Sorting a box moves colours only inside its own
// range, so the other boxes stay valid. measure must run again whenever the range changes.
struct Box
{
    int begin;
    int end;
    int widest = 0; // channel with the largest extent
    int extent = 0; // 0 once the box holds one colour

    void measure(const std::vector<Weighted>& colors)
    {
        int best = 0;
        int bestRange = -1;
        for (int ch = 0; ch < 4; ++ch) {
            int lo = 255, hi = 0;
            for (int i = begin; i < end; ++i) {
                const int v = channel(colors[i].color, ch);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            // Strictly greater, so on equal ranges the earlier channel wins, in the order red,
            // green, blue, alpha.
            if (hi - lo > bestRange) {
                bestRange = hi - lo;
                best = ch;
            }
        }
        widest = best;
        extent = bestRange;
    }
};

QRgb average(const std::vector<Weighted>& colors, const Box& box)
{
    qint64 sum[4] = {0, 0, 0, 0};
    qint64 total = 0;
    for (int i = box.begin; i < box.end; ++i) {
        for (int ch = 0; ch < 4; ++ch)
            sum[ch] += qint64(channel(colors[i].color, ch)) * colors[i].count;
        total += colors[i].count;
    }
    // The mean is weighted by pixels and rounded to nearest: value 10 three times and 20 once give
    // (50 + 2) / 4 = 13. A box must not be empty, or total would be 0.
    auto mean = [&](int ch) { return int((sum[ch] + total / 2) / total); };
    return qRgba(mean(0), mean(1), mean(2), mean(3));
}

std::vector<QRgb> medianCut(std::vector<Weighted> colors, int wanted)
{
    std::vector<Box> boxes{{0, int(colors.size())}};
    boxes.front().measure(colors);
    while (int(boxes.size()) < wanted) {
        int pick = -1;
        int pickRange = 0;
        for (int b = 0; b < int(boxes.size()); ++b) {
            // Starting from 0, this passes over boxes with a single colour, which cannot be split.
            // The first of equally wide boxes is taken.
            if (boxes[b].extent > pickRange) {
                pick = b;
                pickRange = boxes[b].extent;
            }
        }
        if (pick < 0)
            break; // every box is down to one colour
        // This reference is good only until the push_back below, which may move the boxes in
        // memory.
        Box& box = boxes[pick];
        const int pickChannel = box.widest;
        std::sort(colors.begin() + box.begin, colors.begin() + box.end,
                  [pickChannel](const Weighted& a, const Weighted& b) {
                      const int va = channel(a.color, pickChannel);
                      const int vb = channel(b.color, pickChannel);
                      // std::sort does not keep the order of equal elements, so ties on the
                      // channel are settled by the whole colour value, which is distinct for each
                      // entry.
                      return va != vb ? va < vb : a.color < b.color;
                  });
        qint64 total = 0;
        for (int i = box.begin; i < box.end; ++i)
            total += colors[i].count;
        qint64 running = 0;
        int split = box.begin + 1;
        // Cuts where the lower part reaches half the pixels. Stopping one short of the end leaves
        // at least one colour above: counts 1, 1, 6 run 1, 2 without reaching 4, and the cut falls
        // before the last colour.
        for (int i = box.begin; i < box.end - 1; ++i) {
            running += colors[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        Box upper{split, box.end};
        box.end = split;
        box.measure(colors);
        upper.measure(colors);
        boxes.push_back(upper);
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes)
        palette.push_back(average(colors, box));
    return palette;
}

// Plain squared distance over the four channels, alpha included. The first entry wins a tie, and a
// bestDistance of -1 means nothing has been compared yet.
int nearest(const std::vector<QRgb>& palette, QRgb c)
{
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < int(palette.size()); ++i) {
        qint64 d = 0;
        for (int ch = 0; ch < 4; ++ch) {
            const int diff = channel(palette[i], ch) - channel(c, ch);
            d += diff * diff;
        }
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

QImage PaletteQuantizer::toIndexed(const QImage& source, int colors)
{
    // An index is stored in one byte, hence the limit of 256.
    Q_ASSERT(colors >= 1 && colors <= 256);
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);

    // An ordered map: the table must not depend on hashing order.
    std::map<QRgb, qint64> histogram;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Fully transparent pixels count as one colour whatever their red, green and blue, so they
        // take up a single histogram entry.
        for (int x = 0; x < image.width(); ++x)
            ++histogram[qAlpha(line[x]) == 0 ? 0u : line[x]];
    }

    std::vector<QRgb> palette;
    if (int(histogram.size()) <= colors) {
        for (const auto& entry : histogram)
            palette.push_back(entry.first);
    } else {
        std::vector<Weighted> weighted;
        weighted.reserve(histogram.size());
        for (const auto& entry : histogram)
            weighted.push_back({entry.first, entry.second});
        palette = medianCut(std::move(weighted), colors);
    }

    // The palette is searched once for each distinct colour instead of once for each pixel. A
    // palette that holds all the colours gives distance 0, so each colour finds its own entry.
    std::map<QRgb, int> index;
    for (const auto& entry : histogram)
        index[entry.first] = nearest(palette, entry.first);

    // Readers index the table blindly, so it is always full length.
    const QRgb padding = palette.empty() ? qRgba(0, 0, 0, 255) : palette.back();
    // With 10 colours and 256 asked for, the last colour is repeated 246 times. No pixel refers to
    // the copies, as the indices are already settled.
    while (int(palette.size()) < colors)
        palette.push_back(padding);

    QImage result(image.size(), QImage::Format_Indexed8);
    result.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = result.scanLine(y);
        // Transparent pixels must be folded to 0 exactly as in the count above; otherwise the
        // lookup would miss, and operator[] would add the colour with index 0.
        for (int x = 0; x < image.width(); ++x)
            out[x] = uchar(index[qAlpha(in[x]) == 0 ? 0u : in[x]]);
    }
    return result;
}
