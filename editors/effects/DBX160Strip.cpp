/*
 * Creates and wires the controls of one compressor channel on a band supplied by the caller, so
 * that different editors share one layout. build returns a struct of plain pointers whose widgets
 * belong to the band. languageChange and connectReadOuts dereference those pointers and therefore
 * need a strip that build has filled. Two offsets tell the channels apart, one for display
 * positions and one for parameter numbers. The lamp, meter and key placement helpers also serve
 * the editors' own controls.
 */
#include "editors/effects/DBX160Strip.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/StateDisplayWidget.h"

#include <QObject>

#include <utility>

namespace {

// The band's wells: the dials on one row with their read-outs under them, the keys with their
// lamps above them.
constexpr int kDialSize = 27;
constexpr int kDialTop = 11;
// The dials end at y 11 + 27 = 38, which leaves five pixels above the read-outs.
constexpr int kLabelTop = 43;
// From attack to output the centres are 60 apart, so 44 pixel read-outs leave 16 between them; a
// width above 60 would overlap.
constexpr int kLabelWidth = 44;
constexpr int kLabelHeight = 11;
constexpr int kThresholdX = 32;
constexpr int kAttackX = 186;
constexpr int kReleaseX = 246;
constexpr int kRatioX = 306;
constexpr int kOutputX = 366;
constexpr int kKeyTop = 32;
const QSize kKey(27, 16);

const QColor kLabelText(255, 255, 255);
const QColor kLabelBack(44, 43, 40);

// The display positions of channel 1's dials.
constexpr int kThresholdPosition = 0;
// Display positions follow another order than parameter numbers: output is position 1 here but
// parameter 6 in languageChange. The two must not be derived from each other.
constexpr int kOutputPosition = 1;
constexpr int kAttackPosition = 2;
constexpr int kReleasePosition = 3;
constexpr int kRatioPosition = 4;

QString named(const char* stem, const QString& suffix)
{
    return QLatin1String(stem) + suffix;
}

// Halving 27 gives 13, so the threshold dial, centred on 32, covers pixels 19 to 45 with 32
// exactly in the middle. The table id falls as the position rises: position 0 gives -101, and
// channel 2's ratio at 4 + 8 = 12 gives -113.
CDial* dial(QWidget* band, const QString& name, int centreX, int position)
{
    auto* d = new CDial(band);
    d->setObjectName(name);
    d->setGeometry(centreX - kDialSize / 2, kDialTop, kDialSize, kDialSize);
    d->setnSubImages(51);
    d->setImageLookup(true);
    // The value text is the effect display's for this dial's position.
    d->setTableId(-(101 + position));
    return d;
}

CLabelDisplay* label(QWidget* band, const QString& name, int centreX)
{
    auto* l = new CLabelDisplay(band);
    l->setObjectName(name);
    l->setGeometry(centreX - kLabelWidth / 2, kLabelTop, kLabelWidth, kLabelHeight);
    FormLook::setColours(l, kLabelText, kLabelBack);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

DBX160Strip DBX160Strip::build(QWidget* band, const QString& suffix, int kneeX,
                               const char* kneeDisplayName, int positionOffset)
{
    // The braces set the pointers to null, as the struct gives them no initial values; each one is
    // then assigned below.
    DBX160Strip s{};
    s.threshold = dial(band, named("dbx_thresholdDial", suffix), kThresholdX,
                       kThresholdPosition + positionOffset);
    s.attack =
        dial(band, named("dbx_attackDial", suffix), kAttackX, kAttackPosition + positionOffset);
    s.release =
        dial(band, named("dbx_releaseDial", suffix), kReleaseX, kReleasePosition + positionOffset);
    s.ratio = dial(band, named("dbx_ratioDial", suffix), kRatioX, kRatioPosition + positionOffset);
    s.output =
        dial(band, named("dbx_outputDial", suffix), kOutputX, kOutputPosition + positionOffset);
    s.thresholdLabel = label(band, named("dbx_thresholdLabel", suffix), kThresholdX);
    s.attackLabel = label(band, named("dbx_attackLabel", suffix), kAttackX);
    s.releaseLabel = label(band, named("dbx_releaseLabel", suffix), kReleaseX);
    s.ratioLabel = label(band, named("dbx_ratioLabel", suffix), kRatioX);
    s.outputLabel = label(band, named("dbx_outputLabel", suffix), kOutputX);

    // The knee key steps its parameter through its three states itself.
    s.knee = new CToggleControl(band);
    s.knee->setObjectName(named("dbx_swKneeButton", suffix));
    s.knee->setGeometry(keyAt(kneeX));
    s.knee->setOperation(CToggleControl::Push);
    s.knee->setMemLinkMode(CToggleSwitch::OutState);
    s.knee->setOutStateNum(3);
    Qt3::setBackgroundMode(s.knee, Qt3::NoBackground);
    // Starts at the same left edge as the key, since keyAt also subtracts 13, and ends at y 27,
    // five pixels above it.
    s.kneeDisplay = lamp(band, kneeDisplayName, QRect(kneeX - 13, 22, 27, 5));
    return s;
}

void DBX160Strip::languageChange(const Translate& tr, int parameterOffset) const
{
    const QString prefix = QStringLiteral("images/");
    const std::pair<CDial*, const char*> dials[] = {
        {threshold, "DBX160Vo_Threshold.png"}, {attack, "DBX160Vo_Attack.png"},
        {release, "DBX160Vo_Release.png"},     {ratio, "DBX160Vo_Ratio.png"},
        {output, "DBX160Vo_Output.png"},
    };
    // kEffectParam1 to 6 of channel 1: threshold, knee, attack, release, ratio, output.
    const int parameters[] = {1, 3, 4, 5, 6};
    // The two arrays run in parallel, so a dial added or moved in one needs the same change in the
    // other. Number 2 is absent because it belongs to the knee, handled after the loop.
    for (int i = 0; i < 5; ++i) {
        CDial* d = dials[i].first;
        d->setImageList(tr(dials[i].second));
        d->setPathPrefix(prefix);
        // The number is filled in after translation, so the translator sees one fixed text for the
        // five dials. Channel 2's release becomes 4 + 6 = 10.
        d->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(parameters[i] + parameterOffset));
    }
    // The key and its lamp share this address, parameter 2 or, for channel 2, 8, so the lamp shows
    // the state that the key steps.
    const QString kneeAddress = tr("FEkEffect/kEffectParam%1").arg(2 + parameterOffset);
    knee->setImageList(tr("DBX160SWKneeOn.png;DBX160SWKneeOff.png"));
    knee->setPathPrefix(prefix);
    knee->setNamedAddress(kneeAddress);
    kneeDisplay->setImageList(tr("dbx_kneenone.png;dbx_kneeyellow.png;dbx_kneered.png"));
    kneeDisplay->setPathPrefix(prefix);
    kneeDisplay->setNamedAddress(kneeAddress);
}

// Each call adds connections, so it belongs in construction and not in languageChange, which may
// run again.
void DBX160Strip::connectReadOuts() const
{
    const std::pair<CDial*, CLabelDisplay*> noUnit[] = {
        {threshold, thresholdLabel},
        {attack, attackLabel},
        {release, releaseLabel},
        {output, outputLabel},
    };
    for (const auto& [d, l] : noUnit)
        QObject::connect(d, &CDial::textualValueChange, l, &CLabelDisplay::setTextNoUnit);
    QObject::connect(ratio, &CDial::textualValueChange, ratioLabel, &CLabelDisplay::setText);
}

StateDisplayWidget* DBX160Strip::lamp(QWidget* band, const char* name, const QRect& r)
{
    auto* s = new StateDisplayWidget(band, name);
    s->setGeometry(r);
    s->setLineWidth(0);
    return s;
}

CPixmapMeter* DBX160Strip::meter(QWidget* band, const QString& name, const QRect& r)
{
    auto* m = new CPixmapMeter(band);
    m->setObjectName(name);
    m->setGeometry(r);
    m->setnSubImages(20);
    m->setMeterTableId(1110);
    m->setBoundList(QString());
    return m;
}

// Used for the link key as well as the knee key, which keeps them on one row and at one size.
QRect DBX160Strip::keyAt(int centreX)
{
    return QRect(QPoint(centreX - kKey.width() / 2, kKeyTop), kKey);
}
