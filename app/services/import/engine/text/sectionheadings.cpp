#include "app/services/import/engine/text/sectionheadings.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/servingsyields.h"
#include "app/services/import/engine/text/titletests.h"
#include "app/utils/ecmaregexp.h"

namespace bw::recipetext {

using namespace Qt::StringLiterals;

namespace {

// The ingredient word in twelve languages, optionally with one tail: a bracketed remark (group
// "bracket"), a "for" word and whom it is for (groups "whom" and "what"), or a dash and a name
// (group "name"); also "you'll need" and "shopping list".
const EcmaRegExp &ingredientHeader()
{
    static const EcmaRegExp pattern(
        u"^(?:(?:the\\s+)?ingredients?(?:\\s+(?:list|needed))?|zutaten(?:liste)?|ingredientes|ingr[ée]dients|ingredienti|"
        u"ingredi[ëe]nten|sk[łl]adniki|ингредиенты|材料|食材|用料|原料|配料|재료)"
        u"(?:\\s*[(（](?<bracket>[^()（）]{0,40})[)）]|\\s+(?<whom>for|für|fuer|pour|para|per|voor|dla|на)\\s+(?<what>[^.!?。]{1,40})"
        u"|\\s*[-–\\u2014/]\\s*(?<name>[^.!?。]{1,30}))?$"
        u"|^(?:(?:what|things)\\s+)?you(?:['’]?ll|\\s+will)?\\s+need$|^shopping\\s+list$",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// The method words in twelve languages; the whole text must be the heading.
const EcmaRegExp &methodHeader()
{
    static const EcmaRegExp pattern(
        u"^(?:(?:(?:cooking|baking|preparation|recipe|step[-\\s]by[-\\s]step)\\s+)?(?:instructions?|directions?|method|steps?|procedure)"
        u"|preparation(?:\\s+(?:method|steps?))?|method\\s+of\\s+preparation|step[-\\s]by[-\\s]step"
        u"|how\\s+to\\s+(?:make|prepare|cook)(?:\\s+(?:it|this))?|to\\s+make|to\\s+prepare|what\\s+to\\s+do"
        u"|zubereitung|anleitung|zubereitungsschritte|so\\s+geht['’]?s|so\\s+wird['’]?s\\s+gemacht"
        u"|preparaci[óo]n|elaboraci[óo]n|instrucciones|pasos|procedimiento|modo\\s+de\\s+preparaci[óo]n"
        u"|m[ée]todo|pr[ée]paration|[ée]tapes|m[ée]thode|r[ée]alisation"
        u"|preparazione|procedimento|istruzioni|metodo"
        u"|modo\\s+de\\s+prepar(?:o|ar)|modo\\s+de\\s+fazer|preparo|prepara[çc][ãa]o|instru[çc][õo]es"
        u"|bereiding(?:swijze)?|instructies|werkwijze|methode"
        u"|przygotowanie|spos[óo]b\\s+przygotowania|wykonanie"
        u"|приготовление|способ\\s+приготовления|как\\s+готовить"
        u"|作り方|作りかた|手順|調理方法|做法|步骤|步驟|制作方法|製作方法"
        u"|만드는\\s*(?:법|방법)|조리법|조리\\s*방법)$",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// Notes, tips, variations, nutrition, equipment, storage, substitutions and serving suggestions, in
// the same languages.
const EcmaRegExp &notesHeader()
{
    static const EcmaRegExp pattern(u"^(?:(?:(?:recipe|kitchen|chef['’]?s?|cook['’]?s?|baker['’]?s?)\\s+)?(?:notes?|tips?|hints?|variations?)"
                                    u"(?:\\s*(?:and|&)\\s*(?:notes?|tips?|variations?))?"
                                    u"|nutrition(?:al)?(?:\\s+(?:facts|info(?:rmation)?|values?))?(?:\\s*\\([^)]{0,30}\\))?"
                                    u"|equipment(?:\\s+needed)?|macros?\\s+per\\s+serving|storage|storing|to\\s+store|to\\s+freeze|make[-\\s]ahead"
                                    u"|substitutions?|serving\\s+suggestions?"
                                    u"|notizen|hinweise?|tipps?|anmerkung(?:en)?|notas?|consejos|remarques?|astuces?|conseils?|consigli|dicas?"
                                    u"|observa[çc][õo]es|notities|opmerkingen|uwagi|wskaz[óo]wki|примечани[ея]|советы?|заметки"
                                    u"|メモ|コツ|ポイント|备注|備註|小贴士|小貼士|提示|메모|팁)$",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// The decoration around a heading: a leading run of blanks, "#", "=", "~", dashes, "_", "|",
// brackets, "*", "•" and "·", or a trailing run of the same but "#".
const EcmaRegExp &headerDress()
{
    static const EcmaRegExp pattern(u"^[\\s#=~\\-–\\u2014_|\\[\\]<>*•·]+|[\\s=~\\-–\\u2014_|\\[\\]<>*•·]+$");
    return pattern;
}

const EcmaRegExp &colonAtEnd()
{
    static const EcmaRegExp pattern(u"\\s*[:：]+$");
    return pattern;
}

// "for" and a word that does not start with a digit, or "to" and a finishing verb.
const EcmaRegExp &partOfDish()
{
    static const EcmaRegExp pattern(
        u"^(?:for\\s+(?!\\d)\\S|to\\s+(?:serve|garnish|finish|decorate|assemble|top|coat|glaze|make|prepare|cook|fry)\\b)", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &sentenceMark()
{
    static const EcmaRegExp pattern(u"[.!?;,]");
    return pattern;
}

const EcmaRegExp &stepLabel()
{
    static const EcmaRegExp pattern(u"^(?:step\\s*)?\\d{1,2}\\s*[.:)]?$", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &boldLine()
{
    static const EcmaRegExp pattern(u"^(?:\\*\\*[^*]+\\*\\*|__[^_]+__)\\s*[:：]?$");
    return pattern;
}

const EcmaRegExp &hashedHeading()
{
    static const EcmaRegExp pattern(u"^#{1,6}\\s+(.+)$");
    return pattern;
}

// Undressing keeps a leading digit (it is neither dress nor markdown), and every heading opens with
// a letter: a line led by a digit is no heading, which spares most ingredient lines their searches.
bool startsWithDigit(QStringView text)
{
    return !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9';
}

bool isDress(QChar c, bool leading)
{
    return isBlank(c) || QStringView(u"=~-–\u2014_|[]<>*•·").contains(c) || (leading && c == u'#');
}

QString withoutDress(const QString &text)
{
    // The dress sits at the ends: a text with plain ends has none, which most lines are told by
    // without a search.
    if (text.isEmpty() || (!isDress(text.front(), true) && !isDress(text.back(), false)))
        return text;
    return headerDress().replaceAll(text, QString());
}

// Whether colonAtEnd() matches: the text ends in a colon, whatever precedes it.
bool endsWithColon(const QString &text)
{
    return text.endsWith(u':') || text.endsWith(u'：');
}

qsizetype wordCount(const QString &text)
{
    return wordsOf(trimmedView(text)).size();
}

} // namespace

QString undressed(const QString &line)
{
    QString text = withoutDress(trimmed(line));
    const bool hadColon = endsWithColon(text);
    if (hadColon)
        text = colonAtEnd().replace(text, QString());
    text = withoutDress(cleanMarkdown(withoutDress(text)));
    if (hadColon)
        text += u':';
    return text;
}

Section detectSectionHeader(const QString &line)
{
    const QStringView trimmedLine = trimmedView(line);
    if (trimmedLine.isEmpty() || trimmedLine.size() > 80 || startsWithDigit(trimmedLine))
        return Section::Unknown;
    QString text = undressed(trimmedLine.toString());
    const bool hadColon = endsWithColon(text);
    if (hadColon)
        text = colonAtEnd().replace(text, QString());
    Section section = Section::Unknown;
    if (ingredientHeader().test(text))
        section = Section::Ingredients;
    else if (methodHeader().test(text))
        section = Section::Instructions;
    else if (notesHeader().test(text))
        section = Section::Notes;
    // "ingredients for the big family cake" is a sentence of the text, not its heading.
    if (section != Section::Unknown && !hadColon && lowerStart().test(text) && wordCount(text) >= 5)
        return Section::Unknown;
    return section;
}

std::optional<GroupHeading> subHeading(const QString &line)
{
    // A line led by a digit keeps it when undressed, and text led by an amount heads no group.
    if (line.size() >= 65 || startsWithDigit(line) || isNumbered(line))
        return std::nullopt;
    const bool hashed = line.startsWith(u'#') && hashedHeading().test(line);
    bool marked = hashed || isBoldLine(line);
    QString text = undressed(line);
    if (hashed)
        text = numberMarker().replace(text, QString()); // "## 2. Filling"
    if (endsWithColon(text)) {
        text = colonAtEnd().replace(text, QString());
        marked = true;
    }
    if (text.size() < 2 || text.size() > 47 || !hasLetter(text) || opensWithAmount(text) || sentenceMark().test(text))
        return std::nullopt;
    const qsizetype words = wordCount(text);
    if (words >= 8 || stepLabel().test(text) || bareTimeLabel().test(text) || bareYieldLabel().test(text))
        return std::nullopt;
    const bool forPart = partOfDish().test(text);
    if (marked)
        return GroupHeading { true, forPart, text + u':' };
    if (forPart) {
        const qsizetype mostWords = text.toLower().startsWith(u"to"_s) ? 4 : 5;
        if (words <= mostWords && upperStart().test(text))
            return GroupHeading { false, true, text + u':' };
    }
    return std::nullopt;
}

std::optional<QString> groupInHeader(const QString &line)
{
    const QString text = withoutColonAtEnd(undressed(line));
    const QRegularExpressionMatch match = ingredientHeader().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A bracketed remark never names a group.
    QString group;
    if (match.capturedStart(u"whom") >= 0)
        group = match.captured(u"whom") + u' ' + match.captured(u"what");
    else
        group = match.captured(u"name");
    if (holdsDigitOrFraction(group))
        return std::nullopt; // "Ingredients for 4 people" states servings
    group = trimmed(group);
    if (group.size() <= 1)
        return std::nullopt;
    const qsizetype firstLength = group[0].isHighSurrogate() && group.size() > 1 && group[1].isLowSurrogate() ? 2 : 1;
    return group.first(firstLength).toUpper() + group.sliced(firstLength) + u':';
}

std::optional<QString> hashedHeadingText(const QString &line)
{
    if (!line.startsWith(u'#'))
        return std::nullopt;
    const QRegularExpressionMatch match = hashedHeading().match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

bool isBoldLine(const QString &line)
{
    return (line.startsWith(u'*') || line.startsWith(u'_')) && boldLine().test(line);
}

bool isStepLabel(const QString &text)
{
    return stepLabel().test(text);
}

QString withoutColonAtEnd(const QString &text)
{
    return endsWithColon(text) ? colonAtEnd().replace(text, QString()) : text;
}

} // namespace bw::recipetext
