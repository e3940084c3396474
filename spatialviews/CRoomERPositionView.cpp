/*
 * Mirrors the effect's words in member arrays and derives the picture's geometry from them.
 * connectMemAPI() makes a notifier for each followed parameter, and a notification leads to
 * valueChange(), which reads all the words again, clamps them, converts them to pixels, decides
 * which keys and arrows show and asks for a repaint. The view's own writes go through
 * writeParam(), which makes valueChange() return at once meanwhile. Marks are kept in the shared
 * store, whose signal comes back through markChange().
 */
#include "spatialviews/CRoomERPositionView.h"

#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/SpatialPicture.h"

#include <QDataStream>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <cstdlib>

namespace {

constexpr int kEffectElement = 87;
constexpr int kSurroundElement = 19;

// kEffectParam n is the effect element's index n + 15.
constexpr int idx(int n)
{
    return n + 15;
}

constexpr int kSourceLR = idx(1);
constexpr int kSourceFR = idx(2);
constexpr int kSourceDirection = idx(3);
constexpr int kDirectivity = idx(4);
constexpr int kListenerLR = idx(5);
constexpr int kListenerFR = idx(6);
constexpr int kListenerDirection = idx(7);
constexpr int kScale = idx(9);
constexpr int kAspect = idx(10);
constexpr int kSourceDirectionMode = idx(13);
constexpr int kListenerDirectionMode = idx(14);
constexpr int kStartDirection = idx(18);
constexpr int kAssignment = idx(19);
constexpr int kPlayback = idx(20);
constexpr int kKey1Time = idx(22);
constexpr int kKey2Time = idx(23);
constexpr int kSmooth = idx(24);
constexpr int kStartKey = idx(30);
constexpr int kKey1 = idx(31);
constexpr int kKey2 = idx(32);

// The written parameters first: only they take part in copying.
constexpr int kWrittenParams[] = {1, 2, 3, 5, 6, 7, 10, 18, 30, 31, 32};
// Changes of these refresh the view, but their notifiers stay out of m_notifiers, so process()
// does not write their values.
constexpr int kWatchedParams[] = {4, 9, 13, 14, 19, 20, 22, 23, 24};

} // namespace

// The order must match the Picture values: loadImages() appends in this order and picture() uses
// the value as the index.
const char* const CRoomERPositionView::kPictureNames[kPictures] = {
    "rmer_pnt_src.png",    "rmer_pnt_lis.png",    "rmer_pnt_sgh.png", "rmer_pnt_lgh.png",
    "rmer_pnt_sks.png",    "rmer_pnt_sk1.png",    "rmer_pnt_sk2.png", "rmer_pnt_lks.png",
    "rmer_pnt_lk1.png",    "rmer_pnt_lk2.png",    "rmer_hnd_rom.png", "rmer_hnd_trj.png",
    "rmer_idc_sft.png",    "rmer_idc_cmd.png",    "rmer_idc_opt.png", "rmer_idc_name_l.png",
    "rmer_idc_name_r.png", "rmer_cur_arw_sft.png"};

CRoomERPositionView::CRoomERPositionView(QWidget* parent, const char* name)
    : QFrame(parent), m_area(RoomERGeometry::areaRect())
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    for (QPolygon& a : m_arrow)
        a = QPolygon(3);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // The view paints its whole area itself, the parent's background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    TMemProxy::setNamedAddress(QStringLiteral("FEkEffect/"));
    setDisabledUI(true);
    loadImages();
    connect(&CRoomERPositionMark::shared(), &CRoomERPositionMark::markChanged, this,
            &CRoomERPositionView::markChange);
}

CRoomERPositionView::~CRoomERPositionView() = default;

TMEMPROXY_SETTER_SLOTS(CRoomERPositionView)

QBitmap CRoomERPositionView::createMask(const QPixmap& pixmap, int x, int y)
{
    // RGB32 gives all pixels the same alpha, so the match with the key goes by colour alone. A key
    // point outside the picture falls back to black.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb key = image.valid(x, y) ? image.pixel(x, y) : qRgb(0, 0, 0);
    return QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor));
}

