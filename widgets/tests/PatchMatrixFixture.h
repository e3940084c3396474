#pragma once

// A patch matrix's cells as the patch window sets them up, without the matrix widget: a page
// of a stacked widget holding a stand-in for the matrix, whose viewport holds the canvas.
// Rows and columns are counted from the title tables, as the matrix counts them.
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CMatrixCanvas.h"
#include "widgets/CPatchCommon.h"
#include "widgets/MatrixTitleElement.h"
#include "widgets/PatchMatrixMemory.h"

#include <QBitmap>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <memory>

struct MatrixSetup
{
    QString name;
    int rowTable;
    int colTable;
    int cellTable;
    CPatchCommon::ConnectDirection direction;
    QString address;
};

// The five matrices of the patch window.
inline MatrixSetup matrixSetup(int number)
{
    switch (number) {
    case 1:
        return {QStringLiteral("cPatchMatrix1"),
                140,
                150,
                160,
                CPatchCommon::ColToRow,
                QStringLiteral("00kChannelInput/kChannelIn")};
    case 2:
        return {QStringLiteral("cPatchMatrix2"),          141, 151, 161, CPatchCommon::RowToCol,
                QStringLiteral("00kSlotOutput/kSlotOut1")};
    case 3:
        return {QStringLiteral("cPatchMatrix3"),          142, 152, 162, CPatchCommon::RowToCol,
                QStringLiteral("00kSlotOutput/kSlotOut1")};
    case 4:
        return {QStringLiteral("cPatchMatrix4"),
                142,
                153,
                163,
                CPatchCommon::ColToRow,
                QStringLiteral("00kChannelInsertInput/kChannelInsert")};
    default:
        return {QStringLiteral("cPatchMatrix5"),
                144,
                151,
                164,
                CPatchCommon::OneToOne,
                QStringLiteral("00kDirectOut/kDirectOutIndex")};
    }
}

inline int titleCount(TMemAPIBasic* server, int table)
{
    QStringList entries;
    createDynamicStringList(server, table, entries);
    MatrixTitleList titles;
    parseTitleStringList(server, entries, titles);
    int n = 0;
    for (const MatrixTitleElement& e : titles)
        n += e.count;
    return n;
}

class MatrixFixture
{
public:
    MatrixFixture(TMemAPIBasic* server, const MatrixSetup& setup)
    {
        stack = std::make_unique<QStackedWidget>();
        page = new QWidget(stack.get());
        stack->addWidget(page);
        // The insert page keeps its two matrices one level further down.
        QWidget* holder = page;
        if (setup.name == QLatin1String("cPatchMatrix3") ||
            setup.name == QLatin1String("cPatchMatrix4"))
            holder = new QWidget(page);
        matrix = new QWidget(holder);
        matrix->setObjectName(setup.name);
        matrix->setFocusPolicy(Qt::StrongFocus);
        common = std::make_unique<CPatchCommon>(matrix);
        common->signalDirection = setup.direction;
        common->rowCount = titleCount(server, setup.rowTable);
        common->columnCount = titleCount(server, setup.colTable);
        viewport = new QWidget(matrix);
        canvas = new CMatrixCanvas(viewport, "matrixCanvas", common.get());
        // The matrix masks the ball's white out before the canvas gets it.
        QPixmap ball = NS_Utilities::loadPixmap(QStringLiteral("patchballblue.png"));
        ball.setMask(ball.createHeuristicMask(true));
        canvas->setBallImg(ball);
        canvas->setMatrixTableId(setup.cellTable);
        canvas->setNamedAddress(setup.address);
        if (server)
            server->assignServerChannel(matrix, 0);
        const QSize cells(common->matrixWidth(), common->matrixHeight());
        canvas->setGeometry(QRect(QPoint(0, 0), cells));
        // A viewport somewhat larger than the cells, as a scroll view's can be.
        viewport->setGeometry(0, 0, cells.width() + 20, cells.height() + 20);
        matrix->resize(viewport->size());
        holder->resize(viewport->size());
        stack->resize(viewport->size());
    }
    // Destroyed after the widgets that point to it.
    std::unique_ptr<CPatchCommon> common;
    std::unique_ptr<QStackedWidget> stack;
    QWidget* page = nullptr;
    QWidget* matrix = nullptr;
    QWidget* viewport = nullptr;
    CMatrixCanvas* canvas = nullptr;
};
