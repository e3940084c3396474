// The selected-channel window as its constructor builds it, before it has a memory server:
// how many widgets of each class, the six sections where the form puts them, the looks every
// section shares, and no widget bound to the console yet.
#include "editors/channel/SelectedChannel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/TMemProxyBasic.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QFrame>
#include <QLabel>
#include <QSet>
#include <QtTest>

namespace {

// What init() adds for the eight AUX sends' other looks: not the form's own widgets.
QSet<const QObject*> auxSendLooks(const SelectedChannel& w)
{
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
    const QSet<const QObject*> added = auxSendLooks(w);
    QMap<QByteArray, int> counts;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (added.contains(c))
            continue;
        counts[c->metaObject()->className()]++;
    }
    return counts;
}

int frames(const QMap<QByteArray, int>& counts)
{
    return counts.value("QFrame") + counts.value("QButtonGroup");
}

} // namespace

class tst_SelectedChannelConstruction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void widgetsOfEachClass_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<int>("count");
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
        const QList<QByteArray> table = {
            "CLabelDisplay", "CDial",           "COnOffButton", "StateDisplayWidget", "CPopup",
            "QLabel",        "CMeter",          "CRadioButton", "CGateCurve",         "CEqCurve",
            "CCompCurve",    "CHardwareWidget", "CNameEditor",  "CCompositeRouter",   "CFader"};
        int all = frames(counts);
        for (const QByteArray& c : table)
            all += counts.value(c);
        QCOMPARE(all, 323);
    }

    void everyWidgetIsNamed()
    {
        SelectedChannel w;
        const QSet<const QObject*> added = auxSendLooks(w);
        QSet<QString> names;
        for (const QWidget* c : w.findChildren<QWidget*>()) {
            const QByteArray cls = c->metaObject()->className();
            // The routing widget's own buttons and the layout's covers are not the form's.
            if (added.contains(c) || cls == "CRouterChild" || cls == "QWidget" ||
                c->parent()->inherits("CCompositeRouter") || c->parent()->inherits("CNameEditor"))
                continue;
            QVERIFY2(!c->objectName().isEmpty(), cls.constData());
            QVERIFY2(!names.contains(c->objectName()), qPrintable(c->objectName()));
            names.insert(c->objectName());
        }
        QCOMPARE(names.size(), 323);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rectangle");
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
            auto* proxy = dynamic_cast<TMemProxyBasic*>(o);
            if (!proxy)
                continue;
            ++bindable;
            QVERIFY2(!proxy->server(), qPrintable(o->objectName()));
            if (!o->property("namedAddress").toString().isEmpty())
                ++addressed;
        }
        QVERIFY(bindable > 200);
        // languageChange() gave most of them their addresses already.
        QVERIFY(addressed > bindable / 2);
        QVERIFY(!w.memoryServer());
    }

    void recurringLooks()
    {
        SelectedChannel w;
        const QSet<const QObject*> added = auxSendLooks(w);
        for (const QFrame* f : w.findChildren<QFrame*>()) {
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

    void sendDialsTakeNoFocus()
    {
        SelectedChannel w;
        const QSet<const QObject*> added = auxSendLooks(w);
        int sends = 0;
        for (const CDial* d : w.findChildren<CDial*>()) {
            if (added.contains(d) || !d->objectName().startsWith(QLatin1String("auxDial")))
                continue;
            ++sends;
            QVERIFY2(d->focusPolicy() == Qt::NoFocus, qPrintable(d->objectName()));
        }
        QCOMPARE(sends, 56);
    }
};

QTEST_MAIN(tst_SelectedChannelConstruction)
#include "tst_selectedchannelconstruction.moc"
