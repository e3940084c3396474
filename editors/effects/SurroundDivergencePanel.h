// The surround panel the three surround effect editors share: the panel's picture, its link key,
// the front and rear divergence dials and their value edits, all at the panel's own places.
#pragma once

#include <QPoint>
#include <QString>

class CDialHighPrecision;
class CEditSlider;
class COnOffButtonImages;
class CSurroundPanel2;
class QWidget;

struct SurroundDivergencePanel
{
    CSurroundPanel2* panel = nullptr;
    COnOffButtonImages* link = nullptr;
    CDialHighPrecision* frontDial = nullptr;
    CDialHighPrecision* rearDial = nullptr;
    CEditSlider* frontEdit = nullptr;
    CEditSlider* rearEdit = nullptr;
};

struct SurroundDivergenceNames
{
    const char* panel;
    const char* link;
    const char* frontDial;
    const char* rearDial;
    const char* frontEdit;
    const char* rearEdit;
};

// Each editor colours and limits its value edits its own way; the builder gives the place.
using SurroundDivergenceEditMaker = CEditSlider* (*)(QWidget* panel, const char* name, int x);

// The order the children are made in is the panel's focus order: some editors put each edit
// beside its dial, others both dials first.
enum class SurroundDivergenceOrder
{
    DialsFirst,
    EditsAroundDials
};

SurroundDivergencePanel buildSurroundDivergencePanel(QWidget* parent, const QPoint& topLeft,
                                                     const SurroundDivergenceNames& names,
                                                     const char* linkPicture,
                                                     SurroundDivergenceEditMaker makeEdit,
                                                     SurroundDivergenceOrder order);

// The dials' pictures (from the editor's own picture folder) and the addresses they set.
void bindSurroundDivergenceDials(CDialHighPrecision* frontDial, CDialHighPrecision* rearDial,
                                 const QString& pathPrefix, const QString& frontAddress,
                                 const QString& rearAddress);
