/*
 * Shows a picture as the dialog's window brush with one label laid over it. The constructor builds
 * the label, lets languageChange set the texts and then has init freeze the size; after that a
 * mouse press closes the dialog.
 */
#include "editors/setup/About.h"

#include "qt3compat/qmimesourcefactory.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

About::About(QWidget* parent, const char* name, bool modal, Qt3::WFlags fl)
    : QDialog(parent, Qt3::windowFlags(fl))
{
    Qt3::setName(this, name ? name : "About");
    setModal(modal);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    QPalette background = palette();
    background.setBrush(QPalette::Window,
                        QBrush(qPixmapFromMimeSource(QStringLiteral("About_Briscai.png"))));
    setPalette(background);
    setAutoFillBackground(true);

    VersionTextLabel = new QLabel(this);
    Qt3::setName(VersionTextLabel, "VersionTextLabel");
    VersionTextLabel->setGeometry(449, 194, 191, 20);
    QPalette text = VersionTextLabel->palette();
    text.setColor(QPalette::WindowText, QColor(192, 160, 85));
    VersionTextLabel->setPalette(text);
    // No background of its own: the dialog's picture shows behind the text.
    VersionTextLabel->setAutoFillBackground(false);
    VersionTextLabel->setFont(QFont(QStringLiteral("Arial"), 8));
    VersionTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    languageChange();
    // Minimum and maximum are already equal, so the result is 657 by 251 even if the size hint
    // asks for more; init then fixes that size.
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    init();
}

About::~About() = default;

void About::init()
{
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
}

void About::mousePressEvent(QMouseEvent* event)
{
    // Any button, anywhere, the label included (it passes the press on).
    event->accept();
    close();
}

void About::languageChange()
{
    setWindowTitle(tr("About Briscai Editor"));
    // %1 and %2 stay in the label as they are until a caller substitutes them, and calling this
    // again puts the placeholders back.
    VersionTextLabel->setText(tr("Tarnwick %1 Editor %2"));
}
