// Shows the spatial views' test form over a console server of its own, as a developer looks at
// the surround effects' views: in a window (the host's loop runs until it is closed), or with
// --grab DIR, each page of the form grabbed into DIR/spatial-views-<effect>.png, every view
// alone into the file it names (DIR/wall-graph.png, ...) and the row of mark buttons into
// DIR/position-marks.png.
#include "SpatialViewsForm.h"
#include "PointerCrossing.h"
#include "SurroundUnitLoad.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CFrotPreview.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "widgets/tests/FormViewer.h"

#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

namespace {

constexpr int kFirstParamIndex = 16;

void setParam(TMemAPI& server, SpatialViewsForm::Page page, int n, int value)
{
    server.setIndParam(kEffect, kFirstParamIndex + n - 1, SpatialViewsForm::unitOf(page), value,
                       TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
}

// Every page's unit with its effect, as a saved layout's file would give it, and words that
// show each view at work.
void setSome(TMemAPI& server)
{
    for (int p = 0; p < SpatialViewsForm::kPages; ++p) {
        const auto page = SpatialViewsForm::Page(p);
        if (!SurroundUnitLoad::intoModel(server, SpatialViewsForm::unitOf(page),
                                         SpatialViewsForm::typeOf(page)))
            std::fprintf(stderr, "spatialviewsform: unit %d does not hold type %d\n",
                         SpatialViewsForm::unitOf(page), SpatialViewsForm::typeOf(page));
    }
    // The walls: reflection level 60 up to a low-pass corner 45 pixels in.
    setParam(server, SpatialViewsForm::kEarlyReflectionPage, 11, 60);
    setParam(server, SpatialViewsForm::kEarlyReflectionPage, 12, 45);

    // The auto doppler: a source at 300 km/h (speed word 103) on a bent path through a transit
    // point 12.6 m away, 2 s before and after it, the console 1.5 s into the movement.
    const int doppler[][2] = {{1, 103}, {2, 1},     {5, 3160},  {6, 3320},  {7, 200},
                              {8, 118}, {17, 0},    {18, 0},    {19, 0},    {20, 1200},
                              {21, 0},  {22, 2400}, {27, 6360}, {28, 6520}, {31, 45}};
    for (const auto& w : doppler)
        setParam(server, SpatialViewsForm::kAutoDopplerPage, w[0], w[1]);
    // The field draws the moving source while the console is online, as a console playing
    // the movement has it.
    server.setOnline(true);
    server.setHardOnline();
    // The field rotation on the move: the radius from 21 to 56 and the shape from tall to wide,
    // both there and back, the centre round the circle through (-30, 20) and (30, -20), the
    // angle turning, each at its own speed. The current values below stand in for the aspects
    // that stand still.
    const int motion[][2] = {{26, 1},  {30, 0},  {12, 20}, {13, 55}, {16, 5},  {17, 13},
                             {20, 33}, {21, 83}, {24, 93}, {25, 43}, {14, 70}, {18, 67},
                             {22, 74}, {10, 69}, {15, 1},  {19, 1},  {23, 2},  {11, 2}};
    for (const auto& w : motion)
        setParam(server, SpatialViewsForm::kFieldRotationPage, w[0], w[1]);

    // The field: radius 40 (stored 39), wider than tall (ratio 12), a little right of and
    // below the middle, turned to 60 degrees in single steps.
    const SpatialViewsForm::Page rotation = SpatialViewsForm::kFieldRotationPage;
    const int field[][2] = {{2, 0}, {1, 60}, {5, 39}, {6, 12}, {7, 63 + 8}, {8, 63 - 6}};
    for (const auto& w : field)
        setParam(server, rotation, w[0], w[1]);

    // Marks as a session leaves them: the source and listener of one placing, a single
    // position, a full mark of five.
    CRoomERPositionMark& marks = CRoomERPositionMark::shared();
    const int stored[][3] = {{0, 30, 100},  {0, 90, 40},  {1, 63, 63},  {3, 0, 126},
                             {3, 126, 126}, {3, 63, 63},  {3, 0, 0},    {3, 126, 0},
                             {6, 20, 60},   {6, 100, 60}, {6, 60, 110}, {9, 63, 20}};
    for (int m = 0; m < SpatialViewsForm::kMarks; ++m)
        marks.clearMark(m);
    for (const auto& s : stored)
        marks.setMark(s[0], s[1], s[2]);
}

// The marks lit in the room view: their buttons on; the pointer over the wall graph, which
// then shows its handle.
void shown(SpatialViewsForm& form)
{
    for (int mark : {0, 3, 9})
        form.markButton(mark)->setOn(true);
    PointerCrossing::enters(form.wallGraph(), QPointF(60, 60));
    // The pointer over the auto-doppler field, resting on a curve handle: all four handles,
    // the guide circle and the lines to the curve handles show.
    CAutoDopplerField* field = form.dopplerField();
    const QPointF onCurve = QPointF(
        field->getHandleDeviceRect(CAutoDopplerField::HandleCurvePlus).topLeft() + QPoint(6, 8));
    PointerCrossing::enters(field, onCurve);
    QMouseEvent move(QEvent::MouseMove, onCurve, field->mapToGlobal(onCurve), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    // Long enough for the guides' 150 ms plays to end.
    runHostLoopFor(300);
    // The preview a few seconds into its motion.
    for (int tick = 0; tick < 70; ++tick)
        QMetaObject::invokeMethod(form.frotPreview(), "rateTimerSlot", Qt::DirectConnection);
    // The pointer in the field scope, away from its handles: the speakers lit, the handles
    // shown.
    QWidget* scope = form.fieldScope();
    const QPointF inside(250, 95);
    QMouseEvent scopeMove(QEvent::MouseMove, inside, scope->mapToGlobal(inside), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(scope, &scopeMove);
}

const char* const kPageFiles[SpatialViewsForm::kPages] = {"spatial-views-early-reflection.png",
                                                          "spatial-views-auto-doppler.png",
                                                          "spatial-views-field-rotation.png"};

QString grab(SpatialViewsForm& form, const QDir& dir, bool& ok)
{
    for (int p = 0; p < SpatialViewsForm::kPages; ++p) {
        form.showPage(SpatialViewsForm::Page(p));
        runHostLoopFor(20);
        ok = form.grab().save(dir.filePath(QString::fromLatin1(kPageFiles[p]))) && ok;
        for (const SpatialViewsForm::View& v : form.views())
            if (v.page == p && !v.grabName.isEmpty())
                ok = v.widget->grab().save(dir.filePath(v.grabName)) && ok;
        if (p == SpatialViewsForm::kEarlyReflectionPage) {
            // The row of mark buttons with a little of the background round it.
            const QRect row(50, 335, 27 * SpatialViewsForm::kMarks + 8, 35);
            ok = form.page(SpatialViewsForm::kEarlyReflectionPage)
                     ->grab(row)
                     .save(dir.filePath(QStringLiteral("position-marks.png"))) &&
                 ok;
        }
    }
    form.showPage(SpatialViewsForm::kEarlyReflectionPage);
    return dir.filePath(QString::fromLatin1(kPageFiles[0]));
}

} // namespace

int main(int argc, char** argv)
{
    return FormViewer::run<SpatialViewsForm>(argc, argv, "spatialviewsform", setSome, shown, grab);
}
