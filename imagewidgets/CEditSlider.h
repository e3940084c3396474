#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "widgets/CValueField.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class CEditSliderEdit;
class CSimpleNotifier;
class QPainter;
class QPixmap;

// What the box remembers of a drag in progress.
struct CEditSliderPrivate
{
    // On while a drag move sets the value.
    bool moving = false;
    bool pressed = false;
    // On when the value came from the pointer's place.
    bool jumped = false;
    int baseValue = 0;
    // Half the box's height less the press's y.
    int pressOffset = 0;
    int pressX = 0;
    // Half the height less the y where fine dragging started.
    int fineAnchor = 0;
    int pixelsPerStep = 2;
    QPoint lastPosition;
};

// A small text box that shows one parameter's value as formatted text (12.3ms) and changes it
// by vertical drags, the keys and the wheel, or by typing a value into an in-place editor that
// a double click brings up. A list of further named addresses makes it stand for several
// parameters for copy, paste and reset.
class CEditSlider : public CValueField
{
    Q_OBJECT
    Q_PROPERTY(int minSliderValue READ minSliderValue WRITE setMinSliderValue)
    Q_PROPERTY(int maxSliderValue READ maxSliderValue WRITE setMaxSliderValue)
    Q_PROPERTY(int rangeOffset READ rangeOffset WRITE setRangeOffset)
    Q_PROPERTY(bool rangeRepeat READ rangeRepeat WRITE setRangeRepeat)
    Q_PROPERTY(QRect display READ display WRITE setDisplay)
    Q_PROPERTY(QColor paletteEditForegroundColor READ paletteEditForegroundColor WRITE
                   setPaletteEditForegroundColor)
    Q_PROPERTY(QColor paletteEditBackgroundColor READ paletteEditBackgroundColor WRITE
                   setPaletteEditBackgroundColor)
    Q_PROPERTY(
        QColor paletteHighlightColor READ paletteHighlightColor WRITE setPaletteHighlightColor)
    Q_PROPERTY(QColor paletteHighlightedTextColor READ paletteHighlightedTextColor WRITE
                   setPaletteHighlightedTextColor)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool highPrecision READ highPrecision WRITE setHighPrecision)
    Q_PROPERTY(double magnification READ magnification WRITE setMagnification)
    Q_PROPERTY(
        QString referNamedAddressList READ referNamedAddressList WRITE setReferNamedAddressList)
    // What the box shows, its unit included.
    Q_PROPERTY(QString text READ shownText)

