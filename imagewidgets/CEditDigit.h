#pragma once

#include "imagewidgets/CEditSlider.h"

#include <QPixmap>

// A value box that shows its value as a row of digit pictures (a strip of ten frames stacked
// vertically, frame d showing d). It is edited by typing digits straight into it: they enter
// from the right, as on a calculator, with no line editor.
class CEditDigit : public CEditSlider
{
    Q_OBJECT
    Q_PROPERTY(QPixmap digitImage READ digitImage WRITE setDigitImage)
    Q_PROPERTY(int digits READ digits WRITE setDigits)
    Q_PROPERTY(int digitInterval READ digitInterval WRITE setDigitInterval)

public:
    explicit CEditDigit(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    QPixmap digitImage() const { return m_digitImage; }
    void setDigitImage(const QPixmap& pm);
    int digits() const { return m_digits; }
    void setDigits(int n);
    int digitInterval() const { return m_digitInterval; }
    void setDigitInterval(int n);

    bool entryStarted() const { return m_entryStarted; }

    void valueFormat(int& v) override;
    void valuePaint(QPainter& p) override;
    int valueFromPoint(const QPoint& p, int hint) const override;
    void drawEditor(QPainter& p) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Places that make sense for an int: the format and the powers of ten stay defined.
    int places() const;
    // The typed places as a value; the range then limits it.
    int typedValue() const;
    void startEntry();
    void endEntry(bool take, bool undoPoint);

    QPixmap m_digitImage;
    int m_digits = 2;
    int m_digitInterval = 1;
    int m_typedCount = 0;
    int m_entryStartValue = 0;
    bool m_entryStarted = false;
};
