// The selected-channel window as its constructor builds it, before it has a memory server:
// how many widgets of each class, the six sections where the form puts them, the looks every
// section shares, and no widget bound to the console yet.
#include "editors/channel/SelectedChannel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/NS_Utilities.h"
#include "server/TMemProxyBasic.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/FormPictures.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QSet>
#include <QtTest>

namespace {

// What init() adds for the eight AUX sends' other looks: not the form's own widgets.
QSet<const QObject*> auxSendLooks(const SelectedChannel& w)
{
    // Gathered by pointer, not by name, so that callers can test any widget found in the window.
    // Null entries are skipped, as an odd AUX has no pan of its own. The casts give the list one
    // element type.
    QSet<const QObject*> out;
    for (int i = 0; i < 8; ++i)
        for (const QObject* o :
             {static_cast<const QObject*>(w.auxOnBtn[i]), static_cast<const QObject*>(w.auxStr[i]),
              static_cast<const QObject*>(w.auxFixDial[i]),
              static_cast<const QObject*>(w.auxPan[i]),
              static_cast<const QObject*>(w.auxPanLabel[i]),
              static_cast<const QObject*>(w.auxBack[i])})
            if (o)
                out.insert(o);
    return out;
}

// The form's widgets by class: every widget of the window but init()'s additions, the covers
// of the window's layout (plain QWidget and QLabel covers have no class of the form's own
// beyond QLabel, and those are named after what they cover) and the routing widget's buttons.
QMap<QByteArray, int> formClasses(const SelectedChannel& w)
{
    // The additions are left out so that the counts describe the form alone; counting them would
    // change the totals for dials, buttons and labels.
    const QSet<const QObject*> added = auxSendLooks(w);
    QMap<QByteArray, int> counts;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (added.contains(c))
            continue;
        // Counts by the exact class name, so a subclass is counted under its own name and not
        // under its base. A class met for the first time starts from 0.
        counts[c->metaObject()->className()]++;
    }
    return counts;
}

// Adds the frames whose class is QButtonGroup to the plain ones. value() gives 0 for a class that
// was not found, where operator[] would not work on a const map without a copy.
int frames(const QMap<QByteArray, int>& counts)
{
    return counts.value("QFrame") + counts.value("QButtonGroup");
}

} // namespace

