/*
 * Paints the frame, headings and file box round a library list, and passes settings and signals
 * between that list and the window. While the panel is anchored, a resize of its parent reaches
 * resizeToAncher through the event filter, and the resize that follows makes resizeEvent call
 * layoutList. Focus and selection changes in the list end in reloadProtectStatus, which reports
 * only while the list has the focus. The file button slots go straight to the list, while
 * clickedProtect does nothing until setServer has been given a server.
 */
#include "editors/library/CLibraryPanel.h"

#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/CLibraryList.h"
#include "server/TDocuSaveLoad.h"
#include "server/TMemAPI.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The effect element and its type parameter, and what the console's checks answer when a
// recall would take a second unit's effect away.
constexpr unsigned long kEffectElement = 87;
constexpr unsigned long kEffectTypeParameter = 49;
constexpr int kSacrifice = 2;

// The grooves between the file box's four button places.
constexpr int kGrooveX[] = {8, 51, 57, 100, 106, 149, 155, 198};

// Rows 0 to 8 run through the greys by row % 4, so row 5 takes shades[1]; rows 9 to 11 are the
// dark ones. drawLine paints both end points, which is why x + 2 gives three pixels.
void drawGroove(QPainter& p, int x, int y)
{
    // Four greys over three dark rows, 3 by 12.
    static const QColor shades[] = {QColor(0x9c, 0x9a, 0x9c), QColor(0x84, 0x82, 0x84),
                                    QColor(0x6b, 0x69, 0x6b), QColor(0x52, 0x51, 0x52)};
    for (int row = 0; row < 12; ++row) {
        const QColor c = row < 9 ? shades[row % 4] : QColor(0x21, 0x20, 0x21);
        p.setPen(c);
        p.drawLine(x, y + row, x + 2, y + row);
    }
}

} // namespace

// The panel is also the QObject parent, so the filter is deleted along with the panel its plain
// pointer names.
TLibPnlEater::TLibPnlEater(CLibraryPanel* panel) : QObject(panel), m_panel(panel) {}

bool TLibPnlEater::eventFilter(QObject* watched, QEvent* e)
{
    // The filter sits on the panel's parent, so this is the parent's resize. Qt sets the new size
    // before it sends the event, so resizeToAncher already reads the new width and height.
    if (e->type() == QEvent::Resize && m_panel && m_panel->anchor())
        m_panel->resizeToAncher();
    return QObject::eventFilter(watched, e);
}

CLibraryPanel::CLibraryPanel(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name ? name : "CLibraryPanel"));
    // Every pixel is painted here.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_eater = new TLibPnlEater(this);
    if (parent)
        parent->installEventFilter(m_eater);
    // The getters and setters below use m_list without a check, so it has to exist from here until
    // the destructor.
    m_list = new CLibraryList(this, "libraryList");
    m_list->move(3, m_listY);
    m_libTitle = QStringLiteral("FILE");

    // Focus, selection and protectChanged all lead to reloadProtectStatus, which asks the list for
    // its state; updateProtectControl instead passes on the value the list sends.
    connect(m_list, &CLibraryList::getFocus, this, &CLibraryPanel::getFocusProxy);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CLibraryPanel::newItemSelect);
    connect(m_list, &CLibraryList::titleChange, this, &CLibraryPanel::changeFileNamae);
    connect(m_list, &CLibraryList::protectChanged, this, &CLibraryPanel::reloadProtectStatus);
    connect(m_list, &CLibraryList::updateProtectControl, this,
            &CLibraryPanel::emitUpdateProtectControl);
}

CLibraryPanel::~CLibraryPanel()
{
    // The filter comes off first, so that no resize of the parent reaches a panel that is half
    // taken down.
    if (parentWidget())
        parentWidget()->removeEventFilter(m_eater);
    // Left to the QWidget destructor, the list would be deleted only after the panel's own members
    // were gone.
    delete m_list;
    m_list = nullptr;
}

int CLibraryPanel::rowNumber() const
{
    return m_list->rowNumber();
}

int CLibraryPanel::indexWidth() const
{
    return m_list->indexWidth();
}

QPixmap CLibraryPanel::triMarkImg() const
{
    return m_list->triMarkImg();
}

QPixmap CLibraryPanel::crossMarkImg() const
{
    return m_list->crossMarkImg();
}

int CLibraryPanel::indexOrigin() const
{
    return m_list->indexOrigin();
}

void CLibraryPanel::setFileInfoShow(bool on)
{
    m_fileInfoShow = on;
    update();
}

void CLibraryPanel::setProtectShow(bool on)
{
    m_protectShow = on;
    update();
}

void CLibraryPanel::setPatchLinkShow(bool on)
{
    m_patchLinkShow = on;
    // The list paints its own columns, so it gets the flag too. An item view draws on its
    // viewport, so that is what needs the update; the panel's update repaints the headings.
    m_list->setPatchLinkShow(on);
    m_list->viewport()->update();
    update();
}

