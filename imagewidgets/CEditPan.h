#pragma once

#include "imagewidgets/CEditSlider.h"

#include <QPixmap>

// A value box for a pan position: the values 0..126 stand for 63 left to 63 right. It shows
// a centre word (or picture) at the centre and "L" or "R" with the distance from it, and takes
// the same forms, or a signed number, when typed.
class CEditPan : public CEditSlider
{
    Q_OBJECT
    Q_PROPERTY(QPixmap centerImage READ centerImage WRITE setCenterImage)
    Q_PROPERTY(QString centerLabel READ centerLabel WRITE setCenterLabel)
    Q_PROPERTY(QString negativeLabel READ negativeLabel WRITE setNegativeLabel)
    Q_PROPERTY(QString positiveLabel READ positiveLabel WRITE setPositiveLabel)

public:
    explicit CEditPan(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    QPixmap centerImage() const { return m_centerImage; }
    void setCenterImage(const QPixmap& pm);
    QString centerLabel() const { return m_centerLabel; }
    void setCenterLabel(const QString& s) { m_centerLabel = s; }
    QString negativeLabel() const { return m_negativeLabel; }
    void setNegativeLabel(const QString& s) { m_negativeLabel = s; }
    QString positiveLabel() const { return m_positiveLabel; }
    void setPositiveLabel(const QString& s) { m_positiveLabel = s; }

    void valueFormat(int& v) override;
    void valuePaint(QPainter& p) override;
    int valueParse(QString& s) override;

private:
    // The decimal integer after a label; a number with a point reads as 0.
    static qint64 integerOf(const QString& s);

    QPixmap m_centerImage;
    QString m_centerLabel = QStringLiteral("CENTER");
    QString m_negativeLabel = QStringLiteral("L");
    QString m_positiveLabel = QStringLiteral("R");
};