void CRoomERPositionView::loadImages()
{
    m_pictures.clear();
    for (int i = 0; i < kPictures; ++i) {
        // A missing picture is drawn as nothing; the loader says so once.
        QPixmap p = SpatialPicture::load(QString::fromLatin1(kPictureNames[i]));
        if (!p.isNull() && i == kPicCursor) {
            // The cursor is scaled to 32 x 32 and keeps just its top left 17 x 17 pixels: the rest
            // is filled with the key colour from (16, 0), and then all pixels of that colour
            // become transparent.
            QImage c = p.toImage().convertToFormat(QImage::Format_ARGB32).scaled(32, 32);
            const QRgb key = c.pixel(16, 0);
            for (int y = 0; y < 32; ++y)
                for (int x = (y <= 16 ? 17 : 0); x < 32; ++x)
                    c.setPixel(x, y, key);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (c.pixel(x, y) == key)
                        c.setPixel(x, y, qRgba(0, 0, 0, 0));
            p = QPixmap::fromImage(c);
        } else if (!p.isNull() && i < kPicShift) {
            // The two handles take their see-through colour from row 9 of the first column, the
            // other masked pictures from the top left corner.
            const bool handle = i == kPicRoomHandle || i == kPicPathHandle;
            p.setMask(createMask(p, 0, handle ? 9 : 0));
        }
        // A null picture is appended too, so that those after it keep their index.
        m_pictures.append(p);
    }
    // The rubber band's stipple: every other pixel of the band colour.
    QImage stipple(m_area.size(), QImage::Format_ARGB32);
    for (int y = 0; y < stipple.height(); ++y)
        for (int x = 0; x < stipple.width(); ++x)
            stipple.setPixel(x, y, (x + y) % 2 ? qRgba(0, 0, 0, 0) : qRgb(160, 160, 192));
    m_stipple = QPixmap::fromImage(stipple);
}

const QPixmap& CRoomERPositionView::picture(Picture p) const
{
    return m_pictures[p];
}

void CRoomERPositionView::connectMemAPI()
{
    if (!memAPIReady() || !m_server)
        return;
    deleteNotifiers();
    const int unit = m_channel;
    auto make = [&](const QString& address, int channel) {
        CSimpleNotifier* n =
            CSimpleNotifier::Create(*m_server, this, address, channel, SLOT(valueChange()));
        m_allNotifiers.append(n);
        return n;
    };
    for (int p : kWrittenParams)
        m_notifiers.append(make(QStringLiteral("FEkEffect/kEffectParam%1").arg(p), unit));
    for (int p : kWatchedParams)
        make(QStringLiteral("FEkEffect/kEffectParam%1").arg(p), unit);
    // valueChange() reads the surround mode on channel 0, so its notifier listens there and not on
    // the effect's unit.
    make(QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0);
}

void CRoomERPositionView::disconnectMemAPI()
{
    deleteNotifiers();
    TMemProxy::disconnectMemAPI();
}

void CRoomERPositionView::deleteNotifiers()
{
    // A binding's notifiers go with it: none of them may deliver again, neither after a new
    // binding (each change twice, or another unit's) nor after an unbinding.
    const QList<CSimpleNotifier*> old = m_allNotifiers;
    // The lists are emptied before the deletions, so nothing that runs during a delete can find a
    // dead notifier in them.
    m_allNotifiers.clear();
    m_notifiers.clear();
    for (CSimpleNotifier* n : old) {
        disconnect(n, nullptr, this, nullptr);
        delete n;
    }
}

void CRoomERPositionView::process(const UINT8* data, int command, UInt32)
{
    if (!memAPIReady() || !m_server || !mainThreadRunning() || command != 3 || !data)
        return;
    // For command 3 the data pointer is really the QDataStream to write to, not a run of bytes.
    auto* stream = reinterpret_cast<QDataStream*>(const_cast<UINT8*>(data));
    // The values go out in the order of kWrittenParams, so reordering that array changes the
    // layout of the stream.
    for (CSimpleNotifier* n : std::as_const(m_notifiers))
        TParamInfoWriter(*n, n->getValue(), stream, -1);
}

int CRoomERPositionView::param(int index) const
{
    // Needs m_server to be set; valueChange() checks this before its first read.
    return m_server->getIndParam(kEffectElement, std::uint32_t(index), m_channel);
}

void CRoomERPositionView::writeParam(int index, int value)
{
    if (!m_server)
        return;
    // The view recomputes itself after its own writes; their notifications would only
    // recompute it a second time, half-way through a drag.
    m_flags &= ~unsigned(kAcceptValues);
    m_server->setIndParam(kEffectElement, index, m_channel, value, TMemAPIBasic::dirtyAllFlags(),
                          TMemAPIBasic::kPost);
    // The flag is on after a write whatever it was before, so a caller cannot keep notifications
    // muted across several writes.
    m_flags |= kAcceptValues;
}