// The same y places the list and, in paintEvent, the headings above it, and it shortens the list
// in layoutList. All three have to follow a change.
void CLibraryPanel::setListY(int y)
{
    m_listY = y;
    m_list->move(3, y);
    layoutList();
    update();
}

void CLibraryPanel::setLibTitleHeight(int h)
{
    m_libTitleHeight = h;
    layoutList();
    update();
}

void CLibraryPanel::setLibTitleString(QString title)
{
    m_libTitle = title;
    update();
}

// Switching the anchor on applies the margins at once; switching it off leaves the panel at its
// last size.
void CLibraryPanel::setAnchor(bool on)
{
    m_anchor = on;
    if (on)
        resizeToAncher();
    update();
}

// Without the anchor the margin is only stored and takes effect when setAnchor(true) is called.
void CLibraryPanel::setAnchorMarginRight(int m)
{
    m_anchorMarginRight = m;
    if (m_anchor)
        resizeToAncher();
}

void CLibraryPanel::setAnchorMarginBottom(int m)
{
    m_anchorMarginBottom = m;
    if (m_anchor)
        resizeToAncher();
}

void CLibraryPanel::setRowNumber(int rows)
{
    m_list->setRowNumber(rows);
}

void CLibraryPanel::setIndexWidth(int width)
{
    m_list->setIndexWidth(width);
}

void CLibraryPanel::setTriMarkImg(const QPixmap& p)
{
    m_list->setTriMarkImg(p);
}

void CLibraryPanel::setCrossMarkImg(const QPixmap& p)
{
    m_list->setCrossMarkImg(p);
}

void CLibraryPanel::setIndexOrigin(int origin)
{
    m_list->setIndexOrigin(origin);
}

// The top left corner stays where it is and only the size changes: in a parent 800 wide, a panel
// at x 10 with a right margin of 10 becomes 780 wide.
void CLibraryPanel::resizeToAncher()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    resize(parent->width() - x() - m_anchorMarginRight,
           parent->height() - y() - m_anchorMarginBottom);
}

// Taking 6 off the width leaves 3 pixels on each side, matching the x of 3 used when the list is
// moved. With the defaults a panel 400 high gets a list of 400 - 80 - 24 = 296, leaving 24 for the
// title below.
void CLibraryPanel::layoutList()
{
    m_list->resize(width() - 6, height() - m_listY - m_libTitleHeight);
}

void CLibraryPanel::resizeEvent(QResizeEvent* e)
{
    layoutList();
    QWidget::resizeEvent(e);
}

// The base handler would ignore the event and let it travel on to the parent. It is not called, so
// the press ends here whichever button it was.
void CLibraryPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit mousePressed();
}

// The picture is put together in a pixmap and copied in one go, which avoids flicker and fills
// every pixel, as WA_OpaquePaintEvent demands.
void CLibraryPanel::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int y = m_listY;
    QPixmap off(size());
    off.fill(Qt::black);
    {
        // The inner block ends this painter before the pixmap is drawn on the widget.
        QPainter p(&off);
        p.setFont(font());
        p.setPen(QColor(0xB5, 0xB2, 0xB5));
        // A one pixel pen makes drawRect cover one pixel more than its width and height, hence w -
        // 1 and h - 1 for the outermost line.
        p.drawRect(0, 0, w - 1, h - 1);
        const QColor around = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                             : palette().color(QPalette::Window);
        // The four corner pixels take the parent's window colour, which makes the frame look
        // rounded.
        p.setPen(around);
        p.drawPoint(0, 0);
        p.drawPoint(w - 1, 0);
        p.drawPoint(0, h - 1);
        p.drawPoint(w - 1, h - 1);
        p.setPen(QColor(0x6B, 0x75, 0x94));
        p.drawRect(1, 1, w - 3, h - 3);
        p.fillRect(2, 2, w - 4, h - 4, Qt::black);
        p.setPen(QColor(0x52, 0x5D, 0x73));
        p.drawPoint(2, 2);
        p.drawPoint(2, h - 3);
        p.drawPoint(w - 3, 2);

        p.setPen(Qt::white);
        const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
        // The headings hang from the top of the list: with a listY of 80 the TITLE row starts at
        // 66 and PATCH LINK at 52. A listY under 28 would push PATCH LINK off the top.
        p.drawText(QRect(5, y - 16, 18, 14), centred, QStringLiteral("No."));
        p.drawText(QRect(25, y - 14, 135, 14), centred, QStringLiteral("TITLE"));
        if (m_protectShow)
            p.drawText(QRect(197, y - 14, 55, 14), centred, QStringLiteral("PROTECT"));
        if (m_patchLinkShow) {
            p.drawText(QRect(253, y - 14, 50, 14), centred, QStringLiteral("INPUT"));
            p.drawText(QRect(304, y - 14, 50, 14), centred, QStringLiteral("OUTPUT"));
            p.drawText(QRect(253, y - 28, 101, 14), centred, QStringLiteral("PATCH LINK"));
        }

        if (m_fileInfoShow) {
            p.setPen(QColor(0x52, 0x4D, 0x4A));
            // This outline reaches from 4 to 205 across and from 4 to 45 down, which is where the
            // corner points below are set.
            p.drawRect(4, 4, 201, 41);
            p.setPen(Qt::white);
            p.drawPoint(4, 4);
            p.setPen(Qt::black);
            p.drawPoint(4, 45);
            p.drawPoint(205, 4);
            p.drawPoint(205, 45);
            p.fillRect(8, 9, 193, 14, Qt::white);
            for (int x : kGrooveX)
                drawGroove(p, x, 28);
        }

        p.setPen(Qt::white);
        // The strip is measured from the list's real bottom edge, so it follows whatever
        // layoutList last set.
        const int below = m_list->y() + m_list->height();
        p.drawText(QRect(2, below, w, h - below), centred, m_libTitle);
    }
    QPainter(this).drawPixmap(0, 0, off);
}

