// What every language's catalogue must satisfy, whatever its words: every key has a text without stray
// blanks, every message shows the counts and names it is given, every plural message has a text for the
// counts that pick its forms, and a plain text reads like English only where the same word is right.
// The messages are reached through the QML face's meta-object, so a key added to the catalogue is
// covered without a line here.
#include "app/l10n/applocalizations.h"
#include "app/l10n/generated/localizedtexts.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {
namespace completeness {

// The texts of one catalogue as QML reads them.
class CatalogueTexts final : public LocalizedTexts
{
public:
    // The language must have a catalogue, as the lookup throws UnsupportedLocaleError for one
    // without.
    explicit CatalogueTexts(QStringView language) : m_catalogue(lookupAppLocalizations(language))
    {
    }

protected:
    // The inherited properties and messages take their words from the catalogue returned here,
    // which is what lets two objects with different languages be compared side by side.
    [[nodiscard]] const AppLocalizations &catalogue() const override
    {
        return *m_catalogue;
    }

private:
    // Owned by this object, so the reference handed out by catalogue() is good for as long as the
    // object lives.
    std::unique_ptr<AppLocalizations> m_catalogue;
};

// The counts that pick every plural form of the catalogue's languages: the exact 0 and 1, the categories
// few and many of Polish (2, 3, 22 and 5, 11, 12, 25, 100), numbers whose last digit alone would mislead
// (21, 101), and a million, which Italian and Portuguese count as many and which is written ungrouped.
constexpr std::array counts = { 0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 100, 101, 1000000 };

// Plain texts that may read as in English in any language: the product, other services' names, key
// caps, symbols and unit symbols, "OK", and sample values.
const QSet<QString> sameInEveryLanguage = {
    u"appTitle"_s,
    u"splashBrindlewick"_s,
    u"themeBrindlewick"_s,
    u"paletteMono"_s,
    u"importGuideInstagramTitle"_s,
    u"importGuideTiktokTitle"_s,
    u"importGuideYoutubeTitle"_s,
    u"importGuidePinterestTitle"_s,
    u"isbnTypeLabel"_s,
    u"isbnTypeHint"_s,
    u"colorPickerHex"_s,
    u"allergenGluten"_s,
    u"allergenKiwi"_s,
    u"unitGramAbbrev"_s,
    u"unitKilogramAbbrev"_s,
    u"unitMilliliterAbbrev"_s,
    u"unitCentimeterAbbrev"_s,
    u"unitMillimeterAbbrev"_s,
    u"unitOunceAbbrev"_s,
    u"unitPoundAbbrev"_s,
    u"unitFluidOunceAbbrev"_s,
    u"convertMetricToImperialDesc"_s,
    u"scaleOriginalLabel"_s,
    u"keyCtrl"_s,
    u"keyEsc"_s,
    u"keyEnter"_s,
    u"keyShift"_s,
    u"keyDelete"_s,
    u"cookingTimerDismiss"_s,
    u"minutesAbbrev"_s,
    u"importGuideTime1Min"_s,
    u"importGuideTime2To5Min"_s,
    u"importGuideWebButton"_s,
    u"shareDocument"_s,
};

// Plain texts that are the right word in one language although English has it too.
struct SameWords
{
    // The bare language code, compared exactly with the test's parameter; a code with a region
    // would match nothing.
    QStringView language;
    // Names of the properties that hold the texts, not the words themselves.
    QSet<QString> keys;
};

// An entry excuses its keys in that one language: "navHome" may equal the English text in Italian,
// but the same match in German is a fault. It permits the equal word without demanding it, so a
// listed text may also differ from English. The array's size is deduced, so another language needs
// no number changed.
const std::array sameInOneLanguage = {
    SameWords { u"de",
        { u"themeMatcha"_s,
            u"navCommunity"_s,
            u"tabDetails"_s,
            u"themeAlchemist"_s,
            u"themeFrost"_s,
            u"themeRose"_s,
            u"settingsThemeModeSystem"_s,
            u"menuDrawerApp"_s,
            u"shareAsText"_s,
            u"shoppingBaby"_s,
            u"shoppingCategoryName"_s,
            u"communitySection"_s,
            u"publicationStateLive"_s,
            u"allergenAvocado"_s,
            u"nutrientMagnesium"_s,
            u"nutrientNiacinB3"_s,
            u"nutrientProtein"_s,
            u"nutrientRiboflavinB2"_s,
            u"nutrientThiaminB1"_s,
            u"nutrientVitaminB12"_s,
            u"nutrientVitaminB6"_s,
            u"nutrientVitaminE"_s,
            u"nutrientVitaminK"_s,
            u"paletteWarm"_s,
            u"shortcutsNavigation"_s,
            u"shortcutsEditor"_s,
            u"nutrientVitaminA"_s,
            u"nutrientVitaminC"_s,
            u"nutrientVitaminD"_s,
            u"categoryBurritoTaco"_s,
            u"categoryPasta"_s,
            u"categoryPizza"_s,
            u"categorySandwich"_s,
            u"courseBrunch"_s,
            u"courseDessert"_s,
            u"courseSauce"_s,
            u"courseSnack"_s,
            u"shoppingSnacks"_s,
            u"shoppingInternational"_s,
            u"tagsTitle"_s,
            u"communityPublishTagsHeading"_s,
            u"tagVegan"_s,
            u"aboutCommunity"_s,
            u"creatorStatDownloads"_s,
            u"shareLink"_s,
            u"cravingCatSnack"_s,
            u"cravingCatPasta"_s,
            u"mealColorAuto"_s,
            u"mealTypeSnack"_s,
            u"nutritionVitaminA"_s,
            u"nutritionVitaminC"_s,
            u"nutritionVitaminD"_s,
            u"exportTags"_s,
            u"themePreviewRecipe"_s,
            u"cravingCatDessert"_s,
            u"mealTypeDessert"_s } },
    SameWords { u"es",
        { u"themeMatcha"_s,
            u"no"_s,
            u"hoursAbbrev"_s,
            u"importGuidePopularTag"_s,
            u"importGuideTagPopular"_s,
            u"importGuideOtherAppsSubtitle"_s,
            u"menuDrawerApp"_s,
            u"communityStatTotal"_s,
            u"allergenAlcohol"_s,
            u"nutrientZinc"_s,
            u"shortcutsGeneral"_s,
            u"shortcutsEditor"_s,
            u"categoryBurritoTaco"_s,
            u"categoryPasta"_s,
            u"categoryPizza"_s,
            u"courseBrunch"_s,
            u"shoppingSnacks"_s,
            u"previewError"_s,
            u"nutrientCal"_s,
            u"cravingCatPasta"_s,
            u"mealColorAuto"_s,
            u"nutritionCalUnit"_s,
            u"color"_s } },
    SameWords { u"fr",
        { u"themeMatcha"_s,
            u"themeRose"_s,
            u"customThemeAccent"_s,
            u"settingsAllergies"_s,
            u"settingsNotifications"_s,
            u"recipeFieldSource"_s,
            u"importGuideTime15Sec"_s,
            u"importGuideOtherAppsSubtitle"_s,
            u"communityStatTotal"_s,
            u"allergenLupin"_s,
            u"allergenSalicylates"_s,
            u"allergenSulfites"_s,
            u"nutrientCalcium"_s,
            u"nutrientCholine"_s,
            u"nutrientZinc"_s,
            u"nutritionCalories"_s,
            u"nutritionPotassium"_s,
            u"nutritionSodium"_s,
            u"nutritionTitle"_s,
            u"barcodeNutriScoreExcellent"_s,
            u"paletteSectionActions"_s,
            u"shortcutsNavigation"_s,
            u"categoryBurritoTaco"_s,
            u"categoryDessert"_s,
            u"categoryPizza"_s,
            u"categorySandwich"_s,
            u"courseBrunch"_s,
            u"courseDessert"_s,
            u"courseSauce"_s,
            u"unitQuart"_s,
            u"unitGallon"_s,
            u"shoppingSnacks"_s,
            u"shoppingInternational"_s,
            u"sectionLabel"_s,
            u"cookbookDescriptionLabel"_s,
            u"communityPublishDescriptionHeading"_s,
            u"nutrientCal"_s,
            u"printLabelNotes"_s,
            u"printLabelPage"_s,
            u"dinnerPlannerSuggestions"_s,
            u"cravingCatSauce"_s,
            u"mealColorAuto"_s,
            u"mealPlanDate"_s,
            u"nutritionCalcium"_s,
            u"nutritionCalUnit"_s,
            u"tabInstructions"_s,
            u"cravingCatDessert"_s,
            u"nutrientCalories"_s,
            u"nutrientSodium"_s,
            u"nutrientPotassium"_s,
            u"mealTypeDessert"_s } },
    SameWords { u"it",
        { u"themeMatcha"_s,
            u"navCommunity"_s,
            u"navHome"_s,
            u"no"_s,
            u"menuDrawerApp"_s,
            u"accountTitle"_s,
            u"communitySection"_s,
            u"allergenAvocado"_s,
            u"allergenBanana"_s,
            u"nutrientManganese"_s,
            u"shortcutsEditor"_s,
            u"categoryBurritoTaco"_s,
            u"categoryPasta"_s,
            u"categoryPizza"_s,
            u"courseBrunch"_s,
            u"aboutCommunity"_s,
            u"importFile"_s,
            u"nutrientCal"_s,
            u"shareLink"_s,
            u"shareAsFile"_s,
            u"pantryFreezerSection"_s,
            u"cravingCatPasta"_s,
            u"nutritionCalUnit"_s } },
    SameWords { u"nl",
        { u"themeMatcha"_s,
            u"navCommunity"_s,
            u"navPlanner"_s,
            u"tabDetails"_s,
            u"themeAlchemist"_s,
            u"customThemeAccent"_s,
            u"homeSettingsGroupPlanning"_s,
            u"searchFilters"_s,
            u"addRecipeSheetAi"_s,
            u"importGuideCategoryWebsites"_s,
            u"importGuideTime15Sec"_s,
            u"menuDrawerApp"_s,
            u"accountTitle"_s,
            u"transferDeviceDesktop"_s,
            u"shoppingBaby"_s,
            u"plannerWeek"_s,
            u"communitySection"_s,
            u"publicationStateLive"_s,
            u"allergenAlcohol"_s,
            u"allergenAvocado"_s,
            u"allergenMsg"_s,
            u"nutrientCalcium"_s,
            u"nutrientCholine"_s,
            u"nutrientMagnesium"_s,
            u"nutrientSelenium"_s,
            u"nutritionCholesterol"_s,
            u"paletteWarm"_s,
            u"paletteSectionRecent"_s,
            u"shortcutsEditor"_s,
            u"categoryDessert"_s,
            u"categoryFruit"_s,
            u"categoryPasta"_s,
            u"categoryPizza"_s,
            u"categorySandwich"_s,
            u"courseBrunch"_s,
            u"courseDessert"_s,
            u"courseLunch"_s,
            u"courseSnack"_s,
            u"unitPint"_s,
            u"unitQuart"_s,
            u"unitGallon"_s,
            u"unitInch"_s,
            u"shoppingSnacks"_s,
            u"tagsTitle"_s,
            u"communityPublishTagsHeading"_s,
            u"aboutWebsite"_s,
            u"aboutCommunity"_s,
            u"menuImportSubtitle"_s,
            u"importGuideTime30Sec"_s,
            u"aiTipsTitle"_s,
            u"communityTrending"_s,
            u"creatorStatDownloads"_s,
            u"communityStatDownloads"_s,
            u"shareLink"_s,
            u"faqCommStep1Title"_s,
            u"cravingCatLunch"_s,
            u"cravingCatSnack"_s,
            u"cravingCatPasta"_s,
            u"mealTypeLunch"_s,
            u"mealTypeSnack"_s,
            u"nutritionCalcium"_s,
            u"chartDonut"_s,
            u"exportTags"_s,
            u"cravingCatDessert"_s,
            u"nutrientCholesterol"_s,
            u"mealTypeDessert"_s } },
    SameWords { u"pl",
        { u"themeMatcha"_s,
            u"themeOcean"_s,
            u"importTitle"_s,
            u"addRecipeSheetAi"_s,
            u"nutritionCholesterol"_s,
            u"sidebarPlan"_s,
            u"categoryPizza"_s,
            u"courseBrunch"_s,
            u"shareLink"_s,
            u"nutrientCholesterol"_s } },
    SameWords { u"pt",
        { u"themeMatcha"_s,
            u"importGuidePopularTag"_s,
            u"importGuideTagPopular"_s,
            u"menuDrawerApp"_s,
            u"communityStatTotal"_s,
            u"allergenBanana"_s,
            u"shortcutsEditor"_s,
            u"categoryBurritoTaco"_s,
            u"categoryPizza"_s,
            u"courseBrunch"_s,
            u"unitLiterAbbrev"_s,
            u"tagsTitle"_s,
            u"communityPublishTagsHeading"_s,
            u"creatorStatDownloads"_s,
            u"communityStatDownloads"_s,
            u"nutrientCal"_s,
            u"shareLink"_s,
            u"nutritionCalUnit"_s,
            u"exportTags"_s } },
    SameWords { u"ja", { u"addRecipeSheetAi"_s, u"keySpace"_s, u"unitLiterAbbrev"_s } },
    SameWords { u"ko", { u"addRecipeSheetAi"_s, u"allergenMsg"_s, u"keySpace"_s, u"unitLiterAbbrev"_s } },
    SameWords { u"ru", { u"allergenMsg"_s } },
    SameWords { u"zh", { u"addRecipeSheetAi"_s, u"keySpace"_s, u"unitLiterAbbrev"_s } },
};

// Texts written straight after a number, whose leading blank separates them from it where the
// language writes one.
const QSet<QString> startsWithABlank = { u"minutesPrepSuffix"_s, u"minutesCookSuffix"_s };

// Tells whether a text equal to the English one is accepted, first by the list for every language
// and then by the language's own.
bool sameWordIsRight(QStringView language, const QString &key)
{
    if (sameInEveryLanguage.contains(key)) {
        return true;
    }
    // The search does not stop at the first entry of the language, so keys split over two entries
    // for it would both count.
    for (const SameWords &words : sameInOneLanguage) {
        if (words.language == language && words.keys.contains(key)) {
            return true;
        }
    }
    return false;
}

// Describes what is wrong with a text's edges, or returns an empty string when nothing is. The
// English text serves as the measure: a blank at an edge is a fault only where English has none at
// the same edge. It must not be empty when the other text starts or ends with a blank, as its
// first or last character is then read.
QString edgeFault(const QString &key, const QString &text, const QString &english)
{
    // Has to come first, since front() and back() below need at least one character.
    if (text.isEmpty()) {
        return u"is empty"_s;
    }
    // Only the leading blank has exempt keys. A blank at the end is accepted solely where the
    // English text ends in one too.
    const bool leading = text.front().isSpace() && !english.front().isSpace() && !startsWithABlank.contains(key);
    const bool trailing = text.back().isSpace() && !english.back().isSpace();
    return leading || trailing ? u"has a blank at its edge: \""_s + text + u'"' : QString();
}

// The message invokables of the QML face, and the plain texts' properties.
std::vector<QMetaMethod> messages()
{
    std::vector<QMetaMethod> found;
    // Starting at methodOffset() leaves out what the base classes declare, such as QObject's own
    // slots and signals, which are no messages.
    const QMetaObject &meta = LocalizedTextsBase::staticMetaObject;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        // Signals and slots have another method type, and an invokable without parameters has no
        // argument to check, so both are passed over.
        if (meta.method(index).methodType() == QMetaMethod::Method && meta.method(index).parameterCount() > 0) {
            found.push_back(meta.method(index));
        }
    }
    return found;
}

