#pragma once

#include "server/TMemProxy.h"

#include <QPixmap>
#include <QWidget>

class ComboPopup;

// A small choice box whose closed face is a picture of its item picture, one face per item;
// a click or Return pops up the list to choose from. It carries the binding mix-in so that
// forms treat it as their other controls, but it follows no console parameter: the form reads
// its choice.
class CComboBoxImages : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap itemImage READ itemImage WRITE setItemImage)
    Q_PROPERTY(int currentItem READ currentItem WRITE setCurrentItem)

public:
    explicit CComboBoxImages(QWidget* parent = nullptr, const char* name = nullptr);
    ~CComboBoxImages() override;

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override {}

    QPixmap itemImage() const { return m_itemImage; }
    int currentItem() const { return m_currentItem; }
    ComboPopup* popupList() const { return m_popup; }
    // Items in the item picture for the box's height.
    int itemCount() const;

    void polish();

signals:
    void activated(int item);
    void changed();

public slots:
    void process(const UINT8*, int, UInt32) override {}
    void setItemImage(const QPixmap& pm);
    void setCurrentItem(int item);
    void signalProc();

private slots:
    void selectedProc();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_itemImage;
    int m_currentItem = 0;
    ComboPopup* m_popup = nullptr;
};
