#pragma once

#include <QPalette>
#include <QPushButton>

class CPopupItem;
class QPainter;

// One cell of the grid pop-up selector's window: a flat button of fixed size that shows its
// label in one of three palettes (normal, under the highlight, chosen).
class CPopupLabel : public QPushButton
{
    Q_OBJECT

public:
    explicit CPopupLabel(QWidget* parent = nullptr);
    ~CPopupLabel() override;

    // The window the cell lies in; null outside one.
    CPopupItem* popupItem() const;

    void polish();
    QSize sizeHint() const override;
    virtual void drawButton(QPainter* p);

    void pushPalette(QPalette& p);
    void popPalette();
    void setSelectedPalette();
    void setNormalPalette();
    void setHoverPalette();

    // The palette in force; null before the first one is installed.
    const QPalette* currentPalette() const { return m_current; }
    const QPalette& normalPalette() const { return m_normal; }
    const QPalette& hoverPalette() const { return m_hover; }
    const QPalette& selectedPalette() const { return m_selected; }

signals:
    // Declared for the forms; nothing in the selector emits it.
    void customClose(CPopupLabel* cell);

public slots:
    // The cell is chosen (a click, or Space, Return or Enter in the window).
    void customPressed();

protected:
    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void install(QPalette* p);

    QPalette m_normal;
    QPalette m_hover;
    QPalette m_selected;
    QPalette* m_current = nullptr;
    QPalette* m_previous = nullptr;
    bool m_palettesMade = false;
};