std::vector<QMetaProperty> plainTexts()
{
    std::vector<QMetaProperty> found;
    // The properties are read from LocalizedTexts, while the messages come from
    // LocalizedTextsBase. The offset again skips inherited entries, QObject's objectName among
    // them, which would be reported as an empty text.
    const QMetaObject &meta = LocalizedTexts::staticMetaObject;
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        found.push_back(meta.property(index));
    }
    return found;
}

// The arguments of one call: one count takes the sample count, the other counts and the texts values
// that no text holds by itself.
struct Arguments
{
    // Ten slots, the same number of arguments that call() hands to invoke. For each index either
    // the count or the text is filled, and isCount tells which one.
    std::array<int, 10> counts {};
    std::array<QString, 10> texts;
    std::array<bool, 10> isCount {};
    int size = 0;
    // The index of the parameter that takes the sample count, or -1 for a message without a count.
    int counted = -1;

    Arguments(const QMetaMethod &method, int countedIndex, int count) : size(method.parameterCount()), counted(countedIndex)
    {
        // With the parameters (int, QString, int), the counted index 0 and the count 5, the slots
        // become 5, "QzxBv" and 4244. The values differ by position, so two swapped or repeated
        // arguments cannot stand in for each other.
        for (int index = 0; index < size; ++index) {
            // A parameter of another type than int is treated as a text, so a message with a third
            // type would need its own branch here and in at().
            isCount[size_t(index)] = method.parameterMetaType(index) == QMetaType::fromType<int>();
            if (isCount[size_t(index)]) {
                counts[size_t(index)] = index == countedIndex ? count : 4242 + index;
            } else {
                texts[size_t(index)] = u"Qzx"_s + QChar(u'A' + index) + u"v"_s;
            }
        }
    }

