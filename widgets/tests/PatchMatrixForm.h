#pragma once

#include <QWidget>

class CHVTabWidget;
class CPatchMatrix;
class QStackedWidget;
class TMemAPIBasic;

// A test form that holds the five patch matrices as the patch editor window places and sets
// them: the input patch, the output patch, the insert page's two matrices side by side that
// share their rows, and the direct outs, one page each in a widget stack that the window's
// drawn tab widget switches (without the effect page, which holds no matrix). Bound to a
// server, every matrix reads its tables and shows the model.
class PatchMatrixForm : public QWidget
{
    Q_OBJECT

public:
    enum Page
    {
        InputPage = 0,
        OutputPage = 1,
        InsertPage = 2,
        DirectOutPage = 3,
        PageCount = 4
    };

    explicit PatchMatrixForm(QWidget* parent = nullptr);
    ~PatchMatrixForm() override;

    // Binds every matrix to the server.
    void bind(TMemAPIBasic& server);
    void showPage(int page);
    QWidget* page(int page) const;
    // Matrix 1 to 5, by the number the patch window gives it.
    CPatchMatrix* matrix(int number) const;
    // The page that holds a matrix.
    static int pageOf(int number);
    CHVTabWidget* tabs() const { return m_tabs; }
    int currentPage() const;

private:
    CHVTabWidget* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    CPatchMatrix* m_matrices[5] = {};
};
