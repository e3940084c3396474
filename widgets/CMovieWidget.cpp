// The animation label.
#include "widgets/CMovieWidget.h"

#include <QMovie>

CMovieWidget::CMovieWidget(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
}

CMovieWidget::~CMovieWidget()
{
    // The label must not point at a movie that is gone.
    setMovie(nullptr);
    disposeMovieList();
}

QSize CMovieWidget::sizeHint() const
{
    return QSize(530, 37);
}

QString CMovieWidget::imageFileNameList() const
{
    return m_names.join(QLatin1Char(';'));
}

QString CMovieWidget::pathPrefix() const
{
    return m_prefix;
}

void CMovieWidget::setImageFileNameList(const QString& list)
{
    // Empty entries are dropped on storing, so "a;;b" reads back as "a;b", and setting "a;;b"
    // again rebuilds the movies.
    if (list == m_names.join(QLatin1Char(';')))
        return;
    m_names = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void CMovieWidget::setPathPrefix(const QString& prefix)
{
    // QString compares null and empty as equal, so nullness is checked separately.
    if (prefix == m_prefix && prefix.isNull() == m_prefix.isNull())
        return;
    m_prefix = prefix;
    adjustParams();
}

void CMovieWidget::disposeMovieList()
{
    if (movie() && m_movies.contains(movie()))
        setMovie(nullptr);
    qDeleteAll(m_movies);
    m_movies.clear();
}

void CMovieWidget::adjustParams()
{
    disposeMovieList();
    // Prefix and name are joined as they stand, so a folder prefix must end in its separator.
    for (const QString& name : m_names) {
        // The frames come from the folder, never from the picture library.
        auto* m = new QMovie(m_prefix + name);
        m->setCacheMode(QMovie::CacheNone);
        m->setSpeed(m_speed);
        m_movies.append(m);
    }
    // The chosen index outlives the rebuild; if the new list is too short for it, the label stays
    // without a movie.
    forceMoviePlayback();
}

void CMovieWidget::forceMoviePlayback()
{
    if (m_current < 0 || m_current >= m_movies.size())
        return;
    QMovie* m = m_movies.at(m_current);
    m->stop();
    m->jumpToFrame(0);
    setMovie(m);
    m->start();
    adjustSize();
}

void CMovieWidget::setCurrentMovie(int index)
{
    // A negative index clears the label, but one past the end is ignored: with two movies, 2
    // changes nothing. An empty list ignores 0 too, so init needs the names set first.
    if (index == m_current || index >= m_movies.size())
        return;
    m_current = index;
    if (m_current < 0) {
        // No movie until another number is chosen.
        setMovie(nullptr);
        return;
    }
    forceMoviePlayback();
}

void CMovieWidget::toggleMovie(bool second)
{
    setCurrentMovie(second ? 1 : 0);
}

void CMovieWidget::init()
{
    setCurrentMovie(0);
}

void CMovieWidget::playBackSpeed(bool normal)
{
    // In percent, and kept so that movies adjustParams builds later get the same speed.
    m_speed = normal ? 100 : 50;
    for (QMovie* m : m_movies)
        m->setSpeed(m_speed);
}
