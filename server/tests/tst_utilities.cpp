/*
 * Exercises the helper functions and the foreign-window wrapper inside a live Qt application,
 * using real widgets, windows, menus and files. Calls that would open a document or show a warning
 * box pass through replaceable hooks; a test installs a recorder for them, makes the call, then
 * compares what was recorded. Several tests touch state shared by the whole process: these hooks,
 * the held keys and buttons, the pixmap cache and the resources folder beside the executable.
 * Tests that change the hooks, the keys or the folder put them back, and the pixmap tests use
 * separate cache keys. Deferred deletions are delivered by hand where a test has to see them
 * happen.
 */
#include "server/CForeignWindowWrapper.h"
#include "server/NS_Utilities.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>

#include <dlfcn.h>

using namespace NS_Utilities;

namespace {

// Records the URLs the launcher would open, instead of starting a viewer.
struct OpenedUrls
{
    QList<QUrl> urls;
    // The answer handed back to the launcher for each URL. Set it to false before the call to play
    // a viewer that fails to start; the URL is recorded either way.
    bool succeed = true;
    // The opener that was in place before this one. The destructor reinstates it, so nested
    // recorders have to end in the reverse order of their creation, as local variables do.
    UrlOpener previous;

    OpenedUrls()
    {
        // The lambda keeps a pointer to this object, so the recorder must stay at its address for
        // as long as it is installed. A copy would not receive the URLs.
        previous = setUrlOpener([this](const QUrl& url) {
            urls.append(url);
            return succeed;
        });
    }
    ~OpenedUrls() { setUrlOpener(previous); }
};

// Records the warning boxes instead of showing them.
struct Warnings
{
    QStringList captions;
    QStringList texts;
    WarningPresenter previous;

