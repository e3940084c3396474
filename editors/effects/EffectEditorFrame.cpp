// The frame of the dedicated effect editors: binding to the unit, and the window live, greyed
// or closed as the unit's type, utility and the own add-on enable decide.
#include "editors/effects/EffectEditorFrame.h"

#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/FormLook.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kEffectElement = 87;
constexpr std::uint32_t kEffectTypeIndex = 49;
constexpr std::uint32_t kEffectUtilityIndex = 53;
constexpr std::uint32_t kAddOnEnableElement = 346;
constexpr std::uint32_t kAddOnEnableIndex = 0;

constexpr const char kEffectUnitId[] = "effectUnitId";

} // namespace

EffectEditorFrame::EffectEditorFrame(int ownType, QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent), m_ownType(ownType)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, fl);
    QFont f(FormLook::kDotFont1);
    f.setPointSize(8);
    setFont(f);
    // The editor factory finds a unit's editor, and captions it, by this before binding.
    setProperty(kEffectUnitId, m_unit);
}

EffectEditorFrame::~EffectEditorFrame() = default;

bool EffectEditorFrame::isEffectUnitIdName(const char* name)
{
    return name && std::strcmp(name, kEffectUnitId) == 0;
}

int EffectEditorFrame::effectTypeOf(const TMemAPIBasic& server, int unit)
{
    return server.getIndParam(kEffectElement, kEffectTypeIndex, unit) & 0xFF;
}

QVariant EffectEditorFrame::property(const char* name) const
{
    if (isEffectUnitIdName(name))
        return QVariant(m_unit);
    return QObject::property(name);
}

QString EffectEditorFrame::notLoadedText(const QString& effectName, int unit)
{
    return tr("%1 is not loaded in Unit %2.").arg(effectName).arg(unit + 1);
}

void EffectEditorFrame::waitForEffectWhenNotLoaded(const QString& effectName)
{
    m_waitingEffectName = effectName;
}

void EffectEditorFrame::showNotLoadedNotice(bool shown)
{
    auto* notice =
        findChild<QLabel*>(QLatin1String(kNotLoadedNoticeName), Qt::FindDirectChildrenOnly);
    if (!shown) {
        if (notice)
            notice->hide();
        return;
    }
    if (!notice) {
        notice = new QLabel(this);
        notice->setObjectName(QLatin1String(kNotLoadedNoticeName));
        notice->setAlignment(Qt::AlignCenter);
        notice->setWordWrap(true);
        notice->setFrameShape(QFrame::Box);
        notice->setMargin(8);
        // The editors' own edit colours: light text on their dark ground, plain over the pale
        // cover.
        QPalette palette = notice->palette();
        palette.setColor(QPalette::Window, QColor(56, 66, 85));
        palette.setColor(QPalette::WindowText, QColor(174, 199, 255));
        notice->setPalette(palette);
        notice->setAutoFillBackground(true);
    }
    notice->setText(notLoadedText(m_waitingEffectName, m_unit));
    // One line where the window is wide enough, wrapped where it is not.
    const QString text = notice->text();
    const int line = notice->fontMetrics().horizontalAdvance(text) +
                     2 * (notice->margin() + notice->frameWidth()) + 4;
    const int width = std::min(line, this->width() - 40);
    const QSize size(width, notice->heightForWidth(width));
    notice->setGeometry(QRect(rect().center() - QPoint(size.width() / 2, size.height() / 2), size));
    notice->show();
    notice->raise();
}

void EffectEditorFrame::finishConstruction(const QSize& designSize)
{
    languageChange();
    resize(minimumSizeHint().expandedTo(designSize));
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(metaObject()->className()));
    init();
}

void EffectEditorFrame::init()
{
    m_server = nullptr;
    m_state = Detached;
    // Stays on top until the editor factory opens it in the workspace.
    Qt3::applyWidgetFlags(this,
                          Qt3::WStyle_StaysOnTop | Qt3::WStaticContents | Qt3::WRepaintNoErase);
    setFixedSize(width(), height());
}

void EffectEditorFrame::languageChange() {}

void EffectEditorFrame::postInitialize(TMemAPIBasic& server)
{
    if (m_server == &server)
        return;
    m_server = &server;
    connect(&server, SIGNAL(effectLoaded()), this, SLOT(effectChanged()));
    m_unit = server.selectedEffectUnit();
    setProperty(kEffectUnitId, m_unit);
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectType"), m_unit,
                            SLOT(effectTypeChanged(int)));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectUtility"), m_unit,
                            SLOT(effectUtilityChanged(int)));
    // The add-on of the own type, whatever the unit holds.
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffectAddOnEnable/kAddOnEnable"),
                            m_ownType, SLOT(addOnEnableChanged(int)));
    postInitializeForm(server);
}

void EffectEditorFrame::postInitializeForm(TMemAPIBasic&) {}

void EffectEditorFrame::effectStateApplied(State) {}

void EffectEditorFrame::effectChanged()
{
    if (!m_server)
        return;
    if (!mainThreadRunning()) {
        QApplication::postEvent(this, new QEvent(QEvent::Type(kEffectChangedEvent)));
        return;
    }
    if (isHidden())
        return;
    TMemAPIBasic& server = *m_server;
    const int type = effectTypeOf(server, m_unit);
    const int installed = server.getIndParam(kAddOnEnableElement, kAddOnEnableIndex, type);
    const int utility = server.getIndParam(kEffectElement, kEffectUtilityIndex, m_unit);
    const bool own = installed != 0 && type == m_ownType;
    // Until the window has once been live, a window that waits for its effect says why it
    // shows nothing rather than vanishing unseen.
    if (!own && !m_waitingEffectName.isEmpty() && (m_state == Detached || m_state == NotLoaded)) {
        m_state = NotLoaded;
        showNotLoadedNotice(false);
        NS_Utilities::hideShowWidgets(true, this, false);
        showNotLoadedNotice(true);
        return;
    }
    if (m_state == NotLoaded) {
        showNotLoadedNotice(false);
        // The cover taken while waiting shows the form without its effect; a greyed window
        // covers what it shows now.
        NS_Utilities::hideShowWidgets(false, this, false);
    }
    m_state = !own ? Closed : utility != 0 ? Enabled : Greyed;
    // A window on its way out is no longer the unit's editor: a request in the meantime opens
    // a new one rather than handing back this one.
    if (!own)
        setProperty(kEffectUnitId, QVariant());
    NS_Utilities::hideShowWidgets(m_state != Enabled, this, !own);
    if (own)
        effectStateApplied(m_state);
}

void EffectEditorFrame::effectTypeChanged(int)
{
    effectChanged();
}

void EffectEditorFrame::addOnEnableChanged(int)
{
    effectChanged();
}

void EffectEditorFrame::effectUtilityChanged(int)
{
    effectChanged();
}

bool EffectEditorFrame::event(QEvent* e)
{
    if (e->type() == QEvent::Type(kEffectChangedEvent)) {
        effectChanged();
        return true;
    }
    return QWidget::event(e);
}