// Every test builds its own window without parent, name or server and inspects what the
// constructor left. The window is never shown, so the tests read geometry, palettes, properties
// and fonts and not what is on screen. Tests that go through the form's widgets first take the set
// of AUX additions from auxSendLooks() and skip those.
class tst_SelectedChannelConstruction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void widgetsOfEachClass_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<int>("count");
        // These numbers are tied to framesAndTheWhole() and everyWidgetIsNamed(): the fifteen rows
        // add up to 286, and with 37 frames make the 323 both expect. Adding a widget to the form
        // means changing its row and both totals.
        QTest::newRow("value displays") << QByteArray("CLabelDisplay") << 89;
        QTest::newRow("dials") << QByteArray("CDial") << 87;
        QTest::newRow("on/off buttons") << QByteArray("COnOffButton") << 57;
        QTest::newRow("state displays") << QByteArray("StateDisplayWidget") << 21;
        QTest::newRow("pop-ups") << QByteArray("CPopup") << 9;
        QTest::newRow("labels") << QByteArray("QLabel") << 9;
        QTest::newRow("meters") << QByteArray("CMeter") << 5;
        QTest::newRow("radio buttons") << QByteArray("CRadioButton") << 2;
        QTest::newRow("gate curve") << QByteArray("CGateCurve") << 1;
        QTest::newRow("EQ curve") << QByteArray("CEqCurve") << 1;
        QTest::newRow("compressor curve") << QByteArray("CCompCurve") << 1;
        QTest::newRow("channel selection") << QByteArray("CHardwareWidget") << 1;
        QTest::newRow("name editor") << QByteArray("CNameEditor") << 1;
        QTest::newRow("routing") << QByteArray("CCompositeRouter") << 1;
        QTest::newRow("fader") << QByteArray("CFader") << 1;
    }
    void widgetsOfEachClass()
    {
        QFETCH(QByteArray, className);
        QFETCH(int, count);
        SelectedChannel w;
        QCOMPARE(formClasses(w).value(className), count);
    }

    void framesAndTheWhole()
    {
        SelectedChannel w;
        const QMap<QByteArray, int> counts = formClasses(w);
        // Section and group frames with the two that group buttons.
        QCOMPARE(frames(counts), 37);
        // The same fifteen classes as the rows of widgetsOfEachClass(). A widget of a class not
        // listed here does not enter the sum, but everyWidgetIsNamed() would still count it.
        const QList<QByteArray> table = {
            "CLabelDisplay", "CDial",           "COnOffButton", "StateDisplayWidget", "CPopup",
            "QLabel",        "CMeter",          "CRadioButton", "CGateCurve",         "CEqCurve",
            "CCompCurve",    "CHardwareWidget", "CNameEditor",  "CCompositeRouter",   "CFader"};
        int all = frames(counts);
        for (const QByteArray& c : table)
            all += counts.value(c);
        QCOMPARE(all, 323);
    }

    // Reaches the total of 323 by another way, through distinct object names instead of class
    // counts, so a widget of an unexpected class is noticed as well.
    void everyWidgetIsNamed()
    {
        SelectedChannel w;
        const QSet<const QObject*> added = auxSendLooks(w);
        QSet<QString> names;
        for (const QWidget* c : w.findChildren<QWidget*>()) {
            // Only the immediate parent is looked at for the router and name editor, so this skips
            // their direct children; the editor and router themselves are counted.
            const QByteArray cls = c->metaObject()->className();
            // The routing widget's own buttons and the layout's covers are not the form's.
            if (added.contains(c) || cls == "CRouterChild" || cls == "QWidget" ||
                c->parent()->inherits("CCompositeRouter") || c->parent()->inherits("CNameEditor"))
                continue;
            QVERIFY2(!c->objectName().isEmpty(), cls.constData());
            // Names must be unique because the tests fetch widgets with findChild(), which would
            // return just one of two with the same name.
            QVERIFY2(!names.contains(c->objectName()), qPrintable(c->objectName()));
            names.insert(c->objectName());
        }
        QCOMPARE(names.size(), 323);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rectangle");
        // The place among the window's frame children. Qt draws later siblings over earlier ones,
        // and some sections overlap: frame21 starts at 300,80 and remoteChannel at 303,82 within
        // it, so the order decides which one is on top.
        QTest::addColumn<int>("order");
        QTest::newRow("frame21") << "frame21" << QRect(300, 80, 545, 433) << 0;
        QTest::newRow("frame20") << "frame20" << QRect(301, 513, 545, 66) << 1;
        QTest::newRow("remoteChannel") << "remoteChannel" << QRect(303, 82, 193, 483) << 2;
        QTest::newRow("channelMatrix") << "channelMatrix" << QRect(2, 2, 300, 580) << 3;
        QTest::newRow("frame18") << "frame18" << QRect(301, 1, 542, 79) << 4;
        QTest::newRow("faderPanel") << "faderPanel" << QRect(843, 2, 178, 578) << 5;
    }
    void sections()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rectangle);
        QFETCH(int, order);
        SelectedChannel w;
        QList<QFrame*> top;
        // children() gives direct children only, so frames nested inside a section do not count
        // towards the six.
        for (QObject* o : w.children())
            if (auto* f = qobject_cast<QFrame*>(o))
                top << f;
        QCOMPARE(top.size(), 6);
        QFrame* section = top.at(order);
        QCOMPARE(section->objectName(), name);
        QCOMPARE(section->geometry(), rectangle);
        QCOMPARE(section->frameShape(), QFrame::NoFrame);
        QCOMPARE(section->lineWidth(), 0);
        // The sections hold the window's widgets: 1021 by 582 of the form.
        QVERIFY(QRect(0, 0, 1021, 582).contains(section->geometry()));
    }

    void noWidgetIsBoundBeforeTheServer()
    {
        SelectedChannel w;
        int bindable = 0, addressed = 0;
        for (QObject* o : w.findChildren<QObject*>()) {
            // Finds the bindable widgets by a cast across to the proxy base, whatever their widget
            // class; objects without that base are passed over.
            auto* proxy = dynamic_cast<TMemProxyBasic*>(o);
            if (!proxy)
                continue;
            ++bindable;
            QVERIFY2(!proxy->server(), qPrintable(o->objectName()));
            // A widget without this property gives an invalid QVariant, which turns into an empty
            // string and so is not counted as addressed.
            if (!o->property("namedAddress").toString().isEmpty())
                ++addressed;
        }
        // Keeps the loop from passing merely because the cast found few proxies or none.
        QVERIFY(bindable > 200);
        // languageChange() gave most of them their addresses already.
        QVERIFY(addressed > bindable / 2);
        QVERIFY(!w.memoryServer());
    }

    // Goes through frames, value displays, dials and pop-ups in turn and checks the look each kind
    // has in common. Exceptions are listed by object name, so a new widget that differs on purpose
    // needs an entry here.
    void recurringLooks()
    {
        SelectedChannel w;
        const QSet<const QObject*> added = auxSendLooks(w);
        for (const QFrame* f : w.findChildren<QFrame*>()) {
            // findChildren<QFrame*>() also returns subclasses such as labels; comparing the class
            // name keeps the check to plain frames.
            const QByteArray cls = f->metaObject()->className();
            if (cls != "QFrame")
                continue;
            QVERIFY2(f->frameShape() == QFrame::NoFrame, qPrintable(f->objectName()));
            QVERIFY2(f->lineWidth() == 0, qPrintable(f->objectName()));
        }
        for (const CLabelDisplay* l : w.findChildren<CLabelDisplay*>()) {
            // The second display in the fader's place is white.
            if (added.contains(l) || l->objectName() == QLatin1String("auxDisplay5_2"))
                continue;
            QVERIFY2(l->palette().color(QPalette::WindowText) == QColor(165, 207, 211),
                     qPrintable(l->objectName()));
            QVERIFY2(l->lineWidth() == 0, qPrintable(l->objectName()));
        }
        for (const CDial* d : w.findChildren<CDial*>()) {
            // The dial named att is left out of the check for the shared picture lookup and its 31
            // steps.
            if (added.contains(d) || d->objectName() == QLatin1String("att"))
                continue;
            QVERIFY2(d->imageLookup(), qPrintable(d->objectName()));
            QVERIFY2(d->property("nSubImages").toInt() == 31, qPrintable(d->objectName()));
        }
        for (const CPopup* p : w.findChildren<CPopup*>())
            QVERIFY2(p->isFlat(), qPrintable(p->objectName()));
    }

    void focus_data()
    {
        QTest::addColumn<QString>("name");
        // The rows are sections and group frames, which are expected to take the focus on a click
        // but not by the Tab key. sendDialsTakeNoFocus() covers the dials that take none.
        for (const char* n :
             {"gateBlankGroup", "equalizer", "compressor", "compBlankGroup", "inputGroupA_P",
              "groupI2P", "faderMuteGroupQX", "insert_out_in", "insBlankGroup", "channelMatrix",
              "delay_phase", "channel_select", "customname_display", "faderPanel", "auxBlankGroup",
              "faderPanelSmall", "faderPanelSmallMatrix"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void focus()
    {
        QFETCH(QString, name);
        SelectedChannel w;
        QWidget* c = w.findChild<QWidget*>(name);
        QVERIFY(c);
        QCOMPARE(c->focusPolicy(), Qt::ClickFocus);
    }

    // A picture the form gives a widget is of the widget's size: a larger one is cut, a
    // smaller one leaves part of the widget bare or repeats.
    void picturesFitTheirWidgets_data()
    {
        // The object name of the widget, paired with the file name of the picture whose size it
        // must have. The gate and compressor curves share one picture, and so do the two reduction
        // meters.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("gate curve") << "cGateCurve1" << QByteArray("14040_CHgt_1.png");
        QTest::newRow("compressor curve") << "cCompCurve1" << QByteArray("14040_CHgt_1.png");
        QTest::newRow("EQ curve") << "cEqCurve2" << QByteArray("14060_CHeq_1.png");
        QTest::newRow("gate reduction") << "cMeter1" << QByteArray("4331_CHgt_2-2.png");
        QTest::newRow("gate output") << "cMeter_gateout" << QByteArray("7091_EE_6-2.png");
        QTest::newRow("compressor reduction") << "cMeter1_2" << QByteArray("4331_CHgt_2-2.png");
        QTest::newRow("compressor output") << "cMeter3" << QByteArray("7090_EE_6-1.png");
        QTest::newRow("order cover") << "order_disable" << QByteArray("order_disable.png");
        QTest::newRow("EQ type I") << "sc_radio_type1" << QByteArray("4692_CHeq_28-1.png");
        QTest::newRow("EQ type II") << "sc_radio_type2" << QByteArray("4710_CHeq_29-1.png");
        QTest::newRow("previous") << "ChannelPrev" << QByteArray("4110_CH_2-1.png");
        QTest::newRow("next") << "ChannelNext" << QByteArray("4112_CH_3-1.png");
        QTest::newRow("automix") << "w_auto" << QByteArray("CH_20-4.png");
        QTest::newRow("channel meter") << "channel_meter" << QByteArray("SelCHMeter.png");
    }
    void picturesFitTheirWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, picture);
        SelectedChannel w;
        const QWidget* c = w.findChild<QWidget*>(name);
        QVERIFY(c);
        const QPixmap pm = FormPictures::picture(picture.constData());
        // A picture that cannot be found is reported here as such, and not as a puzzling
        // difference in size below.
        QVERIFY(!pm.isNull());
        QCOMPARE(c->size(), pm.size());
    }

    // The form's controls lie whole inside the group that holds them; only section frames
    // reach past their own.
    void controlsLieInsideTheirGroups()
    {
        SelectedChannel w;
        int controls = 0;
        for (const QWidget* c : w.findChildren<QWidget*>()) {
            // Skips plain frames, which may reach past their parent, and the direct children of
            // the window, whose places sections() checks.
            if (QByteArray(c->metaObject()->className()) == "QFrame" || c->parentWidget() == &w)
                continue;
            ++controls;
            // geometry() is in the parent's coordinates, so it is compared with the parent's
            // rect(), which starts at 0,0, and not with the parent's own geometry().
            QVERIFY2(c->parentWidget()->rect().contains(c->geometry()),
                     qPrintable(c->objectName()));
        }
        // Makes sure the loop really saw the controls, since a window with few children would pass
        // the check above too easily.
        QVERIFY(controls > 250);
    }

    // In the font the window is shown with (the editor's 8 points enlarged to 10), every
    // choice of the order pop-up and each caption shows whole.
    void textsShowWhole_data()
    {
        QTest::addColumn<QString>("name");
        // True for the captions, whose height is checked too; the pop-ups are checked for width
        // only.
        QTest::addColumn<bool>("wholeHeight");
        QTest::newRow("order") << "popupMenu_2_2_2" << false;
        QTest::newRow("pan caption") << "panTextLabel" << true;
        QTest::newRow("balance caption") << "matrixBalanceText" << true;
        QTest::newRow("gate type") << "sc_gate_type" << false;
        QTest::newRow("compressor type") << "sc_comp_type" << false;
    }
    void textsShowWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, wholeHeight);
        SelectedChannel w;
        // The texts have to be measured after the fonts are enlarged: a caption that fits at 8
        // points may be too wide at 10.
        NS_Utilities::changeFontPointSize(8, 10, &w);
        const QWidget* c = w.findChild<QWidget*>(name);
        QVERIFY(c);
        // A pop-up contributes all its choices, a label its single text. A widget of another kind
        // leaves the list empty and fails the check that follows.
        QStringList texts;
        if (const auto* p = qobject_cast<const CPopup*>(c))
            texts = p->labelList();
        else if (const auto* l = qobject_cast<const QLabel*>(c))
            texts << l->text();
        QVERIFY(!texts.isEmpty());
        const QFontMetrics fm(c->font());
        for (const QString& t : texts) {
            QVERIFY2(fm.horizontalAdvance(t) <= c->width(), qPrintable(t));
            if (!wholeHeight)
                continue;
            // Centred as the label draws it: the line's box in the middle, the ink on its
            // baseline.
            const int baseline = (c->height() - fm.height()) / 2 + fm.ascent();
            // tightBoundingRect() is measured from the baseline, so its top is normally negative;
            // moving it down by the baseline gives label coordinates. A top of -9 on a baseline of
            // 15 becomes 6.
            const QRect ink = fm.tightBoundingRect(t).translated(0, baseline);
            // QRect::bottom() is the last row inside the rectangle, so it has to stay below the
            // height: in a label 20 high, 19 still fits.
            QVERIFY2(ink.top() >= 0 && ink.bottom() < c->height(), qPrintable(t));
        }
    }

    void sendDialsTakeNoFocus()
    {
        SelectedChannel w;
        const QSet<const QObject*> added = auxSendLooks(w);
        int sends = 0;
        for (const CDial* d : w.findChildren<CDial*>()) {
            // The prefix picks the send dials out of all dials of the form; auxPan and auxFixDial
            // do not match it.
            if (added.contains(d) || !d->objectName().startsWith(QLatin1String("auxDial")))
                continue;
            ++sends;
            QVERIFY2(d->focusPolicy() == Qt::NoFocus, qPrintable(d->objectName()));
        }
        // The exact count guards the name prefix: if the dials were renamed, the loop would find
        // none and its check would never run.
        QCOMPARE(sends, 56);
    }
};

// Supplies main() with an application object, which widgets need before they can be built. The moc
// file is included after it because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_MAIN(tst_SelectedChannelConstruction)
#include "tst_selectedchannelconstruction.moc"
