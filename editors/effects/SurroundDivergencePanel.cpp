/*
 * Builds the surround panel with its link key, two dials and two value edits, then gives the dials
 * their pictures and addresses in a separate step. The edits come from the caller's makeEdit,
 * which must not be null and receives the panel as their parent. The returned struct holds plain
 * pointers and deletes nothing. bindSurroundDivergenceDials needs both dials to exist already.
 */
#include "editors/effects/SurroundDivergencePanel.h"

#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "widgets/FormPictures.h"

namespace {

const int kFrontX = 21;
const int kRearX = 74;
// Each edit starts two pixels left of its dial: 21 - 2 = 19 and 74 - 2 = 72.
const int kFrontEditX = 19;
const int kRearEditX = 72;

CDialHighPrecision* divergenceDial(QWidget* panel, const char* name, int x)
{
    auto* d = new CDialHighPrecision(panel, name);
    d->setGeometry(x, 71, 23, 23);
    d->setMinimum(0);
    d->setMaximum(100);
    d->setImageLookup(true);
    // The range 0 to 100 has 101 values, so there is one picture for each; change the two
    // together.
    d->setnSubImages(101);
    d->setHighPrecision(true);
    return d;
}

} // namespace

SurroundDivergencePanel buildSurroundDivergencePanel(QWidget* parent, const QPoint& topLeft,
                                                     const SurroundDivergenceNames& names,
                                                     const char* linkPicture,
                                                     SurroundDivergenceEditMaker makeEdit,
                                                     SurroundDivergenceOrder order)
{
    SurroundDivergencePanel p;
    p.panel = new CSurroundPanel2(parent, names.panel);
    p.panel->setGeometry(topLeft.x(), topLeft.y(), 118, 125);
    p.panel->setImage(FormPictures::picture("issp_bak_srr.png"));
    p.link = new COnOffButtonImages(p.panel, names.link);
    p.link->setGeometry(44, 30, 32, 18);
    p.link->setImage(FormPictures::picture(linkPicture));
    // Both branches make the same four children at the same places and differ only in the order of
    // creation, which Qt takes as the default tab order.
    if (order == SurroundDivergenceOrder::EditsAroundDials) {
        p.frontEdit = makeEdit(p.panel, names.frontEdit, kFrontEditX);
        p.frontDial = divergenceDial(p.panel, names.frontDial, kFrontX);
        p.rearDial = divergenceDial(p.panel, names.rearDial, kRearX);
        p.rearEdit = makeEdit(p.panel, names.rearEdit, kRearEditX);
    } else {
        p.frontDial = divergenceDial(p.panel, names.frontDial, kFrontX);
        p.rearDial = divergenceDial(p.panel, names.rearDial, kRearX);
        p.frontEdit = makeEdit(p.panel, names.frontEdit, kFrontEditX);
        p.rearEdit = makeEdit(p.panel, names.rearEdit, kRearEditX);
    }
    return p;
}

void bindSurroundDivergenceDials(CDialHighPrecision* frontDial, CDialHighPrecision* rearDial,
                                 const QString& pathPrefix, const QString& frontAddress,
                                 const QString& rearAddress)
{
    frontDial->setImageList(QStringLiteral("issp_knb_dif.png"));
    frontDial->setPathPrefix(pathPrefix);
    frontDial->setNamedAddress(frontAddress);
    rearDial->setImageList(QStringLiteral("issp_knb_dvr.png"));
    rearDial->setPathPrefix(pathPrefix);
    rearDial->setNamedAddress(rearAddress);
}
