#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"
#include "widgets/CPatchCommon.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class CColTitleCanvas;
class CColTitleView;
class CMatrixCanvas;
class CMatrixView;
class CRowTitleCanvas;
class CRowTitleView;
class TPatchEater;

// A patch matrix of the patch editor: the scrolled cells of one family of console patch
// parameters with a column title strip above them, a row title strip beside them and a
// corner, laid out and scrolled together. Its keyboard moves the line cursor and patches the
// cell under it; it takes copy, paste and reset of a single patch from the server, clears all
// of its patches after a question, and can stay anchored to its parent's lower right corner.
// All four parts are bound to the same representative parameter.
class CPatchMatrix : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(int rowTitlesTableId READ rowTitlesTableId WRITE setRowTitlesTableId)
    Q_PROPERTY(int colTitlesTableId READ colTitlesTableId WRITE setColTitlesTableId)
    Q_PROPERTY(int matrixTableId READ matrixTableId WRITE setMatrixTableId)
    Q_PROPERTY(QString rowTitles READ rowTitles WRITE setRowTitles)
    Q_PROPERTY(QString colTitles READ colTitles WRITE setColTitles)
    Q_PROPERTY(QPixmap ballImg READ ballImg WRITE setBallImg)
    Q_PROPERTY(CPatchCommon::ConnectDirection signalDirection READ signalDirection WRITE
                   setsignalDirection)
    Q_PROPERTY(QColor colTitleFGColor READ colTitleFGColor WRITE setcolTitleFGColor)
    Q_PROPERTY(QColor colTitleBGColor READ colTitleBGColor WRITE setcolTitleBGColor)
    Q_PROPERTY(QColor rowTitle1BGColor READ rowTitle1BGColor WRITE setRowTitle1BGColor)
    Q_PROPERTY(QColor rowTitle1FGColor READ rowTitle1FGColor WRITE setRowTitle1FGColor)
    Q_PROPERTY(QColor rowTitle2BGColor READ rowTitle2BGColor WRITE setRowTitle2BGColor)
    Q_PROPERTY(QColor rowTitle2FGColor READ rowTitle2FGColor WRITE setRowTitle2FGColor)
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize)
    Q_PROPERTY(int colTitleHeight READ colTitleHeight WRITE setColTitleHeight)
    Q_PROPERTY(int rowTitle1Width READ rowTitle1Width WRITE setRowTitle1Width)
    Q_PROPERTY(int rowTitle2Width READ rowTitle2Width WRITE setRowTitle2Width)
    Q_PROPERTY(ScrollBarSwMode vScrollBarSw READ vScrollBarSw WRITE setVScrollBarSw)
    Q_PROPERTY(ScrollBarSwMode hScrollBarSw READ hScrollBarSw WRITE setHScrollBarSw)
    Q_PROPERTY(bool anchor READ anchor WRITE setAnchor)
    Q_PROPERTY(int anchorMarginRight READ anchorMarginRight WRITE setAnchorMarginRight)
    Q_PROPERTY(int anchorMarginBottom READ anchorMarginBottom WRITE setAnchorMarginBottom)
    Q_PROPERTY(int m_OutputPatch READ outputPatch WRITE setOutputPatch)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    enum ScrollBarSwMode
    {
        Auto = 0,
        AlwaysOff = 1,
        AlwaysOn = 2
    };
    Q_ENUM(ScrollBarSwMode)

    explicit CPatchMatrix(QWidget* parent = nullptr, const char* name = nullptr);
    ~CPatchMatrix() override;

    QObject* proxyObject() override { return this; }

    CMatrixView* matrixView() const { return m_view; }
    CMatrixCanvas* matrixCanvas() const { return m_canvas; }
    CColTitleView* colTitleView() const { return m_colView; }
    CColTitleCanvas* colTitleCanvas() const { return m_colCanvas; }
    CRowTitleView* rowTitleView() const { return m_rowView; }
    CRowTitleCanvas* rowTitleCanvas() const { return m_rowCanvas; }
    CPatchCommon* patchCommon() const { return m_common; }

    int rowTitlesTableId() const;
    int colTitlesTableId() const;
    int matrixTableId() const;
    QString rowTitles() const;
    QString colTitles() const;
    QPixmap ballImg() const;
    CPatchCommon::ConnectDirection signalDirection() const { return m_common->signalDirection; }
    QColor colTitleFGColor() const;
    QColor colTitleBGColor() const;
    QColor rowTitle1BGColor() const;
    QColor rowTitle1FGColor() const;
    QColor rowTitle2BGColor() const;
    QColor rowTitle2FGColor() const;
    int cellSize() const { return m_common->cellSize; }
    int colTitleHeight() const { return m_common->colTitleHeight; }
    int rowTitle1Width() const { return m_common->rowTitle1Width; }
    int rowTitle2Width() const { return m_common->rowTitle2Width; }
    ScrollBarSwMode vScrollBarSw() const;
    ScrollBarSwMode hScrollBarSw() const;
    bool anchor() const { return m_anchor; }
    int anchorMarginRight() const { return m_anchorMarginRight; }
    int anchorMarginBottom() const { return m_anchorMarginBottom; }
    int outputPatch() const { return m_OutputPatch; }
    void setOutputPatch(int n) { m_OutputPatch = n; }

    // Takes the parent's size less the anchor margins.
    void resizeToAncher();
    void initColTitleArea();
    void initRowTitleArea();
    void initMatrixArea();
    // Recount the columns and rows from the title lists.
    void setHorCellCount();
    void setVerCellCount();

    // TMemProxy
    void connectMemAPI() override;

    virtual void setColTitles(const QString& text);
    virtual void setBallImg(const QPixmap& ball);
    virtual void setsignalDirection(CPatchCommon::ConnectDirection direction);
    virtual void setcolTitleFGColor(QColor c);
    virtual void setcolTitleBGColor(QColor c);
    virtual void setRowTitle1BGColor(QColor c);
    virtual void setRowTitle1FGColor(QColor c);
    virtual void setRowTitle2BGColor(QColor c);
    virtual void setRowTitle2FGColor(QColor c);
    virtual void setCellSize(int size);
    virtual void setColTitleHeight(int height);
    virtual void setRowTitle1Width(int width);
    virtual void setRowTitle2Width(int width);
    virtual void setVScrollBarSw(ScrollBarSwMode mode);
    virtual void setHScrollBarSw(ScrollBarSwMode mode);
    virtual void setAnchor(bool on);
    virtual void setAnchorMarginRight(int margin);
    virtual void setAnchorMarginBottom(int margin);

