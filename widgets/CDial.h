#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemProxy.h"

#include <QDial>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QRect;

// The rotary knob of the editor windows: one console parameter, drawn from pictures, turned
// by a circular drag, stepped by keys and the wheel. It shows no value text of its own; it
// hands the text (or picture) of its value to whoever listens.
class CDial : public QDial, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(int tblLookup READ tblLookup WRITE setTblLookup)
    Q_PROPERTY(int altAddress READ altAddress WRITE setAltAddress)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(bool imageLookup READ imageLookup WRITE setImageLookup)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(int nImageCategories READ nImageCategories WRITE setnImageCategories)
    Q_PROPERTY(QPixmap disabledState READ disabledState WRITE setDisabledState)
    Q_PROPERTY(bool disableDblBuffering READ disableDblBuffering WRITE setDisableDblBuffering)
    Q_PROPERTY(QString altNamedAddress READ altNamedAddress WRITE setAltNamedAddress)
    Q_PROPERTY(bool disableAutoHide READ disableAutoHide WRITE setDisableAutoHide)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CDial(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CDial() override;

    // Parameter value (less the minimum) to knob position in entries 0..44, knob position
    // back to parameter value in entries 45..90.
    static const int s_LOW_EQ_Tbl[96];
    static const int s_HIGH_EQ_Tbl[96];

    QObject* proxyObject() override { return this; }

    QString imageList() const { return m_imageList.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    int tblLookup() const { return m_tblLookup; }
    int altAddress() const { return m_altAddress; }
    int tableId() const { return m_tableId; }
    bool imageLookup() const { return m_imageLookup; }
    int nSubImages() const { return m_nSubImages; }
    int nImageCategories() const { return m_nImageCategories; }
    QPixmap disabledState() const { return m_disabledState; }
    bool disableDblBuffering() const { return m_disableDblBuffering; }
    QString altNamedAddress() const { return m_altNamedAddress; }
    int subAddressOffset() const { return m_subAddressOffset; }
    int currentImage() const { return m_currentImage; }
    bool altAddressModeOn() const { return m_altAddressMode; }
    CSimpleNotifier* altNotifier() const { return m_altNotifier; }
    const QList<QPixmap>& pictures() const { return m_pictures; }

    // The frame the value shows; negative for none.
    virtual int currentIndex() const;
    // The frame of an attenuator-like value among 31 frames.
    int getAttKnobIndex(int v) const;

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    virtual void repaintScreen(const QRect* r);

    QSize sizeHint() const override;

    // Drag geometry: angles from 12 o'clock, clockwise, in radians unless said.
    static double Degree(double r);
    static double Radian(double d);
    static double CnvAngle(double a);
    bool CalcAngle(double x, double y, double& out) const;
    static double CalcVectorAngle(double cx, double cy, double px, double py, double mx, double my);
    static bool CalcIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                                 double x4, double y4, double& x, double& y);
    virtual double mousePressMoveStart(QMouseEvent* e, double minDegrees, double maxDegrees,
                                       bool mode);
    virtual double mousePressMoveTrace(QMouseEvent* e);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    bool disableAutoHide() const override { return m_disableAutoHide; }

signals:
    void altAddressMode(bool atMinimum);
    void memoryAPIValueChange(int value);
    void textualValueChange(const QString& text);
    void pixmapValueChange(const QPixmap& picture);
    // What Qt 3's dial emitted for the mouse.
    void dialPressed();
    void dialMoved(int value);
    void dialReleased();

public slots:
    // Every change of the value inside the dial goes through here, so that a dial built on
    // this one can give values a meaning of its own.
    virtual void setValue(int v);
    virtual void addLine();
    virtual void subtractLine();
    virtual void addPage();
    virtual void subtractPage();
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setAltNamedAddress(const QString& address);
    void handle_changeAltNamedValue(int value);
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setTblLookup(int mode);
    void setAltAddress(int index);
    void setTableId(int table);
    void setImageLookup(bool on);
    void setnSubImages(int n);
    void setnImageCategories(int n);
    void setDisabledState(const QPixmap& pm);
    void setDisableDblBuffering(bool on);
    void changeAltAddressMode(bool on);
    void setDisableAutoHide(bool on);
    void setSubAddressOffset(int offset);
    void setCurrentImage(int column);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The state picture as erase pixmap; a disabled dial draws its look afresh.
    void installPicture();
    void sliderChange(SliderChange change) override;
    // The dial keeps its look when its window is activated or deactivated.
    void windowActivationChange(bool) {}

    // Qt 3's value-change hook: the knob moved (or is to show its value again).
    virtual void valueChange();

public:
    // Tells the read-outs the value (write: and the console); a strip that shows the dial
    // again has it speak up at once.
    void emitValueChanges(bool write);

protected:
    virtual void adjustParams();

    virtual void mousePressEventInternal(QMouseEvent* e);
    virtual void mouseMoveEventInternal(QMouseEvent* e);
    virtual void mouseReleaseEventInternal(QMouseEvent* e);

    // The value a traced angle in degrees stands for.
    virtual int valueFromDegrees(double degrees) const;
    // One step of the trace towards the pointer (mx, my): the turn is measured from (fx, fy),
    // scaled by factor; alwaysStep takes it even on the far side of the pointer. The knob never
    // leaves its limits.
    double traceTo(double mx, double my, double fx, double fy, double factor, bool alwaysStep);
    void stepBy(int step);
    void setTipAt(double angle);
    bool pressPending() const { return m_pressPending; }
    void setPressPending(bool on) { m_pressPending = on; }
    bool dragging() const { return m_dragging; }
    void setDragging(bool on) { m_dragging = on; }

private:
    // What the knob writes for position p, and the position of parameter value v.
    int tableToParameter(int p) const;
    int tableToPosition(int v) const;
    void afterValueChange();
    int boundDisplayChannel() const;

    QStringList m_imageList;
    QString m_pathPrefix;
    QList<QPixmap> m_pictures;
    int m_nSubImages = 0;
    unsigned m_nImageCategories : 3;
    int m_currentImage = -1;
    QPixmap m_disabledState;

    int m_tblLookup = 0;
    const int* m_table = nullptr;
    int m_tableId = 0;

    QString m_altNamedAddress;
    QPointer<CSimpleNotifier> m_altNotifier;
    int m_altAddress = -1;
    int m_secondIndex = -1;
    int m_subAddressOffset = 0;
    // The named address's own index while the alternate index stands in for it.
    int m_plainIndex = -1;
    bool m_indexOverridden = false;

    bool m_altAddressMode = false;
    bool m_reemit = false;
    bool m_imageLookup = false;
    bool m_disableDblBuffering = false;
    bool m_pressPending = false;
    bool m_disableAutoHide = false;
    bool m_dragging = false;
    bool m_reload = false;
    // Set while sliderChange runs, where Qt emits valueChanged itself afterwards.
    bool m_inSliderChange = false;

protected:
    double m_cx = 0;
    double m_cy = 0;
    double m_minAngle = 0;
    double m_maxAngle = 0;
    double m_angle = 0;
    double m_px = 0;
    double m_py = 0;
    double m_tx = 0;
    double m_ty = 0;
};
