#pragma once

class CMeter;
class QWidget;
class TMemAPIBasic;

// Rows of bar meters built from one meter a form has placed and configured: the template is
// bound to the first channel and count - 1 copies of it are made to its right. Each copy
// takes the template's named address and pictures and is bound on its own.
namespace NS_MeterCommon {

// Input meters: a 6-pixel gap, and 6 more after every eight meters.
void input_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count);
// Output meters in groups of group meters.
void master_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count,
                   int group);
// Effect meters on consecutive channels, groups + 1 clusters apart.
void effect_ch_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel, int count,
                      int scale, int groups);
// Effect meters of one channel whose named address is a format with one place for the index.
void effect_index_helper(QWidget* parent, TMemAPIBasic* server, CMeter* meter, int channel,
                         int firstIndex, int count, int scale);

} // namespace NS_MeterCommon