    Warnings()
    {
        // The parent widget is dropped, so tests can check what a box says but not which window it
        // belongs to. Captions and texts grow together: equal indexes describe the same box.
        previous =
            setWarningPresenter([this](QWidget*, const QString& caption, const QString& text) {
                captions.append(caption);
                texts.append(text);
            });
    }
    ~Warnings() { setWarningPresenter(previous); }
};

// Filling the background from the palette's Window colour gives a rendering of the bare widget one
// uniform colour, which lets tests compare single pixels exactly. With a null parent the caller
// owns the result.
QWidget* filledWidget(QWidget* parent, const QColor& colour, const QSize& size)
{
    auto* w = new QWidget(parent);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    w->resize(size);
    return w;
}

// Starts from the application's default font, so two results differ in point size alone. Passing
// one to setFont also marks the widget as having its own font, which the font tests depend on.
QFont fontOfSize(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test itself: it supplies the rows for which the slot of the same name without the suffix
// is run, once per row.
class tst_utilities : public QObject
{
    Q_OBJECT

private slots:
    void modifierState_data();
    void modifierState();
    void trueOrFalseHasFiveCharacters();
    void numberOfWidgetsCountsAllLevels();
    void cancelPopupWidgetsClosesTheActiveOne();
    void createDisabledImage_data();
    void createDisabledImage();
    void hideShowWidgetsCoversAndUncovers();
    void hideShowWidgetsDestroy();
    void changeFontPointSizeFromSize();
    void changeFontPointSizeFromAny();
    void changeFontPointSizeIgnoresNonPositive();
    void convertOnFlySameSize();
    void convertOnFlyScaledThroughCache();
    void moduleLocationOfAnIdentifier();
    void finderLaunch_data();
    void finderLaunch();
    void finderLaunchReportsFailure();
    void launchHelpSystemOpensTheFile();
    void helpDocumentMissingWarns();
    void helpDocumentPresentOpens();
    void helpDocumentOfTheEditorBundle_data();
    void helpDocumentOfTheEditorBundle();
    void wrapperTitleWhenEmpty();
    void wrapperEmitsAboutToCloseOnClose();
    void wrapperInsideAWidget();
    void wrapperOverAForeignWindow();
    void wrapperLetsKeysThrough();
};

// The expected value is a bit mask: 0x100 for shift, 0x200 for control, 0x400 for option.
// Combinations add up, so shift with a secondary click gives 0x100 + 0x200 = 0x300, and all three
// keys give 0x700.
void tst_utilities::modifierState_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("expected");

    // Zero means "do not press" for both key and button; the test body skips the matching press
    // and release.
    const int noKey = 0;
    QTest::newRow("nothing") << noKey << 0 << 0 << 0;
    QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0 << 0x100;
    QTest::newRow("control") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 0 << 0x200;
    QTest::newRow("meta is control") << int(Qt::Key_Meta) << int(Qt::MetaModifier) << 0 << 0x200;
    QTest::newRow("alt is option") << int(Qt::Key_Alt) << int(Qt::AltModifier) << 0 << 0x400;
    QTest::newRow("secondary click") << noKey << 0 << int(Qt::RightButton) << 0x200;
    QTest::newRow("primary click") << noKey << 0 << int(Qt::LeftButton) << 0;
    QTest::newRow("shift and secondary click")
        << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << int(Qt::RightButton) << 0x300;
    QTest::newRow("shift alt control")
        << int(Qt::Key_Shift) << int(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier) << 0
        << 0x700;
}

// Presses the row's key and button, reads the mask while they are held, then releases them and
// expects zero. The input goes to the QWindow, so it passes through Qt's window system layer,
// which updates the application-wide key and button state; an event handed straight to a widget
// can bypass that.
void tst_utilities::modifierState()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, button);
    QFETCH(int, expected);

    QWidget widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The window handle exists once the widget has its native window, so it is fetched after
    // show().
    QWindow* window = widget.windowHandle();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (key)
        QTest::keyPress(window, Qt::Key(key), mods);
    if (button)
        QTest::mousePress(window, Qt::MouseButton(button), mods, QPoint(10, 10));

    // The qualification is needed: inside the class the plain name would find the test slot, not
    // the function under test.
    QCOMPARE(NS_Utilities::modifierState(), expected);

    if (button)
        QTest::mouseRelease(window, Qt::MouseButton(button), mods, QPoint(10, 10));
    // Released with no modifiers, so the application-wide state falls back to zero and the next
    // row starts from nothing held.
    if (key)
        QTest::keyRelease(window, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(NS_Utilities::modifierState(), 0);
}

// The leading blank in " TRUE" pads it to the width of "FALSE", so either result fills a
// five-character field.
void tst_utilities::trueOrFalseHasFiveCharacters()
{
    QCOMPARE(QByteArray(trueOrFalse(true)), QByteArray(" TRUE"));
    QCOMPARE(QByteArray(trueOrFalse(false)), QByteArray("FALSE"));
}

// The tree is top > a > two widgets, one of which has a child of its own. Below a there are 3, and
// a itself makes 4 below top: the widget asked about is not counted. A null argument counts every
// widget in the application instead.
void tst_utilities::numberOfWidgetsCountsAllLevels()
{
    QWidget top;
    auto* a = new QWidget(&top);
    new QWidget(a);
    new QWidget(new QWidget(a));
    QCOMPARE(numberOfWidgets(&top), 4);
    QCOMPARE(numberOfWidgets(a), 3);
    QCOMPARE(numberOfWidgets(nullptr), int(QApplication::allWidgets().size()));
}

