/*
 * Draws one cell of the pop-up window and decides, when it is chosen, whether the user must
 * confirm first. Polishing derives three palettes from the cell's own, and the window switches
 * between them as highlight and selection move. customPressed() sorts the choice by the owner's
 * popupKind and ends in the window's customClose() or cancelClose(), so the window, not the cell,
 * applies the choice.
 */
#include "widgets/CPopupLabel.h"

#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPointer>

#include <cstdio>

namespace {

// The kinds of selector whose choices may ask first.
constexpr int kFirstPatchKind = 100;
constexpr int kLastPatchKind = 999;
constexpr int kInsertOutKind = 500;
// The offset from 400 carries effect and output as tens and units: kind 412 passes 12 to
// charFxOutPatchConfirm().
constexpr int kFirstEffectOutputKind = 400;
constexpr int kLastEffectOutputKind = 499;

// Yes or No, No being the default and the escape button.
bool confirmed(TMemAPIBasic& server, const char* text, QWidget* parent)
{
    return server.askYesNo(TMemAPIBasic::tr(text), parent);
}

} // namespace

CPopupLabel::CPopupLabel(QWidget* parent) : QPushButton(parent)
{
    Qt3::setBackgroundMode(this, Qt3::PaletteBackground);
}

CPopupLabel::~CPopupLabel() = default;

CPopupItem* CPopupLabel::popupItem() const
{
    return qobject_cast<CPopupItem*>(parentWidget());
}

bool CPopupLabel::event(QEvent* e)
{
    // The base class goes first, so that polish() reads the palette the widget has after Qt's own
    // polishing.
    const bool done = QPushButton::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CPopupLabel::polish()
{
    // Derived only once: after install() the widget's palette may be the hover or selected one,
    // which must not become the base.
    if (m_palettesMade)
        return;
    m_palettesMade = true;
    const QPalette base = palette();
    m_normal = base;
    m_hover = base;
    m_hover.setColor(QPalette::Button, base.color(QPalette::Active, QPalette::Highlight));
    m_hover.setColor(QPalette::ButtonText, base.color(QPalette::Active, QPalette::HighlightedText));
    m_selected = base;
    m_selected.setColor(QPalette::Button,
                        base.color(QPalette::Active, QPalette::Highlight).darker(200));
    m_selected.setColor(QPalette::ButtonText, base.color(QPalette::Active, QPalette::BrightText));
}

// Relies on createLabel() having called setFixedSize(), which makes the maximum size the cell's
// real size.
QSize CPopupLabel::sizeHint() const
{
    // Every cell has the fixed size of the selector's cells.
    return maximumSize();
}

// Keeps the pointer, not a copy, so the palette must live as long as the cell may return to it.
void CPopupLabel::install(QPalette* p)
{
    m_current = p;
    setPalette(*p);
    update();
}

void CPopupLabel::setNormalPalette()
{
    ensurePolished();
    install(&m_normal);
}

void CPopupLabel::setSelectedPalette()
{
    ensurePolished();
    install(&m_selected);
}

// Remembers one level only: a second push without a pop would save the hover palette itself.
void CPopupLabel::pushPalette(QPalette& p)
{
    m_previous = m_current;
    install(&p);
}

void CPopupLabel::setHoverPalette()
{
    ensurePolished();
    pushPalette(m_hover);
}

void CPopupLabel::popPalette()
{
    if (m_previous)
        install(m_previous);
}

void CPopupLabel::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    // The mouse goes through the window, so it moves the same highlight as the arrow keys. Leaving
    // a cell does not clear it.
    if (CPopupItem* item = popupItem())
        item->setHighlightedItem(this);
}

void CPopupLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawButton(&p);
}

void CPopupLabel::drawButton(QPainter* p)
{
    p->fillRect(rect(), palette().color(QPalette::Button));
    p->setPen(palette().color(QPalette::ButtonText));
    p->drawText(rect(), Qt::AlignCenter, text());
}

void CPopupLabel::customPressed()
{
    QPointer<CPopupItem> item = popupItem();
    if (!item)
        return;
    CPopup* owner = item->getPopupParent();
    TMemAPIBasic* server = owner ? owner->server() : nullptr;
    if (!server) {
        item->customClose(this, true);
        return;
    }
    const int kind = owner->popupKind;
    const bool isCurrent = item->textToNo(text()) == owner->currentSelection();
    char question[CPopupItem::kQuestionSize] = "";

    if (kind >= kFirstPatchKind && kind <= kLastPatchKind) {
        // The preference and the confirm method's result are added, so with the preference at 0 an
        // occupied port still gives 1 and asks. The method is called in either case, because it
        // also writes the question.
        int ask =
            server->preferences().getProperty(TSystemPreferences::kConfirmPatchChange).toInt();
        if (kind == kInsertOutKind) {
            CHardwareWidget* follower = TMemAPIBasic::Server(owner->window());
            const int channel = follower ? follower->currentChannel() : -1;
            ask += item->charInsOutPatchConfirm(question, channel, this, *server);
        } else if (kind >= kFirstEffectOutputKind && kind <= kLastEffectOutputKind) {
            ask +=
                item->charFxOutPatchConfirm(question, kind - kFirstEffectOutputKind, this, *server);
        } else {
            if (isCurrent) {
                item->cancelClose();
                return;
            }
            std::snprintf(question, sizeof question, "Change Patch?");
        }
        if (ask == 0) {
            item->customClose(this, true);
            return;
        }
    } else if (kind == CPopup::kSurroundModeSelector) {
        if (isCurrent) {
            item->cancelClose();
            return;
        }
        std::snprintf(question, sizeof question, "Change Surround Mode?");
    } else {
        item->customClose(this, true);
        return;
    }

    // The cell is a child of the window, so the test of item below covers this as well. A No
    // closes the window without applying.
    const bool yes = confirmed(*server, question, owner);
    // The question's own event loop may have taken the window.
    if (item)
        item->customClose(this, yes);
}
