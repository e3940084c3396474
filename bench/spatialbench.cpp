// Prints what the spatial views cost to paint: each view repainted whole as it shows its unit's
// words (all its marks and handles on), next to one frame at 60 Hz (16.7 ms) and to the repaint
// of a bare QWidget of the same size, measured in the same run.
//
// Rows so far: the early-reflection wall character graph with its handle shown, over the
// editor's background; the row of the ten mark buttons, all lit, each with five positions; the
// early-reflection room view with every object selected, all ten marks lit with five positions
// each, the guide lines shown and the source moving from run to run.

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "bench/BenchFigures.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/SpatialPicture.h"
#include "spatialviews/tests/PointerCrossing.h"
#include "spatialviews/tests/RoomViewAtWork.h"
#include "spatialviews/tests/SurroundUnitLoad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using BenchFigures::median;
using BenchFigures::ms;

constexpr int Runs = 200;
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int FirstParamIndex = 16;
constexpr int EarlyReflectionUnit = 0;

void setParam(TMemAPI& server, int unit, int n, int value)
{
    server.setIndParam(kEffect, FirstParamIndex + n - 1, unit, value, TMemAPI::dirtyAllWOhvFlags(),
                       TMemAPI::kNoPost);
}

// The median of whole repaints of w into a picture of its size; before each, step(run) may
// change what it shows.
double repaint(QWidget& w, const std::function<void(int)>& step = {})
{
    QPixmap target(w.size());
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        if (step)
            step(run);
        w.render(&target);
        times.push_back(ms(t));
    }
    return median(times);
}

// The reference: a plain widget of the same size, filled with its background.
double bareRepaint(const QSize& size)
{
    QWidget bare;
    bare.setAutoFillBackground(true);
    bare.resize(size);
    bare.show();
    runHostLoopFor(20);
    return repaint(bare);
}

struct Row
{
    const char* what;
    QSize size;
    double view;
    double bare;
};

void print(const Row& r)
{
    std::printf("  %-52s %8.3f ms   (60 Hz frame %.1f ms; bare QWidget %dx%d %.3f ms, x%.1f)\n",
                r.what, r.view, FrameMs, r.size.width(), r.size.height(), r.bare,
                r.view / std::max(1e-9, r.bare));
}

// --- the early reflection ---

// The wall graph over the editor's background with its handle shown, the reflection level
// stepping from run to run, as the form's REF editor turns it.
Row wallGraph(TMemAPI& server)
{
    QWidget background;
    background.resize(867, 387);
    background.setAutoFillBackground(true);
    Qt3::setPaletteBackgroundPixmap(&background,
                                    SpatialPicture::load(QStringLiteral("rmer_bak_all.png")));
    auto* graph = new CWallCharacterGraph(&background, "WallCharacterGraph");
    graph->setGeometry(532, 63, 116, 114);
    setParam(server, EarlyReflectionUnit, 11, 60);
    setParam(server, EarlyReflectionUnit, 12, 45);
    server.assignServerChannel(graph, EarlyReflectionUnit);
    background.show();
    PointerCrossing::enters(graph, QPointF(50, 50));
    runHostLoopFor(50);
    const double view =
        repaint(*graph, [&](int run) { setParam(server, EarlyReflectionUnit, 11, 40 + run % 40); });
    return {"wall character graph, handle shown", graph->size(), view, bareRepaint(graph->size())};
}

// The ten mark buttons in their row, every one lit with five positions.
Row markButtons()
{
    QWidget row;
    row.resize(27 * 10 - 2, 25);
    for (int mark = 0; mark < 10; ++mark) {
        auto* b = new CPositionMarkButton(&row, "Mark");
        b->setImage(SpatialPicture::load(mark < 9
                                             ? QStringLiteral("rmer_psw_mk%1.png").arg(mark + 1)
                                             : QStringLiteral("rmer_psw_mkx.png")));
        b->move(27 * mark, 0);
        b->setOn(true);
        for (int k = 0; k < 5; ++k)
            b->setMark(25 * k + mark, 126 - 25 * k);
    }
    row.show();
    runHostLoopFor(50);
    return {"ten mark buttons, lit, five positions each", row.size(), repaint(row),
            bareRepaint(row.size())};
}

// The room view over the editor's background: source, listener and the three keys on a smooth
// loop, 6.1 loudspeakers, every object selected by a rubber band, the guide lines of Command
// mode shown, all ten marks lit with five positions each; the source stepping from run to run
// as a drag moves it.
Row roomView(TMemAPI& server)
{
    QWidget background;
    background.resize(867, 387);
    background.setAutoFillBackground(true);
    Qt3::setPaletteBackgroundPixmap(&background,
                                    SpatialPicture::load(QStringLiteral("rmer_bak_all.png")));
    auto* view = new CRoomERPositionView(&background, "RoomERPositionView");
    view->setGeometry(0, 0, 321, 323);
    RoomViewAtWork::setWords([&](int n, int v) { setParam(server, EarlyReflectionUnit, n, v); });
    server.setIndParam(kSceneSurroundMode, 0, 0, 3, TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    server.assignServerChannel(view, EarlyReflectionUnit);
    CRoomERPositionMark& marks = CRoomERPositionMark::shared();
    for (int mark = 0; mark < 10; ++mark) {
        marks.clearMark(mark);
        for (int k = 0; k < 5; ++k)
            marks.setMark(mark, 10 + 12 * mark, 10 + 25 * k);
        view->lightsOnMark(mark);
    }
    background.show();
    runHostLoopFor(50);
    QCoreApplication::processEvents();
    // A rubber band over the whole room selects everything.
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const QPointF p(at + QPoint(1, 3));
        QMouseEvent e(type, p, view->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(view, &e);
    };
    mouse(QEvent::MouseMove, QPoint(22, 22), Qt::NoButton);
    mouse(QEvent::MouseButtonPress, QPoint(22, 22), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(300, 300), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(300, 300), Qt::NoButton);
    view->pressFunctionalKey(Qt::Key_Control);
    // The guide lines' fade-in run to its end, so that each run draws them whole.
    for (int i = 0; i < 20; ++i)
        view->repaint();
    QCoreApplication::processEvents();
    const double time = repaint(*view, [&](int run) {
        setParam(server, EarlyReflectionUnit, 1, 80 + run % 20);
        view->valueChange(false);
    });
    std::fprintf(stderr, "spatialbench: room view with %d objects selected\n",
                 view->selectedCount());
    return {"room view, all selected, ten marks lit, guides", view->size(), time,
            bareRepaint(view->size())};
}

} // namespace

int main()
{
    CAppServer* app = CAppServer::Instance();
    NS_LookupUtility::AddRef();
    qInitImages_hv2_briscai_resources();
    {
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        SurroundUnitLoad::intoModel(*server, EarlyReflectionUnit,
                                    SurroundUnitLoad::kEarlyReflection);
        std::vector<Row> rows;
        rows.push_back(wallGraph(*server));
        rows.push_back(markButtons());
        rows.push_back(roomView(*server));
        std::printf("spatialbench: medians of %d runs\n", Runs);
        for (const Row& r : rows)
            print(r);
    }
    app->release();
    return 0;
}
