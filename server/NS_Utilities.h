#pragma once

#include "qt3compat/qmimesourcefactory.h"

#include <QPixmap>
#include <QString>

#include <cstddef>
#include <functional>

class QUrl;
class QWidget;

namespace NS_Utilities {

// The button state bits the editor tests key modifiers with.
enum ModifierBits
{
    kShiftBit = 0x100,
    kControlBit = 0x200,
    kOptionBit = 0x400,
};

// Error codes of the launcher, as the host's file services give them.
enum LaunchError
{
    kLaunchNoError = 0,
    kLaunchParamErr = -50,         // no files
    kLaunchFileNotFound = -43,     // a file that cannot become a URL
    kLaunchNoApplication = -10814, // no application opens the file
};

// A count of user gestures in progress, kept by a widget as one of its bases: raised when a
// gesture begins, lowered when it ends, never below 0.
class TStateCounter
{
public:
    void raiseStateCount() { ++m_stateCount; }
    void lowerStateCount()
    {
        if (m_stateCount > 0)
            --m_stateCount;
    }
    int stateCount() const { return m_stateCount; }

private:
    int m_stateCount = 0;
};

// The keyboard modifiers and mouse buttons held now, as ModifierBits.
int modifierState();

// Sleeps the calling thread.
void milisecondDelay(long ms);

// The widgets below w (all levels), or all widgets of the application for null.
int numberOfWidgets(QWidget* w);

// " TRUE" or "FALSE": five characters each, so that traces line up.
const char* trueOrFalse(bool value);

// Closes the active pop-up widget; true when no pop-up is open afterwards.
bool cancelPopupWidgets();

bool checkSystemResources();
void checkForSystemLimit(QWidget* w, const char* where);
void dumpStatistics(QWidget* w);

// w's look, paler and greyer, fully opaque.
void createDisabledImage(QWidget* w, QPixmap* out);

// Covers w with its disabled look (disable) or takes the cover away (enable); destroy
// deletes the cover first, and then deletes w (disable) or shows it (enable).
void hideShowWidgets(bool disable, QWidget* w, bool destroy);
// The name of the covering child.
inline constexpr const char kDisabledOverlayName[] = "1976_disabled_widget_name_1965";

// Sets the point size of every font of w and its children that the widgets set themselves
// and that has the point size from (any size for 0) to to.
void changeFontPointSize(int from, int to, QWidget* w);

// source, or source scaled to reference's size through the pixmap cache under key.
void convertOnFly(QPixmap& out, const QPixmap& source, const QPixmap& reference,
                  const QString& key);

// The picture name from the picture library, else from the file prefix + name (prefix
// "./images/" when null). Inline so that only the windows that show pictures link the
// picture library.
QPixmap loadPixmap(const QString& name, const QString* prefix = nullptr);

// The POSIX path of the Resources folder of the bundle that holds address (of the host's
// main bundle when address lies in none); empty when there is none.
QString moduleLocation(const void* address);
// The POSIX path of the Resources folder of the loaded bundle with the identifier *bundleId
// (of the main bundle when bundleId is null or names no loaded bundle); empty when there is
// none.
QString moduleLocation(QString* bundleId);
// The main bundle's Resources folder; keeps moduleLocation(nullptr) unambiguous.
QString moduleLocation(std::nullptr_t);

// Opens each of the n files with the desktop's default application: kLaunchParamErr for
// no files, kLaunchFileNotFound when one of them does not exist (nothing is opened then),
// else the first error met or 0.
long FinderLaunch(long n, const QString* paths);

// Opens the file of url with FinderLaunch; true when that worked.
bool LaunchHelpSystem(const QString& url, QWidget* parent);

// Opens the help document file of the Resources folder of the bundle bundleId; when it
// can't, tells the user. True when the document opened.
bool ShowHelpDocumentation(QWidget* parent, const QString& file, QString* bundleId);

// What opens a URL with the desktop's default application; true when it did.
using UrlOpener = std::function<bool(const QUrl& url)>;
// Replaces the opener (an empty one restores the desktop's); answers the one before.
UrlOpener setUrlOpener(UrlOpener opener);

// What shows the user a warning box with caption and text.
using WarningPresenter =
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>;
// Replaces the presenter (an empty one restores the modal message box); answers the one
// before.
WarningPresenter setWarningPresenter(WarningPresenter presenter);

} // namespace NS_Utilities