bool CRoomERPositionView::writeObject(int o, int lr, int fr)
{
    if (o == kViewSource || o == kViewListener) {
        bool wrote = false;
        // The comparison is with the stored words, not with m_lr and m_fr, which are also confined
        // to the room. An object stored at LR 120 but shown at 103 is therefore still written when
        // 103 is asked for.
        if (lr != m_storedLR[o]) {
            writeParam(o == kViewSource ? kSourceLR : kListenerLR, lr);
            wrote = true;
        }
        if (fr != m_storedFR[o]) {
            writeParam(o == kViewSource ? kSourceFR : kListenerFR, fr);
            wrote = true;
        }
        return wrote;
    }
    // A key holds both coordinates in one packed word, so a change of either writes the whole
    // word.
    if (lr == m_lr[o] && fr == m_fr[o])
        return false;
    // The two leading zeros are fillers for the source and the listener, which have returned
    // above.
    static constexpr int keyIndex[] = {0, 0, kStartKey, kKey1, kKey2};
    writeParam(keyIndex[o], RoomERGeometry::packKey(lr, fr));
    return true;
}

// Leads a ghost or an arrow back to the object it belongs to. The result indexes the per-object
// arrays; -1 stands for no object and must be tested before indexing.
int CRoomERPositionView::objectOf(ViewObject o)
{
    switch (o) {
    case kViewSourceGhost:
    case kViewSourceArrow:
        return kViewSource;
    case kViewListenerGhost:
    case kViewListenerArrow:
        return kViewListener;
    case kViewStartArrow:
        return kViewStartKey;
    default:
        return o <= kViewKey2 ? int(o) : -1;
    }
}

QPoint CRoomERPositionView::objectPixel(ViewObject o) const
{
    const int i = objectOf(o);
    return i < 0 ? QPoint() : QPoint(m_x[i], m_y[i]);
}

QPoint CRoomERPositionView::storedPixel(ViewObject o) const
{
    const int i = objectOf(o);
    if (i < 0)
        return QPoint();
    // The source and the listener have a stored place apart from the shown one; the keys have a
    // single place for both.
    return i < 2 ? QPoint(m_storedX[i], m_storedY[i]) : QPoint(m_x[i], m_y[i]);
}

void CRoomERPositionView::valueChange()
{
    // Reached from the notifiers inside the server's event delivery: nothing may leave it.
    try {
        valueChange(false);
    } catch (const std::exception& ex) {
        warnOnce(ex.what());
    } catch (...) {
        warnOnce("unknown failure");
    }
}

