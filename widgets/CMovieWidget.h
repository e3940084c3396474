#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>

class QMovie;

// A label that plays one of several animation files, read from a folder: the tape-deck
// editor shows its running tape with it. Playback can run at half speed.
class CMovieWidget : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString imageFileNameList READ imageFileNameList WRITE setImageFileNameList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)

public:
    explicit CMovieWidget(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CMovieWidget() override;

    QSize sizeHint() const override;

    void init();
    void forceMoviePlayback();
    void disposeMovieList();
    void adjustParams();

    int currentMovie() const { return m_current; }
    int playbackSpeed() const { return m_speed; }
    const QList<QMovie*>& movies() const { return m_movies; }

public slots:
    QString imageFileNameList() const;
    QString pathPrefix() const;
    void setImageFileNameList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setCurrentMovie(int index);
    void toggleMovie(bool second);
    void playBackSpeed(bool normal);

private:
    QStringList m_names;
    QString m_prefix;
    QList<QMovie*> m_movies;
    int m_current = -1;
    int m_speed = 100;
};
