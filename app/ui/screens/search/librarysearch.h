#pragma once

#include "app/database/tables/recipes.h"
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
class SearchIndex;

// The search results as rows for a view, with the roles of every recipe list of the library. Each new
// list replaces the rows at once: a result list is a snapshot, not a live list.
class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] const QList<Recipe> &recipes() const;
    void setRecipes(QList<Recipe> recipes);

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
    QList<Recipe> m_recipes;
};

// The library search of the whole program, made once by the composition root: the query as typed and
// the results of the last computation. Every change of the query, of the selected cookbook or of the
// database starts a computation with a new generation and a 180 ms wait on the program's one-shot
// timers; only a computation whose generation is still current after the wait reads the database (two statements in one job) and has
// its folding, scoring, order and duplicate removal run on the thread pool. A result of an older
// generation is dropped, so only the newest computation's list is ever shown. The folded library is kept
// until the database reports a change of its recipes or ingredients, so the searches of one typing
// session read the library once.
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

Q_SIGNALS:
    void statusChanged();
    // A computation's list has replaced the results.
    void resultsReplaced();

private:
    void restart(bool keepShown);
    QCoro::Task<> compute(int generation);
    void setStatus(Status status, QString errorText = {});
    void forgetIndex();

    OneShotTimers &m_timers;
    std::function<QDateTime()> m_now;
    SearchQuery m_query;
    SearchResultsModel m_results;
    QPointer<AppDatabase> m_database;
    QString m_selectedCookbookId;
    QMetaObject::Connection m_databaseChanges;
    // The folded library as last read, and a count of the changes that made a kept one stale: a read
    // that a change overtook is not kept.
    std::shared_ptr<const SearchIndex> m_index;
    int m_indexChanges = 0;
    int m_generation = 0;
    Status m_status = Status::Data;
    QString m_errorText;
};

} // namespace bw
