/*
 * Keeps one value, m_current, in step with a picture, a checked menu item and a server parameter.
 * A chosen menu item and a value arriving through process() both go through changedTheMenu(),
 * which moves the check mark and calls setCurrentImage(); that method stores the value, writes it
 * to the server when allowed, and emits valueChanged(). Menu ids and values differ: an id's
 * position in m_itemIds is the value.
 */
#include "widgets/CPullDownMenu.h"

#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CMenuObject.h"
#include "widgets/WidgetsLog.h"

#include <QAction>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CPullDownMenu::CPullDownMenu(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    // Created before any setter can run, because the menu methods use m_menu without a null test.
    m_menu = new CMenuObject(this, "popup");
    m_menu->hide();
}

// This is the range setCurrentImage() accepts, so pictures or a frame count must be set before
// values can take effect: three pictures allow 0 to 2.
int CPullDownMenu::valueCount() const
{
    return m_nSubImages > 1 ? m_nSubImages : int(m_pictures.size());
}

// --- pictures ---

void CPullDownMenu::setImageList(const QString& list)
{
    if (list == imageList())
        return;
    // Empty parts are dropped and take no value: in "a;;b" the picture b stands for 1.
    m_imageList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void CPullDownMenu::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

// Runs for a new list and for a new prefix, so the two may be set in either order. If there are
// pictures, the value returns to 0 by way of setCurrentImage(), which can write to the server and
// emit valueChanged().
void CPullDownMenu::adjustParams()
{
    m_pictures.clear();
    for (const QString& name : std::as_const(m_imageList))
        m_pictures.append(NS_Utilities::loadPixmap(name, &m_pathPrefix));
    setCurrentImage(0);
    // The first picture may have arrived while the value already was 0.
    updateDimensions();
    update();
}

void CPullDownMenu::setnSubImages(int n)
{
    if (n == m_nSubImages)
        return;
    m_nSubImages = n;
    updateDimensions();
}

void CPullDownMenu::updateDimensions()
{
    if (m_pictures.isEmpty() || m_pictures.first().isNull())
        return;
    const QPixmap& first = m_pictures.first();
    const int h = m_nSubImages > 1 ? first.height() / m_nSubImages : first.height();
    if (h > 0)
        setFixedSize(first.width(), h);
}

void CPullDownMenu::paintEvent(QPaintEvent*)
{
    if (m_current < 0)
        return;
    QPainter p(this);
    if (m_nSubImages <= 1) {
        if (m_current < m_pictures.size() && !m_pictures.at(m_current).isNull())
            p.drawPixmap(0, 0, m_pictures.at(m_current));
        return;
    }
    if (m_pictures.isEmpty() || m_pictures.first().isNull())
        return;
    const QPixmap& strip = m_pictures.first();
    // A strip 96 high with 4 frames has frames of 24, and value 2 is drawn from y = 48.
    const int frameHeight = strip.height() / m_nSubImages;
    // A strip lower than its frame count has no frame to show.
    if (frameHeight < 1)
        return;
    p.drawPixmap(0, 0, strip, 0, frameHeight * m_current, strip.width(), frameHeight);
}

// --- value ---

void CPullDownMenu::setCurrentImage(int value)
{
    // A negative value would select no picture and write a value no item stands for.
    if (value < 0 || value >= valueCount() || value == m_current)
        return;
    m_current = value;
    // Only the write depends on these conditions; the picture and the signal follow the new value
    // even when nothing is sent.
    if (memAPIReady() && m_server && globalElement() >= 0 && assignmentCount() == 0)
        m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                              TMemAPIBasic::dirtyAllFlags());
    updateDimensions();
    update();
    emit valueChanged(value);
}

void CPullDownMenu::toggleImage()
{
    setCurrentImage(m_current + 1 < m_pictures.size() ? m_current + 1 : 0);
}

void CPullDownMenu::setMenuItemList(const QString& list)
{
    if (list == menuItemList())
        return;
    m_menuItemList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (m_menuItemList.isEmpty())
        return;
    m_menu->clear();
    m_itemIds.clear();
    for (const QString& text : std::as_const(m_menuItemList)) {
        QAction* item = m_menu->addAction(text);
        item->setCheckable(true);
        // A text is the item's name, never an accelerator.
        item->setShortcut(QKeySequence());
        // Ids go on counting across lists, so an old id never names a new item. After a first list
        // of three, the next three get 3 to 5, and id 4 stands for value 1.
        const int id = m_nextId++;
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, id] { changedTheMenu(id); });
        m_itemIds.append(id);
    }
    // A new list therefore starts at its first item, with the value set back to 0.
    changedTheMenu(m_itemIds.first());
}

void CPullDownMenu::changedTheMenu(int id)
{
    m_lastMenuId = id;
    updateCheck(id);
    const int position = int(m_itemIds.indexOf(id));
    if (position >= 0)
        setCurrentImage(position);
}

// Sets every item, because Qt toggles a checkable action when it is triggered: choosing the
// checked item again would otherwise leave it unchecked. setChecked() does not emit triggered, so
// this cannot loop back into changedTheMenu().
void CPullDownMenu::updateCheck(int id)
{
    for (QAction* item : m_menu->actions())
        item->setChecked(item->data().toInt() == id);
}

int CPullDownMenu::checkedId() const
{
    for (QAction* item : m_menu->actions())
        if (item->isChecked())
            return item->data().toInt();
    return -1;
}

QString CPullDownMenu::itemText(int value) const
{
    return value >= 0 && value < m_menuItemList.size() ? m_menuItemList.at(value) : QString();
}

int CPullDownMenu::valueOfText(const QString& text) const
{
    return int(m_menuItemList.indexOf(text));
}

// Takes a value, not a menu id, and leaves lastMenuId() as it was.
void CPullDownMenu::indexChanged(int value)
{
    if (value < 0 || value >= m_itemIds.size())
        return;
    setCurrentImage(value);
    updateCheck(m_itemIds.at(value));
}

void CPullDownMenu::incMenu()
{
    // Stops at the last value instead of wrapping. With no values i is -1, which setCurrentImage()
    // refuses and the test below keeps away from m_itemIds.
    const int i = std::min(m_current + 1, valueCount() - 1);
    setCurrentImage(i);
    if (i >= 0 && i < m_itemIds.size())
        updateCheck(m_itemIds.at(i));
}

void CPullDownMenu::decMenu()
{
    const int i = std::max(m_current - 1, 0);
    setCurrentImage(i);
    if (i < m_itemIds.size())
        updateCheck(m_itemIds.at(i));
}

// --- the mouse ---

void CPullDownMenu::popup()
{
    m_menu->popup(this);
}

void CPullDownMenu::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        popup();
}

// --- binding ---

void CPullDownMenu::process(const UINT8* data, int kind, UInt32)
{
    // The value is tested against the menu items; one without an item is logged and leaves check
    // mark and picture alone.
    showOneValue(data, kind, [this](std::int32_t value) {
        if (value >= 0 && value < m_itemIds.size())
            changedTheMenu(m_itemIds.at(value));
        else
            qCDebug(lcWidgets) << "CPullDownMenu" << objectName() << "has no item for" << value;
    });
}

void CPullDownMenu::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    qCDebug(lcWidgets) << "CPullDownMenu" << objectName() << "named address" << namedAddress()
                       << "names no parameter";
}

void CPullDownMenu::reloadMemoryAPIValues()
{
    // Takes the same path as arriving data, so the check mark and the picture change together.
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CPullDownMenu)
