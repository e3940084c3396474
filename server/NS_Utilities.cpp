/*
 * Gathers the editor's helpers around Qt widgets, bundles and the desktop. Disabling a widget
 * takes a washed-out picture of it, lays that over it as a cover child and hides the children
 * beneath, marking each so that enabling restores just those. Help documents are found in a
 * bundle's resources directory, checked on disk and handed to an opener, with a warning box if
 * that fails. The opener and the warning box can be replaced; the replacements live in
 * function-local statics and stay in force until set again.
 */
#include "server/NS_Utilities.h"

#include "platform/CoreFoundation.h"

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QPixmapCache>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace NS_Utilities {

namespace {

// The caption of the box that tells the user the help document did not open.
const char kHelpWarningCaption[] = "Tarnwick Halvard";
// Set on a child that the disabled cover hid, so that taking the cover away shows only
// what was shown before.
const char kHiddenByOverlay[] = "hiddenByDisabledOverlay";

// Returns a reference, so that openUrl and setUrlOpener work on the same object; it starts empty,
// which selects the desktop's own handler.
UrlOpener& urlOpener()
{
    static UrlOpener opener;
    return opener;
}

WarningPresenter& warningPresenter()
{
    static WarningPresenter presenter;
    return presenter;
}

bool openUrl(const QUrl& url)
{
    if (const UrlOpener& opener = urlOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void showWarning(QWidget* parent, const QString& caption, const QString& text)
{
    if (const WarningPresenter& presenter = warningPresenter()) {
        presenter(parent, caption, text);
        return;
    }
    QMessageBox::warning(parent, caption, text);
}

// Answers an empty string when there is no bundle or a step fails. The URL and the path come from
// Copy functions, so both are released here, while the bundle stays the caller's.
QString resourcesPath(CFBundleRef bundle)
{
    if (!bundle)
        return QString();
    QString result;
    if (CFURLRef url = CFBundleCopyResourcesDirectoryURL(bundle)) {
        if (CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)) {
            // The system takes at most 256 characters of the path.
            char buffer[257];
            // The conversion fails rather than cutting the text when the UTF-8 form and its
            // terminator do not fit, and the result then stays empty.
            if (CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8))
                result = QString::fromUtf8(buffer);
            CFRelease(path);
        }
        CFRelease(url);
    }
    return result;
}

QWidget* disabledOverlay(QWidget* w)
{
    // Looks at direct children only, so that the cover of a nested widget is not taken for the
    // cover of w.
    return w->findChild<QWidget*>(QLatin1String(kDisabledOverlayName), Qt::FindDirectChildrenOnly);
}

// The children the cover stands in for: not the cover itself, nor windows of their own.
QList<QWidget*> coveredChildren(QWidget* w, const QWidget* overlay)
{
    QList<QWidget*> children;
    const QList<QWidget*> all = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : all) {
        if (child != overlay && !child->isWindow())
            children.append(child);
    }
    return children;
}

void showCoveredChildren(QWidget* w, const QWidget* overlay)
{
    for (QWidget* child : coveredChildren(w, overlay)) {
        if (child->property(kHiddenByOverlay).toBool()) {
            // An invalid QVariant removes the dynamic property. A mark left behind would make a
            // later call show a child that something else had since hidden.
            child->setProperty(kHiddenByOverlay, QVariant());
            child->show();
        }
    }
}

} // namespace

int modifierState()
{
    // On this platform the Ctrl key arrives as ControlModifier and the Super (Windows) key
    // as MetaModifier. The editor knows one such modifier, Control; both keys give it, so
    // that the actions bound to Control work with either key, as the Command and the
    // Control key both did on the Mac.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    int state = 0;
    if (keys & Qt::ShiftModifier)
        state |= kShiftBit;
    if (keys & (Qt::ControlModifier | Qt::MetaModifier))
        state |= kControlBit;
    if (keys & Qt::AltModifier)
        state |= kOptionBit;
    // A secondary click is the Control click of a one-button mouse.
    if (QGuiApplication::mouseButtons() & Qt::RightButton)
        state |= kControlBit;
    return state;
}

