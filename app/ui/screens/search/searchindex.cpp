#include "app/ui/screens/search/searchindex.h"

#include "app/utils/text/textutils.h"

#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

SearchResultList::SearchResultList(std::vector<std::shared_ptr<const SearchRecipeRow>> rows) : m_rows(std::move(rows))
{
}

struct SearchIndex::Entry
{
    // None in a free slot. The names are not kept: the index holds them folded.
    std::shared_ptr<const SearchRecipeRow> row;
    // The title lower-cased, where it is not ASCII: an ASCII title's lower case is its folded title.
    QString lowerTitle;
    // The hash of the folded title trimmed and the folded names: rows of equal keys may be copies.
    quint64 copyKey = 0;
    // Where the folded texts start in the narrow or the wide buffer.
    quint32 text = 0;
    quint32 titleLength = 0;
    quint32 descriptionLength = 0;
    quint32 namesLength = 0;
    quint32 cookbook = 0;
    bool wide = false;
    // Of the row, beside the texts, so that ordering the results reads no row.
    bool favorite = false;
    bool viewed = false;
    qint64 lastViewedAt = 0;
    qint64 rowId = 0;

    [[nodiscard]] quint32 recordLength() const
    {
        return titleLength + 1 + descriptionLength + 1 + namesLength;
    }
    [[nodiscard]] quint32 namesStart() const
    {
        return titleLength + 1 + descriptionLength + 1;
    }
};

// Rows folded before they have slots: their entries, each with its texts' start in the run's own
// buffers.
struct SearchIndex::FoldedRun
{
    std::vector<Entry> entries;
    QByteArray narrow;
    QString wide;
    // By place in entries.
    QHash<qsizetype, QString> trimmedTitles;
};

// A stretch of one of the buffers, or of a text of an entry's.
struct SearchIndex::TextView
{
    const char *narrow = nullptr;
    const QChar *wide = nullptr;
    qsizetype size = 0;

    [[nodiscard]] TextView sliced(qsizetype from, qsizetype length) const
    {
        return { narrow ? narrow + from : nullptr, wide ? wide + from : nullptr, length };
    }
    // In code-unit order, as QString compares.
    [[nodiscard]] int compare(const TextView &other) const
    {
        if (narrow && other.narrow) {
            return QLatin1StringView(narrow, size).compare(QLatin1StringView(other.narrow, other.size));
        }
        if (narrow) {
            return -QStringView(other.wide, other.size).compare(QLatin1StringView(narrow, size));
        }
        if (other.narrow) {
            return QStringView(wide, size).compare(QLatin1StringView(other.narrow, other.size));
        }
        return QStringView(wide, size).compare(QStringView(other.wide, other.size));
    }
    [[nodiscard]] bool operator==(const TextView &other) const
    {
        return size == other.size && compare(other) == 0;
    }
    [[nodiscard]] char16_t at(qsizetype place) const
    {
        return narrow ? char16_t(uchar(narrow[place])) : wide[place].unicode();
    }
};

struct SearchIndex::Match
{
    // Ascending: the better placed first.
    quint32 order = 0;
    quint64 second = 0;
    quint64 third = 0;
    quint32 slot = 0;

    [[nodiscard]] bool operator<(const Match &other) const
    {
        return std::tie(order, second, third) < std::tie(other.order, other.second, other.third);
    }
};

