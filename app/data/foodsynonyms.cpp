/*
 * Brings different names for one food to a common form, working from a single table of synonym
 * groups. Two hashes are built from that table on first use: one leads from a name or its plural
 * to the group's canonical name, the other to the whole group. canonicalizeFoodText joins the keys
 * of the first hash into one pattern and looks up whatever it matches inside a longer text.
 * foodSearchVariants takes its input as one whole name and looks it up in the second hash. Both
 * fold their input with foldAccents, as the keys were folded, or the lookups would miss.
 */
#include "app/data/foodsynonyms.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/text/textutils.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

const QList<QStringList> &foodSynonymGroups()
{
    // The first name of a row is what the others are replaced by, so reordering a row changes
    // results. Regular plurals need no entry, because both hashes add pluralOf of each name.
    static const QList<QStringList> groups = {
        { u"scallion"_s, u"green onion"_s, u"spring onion"_s },
        { u"shallot"_s, u"eschalot"_s },
        { u"cilantro"_s, u"coriander"_s, u"fresh coriander"_s, u"coriander leaf"_s, u"chinese parsley"_s, u"dhania"_s },
        { u"eggplant"_s, u"aubergine"_s, u"brinjal"_s },
        { u"zucchini"_s, u"courgette"_s },
        { u"arugula"_s, u"rocket"_s },
        { u"bell pepper"_s, u"capsicum"_s, u"sweet pepper"_s },
        { u"beet"_s, u"beetroot"_s },
        { u"rutabaga"_s, u"swede"_s },
        { u"napa cabbage"_s, u"chinese cabbage"_s, u"wombok"_s },
        { u"bok choy"_s, u"pak choi"_s, u"pak choy"_s },
        { u"romaine"_s, u"cos lettuce"_s, u"cos"_s },
        { u"swiss chard"_s, u"chard"_s, u"silverbeet"_s },
        { u"snow pea"_s, u"mangetout"_s },
        { u"snap pea"_s, u"sugar snap pea"_s },
        { u"green bean"_s, u"string bean"_s, u"french bean"_s },
        { u"fava bean"_s, u"broad bean"_s },
        { u"lima bean"_s, u"butter bean"_s },
        { u"cannellini bean"_s, u"white kidney bean"_s },
        { u"chickpea"_s, u"garbanzo bean"_s, u"garbanzo"_s },
        { u"corn"_s, u"maize"_s, u"sweetcorn"_s },
        { u"cremini mushroom"_s, u"crimini mushroom"_s, u"baby bella"_s, u"brown mushroom"_s },
        { u"portobello"_s, u"portabella"_s, u"portobella"_s },
        { u"shrimp"_s, u"prawn"_s },
        { u"ground beef"_s, u"minced beef"_s, u"beef mince"_s, u"hamburger meat"_s },
        { u"ground pork"_s, u"minced pork"_s, u"pork mince"_s },
        { u"ground turkey"_s, u"minced turkey"_s, u"turkey mince"_s },
        { u"ground chicken"_s, u"minced chicken"_s, u"chicken mince"_s },
        { u"ground lamb"_s, u"minced lamb"_s, u"lamb mince"_s },
        { u"heavy cream"_s, u"double cream"_s, u"heavy whipping cream"_s },
        { u"light cream"_s, u"single cream"_s },
        { u"half and half"_s, u"half-and-half"_s },
        { u"powdered milk"_s, u"dried milk"_s, u"milk powder"_s, u"dry milk"_s },
        { u"yogurt"_s, u"yoghurt"_s },
        { u"all-purpose flour"_s, u"plain flour"_s },
        { u"self-rising flour"_s, u"self-raising flour"_s },
        { u"whole wheat flour"_s, u"wholemeal flour"_s, u"wholewheat flour"_s },
        { u"cornstarch"_s, u"cornflour"_s, u"corn starch"_s },
        { u"chickpea flour"_s, u"gram flour"_s, u"besan"_s, u"garbanzo flour"_s },
        { u"powdered sugar"_s, u"confectioners sugar"_s, u"icing sugar"_s },
        { u"superfine sugar"_s, u"caster sugar"_s, u"castor sugar"_s },
        { u"raw sugar"_s, u"turbinado sugar"_s, u"demerara sugar"_s },
        { u"baking soda"_s, u"bicarbonate of soda"_s, u"sodium bicarbonate"_s, u"bicarb"_s },
        { u"molasses"_s, u"treacle"_s, u"black treacle"_s },
        { u"golden raisin"_s, u"sultana"_s },
        { u"vanilla extract"_s, u"vanilla essence"_s },
        { u"gelatin"_s, u"gelatine"_s },
        { u"oatmeal"_s, u"rolled oats"_s, u"porridge oats"_s, u"old-fashioned oats"_s },
        { u"canola oil"_s, u"rapeseed oil"_s },
        { u"shortening"_s, u"vegetable shortening"_s },
        { u"peanut"_s, u"groundnut"_s },
        { u"pine nut"_s, u"pignoli"_s, u"pine kernel"_s },
        { u"hazelnut"_s, u"filbert"_s },
        { u"ketchup"_s, u"catsup"_s, u"tomato ketchup"_s },
        { u"barbecue sauce"_s, u"bbq sauce"_s, u"barbeque sauce"_s },
        { u"chili"_s, u"chilli"_s, u"chile"_s },
    };
    return groups;
}

