// The pairing choice: its texts, the action each button leaves when it accepts the dialog,
// Cancel and the close box leaving none, and its fixed size.
#include "editors/setup/SelectedEffectUnit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Checks the pairing dialog on its own, building a fresh one in each test so that no action
// carries over. The form test reads the texts and the starting action 0, and the size test ties
// the least and greatest sizes to the actual one. The data-driven test runs the dialog modally,
// ends it with a queued click or key, and compares the result of exec() with the action, read
// through both the getter and the Qt property.
class tst_SelectedEffectUnit : public QObject
{
    Q_OBJECT

private slots:
    void formTexts()
    {
        SelectedEffectUnit dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("SelectedEffectUnit"));
        QCOMPARE(dialog.groupBox1->title(), QStringLiteral("Choose a pairing mode"));
        QCOMPARE(dialog.left2right_button->text(), QStringLiteral("%1 -> %2"));
        QCOMPARE(dialog.right2left_button->text(), QStringLiteral("%2 -> %1"));
        QCOMPARE(dialog.resetBoth_button->text(), QStringLiteral("Reset Both"));
        QCOMPARE(dialog.cancel_button->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog.actionKind(), 0);
        QCOMPARE(dialog.property("actionKind").toInt(), 0);
    }

    void fixedSize()
    {
        SelectedEffectUnit dialog;
        QCOMPARE(dialog.minimumSize(), dialog.size());
        QCOMPARE(dialog.maximumSize(), dialog.size());
        QVERIFY(dialog.width() >= 287 && dialog.height() >= 137);
    }

    void buttonsLeaveTheirAction_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("action");
        QTest::newRow("left to right") << "left2right_button" << int(QDialog::Accepted) << 1;
        QTest::newRow("right to left") << "right2left_button" << int(QDialog::Accepted) << 2;
        QTest::newRow("reset both") << "resetBoth_button" << int(QDialog::Accepted) << 3;
        QTest::newRow("cancel") << "cancel_button" << int(QDialog::Rejected) << 0;
        // An empty button name selects the Escape key in the test body, as no button is looked up.
        QTest::newRow("escape") << "" << int(QDialog::Rejected) << 0;
    }
    void buttonsLeaveTheirAction()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(int, action);
        SelectedEffectUnit dialog;
        // exec() blocks until the dialog closes, so the input has to be queued before it. The zero
        // timer fires inside exec()'s own event loop, while the locals captured by reference are
        // still alive.
        QTimer::singleShot(0, &dialog, [&] {
            if (button.isEmpty())
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(dialog.actionKind(), action);
        QCOMPARE(dialog.property("actionKind").toInt(), action);
    }
};

QTEST_MAIN(tst_SelectedEffectUnit)
#include "tst_selectedeffectunit.moc"