namespace {

constexpr quint32 noCookbook = std::numeric_limits<quint32>::max();

// Up to this many changed rows are put into the orders one by one; more are sorted in with the rest.
constexpr std::size_t fewRows = 64;

// Room beyond what a list holds when it is made: the first changes then move none of a large library's
// lists (at 100,000 recipes, 20 MiB of texts whose first growth took a search 200 ms).
qsizetype withRoom(qsizetype size)
{
    return size + size / 8 + 1024;
}

// The rows one task folds when an index is made.
constexpr qsizetype foldRunLength = 512;

// Merges neighbouring sorted runs of the items (each ends where the next starts) two at a time until
// the items are one sorted run, the pairs of one round merged side by side on the pool.
template<typename Item, typename Less>
void mergeSortedRuns(std::vector<Item> &items, std::vector<std::size_t> runEnds, const Less &less)
{
    struct Pair
    {
        std::size_t begin = 0;
        std::size_t middle = 0;
        std::size_t end = 0;
    };
    while (runEnds.size() > 1) {
        std::vector<Pair> pairs;
        std::vector<std::size_t> merged;
        for (std::size_t run = 0; run < runEnds.size(); run += 2) {
            if (run + 1 < runEnds.size()) {
                pairs.push_back({ .begin = run == 0 ? 0 : runEnds[run - 1], .middle = runEnds[run], .end = runEnds[run + 1] });
            }
            merged.push_back(runEnds[std::min(run + 1, runEnds.size() - 1)]);
        }
        const auto merge = [&items, &less](const Pair &pair) {
            std::inplace_merge(items.begin() + qsizetype(pair.begin), items.begin() + qsizetype(pair.middle), items.begin() + qsizetype(pair.end), less);
        };
        if (pairs.size() == 1) {
            merge(pairs.front());
        } else {
            QtConcurrent::blockingMap(pairs, merge);
        }
        runEnds = std::move(merged);
    }
}

// The slots one task of a search matches.
constexpr quint32 matchRunLength = 8192;

bool fitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() <= 0xff; });
}

// FNV-1a over code units, so that a text hashes alike in either buffer.
quint64 hashUnits(quint64 hash, QStringView text)
{
    for (const QChar unit : text) {
        hash = (hash ^ unit.unicode()) * 0x100000001b3ULL;
    }
    return hash;
}

// A signed number as an unsigned one of the same order.
quint64 ordered(qint64 value)
{
    return quint64(value) ^ (quint64(1) << 63);
}

// The score's rank among the scores, higher first.
quint32 scoreTier(int score)
{
    switch (score) {
    case 100:
        return 4;
    case 80:
        return 3;
    case 60:
        return 2;
    case 30:
        return 1;
    default:
        return 0;
    }
}

// The score of a row's folded texts (title, NUL, description, NUL, names) by where the search text
// is first found in them: find(from, to) gives its first place in that stretch, or -1. A text without
// a NUL lies wholly in one of them wherever it is found, and the first place found is in the best
// scoring one; a text with a NUL is never in a name, so only the title and the description are
// searched for it.
template<typename Find>
int recordScore(qsizetype titleLength, qsizetype descriptionLength, qsizetype recordLength, qsizetype textLength, bool textHasNul, const Find &find)
{
    const auto titleScore = [&](qsizetype at) { return at > 0 ? 60 : textLength == titleLength ? 100 : 80; };
    if (!textHasNul) {
        const qsizetype at = find(0, recordLength);
        if (at < 0) {
            return 0;
        }
        if (at < titleLength) {
            return titleScore(at);
        }
        return at < titleLength + 1 + descriptionLength ? 30 : 10;
    }
    if (const qsizetype at = find(0, titleLength); at >= 0) {
        return titleScore(at);
    }
    return find(titleLength + 1, titleLength + 1 + descriptionLength) >= 0 ? 30 : 0;
}

// The search text in Latin-1, looked for in the narrow buffer.
class NarrowFinder
{
public:
    explicit NarrowFinder(QByteArray text) : m_text(std::move(text))
    {
    }

    [[nodiscard]] qsizetype find(const char *from, const char *to) const
    {
        const void *found = memmem(from, std::size_t(to - from), m_text.constData(), std::size_t(m_text.size()));
        return found ? static_cast<const char *>(found) - from : -1;
    }

private:
    QByteArray m_text;
};

} // namespace

SearchIndex::SearchIndex() = default;
SearchIndex::~SearchIndex() = default;
SearchIndex::SearchIndex(SearchIndex &&) noexcept = default;
SearchIndex &SearchIndex::operator=(SearchIndex &&) noexcept = default;

