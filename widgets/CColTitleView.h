#pragma once

#include <QWidget>

// The clip window of a patch matrix's column titles: it shows the part of the title canvas
// that lies above the visible cells.
class CColTitleView : public QWidget
{
    Q_OBJECT

public:
    explicit CColTitleView(QWidget* parent);
    ~CColTitleView() override;
};