public:
    // The static mode's conversions, which a form installs: value to text and text to value.
    using LookupFunc = bool (*)(QString& text, int value);
    using SetupFunc = bool (*)(QString& text, int& value);

    explicit CEditSlider(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    CEditSlider(int minValue, int maxValue, int pageStep, int value, QWidget* parent = nullptr,
                const char* name = nullptr);
    ~CEditSlider() override;

    void setLookupFunc(LookupFunc f);
    void setSetupFunc(SetupFunc f) { m_setup = f; }
    bool valueLookup(QString& s, int v);
    bool valueSetup(QString& s, int& v);
    // Strips white space from both ends of s: then a sign, digits and at most one point that
    // is not the last character.
    static bool isNumeric(QString& s);
    void setValueBase(int value, int x, int y);
    void initWidget();

    int minSliderValue() const { return m_minSliderValue; }
    int maxSliderValue() const { return m_maxSliderValue; }
    void setMinSliderValue(int v) { m_minSliderValue = v; }
    void setMaxSliderValue(int v) { m_maxSliderValue = v; }

    QString editText() const { return m_editText; }
    QString shownText() const { return m_text; }
    // The number shown is the value plus this (TMemProxy's channel offset is another thing).
    int rangeOffset() const { return m_valueOffset; }
    bool rangeRepeat() const { return m_rangeRepeat; }
    QRect display() const { return m_display; }
    void setDisplay(const QRect& r);
    QColor paletteEditForegroundColor() const { return m_editForeground; }
    QColor paletteEditBackgroundColor() const { return m_editBackground; }
    QColor paletteHighlightColor() const { return m_highlight; }
    QColor paletteHighlightedTextColor() const { return m_highlightedText; }
    void setPaletteEditForegroundColor(const QColor& c) { m_editForeground = c; }
    void setPaletteEditBackgroundColor(const QColor& c) { m_editBackground = c; }
    void setPaletteHighlightColor(const QColor& c) { m_highlight = c; }
    void setPaletteHighlightedTextColor(const QColor& c) { m_highlightedText = c; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }
    bool highPrecision() const { return m_highPrecision; }
    double magnification() const { return m_magnification; }
    QString referNamedAddressList() const { return m_referNamedAddressList; }
    const QList<CSimpleNotifier*>& referNotifiers() const { return m_referNotifiers; }

    bool isEditing() const { return m_editing; }
    bool isPressed() const { return d && d->pressed; }
    bool editorAllowed() const { return m_editorAllowed; }
    CEditSliderEdit* editor() const { return m_editor; }

    void setPalette(const QPalette& p);

    // The cached-pixmap drawing: the box draws its text, and its editor while it edits.
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    void repaintScreen(const QRect* r) override;

    // TMemProxy
    void connectMemAPI() override;

    virtual void valueFormat(int& v);
    virtual void valuePaint(QPainter& p);
    virtual int valueParse(QString& s);
    virtual int valueFromPoint(const QPoint& p, int hint) const;
    virtual void drawEditor(QPainter& p);

signals:
    void reset2Defaults();

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setReferNamedAddressList(const QString& list);
    void editLostFocus();
    void editReturnPressed();
    void setValue(int v) override;
    void setValueText(QString s) override;
    void setValueLabel(const QString& label) override;
    void setFormatLabel(const QString& format) override;
    void setRangeDiv(int div) override;
    void setRangeOffset(int offset);
    void setRangeRepeat(bool on) { m_rangeRepeat = on; }
    void setHighPrecision(bool on) { m_highPrecision = on; }
    void setMagnification(double m) { m_magnification = m; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    void rangeChange() override;
    void valueChange() override { valueChange(true); }
    // The model write, the text and the repaint after every change of the value.
    void valueChange(bool full);

    // The area the text is drawn in: the display rectangle, or the whole box.
    QRect textArea() const;
    // Draws the text right-aligned and vertically centred in the text area.
    void paintText(QPainter& p, const QString& text);
    // Repaints into the erase pixmap and schedules an update, once shown.
    void refreshPicture();
    bool boundToParameter() const;
    // Ends editing; with take, the editor's text becomes the value.
    void finishEditing(bool take);
    // Replaces the refer notifiers with fresh ones for the list's addresses.
    void rebuildReferNotifiers();
    // The box keeps to its inner range and steps times in samples by tenths of a millisecond:
    // the range's own steps do not serve.
    void stepBy(int step, void (QRangeControl::*plain)()) override;

    CEditSliderPrivate* d;
    LookupFunc m_lookup = nullptr;
    SetupFunc m_setup = nullptr;
    bool m_repaintPending = false;
    QRect m_display;
    QColor m_editForeground;
    QColor m_editBackground;
    QColor m_highlight;
    QColor m_highlightedText;
    int m_maxLength = 32767;
    CEditSliderEdit* m_editor = nullptr;
    QString m_editText;
    QList<CSimpleNotifier*> m_referNotifiers;
    QString m_referNamedAddressList;
    int m_minSliderValue = 0;
    int m_maxSliderValue = -1;
    int m_valueOffset = 0;
    double m_magnification = 0.25;
    bool m_rangeRepeat = false;
    bool m_highPrecision = true;
    bool m_shown = false;
    bool m_editing = false;
    bool m_editorAllowed = true;

private:
    void init(Qt3::WFlags f, const char* name);
    // The divisor from value to number: the range divisor, else the console's rate in kHz.
    double divisor() const;
    bool innerRangeInUse() const { return m_minSliderValue < m_maxSliderValue; }
};
