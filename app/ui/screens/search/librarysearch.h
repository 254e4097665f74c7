#pragma once

#include "app/database/tables/recipes.h"
#include "app/ui/screens/search/searchindex.h"
#include "app/ui/screens/search/searchscreenstate.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace bw {

class AppDatabase;
class OneShotTimers;

// The search results as rows for a view, with the roles of every recipe list of the library. Each new
// list replaces the rows at once: a result list is a snapshot, not a live list. A row's result record
// is made when a view first asks for it.
class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    using QAbstractListModel::QAbstractListModel;
    ~SearchResultsModel() override;

    [[nodiscard]] const SearchResultList &list() const;
    // The time is what stands in for a missing created or updated time.
    void setList(SearchResultList list, const QDateTime &now);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    // Every listed id, in order: what "Select All" takes.
    Q_INVOKABLE [[nodiscard]] QStringList ids() const;
    // Whether the listed recipe of that id is a favourite; false for an id not listed.
    Q_INVOKABLE [[nodiscard]] bool isFavorite(const QString &recipeId) const;

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] const Recipe &recipe(int row) const;

    SearchResultList m_list;
    QDateTime m_now;
    mutable std::vector<std::unique_ptr<const Recipe>> m_records;
};

// The library search of the whole program, made once by the composition root: the query as typed and
// the results of the last computation. Every change of the query, of the selected cookbook or of the
// database starts a computation with a new generation and a 180 ms wait on the program's one-shot
// timers; only a computation whose generation is still current after the wait searches, on the thread
// pool. A result of an older generation is dropped, so only the newest computation's list is ever
// shown. The folded library is kept (KeptSearchIndex): the first search reads the whole library (two
// statements in one job), and a search after the database reported a change of recipes or
// ingredients first reads only the recipes whose rows changed.
class LibrarySearch : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::SearchQuery *query READ query CONSTANT FINAL)
    Q_PROPERTY(bw::SearchResultsModel *results READ results CONSTANT FINAL)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
    // The failure's message while the status is Error.
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)

public:
    enum class Status { Loading, Data, Error };
    Q_ENUM(Status)

    static constexpr int waitMilliseconds = 180;

    // The timers measure the wait after each change; the clock gives the time that stands in for a
    // missing created or updated time.
    explicit LibrarySearch(
        OneShotTimers &timers, std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); }, QObject *parent = nullptr);
    ~LibrarySearch() override;

    [[nodiscard]] SearchQuery *query();
    [[nodiscard]] SearchResultsModel *results();
    [[nodiscard]] Status status() const;
    [[nodiscard]] const QString &errorText() const;
    [[nodiscard]] AppDatabase *database() const;
    [[nodiscard]] const QString &selectedCookbookId() const;

    // Each of these starts a computation when it changes something.
    void setDatabase(AppDatabase *database);
    void setSelectedCookbookId(const QString &cookbookId);

    // A fresh computation after a change of this screen's own: the previous list stays shown (the
    // status stays Data) until the new one is ready.
    Q_INVOKABLE void refresh();

    // Brings the kept library up to date and makes its index in the background, as the program does
    // when it opens the library and a screen that is about to search does, so that the first search
    // finds the index made. A search while it runs waits for it rather than reading again.
    void prepare();

Q_SIGNALS:
    void statusChanged();
    // A computation's list has replaced the results.
    void resultsReplaced();

private:
    void restart(bool keepShown);
    // Brings the kept library up to date with the changes heard of.
    QCoro::Task<> catchUp(AppDatabase *database, std::shared_ptr<KeptSearchIndex> index);
    QCoro::Task<> prepareIndex();
    QCoro::Task<> compute(int generation);
    void setStatus(Status status, QString errorText = {});

    OneShotTimers &m_timers;
    std::function<QDateTime()> m_now;
    SearchQuery m_query;
    SearchResultsModel m_results;
    QPointer<AppDatabase> m_database;
    QString m_selectedCookbookId;
    QMetaObject::Connection m_databaseChanges;
    // The database's library as kept, with a count of the changes of its recipes and ingredients heard
    // of and of those it has read since: a search reads first while they differ.
    std::shared_ptr<KeptSearchIndex> m_index;
    int m_changesHeard = 0;
    int m_changesRead = 0;
    // Whether a catch-up that prepare() started is still running.
    bool m_preparing = false;
    int m_generation = 0;
    Status m_status = Status::Data;
    QString m_errorText;
};

} // namespace bw