    // The returned argument holds just a pointer into this object, so the object has to outlive
    // the call it is used in.
    [[nodiscard]] QGenericArgument at(int index) const
    {
        // An empty argument marks the end of the list, which lets call() pass ten of them whatever
        // the message takes.
        if (index >= size) {
            return QGenericArgument();
        }
        return isCount[size_t(index)] ? QGenericArgument("int", &counts[size_t(index)]) : QGenericArgument("QString", &texts[size_t(index)]);
    }

    // Whether the text shows the argument: a text as it is, a count as a number of its own.
    [[nodiscard]] bool shows(const QString &text, int index) const
    {
        if (!isCount[size_t(index)]) {
            return text.contains(texts[size_t(index)]);
        }
        // The look-arounds refuse digits on either side, so the count 1 is not found in "12" or
        // "21". A million written as "1,000,000" is not found either, which makes grouping a
        // fault.
        const QRegularExpression number(u"(?<![0-9])"_s + QString::number(counts[size_t(index)]) + u"(?![0-9])"_s);
        return number.match(text).hasMatch();
    }
};

// Calls a message by its meta-method and returns its text. The texts object is not const because
// invoke needs a mutable QObject.
QString call(const QMetaMethod &method, LocalizedTexts &texts, const Arguments &arguments)
{
    QString result;
    // A direct connection runs the message before invoke returns. The return value can be
    // collected only that way, and the pointers held by the arguments are still good.
    const bool called = method.invoke(&texts,
        Qt::DirectConnection,
        Q_RETURN_ARG(QString, result),
        arguments.at(0),
        arguments.at(1),
        arguments.at(2),
        arguments.at(3),
        arguments.at(4),
        arguments.at(5),
        arguments.at(6),
        arguments.at(7),
        arguments.at(8),
        arguments.at(9));
    // A call that does not match the method fails the test here but does not end it; the result
    // stays empty.
    EXPECT_TRUE(called) << method.methodSignature().constData();
    return result;
}

