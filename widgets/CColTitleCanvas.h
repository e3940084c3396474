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

// The column titles of a patch matrix: per column a group label, a number and a vertical
// port name, the names that live in console memory read from the parameters the title
// descriptors name and repainted when they change. The line cursor's column shows inverted.
// The canvas is as wide as all cells; its clip window shows the part the cells scroll to.
class CColTitleCanvas : public QWidget, public TMemProxy
{
    Q_OBJECT

public:
    CColTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name = nullptr);
    ~CColTitleCanvas() override;

    QObject* proxyObject() override { return this; }

    QColor colTitleFGColor() const { return m_fgColor; }
    QColor colTitleBGColor() const { return m_bgColor; }
    void setColTitleFGColor(const QColor& c);
    void setColTitleBGColor(const QColor& c);

    const QList<MatrixTitleElement>& titles() const { return m_titles; }
    QString colTitles() const { return m_colTitles; }
    void setColTitles(const QString& text);
    int colTitlesTableId() const { return m_tableId; }
    void setColTitlesTableId(int id);

    // The port name of a column: from console memory, or the entry's format with its number;
    // a null text past the last entry.
    QString GetColTitle(unsigned column) const;
    void SetColTitle(unsigned column, const QString& text);
    // The number text band 1 shows for a column.
    QString numberText(unsigned column) const;

    // Column names are not edited from the matrix.
    void openTitleDialog() {}
    CPopUpTitleDlg* titleDialog() const { return m_dialog; }
    bool titleEditorShown() const;
    int editedIndex() const { return m_editedIndex; }

    // Moves the column highlight from old to new; old -1 redraws the whole title.
    void reDrawTitle(int oldColumn, int newColumn);
    // What the canvas shows, drawn whole.
    QImage titleImage();
    void drawColTitles(QPainter& p);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }

signals:
    void mousePress();

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void sltHorScroll(int x);
    // Inverts band 1 and 2 of the column on the painter's picture; twice restores it.
    void reverseTitle(QPainter& p, int column);
    void fixEditedTitle();
    void cancelEditedTitle();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool bound() const;
    void invalidate();
    void ensureBuffer();
    void invertColumn(QImage& image, int column) const;

    QColor m_fgColor{0xDE, 0xDF, 0xDE};
    QColor m_bgColor{0x39, 0x38, 0x39};
    QList<MatrixTitleElement> m_titles;
    CPopUpTitleDlg* m_dialog = nullptr;
    int m_editedIndex = -1;
    int m_tableId = 0;
    QString m_colTitles;
    CPatchCommon* m_common = nullptr;
    // The drawn titles and the column highlighted in them; drawn again when invalid.
    QImage m_buffer;
    bool m_bufferValid = false;
    int m_shownColumn = -1;
};
