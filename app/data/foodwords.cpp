/*
 * Reduces food text and table keys to the same canonical words and scores the keys against the
 * text. Text is folded, split into tokens, and each token brought to one form by
 * canonicalFoodWord. FoodWordSet and FoodKeyMatcher pass their own words through that function as
 * well, so everything after it is plain equality. The matcher numbers its words and buckets its
 * keys by first word in the constructor; a query then scores only the keys in the buckets of its
 * own words. Head word and token positions must come from the same token list, since scoring
 * compares them by index.
 */
#include "app/data/foodwords.h"

#include "app/data/generated/foodtables.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>

#include <algorithm>

namespace bw::food {

namespace {

// Where two rows share a word, the later one wins. Words are stored as written in the table, so a
// row is found only if its word has the form the caller looks up.
QHash<QString, QString> wordTable(std::span<const foodtables::WordText> rows)
{
    QHash<QString, QString> table;
    table.reserve(qsizetype(rows.size()));
    for (const auto &row : rows) {
        table.insert(tableText(row.word), tableText(row.text));
    }
    return table;
}

const QHash<char16_t, QString> &foodTextFold()
{
    static const QHash<char16_t, QString> fold = [] {
        QHash<char16_t, QString> table;
        for (const auto &row : foodtables::foodTextFold) {
            // Lookup goes by single UTF-16 units, so a row's word must be exactly one; its
            // replacement may be longer, as "ss" for "ß".
            Q_ASSERT(row.word.size() == 1);
            table.insert(row.word.front(), tableText(row.text));
        }
        return table;
    }();
    return fold;
}

const FoodWordSet &portionNouns()
{
    static const FoodWordSet words(foodtables::portionNouns);
    return words;
}

const FoodWordSet &fillerWords()
{
    static const FoodWordSet words(foodtables::fillerWords);
    return words;
}

bool endsWithAny(const QString &word, std::initializer_list<QStringView> endings)
{
    return std::any_of(endings.begin(), endings.end(), [&](QStringView ending) { return word.endsWith(ending); });
}

bool hasDigit(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The singular of a word of at least four letters without digits.
QString stemmed(QString word)
{
    // These plurals add "es" to the singular: "tomatoes" gives "tomato", "radishes" "radish".
    // Others lose just the "s" below, so "cheeses" gives "cheese".
    if (endsWithAny(word, { u"oes", u"sses", u"ches", u"shes", u"xes" }) || word.endsWith(u"zes")) {
        word.chop(2);
    } else if (word.endsWith(u's') && !endsWithAny(word, { u"ss", u"us", u"is" })) {
        word.chop(1);
    }
    // Finishes "cherries", by now "cherrie", as "cherry". It also turns the singular "cookie" into
    // "cooky", the same form "cookies" gets, so the two still meet. "pies" is down to three
    // letters here and stays "pie", which as a short word is never stemmed either.
    if (word.size() >= 4 && word.endsWith(u"ie")) {
        word.chop(2);
        word.append(u'y');
    }
    return word;
}

} // namespace

QString foldFoodText(QStringView text)
{
    // Lower-casing comes first, so the fold table is asked only about lower-case letters.
    const QString lower = text.toString().toLower();
    const auto &fold = foodTextFold();
    QString folded;
    folded.reserve(lower.size());
    for (const QChar c : lower) {
        if (c.unicode() >= 0x80) {
            const auto found = fold.constFind(c.unicode());
            if (found != fold.constEnd()) {
                folded.append(*found);
                continue;
            }
        }
        folded.append(c);
    }
    return folded;
}

QString canonicalFoodWord(const QString &word)
{
    static const QHash<QString, QString> irregular = wordTable(foodtables::irregularPlurals);
    static const QHash<QString, QString> aliases = wordTable(foodtables::aliasWords);
    // An irregular word is returned at once, without stemming or alias, so its row must already
    // give the final form.
    if (const auto found = irregular.constFind(word); found != irregular.constEnd()) {
        return *found;
    }
    const QString stem = word.size() >= 4 && !hasDigit(word) ? stemmed(word) : word;
    // Aliases are looked up by the stem: "aubergines" first becomes "aubergine", then "eggplant".
    // An alias row whose word is not in stemmed form is not reached from its plural.
    return aliases.value(stem, stem);
}

QStringList foodTokens(QStringView text)
{
    static const EcmaRegExp apostrophes(u"['’`]");
    static const EcmaRegExp separators(u"[^a-z0-9%]+");
    // Apostrophes go before the split, so "cook's" becomes "cooks" and then "cook" rather than
    // "cook" and a stray "s". Letters that folding leaves outside a-z act as separators.
    const QString spaced = separators.replaceAll(apostrophes.replaceAll(foldFoodText(text), QString()), QStringLiteral(" "));
    QStringList tokens = spaced.split(u' ', Qt::SkipEmptyParts);
    for (QString &token : tokens) {
        token = canonicalFoodWord(token);
    }
    return tokens;
}

QStringList foodNamePhrases(const QString &name)
{
    static const EcmaRegExp brackets(u"\\([^)]*\\)");
    // The white space in front is required, so a name that starts with "optional" is not emptied,
    // and the word boundary keeps "milk fortified" from being cut at "for".
    static const EcmaRegExp qualifier(u"\\s+(for|to taste|as needed|plus more|if desired|optional)\\b.*$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp alternatives(u"\\s+or\\s+", EcmaFlag::IgnoreCase);
    static const EcmaRegExp blanks(u"\\s+");

    const QString t1 = brackets.replaceAll(name, QStringLiteral(" "));
    const qsizetype comma = t1.indexOf(u',');
    const QString t2 = comma < 0 ? t1 : t1.left(comma);
    const QString t3 = qualifier.replace(t2, QString());

    QStringList phrases;
    const auto add = [&phrases](const QString &phrase) {
        if (!phrase.isEmpty() && !phrases.contains(phrase)) {
            phrases.append(phrase);
        }
    };
    const QStringList parts = alternatives.split(t3);
    if (parts.size() >= 2) {
        QString first = parts[0].trimmed();
        const QStringList secondWords = blanks.split(parts[1].trimmed());
        if (secondWords.size() >= 2) {
            const QString &last = secondWords.last();
            // The shared word is added only if the first alternative lacks it in canonical form:
            // "red onions or white onion" keeps "red onions". A one-word second alternative shares
            // nothing, so "butter or margarine" gives "butter".
            if (!foodTokens(first).contains(canonicalFoodWord(last.toLower()))) {
                first += u' ' + last;
            }
        }
        add(first);
    }
    add(t3.trimmed());
    add(t1.trimmed());
    add(name.trimmed());
    return phrases;
}

// Scans from the end because the food word usually closes the phrase. A token counts as a number
// by its first character alone, so "2%" is skipped too.
qsizetype foodHeadIndex(const QStringList &tokens)
{
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        const QString &token = tokens[i];
        const bool number = !token.isEmpty() && token.front() >= u'0' && token.front() <= u'9';
        if (!number && !isPortionNoun(token) && !isFillerWord(token)) {
            return i;
        }
    }
    return tokens.size() - 1;
}

bool hasToken(const QStringList &tokens, QStringView word)
{
    return std::any_of(tokens.begin(), tokens.end(), [word](const QString &token) { return token == word; });
}

bool hasAnyToken(const QStringList &tokens, std::initializer_list<QStringView> words)
{
    return std::any_of(words.begin(), words.end(), [&tokens](QStringView word) { return hasToken(tokens, word); });
}

// QChar and char16_t have the same 16-bit layout. The constructor copies the characters, so the
// result does not depend on the view, which needs no terminator.
QString tableText(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

bool isPortionNoun(QStringView word)
{
    return portionNouns().contains(word);
}

bool isFillerWord(QStringView word)
{
    return fillerWords().contains(word);
}

FoodWordSet::FoodWordSet(std::span<const std::u16string_view> words)
{
    m_words.reserve(qsizetype(words.size()));
    for (const auto word : words) {
        m_words.insert(canonicalFoodWord(tableText(word)));
    }
}

// The word is compared as given, so callers must pass it in canonical form.
bool FoodWordSet::contains(QStringView word) const
{
    return m_words.contains(word.toString());
}

bool FoodWordSet::meets(const QStringList &tokens) const
{
    return std::any_of(tokens.begin(), tokens.end(), [this](const QString &token) { return m_words.contains(token); });
}

FoodKeyMatcher::FoodKeyMatcher(const QStringList &keys, const QSet<QString> &weakKeys)
{
    m_entries.reserve(size_t(keys.size()));
    for (const QString &key : keys) {
        // Weakness is decided by the key's text as written in the table, not by its tokens.
        Entry entry { key, foodTokens(key), {}, weakKeys.contains(key) };
        for (const QString &token : std::as_const(entry.tokens)) {
            const auto id = m_tokenIds.constFind(token);
            if (id != m_tokenIds.constEnd()) {
                entry.ids.push_back(*id);
            } else {
                // Ids run from 0 without gaps, which lets them index m_byFirstToken directly.
                const int next = int(m_tokenIds.size());
                m_tokenIds.insert(token, next);
                entry.ids.push_back(next);
            }
        }
        m_entries.push_back(std::move(entry));
    }
    m_byFirstToken.resize(size_t(m_tokenIds.size()));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // A key without tokens gets no bucket and so never matches, but it keeps its place in
        // m_entries: entry numbers must equal table rows, because FoodKeyIndex finds its values by
        // them.
        if (!m_entries[i].ids.empty()) {
            m_byFirstToken[size_t(m_entries[i].ids.front())].push_back(qsizetype(i));
        }
    }
}

std::vector<int> FoodKeyMatcher::idsOf(const QStringList &tokens) const
{
    std::vector<int> ids;
    ids.reserve(size_t(tokens.size()));
    for (const QString &token : tokens) {
        // An unknown word still takes a place as -1, so positions agree with the head index and a
        // key cannot match across it as if it were contiguous.
        ids.push_back(m_tokenIds.value(token, -1));
    }
    return ids;
}

template<typename Visit>
void FoodKeyMatcher::forEachCandidate(const std::vector<int> &query, Visit &&visit) const
{
    // Both rules need the key's first word among the tokens, so only those keys are scored.
    std::vector<qsizetype> candidates;
    std::vector<int> seen;
    for (const int id : query) {
        // The sign test keeps -1 from being used as an index. Skipping repeated words means each
        // key is visited once, as it sits in one bucket only.
        if (id < 0 || std::find(seen.begin(), seen.end(), id) != seen.end()) {
            continue;
        }
        seen.push_back(id);
        const auto &entries = m_byFirstToken[size_t(id)];
        candidates.insert(candidates.end(), entries.begin(), entries.end());
    }
    // Buckets are joined in query order; sorting restores the table order that ties in matches()
    // and best() rely on.
    std::sort(candidates.begin(), candidates.end());
    for (const qsizetype entry : candidates) {
        visit(entry);
    }
}

// Expects a key with at least one token and a head inside the query. For "red onion slice" with
// head "onion", the key "onion" scores 10 + 5 + 0.005 = 15.005 and "red onion" 20 + 5 + 0.009 =
// 25.009.
std::optional<double> FoodKeyMatcher::scoreOf(const Entry &entry, const std::vector<int> &query, qsizetype head) const
{
    const auto &key = entry.ids;
    const size_t length = key.size();
    const size_t count = query.size();
    bool contiguous = false;
    bool endsAtHead = false;
    // The bound is written as a sum because count - length would wrap around for a key longer than
    // the query. A match away from the head does not end the search, since the same words may
    // occur again at the head.
    for (size_t start = 0; start + length <= count; ++start) {
        if (std::equal(key.begin(), key.end(), query.begin() + qsizetype(start))) {
            contiguous = true;
            if (qsizetype(start + length) - 1 == head) {
                endsAtHead = true;
                break;
            }
        }
    }
    double score = 0;
    if (contiguous) {
        score = 10.0 * double(length) + (endsAtHead && !entry.weak ? 5.0 : 0.0);
    } else {
        if (length < 2) {
            return std::nullopt;
        }
        // Taking the earliest place for each key word is enough to find an in-order match if there
        // is one.
        size_t next = 0;
        for (size_t i = 0; i < count && next < length; ++i) {
            if (query[i] == key[next]) {
                ++next;
            }
        }
        if (next < length) {
            return std::nullopt;
        }
        // The head bonus compares words, not the position matched. With it a two-word key scores
        // just over 18 and beats a one-word key at the head, just over 15; without it, just over
        // 14, it loses.
        score = 7.0 * double(length) + (key.back() == query[size_t(head)] && !entry.weak ? 4.0 : 0.0);
    }
    if (entry.weak) {
        score -= 3.0;
    }
    // The rest of the score is a whole number, so for keys under 1000 characters the length only
    // decides ties.
    return score + 0.001 * double(entry.key.size());
}

std::vector<FoodKeyMatcher::Scored> FoodKeyMatcher::matches(const QStringList &tokens) const
{
    std::vector<Scored> result;
    if (tokens.isEmpty()) {
        return result;
    }
    const qsizetype head = foodHeadIndex(tokens);
    const std::vector<int> query = idsOf(tokens);
    forEachCandidate(query, [&](qsizetype entry) {
        if (const auto score = scoreOf(m_entries[size_t(entry)], query, head)) {
            result.push_back({ entry, *score });
        }
    });
    // The sort must be stable, or keys with equal scores would lose their table order.
    std::stable_sort(result.begin(), result.end(), [](const Scored &a, const Scored &b) { return a.score > b.score; });
    return result;
}

std::optional<FoodKeyMatcher::Scored> FoodKeyMatcher::best(const QStringList &tokens) const
{
    std::optional<Scored> best;
    if (tokens.isEmpty()) {
        return best;
    }
    const qsizetype head = foodHeadIndex(tokens);
    const std::vector<int> query = idsOf(tokens);
    forEachCandidate(query, [&](qsizetype entry) {
        const auto score = scoreOf(m_entries[size_t(entry)], query, head);
        // The strict comparison keeps the earlier key on a tie, which makes the result the same as
        // the first of matches().
        if (score && (!best || *score > best->score)) {
            best = Scored { entry, *score };
        }
    });
    return best;
}

} // namespace bw::food
