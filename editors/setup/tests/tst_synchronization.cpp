// The question before a whole synchronisation: its defaults, what a user's choices read back
// as, the keys that accept and reject it, and its fixed size.
#include "editors/setup/synchronization.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// Checks the synchronisation question from its untouched form to what a caller reads after it
// closes. The choices test queues clicks and a closing key, runs the dialog modally, then reads
// direction and library choice back from the closed dialog. Direction 0 is console to PC and 1 is
// PC to console.
class tst_Synchronization : public QObject
{
    Q_OBJECT

private slots:
    void formDefaults()
    {
        synchronization dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("synchronization"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Synchronize"));
        QCOMPARE(dialog.selectedDirection(), 0);
        QVERIFY(dialog.allLibs_item->isChecked());
        QCOMPARE(dialog.allLibs_item->text(), QStringLiteral("All Libs"));
        QCOMPARE(dialog.direction_item->title(), QStringLiteral("Direction"));
        QCOMPARE(dialog.console2pc_item->text(), QStringLiteral("Console -> PC"));
        QCOMPARE(dialog.pc2console_item->text(), QStringLiteral("PC -> Console"));
        QVERIFY(dialog.ok_item->isDefault());
    }

    // The dialog cannot be resized: its least and greatest sizes are its size, at least the
    // form's 313 x 114.
    void fixedSize()
    {
        synchronization dialog;
        QCOMPARE(dialog.minimumSize(), dialog.size());
        QCOMPARE(dialog.maximumSize(), dialog.size());
        QVERIFY(dialog.width() >= 313 && dialog.height() >= 114);
    }

    // What the re-synchronise command reads after the user's choice and key.
    void choices_data()
    {
        QTest::addColumn<bool>("toConsole");
        QTest::addColumn<bool>("allLibs");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("direction");
        // An untouched form accepted with OK gives direction 0 with the libraries included.
        QTest::newRow("OK untouched") << false << true << "ok" << int(QDialog::Accepted) << 0;
        QTest::newRow("PC -> Console without libraries")
            << true << false << "ok" << int(QDialog::Accepted) << 1;
        QTest::newRow("Return presses OK")
            << true << true << "return" << int(QDialog::Accepted) << 1;
        QTest::newRow("Escape cancels") << false << true << "escape" << int(QDialog::Rejected) << 0;
        // Rejecting does not put the choices back: the direction still reads 1 after Cancel, so
        // only the result of exec() tells a caller whether to act on it.
        QTest::newRow("Cancel") << true << false << "cancel" << int(QDialog::Rejected) << 1;
    }
    void choices()
    {
        QFETCH(bool, toConsole);
        QFETCH(bool, allLibs);
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(int, direction);
        synchronization dialog(nullptr, nullptr, true);
        // Queued ahead of exec(), which does not return until one of these inputs has closed the
        // dialog.
        QTimer::singleShot(0, &dialog, [&] {
            // A click is made only where the row differs from the form's defaults, since clicking
            // the checked library box clears it.
            if (toConsole)
                dialog.pc2console_item->click();
            if (!allLibs)
                dialog.allLibs_item->click();
            // OK and Cancel are clicked directly, while the two keys go to the dialog itself:
            // Return reaches OK as the default button and Escape rejects.
            if (how == "ok")
                dialog.ok_item->click();
            else if (how == "cancel")
                dialog.cancel_item->click();
            else
                QTest::keyClick(&dialog, how == "return" ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(dialog.selectedDirection(), direction);
        QCOMPARE(dialog.allLibs_item->isChecked(), allLibs);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(tst_Synchronization)
#include "tst_synchronization.moc"
