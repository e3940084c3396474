// The ready-made value boxes: each bound to its parameter on a real server, its pictures
// found, and on a form together.
#include "EditBoxTestKit.h"
#include "images/CImageServer.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/EditBoxSamples.h"
#include "imagewidgets/ImageStrip.h"

#include <QtTest>

using namespace EditBoxTestKit;

// Checks the value boxes that come ready made from EditBoxSamples, first their pictures by name
// and size, then the boxes themselves on one form. The picture server has to exist before a
// picture is loaded by name, so it is brought up once ahead of the tests. In the form test the
// parameter is set first, the boxes are made as children of the form, and a single
// assignServerChannel on the form then binds them, so the values compared afterwards come from the
// model.
class tst_EditBoxSamples : public QObject
{
    Q_OBJECT

private slots:
    // The embedded picture table answers the picture names.
    void initTestCase() { QVERIFY(CImageServer::Instance()); }

    void picturesExistAtTheirSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("digits") << EditBoxSamples::digitPicture() << QSize(8, 120);
        QTest::newRow("pan centre") << EditBoxSamples::panCenterPicture() << QSize(12, 10);
    }
    void picturesExistAtTheirSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(ImageStrip::load(name).size(), size);
    }

    void samplesAreBoundOnAForm()
    {
        // Declared before the form, so that it is destroyed after the form and its bound boxes.
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        DelayParameter delay(*server);
        delay.setQuietly(4800);
        QWidget form;
        form.resize(220, 24);
        CEditSlider* slider = EditBoxSamples::editSlider(&form);
        CEditPan* pan = EditBoxSamples::editPan(&form);
        CEditDigit* digit = EditBoxSamples::editDigit(&form);
        CShowDigit* show = EditBoxSamples::showDigit(&form);
        slider->move(4, 4);
        pan->move(64, 4);
        digit->move(116, 4);
        show->move(170, 4);
        show->setValue(1234);
        server->assignServerChannel(&form, kChannel);
        QVERIFY(slider->registered());
        QVERIFY(pan->registered());
        QVERIFY(digit->registered());
        QCOMPARE(slider->value(), 4800);
        QCOMPARE(digit->value(), 4800);
        // Five places, so 4800 gets one leading zero.
        QCOMPARE(digit->text(), QStringLiteral("04800"));
        QVERIFY(!digit->digitImage().isNull());
        QVERIFY(!pan->centerImage().isNull());
        QVERIFY(!show->digitImage().isNull());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!slider->text().isEmpty());
        // 4800 steps read as 100.0ms, that is 48 steps to the millisecond.
        QCOMPARE(slider->text(), QStringLiteral("100.0ms"));
    }
};

APPSERVER_TEST_MAIN(tst_EditBoxSamples)

#include "tst_editboxsamples.moc"