signals:
    void focusOut();
    void vScrollSignal(int y);
    void hScrollSignal(int x);
    void lineCursorMoveSignal(int row);

public slots:
    void process(const UINT8* data, int kind, UInt32 param) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    // Asks "Change Patch?" and on Yes unpatches every parameter of the matrix.
    void clearPatch();
    void handlePairModeChange(int a, int b);
    void setRowTitlesTableId(int id);
    void setColTitlesTableId(int id);
    void setMatrixTableId(int id);
    void openInPatchLib();
    void openOutPatchLib();
    void setRowTitles(const QString& text);
    void setVScroll(int y);
    void setHScroll(int x);
    void vScrollForInternal(int y);
    void hScrollForInternal(int x);
    void matrixChanged(int, int value);
    void rowTitleChanged(int, QString) {}
    void colTitleChanged(int, int, QString) {}
    void moveVerticalCursor(int row);
    void emitLineCursorMoveSignal(int row);
    void h_vc(int);

protected:
    bool event(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool bound() const { return m_server && memAPIReady(); }
    // Resizes the view to the widget's size less the titles.
    void fitView();
    void repaintTitles();
    // Lays the areas out again for new row title widths.
    void rowTitleWidthChanged();
    // The number of parameters along the parameter axis.
    int parameterAxisCount() const;
    void patchAtCursor();

    CMatrixView* m_view = nullptr;
    CMatrixCanvas* m_canvas = nullptr;
    CColTitleView* m_colView = nullptr;
    CColTitleCanvas* m_colCanvas = nullptr;
    CRowTitleView* m_rowView = nullptr;
    CRowTitleCanvas* m_rowCanvas = nullptr;
    bool m_anchor = false;
    CPatchCommon* m_common = nullptr;
    int m_anchorMarginRight = 10;
    int m_anchorMarginBottom = 10;
    TPatchEater* m_eater = nullptr;
    int m_OutputPatch = 1;
};