SearchIndex::SearchIndex(SearchRows rows)
{
    // Folding is most of the index's making and each row folds alone, so runs of rows fold on the
    // pool side by side, each into buffers of its own; the thread that makes the index folds runs too
    // while it waits.
    const qsizetype count = rows.recipes.size();
    SearchRecipeRow *read = rows.recipes.data();
    std::vector<FoldedRun> runs(std::size_t((count + foldRunLength - 1) / foldRunLength));
    QtConcurrent::blockingMap(runs, [&runs, read, count](FoldedRun &run) {
        const qsizetype start = qsizetype(&run - runs.data()) * foldRunLength;
        const qsizetype end = std::min(start + foldRunLength, count);
        run.entries.reserve(std::size_t(end - start));
        for (qsizetype place = start; place < end; ++place) {
            fold(std::move(read[place]), run);
        }
    });
    rows.recipes.clear();

    qsizetype narrowSize = 0;
    qsizetype wideSize = 0;
    for (const FoldedRun &run : runs) {
        narrowSize += run.narrow.size();
        wideSize += run.wide.size();
    }
    m_narrow.reserve(withRoom(narrowSize));
    m_wide.reserve(withRoom(wideSize));
    m_entries.reserve(std::size_t(withRoom(count)));
    m_byRowId.reserve(m_entries.capacity());
    m_byTitle.reserve(m_entries.capacity());
    for (FoldedRun &run : runs) {
        for (const quint32 slot : add(std::move(run))) {
            m_byRowId.emplace_back(m_entries[slot].rowId, slot);
            m_byTitle.push_back(slot);
        }
    }
    runs.clear();
    // The rows are read in rowid order, but for a file that SQLite gave rowids out of order.
    if (!std::ranges::is_sorted(m_byRowId)) {
        std::ranges::sort(m_byRowId);
    }
    // The titles are sorted in a run for each thread of the pool side by side, then merged.
    const auto sortRuns = std::size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    std::vector<std::pair<std::size_t, std::size_t>> titleRuns;
    std::vector<std::size_t> runEnds;
    for (std::size_t run = 0; run < sortRuns; ++run) {
        const std::size_t begin = m_byTitle.size() * run / sortRuns;
        const std::size_t end = m_byTitle.size() * (run + 1) / sortRuns;
        if (end > begin) {
            titleRuns.emplace_back(begin, end);
            runEnds.push_back(end);
        }
    }
    const auto byTitle = [this](quint32 a, quint32 b) { return titleBefore(a, b); };
    QtConcurrent::blockingMap(titleRuns, [this, &byTitle](const std::pair<std::size_t, std::size_t> &run) {
        std::sort(m_byTitle.begin() + qsizetype(run.first), m_byTitle.begin() + qsizetype(run.second), byTitle);
    });
    mergeSortedRuns(m_byTitle, std::move(runEnds), byTitle);
    rankTitles();
}