namespace {

// Keys and search terms both take this form, so "Green   Onion" meets the key "green onion".
QString comparisonForm(const QString &name)
{
    static const EcmaRegExp whiteSpace(u"\\s+");
    return detail::trimmed(whiteSpace.replaceAll(foldAccents(name), u" "_s)).toString();
}

// Applies a change to the last word of a phrase of words joined by single spaces.
template<typename Change>
QString withLastWordChanged(const QString &phrase, Change change)
{
    // Without a space lastIndexOf gives -1, so the start is 0 and the whole phrase is the last
    // word. In "green onion" the space is at 5, which keeps "green " and changes "onion".
    const qsizetype lastWordStart = phrase.lastIndexOf(u' ') + 1;
    return phrase.first(lastWordStart) + change(phrase.sliced(lastWordStart));
}

bool isVowel(QChar c)
{
    return QStringView(u"aeiou").contains(c);
}

// Only the last word changes: "snow pea" gives "snow peas". The vowel test separates "berry"
// (berries) from "bok choy" (bok choys), and the size test keeps the look at the letter before the
// "y" inside the word.
QString pluralOf(const QString &phrase)
{
    return withLastWordChanged(phrase, [](const QString &word) -> QString {
        if (word.size() >= 2 && word.endsWith(u'y') && !isVowel(word.at(word.size() - 2)))
            return word.chopped(1) + u"ies";
        if (word.endsWith(u's') || word.endsWith(u'x') || word.endsWith(u"ch") || word.endsWith(u"sh"))
            return word + u"es";
        return word + u's';
    });
}

QString singularOf(const QString &phrase)
{
    return withLastWordChanged(phrase, [](const QString &word) -> QString {
        // This must come before the "es" rule, which would cut "berries" to "berri" instead of
        // giving "berry".
        if (word.endsWith(u"ies") && word.size() >= 5)
            return word.chopped(3) + u'y';
        if (word.endsWith(u"es") && word.size() >= 4)
            return word.chopped(2);
        // Words in "ss" such as "watercress" are already singular, and the minimum length leaves
        // short words like "gas" whole.
        if (word.endsWith(u's') && !word.endsWith(u"ss") && word.size() >= 4)
            return word.chopped(1);
        return word;
    });
}

// Every name of every group in its comparison form and in its plural, to the group's canonical name.
// Where two groups give the same key, the later group wins.
const QHash<QString, QString> &canonicalNames()
{
    // The plural leads to the singular canonical name too: "aubergines" and "aubergine" both give
    // "eggplant".
    static const QHash<QString, QString> canonical = [] {
        QHash<QString, QString> canonical;
        for (const QStringList &group : foodSynonymGroups()) {
            const QString canonicalName = comparisonForm(group.first());
            for (const QString &name : group) {
                const QString key = comparisonForm(name);
                canonical.insert(key, canonicalName);
                canonical.insert(pluralOf(key), canonicalName);
            }
        }
        return canonical;
    }();
    return canonical;
}

// The same keys, each to the comparison forms of all names of its group, in group order.
const QHash<QString, QStringList> &groupNames()
{
    // Groups are walked in the same order as in canonicalNames, so a key shared by two groups
    // would resolve to the same group in both hashes.
    static const QHash<QString, QStringList> groups = [] {
        QHash<QString, QStringList> groups;
        for (const QStringList &group : foodSynonymGroups()) {
            QStringList names;
            std::transform(group.begin(), group.end(), std::back_inserter(names), comparisonForm);
            for (const QString &name : names) {
                groups.insert(name, names);
                groups.insert(pluralOf(name), names);
            }
        }
        return groups;
    }();
    return groups;
}

// Keys are plain text, so a character with a meaning in patterns has to lose it before the keys
// are joined.
QString escapedForPattern(const QString &literal)
{
    static const EcmaRegExp syntaxCharacter(u"[.*+?^${}()|[\\]\\\\]");
    return syntaxCharacter.replaceAll(literal, u"\\$&"_s);
}

// One alternation of all keys, longest first, so that a single pass replaces every variant and the
// longest key wins where several start at the same place ("corn starch" before "corn").
QString variantPattern()
{
    QStringList keys = canonicalNames().keys();
    // Sorting comes before escaping so that the lengths compared are those of the names
    // themselves. The alphabetical tie-break gives a fixed pattern, whatever order the hash
    // returns its keys in.
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
    std::transform(keys.begin(), keys.end(), keys.begin(), escapedForPattern);
    return u"(?<![a-z])(" + keys.join(u'|') + u")(?![a-z])";
}

} // namespace

QString canonicalizeFoodText(const QString &text)
{
    // The pattern is compiled once, on the first call, and holds the keys as they were then.
    static const EcmaRegExp variant(variantPattern());
    // Replaced text is not scanned again. "silverbeet" becomes "swiss chard" and stays so, while
    // replacing name after name would find "chard" in the result and give "swiss swiss chard".
    // Each match is itself a key, so the lookup finds a value.
    return variant.replaceAll(foldAccents(text), [](const QRegularExpressionMatch &match) { return canonicalNames().value(match.captured(1)); });
}

QStringList foodSearchVariants(const QString &term)
{
    const QString name = comparisonForm(term);
    QStringList variants { name };
    const QHash<QString, QStringList> &groups = groupNames();
    // The name is tried unchanged first, because singularOf would cut a key like "molasses" to
    // "molass". The singular is only a second attempt for names that are no key.
    auto group = groups.constFind(name);
    if (group == groups.constEnd())
        group = groups.constFind(singularOf(name));
    if (group == groups.constEnd())
        return variants;
    // The term stays first even when it is a plural: "courgettes" gives "courgettes", "zucchini",
    // "courgette". For "courgette" the check drops its second appearance, leaving "courgette",
    // "zucchini".
    for (const QString &other : *group) {
        if (!variants.contains(other))
            variants.append(other);
    }
    return variants;
}

} // namespace bw
