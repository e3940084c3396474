// The image combo box and its list: the face of the chosen item, the list's size and place,
// choosing with the pointer and the keys, and what the owner hears of each choice.
#include "StripFixtures.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CComboBoxImages.h"
#include "imagewidgets/ComboPopup.h"
#include "imagewidgets/ImageStrip.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace StripFixtures;

namespace {

// Three items of a box 40 by 17: six faces, the closed one of item i being face 2i + 1.
constexpr int kWidth = 40;
constexpr int kHeight = 17;
constexpr int kFaces = 6;

// Makes a box without a parent, so the unique_ptr is its owner. Passing 0 faces gives it a null
// picture, the case of a missing strip; the default six make a strip 40 by 102.
std::unique_ptr<CComboBoxImages> box(int faces = kFaces)
{
    auto b = std::make_unique<CComboBoxImages>(nullptr, "units");
    b->resize(kWidth, kHeight);
    b->setItemImage(faces > 0 ? strip(QSize(kWidth, kHeight), faces, true) : QPixmap());
    return b;
}

QPoint rowCentre(int row)
{
    // In the list's coordinates, with integer division: row 1 gives y 17 + 8 = 25, row 2 gives 34
    // + 8 = 42.
    return QPoint(kWidth / 2, kHeight * row + kHeight / 2);
}

} // namespace

