#pragma once

#include "widgets/CToggleSwitch.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture on/off control of the graphical effect editors: a lever switch that is dragged or
// clicked and animates between its ends, a simple toggle, a push button that may step through
// several output states, or a toggle that first runs to a waiting picture until the console
// echoes the new state. The list holds nImageCategories categories of F frames each: frame 0
// off, frame F - 1 on, the frames between the steps of the travel.
class CToggleControl : public CToggleSwitch
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(
        int nImageCategories READ nImageCategories WRITE setnImageCategories DESIGNABLE false)

public:
    explicit CToggleControl(QWidget* parent = nullptr, const char* name = nullptr,
                            Qt3::WFlags f = 0);

    int category() const { return m_category; }
    int currentFrame() const { return m_frame; }
    int outState() const { return m_outState; }
    bool isPressedDown() const { return m_pressed; }
    const QList<QPixmap>& pictures() const { return m_pictures; }
    // Frames in one category; 0 when the list is shorter than the categories.
    int framesPerCategory() const override;
    // List entry of frame k of the current category; -1 when the list has none.
    int listEntry(int frame) const;
    // The list entry the label shows now; -1 for the tracking picture or none.
    int shownEntry() const { return m_shownEntry; }

    void updateInternal() override;
    void updateState(int region) override;
    void adjustParams();

public slots:
    QString imageList() const { return m_imageList.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void UpdateAnim(int frame) override;
    void UpdateAnimToTrackingState(int frame) override;

protected:
    void showTrackingPicture() override;

private:
    // Shows list entry i; false when the list has no picture there.
    bool showEntry(int i);

    QStringList m_imageList;
    QString m_pathPrefix;
    QList<QPixmap> m_pictures;
    int m_shownEntry = -1;
};
