#include "widgets/CNameEditor.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// The characters of a console name: letters, digits, white space and the punctuation the
// console's character set holds; braces, the vertical bar and the tilde are not among them.
// The double quote, hash and backslash are written as character codes. "+-." is the range
// from plus to full stop.
const char kNameCharacters[] =
    R"(([A-Z]|[a-z]|[0-9]|[\s]|[/!$%&*+-.,:;<=>?@^_'`]|[\(]|[\)]|[\[]|[\]]|[\x22]|[\x23]|[\x5C])*)";

} // namespace

CNameEditor::CNameEditor(QWidget* parent, const char* name) : QLineEdit(parent)
{
    Qt3::setName(this, name);
    m_validator = new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(kNameCharacters)), this);
    setValidator(m_validator);
}

CNameEditor::~CNameEditor()
{
    setValidator(nullptr);
    delete m_validator;
}

QString CNameEditor::trancated(const QString& s, TrancateMode mode)
{
    static const QRegularExpression nonSpace(QStringLiteral("\\S"));
    switch (mode) {
    case TrancateRightSpaces: {
        const int last = int(s.lastIndexOf(nonSpace));
        return last < 0 ? QString() : s.left(last + 1);
    }
    case TrancateBothSpaces:
        return s.trimmed();
    case TrancateLeftSpaces: {
        const int first = int(s.indexOf(nonSpace));
        return first < 0 ? QString() : s.mid(first);
    }
    case TrancateNone:
        break;
    }
    return s;
}

void CNameEditor::forceAbort()
{
    emit abortEdit();
}

void CNameEditor::handFocusTo(QWidget* window)
{
    if (!hasFocus())
        return;
    clearFocus();
    if (window)
        window->setFocus();
}

void CNameEditor::setText(const QString& s)
{
    QLineEdit::setText(trancated(s, m_mode));
}

void CNameEditor::setTrancateMode(CNameEditor::TrancateMode mode)
{
    m_mode = mode;
}

void CNameEditor::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        emit abortEdit();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit acceptEdit();
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(e);
}

void CNameEditor::focusOutEvent(QFocusEvent* e)
{
    emit acceptEdit();
    QLineEdit::focusOutEvent(e);
}
