#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QSize>
#include <QVariant>
#include <QWidget>

class QEvent;
class TMemAPIBasic;

// What every editor of an effect type with a window of its own shares: the binding to one
// effect unit of the console, the three console values that decide whether the window may
// edit the unit (the unit's effect type, its utility flag, the add-on enable of the editor's
// own type), and the window kept live, greyed out or closed to match them.
//
// An editor derives from the frame, builds its form in its constructor and ends the
// constructor with finishConstruction(); its init(), languageChange() and postInitializeForm()
// add the editor's own steps.
class EffectEditorFrame : public QWidget
{
    Q_OBJECT

public:
    // The state the last evaluation left the window in.
    enum State
    {
        Detached, // not yet given a server: evaluations do nothing
        Enabled,  // the unit holds the own type, its add-on installed, the utility on
        Greyed,   // as Enabled but the utility off: a pale picture covers the form
        Closed,   // another type, or the own add-on not installed: the window goes
        NotLoaded // opened on a unit without the own effect: greyed, saying so, until it comes
    };

    // The custom event that carries an evaluation over to the Qt thread.
    static constexpr int kEffectChangedEvent = 1500;

    // The editor of effect type ownType (the low byte of the unit's type is compared).
    EffectEditorFrame(int ownType, QWidget* parent = nullptr, const char* name = nullptr,
                      Qt3::WFlags fl = 0);
    ~EffectEditorFrame() override;

    // "effectUnitId" (that whole name, case as written) answers the unit as an int; every
    // other name, and a null one, is the object's. The unit is also kept as the dynamic
    // property of that name, which the editor factory reads through QObject.
    QVariant property(const char* name) const;
    // True for exactly "effectUnitId".
    static bool isEffectUnitIdName(const char* name);
    // The effect type a unit holds: the low byte of its "kEffect"/"kEffectType", whatever the
    // upper bits.
    static int effectTypeOf(const TMemAPIBasic& server, int unit);

    // The notice a window that waits for its effect shows over its greyed face: the effect's
    // name and the unit (counted from 1, as captions count them).
    static QString notLoadedText(const QString& effectName, int unit);
    // The object name of that notice.
    static constexpr char kNotLoadedNoticeName[] = "notLoadedNotice";

    int ownEffectType() const { return m_ownType; }
    TMemAPIBasic* memoryServer() const { return m_server; }
    int effectUnit() const { return m_unit; }
    State state() const { return m_state; }

public slots:
    // The frame's part of the set-up at the end of construction: no server, the window
    // flags of a stand-alone editor, the size fixed. Editors call it first in their own.
    virtual void init();
    // Binds the window to the server and to the server's selected effect unit, once.
    virtual void postInitialize(TMemAPIBasic& server);
    // Brings the window's state in line with its unit; from another thread it only posts
    // the evaluation to the Qt thread.
    virtual void effectChanged();
    virtual void effectTypeChanged(int);
    virtual void addOnEnableChanged(int);
    virtual void effectUtilityChanged(int);

protected slots:
    // The caption, image lists, path prefixes and named addresses of the form.
    virtual void languageChange();

protected:
    // The last steps of an editor's constructor: the texts, the size (the larger of the
    // design size and the minimum size hint in each dimension), the object name when none
    // was given (the class's), then init().
    void finishConstruction(const QSize& designSize);

    // A window opened on a unit that does not hold its effect (a saved window layout names
    // effects the console may not have loaded) then stays, greyed, with a notice naming the
    // effect and the unit, until the user closes it or the effect arrives; once it has edited
    // its effect, another type closes it as it closes every editor. Without this call such a
    // window closes at once.
    void waitForEffectWhenNotLoaded(const QString& effectName);

    // The editor's own steps after the frame's binding (a new server only).
    virtual void postInitializeForm(TMemAPIBasic& server);
    // The editor's own work after an evaluation that found the window Enabled or Greyed.
    virtual void effectStateApplied(State state);

    bool event(QEvent* e) override;

private:
    void showNotLoadedNotice(bool shown);

    const int m_ownType;
    QString m_waitingEffectName;
    TMemAPIBasic* m_server = nullptr;
    int m_unit = 0;
    State m_state = Detached;
};