// Counts the 1s that are numbers of their own: "1 of 12, page 1" gives 2, as the 1 in 12 is
// followed by a digit.
int standaloneOnes(const QString &text)
{
    static const QRegularExpression one(u"(?<![0-9])1(?![0-9])"_s);
    int found = 0;
    // next() in the loop's last part moves to the following match; without it the loop would not
    // end.
    for (QRegularExpressionMatchIterator match = one.globalMatch(text); match.hasNext(); match.next()) {
        ++found;
    }
    return found;
}

// Replaces the count by 0 where it stands as a whole number, so that the forms for different
// counts can be compared by their words: "12 de 2" with the count 2 becomes "12 de 0". The text is
// taken by value because replace() changes it in place.
QString countAsZero(QString text, int count)
{
    return text.replace(QRegularExpression(u"(?<![0-9])"_s + QString::number(count) + u"(?![0-9])"_s), u"0"_s);
}

// Whether the text for a count of 0 reads as one of something: it holds a lone 1 where English holds
// none, or it is the message's form for one with the count 0 in it although one and two read apart.
bool readsAsOne(const QMetaMethod &method, LocalizedTexts &texts, const Arguments &zero, const QString &text, const QString &englishText)
{
    // The numbers of lone 1s are compared with English, since a message may hold a fixed 1 that
    // has nothing to do with the count.
    if (standaloneOnes(text) > standaloneOnes(englishText)) {
        return true;
    }
    // Copying the arguments keeps the other values equal, so the texts can differ only through the
    // count. The counted index must not be -1 here; the caller ensures it by asking only for a
    // sample count of 0.
    Arguments one = zero;
    one.counts[size_t(zero.counted)] = 1;
    Arguments two = zero;
    two.counts[size_t(zero.counted)] = 2;
    const QString oneAsZero = countAsZero(call(method, texts, one), 1);
    // If one gives "1 receita" and two gives "2 receitas", the forms become "0 receita" and "0
    // receitas". A text of "0 receita" for zero is then the singular and is reported, while "0
    // receitas" passes. Where one and two read alike, equality would prove nothing, hence the
    // first condition.
    return oneAsZero != countAsZero(call(method, texts, two), 2) && text == oneAsZero;
}