void milisecondDelay(long ms)
{
    // Without the test a negative delay would turn into a huge unsigned one. The calling thread
    // sleeps and handles no events meanwhile.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

int numberOfWidgets(QWidget* w)
{
    if (!w)
        return int(QApplication::allWidgets().size());
    // Counts descendants at every depth, but not w itself.
    return int(w->findChildren<QWidget*>().size());
}

const char* trueOrFalse(bool value)
{
    // The leading space gives both words five characters, so printed columns line up.
    return value ? " TRUE" : "FALSE";
}

// True means that no pop-up is active on return. One call closes at most one pop-up, so with
// nested ones the answer can be false and the caller may have to call again.
bool cancelPopupWidgets()
{
    if (!qApp)
        return true;
    if (QThread::currentThread() != qApp->thread()) {
        // Widgets belong to the Qt thread: the pop-up closes there, later.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            },
            Qt::QueuedConnection);
        // The close is only queued at this point, so the pop-up cannot be reported as gone.
        return false;
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    return !QApplication::activePopupWidget();
}

bool checkSystemResources()
{
    return true;
}

void checkForSystemLimit(QWidget*, const char*) {}

void dumpStatistics(QWidget*) {}

void createDisabledImage(QWidget* w, QPixmap* out)
{
    if (!w || !out)
        return;
    QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int h = 0;
            int s = 0;
            int v = 0;
            // Grey pixels have no hue and give h = -1, which fromHsv accepts, so they need no case
            // of their own.
            QColor(line[x]).getHsv(&h, &s, &v);
            // Keeps about 15% of the saturation and moves the brightness 65% of the way to white:
            // s = 100 becomes 15, v = 55 becomes 185, and black rises to 165.
            s = std::clamp(s - int(0.85 * s), 0, 255);
            v = std::clamp(v + int(0.65 * (255 - v)), 0, 255);
            line[x] = QColor::fromHsv(h, s, v).rgb();
        }
    }
    *out = QPixmap::fromImage(image);
}

// With destroy set, disable chooses between deleting w and showing it; otherwise it chooses
// between covering w and uncovering it.
void hideShowWidgets(bool disable, QWidget* w, bool destroy)
{
    if (!w)
        return;
    QWidget* overlay = disabledOverlay(w);
    if (destroy) {
        if (overlay) {
            // What the cover hid must not stay hidden once the cover is gone.
            showCoveredChildren(w, overlay);
            delete overlay;
        }
        // Deletion waits for the event loop, so w may still be in use further up the call stack.
        if (disable)
            w->deleteLater();
        else
            w->show();
        return;
    }
    if (!disable) {
        if (overlay)
            overlay->hide();
        // The marks sit on the children, so this works without a cover too; overlay is then null
        // and excludes nothing.
        showCoveredChildren(w, overlay);
        return;
    }
    // A second disable must stop here, or the new picture would be taken of the cover itself.
    // isHidden looks at the cover's own state, so the test also holds while w is not on screen.
    if (overlay && !overlay->isHidden())
        return;
    if (!overlay) {
        overlay = new QWidget(w);
        overlay->setObjectName(QLatin1String(kDisabledOverlayName));
        overlay->hide();
    }
    QPixmap look;
    // The picture has to be taken while the cover is hidden and the children are still shown,
    // since it stands in for them afterwards.
    createDisabledImage(w, &look);
    QPalette palette = overlay->palette();
    palette.setBrush(QPalette::Window, QBrush(look));
    overlay->setPalette(palette);
    overlay->setAutoFillBackground(true);
    overlay->setGeometry(w->rect());
    overlay->show();
    overlay->raise();
    for (QWidget* child : coveredChildren(w, overlay)) {
        // Children that were already hidden get no mark, so enabling w leaves them hidden.
        if (!child->isHidden()) {
            child->setProperty(kHiddenByOverlay, true);
            child->hide();
        }
    }
}

