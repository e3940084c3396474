// The pan box: the centre word or picture, left and right distances both ways, what typed
// text may do, and a typed pan reaching a real console server.
#include "EditBoxTestKit.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "qt3compat/qerasepixmap.h"

#include <QImage>
#include <QtTest>

using namespace EditBoxTestKit;

// Checks a pan held as 0 to 126 and shown as a distance to the left or right of the centre 63. The
// conversion is tested both ways: a value set on the box is read as text, and text typed into the
// in-place editor has to come back as a value. Where the editor is used the order is fixed: window
// shown and active, box focused, double click, old text selected, new text typed, Return. The last
// test takes the same path with the box bound to a server and looks for the value there.
class tst_EditPan : public QObject
{
    Q_OBJECT

private slots:
    void constructedBoxStandsForMinus63To63()
    {
        CEditPan pan;
        QCOMPARE(pan.minValue(), 0);
        QCOMPARE(pan.maxValue(), 126);
        // The shown number is the value plus this: 0 reads as -63, 63 as 0 and 126 as 63.
        QCOMPARE(pan.rangeOffset(), -63);
        QCOMPARE(pan.rangeDiv(), 1);
        // Just enough for CENTER, the longest text these tests expect from the box.
        QCOMPARE(pan.maxLength(), 6);
        QCOMPARE(pan.valueLabel(), QString());
    }

    void valueToText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("negativeLabel");
        QTest::addColumn<QString>("text");
        QTest::newRow("centre") << 63 << "L"
                                << "CENTER";
        // 60 - 63 = -3, and the label L stands in for the minus sign.
        QTest::newRow("left") << 60 << "L"
                              << "L3";
        QTest::newRow("far left") << 0 << "L"
                                  << "L63";
        QTest::newRow("right") << 68 << "L"
                               << "R5";
        QTest::newRow("far right") << 126 << "L"
                                   << "R63";
        // With an empty label the sign itself is shown: 51 - 63 = -12.
        QTest::newRow("left without its label") << 51 << ""
                                                << "-12";
    }
    void valueToText()
    {
        QFETCH(int, value);
        QFETCH(QString, negativeLabel);
        QFETCH(QString, text);
        CEditPan pan;
        pan.setNegativeLabel(negativeLabel);
        pan.setValue(value);
        int v = pan.value();
        pan.valueFormat(v);
        QCOMPARE(pan.text(), text);
        QCOMPARE(pan.editText(), text);
    }

    void textToValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        // From 70 (R7).
        QTest::newRow("r10") << "r10" << 73;
        QTest::newRow("R10 in capitals") << "R10" << 73;
        // Capitals and small letters count alike, and L makes the number negative: -5 + 63 = 58.
        QTest::newRow("l5") << "l5" << 58;
        QTest::newRow("signed number left") << "-10" << 53;
        QTest::newRow("signed number right") << "+4" << 67;
        // A number without sign or label counts to the right: 4 + 63 = 67.
        QTest::newRow("plain number") << "4" << 67;
        QTest::newRow("c is the centre") << "c" << 63;
        QTest::newRow("any word with c is the centre") << "cat" << 63;
        QTest::newRow("letters refused") << "x" << 70;
        QTest::newRow("empty refused") << "" << 70;
        QTest::newRow("label without a number refused") << "L" << 70;
        QTest::newRow("label with letters refused") << "Rxy" << 70;
        // -99 + 63 = -36 lies below the range and becomes 0.
        QTest::newRow("beyond the left clamped") << "L99" << 0;
        QTest::newRow("beyond the right clamped") << "500" << 126;
        QTest::newRow("far beyond any int clamped") << "R99999999999999999999" << 126;
        // Not refused like Rxy: the number counts as 0, which gives the centre 63 and not the old
        // 70.
        QTest::newRow("a point reads as nothing") << "R1.5" << 63;
    }
    void textToValue()
    {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        QWidget top;
        top.resize(60, 20);
        auto* pan = new CEditPan(&top, "pan");
        pan->setGeometry(0, 0, 60, 20);
        pan->setValue(70);
        QVERIFY(showFocused(&top));
        pan->setFocus();
        QCoreApplication::processEvents();
        doubleClick(pan);
        QVERIFY(pan->isEditing());
        // The editor opens with the text of the present value, 70 - 63 = 7 to the right. Selecting
        // it lets the typed text replace it.
        QCOMPARE(pan->editor()->text(), QStringLiteral("R7"));
        pan->editor()->selectAll();
        QTest::keyClicks(pan->editor(), typed);
        QTest::keyClick(pan->editor(), Qt::Key_Return);
        QCOMPARE(pan->value(), expected);
    }

    void centrePictureIsDrawnCentred_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("picture");
        QTest::newRow("centre") << 63 << true;
        // One step off the centre is enough to bring the text back.
        QTest::newRow("off centre shows text") << 64 << false;
    }
    void centrePictureIsDrawnCentred()
    {
        QFETCH(int, value);
        QFETCH(bool, picture);
        QWidget top;
        top.resize(40, 20);
        auto* pan = new CEditPan(&top, "pan");
        pan->setGeometry(0, 0, 40, 20);
        // 10 by 6 in a box of 40 by 20 belongs at columns 15 to 24 and rows 7 to 12.
        QPixmap centre(10, 6);
        centre.fill(QColor(0, 200, 0));
        pan->setCenterImage(centre);
        pan->setValue(value);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        const QImage image = Qt3::erasePixmap(pan).toImage();
        const QRgb green = qRgb(0, 200, 0);
        // Two opposite corners of the picture are looked at, then the pixel beside each of them
        // just outside, so a shift of one pixel sideways fails.
        QCOMPARE(image.pixel(15, 7) == green, picture);
        QCOMPARE(image.pixel(24, 12) == green, picture);
        QVERIFY(image.pixel(14, 7) != green);
        QVERIFY(image.pixel(25, 12) != green);
    }

    void typedPanReachesTheServer()
    {
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        QWidget top;
        top.resize(60, 20);
        auto* pan = new CEditPan(&top, "pan");
        pan->setGeometry(0, 0, 60, 20);
        // Set before the channel is assigned, since the binding finds the parameter by this
        // address.
        pan->setNamedAddress(QStringLiteral("03kInputChannelPan"));
        server->assignServerChannel(pan, kChannel);
        QVERIFY(pan->memAPIReady());
        const int element = pan->globalElement();
        // No value is set beforehand; the box must show whatever the new server holds.
        QCOMPARE(pan->value(), int(server->getIndParam(element, 0, kChannel)));
        QVERIFY(showFocused(&top));
        pan->setFocus();
        QCoreApplication::processEvents();
        doubleClick(pan);
        pan->editor()->selectAll();
        QTest::keyClicks(pan->editor(), QStringLiteral("L20"));
        QTest::keyClick(pan->editor(), Qt::Key_Return);
        // L20 is -20 + 63 = 43.
        QCOMPARE(pan->value(), 43);
        QCOMPARE(int(server->getIndParam(element, 0, kChannel)), 43);
        // The value alone is not enough: the change must also be marked in the hvFlags() planes.
        QVERIFY(server->getIndParamDirty(element, 0, kChannel, TMemAPI::hvFlags(), 0));
        QCOMPARE(pan->text(), QStringLiteral("L20"));
    }
};

APPSERVER_TEST_MAIN(tst_EditPan)

#include "tst_editpan.moc"