void CRoomERPositionView::valueChange(bool local)
{
    // Unbound, the view has no unit to read.
    if (!(m_flags & kAcceptValues) || !m_server || !memAPIReady())
        return;
    // The places before the reading are kept so that the end of the method can tell which objects
    // this change moved. Index 0 is the source, 1 the listener, 2 the start key, 3 and 4 keys 1
    // and 2.
    int before[kObjects][2];
    for (int o = 0; o < kObjects; ++o) {
        before[o][0] = editLR(o);
        before[o][1] = editFR(o);
    }

    m_lr[0] = param(kSourceLR);
    m_fr[0] = param(kSourceFR);
    m_direction[0] = param(kSourceDirection);
    m_directivity = param(kDirectivity);
    m_lr[1] = param(kListenerLR);
    m_fr[1] = param(kListenerFR);
    m_direction[1] = param(kListenerDirection);
    m_scale = param(kScale);
    m_aspect = param(kAspect);
    m_directionMode[0] = param(kSourceDirectionMode);
    m_directionMode[1] = param(kListenerDirectionMode);
    m_direction[2] = param(kStartDirection);
    m_assign = param(kAssignment);
    m_playback = param(kPlayback);
    m_keyTime[0] = param(kKey1Time);
    m_keyTime[1] = param(kKey2Time);
    m_smooth = param(kSmooth);
    const int keys[3] = {param(kStartKey), param(kKey1), param(kKey2)};
    m_surroundMode = m_server->getIndParam(kSurroundElement, 0, 0);

    for (int o = 0; o < 2; ++o) {
        // Words beyond the pan range would put the object, and its ghost, off the view.
        m_lr[o] = std::clamp(m_lr[o], 0, 126);
        m_fr[o] = std::clamp(m_fr[o], 0, 126);
    }
    for (int k = 0; k < 3; ++k) {
        // A key is limited as a packed word, before it is split into LR and FR.
        const int packed = std::clamp(keys[k], 0, RoomERGeometry::packKey(126, 126));
        m_lr[2 + k] = RoomERGeometry::keyLR(packed);
        m_fr[2 + k] = RoomERGeometry::keyFR(packed);
    }
    // This copy must come before the clamp to the room below: writeObject() and storedPixel() need
    // the place the words give, not the one shown.
    for (int o = 0; o < 2; ++o) {
        m_storedLR[o] = m_lr[o];
        m_storedFR[o] = m_fr[o];
    }

    // Forward-following objects turn towards their movement while the console is not there to
    // turn them itself.
    const bool offline = !(m_server->online() && m_server->hardOnline());
    for (int o = 0; o < 2; ++o) {
        // The history holds up to four places of the object, newest first, so index h - 1 is the
        // oldest.
        int& h = m_historyCount[o];
        const int lr = m_lr[o];
        const int fr = m_fr[o];
        // With an empty history the first test settles it, so the first reading is recorded
        // without a turn and without looking at unset entries.
        const bool moved = h < 1 || lr != m_historyLR[o][0] || fr != m_historyFR[o][0];
        if (h >= 1 && offline && m_directionMode[o] == 1 && moved) {
            // The direction follows the step from the oldest kept place, which evens out small
            // moves. With LR 15, 12 and 10 in the history, a new LR of 20 counts as a step of 10,
            // not 5.
            const int turned = RoomERGeometry::followDirection(
                m_direction[o], lr - m_historyLR[o][h - 1], fr - m_historyFR[o][h - 1]);
            if (turned != m_direction[o]) {
                m_direction[o] = turned;
                // A notification that arrives during this write finds the accept flag off, so
                // valueChange() does not start again from within itself.
                writeParam(o == 0 ? kSourceDirection : kListenerDirection, turned);
            }
        }
        if (moved) {
            h = std::min(h + 1, 4);
            // Copying runs from the far end, so no entry is overwritten before it has moved on;
            // once four are held, the oldest drops out.
            for (int i = h - 1; i > 0; --i) {
                m_historyLR[o][i] = m_historyLR[o][i - 1];
                m_historyFR[o][i] = m_historyFR[o][i - 1];
            }
            m_historyLR[o][0] = lr;
            m_historyFR[o][0] = fr;
        }
    }

    const RoomERGeometry::Room room = RoomERGeometry::room(m_aspect, m_scale);
    m_room = room.rect;
    m_lrHalf = room.lrHalfRange;
    m_frHalf = room.frHalfRange;
    m_ppm = room.pixelsPerMetre;

    // The source and the listener are kept inside the room, which is centred on 63. With a half
    // range of 40, LR runs from 23 to 103, so a stored 120 shows at 103 while storedPixel() still
    // answers for 120. The keys are not confined.
    for (int o = 0; o < 2; ++o) {
        m_lr[o] = std::clamp(m_lr[o], 63 - m_lrHalf, 63 + m_lrHalf);
        m_fr[o] = std::clamp(m_fr[o], 63 - m_frHalf, 63 + m_frHalf);
    }
    for (int o = 0; o < kObjects; ++o) {
        m_x[o] = RoomERGeometry::valueToPixelX(m_lr[o]);
        m_y[o] = RoomERGeometry::valueToPixelY(m_fr[o]);
    }
    for (int o = 0; o < 2; ++o) {
        m_storedX[o] = RoomERGeometry::valueToPixelX(m_storedLR[o]);
        m_storedY[o] = RoomERGeometry::valueToPixelY(m_storedFR[o]);
    }

    bool keyVisible[3] = {false, false, false};
    // Assignment 1 hides all the keys. Otherwise the start key shows, and keys 1 and 2 need a time
    // other than 0. Key 2 also gives way when both times are equal: 5 and 5 show key 1 alone, 0
    // and 5 show key 2 alone.
    if (m_assign != 1) {
        keyVisible[0] = true;
        keyVisible[1] = m_keyTime[0] != 0;
        keyVisible[2] = m_keyTime[1] != 0 && (m_keyTime[0] == 0 || m_keyTime[1] != m_keyTime[0]);
    }
    for (int k = 0; k < 3; ++k) {
        m_visible[2 + k] = keyVisible[k];
        // A key that is hidden loses its selection, and the count goes down with it so that it
        // stays in step with the flags.
        if (!keyVisible[k] && m_selected[2 + k]) {
            m_selected[2 + k] = false;
            --m_selectedCount;
        }
    }

    // This has to follow the visibility step, as arrowOffered() looks at m_visible. An arrow that
    // is not shown keeps its old polygon, so m_arrowShown must be tested before the polygon is
    // used.
    for (int a = 0; a < 3; ++a) {
        m_arrowShown[a] = arrowOffered(a, false);
        if (m_arrowShown[a])
            m_arrow[a] = RoomERGeometry::arrowPolygon(m_x[a], m_y[a], m_direction[a]);
    }
    m_valuesLoaded = true;

    // After the view's own change the picture is redrawn here, and the guide and drag handling
    // below is left to changes from outside.
    if (local) {
        repaintScreen();
        return;
    }
    for (int o = 0; o < kObjects; ++o) {
        if (before[o][0] == editLR(o) && before[o][1] == editFR(o))
            continue;
        // An object that is being dragged, itself or by its ghost, keeps its guide and start
        // points. The comparison relies on the arrows coming after the ghosts in ViewObject, so
        // dragging an arrow does not hold them back.
        if (m_dragTarget != kViewNone && objectOf(m_dragTarget) == o &&
            m_dragTarget <= kViewListenerGhost)
            continue;
        setGuidePoint(ViewObject(o));
        setStartPoint(ViewObject(o));
    }
    setGuideShrinkFromExtend();
    m_pressHit = kViewNone;
    if (m_dragTarget >= kViewSourceArrow && m_dragTarget <= kViewStartArrow) {
        const int o = objectOf(m_dragTarget);
        // If the object whose arrow is being dragged has moved, the arrow drag is worked out
        // again; a true result ends the update here.
        if ((before[o][0] != editLR(o) || before[o][1] != editFR(o)) && dragArrow())
            return;
    }
    // Objects may have moved under a resting pointer, so it is handled as if it had moved itself.
    if (m_dragTarget == kViewNone)
        mouseMoveNoDrag();
    update();
}

