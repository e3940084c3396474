#pragma once

#include <QWidget>

// The clip window of a patch matrix's row titles: it shows the part of the title canvas
// that lies beside the visible cells.
class CRowTitleView : public QWidget
{
    Q_OBJECT

public:
    explicit CRowTitleView(QWidget* parent);
    ~CRowTitleView() override;

protected:
    void paintEvent(QPaintEvent* e) override;
};