// The protect state goes out before getFocus, so a listener to getFocus finds the protect control
// already up to date.
void CLibraryPanel::getFocusProxy(bool on)
{
    reloadProtectStatus();
    emit getFocus(on);
}

void CLibraryPanel::newItemSelect()
{
    reloadProtectStatus();
}

// Two panels of the library window feed one protect button; without the focus test the idle list
// would overwrite the state of the one in use.
void CLibraryPanel::reloadProtectStatus()
{
    if (m_list->hasFocus())
        emit updateProtectControl(m_list->getProtectState());
}

void CLibraryPanel::clickedProtect()
{
    m_list->editFocusOut();
    if (!m_list->hasFocus() || !m_server || !m_server->actionPossible())
        return;
    // The selection has to hold something readable and nothing read-only, or the protection stays
    // as it is.
    if (!m_list->containsReadableLibrary() || m_list->containsReadOnlyLibrary())
        return;
    m_list->lib_SetProtect(!m_list->getProtectState());
}

void CLibraryPanel::btnOpenClick()
{
    m_list->openBtnClick();
}

void CLibraryPanel::btnCloseClick()
{
    m_list->closeBtnClick();
}

void CLibraryPanel::btnSaveClick()
{
    m_list->saveBtnClick();
}

void CLibraryPanel::btnSaveAsClick()
{
    m_list->saveasBtnClick();
}

// The signal takes a non-const reference, so it needs a named string; what a listener writes into
// it changes only this copy.
void CLibraryPanel::changeFileNamae(QString name)
{
    emit titleChange(name);
}

void CLibraryPanel::fixTitle()
{
    m_list->editCREnter();
}

// Answers true, meaning go on, on every way out except a No to the question. A missing server or
// operator, an unreadable type or a check that asks for nothing therefore never blocks a recall.
bool CLibraryPanel::showEffSacrificeConfirmation(unsigned short row)
{
    // An empty m_server or one of another class both give null here.
    auto* server = qobject_cast<TMemAPI*>(m_server.data());
    CLibOperatorBasic* op = m_list->libOperator();
    if (!server || !op)
        return true;
    long type = 0;
    if (op->extractIndParam(&type, op->convertID(row), kEffectElement, kEffectTypeParameter, 0) !=
        0)
        return true;
    const int unit = server->selectedEffectUnit();
    // Both this check and getFxConfirm below have to answer kSacrifice before the user is asked.
    if (server->chkHugeFxType(static_cast<unsigned char>(unit), static_cast<unsigned char>(type)) !=
        kSacrifice)
        return true;
    signed char name[16] = {};
    const int unit0 = server->getIndParam(kEffectElement, kEffectTypeParameter, 0);
    const int unit1 = server->getIndParam(kEffectElement, kEffectTypeParameter, 1);
    // The name may fill all 16 bytes without a closing zero, so its length is measured with a
    // limit of 16 below.
    if (server->getFxConfirm(unit, int(type), unit0, unit1, name) != kSacrifice)
        return true;
    const QString effect =
        QString::fromLatin1(reinterpret_cast<const char*>(name),
                            int(qstrnlen(reinterpret_cast<const char*>(name), 16)));
    using Dialogs = NS_Utilities::IDocuDialogs;
    // btnRecallClick already holds a ModalScope when it calls this, so the two are nested.
    const TMemAPIBasic::ModalScope modal(server);
    return NS_Utilities::TDocuSaveLoad::dialogs().question(
               this, server->componentName(), tr("Sacrifice %1?").arg(effect),
               {Dialogs::kYes, Dialogs::kNo}, Dialogs::kNo, Dialogs::kNo) != Dialogs::kNo;
}