void SearchIndex::fold(SearchRecipeRow row, FoldedRun &run)
{
    Entry &entry = run.entries.emplace_back();
    // An ASCII title folds to its lower case, so the two share one text; any other title is
    // lower-cased once for both.
    QString foldedTitle;
    if (isAscii(row.title)) {
        foldedTitle = foldAccents(row.title);
    } else {
        entry.lowerTitle = row.title.toLower();
        foldedTitle = foldLowerCasedAccents(entry.lowerTitle);
    }
    const QString foldedDescription = row.description ? foldAccents(*row.description) : QString();
    const QString foldedNames = foldAccents(row.ingredientNames);
    const QString trimmedTitle = row.title.trimmed();
    std::optional<QString> foldedTrimmedTitle;
    if (trimmedTitle.size() != row.title.size()) {
        foldedTrimmedTitle = foldAccents(trimmedTitle);
        run.trimmedTitles.insert(qsizetype(run.entries.size()) - 1, *foldedTrimmedTitle);
    }
    entry.copyKey = hashUnits(hashUnits(0xcbf29ce484222325ULL, foldedTrimmedTitle.value_or(foldedTitle)), foldedNames);
    entry.titleLength = quint32(foldedTitle.size());
    entry.descriptionLength = quint32(foldedDescription.size());
    entry.namesLength = quint32(foldedNames.size());
    const QStringView texts[] = { foldedTitle, foldedDescription, foldedNames };
    entry.wide = !std::ranges::all_of(texts, fitsLatin1);
    if (entry.wide) {
        entry.text = quint32(run.wide.size());
        run.wide.append(foldedTitle).append(QChar(u'\0')).append(foldedDescription).append(QChar(u'\0')).append(foldedNames);
    } else {
        entry.text = quint32(run.narrow.size());
        run.narrow.resize(run.narrow.size() + entry.recordLength());
        // Each text in Latin-1, the texts joined by NULs.
        char *into = run.narrow.data() + entry.text;
        for (std::size_t place = 0; place < std::size(texts); ++place) {
            if (place > 0) {
                *into++ = '\0';
            }
            into = std::ranges::transform(texts[place], into, [](QChar unit) { return char(unit.unicode()); }).out;
        }
    }
    entry.favorite = row.isFavorite;
    entry.viewed = row.lastViewedAt.has_value();
    entry.lastViewedAt = row.lastViewedAt.value_or(0);
    entry.rowId = row.rowId;
    row.ingredientNames = QString();
    entry.row = std::make_shared<const SearchRecipeRow>(std::move(row));
}

std::vector<quint32> SearchIndex::add(FoldedRun run)
{
    const auto narrowStart = quint32(m_narrow.size());
    const auto wideStart = quint32(m_wide.size());
    m_narrow.append(run.narrow);
    m_wide.append(run.wide);
    std::vector<quint32> placed;
    placed.reserve(run.entries.size());
    for (qsizetype place = 0; place < qsizetype(run.entries.size()); ++place) {
        quint32 slot = 0;
        if (m_freeSlots.empty()) {
            slot = quint32(m_entries.size());
            m_entries.emplace_back();
        } else {
            slot = m_freeSlots.back();
            m_freeSlots.pop_back();
        }
        Entry &entry = m_entries[slot];
        entry = std::move(run.entries[std::size_t(place)]);
        entry.text += entry.wide ? wideStart : narrowStart;
        entry.cookbook = cookbookNumber(entry.row->cookbookId);
        if (const auto trimmed = run.trimmedTitles.constFind(place); trimmed != run.trimmedTitles.cend()) {
            m_trimmedTitles.insert(slot, *trimmed);
        }
        placed.push_back(slot);
    }
    m_size += qsizetype(placed.size());
    return placed;
}

void SearchIndex::remove(quint32 slot)
{
    Entry &entry = m_entries[slot];
    (entry.wide ? m_wideGone : m_narrowGone) += entry.recordLength();
    m_trimmedTitles.remove(slot);
    entry = Entry();
    m_freeSlots.push_back(slot);
    --m_size;
}

quint32 SearchIndex::cookbookNumber(const QString &cookbookId)
{
    const auto found = m_cookbookNumbers.constFind(cookbookId);
    if (found != m_cookbookNumbers.cend()) {
        return *found;
    }
    const auto number = quint32(m_cookbookNumbers.size());
    m_cookbookNumbers.insert(cookbookId, number);
    return number;
}

