#pragma once

#include "server/TMemProxy.h"
#include "widgets/MatrixTitleElement.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class CPatchCommon;
class CPopUpTitleDlg;
class QPainter;

// The row titles of a patch matrix: per row the group label with its number and the channel
// or module name from console memory, repainted when the name changes. A click on a name
// opens the name editor over it; an accepted edit goes to the console. The line cursor's row
// shows inverted. The canvas is as high as all cells; its clip window shows the part the
// cells scroll to.
class CRowTitleCanvas : public QWidget, public TMemProxy
{
    Q_OBJECT

public:
    CRowTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name = nullptr);
    ~CRowTitleCanvas() override;

    QObject* proxyObject() override { return this; }

    QColor rowTitle1FGColor() const { return m_fg1; }
    QColor rowTitle1BGColor() const { return m_bg1; }
    QColor rowTitle2FGColor() const { return m_fg2; }
    QColor rowTitle2BGColor() const { return m_bg2; }
    void setRowTitle1FGColor(const QColor& c);
    void setRowTitle1BGColor(const QColor& c);
    void setRowTitle2FGColor(const QColor& c);
    void setRowTitle2BGColor(const QColor& c);

    const QList<MatrixTitleElement>& titles() const { return m_titles; }
    QString rowTitles() const { return m_rowTitles; }
    void setRowTitles(const QString& text);
    int rowTitlesTableId() const { return m_tableId; }
    void setRowTitlesTableId(int id);

    // The name of a row from console memory; a null text for a row without one.
    QString GetRowTitle(unsigned row) const;
    void SetRowTitle(unsigned row, const QString& text);
    // The label and number band 0 shows for a row ("CH1", "STEREO1L").
    QString labelText(unsigned row) const;

    // Opens the name editor over the name at pos, a point of the canvas.
    void openTitleDialog(const QPoint& pos);
    CPopUpTitleDlg* titleDialog() const { return m_dialog; }
    bool titleEditorShown() const;
    int editedIndex() const { return m_editedIndex; }

    // Moves the row highlight from old to new.
    void reDrawTitle(int oldRow, int newRow);
    QImage titleImage();
    void drawRowTitles(QPainter& p);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void sltVerScroll(int y);
    void fixEditedTitle();
    void cancelEditedTitle();
    // Inverts both bands of the row on the painter's picture; twice restores it.
    void reverseTitle(QPainter& p, int row);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool bound() const;
    void invalidate();
    void ensureBuffer();
    void invertRow(QImage& image, int row) const;
    // The entry that holds row and the row's index within it; null past the last entry.
    const MatrixTitleElement* entryOf(unsigned row, int* indexInEntry) const;

    QList<MatrixTitleElement> m_titles;
    CPopUpTitleDlg* m_dialog = nullptr;
    QColor m_fg1{0xC6, 0x82, 0x00};
    QColor m_bg1{0x18, 0x1C, 0x21};
    QColor m_fg2{0xA5, 0xD3, 0xDE};
    QColor m_bg2{0x31, 0x30, 0x73};
    int m_editedIndex = -1;
    int m_tableId = 0;
    QString m_rowTitles;
    CPatchCommon* m_common = nullptr;
    QImage m_buffer;
    bool m_bufferValid = false;
    int m_shownRow = -1;
};