void tst_utilities::cancelPopupWidgetsClosesTheActiveOne()
{
    // The result tells whether no pop-up is left open, so a call with nothing to close succeeds.
    QVERIFY(cancelPopupWidgets());

    // Declared before the menus so that it is destroyed after them. In the other order the owner
    // would delete its child menus, which live on the stack.
    QWidget owner;
    owner.show();
    QMenu outer(&owner);
    outer.addAction("one");
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    outer.popup(QPoint(10, 10));
    QMenu inner(&owner);
    inner.addAction("two");
    inner.popup(QPoint(40, 40));
    QCOMPARE(QApplication::activePopupWidget(), &inner);

    // One pop-up closes at a time: the outer one is still open.
    QVERIFY(!cancelPopupWidgets());
    QVERIFY(inner.isHidden());
    QCOMPARE(QApplication::activePopupWidget(), &outer);
    QVERIFY(cancelPopupWidgets());
    QVERIFY(outer.isHidden());
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_utilities::createDisabledImage_data()
{
    // The rows follow one rule in HSV: saturation drops by 85 percent of itself, value rises by 65
    // percent of its distance to 255, both amounts truncated, and hue stays.
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");

    // Dark green: h 120, s 255, v 100. s - trunc(0.85 * 255) = 255 - 216 = 39;
    // v + trunc(0.65 * 155) = 100 + 100 = 200.
    QTest::newRow("dark green") << QColor(0, 100, 0) << QColor::fromHsv(120, 39, 200);
    // Pure red: h 0, s 255, v 255 stays at full value.
    QTest::newRow("red") << QColor(255, 0, 0) << QColor::fromHsv(0, 39, 255);
    // Grey: no saturation; v 128 + trunc(0.65 * 127) = 128 + 82 = 210.
    QTest::newRow("grey") << QColor(128, 128, 128) << QColor(210, 210, 210);
    // Black: v 0 + trunc(0.65 * 255) = 165.
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(165, 165, 165);
    // White: no saturation; v 255 + trunc(0.65 * 0) = 255, so it does not change.
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 255, 255);
}

void tst_utilities::createDisabledImage()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, expected);

    std::unique_ptr<QWidget> w(filledWidget(nullptr, colour, QSize(12, 9)));
    QPixmap out;
    NS_Utilities::createDisabledImage(w.get(), &out);
    const QImage image = out.toImage();
    QCOMPARE(image.size(), QSize(12, 9));
    QVERIFY(!image.hasAlphaChannel());
    // The first and the last pixel of the 12 by 9 image: both corners must carry the colour, so a
    // partly drawn result fails.
    QCOMPARE(image.pixel(0, 0), expected.rgb());
    QCOMPARE(image.pixel(11, 8), expected.rgb());
}

// Takes one window through cover, cover again, uncover and cover again. The first argument of
// hideShowWidgets chooses covering (true) or uncovering (false); the last one, false throughout
// here, keeps the cover for later use.
void tst_utilities::hideShowWidgetsCoversAndUncovers()
{
    std::unique_ptr<QWidget> w(filledWidget(nullptr, QColor(0, 100, 0), QSize(80, 60)));
    auto* shown = new QLabel("shown", w.get());
    auto* hiddenBefore = new QLabel("hidden", w.get());
    // An explicit hide() outlasts showing the parent, so this label is hidden before the cover
    // arrives. Uncovering has to tell it apart from the label that the cover hid.
    hiddenBefore->hide();
    w->show();

    hideShowWidgets(true, w.get(), false);
    // The cover is recognised by its object name, among the descendants of the widget. Its pointer
    // is kept to prove later that the same cover returns.
    const QList<QWidget*> overlays = w->findChildren<QWidget*>(kDisabledOverlayName);
    QCOMPARE(overlays.size(), 1);
    QWidget* overlay = overlays.first();
    QCOMPARE(QString::fromLatin1(kDisabledOverlayName),
             QStringLiteral("1976_disabled_widget_name_1965"));
    QVERIFY(overlay->isVisible());
    // The cover is a child of the widget, so its geometry is in the widget's own coordinates and
    // equals rect().
    QCOMPARE(overlay->geometry(), w->rect());
    QVERIFY(shown->isHidden());
    QVERIFY(hiddenBefore->isHidden());
    // Its background is the widget's disabled look.
    const QImage background = overlay->palette().brush(QPalette::Window).texture().toImage();
    QCOMPARE(background.size(), QSize(80, 60));
    // (79, 59) is the last pixel of 80 by 60. The colour is the dark green result of the image
    // test: saturation 255 - 216 = 39, value 100 + 100 = 200.
    QCOMPARE(background.pixel(79, 59), QColor::fromHsv(120, 39, 200).rgb());

    // A second disable while covered adds nothing.
    hideShowWidgets(true, w.get(), false);
    QCOMPARE(w->findChildren<QWidget*>(kDisabledOverlayName).size(), 1);

    hideShowWidgets(false, w.get(), false);
    QVERIFY(overlay->isHidden());
    QVERIFY(shown->isVisible());
    // What the window had hidden itself stays hidden.
    QVERIFY(hiddenBefore->isHidden());

    // The cover is reused.
    hideShowWidgets(true, w.get(), false);
    QCOMPARE(w->findChildren<QWidget*>(kDisabledOverlayName).size(), 1);
    QVERIFY(overlay->isVisible());
    QVERIFY(shown->isHidden());
}