void SearchIndex::apply(SearchRows rows)
{
    if (rows.whole) {
        *this = SearchIndex(std::move(rows));
        return;
    }
    const auto slotOf = [this](qint64 rowId) -> std::optional<quint32> {
        const auto found = std::ranges::lower_bound(m_byRowId, rowId, {}, &std::pair<qint64, quint32>::first);
        if (found == m_byRowId.end() || found->first != rowId) {
            return std::nullopt;
        }
        return found->second;
    };
    std::vector<quint32> going;
    for (const qint64 rowId : std::as_const(rows.goneRowIds)) {
        if (const std::optional<quint32> slot = slotOf(rowId)) {
            going.push_back(*slot);
        }
    }
    // A recipe of a new rowid, or of a new id under its rowid, may have been written over another row of
    // that id (INSERT OR REPLACE), whose going the update hook never reports.
    QSet<QString> arriving;
    for (const SearchRecipeRow &row : std::as_const(rows.recipes)) {
        const std::optional<quint32> slot = slotOf(row.rowId);
        if (slot) {
            going.push_back(*slot);
        }
        if (!slot || m_entries[*slot].row->id != row.id) {
            arriving.insert(row.id);
        }
    }
    if (!arriving.isEmpty()) {
        for (quint32 slot = 0; slot < quint32(m_entries.size()); ++slot) {
            if (m_entries[slot].row && arriving.contains(m_entries[slot].row->id)) {
                going.push_back(slot);
            }
        }
    }
    std::ranges::sort(going);
    going.erase(std::unique(going.begin(), going.end()), going.end());
    if (!going.empty()) {
        std::vector<bool> gone(m_entries.size());
        for (const quint32 slot : going) {
            gone[slot] = true;
        }
        std::erase_if(m_byRowId, [&gone](const std::pair<qint64, quint32> &entry) { return gone[entry.second]; });
        std::erase_if(m_byTitle, [&gone](quint32 slot) { return gone[slot]; });
        for (const quint32 slot : going) {
            remove(slot);
        }
    }

    FoldedRun run;
    for (SearchRecipeRow &row : rows.recipes) {
        fold(std::move(row), run);
    }
    const std::vector<quint32> added = add(std::move(run));
    // A few rows go into their places; many are sorted in with the others.
    const auto byTitle = [this](quint32 a, quint32 b) { return titleBefore(a, b); };
    if (added.size() <= fewRows) {
        for (const quint32 slot : added) {
            const std::pair<qint64, quint32> byRowId(m_entries[slot].rowId, slot);
            m_byRowId.insert(std::ranges::lower_bound(m_byRowId, byRowId), byRowId);
            m_byTitle.insert(std::ranges::upper_bound(m_byTitle, slot, byTitle), slot);
        }
    } else {
        for (const quint32 slot : added) {
            m_byRowId.emplace_back(m_entries[slot].rowId, slot);
            m_byTitle.push_back(slot);
        }
        std::ranges::sort(m_byRowId);
        std::ranges::sort(m_byTitle, byTitle);
    }
    rankTitles();
    compact();
}

qsizetype SearchIndex::size() const
{
    return m_size;
}

void SearchIndex::rankTitles()
{
    m_titleRank.resize(m_entries.size());
    for (quint32 place = 0; place < quint32(m_byTitle.size()); ++place) {
        m_titleRank[m_byTitle[place]] = place;
    }
}

void SearchIndex::compact()
{
    // Texts of gone rows stay where they were until they are half of their buffer.
    const auto rebuild = [this](bool wide) {
        QByteArray narrow;
        QString wideText;
        if (wide) {
            wideText.reserve(withRoom(m_wide.size() - m_wideGone));
        } else {
            narrow.reserve(withRoom(m_narrow.size() - m_narrowGone));
        }
        for (Entry &entry : m_entries) {
            if (!entry.row || entry.wide != wide) {
                continue;
            }
            if (wide) {
                const auto start = quint32(wideText.size());
                wideText.append(QStringView(m_wide).sliced(entry.text, entry.recordLength()));
                entry.text = start;
            } else {
                const auto start = quint32(narrow.size());
                narrow.append(QByteArrayView(m_narrow).sliced(entry.text, entry.recordLength()));
                entry.text = start;
            }
        }
        if (wide) {
            m_wide = std::move(wideText);
            m_wideGone = 0;
        } else {
            m_narrow = std::move(narrow);
            m_narrowGone = 0;
        }
    };
    if (m_narrowGone > 0 && m_narrowGone * 2 > m_narrow.size()) {
        rebuild(false);
    }
    if (m_wideGone > 0 && m_wideGone * 2 > m_wide.size()) {
        rebuild(true);
    }
}

