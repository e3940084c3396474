#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CAutoDopplerField;
class CPitchGraph;
class CFrotPreview;
class CFrotFieldScope;
class CPositionMarkButton;
class CSimpleNotifier;
class CWallCharacterGraph;
class QTabWidget;
class TMemAPIBasic;

// A test form with the views of the surround effects, one page per effect, each page the
// effect editor's background with the views where the editor places them, bound to an effect
// unit that holds the page's effect (written past the type check, as an opened file gives it):
// the early reflection on unit 1 (channel 0) with the wall character graph and the ten mark
// buttons, which follow the shared mark store; the auto doppler on unit 2 and the field rotation
// on unit 3.
//
// A view joins the form with addView: made on its page's background, placed, bound to the
// page's unit by bind(), and grabbed into a picture of its own by the viewer; in the
// constructor, as the editor places it:
//     QWidget* bg = page(kEarlyReflectionPage);
//     m_roomView = addView(kEarlyReflectionPage, new CRoomERPositionView(bg, "RoomView"),
//                          QRect(0, 0, 321, 323), QStringLiteral("room-view.png"));
class SpatialViewsForm : public QWidget
{
    Q_OBJECT

public:
    enum Page
    {
        kEarlyReflectionPage = 0,
        kAutoDopplerPage = 1,
        kFieldRotationPage = 2,
        kPages = 3
    };

    static constexpr int kEarlyReflectionType = 62;
    static constexpr int kAutoDopplerType = 63;
    static constexpr int kFieldRotationType = 64;
    static constexpr int kMarks = 10;

    // A view of the form: its page, its file name when grabbed, whether bind() binds it.
    struct View
    {
        Page page;
        QWidget* widget;
        QString grabName;
        bool bound;
    };

    explicit SpatialViewsForm(QWidget* parent = nullptr);
    ~SpatialViewsForm() override;

    // The effect unit (channel) and the effect type of a page.
    static int unitOf(Page page);
    static int typeOf(Page page);

    // Binds every bound view to its page's unit.
    void bind(TMemAPIBasic& server);

    // The page's background, the parent of its views, as the editor's "background" frame.
    QWidget* page(Page page) const { return m_pages[page]; }
    QTabWidget* tabs() const { return m_tabs; }
    void showPage(Page page);
    const QList<View>& views() const { return m_views; }

    CWallCharacterGraph* wallGraph() const { return m_wallGraph; }
    CPositionMarkButton* markButton(int mark) const { return m_markButtons[mark]; }
    CAutoDopplerField* dopplerField() const { return m_dopplerField; }
    CPitchGraph* pitchGraph() const { return m_pitchGraph; }
    CFrotPreview* frotPreview() const { return m_frotPreview; }
    CFrotFieldScope* fieldScope() const { return m_fieldScope; }

    // Places widget on its page at place and lists it; bound views get their page's unit at
    // bind().
    template <class W>
    W* addView(Page p, W* widget, const QRect& place, const QString& grabName, bool bound = true)
    {
        widget->setGeometry(place);
        m_views.append(View{p, widget, grabName, bound});
        return widget;
    }

public slots:
    // A mark of the shared store changed: its button shows its positions again, as the
    // early-reflection editor refreshes it.
    void markChanged(int mark);
    // The auto doppler's path, its speed or its times changed: the field works its geometry
    // out again and the pitch graph follows, as the auto-doppler editor has them do.
    void dopplerPathChanged();
    void dopplerSpeedChanged();
    void dopplerTimesChanged();

private:
    void addPage(Page p, const QString& title, const QString& background, const QSize& size);
    void addWallGraph();
    void addMarkButtons();
    void addDopplerViews();
    void bindDoppler(TMemAPIBasic& server);
    void addFrotPreview();
    void addFieldScope();

    QTabWidget* m_tabs = nullptr;
    QWidget* m_pages[kPages] = {};
    QList<View> m_views;
    CWallCharacterGraph* m_wallGraph = nullptr;
    CPositionMarkButton* m_markButtons[kMarks] = {};
    CAutoDopplerField* m_dopplerField = nullptr;
    CPitchGraph* m_pitchGraph = nullptr;
    QList<CSimpleNotifier*> m_dopplerNotifiers;
    CFrotPreview* m_frotPreview = nullptr;
    CFrotFieldScope* m_fieldScope = nullptr;
};
