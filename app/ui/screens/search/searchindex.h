#pragma once

#include "app/ui/screens/search/searchcomputation.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>

#include <memory>
#include <vector>

namespace bw {

// One search's results, best placed first: the rows as the index held them when it searched, shared
// with it, so that a list costs a pointer per result and a result record is made only for a row that
// is asked for.
class SearchResultList
{
public:
    SearchResultList() = default;
    explicit SearchResultList(std::vector<std::shared_ptr<const SearchRecipeRow>> rows);

    [[nodiscard]] qsizetype size() const
    {
        return qsizetype(m_rows.size());
    }
    [[nodiscard]] const SearchRecipeRow &row(qsizetype place) const
    {
        return *m_rows[std::size_t(place)];
    }

private:
    std::vector<std::shared_ptr<const SearchRecipeRow>> m_rows;
};

// The library's rows with every text folded once, so that a search only compares, kept current by
// replacing the rows that changed (apply). The folded texts of a row lie together, as Latin-1 where
// they can (nearly every text does, and each search then reads half the bytes) and as UTF-16
// otherwise; the order of titles is kept as a rank per row, so that ordering the results compares
// numbers only. Not safe to change while another thread searches: see KeptSearchIndex.
class SearchIndex
{
public:
    SearchIndex();
    // The rows of a whole library; they are folded side by side on the thread pool.
    explicit SearchIndex(SearchRows rows);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;
    SearchIndex(SearchIndex &&) noexcept;
    SearchIndex &operator=(SearchIndex &&) noexcept;

    // Takes in a read: a whole library replaces every row, changed rows replace the rows of their
    // rowids and of their ids (a recipe written again under its id has a new rowid), and the rows of
    // the gone rowids go.
    void apply(SearchRows rows);

    [[nodiscard]] qsizetype size() const;

    // Score, order and duplicate removal over the rows. A blank query gives no results. A row scores by
    // the first rule that holds for the search text (100 equal folded title, 80 title start, 60 title
    // contains, 30 description contains, 10 an ingredient name contains); none is no result. Results
    // go by higher score, a favourite first, the selected cookbook's first, then the more recently
    // viewed (equal times by rowid, as a plain read finds the rows), a viewed one before an unviewed
    // one, and unviewed ones by lower-cased title, then id, in code-unit order. Results whose trimmed
    // title and ingredient names fold alike show once, as the best placed.
    [[nodiscard]] SearchResultList search(const QString &query, const QString &selectedCookbookId) const;

private:
    struct Entry;
    struct FoldedRun;
    struct TextView;
    struct Match;

    static void fold(SearchRecipeRow row, FoldedRun &run);
    // Gives the run's rows slots, in the run's order.
    std::vector<quint32> add(FoldedRun run);
    void remove(quint32 slot);
    void rankTitles();
    void compact();
    [[nodiscard]] quint32 cookbookNumber(const QString &cookbookId);
    [[nodiscard]] TextView record(const Entry &entry) const;
    [[nodiscard]] TextView lowerTitle(const Entry &entry) const;
    [[nodiscard]] TextView trimmedTitle(quint32 slot) const;
    [[nodiscard]] TextView names(const Entry &entry) const;
    [[nodiscard]] bool titleBefore(quint32 a, quint32 b) const;
    [[nodiscard]] bool copies(quint32 a, quint32 b) const;

    // By slot; a slot without a row is free.
    std::vector<Entry> m_entries;
    std::vector<quint32> m_freeSlots;
    qsizetype m_size = 0;
    // The folded texts of each row: title, NUL, description, NUL, names (joined by NULs).
    QByteArray m_narrow;
    QString m_wide;
    // The units of texts of rows gone or replaced, given back when they are half of a buffer.
    qsizetype m_narrowGone = 0;
    qsizetype m_wideGone = 0;
    // The folded title trimmed, for the few rows where that differs from the folded title.
    QHash<quint32, QString> m_trimmedTitles;
    // The slots by rowid, and by lower-cased title and id with each slot's place there.
    std::vector<std::pair<qint64, quint32>> m_byRowId;
    std::vector<quint32> m_byTitle;
    std::vector<quint32> m_titleRank;
    QHash<QString, quint32> m_cookbookNumbers;
};

// The search index of one library as the search keeps it between searches: read on the database
// worker (catchUp), searched on the thread pool. What a read finds waits until the next search takes it
// in, in the order read; the worker never waits for a search, and a search waits for another only
// while rows are taken in.
class KeptSearchIndex
{
public:
    // On the database worker, in a job of the library's: reads the rows changed since the last read
    // (the whole library the first time).
    void catchUp(Executor &executor);
    // The same read in parts (SearchRowFeed::readPart), each in a job of its own: true once it is done.
    bool catchUpPart(Executor &executor);
    // Anywhere but the database worker: takes in what was read, as a search does first.
    void takeInReads();
    // Anywhere but the database worker.
    [[nodiscard]] SearchResultList search(const QString &query, const QString &selectedCookbookId);
    [[nodiscard]] qsizetype size();

private:
    // What a read found waits for the next search.
    void keep(SearchRows rows);

    SearchRowFeed m_feed;
    QMutex m_readsLock;
    std::vector<SearchRows> m_reads;
    QReadWriteLock m_indexLock;
    SearchIndex m_index;
};

} // namespace bw