// The parameter is the language's code. The fixture keeps no state, so each test builds its own
// catalogue and the English one it is measured against.
class CatalogueCompletenessTest : public testing::TestWithParam<QStringView>
{
};

// Compares each plain text with its English counterpart. In the English run both sides are the
// same, so the comparison of words is skipped and only an empty text can still be a fault.
TEST_P(CatalogueCompletenessTest, EveryPlainTextIsWrittenInTheLanguage)
{
    const QStringView language = GetParam();
    CatalogueTexts texts(language);
    CatalogueTexts english(u"en");
    // Faults are gathered and reported together, so one run lists what a translator has to look at
    // instead of stopping at the first key.
    QStringList faults;
    for (const QMetaProperty &property : plainTexts()) {
        const QString key = QString::fromLatin1(property.name());
        const QString text = property.read(&texts).toString();
        const QString englishText = property.read(&english).toString();
        // The edges are judged first, so a key gets at most one line: an empty text is not also
        // reported as reading like English.
        if (const QString fault = edgeFault(key, text, englishText); !fault.isEmpty()) {
            faults.append(key + u' ' + fault);
        } else if (language != u"en" && text == englishText && !sameWordIsRight(language, key)) {
            faults.append(key + u" reads as in English: \""_s + text + u'"');
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // Guards the loop itself: if the meta-object offered no properties, there would be no faults
    // and the test would pass without having read a text.
    EXPECT_GT(plainTexts().size(), 2000U);
}

// Calls each message in the language and in English with the same arguments and requires the
// arguments that English shows to appear in the other text as well.
TEST_P(CatalogueCompletenessTest, EveryMessageShowsItsArguments)
{
    const QStringView language = GetParam();
    CatalogueTexts texts(language);
    CatalogueTexts english(u"en");
    QStringList faults;
    for (const QMetaMethod &method : messages()) {
        const QString key = QString::fromLatin1(method.name());
        // Each count parameter is tried with all 13 sample counts while the others keep their
        // fixed values. A message with two counts is thus called 26 times, and not once for each
        // of the 169 pairs.
        std::vector<Arguments> calls;
        for (int index = 0; index < method.parameterCount(); ++index) {
            if (method.parameterMetaType(index) == QMetaType::fromType<int>()) {
                for (const int count : counts) {
                    calls.emplace_back(method, index, count);
                }
            }
        }
        if (calls.empty()) {
            // A message that takes only texts is called once, with no counted parameter; the count
            // 0 passed here is not used.
            calls.emplace_back(method, -1, 0);
        }
        for (const Arguments &arguments : calls) {
            const QString text = call(method, texts, arguments);
            const QString englishText = call(method, english, arguments);
            // Becomes -1 when nothing is counted. That leaves the brackets in the report empty and
            // keeps the check for a count of 0 from applying to a message without counts.
            const int count = arguments.counted >= 0 ? arguments.counts[size_t(arguments.counted)] : -1;
            const QString where = key + u" (" + (count >= 0 ? QString::number(count) : QString()) + u") ";
            if (const QString fault = edgeFault(key, text, englishText); !fault.isEmpty()) {
                faults.append(where + fault);
                // An empty text would also lack each of its arguments, so going on would add more
                // lines for the same fault.
                continue;
            }
            // Portuguese plural rules put 0 in the category one, so a singular form can slip in at
            // 0. French shares that rule but is not checked, as the singular is accepted there:
            // "+0 autre étape".
            if (language == u"pt" && count == 0 && readsAsOne(method, texts, arguments, text, englishText)) {
                faults.append(where + u"reads as one: \""_s + text + u'"');
            }
            for (int index = 0; index < arguments.size; ++index) {
                // A form for exactly 0 or 1 may say the count in words ("No items", "Recipe imported").
                const bool wordedCount = index == arguments.counted && count <= 1;
                // An argument is required only where the English text shows it, so one that
                // English merely uses to pick a form may be left out. The exemption covers the
                // sampled count at 0 and 1; a second count, 4242 or above, must appear even then.
                if (!wordedCount && arguments.shows(englishText, index) && !arguments.shows(text, index)) {
                    // Arguments are numbered from 1 in the report.
                    faults.append(where + u"leaves out argument "_s + QString::number(index + 1) + u": \"" + text + u'"');
                }
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // As with the plain texts, a minimum number of messages keeps the test from passing because
    // none were found.
    EXPECT_GT(messages().size(), 300U);
}

// Makes one run of both tests for each built language, so a language added to builtLanguages is
// checked without a change here. The code becomes the end of the test's name, as in ".../de",
// which lets a filter pick a single language.
INSTANTIATE_TEST_SUITE_P(Languages, CatalogueCompletenessTest, testing::ValuesIn(l10n::builtLanguages), [](const testing::TestParamInfo<QStringView> &info) {
    return info.param.toString().toStdString();
});

} // namespace completeness
} // namespace
} // namespace bw
