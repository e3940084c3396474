#pragma once

#include <QObject>

class CHVTabWidget;

// Watches the parent of a CHVTabWidget: each resize of it re-anchors the widget when the
// widget asks for it. The events go on to the parent.
class THVTabEater : public QObject
{
    Q_OBJECT

public:
    explicit THVTabEater(CHVTabWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CHVTabWidget* m_owner;
};
