#pragma once

#include <QScrollArea>

class CPatchCommon;

// The scrolled cell area of a patch matrix: it holds the matrix canvas and reports every
// scroll, so that the title strips move with the cells, and hands its visible width and
// height to the strips whenever it is resized.
class CMatrixView : public QScrollArea
{
    Q_OBJECT

public:
    CMatrixView(QWidget* parent, CPatchCommon* common);
    ~CMatrixView() override;

    CPatchCommon* common() const { return m_common; }
    int contentsX() const;
    int contentsY() const;
    // Gives the title strips the viewport's width and height.
    void fitTitleViews();

signals:
    // Before the contents move to (x, y).
    void contentsMoving(int x, int y);
    void contentsXMoving(int x);
    void contentsYMoving(int y);

public slots:
    void contentsXYMoving(int x, int y);

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CPatchCommon* m_common = nullptr;
};
