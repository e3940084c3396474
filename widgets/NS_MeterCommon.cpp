/*
 * Lays out rows of meters by copying a placed template to the right and binding each meter to a
 * server channel. Three of the helpers differ in the offset function they hand to the shared row
 * code, which measures from the template's own x; the fourth keeps the channel and varies the
 * address instead. Without a server or a template, a debug line is logged and no meter is built.
 */
#include "widgets/NS_MeterCommon.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CMeter.h"
#include "widgets/WidgetsLog.h"

#include <functional>

namespace {

// A copy of the template at x, bound to channel with address.
void addMeter(QWidget* parent, TMemAPIBasic* server, const CMeter* meter, const QString& address,
              int x, int channel)
{
    auto* copy = new CMeter(parent);
    copy->setNamedAddress(address);
    copy->setMeterImage(meter->meterImage());
    copy->setReductionImage(meter->reductionImage());
    copy->move(x, meter->y());
    server->assignServerChannel(copy, channel);
}

bool usable(TMemAPIBasic* server, CMeter* meter)
{
    if (server && meter)
        return true;
    qCDebug(lcWidgets) << "meter row without" << (server ? "template meter" : "server");
    return false;
}

void row(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count,
         const std::function<int(int)>& offset)
{
    if (!usable(server, meter))
        return;
    server->assignServerChannel(meter, channel);
    const QString address = meter->namedAddress();
    for (int i = 1; i < count; ++i)
        addMeter(parent, server, meter, address, meter->x() + offset(i), channel + i);
}

} // namespace

namespace NS_MeterCommon {

void input_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count)
{
    const int w = meter ? meter->width() : 0;
    // For width 10, copy 8 sits at 8 * 16 + 6 = 134; the last 6 widens the gap after the eighth
    // meter.
    row(parent, server, meter, channel, count, [w](int i) { return i * (w + 6) + (i / 8) * 6; });
}

void master_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count,
                   int group)
{
    // The offset below divides by group, so 0 must not reach it.
    if (group < 1) {
        qCDebug(lcWidgets) << "meter row with group" << group << "taken as single meters";
        group = 1;
    }
    const int w = meter ? meter->width() : 0;
    // Whole-number division: with w 10, group 2 steps by 10 + 2 + 2 = 14 and group 4 by 20 + 2 =
    // 22.
    const int step = (group / 2) * w + 2 + (group == 2 ? 2 : 0);
    const int gap = group == 4 ? 6 : 3;
    row(parent, server, meter, channel, count,
        [step, gap, group](int i) { return i * step + (i / group) * gap; });
}

void effect_ch_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count,
                      int scale, int groups)
{
    // Meters per cluster, kept at 1 or more because the offset divides by it. Count 8 with groups
    // 1 gives 4, so copy 4 is the first to get the extra 4 pixels.
    const int per = groups >= 0 && groups < count ? count / (groups + 1) : 1;
    const int w = meter ? meter->width() : 0;
    row(parent, server, meter, channel, count,
        [w, scale, per](int i) { return i * (w + 7) * scale + (i / per) * 4; });
}

void effect_index_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel,
                         int firstIndex, int count, int scale)
{
    if (!usable(server, meter))
        return;
    // Kept before the template's address is overwritten with the first index, since the copies
    // still need the open place in it.
    const QString format = meter->namedAddress();
    meter->disconnectMemAPI();
    meter->setNamedAddress(format.arg(firstIndex));
    server->assignServerChannel(meter, channel);
    const int w = meter->width();
    for (int i = 1; i < count; ++i)
        addMeter(parent, server, meter, format.arg(firstIndex + i),
                 meter->x() + i * (w + 7) * scale, channel);
}

} // namespace NS_MeterCommon
