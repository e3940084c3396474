/*
 * Declares the surround modes and a widget that uses the mode as the index into an array of four
 * pictures. The picture setters share one private function, which repaints when the picture
 * belongs to the mode on show. The mode arrives typed through the property setter or as a plain
 * int through the slot.
 */
#pragma once

#include <QPixmap>
#include <QWidget>

// The surround modes a surround panel shows.
namespace SurroundMode {
// Gives the namespace the meta-object that Q_ENUM_NS needs.
Q_NAMESPACE
enum TSorroundMode
{
    // The values serve as array indices in both panels, so they must stay 0 to 3 without gaps.
    TStereo = 0,
    T3_1Channel = 1,
    T5_1Channel = 2,
    T6_1Channel = 3
};
Q_ENUM_NS(TSorroundMode)
} // namespace SurroundMode

// One of four pictures, by the surround mode; it tells whether the mode is 6.1.
class CSurroundPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(SurroundMode::TSorroundMode sorroundMode READ sorroundMode WRITE setSorroundMode)
    Q_PROPERTY(QPixmap imageSt READ imageSt WRITE setImageSt)
    Q_PROPERTY(QPixmap image31 READ image31 WRITE setImage31)
    Q_PROPERTY(QPixmap image51 READ image51 WRITE setImage51)
    Q_PROPERTY(QPixmap image61 READ image61 WRITE setImage61)

public:
    using TSorroundMode = SurroundMode::TSorroundMode;

    explicit CSurroundPanel(QWidget* parent = nullptr, const char* name = nullptr);
    ~CSurroundPanel() override;

    TSorroundMode sorroundMode() const { return m_mode; }
    QPixmap imageSt() const { return m_images[SurroundMode::TStereo]; }
    QPixmap image31() const { return m_images[SurroundMode::T3_1Channel]; }
    QPixmap image51() const { return m_images[SurroundMode::T5_1Channel]; }
    QPixmap image61() const { return m_images[SurroundMode::T6_1Channel]; }

    virtual void setSorroundMode(TSorroundMode mode);
    virtual void setImageSt(QPixmap pm) { setImage(SurroundMode::TStereo, pm); }
    virtual void setImage31(QPixmap pm) { setImage(SurroundMode::T3_1Channel, pm); }
    virtual void setImage51(QPixmap pm) { setImage(SurroundMode::T5_1Channel, pm); }
    virtual void setImage61(QPixmap pm) { setImage(SurroundMode::T6_1Channel, pm); }

signals:
    void is61CH(bool on);

public slots:
    void changeSurroundMode(int mode);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void setImage(int mode, const QPixmap& pm);

    TSorroundMode m_mode = SurroundMode::TStereo;
    // Indexed by the enum value; a picture that is null is skipped when painting.
    QPixmap m_images[4];
};