void tst_utilities::hideShowWidgetsDestroy()
{
    QWidget top;
    // A QPointer turns null when its widget is deleted, which is how the end of the test sees the
    // deletion.
    QPointer<QWidget> w = filledWidget(&top, Qt::blue, QSize(40, 40));
    auto* child = new QLabel("child", w);
    top.show();
    hideShowWidgets(true, w, false);
    QVERIFY(child->isHidden());

    // Enable with destroy: the cover goes, the widget and what the cover hid show.
    w->hide();
    hideShowWidgets(false, w, true);
    QVERIFY(!w->findChild<QWidget*>(kDisabledOverlayName));
    QVERIFY(w->isVisible());
    QVERIFY(child->isVisible());

    hideShowWidgets(true, w, false);
    // Destroying while disabling removes the widget itself, not just its cover. The cover is gone
    // on return, but the widget waits for a deferred delete, so a caller may still hold the
    // pointer until events are processed.
    hideShowWidgets(true, w, true);
    QVERIFY(!w->findChild<QWidget*>(kDisabledOverlayName));
    QVERIFY(w); // deleted later
    // No event loop runs at this point in the test, so the deferred delete is delivered
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

// A size of 8 is replaced by 10 wherever a widget has it as its own font. The 12-point widget
// keeps its size, yet the 8-point one two levels beneath it changes, so a widget that does not
// match must not stop the walk.
void tst_utilities::changeFontPointSizeFromSize()
{
    QWidget top;
    top.setFont(fontOfSize(8));
    auto* own8 = new QWidget(&top);
    own8->setFont(fontOfSize(8));
    auto* own12 = new QWidget(&top);
    own12->setFont(fontOfSize(12));
    auto* inherits = new QWidget(&top);
    auto* deep8 = new QWidget(new QWidget(own12));
    deep8->setFont(fontOfSize(8));

    changeFontPointSize(8, 10, &top);
    QCOMPARE(top.font().pointSize(), 10);
    QCOMPARE(own8->font().pointSize(), 10);
    QCOMPARE(own12->font().pointSize(), 12);
    QCOMPARE(deep8->font().pointSize(), 10);
    // Only own fonts are set; the others follow their parent.
    QVERIFY(!inherits->testAttribute(Qt::WA_SetFont));
    QCOMPARE(inherits->font().pointSize(), 10);
}

// A source size of 0 matches any size: the own fonts of 8 and 12 points both become 14. Widgets
// without an own font are left unmarked, so they keep following their parent.
void tst_utilities::changeFontPointSizeFromAny()
{
    QWidget top;
    auto* own8 = new QWidget(&top);
    own8->setFont(fontOfSize(8));
    auto* own12 = new QWidget(own8);
    own12->setFont(fontOfSize(12));
    auto* inherits = new QWidget(&top);

    changeFontPointSize(0, 14, &top);
    QCOMPARE(own8->font().pointSize(), 14);
    QCOMPARE(own12->font().pointSize(), 14);
    QVERIFY(!top.testAttribute(Qt::WA_SetFont));
    QVERIFY(!inherits->testAttribute(Qt::WA_SetFont));
}

void tst_utilities::changeFontPointSizeIgnoresNonPositive()
{
    QWidget w;
    w.setFont(fontOfSize(8));
    changeFontPointSize(8, 0, &w);
    changeFontPointSize(0, -3, &w);
    QCOMPARE(w.font().pointSize(), 8);
    // A null widget is accepted; returning at all is what is tested here.
    changeFontPointSize(8, 10, nullptr);
}

// With equal sizes the output shares the source's pixel data, as the equal cache keys show, and
// nothing is stored under the given name.
void tst_utilities::convertOnFlySameSize()
{
    QPixmap source(16, 8);
    source.fill(Qt::red);
    QPixmap reference(16, 8);
    QPixmap out;
    convertOnFly(out, source, reference, QStringLiteral("utilities-same"));
    QCOMPARE(out.cacheKey(), source.cacheKey());
    QPixmap cached;
    QVERIFY(!QPixmapCache::find(QStringLiteral("utilities-same"), &cached));
}

void tst_utilities::convertOnFlyScaledThroughCache()
{
    // The pixmap cache belongs to the whole process. Emptying it makes the first lookup of the key
    // miss, so the scaling really takes place.
    QPixmapCache::clear();
    QPixmap source(16, 8);
    source.fill(Qt::red);
    const QPixmap reference(32, 4);
    QPixmap out;
    convertOnFly(out, source, reference, QStringLiteral("utilities-scaled"));
    QCOMPARE(out.size(), QSize(32, 4));
    // Column 20 lies beyond the 16-pixel width of the source, so red there proves stretching to 32
    // rather than plain copying.
    QCOMPARE(out.toImage().pixel(20, 2), QColor(Qt::red).rgb());
    QPixmap cached;
    QVERIFY(QPixmapCache::find(QStringLiteral("utilities-scaled"), &cached));
    QCOMPARE(cached.cacheKey(), out.cacheKey());

    // The cache answers first: a later source under the same key is not scaled again.
    QPixmap other(16, 8);
    other.fill(Qt::blue);
    QPixmap again;
    convertOnFly(again, other, reference, QStringLiteral("utilities-scaled"));
    // The blue source yields the red pixmap already stored. Callers therefore need a different key
    // for each source and target size.
    QCOMPARE(again.cacheKey(), out.cacheKey());
}

// An identifier that matches no loaded bundle and a null one both fall back to the resources of
// the main bundle.
void tst_utilities::moduleLocationOfAnIdentifier()
{
    // Not in a bundle, the test's main bundle is the folder of its executable.
    const QString mainResources = QCoreApplication::applicationDirPath() + "/Contents/Resources";
    QString unknown = QStringLiteral("com.example.nobody");
    QCOMPARE(moduleLocation(&unknown), mainResources);
    QCOMPARE(moduleLocation(static_cast<QString*>(nullptr)), mainResources);
    QCOMPARE(moduleLocation(nullptr), mainResources);
}

void tst_utilities::finderLaunch_data()
{
    // The values in a row must have exactly the column's type, hence the long(...) around the
    // status codes. A count of zero gives -50, a path that does not exist gives -43. In the row
    // with one good and one absent file nothing opens, so all paths must be checked before the
    // first is opened.
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<long>("expected");
    QTest::addColumn<int>("opened");

    QTest::newRow("no files") << 0 << QStringList() << long(-50) << 0;
    QTest::newRow("one") << 1 << QStringList{"a.html"} << long(0) << 1;
    QTest::newRow("two") << 2 << QStringList{"a.html", "b.pdf"} << long(0) << 2;
    QTest::newRow("missing") << 1 << QStringList{"missing.html"} << long(-43) << 0;
    QTest::newRow("one of two missing")
        << 2 << QStringList{"a.html", "missing.html"} << long(-43) << 0;
    QTest::newRow("empty path") << 1 << QStringList{QString()} << long(-43) << 0;
}

void tst_utilities::finderLaunch()
{
    QFETCH(int, files);
    QFETCH(QStringList, names);
    QFETCH(long, expected);
    QFETCH(int, opened);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // These two files are the ones that exist; any other name in the rows stands for an absent
    // file.
    for (const char* name : {"a.html", "b.pdf"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList paths;
    // An empty name stays an empty path. Joined to the folder it would name the folder itself,
    // which exists.
    for (const QString& name : std::as_const(names))
        paths.append(name.isEmpty() ? QString() : dir.filePath(name));

    OpenedUrls launcher;
    // The callee receives a bare pointer and a count, so files must not exceed the number of
    // paths. Without paths the pointer is null.
    QCOMPARE(FinderLaunch(files, paths.isEmpty() ? nullptr : paths.constData()), expected);
    QCOMPARE(launcher.urls.size(), opened);
    for (int i = 0; i < opened; ++i)
        QCOMPARE(launcher.urls.at(i), QUrl::fromLocalFile(paths.at(i)));
}

// The file exists, so the call gets past the path check and fails in the opener. That failure
// needs a status of its own, distinct from -50 and -43.
void tst_utilities::finderLaunchReportsFailure()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("a.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString path = file.fileName();
    OpenedUrls launcher;
    launcher.succeed = false;
    const long status = FinderLaunch(1, &path);
    QVERIFY(status != 0);
    QVERIFY(status != -50 && status != -43);
}

void tst_utilities::launchHelpSystemOpensTheFile()
{
    QTemporaryDir dir;
    // The blank in the name makes the URL's round trip through a string part of the test.
    QFile file(dir.filePath("help page.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QUrl url = QUrl::fromLocalFile(file.fileName());
    OpenedUrls launcher;
    QVERIFY(LaunchHelpSystem(url.toString(), nullptr));
    QCOMPARE(launcher.urls, QList<QUrl>{url});

    // Emptied so that the last check speaks for the second call alone, which must fail before it
    // reaches the opener.
    launcher.urls.clear();
    QVERIFY(!LaunchHelpSystem(QUrl::fromLocalFile(dir.filePath("gone.html")).toString(), nullptr));
    QVERIFY(launcher.urls.isEmpty());
}

void tst_utilities::helpDocumentMissingWarns()
{
    OpenedUrls launcher;
    Warnings warnings;
    QVERIFY(!ShowHelpDocumentation(nullptr, QStringLiteral("no-such-help.pdf"), nullptr));
    QVERIFY(launcher.urls.isEmpty());
    // The message names the document by its URL, not its path, so the expected text is built
    // through the same conversion.
    const QString url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                                            "/Contents/Resources/no-such-help.pdf")
                            .toString();
    QCOMPARE(warnings.captions, QStringList{"Tarnwick Halvard"});
    QCOMPARE(warnings.texts, QStringList{"Failed to load \"" + url +
                                         "\" help document.\n\nPlease try re-installing "
                                         "the package.\n"});
}

void tst_utilities::helpDocumentPresentOpens()
{
    const QString resources = QCoreApplication::applicationDirPath() + "/Contents/Resources";
    // Remembered so that the cleanup removes the folder just when this test created it.
    const bool existed = QDir(resources).exists();
    QVERIFY(QDir().mkpath(resources));
    const QString path = resources + "/utilities-help.html";
    {
        // The inner scope closes the file before the help call looks for it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    OpenedUrls launcher;
    Warnings warnings;
    const bool shown =
        ShowHelpDocumentation(nullptr, QStringLiteral("utilities-help.html"), nullptr);
    // Cleanup comes before the checks because a failing QVERIFY leaves the function at once and
    // would leave the file behind. rmpath removes the folders only while they are empty.
    QFile::remove(path);
    if (!existed)
        QDir(QCoreApplication::applicationDirPath()).rmpath("Contents/Resources");
    QVERIFY(shown);
    QCOMPARE(launcher.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(warnings.texts.isEmpty());
}

void tst_utilities::helpDocumentOfTheEditorBundle_data()
{
    // One flag serves as the expected presence of the file and as the expected result of the help
    // call.
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("shipped");

    QTest::newRow("the manual") << "HV_Briscai.html" << true;
    QTest::newRow("a document the bundle lacks") << "no-such-help.html" << false;
}

void tst_utilities::helpDocumentOfTheEditorBundle()
{
    QFETCH(QString, document);
    QFETCH(bool, shipped);

    // Loaded as the host loads it, the editor bundle is found by its identifier; it is kept
    // loaded to the end of the process, as the host does.
    void* bundle = dlopen(CONSOLEDITOR_BUNDLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(bundle, dlerror());
    // The resources folder is a sibling of the library's own folder: a library in X/bin gives
    // X/bin/../Resources, which canonicalPath() shortens to X/Resources.
    const QString resources =
        QFileInfo(QStringLiteral(CONSOLEDITOR_BUNDLE_LIBRARY)).canonicalPath() + "/../Resources";
    QString identifier = QStringLiteral("com.briscai.consoleditor");
    QCOMPARE(moduleLocation(&identifier), QDir(resources).canonicalPath());
    const QString path = QDir(resources).canonicalPath() + '/' + document;
    // Confirms the row against the files on disk first, so a later failure points to the lookup
    // and not to the bundle's contents.
    QCOMPARE(QFileInfo::exists(path), shipped);

    OpenedUrls launcher;
    Warnings warnings;
    QCOMPARE(ShowHelpDocumentation(nullptr, document, &identifier), shipped);
    if (shipped) {
        QCOMPARE(launcher.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(warnings.texts.isEmpty());
    } else {
        QVERIFY(launcher.urls.isEmpty());
        QCOMPARE(warnings.captions, QStringList{"Tarnwick Halvard"});
        QCOMPARE(warnings.texts,
                 QStringList{"Failed to load \"" + QUrl::fromLocalFile(path).toString() +
                             "\" help document.\n\nPlease try re-installing "
                             "the package.\n"});
    }
}

void tst_utilities::wrapperTitleWhenEmpty()
{
    CForeignWindowWrapper wrapper(nullptr, 100, 80);
    // An empty title reads back as this placeholder, so callers do not get an empty string.
    QCOMPARE(wrapper.getForeignWindowTitle(), QStringLiteral("?Briscai"));
    wrapper.setForeignWindowTitle(QStringLiteral("Mixer"));
    QCOMPARE(wrapper.getForeignWindowTitle(), QStringLiteral("Mixer"));
}

void tst_utilities::wrapperEmitsAboutToCloseOnClose()
{
    CForeignWindowWrapper wrapper(nullptr, 100, 80);
    wrapper.show();
    QSignalSpy spy(&wrapper, &CForeignWindowWrapper::aboutToClose);
    // Sampled inside the signal handler, because the window is already hidden when close()
    // returns. Listeners can count on a window that is still visible.
    bool visibleAtSignal = false;
    connect(&wrapper, &CForeignWindowWrapper::aboutToClose, this,
            [&] { visibleAtSignal = wrapper.isVisible(); });
    QVERIFY(wrapper.close());
    QCOMPARE(spy.count(), 1);
    QVERIFY(visibleAtSignal);
    QVERIFY(!wrapper.isVisible());
}

// A widget as host makes the wrapper an ordinary child at its origin, with neither a frame nor a
// foreign window.
void tst_utilities::wrapperInsideAWidget()
{
    QWidget host;
    CForeignWindowWrapper wrapper(&host, 120, 90);
    QCOMPARE(wrapper.parentWidget(), &host);
    QCOMPARE(wrapper.geometry(), QRect(0, 0, 120, 90));
    QVERIFY(!wrapper.foreignWindow());
    QVERIFY(!wrapper.dummyFrame());
    // Negative sizes keep the current one.
    wrapper.mySetParent(&host, -1, 50);
    // The width of -1 keeps 120, while the height of 50 replaces 90.
    QCOMPARE(wrapper.size(), QSize(120, 50));
    // A widget host has no title of ours to follow.
    QCOMPARE(wrapper.getForeignWindowTitle(), QStringLiteral("?Briscai"));

    wrapper.mySetParent(nullptr, -1, -1);
    QVERIFY(!wrapper.parentWidget());
    QVERIFY(wrapper.isWindow());
}

void tst_utilities::wrapperOverAForeignWindow()
{
    QWindow host;
    host.setGeometry(200, 150, 320, 240);
    host.setTitle(QStringLiteral("Host Session"));

    // Created on the heap because a frame window becomes its parent, and a Qt parent deletes its
    // children.
    auto* wrapper = new CForeignWindowWrapper(&host, 300, 200);
    QPointer<QMainWindow> frame = wrapper->dummyFrame();
    QVERIFY(frame);
    QCOMPARE(frame->objectName(), QStringLiteral("DummyFrameWindow"));
    QCOMPARE(wrapper->parentWidget(), frame.data());
    QCOMPARE(wrapper->foreignWindow(), &host);
    QCOMPARE(wrapper->pos(), QPoint(0, 0));
    // The wrapper keeps the requested 300 by 200, while the frame takes the host's 320 by 240.
    QCOMPARE(wrapper->size(), QSize(300, 200));
    // The frame lies on the host window's content.
    QCOMPARE(frame->geometry(), QRect(200, 150, 320, 240));

    // Titles follow the host window both ways.
    QCOMPARE(wrapper->getForeignWindowTitle(), QStringLiteral("Host Session"));
    wrapper->setForeignWindowTitle(QStringLiteral("Mixer"));
    QCOMPARE(host.title(), QStringLiteral("Mixer"));
    host.setTitle(QStringLiteral("Renamed"));
    // Reloading copies the title from the host to the wrapper; updating, below, copies it from the
    // wrapper to the host.
    wrapper->reloadForeignWindowTitle();
    QCOMPARE(wrapper->windowTitle(), QStringLiteral("Renamed"));
    wrapper->setWindowTitle(QStringLiteral("Editor"));
    wrapper->updateForeignWindowTitle();
    QCOMPARE(host.title(), QStringLiteral("Editor"));
    host.setTitle(QString());
    QCOMPARE(wrapper->getForeignWindowTitle(), QStringLiteral("?Briscai"));

    // Resizing fits the frame to the host first.
    host.setGeometry(210, 160, 400, 300);
    wrapper->resize(380, 280);
    QCOMPARE(frame->geometry(), QRect(210, 160, 400, 300));
    QCOMPARE(wrapper->size(), QSize(380, 280));

    // Placing it again makes a new frame; leaving the host deletes it.
    wrapper->mySetParent(&host, 100, 100);
    QVERIFY(!frame);
    // The wrapper outlives its old frame, so it must be moved out before that frame is deleted, or
    // it would be deleted along with it.
    frame = wrapper->dummyFrame();
    QVERIFY(frame);
    wrapper->mySetParent(nullptr, -1, -1);
    QVERIFY(!frame);
    QVERIFY(!wrapper->parentWidget());
    QVERIFY(!wrapper->foreignWindow());

    // Deleting the wrapper in its frame takes the frame too.
    wrapper->mySetParent(&host, 100, 100);
    frame = wrapper->dummyFrame();
    delete wrapper;
    // The frame is still there right after the delete: its own removal is deferred until the
    // posted events are delivered.
    QVERIFY(frame);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame);
}

void tst_utilities::wrapperLetsKeysThrough()
{
    QWidget host;
    auto* wrapper = new CForeignWindowWrapper(&host, 100, 100);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // Marked accepted beforehand, so the final state cannot be a leftover from construction. The
    // event has to come back ignored, which is how Qt knows to offer a key to the parent; the
    // plain host widget ignores it too.
    press.accept();
    QCoreApplication::sendEvent(wrapper, &press);
    QVERIFY(!press.isAccepted());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    release.accept();
    QCoreApplication::sendEvent(wrapper, &release);
    QVERIFY(!release.isAccepted());
}

// Creates the QApplication that widgets need before any slot runs. The moc include must follow the
// class, because a Q_OBJECT class defined in a source file gets its meta-object code from there.
QTEST_MAIN(tst_utilities)
#include "tst_utilities.moc"
