// The selected-channel window's matrix send section: its dials, their displays and
// addresses, the pair indicators, and what is left of it once the section is gone.
#include "editors/channel/SelectedChannel.h"
#include "editors/channel/tests/SelectedChannelTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QtTest>

namespace {

// The members of the section, to see that none outlives its widget.
QList<QObject*> sectionMembers(const SelectedChannel& w)
{
    // The list holds plain pointers copied at the moment of the call. One taken before the section
    // is deleted would keep stale addresses instead of turning null, so a test must call this
    // again after the deletion.
    return {w.sc_busMtxPair1, w.sc_busMtxPair3, w.sc_auxMtxPair1, w.sc_auxMtxPair11,
            w.auxDial1_4,     w.auxDial1_2,     w.auxDial1_3_3_2, w.auxDial1_11,
            w.auxDisplay1_4,  w.auxDisplay1_2,  w.auxDisplay1_11, w.auxDisplay1_3_3_2};
}

} // namespace

// Qt Test runs each private slot as a test and feeds the slots that have a _data partner one row
// at a time. Each test builds its own window, so changed texts or a deleted section can't leak
// into the next test or row.
class tst_SelectedChannelMatrix : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the image setup is done before the first
    // window is built.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void section()
    {
        // Built directly, without a server, the window still has its matrix section. Opening it
        // with one removes the section, as goneOnceTheWindowHasItsServer() checks.
        SelectedChannel w;
        QVERIFY(w.channelMatrix);
        QCOMPARE(w.channelMatrix->parentWidget(), &w);
        QCOMPARE(w.channelMatrix->objectName(), QStringLiteral("channelMatrix"));
        QCOMPARE(w.channelMatrix->geometry(), QRect(2, 2, 300, 580));
        QCOMPARE(w.channelMatrix->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(w.channelMatrix->frameShape(), QFrame::NoFrame);

        // 10 pair indicators, 44 dials, 44 displays, all direct children inside the frame,
        // no dial over another.
        const QList<QWidget*> children =
            w.channelMatrix->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The 44 dials are a level and a pan for each of 22 sources: 12 AUX, 8 buses and stereo L
        // and R. With a display per dial and 10 indicators that makes 98. The recursive search
        // must find the same number, which shows that no child has widgets nested in it.
        QCOMPARE(children.size(), 98);
        QCOMPARE(w.channelMatrix->findChildren<QWidget*>().size(), 98);
        int dials = 0, displays = 0, pairs = 0;
        QList<QRect> dialPlaces;
        for (QWidget* c : children) {
            // The exact class name is compared, so a subclass of one of these widgets would not be
            // counted. Each comparison adds 0 or 1 to its counter.
            const QByteArray cls = c->metaObject()->className();
            dials += cls == "CDial";
            displays += cls == "CLabelDisplay";
            pairs += cls == "StateDisplayWidget";
            // Child geometry is relative to the frame, so the bounds start at (0, 0) and measure
            // 300 by 580. Using the frame's own geometry would wrongly bring in its (2, 2) offset.
            QVERIFY2(QRect(QPoint(), w.channelMatrix->size()).contains(c->geometry()),
                     qPrintable(c->objectName()));
            if (cls == "CDial") {
                // Each dial is checked only against those already seen, and is added to the list
                // afterwards. Every pair is thus tested once and no dial is compared with itself.
                for (const QRect& other : dialPlaces)
                    QVERIFY2(!other.intersects(c->geometry()), qPrintable(c->objectName()));
                dialPlaces << c->geometry();
            }
        }
        // These three counts add up to the 98 children, which leaves no room for a widget of
        // another class.
        QCOMPARE(dials, 44);
        QCOMPARE(displays, 44);
        QCOMPARE(pairs, 10);
    }

    // The columns must keep the names and types that sendDial() fetches. The row tag joins source
    // and kind, as in "AUX 1 level", so a failure names the send.
    void sendDial_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("pan");
        const auto level = [](const char* source, const char* dial, const char* address) {
            QTest::addRow("%s level", source)
                << QString::fromLatin1(dial) << QString::fromLatin1(address) << false;
        };
        const auto pan = [](const char* source, const char* dial, const char* address) {
            QTest::addRow("%s pan", source)
                << QString::fromLatin1(dial) << QString::fromLatin1(address) << true;
        };
        // The digits before the separator count sources from zero in hexadecimal: AUX 1 has 0800,
        // AUX 10 has 0809 and AUX 11 has 080A. Levels use "@" and pans "=" with a Pan suffix. Dial
        // names follow no such order (the pan of AUX 5 is auxDial1_13), so each pairing is spelled
        // out.
        level("AUX 1", "auxDial1_4", "FE;08FE;0CFE;0800@kAUXToMatrix");
        pan("AUX 1", "auxDial1_2", "FE;08FE;0CFE;0800=kAUXToMatrixPan");
        level("AUX 2", "auxDial1_3", "FE;08FE;0CFE;0801@kAUXToMatrix");
        pan("AUX 2", "auxDial2_2", "FE;08FE;0CFE;0801=kAUXToMatrixPan");
        level("AUX 3", "auxDial1_6", "FE;08FE;0CFE;0802@kAUXToMatrix");
        pan("AUX 3", "auxDial3_2", "FE;08FE;0CFE;0802=kAUXToMatrixPan");
        level("AUX 4", "auxDial1_7", "FE;08FE;0CFE;0803@kAUXToMatrix");
        pan("AUX 4", "auxDial4_2", "FE;08FE;0CFE;0803=kAUXToMatrixPan");
        level("AUX 5", "auxDial1_4_2", "FE;08FE;0CFE;0804@kAUXToMatrix");
        pan("AUX 5", "auxDial1_13", "FE;08FE;0CFE;0804=kAUXToMatrixPan");
        level("AUX 6", "auxDial1_3_2", "FE;08FE;0CFE;0805@kAUXToMatrix");
        pan("AUX 6", "auxDial1_2_2", "FE;08FE;0CFE;0805=kAUXToMatrixPan");
        level("AUX 7", "auxDial1_6_2", "FE;08FE;0CFE;0806@kAUXToMatrix");
        pan("AUX 7", "auxDial1_12_2", "FE;08FE;0CFE;0806=kAUXToMatrixPan");
        level("AUX 8", "auxDial1_7_2", "FE;08FE;0CFE;0807@kAUXToMatrix");
        pan("AUX 8", "auxDial1_5_2", "FE;08FE;0CFE;0807=kAUXToMatrixPan");
        level("AUX 9", "auxDial1_4_3", "FE;08FE;0CFE;0808@kAUXToMatrix");
        pan("AUX 9", "auxDial1_14", "FE;08FE;0CFE;0808=kAUXToMatrixPan");
        level("AUX 10", "auxDial1_3_3", "FE;08FE;0CFE;0809@kAUXToMatrix");
        pan("AUX 10", "auxDial1_2_3", "FE;08FE;0CFE;0809=kAUXToMatrixPan");
        level("AUX 11", "auxDial1_6_3", "FE;08FE;0CFE;080A@kAUXToMatrix");
        pan("AUX 11", "auxDial1_12_3", "FE;08FE;0CFE;080A=kAUXToMatrixPan");
        level("AUX 12", "auxDial1_7_3", "FE;08FE;0CFE;080B@kAUXToMatrix");
        pan("AUX 12", "auxDial1_5_3", "FE;08FE;0CFE;080B=kAUXToMatrixPan");
        // Bus numbering starts again at 0800, as it does for stereo below. Only the text after the
        // separator tells bus 1 from AUX 1.
        level("bus 1", "auxDial1_10", "FE;08FE;0CFE;0800@kBusToMatrix");
        pan("bus 1", "auxDial1_8", "FE;08FE;0CFE;0800=kBusToMatrixPan");
        level("bus 2", "auxDial1_11", "FE;08FE;0CFE;0801@kBusToMatrix");
        pan("bus 2", "auxDial1_9", "FE;08FE;0CFE;0801=kBusToMatrixPan");
        level("bus 3", "auxDial1_10_2", "FE;08FE;0CFE;0802@kBusToMatrix");
        pan("bus 3", "auxDial1_8_2", "FE;08FE;0CFE;0802=kBusToMatrixPan");
        level("bus 4", "auxDial1_11_2", "FE;08FE;0CFE;0803@kBusToMatrix");
        pan("bus 4", "auxDial1_9_2", "FE;08FE;0CFE;0803=kBusToMatrixPan");
        level("bus 5", "auxDial1_10_3", "FE;08FE;0CFE;0804@kBusToMatrix");
        pan("bus 5", "auxDial1_8_3", "FE;08FE;0CFE;0804=kBusToMatrixPan");
        level("bus 6", "auxDial1_11_3", "FE;08FE;0CFE;0805@kBusToMatrix");
        pan("bus 6", "auxDial1_9_3", "FE;08FE;0CFE;0805=kBusToMatrixPan");
        level("bus 7", "auxDial1_4_3_3", "FE;08FE;0CFE;0806@kBusToMatrix");
        pan("bus 7", "auxDial1_14_3", "FE;08FE;0CFE;0806=kBusToMatrixPan");
        level("bus 8", "auxDial1_3_3_3", "FE;08FE;0CFE;0807@kBusToMatrix");
        pan("bus 8", "auxDial1_2_3_3", "FE;08FE;0CFE;0807=kBusToMatrixPan");
        level("stereo L", "auxDial1_4_3_2", "FE;08FE;0CFE;0800@kStereoToMatrix");
        pan("stereo L", "auxDial1_14_2", "FE;08FE;0CFE;0800=kStereoToMatrixPan");
        level("stereo R", "auxDial1_3_3_2", "FE;08FE;0CFE;0801@kStereoToMatrix");
        pan("stereo R", "auxDial1_2_3_2", "FE;08FE;0CFE;0801=kStereoToMatrixPan");
    }
    void sendDial()
    {
        QFETCH(QString, dial);
        QFETCH(QString, address);
        QFETCH(bool, pan);
        SelectedChannel w;
        auto* d = w.channelMatrix->findChild<CDial*>(dial, Qt::FindDirectChildrenOnly);
        QVERIFY(d);
        QCOMPARE(d->focusPolicy(), Qt::NoFocus);
        QVERIFY(d->imageLookup());
        QCOMPARE(d->nSubImages(), 31);
        // The same value is read again by name through the meta-object, so the property is checked
        // as well as the getter.
        QCOMPARE(d->property("nSubImages").toInt(), 31);
        QCOMPARE(d->pathPrefix(), QStringLiteral("images/"));
        QCOMPARE(d->namedAddress(), address);
        // An untouched dial supplies the default that a pan dial must still have, so the expected
        // value is not written out here.
        const CDial plain;
        if (pan) {
            QCOMPARE(d->tableId(), 4);
            QCOMPARE(d->numDefaultKind(), plain.numDefaultKind());
            QCOMPARE(d->altNamedAddress(), QString());
            QCOMPARE(d->imageList(), QStringLiteral("SC_matrixPanDial.png"));
        } else {
            QCOMPARE(d->tableId(), 509);
            QCOMPARE(d->numDefaultKind(), 2);
            // replace() changes the string it is called on, hence the copy of address. For AUX 1
            // the expected result is "FE;08FE;0CFE;0800^kAUXToMatrix".
            QCOMPARE(d->altNamedAddress(), QString(address).replace(QLatin1Char('@'), '^'));
            QCOMPARE(d->imageList(), QStringLiteral("CHgt_8_strip.png"));
        }

        // The dial's value text reaches its own display and no other.
        const QString displayName =
            QString(dial).replace(QStringLiteral("auxDial"), QStringLiteral("auxDisplay"));
        const QList<CLabelDisplay*> displays = w.channelMatrix->findChildren<CLabelDisplay*>();
        QCOMPARE(displays.size(), 44);
        // Every display gets a marker first, so whatever text it had before can't be mistaken for
        // a delivery. After the signal, any text other than "-" means that the display was
        // reached.
        for (CLabelDisplay* l : displays)
            l->setText(QStringLiteral("-"));
        emit d->textualValueChange(QStringLiteral("12.5"));
        int reached = 0;
        for (CLabelDisplay* l : displays) {
            if (l->text() == QStringLiteral("-"))
                continue;
            ++reached;
            QCOMPARE(l->objectName(), displayName);
            QCOMPARE(l->text(), QStringLiteral("12.5"));
        }
        // Without this count the test would pass for a dial connected to nothing, because the loop
        // would skip every display.
        QCOMPARE(reached, 1);
        // The display has the value look and sits under its dial.
        CLabelDisplay* own = w.channelMatrix->findChild<CLabelDisplay*>(displayName);
        QVERIFY(own);
        QCOMPARE(own->palette().color(QPalette::WindowText), QColor(165, 207, 211));
        QCOMPARE(own->palette().color(QPalette::Window), QColor(49, 50, 119));
        QCOMPARE(own->lineWidth(), 0);
        // QRect::bottom() is top + height - 1, the last row inside the dial. A dial at y 10 with
        // height 20 gives 29, so the display may start at 29 or lower. The next two checks require
        // it to span the dial's centre column.
        QVERIFY(own->geometry().top() >= d->geometry().bottom());
        QVERIFY(own->geometry().left() <= d->geometry().center().x());
        QVERIFY(own->geometry().right() >= d->geometry().center().x());
    }

    // Each address starts with the odd, one-based number of the pair's first source in
    // hexadecimal, so AUX 11-12 has 0B. This differs from the zero-based dial addresses. The dials
    // listed are the level dials of both sources; the stereo sends have no indicator.
    void pairIndicator_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("pairedDials");
        QTest::newRow("bus 1-2") << "sc_busMtxPair1"
                                 << "01kBusPair" << QStringList{"auxDial1_10", "auxDial1_11"};
        QTest::newRow("bus 3-4") << "sc_busMtxPair3"
                                 << "03kBusPair" << QStringList{"auxDial1_10_2", "auxDial1_11_2"};
        QTest::newRow("bus 5-6") << "sc_busMtxPair5"
                                 << "05kBusPair" << QStringList{"auxDial1_10_3", "auxDial1_11_3"};
        QTest::newRow("bus 7-8") << "sc_busMtxPair7"
                                 << "07kBusPair" << QStringList{"auxDial1_4_3_3", "auxDial1_3_3_3"};
        QTest::newRow("AUX 1-2") << "sc_auxMtxPair1"
                                 << "01kAUXPair" << QStringList{"auxDial1_4", "auxDial1_3"};
        QTest::newRow("AUX 3-4") << "sc_auxMtxPair3"
                                 << "03kAUXPair" << QStringList{"auxDial1_6", "auxDial1_7"};
        QTest::newRow("AUX 5-6") << "sc_auxMtxPair5"
                                 << "05kAUXPair" << QStringList{"auxDial1_4_2", "auxDial1_3_2"};
        QTest::newRow("AUX 7-8") << "sc_auxMtxPair7"
                                 << "07kAUXPair" << QStringList{"auxDial1_6_2", "auxDial1_7_2"};
        QTest::newRow("AUX 9-10") << "sc_auxMtxPair9"
                                  << "09kAUXPair" << QStringList{"auxDial1_4_3", "auxDial1_3_3"};
        QTest::newRow("AUX 11-12") << "sc_auxMtxPair11"
                                   << "0BkAUXPair" << QStringList{"auxDial1_6_3", "auxDial1_7_3"};
    }
    void pairIndicator()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QStringList, pairedDials);
        SelectedChannel w;
        auto* s = w.channelMatrix->findChild<StateDisplayWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(s);
        QVERIFY(s->booleanLogic());
        QCOMPARE(s->namedAddress(), address);
        QCOMPARE(s->imageList(), QStringLiteral("4770_CHax_1-3.png;4770_CHax_1-2.png"));
        // The indicator stands beside the rows of the two sends it pairs.
        for (const QString& dial : pairedDials) {
            auto* d = w.channelMatrix->findChild<CDial*>(dial);
            QVERIFY(d);
            // The indicator's vertical extent must include the centre row of both dials, so one
            // that covers a single row of the pair fails on the other dial.
            QVERIFY2(s->geometry().top() <= d->geometry().center().y() &&
                         s->geometry().bottom() >= d->geometry().center().y(),
                     qPrintable(dial));
            QVERIFY(s->geometry().left() > d->geometry().right());
        }
    }

    void goneOnceTheWindowHasItsServer()
    {
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // The window gets the server by reference while ownership stays in this test. Declaring
        // the server first means that it outlives the window even when a failed check returns
        // early.
        std::unique_ptr<SelectedChannel> w = openSelectedChannel(*server);
        QVERIFY(!w->channelMatrix);
        QVERIFY(!w->findChild<QFrame*>(QStringLiteral("channelMatrix")));
        QVERIFY(!w->findChild<CDial*>(QStringLiteral("auxDial1_4_3_2")));
        QVERIFY(!w->findChild<StateDisplayWidget*>(QStringLiteral("sc_auxMtxPair1")));
        // Nothing here deletes the section by hand, so this shows that opening the window also
        // leaves the member pointers null rather than dangling.
        for (QObject* member : sectionMembers(*w))
            QVERIFY(!member);
        // Destroying the window here, with the server still alive, also runs its destructor after
        // the section has gone.
        w.reset();
    }

    void membersGoWithTheSection()
    {
        SelectedChannel w;
        // The members must be set beforehand, or finding them null after the deletion would prove
        // nothing.
        for (QObject* member : sectionMembers(w))
            QVERIFY(member);
        // Deleting a child widget takes it out of its parent's child list, so the window's
        // destructor won't delete it a second time. The section's own children go with it.
        delete w.channelMatrix;
        QVERIFY(!w.channelMatrix);
        for (QObject* member : sectionMembers(w))
            QVERIFY(!member);
        QVERIFY(!w.findChild<CDial*>(QStringLiteral("auxDial1_4")));
    }
};

// This supplies main() and the application object, which must exist before any widget is created.
QTEST_MAIN(tst_SelectedChannelMatrix)
#include "tst_selectedchannelmatrix.moc"