class tst_ComboBoxImages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the resources are ready when a test loads a
    // shipped picture.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void shippedUnitsPictureHoldsThreeItems()
    {
        auto b = std::make_unique<CComboBoxImages>(nullptr, "units");
        b->resize(44, kHeight);
        b->setItemImage(ImageStrip::load(QStringLiteral("ComboUnits.png")));
        QCOMPARE(b->itemCount(), 3);
        b->show();
        // Return on the closed box opens the list, and its size is read after that.
        sendKey(b.get(), Qt::Key_Return);
        // The list is 3 larger than its rows in both directions: 44 + 3 = 47 wide and 3 * 17 + 3 =
        // 54 high.
        QCOMPARE(b->popupList()->size(), QSize(47, 54));
    }

    void faceShowsTheCurrentItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("face");
        // The open faces are the even ones, so item i is recognised by face 2i + 1: item 1 shows
        // face 3.
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("second") << 1 << 3;
        QTest::newRow("third") << 2 << 5;
    }
    void faceShowsTheCurrentItem()
    {
        QFETCH(int, item);
        QFETCH(int, face);
        auto b = box();
        QSignalSpy changed(b.get(), &CComboBoxImages::changed);
        b->setCurrentItem(item);
        // The first row sets item 0, which is current already, and the signal is still expected
        // once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(b->popupList()->selectedRow(), item);
        QCOMPARE(shownFrame(b.get(), kFaces), face);
    }

    void listHasARowPerItem_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("items");
        QTest::newRow("102 high: three items") << 6 << 3;
        QTest::newRow("two items") << 4 << 2;
        // With no picture the list still opens. It has no rows and is just the 3 extra pixels
        // high.
        QTest::newRow("no picture") << 0 << 0;
    }
    void listHasARowPerItem()
    {
        QFETCH(int, faces);
        QFETCH(int, items);
        auto b = box(faces);
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.get()));
        QCOMPARE(b->itemCount(), items);
        sendMouse(b.get(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        ComboPopup* list = b->popupList();
        QVERIFY(list->isVisible());
        QCOMPARE(list->itemCount(), items);
        // Two faces make one row, hence the halving: 6 * 17 / 2 + 3 = 54.
        QCOMPARE(list->size(), QSize(kWidth + 3, faces * kHeight / 2 + 3));
        // A platform that frames every window shifts the list's frame as it shifted the box's.
        const QPoint margin = b->geometry().topLeft() - b->frameGeometry().topLeft();
        // The list starts at y 16 of a box 17 high, so it overlaps the box's last pixel row.
        QCOMPARE(list->geometry().topLeft(), b->mapToGlobal(QPoint(0, kHeight - 1)) + margin);
        // Opening the list marks no row as hovered; that takes a pointer move over the list.
        QCOMPARE(list->hoveredRow(), -1);
    }

    void pressOnARowChoosesIt_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("chosen");
        QTest::newRow("row 1") << rowCentre(1).y() << 1;
        QTest::newRow("row 2") << rowCentre(2).y() << 2;
        // Rows end at 51; the list is 54 high.
        QTest::newRow("below the last row keeps the choice") << 52 << 0;
    }
    void pressOnARowChoosesIt()
    {
        QFETCH(int, y);
        QFETCH(int, chosen);
        auto b = box();
        b->show();
        QSignalSpy changed(b.get(), &CComboBoxImages::changed);
        QSignalSpy activated(b.get(), &CComboBoxImages::activated);
        sendMouse(b.get(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        ComboPopup* list = b->popupList();
        sendMouse(list, QEvent::MouseButtonPress, QPoint(10, y), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QCOMPARE(b->currentItem(), chosen);
        // Holds for the press below the rows as well: it closes the list and reports the old
        // choice, 0, again through both signals.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().at(0).toInt(), chosen);
        QCOMPARE(shownFrame(b.get(), kFaces), 2 * chosen + 1);
    }

    void rightPressClosesOnlyBesideTheRows()
    {
        auto b = box();
        b->show();
        QSignalSpy changed(b.get(), &CComboBoxImages::changed);
        sendKey(b.get(), Qt::Key_Return);
        ComboPopup* list = b->popupList();
        QVERIFY(list->isVisible());
        // A right press on a row is ignored and leaves the list open.
        sendMouse(list, QEvent::MouseButtonPress, rowCentre(1), Qt::RightButton, Qt::RightButton);
        QVERIFY(list->isVisible());
        // At y 52 the press is past the rows, which end at 51. There the right button closes the
        // list without a signal, whereas the left one reports the kept choice.
        sendMouse(list, QEvent::MouseButtonPress, QPoint(10, 52), Qt::RightButton, Qt::RightButton);
        QVERIFY(!list->isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(b->currentItem(), 0);
    }

    void listKeysMoveTheHighlightRound_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Three rows, so going up from row 0 lands on row 2 and going down from row 2 lands on row
        // 0.
        QTest::newRow("Up from the first wraps") << 0 << int(Qt::Key_Up) << 2;
        QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("Down from the last wraps") << 2 << int(Qt::Key_Down) << 0;
        QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1;
    }
    void listKeysMoveTheHighlightRound()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        auto b = box();
        b->show();
        sendKey(b.get(), Qt::Key_Return);
        ComboPopup* list = b->popupList();
        // Sets the starting row directly, so each case tests a single key step.
        list->setHighlightedRow(from);
        sendKey(list, key);
        QCOMPARE(list->highlightedRow(), to);
        // Moving the highlight chooses nothing yet; the box keeps item 0.
        QCOMPARE(b->currentItem(), 0);
    }

    void returnChoosesTheHighlightedRowAndEscapeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Return") << int(Qt::Key_Return) << 2;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 2;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }
    void returnChoosesTheHighlightedRowAndEscapeNothing()
    {
        QFETCH(int, key);
        QFETCH(int, chosen);
        auto b = box();
        b->show();
        QSignalSpy activated(b.get(), &CComboBoxImages::activated);
        sendKey(b.get(), Qt::Key_Enter);
        ComboPopup* list = b->popupList();
        // The highlight starts on the current item, row 0, so two steps down reach row 2. Return
        // and Enter then choose 2, while Escape drops the move and leaves 0.
        sendKey(list, Qt::Key_Down);
        sendKey(list, Qt::Key_Down);
        sendKey(list, key);
        QVERIFY(!list->isVisible());
        QCOMPARE(b->currentItem(), chosen);
        // Escape closes the list without telling the owner anything.
        QCOMPARE(activated.count(), key == Qt::Key_Escape ? 0 : 1);
    }

    void pointerHighlightsTheRowUnderIt()
    {
        auto b = box();
        b->show();
        sendKey(b.get(), Qt::Key_Return);
        ComboPopup* list = b->popupList();
        sendMouse(list, QEvent::MouseMove, rowCentre(2), Qt::NoButton, Qt::NoButton);
        QCOMPARE(list->hoveredRow(), 2);
        // The pointer moves the keyboard's highlight along with the hovered row, so a following
        // Return would act on that row.
        QCOMPARE(list->highlightedRow(), 2);
        // Below the last row nothing is hovered. What the highlight does then is not checked.
        sendMouse(list, QEvent::MouseMove, QPoint(10, 52), Qt::NoButton, Qt::NoButton);
        QCOMPARE(list->hoveredRow(), -1);
    }

    void closedBoxKeysMoveTheListsChoiceOnly_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("changes");
        // The last column counts signals per key press. Before the list has ever been opened the
        // keys still move its selection, but silently.
        QTest::newRow("Down before any list") << false << int(Qt::Key_Down) << 2 << 0;
        QTest::newRow("Down") << true << int(Qt::Key_Down) << 2 << 1;
        QTest::newRow("Up") << true << int(Qt::Key_Up) << 0 << 1;
    }
    void closedBoxKeysMoveTheListsChoiceOnly()
    {
        QFETCH(bool, shownBefore);
        QFETCH(int, key);
        QFETCH(int, selected);
        QFETCH(int, changes);
        auto b = box();
        b->show();
        b->setCurrentItem(1);
        // Opens and closes the list once without choosing, so the selection still starts from item
        // 1.
        if (shownBefore) {
            sendKey(b.get(), Qt::Key_Return);
            sendKey(b->popupList(), Qt::Key_Escape);
        }
        // The spy comes after setCurrentItem(), which emits the same signal and would spoil the
        // count.
        QSignalSpy changed(b.get(), &CComboBoxImages::changed);
        sendKey(b.get(), key);
        sendKey(b.get(), key);
        // Never past the first or the last row.
        QCOMPARE(b->popupList()->selectedRow(), selected);
        // The keys moved the list's selected row but not the box's own item, so the two differ
        // here.
        QCOMPARE(b->currentItem(), 1);
        // Two keys are sent and each counts, even the second, which is stopped at the end: from
        // row 1, Down goes to 2 and then stays there, yet two signals arrive.
        QCOMPARE(changed.count(), 2 * changes);
    }

    void listTexts()
    {
        QCOMPARE(ComboPopup::rowText(0), QStringLiteral("km/h"));
        QCOMPARE(ComboPopup::rowText(1), QStringLiteral("m/sec"));
        QCOMPARE(ComboPopup::rowText(2), QStringLiteral("mph"));
        // A row past the three known units gives an empty text.
        QVERIFY(ComboPopup::rowText(3).isEmpty());
    }

    void missingPictureDrawsThePlaceholder()
    {
        auto b = box(0);
        const QImage shown = b->grab().toImage();
        QImage blank(shown.size(), shown.format());
        // The comparison picture is filled with the grab's own corner colour, so the two are equal
        // if the box painted one flat colour. A difference shows that something was drawn, not
        // what it looks like.
        blank.fill(shown.pixel(0, 0));
        QVERIFY(shown != blank);
    }
};

QTEST_MAIN(tst_ComboBoxImages)
#include "tst_comboboximages.moc"