// Whether the object's arrow is drawn (forPress false) or may be taken by the pointer.
bool CRoomERPositionView::arrowOffered(int o, bool forPress) const
{
    if (!m_visible[o])
        return false;
    switch (o) {
    case kViewSource:
        // The source's arrow needs a directivity other than 0. In direction mode 2 an arrow can
        // still be drawn but the pointer cannot take it.
        return m_directivity != 0 && (!forPress || m_directionMode[0] != 2);
    case kViewListener:
        return !forPress || m_directionMode[1] != 2;
    case kViewStartKey:
        // Assignment 0 goes by the source's direction mode and 2 by the listener's; the start key
        // has an arrow just when that mode is 1, for drawing and pressing alike.
        return (m_assign == 0 || m_assign == 2) && m_directionMode[m_assign == 0 ? 0 : 1] == 1;
    default:
        return false;
    }
}

int CRoomERPositionView::getMarkCount(int mark) const
{
    return CRoomERPositionMark::shared().getMarkCount(mark);
}

int CRoomERPositionView::getMarkLR(int mark, int k) const
{
    return CRoomERPositionMark::shared().getMarkLR(mark, k);
}

int CRoomERPositionView::getMarkFR(int mark, int k) const
{
    return CRoomERPositionMark::shared().getMarkFR(mark, k);
}

void CRoomERPositionView::markChange(int mark)
{
    // The store is shared, so this also runs for marks changed through another view; the signal is
    // passed on to whoever listens to this one.
    update();
    emit markChanged(mark);
}

void CRoomERPositionView::setMark(int mark)
{
    CRoomERPositionMark& store = CRoomERPositionMark::shared();
    // The store says markChanged for every clear and every append, also for a mark it does
    // not hold, so that the buttons always show the mark as it is.
    store.clearMark(mark);
    // Positions are appended in object order, the source first. With nothing selected the mark is
    // left empty.
    for (int o = 0; o < kObjects; ++o)
        if (m_selected[o])
            store.setMark(mark, editLR(o), editFR(o));
}

void CRoomERPositionView::lightsOnMark(int mark)
{
    // A highlighted mark passes this test, so the call turns it back to plainly lit; one that is
    // already plainly lit needs no repaint.
    if (mark < 0 || mark >= kMarks || (m_markLit[mark] && !m_markHighlighted[mark]))
        return;
    m_markLit[mark] = true;
    m_markHighlighted[mark] = false;
    update();
}

void CRoomERPositionView::lightsOffMark(int mark)
{
    if (mark < 0 || mark >= kMarks || !m_markLit[mark])
        return;
    m_markLit[mark] = false;
    m_markHighlighted[mark] = false;
    update();
}

void CRoomERPositionView::highlightMark(int mark)
{
    if (mark < 0 || mark >= kMarks)
        return;
    // Highlighting also sets the lit flag, because lightsOffMark() ignores a mark that is not lit
    // and could not clear the highlight otherwise.
    m_markLit[mark] = true;
    m_markHighlighted[mark] = true;
    update();
}
