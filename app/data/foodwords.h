#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The words of food text as the food tables compare them: ingredient text ("2 large Roma tomatoes,
// diced") and table keys ("roma tomato") pass through the same folding, singular forms and tokens, so
// a key always meets the text in one form. Everything here is a pure function or an index that never
// changes once built, safe to use from any thread.
namespace bw::food {

// The text in lower case (full Unicode mappings) with the accents of Latin letters folded: "Crème
// Fraîche" gives "creme fraiche", "ß" "ss", "ø" "o". Other letters stay.
[[nodiscard]] QString foldFoodText(QStringView text);

// The one form of a lower-case food word: singular ("tomatoes" tomato, "cherries" cherry) and the
// agreed spelling ("aubergine" eggplant, "chillies" chili). Short words and words with digits keep
// their letters but for the irregular and alias rows.
[[nodiscard]] QString canonicalFoodWord(const QString &word);

// The canonical words of a text, in order: folded, apostrophes dropped, split at everything but a-z,
// 0-9 and "%" ("cook's 1/2-cup" gives cook, 1, 2, cup).
[[nodiscard]] QStringList foodTokens(QStringView text);

// The food phrases an ingredient name may stand for, most specific first: without brackets, before
// the first comma, without a trailing "to taste" or the like, the first of "or" alternatives with the
// shared last word ("chicken or vegetable stock" gives "chicken stock"), then the longer forms up to
// the name itself. One to four distinct phrases; empty for a blank name.
[[nodiscard]] QStringList foodNamePhrases(const QString &name);

// The index of the food word that a token list is about: the last token that is no portion noun,
// filler or number ("onion slice" onion); the last token when every one is such a word; -1 when empty.
[[nodiscard]] qsizetype foodHeadIndex(const QStringList &tokens);

// Whether a canonical word is one of the portion nouns (slice, clove, can, ...) or fillers (of, a, ...).
[[nodiscard]] bool isPortionNoun(QStringView word);
[[nodiscard]] bool isFillerWord(QStringView word);

// Whether the tokens hold the word, or any of the words.
[[nodiscard]] bool hasToken(const QStringList &tokens, QStringView word);
[[nodiscard]] bool hasAnyToken(const QStringList &tokens, std::initializer_list<QStringView> words);

// A text of the generated tables as a QString.
[[nodiscard]] QString tableText(std::u16string_view text);

// A set of canonical words made once from a generated list (each word through canonicalFoodWord).
class FoodWordSet
{
public:
    explicit FoodWordSet(std::span<const std::u16string_view> words);
    [[nodiscard]] bool contains(QStringView word) const;
    // Whether any of the tokens is in the set.
    [[nodiscard]] bool meets(const QStringList &tokens) const;

private:
    QSet<QString> m_words;
};

// The key matching of FoodKeyIndex without the values: scores keys in table order.
class FoodKeyMatcher
{
public:
    struct Scored
    {
        qsizetype entry;
        double score;
    };

    FoodKeyMatcher(const QStringList &keys, const QSet<QString> &weakKeys);

    // Every key that matches, best first; equal scores keep the table order.
    [[nodiscard]] std::vector<Scored> matches(const QStringList &tokens) const;
    // The first of matches(), found without sorting.
    [[nodiscard]] std::optional<Scored> best(const QStringList &tokens) const;

    [[nodiscard]] qsizetype size() const
    {
        return qsizetype(m_entries.size());
    }
    [[nodiscard]] const QString &key(qsizetype entry) const
    {
        return m_entries[size_t(entry)].key;
    }
    [[nodiscard]] const QStringList &tokens(qsizetype entry) const
    {
        return m_entries[size_t(entry)].tokens;
    }

private:
    struct Entry
    {
        QString key;
        QStringList tokens;
        std::vector<int> ids;
        bool weak = false;
    };

    // The candidates whose first token is among the query's, in table order; -1 marks a query token
    // that no key holds.
    template<typename Visit>
    void forEachCandidate(const std::vector<int> &query, Visit &&visit) const;
    [[nodiscard]] std::vector<int> idsOf(const QStringList &tokens) const;
    [[nodiscard]] std::optional<double> scoreOf(const Entry &entry, const std::vector<int> &query, qsizetype head) const;

    std::vector<Entry> m_entries;
    QHash<QString, int> m_tokenIds;
    // token id -> the entries whose first token it is, ascending.
    std::vector<std::vector<qsizetype>> m_byFirstToken;
};

template<typename V>
struct FoodKeyMatch
{
    QString key;
    QStringList tokens;
    V value;
    double score = 0;
};

// A table of food keys (lower-case English food names, in table order) with a value each, matched
// against the tokens of ingredient text. A key matches as a contiguous run of the tokens (10 a word,
// 5 more when it ends at the head word) or, from two words on, in order with gaps (7 a word, 4 more
// when its last word is the head); a weak key ("pepper") gets no head bonus and loses 3; a longer key
// text wins a tie by 0.001 a character. Each key's tokens are made once, when the index is built.
template<typename V>
class FoodKeyIndex
{
public:
    using Table = QList<std::pair<QString, V>>;

    explicit FoodKeyIndex(const Table &table, const QSet<QString> &weakKeys = {}) : m_matcher(keysOf(table), weakKeys)
    {
        m_values.reserve(table.size());
        for (const auto &[key, value] : table) {
            m_values.push_back(value);
        }
    }

    [[nodiscard]] QList<FoodKeyMatch<V>> matches(const QStringList &tokens) const
    {
        QList<FoodKeyMatch<V>> result;
        for (const auto &scored : m_matcher.matches(tokens)) {
            result.append(matchOf(scored));
        }
        return result;
    }

    [[nodiscard]] std::optional<FoodKeyMatch<V>> best(const QStringList &tokens) const
    {
        const auto scored = m_matcher.best(tokens);
        if (!scored) {
            return std::nullopt;
        }
        return matchOf(*scored);
    }

private:
    static QStringList keysOf(const Table &table)
    {
        QStringList keys;
        keys.reserve(table.size());
        for (const auto &row : table) {
            keys.append(row.first);
        }
        return keys;
    }

    FoodKeyMatch<V> matchOf(const FoodKeyMatcher::Scored &scored) const
    {
        return { m_matcher.key(scored.entry), m_matcher.tokens(scored.entry), m_values[size_t(scored.entry)], scored.score };
    }

    FoodKeyMatcher m_matcher;
    std::vector<V> m_values;
};

} // namespace bw::food
