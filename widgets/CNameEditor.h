#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QLineEdit>

class QRegularExpressionValidator;

// A one-line field for names sent to the console: it accepts only the characters a console
// name may hold, trims the spaces of a text it is given, and tells its owner whether an edit
// was accepted (Return, Enter, leaving the field) or aborted (Escape). The owner reads the text
// and writes it; the field has no binding of its own.
class CNameEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TrancateMode trancateMode READ trancateMode WRITE setTrancateMode)

public:
    enum TrancateMode
    {
        TrancateNone = 0,
        TrancateLeftSpaces = 1,
        TrancateRightSpaces = 2,
        TrancateBothSpaces = 3
    };
    Q_ENUM(TrancateMode)

    explicit CNameEditor(QWidget* parent = nullptr, const char* name = nullptr);
    ~CNameEditor() override;

    TrancateMode trancateMode() const { return m_mode; }
    // The text as the mode trims it.
    static QString trancated(const QString& s, TrancateMode mode);
    // Once an edit is kept or abandoned the field gives the keyboard back to its window.
    void handFocusTo(QWidget* window);

signals:
    void abortEdit();
    void acceptEdit();

public slots:
    void forceAbort();
    // Hides QLineEdit::setText: a text given to the field is trimmed first.
    void setText(const QString& s);
    void setTrancateMode(CNameEditor::TrancateMode mode);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TrancateMode m_mode = TrancateRightSpaces;
    QRegularExpressionValidator* m_validator = nullptr;
};