void changeFontPointSize(int from, int to, QWidget* w)
{
    if (to <= 0 || !w)
        return;
    // Children go first, so each is compared with from before a changed parent font can reach it.
    const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        changeFontPointSize(from, to, child);
    // A widget without a font of its own takes it from its parent or the application. Setting one
    // here would cut that link.
    if (!w->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = w->font();
    // A from of 0 matches any size. A font set in pixels reports -1 and is left alone by a
    // positive from.
    if (from == 0 || font.pointSize() == from) {
        font.setPointSize(to);
        w->setFont(font);
    }
}

void convertOnFly(QPixmap& out, const QPixmap& source, const QPixmap& reference, const QString& key)
{
    if (source.size() == reference.size()) {
        out = source;
        return;
    }
    // A hit is used without checking its size, so the key must stand for both the source and the
    // target size.
    if (QPixmapCache::find(key, &out))
        return;
    out = source.scaled(reference.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, out);
}

QString moduleLocation(const void* address)
{
    CFBundleRef bundle = CFBundleGetBundleContainingAddress(address);
    if (!bundle)
        bundle = CFBundleGetMainBundle();
    return resourcesPath(bundle);
}

QString moduleLocation(QString* bundleId)
{
    // The editor runs as a plug-in: its bundle is a loaded one, not the host program's.
    CFBundleRef bundle = nullptr;
    if (bundleId && !bundleId->isEmpty()) {
        const QByteArray id = bundleId->toUtf8();
        if (CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, id.constData(),
                                                         kCFStringEncodingUTF8)) {
            // The bundle comes from a Get function and is not owned here, so only the identifier
            // string is released.
            bundle = CFBundleGetBundleWithIdentifier(text);
            CFRelease(text);
        }
    }
    return resourcesPath(bundle ? bundle : CFBundleGetMainBundle());
}

QString moduleLocation(std::nullptr_t)
{
    return resourcesPath(CFBundleGetMainBundle());
}

long FinderLaunch(long n, const QString* paths)
{
    if (n <= 0 || !paths)
        return kLaunchParamErr;
    // The first pass checks every path before anything opens: with one missing file among three,
    // none is opened.
    QList<QUrl> urls;
    for (long i = 0; i < n; ++i) {
        const QFileInfo info(paths[i]);
        if (paths[i].isEmpty() || !info.exists())
            return kLaunchFileNotFound;
        urls.append(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    long status = kLaunchNoError;
    for (const QUrl& url : std::as_const(urls)) {
        // One failure does not stop the remaining files from being opened, but it decides the
        // status.
        if (!openUrl(url) && status == kLaunchNoError)
            status = kLaunchNoApplication;
    }
    return status;
}

bool LaunchHelpSystem(const QString& url, QWidget*)
{
    const QUrl parsed(url);
    // Text that is not a file URL is passed on unchanged as a path.
    const QString path = parsed.isLocalFile() ? parsed.toLocalFile() : url;
    return FinderLaunch(1, &path) == kLaunchNoError;
}

bool ShowHelpDocumentation(QWidget* parent, const QString& file, QString* bundleId)
{
    const QString url =
        QUrl::fromLocalFile(moduleLocation(bundleId) + QLatin1Char('/') + file).toString();
    if (LaunchHelpSystem(url, parent))
        return true;
    showWarning(parent, QString::fromLatin1(kHelpWarningCaption),
                QStringLiteral("Failed to load \"%1\" help document.\n\n"
                               "Please try re-installing the package.\n")
                    .arg(url));
    return false;
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    // The former opener goes back to the caller, who can set it again later; an empty one brings
    // back the desktop's handler.
    UrlOpener previous = std::move(urlOpener());
    urlOpener() = std::move(opener);
    return previous;
}

WarningPresenter setWarningPresenter(WarningPresenter presenter)
{
    WarningPresenter previous = std::move(warningPresenter());
    warningPresenter() = std::move(presenter);
    return previous;
}

QPixmap loadPixmap(const QString& name, const QString* prefix)
{
    QPixmap pixmap = qPixmapFromMimeSource(name);
    // The file is tried only when the lookup by name finds nothing. The prefix is joined as it
    // stands, so it must end with its own separator.
    if (pixmap.isNull())
        pixmap.load((prefix ? *prefix : QStringLiteral("./images/")) + name);
    return pixmap;
}

} // namespace NS_Utilities
