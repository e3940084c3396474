#include "widgets/CPopUpTitleDlg.h"

#include "widgets/CNameEditor.h"

namespace {

// The longest name the console holds.
constexpr int kMaxNameLength = 16;
constexpr int kWidth = 120;
constexpr int kHeight = 20;

} // namespace

CPopUpTitleDlg::CPopUpTitleDlg(QWidget* parent, const char* name)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    Qt3::setName(this, name);
    setModal(false);
    setWindowTitle(QString());
    resize(kWidth, kHeight);
    m_editor = new CNameEditor(this, "titleEditor");
    m_editor->setMaxLength(kMaxNameLength);
    m_editor->setGeometry(0, 0, kWidth, kHeight);
    m_editor->setDragEnabled(false);
    m_editor->setFrame(true);
    connect(m_editor, &CNameEditor::acceptEdit, this, &CPopUpTitleDlg::fixEditedTitle_bridge);
    connect(m_editor, &CNameEditor::abortEdit, this, &CPopUpTitleDlg::abortEditedTitle_bridge);
}

CPopUpTitleDlg::~CPopUpTitleDlg()
{
    // The editor's focus-out while the window goes would report an accept to an owner that
    // is being destroyed.
    m_editor->disconnect(this);
    delete m_editor;
}

void CPopUpTitleDlg::resizeEditor(int width, int height)
{
    resize(width, height);
    m_editor->setGeometry(0, 0, width, height);
}

void CPopUpTitleDlg::fixEditedTitle_bridge()
{
    emit titleFixed();
}

void CPopUpTitleDlg::abortEditedTitle_bridge()
{
    emit titleAborted();
}
