#pragma once

#include <QObject>
#include <QString>

namespace bw {

// The app-wide text of the search query, written by the search screen; empty when the program starts.
class SearchQuery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] const QString &text() const;
    void setText(const QString &text);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

// The search screen's start: the route's query goes into the field at once, and the app-wide query
// follows only once the first frame has been drawn, so the screen appears before any search runs. Until
// then the screen shows the field's own text and an empty result list.
class SearchScreenState final : public QObject
{
    Q_OBJECT
    // The query field's text.
    Q_PROPERTY(QString fieldText READ fieldText WRITE setFieldText NOTIFY fieldTextChanged FINAL)
    // Set once the first query has been published.
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged FINAL)
    // The query the screen searches for: the field's text until ready, the app-wide query after.
    Q_PROPERTY(QString shownQuery READ shownQuery NOTIFY shownQueryChanged FINAL)

public:
    // The query must outlive the state. An empty route query counts as none.
    SearchScreenState(SearchQuery &query, const QString &routeQuery, QObject *parent = nullptr);

    [[nodiscard]] const QString &fieldText() const;
    void setFieldText(const QString &text);
    [[nodiscard]] bool isReady() const;
    [[nodiscard]] QString shownQuery() const;
    // Whether the results are to be held back as an empty list.
    [[nodiscard]] bool holdsResultsBack() const;

    // Called once, when the screen's first frame has been drawn: publishes the field's text, sets the
    // ready flag and asks for the focus to go to the field. Later calls do nothing.
    void firstFrameDrawn();

Q_SIGNALS:
    void fieldTextChanged();
    void readyChanged();
    void shownQueryChanged();
    // The query field should take the keyboard focus.
    void focusRequested();

private:
    SearchQuery &m_query;
    QString m_fieldText;
    bool m_ready = false;
};

} // namespace bw
