#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class CLibraryList;
class CLibraryPanel;
#include "server/TMemAPIBasic.h"

// Keeps an anchored panel sized to its parent; it never consumes the event.
class TLibPnlEater : public QObject
{
    Q_OBJECT

public:
    explicit TLibPnlEater(CLibraryPanel* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CLibraryPanel* m_panel;
};

// The dark frame around one library list of the library window: the column headings, the
// optional file box (whose buttons the window places), the library title under the list. It
// lays out the list, forwards the list's settings as its own properties and relays focus,
// file name and protect state between the list and the window.
class CLibraryPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool fileInfoShow READ fileInfoShow WRITE setFileInfoShow)
    Q_PROPERTY(bool protectShow READ protectShow WRITE setProtectShow)
    Q_PROPERTY(bool patchLinkShow READ patchLinkShow WRITE setPatchLinkShow)
    Q_PROPERTY(int listY READ listY WRITE setListY)
    Q_PROPERTY(int libTitleHeight READ libTitleHeight WRITE setLibTitleHeight)
    Q_PROPERTY(QString libTitleString READ libTitleString WRITE setLibTitleString)
    Q_PROPERTY(bool anchor READ anchor WRITE setAnchor)
    Q_PROPERTY(int anchorMarginRight READ anchorMarginRight WRITE setAnchorMarginRight)
    Q_PROPERTY(int anchorMarginBottom READ anchorMarginBottom WRITE setAnchorMarginBottom)
    Q_PROPERTY(int rowNumber READ rowNumber WRITE setRowNumber)
    Q_PROPERTY(int indexWidth READ indexWidth WRITE setIndexWidth)
    Q_PROPERTY(QPixmap triMarkImg READ triMarkImg WRITE setTriMarkImg)
    Q_PROPERTY(QPixmap crossMarkImg READ crossMarkImg WRITE setCrossMarkImg)
    Q_PROPERTY(int indexOrigin READ indexOrigin WRITE setIndexOrigin)

public:
    explicit CLibraryPanel(QWidget* parent = nullptr, const char* name = nullptr);
    ~CLibraryPanel() override;

    CLibraryList* list() const { return m_list; }
    void setServer(TMemAPIBasic* server) { m_server = server; }
    TMemAPIBasic* server() const { return m_server; }

    bool fileInfoShow() const { return m_fileInfoShow; }
    bool protectShow() const { return m_protectShow; }
    bool patchLinkShow() const { return m_patchLinkShow; }
    int listY() const { return m_listY; }
    int libTitleHeight() const { return m_libTitleHeight; }
    QString libTitleString() const { return m_libTitle; }
    bool anchor() const { return m_anchor; }
    int anchorMarginRight() const { return m_anchorMarginRight; }
    int anchorMarginBottom() const { return m_anchorMarginBottom; }
    int rowNumber() const;
    int indexWidth() const;
    QPixmap triMarkImg() const;
    QPixmap crossMarkImg() const;
    int indexOrigin() const;
    int currentTab() const { return m_currentTab; }

    virtual void setFileInfoShow(bool on);
    virtual void setProtectShow(bool on);
    virtual void setPatchLinkShow(bool on);
    virtual void setListY(int y);
    virtual void setLibTitleHeight(int h);
    virtual void setLibTitleString(QString title);
    virtual void setAnchor(bool on);
    virtual void setAnchorMarginRight(int m);
    virtual void setAnchorMarginBottom(int m);
    virtual void setRowNumber(int rows);
    virtual void setIndexWidth(int width);
    virtual void setTriMarkImg(const QPixmap& p);
    virtual void setCrossMarkImg(const QPixmap& p);
    virtual void setIndexOrigin(int origin);

    void emitUpdateProtectControl(bool on) { emit updateProtectControl(on); }
    // Keeps the right and bottom edges at their margins from the parent's.
    void resizeToAncher();
    // Whether a recall of the effect entry of row may go on. This console's checks never ask
    // to sacrifice another unit's effect, so it always may; a check that did would ask here.
    bool showEffSacrificeConfirmation(unsigned short row);

signals:
    void getFocus(bool on);
    void titleChange(QString& name);
    void updateProtectControl(bool on);
    void mousePressed();

public slots:
    void getFocusProxy(bool on);
    void newItemSelect();
    void clickedProtect();
    void setItemClear() {}
    void btnOpenClick();
    void btnCloseClick();
    void btnSaveClick();
    void btnSaveAsClick();
    void changeFileNamae(QString name);
    void fixTitle();
    void changeTab(int tab) { m_currentTab = tab; }
    void reloadProtectStatus();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutList();

    bool m_anchor = false;
    CLibraryList* m_list = nullptr;
    bool m_fileInfoShow = false;
    bool m_protectShow = false;
    bool m_patchLinkShow = false;
    int m_listY = 80;
    int m_libTitleHeight = 24;
    QString m_libTitle;
    int m_anchorMarginRight = 10;
    int m_anchorMarginBottom = 10;
    TLibPnlEater* m_eater = nullptr;
    int m_currentTab = -1;
    QPointer<TMemAPIBasic> m_server;
};
