#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QDialog>

class QLabel;
class QMouseEvent;

// The editor's about box: a dialog of fixed size showing one picture, with the product and
// version text in one label over it. It has no buttons; a mouse press anywhere on it, or
// Escape, closes it (exec answers Rejected). The about command fills in the text.
class About : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 657;
    static constexpr int kHeight = 251;

    explicit About(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                   Qt3::WFlags fl = 0);
    ~About() override;

    QLabel* VersionTextLabel;

public slots:
    void mousePressEvent(QMouseEvent* event) override;

protected slots:
    virtual void languageChange();

private:
    void init();
};
