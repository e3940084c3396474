// The patch matrix widget and its title strips against a real console server, in the test
// form that holds the five matrices as the patch window sets them: titles and numbers per
// matrix, names from console memory and their editing in place, keyboard patching, copy,
// paste, reset and clearing, the questions, and the strips scrolling with the cells.
#include "ElementNumbers.h"
#include "PatchMatrixForm.h"
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "server/TSystemPreferences.h"
#include "widgets/CColTitleCanvas.h"
#include "widgets/CColTitleView.h"
#include "widgets/CHVTabBar.h"
#include "widgets/CHVTabWidget.h"
#include "widgets/CMatrixCanvas.h"
#include "widgets/CMatrixView.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/CRowTitleCanvas.h"
#include "widgets/CRowTitleView.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Names are stored one character per parameter index: the first character sits at index 4 and the
// last of the 16 at index 19. The helpers and tests below add a character's position to this base,
// so index 9 is the sixth character.
constexpr int kNameLong1 = 4;
constexpr int kNameLength = 16;

// Sends a left press and release at pos, given in w's own coordinates. sendEvent delivers
// synchronously, so whatever the handlers do, a modal question included, has run before this
// returns. The buttons argument is the state after the event: left held for the press, none for
// the release.
void pressAt(QWidget* w, const QPoint& pos)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), w->mapToGlobal(QPointF(pos)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), w->mapToGlobal(QPointF(pos)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// autoRepeat marks both events as coming from a held key, which lets a test tell a repeated Return
// from a fresh one. Delivery is synchronous, so a key that opens a question returns here after the
// answer.
void key(QWidget* w, int k, bool autoRepeat = false)
{
    // The guarded pointer turns null when w is destroyed while the press is handled. The plain
    // pointer would still look valid, and the release would then go to a deleted widget.
    const QPointer<QWidget> target(w);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &press);
    // A key that closed the window has no widget to release on.
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &release);
}

// Answers the next modal question with button, noting the server's modal-question count
// and the text while it is shown.
struct QuestionAnswer
{
    // Starts at -1, which no test expects, so a question that was never seen cannot pass for one
    // seen with a modal count of 0 or 1.
    int countWhileShown = -1;
    QString text;
    bool asked = false;
};

// Must be called before the gesture that opens the question. The question blocks its caller, so
// the answer has to come from a timer that fires in the question's own event loop. seen is written
// from that timer and must outlive the polling, which lasts three seconds at most.
void answerNextQuestion(TMemAPIBasic* server, QMessageBox::StandardButton button,
                        QuestionAnswer* seen)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    // The pointers are captured by value because this function has returned by the time the timer
    // fires. Naming poll as the context object as well ends the connection together with the
    // timer.
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before the question appears, or while some other modal widget is active, leave
        // everything alone and the polling goes on.
        if (!box)
            return;
        seen->asked = true;
        seen->text = box->text();
        // The count has to be read before the click, since the click ends the question and the
        // tests expect the count to be back at 0 afterwards.
        seen->countWhileShown = server->modalCounter();
        box->button(button)->click();
        // The timer is still inside its own timeout signal here, so it is released through the
        // event loop and not deleted at once.
        poll->deleteLater();
    });
    poll->start();
    // Stops polling should no question come.
    QTimer::singleShot(3000, poll, &QObject::deleteLater);
}

} // namespace