SearchIndex::TextView SearchIndex::record(const Entry &entry) const
{
    if (entry.wide) {
        return { nullptr, m_wide.constData() + entry.text, entry.recordLength() };
    }
    return { m_narrow.constData() + entry.text, nullptr, entry.recordLength() };
}

SearchIndex::TextView SearchIndex::lowerTitle(const Entry &entry) const
{
    if (!entry.lowerTitle.isNull()) {
        return { nullptr, entry.lowerTitle.constData(), entry.lowerTitle.size() };
    }
    return record(entry).sliced(0, entry.titleLength);
}

SearchIndex::TextView SearchIndex::trimmedTitle(quint32 slot) const
{
    const auto trimmed = m_trimmedTitles.constFind(slot);
    if (trimmed != m_trimmedTitles.cend()) {
        return { nullptr, trimmed->constData(), trimmed->size() };
    }
    return record(m_entries[slot]).sliced(0, m_entries[slot].titleLength);
}

SearchIndex::TextView SearchIndex::names(const Entry &entry) const
{
    return record(entry).sliced(entry.namesStart(), entry.namesLength);
}

bool SearchIndex::titleBefore(quint32 a, quint32 b) const
{
    const int titles = lowerTitle(m_entries[a]).compare(lowerTitle(m_entries[b]));
    if (titles != 0) {
        return titles < 0;
    }
    return m_entries[a].row->id < m_entries[b].row->id;
}

bool SearchIndex::copies(quint32 a, quint32 b) const
{
    return trimmedTitle(a) == trimmedTitle(b) && names(m_entries[a]) == names(m_entries[b]);
}

SearchResultList SearchIndex::search(const QString &query, const QString &selectedCookbookId) const
{
    const QString text = searchText(query);
    if (text.isEmpty()) {
        return {};
    }
    const bool textHasNul = text.contains(QChar(u'\0'));
    // Only a text of Latin-1 can be in the narrow buffer.
    const std::optional<NarrowFinder> narrowFinder = fitsLatin1(text) ? std::optional<NarrowFinder>(std::in_place, text.toLatin1()) : std::nullopt;
    const auto selected = m_cookbookNumbers.value(selectedCookbookId, noCookbook);

    // Runs of slots are matched and sorted side by side on the pool, the searching thread taking runs
    // too, then merged.
    struct Run
    {
        quint32 begin = 0;
        quint32 end = 0;
        std::vector<Match> matches;
    };
    std::vector<Run> runs;
    for (quint32 begin = 0; begin < quint32(m_entries.size()); begin += matchRunLength) {
        runs.push_back({ .begin = begin, .end = std::min(begin + matchRunLength, quint32(m_entries.size())), .matches = {} });
    }
    QtConcurrent::blockingMap(runs, [&](Run &run) {
        // Room for every row of the run: the pages a search leaves unwritten are never touched, while
        // growing the list would move every match again each time.
        run.matches.reserve(run.end - run.begin);
        for (quint32 slot = run.begin; slot < run.end; ++slot) {
            const Entry &entry = m_entries[slot];
            if (!entry.row) {
                continue;
            }
            int score = 0;
            if (entry.wide) {
                const QStringView record(m_wide.constData() + entry.text, entry.recordLength());
                score = recordScore(entry.titleLength, entry.descriptionLength, record.size(), text.size(), textHasNul, [&](qsizetype from, qsizetype to) {
                    const qsizetype at = record.sliced(from, to - from).indexOf(text);
                    return at < 0 ? at : from + at;
                });
            } else if (narrowFinder) {
                const char *record = m_narrow.constData() + entry.text;
                score
                    = recordScore(entry.titleLength, entry.descriptionLength, entry.recordLength(), text.size(), textHasNul, [&](qsizetype from, qsizetype to) {
                          const qsizetype at = narrowFinder->find(record + from, record + to);
                          return at < 0 ? at : from + at;
                      });
            }
            if (score == 0) {
                continue;
            }
            const quint32 group = scoreTier(score) << 3 | quint32(entry.favorite) << 2 | quint32(entry.cookbook == selected) << 1 | quint32(entry.viewed);
            // The more recently viewed first and equal times in the order of rowids, as a read of the
            // whole library finds the rows; unviewed ones by title and id.
            run.matches.push_back({
                .order = 63 - group,
                .second = entry.viewed ? ~ordered(entry.lastViewedAt) : m_titleRank[slot],
                .third = entry.viewed ? ordered(entry.rowId) : 0,
                .slot = slot,
            });
        }
        std::sort(run.matches.begin(), run.matches.end());
    });
    std::vector<Match> matches;
    std::vector<std::size_t> runEnds;
    {
        std::size_t total = 0;
        for (const Run &run : runs) {
            total += run.matches.size();
        }
        matches.reserve(total);
    }
    for (const Run &run : runs) {
        matches.insert(matches.end(), run.matches.cbegin(), run.matches.cend());
        runEnds.push_back(matches.size());
    }
    runs.clear();
    mergeSortedRuns(matches, std::move(runEnds), std::less<>());

    // The results kept so far by their copy keys, in a table of open addressing at most half full: a
    // result is a copy of an earlier one of its key whose texts are the same, and a key that two
    // different texts share (which a hash of 64 bits all but never gives) takes a cell of its own for
    // each of them.
    std::size_t cells = 16;
    while (cells < matches.size() * 2) {
        cells *= 2;
    }
    constexpr quint32 emptyCell = std::numeric_limits<quint32>::max();
    std::vector<quint32> seen(cells, emptyCell);
    std::vector<std::shared_ptr<const SearchRecipeRow>> kept;
    kept.reserve(matches.size());
    for (const Match &match : matches) {
        const Entry &entry = m_entries[match.slot];
        std::size_t cell = std::size_t(entry.copyKey) & (cells - 1);
        bool copy = false;
        for (; seen[cell] != emptyCell; cell = (cell + 1) & (cells - 1)) {
            if (m_entries[seen[cell]].copyKey == entry.copyKey && copies(seen[cell], match.slot)) {
                copy = true;
                break;
            }
        }
        if (copy) {
            continue;
        }
        seen[cell] = match.slot;
        kept.push_back(entry.row);
    }
    return SearchResultList(std::move(kept));
}

