#pragma once

#include <QDialog>

class CNameEditor;

// The small frameless window in which a name of a patch matrix's title is edited in place:
// one name editor, shown over the name it edits. It tells its owner whether the edit was
// accepted or aborted; the owner reads the text and writes it.
class CPopUpTitleDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPopUpTitleDlg(QWidget* parent = nullptr, const char* name = nullptr);
    ~CPopUpTitleDlg() override;

    CNameEditor* editor() const { return m_editor; }
    // Gives the window and its editor the size of the name they cover.
    void resizeEditor(int width, int height);

signals:
    void titleFixed();
    void titleAborted();

public slots:
    void fixEditedTitle_bridge();
    void abortEditedTitle_bridge();

private:
    CNameEditor* m_editor = nullptr;
};