// Each test row runs against its own server and form, made in init() and dropped in cleanup().
// Tests prepare console memory with the quiet setters, act on a widget through synthetic events or
// direct calls, and then read the parameters back from the server. Functions ending in _data
// supply the rows for the test of the same name, so a changed column type must be changed in the
// matching QFETCH too.
class tst_PatchMatrix : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Declared after the server, so that even plain member destruction takes the form down first,
    // in the same order as cleanup(). The form is bound to the server and must not outlive it.
    std::unique_ptr<PatchMatrixForm> m_form;

    // Writes straight into the memory element and not through the server's setIndParam(), so a
    // test can lay down a starting value apart from the change it examines. Mind the order: this
    // helper takes index before channel, while the element's SetIndParam() takes channel before
    // index.
    void setQuietly(int element, int index, int channel, std::int32_t v)
    {
        m_server->memory()->GetElements()[element]->SetIndParam(std::uint32_t(channel),
                                                                std::uint32_t(index), v, 0);
    }
    // Reads a parameter back through the server, so the tests compare what console memory holds
    // and not what a widget shows.
    std::int32_t model(int element, int index, int channel) const
    {
        return m_server->getIndParam(std::uint32_t(element), std::uint32_t(index), channel);
    }
    // Asks for the dirty state under the hvFlags() mask; a non-zero answer counts as marked. It
    // shows that a patch was also flagged as a change, beyond the value having been stored.
    bool markedForConsole(int element, int index, int channel)
    {
        return m_server->getIndParamDirty(element, index, channel, TMemAPI::hvFlags(), 0) != 0;
    }
    // Writes all 16 characters each time and fills the rest with blanks, so nothing of a longer
    // earlier name remains. "Old" goes to indexes 4 to 6 and blanks go to 7 to 19. Characters
    // after the sixteenth are dropped.
    void setName(int element, int channel, const QByteArray& name)
    {
        for (int i = 0; i < kNameLength; ++i)
            setQuietly(element, kNameLong1 + i, channel, i < name.size() ? name.at(i) : ' ');
    }
    // Returns the full 16 characters with their padding, which is why the expected values in the
    // edit tests carry trailing blanks. Comparing the padded form also catches leftovers behind a
    // shortened name.
    QByteArray storedName(int element, int channel) const
    {
        QByteArray out;
        for (int i = 0; i < kNameLength; ++i)
            out += char(model(element, kNameLong1 + i, channel));
        return out;
    }
    // Raises the page that holds the matrix, then lets the window become active, as the focus and
    // keyboard tests need. The wait for activation ends after a second and its result is not
    // checked, so a test that depends on focus has to check that itself. The returned matrix
    // belongs to the form and goes with it.
    CPatchMatrix* shown(int number)
    {
        m_form->showPage(PatchMatrixForm::pageOf(number));
        m_form->activateWindow();
        runHostLoopUntil([&] { return m_form->isActiveWindow(); }, 1000);
        runHostLoopFor(20);
        return m_form->matrix(number);
    }
    // With 1, a patch change by key or click asks "Change Patch?" first. init() sets 0, so the
    // other tests can patch without a dialog holding them up.
    void setPatchConfirmation(int on)
    {
        QVariant v(on);
        m_server->preferences().setProperty(TSystemPreferences::kConfirmPatchChange, v);
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    // Qt Test runs this before every test function and every data row, so no patch, name or cursor
    // carries over from one row to the next. The server has to exist before its preferences are
    // set and before the form is bound to it.
    void init()
    {
        // The factory hands back a base pointer, which is cast down to TMemAPI and owned by the
        // smart pointer from here on.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        setPatchConfirmation(0);
        m_form = std::make_unique<PatchMatrixForm>();
        m_form->bind(*m_server);
        m_form->show();
        runHostLoopFor(30);
    }
    // The form goes first because it is bound to the server. A test may already have dropped the
    // form itself; resetting an empty pointer does nothing.
    void cleanup()
    {
        m_form.reset();
        m_server.reset();
    }

    void matricesCountTheirTables_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("input patch") << 1 << 60 << 66;
        QTest::newRow("output patch") << 2 << 38 << 46;
        QTest::newRow("insert output") << 3 << 50 << 54;
        QTest::newRow("insert input") << 4 << 50 << 66;
        QTest::newRow("direct out") << 5 << 32 << 46;
    }
    // The canvas sizes must follow from the counts. For the insert output's 54 columns the width
    // is 54 * 13 + 27 * 1 + 26 * 2 = 781, and for its 50 rows the height is 50 * 13 + 12 * 4 + 37
    // * 2 = 772. The title strips share one dimension each with the cells, and the view starts
    // behind both strips, at (164, 134).
    void matricesCountTheirTables()
    {
        QFETCH(int, number);
        QFETCH(int, rows);
        QFETCH(int, columns);
        CPatchMatrix* m = shown(number);
        const CPatchCommon& c = *m->patchCommon();
        QCOMPARE(c.rowCount, rows);
        QCOMPARE(c.columnCount, columns);
        QCOMPARE(m->matrixCanvas()->size(), QSize(c.matrixWidth(), c.matrixHeight()));
        QCOMPARE(m->colTitleCanvas()->size(), QSize(c.matrixWidth(), c.titleHeight()));
        QCOMPARE(m->rowTitleCanvas()->size(), QSize(c.titleWidth(), c.matrixHeight()));
        QCOMPARE(m->matrixView()->pos(), QPoint(c.titleWidth(), c.titleHeight()));
    }

    // In the input patch, rows 0 to 31 are the channels and rows 32 to 39 the stereo inputs, two
    // rows each: row 39 is 7 past the start, 7 / 2 = 3 gives STEREO4, and the odd remainder gives
    // R. The cascade rows start at 40. In the insert matrices the buses follow directly after the
    // 32 channels, so row 39 is BUS8 there.
    void rowTitlesAreNumberedPerMatrix_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::newRow("input CH1") << 1 << 0 << "CH1";
        QTest::newRow("input CH32") << 1 << 31 << "CH32";
        QTest::newRow("input STEREO1L") << 1 << 32 << "STEREO1L";
        QTest::newRow("input STEREO1R") << 1 << 33 << "STEREO1R";
        QTest::newRow("input STEREO4R") << 1 << 39 << "STEREO4R";
        QTest::newRow("input CAS BUS1") << 1 << 40 << "CAS BUS1";
        QTest::newRow("input CAS AUX8") << 1 << 55 << "CAS AUX8";
        QTest::newRow("input CAS STL") << 1 << 56 << "CAS STL";
        QTest::newRow("input CAS SOLOR") << 1 << 59 << "CAS SOLOR";
        QTest::newRow("output BUS1") << 2 << 0 << "BUS1";
        QTest::newRow("output AUX1") << 2 << 8 << "AUX1";
        QTest::newRow("output STEREO-R") << 2 << 17 << "STEREO-R";
        QTest::newRow("output CAS ST-L") << 2 << 34 << "CAS ST-L";
        QTest::newRow("insert out STEREO-L") << 3 << 48 << "STEREO-L";
        QTest::newRow("insert in BUS8") << 4 << 39 << "BUS8";
        QTest::newRow("direct out CH17") << 5 << 16 << "CH17";
        QTest::newRow("past the last row") << 5 << 32 << QString();
    }
    void rowTitlesAreNumberedPerMatrix()
    {
        QFETCH(int, number);
        QFETCH(int, row);
        QFETCH(QString, label);
        QCOMPARE(shown(number)->rowTitleCanvas()->labelText(unsigned(row)), label);
    }

    // The number starts again in each group of columns. In the input patch ADAT begins at column
    // 16, so column 23 shows 8; the 16 USB inputs end at column 55. The two-track columns show L
    // and R in place of a number.
    void columnTitlesAreNumberedAndNamedPerMatrix_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("numberText");
        QTest::addColumn<QString>("name");
        QTest::newRow("input ADAT IN 1") << 1 << 16 << "1"
                                         << "ADAT IN 1";
        QTest::newRow("input ADAT IN 8") << 1 << 23 << "8"
                                         << "ADAT IN 8";
        QTest::newRow("input USB IN 16") << 1 << 55 << "16"
                                         << "USB IN 16";
        QTest::newRow("input Effect1 OUT 2") << 1 << 57 << "2"
                                             << "Effect1 OUT 2";
        QTest::newRow("input 2TD R") << 1 << 65 << "R"
                                     << "*";
        QTest::newRow("output ADAT OUT 1") << 2 << 0 << "1"
                                           << "ADAT OUT 1";
        QTest::newRow("output USB OUT 3") << 2 << 26 << "3"
                                          << "USB OUT 3";
        QTest::newRow("output 2TD L") << 2 << 44 << "L"
                                      << "*";
        QTest::newRow("insert out Effect4 IN 2") << 3 << 47 << "2"
                                                 << "Effect4 IN 2";
        QTest::newRow("insert in Effect2 OUT 1") << 4 << 58 << "1"
                                                 << "Effect2 OUT 1";
        QTest::newRow("direct out USB OUT 16") << 5 << 39 << "16"
                                               << "USB OUT 16";
        QTest::newRow("past the last column") << 5 << 46 << QString() << QString();
    }
    void columnTitlesAreNumberedAndNamedPerMatrix()
    {
        QFETCH(int, number);
        QFETCH(int, column);
        QFETCH(QString, numberText);
        QFETCH(QString, name);
        CColTitleCanvas* titles = shown(number)->colTitleCanvas();
        QCOMPARE(titles->numberText(unsigned(column)), numberText);
        // "*": a name in console memory, tested below.
        if (name == QLatin1String("*"))
            return;
        QCOMPARE(titles->GetColTitle(unsigned(column)), name);
        // QCOMPARE treats a null string and an empty one as equal, so the comparison above would
        // accept either. This line insists that a column past the end gives a null string and that
        // a real title is not null.
        QCOMPARE(titles->GetColTitle(unsigned(column)).isNull(), name.isNull());
    }

    // Every column number, two digits at most, stays inside its 13-pixel cell with a clear
    // pixel on each side, so that 10 to 16 do not run into their neighbours.
    void columnNumbersFitTheirCells_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 1; number <= 5; ++number)
            QTest::addRow("matrix %d", number) << number;
    }
    // Paints the column titles into an image and examines the number band pixel by pixel. The
    // image starts uninitialised, so the check relies on drawColTitles() filling the background
    // itself.
    void columnNumbersFitTheirCells()
    {
        QFETCH(int, number);
        CPatchMatrix* m = shown(number);
        CColTitleCanvas* titles = m->colTitleCanvas();
        CPatchCommon& c = *m->patchCommon();
        // Takes the cursor off the columns, so that no cursor marking in the strip can be counted
        // as ink.
        c.cursorColumn = -1;
        QImage image(titles->size(), QImage::Format_RGB32);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter p(&image);
            p.setFont(titles->font());
            titles->drawColTitles(p);
        }
        const QRgb background = titles->colTitleBGColor().rgb();
        const int cs = c.cellSize;
        // Counts the inked pixels inside the cells. Without it a strip that drew no numbers would
        // pass the edge checks; the final test wants more than 4 per column on average, which is
        // more than 264 for the 66 columns of the input patch.
        int inked = 0;
        for (int column = 0; column < c.columnCount; ++column) {
            QVERIFY(!titles->numberText(unsigned(column)).isEmpty());
            // With 13-pixel cells this runs from y 17 up to but not including 30, the second title
            // band, where colTitleTop(1) and colTitleBottom(1) lie.
            for (int y = cs + 4; y < 2 * cs + 4; ++y) {
                // cellRight() is one past the cell, so the last pixel column is cellRight() - 1.
                // For column 1 the two edges examined are x 14 and x 26.
                for (int x : {c.cellLeft(column), c.cellRight(column) - 1}) {
                    QVERIFY2(image.pixel(x, y) == background,
                             qPrintable(QStringLiteral("column %1 (%2) inks x %3, y %4")
                                            .arg(column)
                                            .arg(titles->numberText(unsigned(column)))
                                            .arg(x)
                                            .arg(y)));
                }
                for (int x = c.cellLeft(column) + 1; x < c.cellRight(column) - 1; ++x)
                    inked += image.pixel(x, y) != background;
            }
        }
        // The numbers are drawn at all.
        QVERIFY(inked > 4 * c.columnCount);
    }

    void namesComeFromConsoleMemoryAndRepaint_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::newRow("input CH3") << 1 << 2 << int(kInputChannelName) << 2;
        // A stereo input's two rows share its name.
        QTest::newRow("input STEREO2L") << 1 << 34 << int(kStereoInChannelName) << 1;
        QTest::newRow("input STEREO2R") << 1 << 35 << int(kStereoInChannelName) << 1;
        QTest::newRow("direct out CH32") << 5 << 31 << int(kInputChannelName) << 31;
    }
    // The quiet write is visible at once through GetRowTitle(), so the title is read from memory
    // on demand. The painted strip needs the notification: setIndParam() replaces the first
    // character, "Kick In" becomes "Sick In", and the loop has to run until the image differs. For
    // stereo rows the channel is (row - 32) / 2, so rows 34 and 35 both give 1.
    void namesComeFromConsoleMemoryAndRepaint()
    {
        QFETCH(int, number);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, channel);
        CRowTitleCanvas* titles = shown(number)->rowTitleCanvas();
        setName(element, channel, "Kick In");
        QCOMPARE(titles->GetRowTitle(unsigned(row)), QStringLiteral("Kick In"));
        const QImage before = titles->titleImage();
        // A change made elsewhere reaches the strip through its observers.
        m_server->setIndParam(element, kNameLong1, channel, 'S', m_server->dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        QVERIFY(runHostLoopUntil([&] { return titles->titleImage() != before; }));
        QCOMPARE(titles->GetRowTitle(unsigned(row)), QStringLiteral("Sick In"));
    }

    // The channel is the column's place within its group. In the input patch SLOT 1 is column 24,
    // so column 26 gives channel 2; in the output patch OMNI OUT 1 is column 40, so column 43
    // gives 3. Inputs and outputs keep their slot names in different elements.
    void portNamesComeFromConsoleMemory_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::newRow("input SLOT 3") << 1 << 26 << int(kSetupPortNameSlotIn) << 2;
        QTest::newRow("input 2TD R") << 1 << 65 << int(kSetupPortNameD2TrIn) << 1;
        QTest::newRow("output SLOT 1") << 2 << 8 << int(kSetupPortNameSlotOut) << 0;
        QTest::newRow("output OMNI OUT 4") << 2 << 43 << int(kSetupPortNameOmniOut) << 3;
        QTest::newRow("insert in SLOT 16") << 4 << 39 << int(kSetupPortNameSlotIn) << 15;
    }
    void portNamesComeFromConsoleMemory()
    {
        QFETCH(int, number);
        QFETCH(int, column);
        QFETCH(int, element);
        QFETCH(int, channel);
        setName(element, channel, "Port X");
        CColTitleCanvas* titles = shown(number)->colTitleCanvas();
        QCOMPARE(titles->GetColTitle(unsigned(column)), QStringLiteral("Port X"));
        const QImage before = titles->titleImage();
        // Index 4 + 5 is the sixth character, the X of "Port X", so only that letter changes and
        // the title becomes "Port Y".
        m_server->setIndParam(element, kNameLong1 + 5, channel, 'Y', m_server->dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        QVERIFY(runHostLoopUntil([&] { return titles->titleImage() != before; }));
        QCOMPARE(titles->GetColTitle(unsigned(column)), QStringLiteral("Port Y"));
    }

    void pairModeRenumbersChannels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("pairMode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::newRow("off: CH2") << 1 << 0 << 1 << "CH2";
        // In pair order the rows run CH1, CH17, CH2, CH18, ...
        QTest::newRow("on: second row") << 1 << 1 << 1 << "CH17";
        QTest::newRow("on: third row") << 1 << 1 << 2 << "CH2";
        QTest::newRow("on: last CH row") << 5 << 1 << 31 << "CH32";
        QTest::newRow("on: stereo rows keep their numbers") << 1 << 1 << 34 << "STEREO2L";
        QTest::newRow("on: buses are not paired") << 3 << 1 << 33 << "BUS2";
    }
    // With pairing on, an even channel row r shows r / 2 + 1 and an odd one r / 2 + 17: row 2
    // gives CH2, row 1 gives CH17 and row 31 gives CH32. The last row therefore reads the same in
    // both modes. Only channel rows are renumbered; stereo and bus rows keep their labels.
    void pairModeRenumbersChannels()
    {
        QFETCH(int, number);
        QFETCH(int, pairMode);
        QFETCH(int, row);
        QFETCH(QString, label);
        CPatchMatrix* m = shown(number);
        const QImage before = m->rowTitleCanvas()->titleImage();
        m->handlePairModeChange(pairMode, 0);
        QCOMPARE(m->rowTitleCanvas()->labelText(unsigned(row)), label);
        // The strip must look different exactly when pairing is switched on. Sending "off" to a
        // matrix that is already off has to leave the image as it was.
        QCOMPARE(m->rowTitleCanvas()->titleImage() != before, pairMode != 0);
    }

    void rowNameEditReachesTheModel_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("input CH1")
            << 1 << 0 << int(kInputChannelName) << 0 << "Vox" << QByteArray("Vox             ");
        QTest::newRow("input STEREO3R") << 1 << 37 << int(kStereoInChannelName) << 2 << "Keys L+R"
                                        << QByteArray("Keys L+R        ");
        QTest::newRow("direct out CH9")
            << 5 << 8 << int(kInputChannelName) << 8 << "Snare" << QByteArray("Snare           ");
        // Longer than the console's names: the rest is not taken, nothing spills over.
        QTest::newRow("too long") << 1 << 4 << int(kInputChannelName) << 4
                                  << "ABCDEFGHIJKLMNOPQRSTUVWX" << QByteArray("ABCDEFGHIJKLMNOP");
    }
    // Follows a name from the click through the pop-up editor into console memory. Return is what
    // commits the text; the title is then read back without its padding blanks, while the stored
    // name is compared with them.
    void rowNameEditReachesTheModel()
    {
        QFETCH(int, number);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        setName(element, channel, "Old");
        CPatchMatrix* m = shown(number);
        CRowTitleCanvas* titles = m->rowTitleCanvas();
        const CPatchCommon& c = *m->patchCommon();
        // The x position is 60 + 2 + 50 = 112, the middle of the name band that runs from 62 to
        // 162. Three pixels below the top of the row is still well inside a 13-pixel cell.
        const QPoint nameBand(c.rowTitle1Width + 2 + c.rowTitle2Width / 2, c.cellTop(row) + 3);
        // Brings the row into view before the click; row 37 starts at y 573. The scrolling must be
        // done by then, because a scroll closes an open name editor without writing, as the next
        // test shows.
        m->setVScroll(c.cellTop(row));
        runHostLoopFor(20);
        pressAt(titles, nameBand);
        QCOMPARE(c.cursorRow, row);
        CPopUpTitleDlg* dialog = titles->titleDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->editor()->text(), QStringLiteral("Old"));
        // The old name opens fully selected, so the first typed key replaces it. Otherwise the
        // typed text would be joined to "Old".
        QCOMPARE(dialog->editor()->selectedText(), QStringLiteral("Old"));
        QTest::keyClicks(dialog->editor(), typed);
        QTest::keyClick(dialog->editor(), Qt::Key_Return);
        runHostLoopFor(20);
        QVERIFY(dialog->isHidden());
        QCOMPARE(titles->editedIndex(), -1);
        QCOMPARE(storedName(element, channel), stored);
        QCOMPARE(titles->GetRowTitle(unsigned(row)), QString::fromLatin1(stored).trimmed());
    }

    void nameEditEndsWithoutWriting_data()
    {
        QTest::addColumn<bool>("scroll");
        QTest::newRow("escape") << false;
        QTest::newRow("scrolled away") << true;
    }
    // Both ways of leaving the editor have to throw away the typed text, drop the edited index
    // back to -1 and leave the stored name untouched.
    void nameEditEndsWithoutWriting()
    {
        QFETCH(bool, scroll);
        setName(kInputChannelName, 1, "Old");
        CPatchMatrix* m = shown(1);
        CRowTitleCanvas* titles = m->rowTitleCanvas();
        const CPatchCommon& c = *m->patchCommon();
        pressAt(titles, QPoint(c.rowTitle1Width + 10, c.cellTop(1) + 3));
        CPopUpTitleDlg* dialog = titles->titleDialog();
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(dialog->editor(), QStringLiteral("New"));
        if (scroll)
            m->setVScroll(40);
        else
            QTest::keyClick(dialog->editor(), Qt::Key_Escape);
        runHostLoopFor(20);
        QVERIFY(dialog->isHidden());
        QCOMPARE(titles->editedIndex(), -1);
        QCOMPARE(storedName(kInputChannelName, 1), QByteArray("Old             "));
    }

    void clicksOutsideTheNamesOpenNoEditor_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cursorRow");
        // The label band.
        QTest::newRow("label band") << 1 << 10 << 3 << 0;
        // A cascade row has no name in console memory: the cursor moves, no editor.
        QTest::newRow("nameless row") << 1 << 100 << 42 << 42;
        // Below the last row: no row to move to.
        QTest::newRow("past the last row") << 5 << 100 << 32 << 0;
    }
    void clicksOutsideTheNamesOpenNoEditor()
    {
        QFETCH(int, number);
        QFETCH(int, x);
        QFETCH(int, row);
        QFETCH(int, cursorRow);
        CPatchMatrix* m = shown(number);
        CRowTitleCanvas* titles = m->rowTitleCanvas();
        const CPatchCommon& c = *m->patchCommon();
        // A strip as high as every row, so that a point below the last row is shown.
        m->resize(m->width(), c.titleHeight() + c.matrixHeight() + 60);
        // The strip is made taller than its rows so that the last data row can hit empty space:
        // cellTop(32) + 3 is y 499 for the direct outs, below their matrix height of 492 but
        // inside the enlarged strip of 532.
        m->rowTitleView()->resize(m->rowTitleView()->width(), c.matrixHeight() + 40);
        titles->resize(titles->width(), c.matrixHeight() + 40);
        pressAt(titles, QPoint(x, c.cellTop(row) + 3));
        QVERIFY(titles->titleDialog()->isHidden());
        // The edited index is expected to follow a click in the name band even when the row has no
        // stored name: row 42 gives 42 although no editor opens. A click on the label band or
        // below the last row leaves it at -1.
        QCOMPARE(titles->editedIndex(), row == cursorRow ? row : -1);
        QCOMPARE(c.cursorRow, cursorRow);
    }

    // Which side selects the parameter depends on the matrix. For the input, insert input and
    // direct out matrices the row gives the channel and the column gives the value. For the output
    // and insert output matrices the column gives the slot parameter and the row gives the value.
    // Direct out columns start with port 17, so port 1 is column 8.
    void keyboardPatchingReachesTheServer_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::newRow("input: CH3 from AD4") << 1 << 3 << 2 << int(kChannelInput) << 0 << 2 << 4;
        QTest::newRow("output: slot 2 out 1 from BUS1")
            << 2 << 0 << 0 << int(kSlotOutput) << 0 << 1 << 1;
        QTest::newRow("output: slot 1 out 2 from STEREO-L")
            << 2 << 9 << 16 << int(kSlotOutput) << 1 << 0 << 29;
        QTest::newRow("insert out: slot 1 out 1 from CH1's insert")
            << 3 << 8 << 0 << int(kSlotOutput) << 0 << 0 << 31;
        QTest::newRow("insert in: CH6 from AD1")
            << 4 << 0 << 5 << int(kChannelInsertInput) << 0 << 5 << 1;
        QTest::newRow("direct out: CH1 to port 1") << 5 << 8 << 0 << int(kDirectOut) << 0 << 0 << 1;
        QTest::newRow("direct out: CH2 to port 17")
            << 5 << 0 << 1 << int(kDirectOut) << 0 << 1 << 17;
        // Keys beyond the edges keep the cursor on the last row.
        QTest::newRow("direct out: keys past the last row")
            << 5 << 8 << 40 << int(kDirectOut) << 0 << 31 << 1;
    }
    void keyboardPatchingReachesTheServer()
    {
        QFETCH(int, number);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, value);
        // The console starts with its inputs patched one to one.
        setQuietly(element, index, channel, 0);
        CPatchMatrix* m = shown(number);
        const CPatchCommon& c = *m->patchCommon();
        // The focus matters for the right insert matrix, which starts with column cursor -1 and
        // gets column 0 when it is focused.
        m->setFocus();
        runHostLoopFor(20);
        // Three presses more than needed, so the cursor must stop at the edge and neither go
        // negative nor wrap round. The same holds downwards: 40 presses on 32 rows end on row 31.
        for (int i = 0; i < column + 3; ++i)
            key(m, Qt::Key_Left);
        for (int i = 0; i < row + 3; ++i)
            key(m, Qt::Key_Up);
        QCOMPARE(c.cursorColumn, 0);
        QCOMPARE(c.cursorRow, 0);
        for (int i = 0; i < column; ++i)
            key(m, Qt::Key_Right);
        for (int i = 0; i < row; ++i)
            key(m, Qt::Key_Down);
        QCOMPARE(c.cursorColumn, column);
        QCOMPARE(c.cursorRow, qMin(row, c.rowCount - 1));

        // An auto-repeated Return must do nothing. Since a second press on the same cell removes
        // the patch, a held key would otherwise switch it on and off. Return, Space and Enter all
        // act the same when pressed afresh.
        key(m, Qt::Key_Return, true);
        QCOMPARE(model(element, index, channel), 0);
        key(m, Qt::Key_Return);
        QCOMPARE(model(element, index, channel), value);
        QVERIFY(markedForConsole(element, index, channel));
        // The same cell again takes the patch away.
        key(m, Qt::Key_Space);
        QCOMPARE(model(element, index, channel), 0);
        key(m, Qt::Key_Enter);
        QCOMPARE(model(element, index, channel), value);
    }

    // A click on the bound matrix of the form passes the server's event filter and patches.
    void clickPatchingReachesTheServer_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::newRow("input: CH3 from AD4") << 1 << 3 << 2 << int(kChannelInput) << 0 << 2 << 4;
        QTest::newRow("output: slot 1 out 2 from STEREO-L")
            << 2 << 9 << 16 << int(kSlotOutput) << 1 << 0 << 29;
        QTest::newRow("direct out: CH2 to port 17")
            << 5 << 0 << 1 << int(kDirectOut) << 0 << 1 << 17;
    }
    // The click is sent to the cell canvas in its own coordinates, four pixels into the cell:
    // column 3 and row 2 give (47, 34). The first click sets the patch and the second on the same
    // cell clears it.
    void clickPatchingReachesTheServer()
    {
        QFETCH(int, number);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, value);
        setQuietly(element, index, channel, 0);
        CPatchMatrix* m = shown(number);
        const CPatchCommon& c = *m->patchCommon();
        const QPoint cell(c.cellLeft(column) + 4, c.cellTop(row) + 4);
        pressAt(m->matrixCanvas(), cell);
        QCOMPARE(model(element, index, channel), value);
        QVERIFY(markedForConsole(element, index, channel));
        pressAt(m->matrixCanvas(), cell);
        QCOMPARE(model(element, index, channel), 0);
    }

    void patchQuestionGuardsTheKeys_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("value");
        QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
        QTest::newRow("no") << int(QMessageBox::No) << 0;
    }
    // The modal count has to be 1 while the question is open and 0 after either answer, and the
    // canvas must be following the mouse again. Yes writes source 1, the cell under the cursor at
    // column 0 and row 0; No leaves the 0 laid down before.
    void patchQuestionGuardsTheKeys()
    {
        QFETCH(int, answer);
        QFETCH(int, value);
        setPatchConfirmation(1);
        setQuietly(kChannelInput, 0, 0, 0);
        CPatchMatrix* m = shown(1);
        QuestionAnswer seen;
        answerNextQuestion(m_server.get(), QMessageBox::StandardButton(answer), &seen);
        key(m, Qt::Key_Return);
        QVERIFY(seen.asked);
        QCOMPARE(seen.text, QStringLiteral("Change Patch?"));
        QCOMPARE(seen.countWhileShown, 1);
        QCOMPARE(m_server->modalCounter(), 0);
        QVERIFY(m->matrixCanvas()->timerEnabled());
        QCOMPARE(model(kChannelInput, 0, 0), value);
    }

    void refusedPatchKeepsShowingTheConsoleValue()
    {
        // Slot output 1 carries a direct-out source: its port is not free for a direct out.
        setQuietly(kSlotOutput, 0, 0, 167);
        setQuietly(kDirectOut, 0, 0, 2);
        CPatchMatrix* m = shown(5);
        CMatrixCanvas* cells = m->matrixCanvas();
        // Taken before the key so that the display can be compared afterwards. Eight steps right
        // lead to the column of port 1, which is refused, so both memory and the marked cell must
        // stay with the old port 2.
        const int shownBefore = cells->displayIndexOf(0);
        QVERIFY(shownBefore >= 0);
        for (int i = 0; i < 8; ++i)
            key(m, Qt::Key_Right);
        key(m, Qt::Key_Return);
        QCOMPARE(model(kDirectOut, 0, 0), 2);
        QCOMPARE(cells->displayIndexOf(0), shownBefore);
        QCOMPARE(cells->connectValueAt(0), 1L);
    }

    void copyPasteAndResetOfOnePatch_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("fromIndex");
        QTest::addColumn<int>("fromChannel");
        QTest::addColumn<int>("toIndex");
        QTest::addColumn<int>("toChannel");
        QTest::newRow("input CH3 to CH8") << 1 << 2 << 7 << int(kChannelInput) << 0 << 2 << 0 << 7;
        QTest::newRow("output slot 2 out 1 to slot 1 out 5")
            << 2 << 0 << 12 << int(kSlotOutput) << 0 << 1 << 4 << 0;
        QTest::newRow("direct out CH1 to CH32")
            << 5 << 0 << 31 << int(kDirectOut) << 0 << 0 << 0 << 31;
    }
    // The second argument of process() selects the action: 3 copies into a stream, 2 pastes from
    // one and 1 resets. The position is in the upper 16 bits of the third argument. The first
    // argument is really a QDataStream passed as a byte pointer, and it is null for a reset. In
    // the output patch the position counts columns: 12 is 4 past slot 1's first column 8, hence
    // index 4.
    void copyPasteAndResetOfOnePatch()
    {
        QFETCH(int, number);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, element);
        QFETCH(int, fromIndex);
        QFETCH(int, fromChannel);
        QFETCH(int, toIndex);
        QFETCH(int, toChannel);
        setQuietly(element, fromIndex, fromChannel, 5);
        CPatchMatrix* m = shown(number);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        m->process(reinterpret_cast<const UINT8*>(&out), 3, UInt32(from) << 16);
        QCOMPARE(buffer.size(), qint64(TParamInfo::kStreamSize));
        QCOMPARE(model(element, fromIndex, fromChannel), 5);
        // Copy left the buffer at its end; without going back to the start the paste would find
        // nothing to read.
        buffer.seek(0);
        QDataStream in(&buffer);
        m->process(reinterpret_cast<const UINT8*>(&in), 2, UInt32(to) << 16);
        QCOMPARE(model(element, toIndex, toChannel), 5);
        m->process(nullptr, 1, UInt32(to) << 16);
        QCOMPARE(model(element, toIndex, toChannel), 0);
        // A position past the matrix names no parameter.
        setQuietly(element, toIndex, toChannel, 6);
        m->process(nullptr, 1, UInt32(500) << 16);
        QCOMPARE(model(element, toIndex, toChannel), 6);
    }

    // The record matches the target in index and channel, but names a fader element. Its value 9
    // differs from the stored 7, so a paste that looked at the position alone would show up.
    void pasteOfAnotherParameterIsRefused()
    {
        CPatchMatrix* m = shown(1);
        setQuietly(kChannelInput, 0, 3, 7);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        TParamInfo record;
        record.kind = 1;
        record.element = std::int16_t(kInputFader);
        record.index = 0;
        record.channel = 3;
        record.value = 9;
        TParamInfoWriter(record, &out);
        buffer.seek(0);
        QDataStream in(&buffer);
        m->process(reinterpret_cast<const UINT8*>(&in), 2, UInt32(3) << 16);
        QCOMPARE(model(kChannelInput, 0, 3), 7);
    }

    void clearPatchAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("value");
        QTest::newRow("yes clears") << int(QMessageBox::Yes) << 0;
        QTest::newRow("no keeps") << int(QMessageBox::No) << 1;
    }
    // The question comes although init() switched the patch confirmation off: clearing a whole
    // matrix asks regardless of that preference. After No, channel 5 still holds 6; after Yes it
    // holds 0. Channels 24 to 31 get no port here and are expected at 0 in both cases.
    void clearPatchAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, value);
        // One slot port each: a port goes to one direct out only.
        for (int ch = 0; ch < 24; ++ch)
            setQuietly(kDirectOut, 0, ch, ch + 1);
        CPatchMatrix* m = shown(5);
        QuestionAnswer seen;
        answerNextQuestion(m_server.get(), QMessageBox::StandardButton(answer), &seen);
        m->clearPatch();
        QVERIFY(seen.asked);
        QCOMPARE(seen.text, QStringLiteral("Change Patch?"));
        QCOMPARE(seen.countWhileShown, 1);
        QCOMPARE(m_server->modalCounter(), 0);
        for (int ch = 0; ch < 32; ++ch)
            QCOMPARE(model(kDirectOut, 0, ch), ch < 24 ? value * (ch + 1) : 0);
    }

    // The patch window may close while a patch question is open: the matrix goes with it,
    // nothing is written and the question's modal count is given back.
    void questionOutlivingItsMatrixChangesNothing_data()
    {
        QTest::addColumn<int>("gesture");
        QTest::newRow("click") << 0;
        QTest::newRow("return key") << 1;
        QTest::newRow("clear patch") << 2;
    }
    // The form is destroyed from inside the question's event loop, while the gesture that opened
    // it is still on the call stack. From then on m and c refer to deleted objects, so the checks
    // at the end use only the server and the local flag.
    void questionOutlivingItsMatrixChangesNothing()
    {
        QFETCH(int, gesture);
        setPatchConfirmation(1);
        setQuietly(kDirectOut, 0, 3, 5);
        CPatchMatrix* m = shown(5);
        const CPatchCommon& c = *m->patchCommon();
        bool formWent = false;
        // Goes with this test, so that it never closes a later test's form.
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, &poll, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            // Stopped before the form goes, so that this handler cannot run a second time and meet
            // a form that is already gone.
            poll.stop();
            m_form.reset();
            formWent = true;
        });
        poll.start();
        if (gesture == 0) {
            pressAt(m->matrixCanvas(),
                    QPoint(c.cellLeft(8) + 3, c.cellTop(3) + 3)); // slot port 1 for CH4
        } else if (gesture == 1) {
            // Three steps down and eight right reach the same cell as the click does, so the
            // gestures try the same change to the fourth direct out, whose value 5 must survive.
            m->setFocus();
            for (int i = 0; i < 3; ++i)
                key(m, Qt::Key_Down);
            for (int i = 0; i < 8; ++i)
                key(m, Qt::Key_Right);
            key(m, Qt::Key_Return);
        } else {
            m->clearPatch();
        }
        QVERIFY(formWent);
        QCOMPARE(m_server->modalCounter(), 0);
        QCOMPARE(model(kDirectOut, 0, 3), 5);
    }

    // On the insert page the question stops both matrices following the mouse; when the asking
    // one goes meanwhile, the other follows it again.
    void linkedMatrixTracksAgainAfterTheAskingOneWent()
    {
        setPatchConfirmation(1);
        CPatchMatrix* left = shown(3);
        CMatrixCanvas* right = m_form->matrix(4)->matrixCanvas();
        const CPatchCommon& c = *left->patchCommon();
        bool leftWent = false;
        // Starts as true, so the check that tracking stopped cannot pass unless the timer really
        // saw the question and read the state.
        bool rightTrackedMeanwhile = true;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, &poll, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            poll.stop();
            // Read while the question is still open and before the left matrix is deleted, since
            // its going is what lets the right one track again.
            rightTrackedMeanwhile = right->timerEnabled();
            // Deleting a child widget directly takes it out of its parent, so the form does not
            // delete it again later.
            delete left;
            leftWent = true;
        });
        poll.start();
        pressAt(left->matrixCanvas(), QPoint(c.cellLeft(0) + 3, c.cellTop(0) + 3));
        QVERIFY(leftWent);
        QVERIFY(!rightTrackedMeanwhile);
        QVERIFY(right->timerEnabled());
    }

    void scrollingKeepsTitlesAlignedWithCells_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("input, right and down") << 1 << 300 << 200;
        QTest::newRow("input, far corner") << 1 << 5000 << 5000;
        QTest::newRow("output, down") << 2 << 0 << 150;
        QTest::newRow("insert in, right") << 4 << 250 << 0;
        QTest::newRow("direct out, right") << 5 << 120 << 0;
    }
    void scrollingKeepsTitlesAlignedWithCells()
    {
        QFETCH(int, number);
        QFETCH(int, x);
        QFETCH(int, y);
        CPatchMatrix* m = shown(number);
        // At 400 by 400 pixels at most 236 by 266 remain for the cells behind the title strips.
        // Each matrix used here is larger in both directions, so there is something to scroll. The
        // 5000 row asks for far more than exists and ends at the far corner.
        m->resize(400, 400);
        runHostLoopFor(20);
        m->setHScroll(x);
        m->setVScroll(y);
        runHostLoopFor(20);
        const CPatchCommon& c = *m->patchCommon();
        CMatrixView* view = m->matrixView();
        QVERIFY(view->contentsX() > 0 || view->contentsY() > 0);
        for (int column = 0; column < c.columnCount; ++column) {
            // Both points are mapped into the matrix widget, a common frame, so equal values mean
            // that title and cell line up on screen whatever the scroll offset is.
            const QPoint cell = m->matrixCanvas()->mapTo(m, QPoint(c.cellLeft(column), 0));
            const QPoint title = m->colTitleCanvas()->mapTo(m, QPoint(c.cellLeft(column), 0));
            QCOMPARE(title.x(), cell.x());
        }
        for (int row = 0; row < c.rowCount; ++row) {
            const QPoint cell = m->matrixCanvas()->mapTo(m, QPoint(0, c.cellTop(row)));
            const QPoint title = m->rowTitleCanvas()->mapTo(m, QPoint(0, c.cellTop(row)));
            QCOMPARE(title.y(), cell.y());
        }
        // The strips show as much as the cells.
        QCOMPARE(m->colTitleView()->width(), view->viewport()->width());
        QCOMPARE(m->rowTitleView()->height(), view->viewport()->height());
    }

    // Walks from the first cell to the last, column 65 and row 59, which lie at x 942 and y 913
    // and so far outside the reduced view. The cursor's corner must end up inside the viewport,
    // and the titles must have moved by the same amount.
    void keysScrollTheCursorIntoViewWithItsTitles()
    {
        CPatchMatrix* m = shown(1);
        m->resize(400, 400);
        runHostLoopFor(20);
        const CPatchCommon& c = *m->patchCommon();
        for (int i = 0; i < 65; ++i)
            key(m, Qt::Key_Right);
        for (int i = 0; i < 59; ++i)
            key(m, Qt::Key_Down);
        runHostLoopFor(20);
        QWidget* viewport = m->matrixView()->viewport();
        const QPoint cursor = m->matrixCanvas()->mapTo(
            viewport, QPoint(c.cellLeft(c.cursorColumn), c.cellTop(c.cursorRow)));
        QVERIFY(viewport->rect().contains(cursor));
        const QPoint title = m->colTitleCanvas()->mapTo(m, QPoint(c.cellLeft(65), 0));
        QCOMPARE(title.x(), m->matrixCanvas()->mapTo(m, QPoint(c.cellLeft(65), 0)).x());
        const QPoint rowTitle = m->rowTitleCanvas()->mapTo(m, QPoint(0, c.cellTop(59)));
        QCOMPARE(rowTitle.y(), m->matrixCanvas()->mapTo(m, QPoint(0, c.cellTop(59))).y());
    }

    // The two insert matrices act as one table: scrolling the right one moves the left one, which
    // has no vertical bar, and a row step in either shows in both. The column cursor belongs to
    // one side at a time, so a step in the left matrix sets the right one's column back to -1.
    void insertPageSharesRowsAndTab()
    {
        CPatchMatrix* left = shown(3);
        CPatchMatrix* right = m_form->matrix(4);
        QCOMPARE(right->patchCommon()->cursorColumn, -1);
        QCOMPARE(left->vScrollBarSw(), CPatchMatrix::AlwaysOff);
        right->setVScroll(120);
        runHostLoopFor(20);
        QCOMPARE(left->matrixView()->contentsY(), right->matrixView()->contentsY());
        QVERIFY(right->matrixView()->contentsY() > 0);
        // The focus gives the right matrix its column cursor; the left one's row takes it away.
        right->setFocus();
        runHostLoopFor(20);
        QCOMPARE(right->patchCommon()->cursorColumn, 0);
        left->setFocus();
        runHostLoopFor(20);
        key(left, Qt::Key_Down);
        key(left, Qt::Key_Down);
        QCOMPARE(left->patchCommon()->cursorRow, 2);
        QCOMPARE(right->patchCommon()->cursorRow, 2);
        QCOMPARE(right->patchCommon()->cursorColumn, -1);
        key(left, Qt::Key_Tab);
        runHostLoopFor(20);
        QVERIFY(right->hasFocus());
        key(right, Qt::Key_Tab);
        runHostLoopFor(20);
        QVERIFY(left->hasFocus());
        // Any other matrix keeps the focus on Tab.
        CPatchMatrix* input = shown(1);
        input->setFocus();
        runHostLoopFor(20);
        key(input, Qt::Key_Tab);
        runHostLoopFor(20);
        QVERIFY(input->hasFocus());
    }

    // The pages are chosen as in the patch window, on the drawn tab widget: a click on a tab
    // raises its page, whose matrices then fill the page stack as the window places them.
    void drawnTabsChooseThePages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("output") << int(PatchMatrixForm::OutputPage) << "OUTPUT";
        QTest::newRow("insert") << int(PatchMatrixForm::InsertPage) << "INSERT";
        QTest::newRow("direct out") << int(PatchMatrixForm::DirectOutPage) << "DIRECT OUT";
        QTest::newRow("input again") << int(PatchMatrixForm::InputPage) << "INPUT";
    }
    void drawnTabsChooseThePages()
    {
        QFETCH(int, page);
        QFETCH(QString, title);
        auto* tabs = m_form->findChild<CHVTabWidget*>(QStringLiteral("cHVTabWidget1"));
        QVERIFY(tabs);
        QCOMPARE(tabs->geometry(), QRect(10, 16, 717, 611));
        CHVTabBar* bar = tabs->tabBar();
        QCOMPARE(bar->titles().value(page), title);
        // Start from another page, so that every click changes the page.
        m_form->showPage(page == PatchMatrixForm::InputPage ? PatchMatrixForm::OutputPage
                                                            : PatchMatrixForm::InputPage);
        runHostLoopFor(20);
        // Clicks the middle of the tab. The x position is computed from the page number, so the
        // tabs must be equally wide and stand in the order of the page numbers.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(page * tabs->tabWidth() + tabs->tabWidth() / 2, 10));
        runHostLoopFor(20);
        QCOMPARE(tabs->currentTab(), page);
        QCOMPARE(m_form->currentPage(), page);
        QVERIFY(m_form->page(page)->isVisible());
        QCOMPARE(m_form->page(page)->size(), QSize(694, 577));
    }

    void linkedRowCursorTakesOnlyRowsItHas_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cursorRow");
        QTest::newRow("last row") << 49 << 49;
        QTest::newRow("one past the last") << 50 << 0;
        QTest::newRow("far beyond") << 100000 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    // The insert matrices have 50 rows, so 49 is the last row accepted. Any other value tried must
    // be ignored entirely: the cursor stays on row 0 and the strip's image does not change.
    void linkedRowCursorTakesOnlyRowsItHas()
    {
        QFETCH(int, row);
        QFETCH(int, cursorRow);
        CPatchMatrix* right = shown(4);
        const QImage before = right->rowTitleCanvas()->titleImage();
        right->moveVerticalCursor(row);
        QCOMPARE(right->patchCommon()->cursorRow, cursorRow);
        if (cursorRow == 0)
            QCOMPARE(right->rowTitleCanvas()->titleImage(), before);
    }

    void focusBringsBackTheColumnCursor()
    {
        CPatchMatrix* m = shown(2);
        m->setFocus();
        runHostLoopFor(20);
        for (int i = 0; i < 5; ++i)
            key(m, Qt::Key_Right);
        m_form->matrix(1)->setFocus();
        runHostLoopFor(20);
        // Overwrites the shared cursor column while the focus is elsewhere. That column 5 comes
        // back shows that the matrix remembers its own column and restores it when the focus
        // returns.
        m->patchCommon()->cursorColumn = 0;
        m->setFocus();
        runHostLoopFor(20);
        QCOMPARE(m->patchCommon()->cursorColumn, 5);
    }

    // A click on an unfocused matrix also gives it the focus, and the focus brings back the
    // remembered column. The clicked column has to win, so the cursor must end on column 7 and not
    // on the old one.
    void clickOnAnUnfocusedMatrixPutsTheCursorThere()
    {
        CPatchMatrix* m = shown(2);
        m_form->matrix(1)->setFocus();
        runHostLoopFor(20);
        QVERIFY(!m->hasFocus());
        const CPatchCommon& c = *m->patchCommon();
        // Row 3 of column 7 (slot 2 out 8) lies in no BLANK area.
        setQuietly(kSlotOutput, 7, 1, 0);
        pressAt(m->matrixCanvas(), QPoint(c.cellLeft(7) + 4, c.cellTop(3) + 4));
        runHostLoopFor(20);
        QVERIFY(m->hasFocus());
        QCOMPARE(c.cursorColumn, 7);
    }

    // The highlight is an inversion, so drawing it twice removes it. That is why moving the cursor
    // to the row it is already on must not invert that row again, and why going down and up has to
    // give back exactly the first image.
    void rowHighlightFollowsTheCursor()
    {
        CPatchMatrix* m = shown(1);
        CRowTitleCanvas* titles = m->rowTitleCanvas();
        const QImage start = titles->titleImage();
        // The cursor moved to the row it is on stays highlighted there.
        m->matrixCanvas()->moveToHLineCursor(0);
        QCOMPARE(titles->titleImage(), start);
        key(m, Qt::Key_Down);
        const QImage moved = titles->titleImage();
        QVERIFY(moved != start);
        key(m, Qt::Key_Up);
        QCOMPARE(titles->titleImage(), start);
        // Inverting a row twice restores it.
        QImage image = start;
        // image starts out sharing its pixels with start; the first drawing gives it a copy of its
        // own, so start stays fit for comparison.
        QPainter p(&image);
        titles->reverseTitle(p, 5);
        QVERIFY(image != start);
        titles->reverseTitle(p, 5);
        p.end();
        QCOMPARE(image, start);
    }

    void anchoredMatrixKeepsItsMargins_data()
    {
        QTest::addColumn<bool>("anchored");
        QTest::newRow("anchored") << true;
        QTest::newRow("free") << false;
    }
    // An anchored matrix grows with its page and leaves a margin of one pixel at the right and
    // bottom. A free one keeps its size when the form grows by 40 by 30 pixels.
    void anchoredMatrixKeepsItsMargins()
    {
        QFETCH(bool, anchored);
        CPatchMatrix* m = shown(5);
        m->setAnchor(anchored);
        const QSize before = m->size();
        QWidget* page = m->parentWidget();
        m_form->resize(m_form->width() + 40, m_form->height() + 30);
        runHostLoopFor(20);
        if (anchored) {
            QCOMPARE(m->width(), page->width() - m->x() - 1);
            QCOMPARE(m->height(), page->height() - m->y() - 1);
        } else {
            QCOMPARE(m->size(), before);
        }
    }

    void scrollBarModeOutOfRangeChangesNothing()
    {
        CPatchMatrix* m = shown(1);
        m->setVScrollBarSw(CPatchMatrix::AlwaysOn);
        // 3 is no valid mode. The cast gets it past the compiler, and the setter has to ignore it
        // and keep the mode set just before.
        m->setVScrollBarSw(CPatchMatrix::ScrollBarSwMode(3));
        QCOMPARE(m->vScrollBarSw(), CPatchMatrix::AlwaysOn);
    }

    // Uses a second form that is never bound. The server from init() still exists, so its modal
    // count can show that the unbound matrix raised no question on it.
    void withoutServerNothingIsWritten()
    {
        // Without a server no table is read, no question is asked (it would wait here for an
        // answer) and no key writes anything.
        PatchMatrixForm unbound;
        CPatchMatrix* m = unbound.matrix(1);
        QVERIFY(m->rowTitleCanvas()->titles().isEmpty());
        key(m, Qt::Key_Return);
        m->clearPatch();
        m->process(nullptr, 1, 0);
        QCOMPARE(m_server->modalCounter(), 0);
    }
};

APPSERVER_TEST_MAIN(tst_PatchMatrix)
#include "tst_patchmatrix.moc"