void KeptSearchIndex::catchUp(Executor &executor)
{
    keep(m_feed.read(executor));
}

bool KeptSearchIndex::catchUpPart(Executor &executor)
{
    std::optional<SearchRows> rows = m_feed.readPart(executor, SearchRowFeed::pieceRows);
    if (rows) {
        keep(std::move(*rows));
    }
    return rows.has_value();
}

void KeptSearchIndex::keep(SearchRows rows)
{
    if (!rows.whole && rows.recipes.isEmpty() && rows.goneRowIds.isEmpty()) {
        return;
    }
    const QMutexLocker lock(&m_readsLock);
    if (rows.whole) {
        // What was read before is part of it.
        m_reads.clear();
    }
    m_reads.push_back(std::move(rows));
}

void KeptSearchIndex::takeInReads()
{
    {
        const QMutexLocker lock(&m_readsLock);
        if (m_reads.empty()) {
            return;
        }
    }
    // Only a writer takes the reads in, so they are taken in the order they were read.
    const QWriteLocker writing(&m_indexLock);
    std::vector<SearchRows> reads;
    {
        const QMutexLocker lock(&m_readsLock);
        reads.swap(m_reads);
    }
    for (SearchRows &rows : reads) {
        m_index.apply(std::move(rows));
    }
}

SearchResultList KeptSearchIndex::search(const QString &query, const QString &selectedCookbookId)
{
    takeInReads();
    const QReadLocker reading(&m_indexLock);
    return m_index.search(query, selectedCookbookId);
}

qsizetype KeptSearchIndex::size()
{
    takeInReads();
    const QReadLocker reading(&m_indexLock);
    return m_index.size();
}

} // namespace bw
