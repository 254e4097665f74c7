#include "app/services/pantry/ingredientkey.h"

#include "app/data/foodsynonyms.h"
#include "app/services/pantry/pantrywords.h"
#include "app/services/pantry/wordset.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::pantry {

namespace {

// The tables as sets and maps over the constant texts themselves, built once on first use; a token is
// looked up as a view, without a copy.
template<size_t N>
QHash<QStringView, QStringView> mapOf(const words::WordMapping (&mappings)[N])
{
    QHash<QStringView, QStringView> map;
    map.reserve(qsizetype(N));
    for (const words::WordMapping &mapping : mappings) {
        map.insert(mapping.from, mapping.to);
    }
    return map;
}

const QSet<QStringView> &stopWords()
{
    static const QSet<QStringView> set = wordSet(words::stopWords);
    return set;
}

const QSet<QStringView> &invariantWords()
{
    static const QSet<QStringView> set = wordSet(words::invariantWords);
    return set;
}

const QHash<QStringView, QStringView> &irregularSingulars()
{
    static const QHash<QStringView, QStringView> map = mapOf(words::irregularSingulars);
    return map;
}

const QHash<QStringView, QStringView> &foreignWords()
{
    static const QHash<QStringView, QStringView> map = mapOf(words::foreignWords);
    return map;
}

const QHash<QStringView, QStringView> &cjkFoods()
{
    static const QHash<QStringView, QStringView> map = mapOf(words::cjkFoods);
    return map;
}

// The patterns, each compiled once and shared by every thread (EcmaRegExp matches from any number at
// once). They see text that is already in lower case with accents folded; \b is ASCII's word boundary,
// and the patterns in Unicode mode take \p{L} for a letter.

// A line or its notes says the food is optional, a garnish or for serving.
const EcmaRegExp &optionalPattern()
{
    static const EcmaRegExp pattern(u"\\boptional\\b"
                                    u"|if desired"
                                    u"|(?:for|to) (?:garnish|serve|serving|decorate|decoration|dust|dusting|sprinkle|sprinkling)\\b"
                                    u"|\\bgarnish(?:es|ing)?\\b"
                                    u"|zum (?:garnieren|dekorieren|verzieren|servieren)\\b"
                                    u"|zur (?:dekoration|deko)"
                                    u"|\\bgarnitur\\b"
                                    u"|para (?:decorar|adornar|enfeitar|servir)"
                                    u"|\\bopciona(?:l|les|is)\\b"
                                    u"|pour (?:decorer|la decoration|servir)"
                                    u"|\\bfacultati(?:f|fs|ve|ves)\\b"
                                    u"|\\boptionnel(?:le)?s?\\b"
                                    u"|per (?:guarnire|decorare|servire)"
                                    u"|\\bfacoltativ[oaie]\\b"
                                    u"|\\bopzional[ei]\\b"
                                    u"|om te (?:garneren|versieren|serveren)"
                                    u"|ter (?:garnering|decoratie)"
                                    u"|\\boptioneel\\b"
                                    u"|do (?:dekoracji|dekorowania|przybrania|podania)"
                                    u"|\\bopcjonaln(?:ie|e|y|a)\\b"
                                    u"|для (?:украшения|декора|подачи)|по желанию|опционально"
                                    u"|飾り(?!切)|あしらい|장식용|고명|\\(선택\\)|선택\\s*사항|선택\\s*재료"
                                    u"|装饰|裝飾|点缀|點綴|盘饰|盤飾|可选|可選");
    return pattern;
}

// "salt, plus more for serving" is needed all the same.
const EcmaRegExp &alsoNeededPattern()
{
    static const EcmaRegExp pattern(u"\\b(?:plus|more|additional)\\b");
    return pattern;
}

// A whole word in the Unicode sense: no letter of any script right before or after it.
QString unicodeWord(QStringView alternatives)
{
    return u"(?<!\\p{L})(?:"_s + alternatives + u")(?!\\p{L})";
}

const EcmaRegExp &optionalSectionPattern()
{
    static const EcmaRegExp pattern(
        QString(unicodeWord(u"decorat(?:ion|ions|ing)") + u"|serving suggestions?|serve with|" + unicodeWord(u"dekoration|deko|verzierung|garnieren")
            + u"|nach belieben|zum anrichten|" + unicodeWord(u"decoracion|adorno|adornos|decoracao|enfeite|enfeites|decoration|decor")
            + u"|au moment de servir|" + unicodeWord(u"(?:guarnizion|decorazion)[ei]") + u"|"
            + unicodeWord(u"garnering|decoratie|versiering|serveren|dekoracja|przybranie")
            + u"|(?<!\\p{L})(?:украшени|декор)"
              u"|при подаче|お好みで|オプション|장식|선택|기호에\\s*따라|서빙용"),
        EcmaFlag::Unicode);
    return pattern;
}

// Between alternatives: the word "or", or a slash between two letters ("butter/margarine").
const EcmaRegExp &alternativeSplit()
{
    static const EcmaRegExp pattern(QString(unicodeWord(u"or") + u"|(?<=\\p{L})\\s*/\\s*(?=\\p{L})"), EcmaFlag::Unicode);
    return pattern;
}

// Between the parts of one alternative: "and" in the languages of the program, "&" or "+".
const EcmaRegExp &partSplit()
{
    static const EcmaRegExp pattern(QString(unicodeWord(u"and|und|y|e|et|i|и|plus") + u"|&|\\+"), EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &nonLetter()
{
    static const EcmaRegExp pattern(u"\\P{L}+", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &cjkChar()
{
    static const EcmaRegExp pattern(u"[\\u3040-\\u30FF\\u3400-\\u9FFF\\uAC00-\\uD7AF]");
    return pattern;
}

// Quantity words and amounts with their units or counters in Chinese, Japanese and Korean lines.
const EcmaRegExp &cjkUnits()
{
    static const EcmaRegExp pattern(u"適量|适量|少许|少許|少量|少々|若干|一些|一点|一點|一撮|適宜|お好みで|ひとつまみ|大さじ|小さじ|カップ"
                                    u"|茶匙|汤匙|湯匙|大匙|小匙|약간|조금|적당량|적당히|큰술|작은술|티스푼|테이블스푼|한꼬집|꼬집"
                                    u"|\\d+(?:[./]\\d+)?\\s*(?:kg|g|ml|cc|l|个|個|只|片|根|瓣|块|塊|杯|碗|勺|克|斤|两|兩|颗|顆|条|條|张|張"
                                    u"|包|罐|盒|袋|份|本|枚|切れ|かけ|束|缶|合|개|컵|줌|톨|쪽|장|대)"
                                    u"|(?:个|個|片|根|本|枚|개|컵)\\s*\\d+",
        EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &cjkSpace()
{
    static const EcmaRegExp pattern(u"[\\s\\p{P}\\p{Nd}]+", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &cjkSaltAndPepper()
{
    static const EcmaRegExp pattern(u"塩こしょう|塩コショウ|塩胡椒|盐和胡椒|鹽和胡椒|소금과\\s*후추");
    return pattern;
}

struct PhraseReplacement
{
    EcmaRegExp pattern;
    QString replacement;
};

// Spoon measures that the stop words cannot take word by word, and the foreign pepper and
// salt-and-pepper phrases. The blanks around an optional "." are written as one run, or two with the
// "." between, which reads the same texts: as two runs side by side, a "c" before 200,000 blanks took
// PCRE2 20 seconds, trying every way to split them.
const QList<PhraseReplacement> &foreignPhrases()
{
    static const QList<PhraseReplacement> replacements = {
        { EcmaRegExp(u"\\b(?:cuilleres?|c)\\s*(?:\\.\\s*)?a\\s+(?:soupe|cafe|the)\\b"), u" "_s },
        { EcmaRegExp(u"\\bcolheres?\\s+(?:de\\s+)?(?:sopa|cha|cafe|sobremesa)\\b"), u" "_s },
        { EcmaRegExp(u"\\bpimenta[\\s-]+do[\\s-]+reino\\b"), u" black pepper "_s },
        { EcmaRegExp(u"\\bzout\\s+en\\s+peper\\b"), u" zout and peper "_s },
    };
    return replacements;
}

bool isOptionalText(const QString &folded)
{
    return optionalPattern().test(folded) && !alsoNeededPattern().test(folded);
}

// Every span from "(" to the next ")" or from "[" to the next "]" (no nesting).
const EcmaRegExp &bracketed()
{
    static const EcmaRegExp pattern(u"\\([^)]*\\)|\\[[^\\]]*\\]");
    return pattern;
}

// The first "," or ";": the notes after it are no food.
const EcmaRegExp &noteStart()
{
    static const EcmaRegExp pattern(u"[,;]");
    return pattern;
}

// The text before its first "," or ";", unless that stands first.
QString beforeNotes(const QString &text)
{
    const QRegularExpressionMatch note = noteStart().match(text);
    return note.hasMatch() && note.capturedStart() > 0 ? text.first(note.capturedStart()) : text;
}

QString withJoinedCompounds(QString text)
{
    for (const words::WordMapping &compound : words::joinedCompounds) {
        if (text.contains(compound.from)) {
            text.replace(compound.from.toString(), compound.to.toString());
        }
    }
    return text;
}

// replaceAll, without making a new text where nothing matches, which is nearly every line.
template<typename Replacement>
QString replacedAll(const EcmaRegExp &pattern, const QString &text, const Replacement &replacement)
{
    return pattern.test(text) ? pattern.replaceAll(text, replacement) : text;
}

// The foreign phrases replaced, and every written-together salt and pepper split into its two foods.
QString foreignPrepass(QString text)
{
    for (const PhraseReplacement &phrase : foreignPhrases()) {
        text = replacedAll(phrase.pattern, text, phrase.replacement);
    }
    return replacedAll(cjkSaltAndPepper(), text, [](const QRegularExpressionMatch &match) {
        const QStringView found = match.capturedView();
        if (found.startsWith(u"소금")) {
            return u"소금 and 후추"_s;
        }
        if (found.startsWith(u'盐') || found.startsWith(u'鹽')) {
            return QString(found.first(1) + u" and 胡椒");
        }
        return u"塩 and こしょう"_s;
    });
}

// The text up to the splitting into alternatives and parts: brackets, notes, compounds, foreign
// phrases and synonyms.
QString normalizedFoodText(const QString &folded)
{
    return canonicalizeFoodText(foreignPrepass(withJoinedCompounds(beforeNotes(replacedAll(bracketed(), folded, u" "_s)))));
}

// One part's phrase and its words as written.
struct PartPhrase
{
    FoodPhrase phrase;
    QString written;
};

std::optional<PartPhrase> cjkPhraseOf(const QString &part)
{
    const QString remaining = cjkSpace().replaceAll(cjkUnits().replaceAll(part, u" "_s), QString());
    if (remaining.isEmpty()) {
        return std::nullopt;
    }
    QString written = part.trimmed();
    const auto food = cjkFoods().constFind(remaining);
    if (food != cjkFoods().cend()) {
        return PartPhrase { FoodPhrase(food->toString().split(u' '), false), std::move(written) };
    }
    return PartPhrase { FoodPhrase({ remaining }, true), std::move(written) };
}

QString normalFormOf(const QString &token, bool afterWords)
{
    if (afterWords && token == u"sale") {
        // Italian "sale" after a food is "salted" (a stop word), where a leading one is salt.
        return u"salted"_s;
    }
    if (const auto english = foreignWords().constFind(token); english != foreignWords().cend()) {
        return english->toString();
    }
    return singularize(token);
}

std::optional<PartPhrase> phraseOf(const QString &part)
{
    if (cjkChar().test(part)) {
        return cjkPhraseOf(part);
    }
    QStringList words;
    QStringList written;
    const QSet<QStringView> &stop = stopWords();
    for (const QString &token : nonLetter().split(part)) {
        if (token.size() < 2) {
            continue;
        }
        QString normal = normalFormOf(token, !words.isEmpty());
        if (stop.contains(normal) || stop.contains(token)) {
            continue;
        }
        words.append(std::move(normal));
        written.append(token);
    }
    if (words.isEmpty()) {
        return std::nullopt;
    }
    // "pepper black", as German and Romance lines put it, is black pepper.
    if (const qsizetype pepper = words.indexOf(u"pepper"_s); pepper >= 0 && pepper + 1 < words.size() && words.at(pepper + 1) == u"black") {
        words.removeAt(pepper);
        words.append(u"pepper"_s);
    }
    FoodPhrase phrase(words, false);
    QString writtenWords = written.join(u' ');
    // Most foods are written as their phrase reads: the two share one text.
    if (writtenWords == phrase.key()) {
        writtenWords = phrase.key();
    }
    return PartPhrase { std::move(phrase), std::move(writtenWords) };
}

} // namespace

FoodPhrase::FoodPhrase(const QStringList &words, bool isCjkText) : m_key(words.join(u' ')), m_isCjkText(isCjkText)
{
}

QStringList FoodPhrase::words() const
{
    return m_isCjkText ? QStringList { m_key } : m_key.split(u' ');
}

QString IngredientKey::displayOf(QStringView phraseKey) const
{
    for (const PhraseDisplay &display : displayByPhrase) {
        if (display.key == phraseKey) {
            return display.words;
        }
    }
    return QString();
}

QString IngredientKey::signature() const
{
    QString signature;
    for (const QList<FoodPhrase> &alternative : alternatives) {
        if (!signature.isEmpty()) {
            signature += u'|';
        }
        for (qsizetype part = 0; part < alternative.size(); ++part) {
            if (part > 0) {
                signature += u'+';
            }
            signature += alternative.at(part).key();
        }
    }
    return signature;
}

IngredientKey ingredientKeyFor(const QString &line, const QString &notes)
{
    const QString folded = foldAccents(line);
    IngredientKey key;
    key.isOptional = isOptionalText(folded) || (!notes.isEmpty() && isOptionalText(foldAccents(notes)));

    std::optional<QString> displayCandidate;
    for (const QString &alternativeText : alternativeSplit().split(normalizedFoodText(folded))) {
        QList<FoodPhrase> alternative;
        for (const QString &partText : partSplit().split(alternativeText)) {
            std::optional<PartPhrase> part = phraseOf(partText);
            if (!part) {
                continue;
            }
            if (!displayCandidate) {
                displayCandidate = part->written;
            }
            const bool displayed = std::any_of(
                key.displayByPhrase.cbegin(), key.displayByPhrase.cend(), [&part](const PhraseDisplay &display) { return display.key == part->phrase.key(); });
            if (!displayed) {
                key.displayByPhrase.append({ part->phrase.key(), part->phrase.isCjkText() ? part->phrase.key() : part->written });
            }
            if (!alternative.contains(part->phrase)) {
                alternative.append(std::move(part->phrase));
            }
        }
        if (!alternative.isEmpty()) {
            alternative.squeeze();
            key.alternatives.append(std::move(alternative));
        }
    }
    // Keys are kept by the hundred thousand: no spare room in their lists.
    key.alternatives.squeeze();
    key.displayByPhrase.squeeze();
    key.displayName = displayCandidate && !displayCandidate->isEmpty() ? *displayCandidate : line.trimmed().toLower();
    return key;
}

std::optional<FoodPhrase> pantryPhraseFor(const QString &name)
{
    std::optional<PartPhrase> part = phraseOf(normalizedFoodText(foldAccents(name)));
    if (!part) {
        return std::nullopt;
    }
    return std::move(part->phrase);
}

QString singularize(const QString &word)
{
    if (const auto irregular = irregularSingulars().constFind(word); irregular != irregularSingulars().cend()) {
        return irregular->toString();
    }
    if (word.size() <= 3 || invariantWords().contains(word)) {
        return word;
    }
    if (word.endsWith(u"ies") && word.size() > 4) {
        return word.chopped(3) + u'y';
    }
    for (QStringView ending : { u"oes", u"sses", u"shes", u"ches", u"xes", u"zes" }) {
        if (word.endsWith(ending)) {
            return word.chopped(2);
        }
    }
    if (word.endsWith(u's') && !word.endsWith(u"ss") && !word.endsWith(u"us") && !word.endsWith(u"is")) {
        return word.chopped(1);
    }
    return word;
}

bool isOptionalSectionHeading(const QString &heading)
{
    const QString folded = foldAccents(heading.trimmed());
    return !folded.isEmpty() && (optionalPattern().test(folded) || optionalSectionPattern().test(folded));
}

} // namespace bw::pantry
