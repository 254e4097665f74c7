/*
 * Keeps the field's text apart from the shared query until the first frame is drawn, then lets the
 * query lead. Typing goes through setFieldText; once ready it reaches listeners by way of the
 * query's own signal, which the constructor passes on as shownQueryChanged.
 */
#include "app/ui/screens/search/searchscreenstate.h"

namespace bw {

const QString &SearchQuery::text() const
{
    return m_text;
}

void SearchQuery::setText(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        Q_EMIT textChanged();
    }
}

SearchScreenState::SearchScreenState(SearchQuery &query, const QString &routeQuery, QObject *parent) : QObject(parent), m_query(query), m_fieldText(routeQuery)
{
    connect(&m_query, &SearchQuery::textChanged, this, [this] {
        if (m_ready) {
            Q_EMIT shownQueryChanged();
        }
    });
}

const QString &SearchScreenState::fieldText() const
{
    return m_fieldText;
}

void SearchScreenState::setFieldText(const QString &text)
{
    if (text == m_fieldText) {
        return;
    }
    m_fieldText = text;
    Q_EMIT fieldTextChanged();
    // Once ready, typing is searching.
    if (m_ready) {
        m_query.setText(text);
    } else {
        Q_EMIT shownQueryChanged();
    }
}

bool SearchScreenState::isReady() const
{
    return m_ready;
}

QString SearchScreenState::shownQuery() const
{
    return m_ready ? m_query.text() : m_fieldText;
}

bool SearchScreenState::holdsResultsBack() const
{
    return !m_ready;
}

void SearchScreenState::firstFrameDrawn()
{
    if (m_ready) {
        return;
    }
    // The query is written while m_ready is still false, so the constructor's handler stays silent
    // and shownQueryChanged goes out once, below, when shownQuery already reads from the query.
    m_query.setText(m_fieldText);
    m_ready = true;
    Q_EMIT readyChanged();
    Q_EMIT shownQueryChanged();
    Q_EMIT focusRequested();
}

} // namespace bw

#include "moc_searchscreenstate.cpp"
