/*
 * Checks how a locale name becomes a catalogue and how that catalogue words its messages. The
 * first tests follow a locale through recognition, lookup, refusal and the fall back to English.
 * The later ones build a language's catalogue directly and compare finished sentences, which pins
 * the choice of plural and select forms. Most tests are tables of cases walked in a loop, with a
 * trace that names the failing row, so a new case usually needs just a new row.
 */
#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The twelve languages of the catalogue are recognised whatever region or script the locale names, and
// every one of them is available.
TEST(CatalogueLanguageTest, NamesTheLanguageOfALocale)
{
    // Underscore and hyphen both count as separators, and a script between language and region is
    // skipped: "zh_Hant_TW" and "zh-Hans-CN" both give "zh".
    const struct
    {
        QString locale;
        // Empty when the locale names no language of the catalogue, which is distinct from an
        // empty string.
        std::optional<QString> language;
        bool available;
    } cases[] = {
        { u"de"_s, u"de"_s, true },
        { u"de_AT"_s, u"de"_s, true },
        { u"en_GB"_s, u"en"_s, true },
        { u"en-US"_s, u"en"_s, true },
        { u"es_MX"_s, u"es"_s, true },
        { u"fr_CA"_s, u"fr"_s, true },
        { u"it_IT"_s, u"it"_s, true },
        { u"ja"_s, u"ja"_s, true },
        { u"ko_KR"_s, u"ko"_s, true },
        { u"nl_BE"_s, u"nl"_s, true },
        { u"pl"_s, u"pl"_s, true },
        { u"pt_BR"_s, u"pt"_s, true },
        { u"pt_PT"_s, u"pt"_s, true },
        { u"ru_RU"_s, u"ru"_s, true },
        { u"zh_Hant_TW"_s, u"zh"_s, true },
        { u"zh-Hans-CN"_s, u"zh"_s, true },
        { u"zh_CN"_s, u"zh"_s, true },
        { u"sv"_s, std::nullopt, false },
        // Hebrew's deprecated code becomes "he", which is still not a catalogue language.
        { u"iw_IL"_s, std::nullopt, false },
        { u"C"_s, std::nullopt, false },
        { QString(), std::nullopt, false },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.locale.toStdString());
        const std::optional<QString> language = l10n::catalogueLanguage(testCase.locale);
        EXPECT_EQ(language, testCase.language);
        // The test of the optional comes first, because dereferencing an empty one is undefined.
        // For "sv" the expression is therefore false without a call to isLanguageAvailable.
        EXPECT_EQ(language && l10n::isLanguageAvailable(*language), testCase.available);
    }
}

// The lookup must return the class of the language itself, not just a catalogue that reports the
// right name, so both the dynamic type and localeName() are compared.
TEST(LookupTest, BuildsTheCatalogueOfTheLanguage)
{
    const struct
    {
        QString locale;
        QString localeName;
        // A plain function pointer is enough, as the lambdas capture nothing. Each casts a
        // pointer, so a wrong class gives null and a failed expectation instead of a
        // std::bad_cast.
        bool (*isExpectedClass)(const AppLocalizations &);
    } cases[] = {
        { u"de_CH"_s, u"de"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsDe *>(&l10n) != nullptr; } },
        { u"en_GB"_s, u"en"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsEn *>(&l10n) != nullptr; } },
        { u"es"_s, u"es"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsEs *>(&l10n) != nullptr; } },
        { u"fr-BE"_s, u"fr"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsFr *>(&l10n) != nullptr; } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.locale.toStdString());
        const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(testCase.locale);
        // An assertion that ends the test, since the following lines dereference the pointer.
        ASSERT_NE(catalogue, nullptr);
        EXPECT_TRUE(testCase.isExpectedClass(*catalogue));
        EXPECT_EQ(catalogue->localeName(), testCase.localeName);
    }
    // The catalogues can also be built without the lookup, and must then name their own language
    // just the same.
    EXPECT_EQ(AppLocalizationsDe().localeName(), u"de"_s);
    EXPECT_EQ(AppLocalizationsEn().localeName(), u"en"_s);
    EXPECT_EQ(AppLocalizationsEs().localeName(), u"es"_s);
    EXPECT_EQ(AppLocalizationsFr().localeName(), u"fr"_s);
}

// The error quotes the locale as language, script and region joined by "_", the language code made current.
TEST(LookupTest, RefusesALanguageWithoutCatalogue)
{
    // The expected text includes the quotation marks. "sv-SE" has to come out as "sv_SE", and the
    // old code "iw" as "he", so the locale is normalised before it is quoted.
    const struct
    {
        QString locale;
        QString quoted;
    } cases[] = {
        { u"sv"_s, u"\"sv\""_s },
        { u"sv-SE"_s, u"\"sv_SE\""_s },
        { u"iw"_s, u"\"he\""_s },
        { u"sv_Latn_SE"_s, u"\"sv_Latn_SE\""_s },
        { u"xx-Hant-TW"_s, u"\"xx_Hant_TW\""_s },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.locale.toStdString());
        try {
            (void)lookupAppLocalizations(testCase.locale);
            // Reached only if the lookup returns normally, so a missing exception fails the row
            // instead of passing unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const UnsupportedLocaleError &error) {
            // Only the beginning is compared, so the message may go on after this sentence. The
            // full stop after the quoted locale is part of the comparison.
            EXPECT_TRUE(error.message().startsWith(u"AppLocalizations.delegate failed to load unsupported locale "_s % testCase.quoted
                % u". This is likely an issue with the localizations generation tool."_s))
                << error.what();
            // The same message is offered as a QString and, through std::exception's what(), as
            // UTF-8 bytes; the two must not drift apart.
            EXPECT_EQ(QString::fromUtf8(error.what()), error.message());
        }
    }
}

TEST(LookupTest, OffersTheTranslatedLanguages)
{
    // Comparing lists takes order into account, so the languages must come sorted by code as well
    // as be complete.
    EXPECT_EQ(supportedLocales(), (QStringList { u"de"_s, u"en"_s, u"es"_s, u"fr"_s, u"it"_s, u"ja"_s, u"ko"_s, u"nl"_s, u"pl"_s, u"pt"_s, u"ru"_s, u"zh"_s }));
}

// The setting "system" hands the choice to the device's locale, while another setting is judged by
// itself. A chosen language without a catalogue therefore gives English even if the device's
// language has one: "sv" on a "de_DE" device resolves to "en", not "de".
TEST(ResolveLanguageTest, FallsBackToEnglish)
{
    const struct
    {
        QString setting;
        QString device;
        QString language;
    } cases[] = {
        { u"system"_s, u"de_DE"_s, u"de"_s },
        { u"system"_s, u"fr_CA"_s, u"fr"_s },
        { u"system"_s, u"sv_SE"_s, u"en"_s },
        { u"system"_s, u"pt_BR"_s, u"pt"_s },
        { u"system"_s, u"ja_JP"_s, u"ja"_s },
        { u"system"_s, u"C"_s, u"en"_s },
        { u"system"_s, QString(), u"en"_s },
        { u"es"_s, u"de_DE"_s, u"es"_s },
        { u"en"_s, u"fr_FR"_s, u"en"_s },
        { u"it"_s, u"de_DE"_s, u"it"_s },
        { u"ko"_s, u"de_DE"_s, u"ko"_s },
        { u"sv"_s, u"de_DE"_s, u"en"_s },
    };
    for (const auto &testCase : cases) {
        // The trace joins both inputs, because the same setting occurs in several rows.
        SCOPED_TRACE(QString(testCase.setting + u' ' + testCase.device).toStdString());
        EXPECT_EQ(l10n::resolveLanguage(testCase.setting, testCase.device), testCase.language);
    }
}

// One message call with its expected sentence. The call is a function pointer that takes the
// catalogue, so messages with different parameters fit in one table.
struct MessageCase
{
    const char *name;
    QString (*message)(const AppLocalizations &);
    QString expected;
};

// Runs the cases against one catalogue. The two traces put the language and the case's name into a
// failure, as the expectation's own line is the same for each case. Callers pass a temporary
// catalogue, which lives until the call returns.
void expectMessages(const AppLocalizations &catalogue, std::initializer_list<MessageCase> cases)
{
    SCOPED_TRACE(catalogue.localeName().toStdString());
    for (const MessageCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.message(catalogue), testCase.expected);
    }
}

// Exactly 0 and exactly 1 take their own forms first; a one form that writes the digit 1 serves 1 alone,
// while one without a digit or with the count serves the whole category (0 and 1 in French).
TEST(PluralMessageTest, ChoosesTheFormOfTheCount)
{
    // A message has an exact form for 0 only where its language writes one: countRecipes(0) says
    // "No recipes", while homeToBuy(0) falls through to the plural with the digit. A count of -3
    // takes the plural too, and 12345 is written without a separator.
    expectMessages(AppLocalizationsEn(),
        {
            { "zero form", [](const AppLocalizations &l10n) { return l10n.countRecipes(0); }, u"No recipes"_s },
            { "one form", [](const AppLocalizations &l10n) { return l10n.countRecipes(1); }, u"1 recipe"_s },
            { "other form", [](const AppLocalizations &l10n) { return l10n.countRecipes(5); }, u"5 recipes"_s },
            { "no zero form", [](const AppLocalizations &l10n) { return l10n.homeToBuy(0); }, u"0 items to buy"_s },
            { "zero before one", [](const AppLocalizations &l10n) { return l10n.transferImportedSuccess(0); }, u"Nothing new was imported."_s },
            { "no grouping", [](const AppLocalizations &l10n) { return l10n.homeToBuy(12345); }, u"12345 items to buy"_s },
            { "negative", [](const AppLocalizations &l10n) { return l10n.countRecipes(-3); }, u"-3 recipes"_s },
        });
    // "Artikel" is the same in singular and plural, so those two rows show just the count. The row
    // with importMoreSteps(1) is the one that shows the singular, by its endings.
    expectMessages(AppLocalizationsDe(),
        {
            { "one", [](const AppLocalizations &l10n) { return l10n.homeToBuy(1); }, u"1 Artikel zu kaufen"_s },
            { "zero", [](const AppLocalizations &l10n) { return l10n.homeToBuy(0); }, u"0 Artikel zu kaufen"_s },
            { "word after the count", [](const AppLocalizations &l10n) { return l10n.importMoreSteps(1); }, u"+1 weiterer Schritt"_s },
        });
    // Whether a message is a plural is up to each language: this one has a single Spanish sentence
    // for 0 and 1, while English has a text of its own for 0. Spanish plural rules put a million
    // in the category many, which must still find a text.
    expectMessages(AppLocalizationsEs(),
        {
            { "not a plural", [](const AppLocalizations &l10n) { return l10n.transferImportedSuccess(1); }, u"1 elementos importados correctamente."_s },
            { "not a plural at 0", [](const AppLocalizations &l10n) { return l10n.transferImportedSuccess(0); }, u"0 elementos importados correctamente."_s },
            { "a million", [](const AppLocalizations &l10n) { return l10n.familySeatsLeft(1000000); }, u"Quedan 1000000 lugares"_s },
        });
    // French plural rules put 0 in the category one. homeToBuy(0) still reads "0 articles", as its
    // one form writes the digit 1 and so serves 1 alone, whereas importMoreSteps(0) takes the
    // singular "autre étape".
    expectMessages(AppLocalizationsFr(),
        {
            { "=1 form at 0", [](const AppLocalizations &l10n) { return l10n.homeToBuy(0); }, u"0 articles à acheter"_s },
            { "=1 form at 1", [](const AppLocalizations &l10n) { return l10n.homeToBuy(1); }, u"1 article à acheter"_s },
            { "wordy one form at 0", [](const AppLocalizations &l10n) { return l10n.importMoreSteps(0); }, u"+0 autre étape"_s },
            { "wordy one form at 2", [](const AppLocalizations &l10n) { return l10n.importMoreSteps(2); }, u"+2 autres étapes"_s },
            { "one form with the count at 0",
                [](const AppLocalizations &l10n) { return l10n.shareLinkPhotosLeftOut(0); },
                u"Le lien ne contient pas 0 photo, trop longue à envoyer."_s },
            { "digit one form at 0", [](const AppLocalizations &l10n) { return l10n.stepCount(0); }, u"0 étapes"_s },
            { "zero before the category", [](const AppLocalizations &l10n) { return l10n.countRecipes(0); }, u"Aucune recette"_s },
            { "a million", [](const AppLocalizations &l10n) { return l10n.homeToBuy(1000000); }, u"1000000 articles à acheter"_s },
        });
}

// A kind that the message does not list, an empty one included, must give the general sentence
// about a file and not an empty text or an error.
TEST(SelectMessageTest, FallsBackToOther)
{
    expectMessages(AppLocalizationsDe(),
        {
            { "listed kind",
                [](const AppLocalizations &l10n) { return l10n.webImportNotAWebPage(u"zip"_s); },
                u"Kein Rezept gefunden: Dieser Link ist eine ZIP-Datei, keine Webseite."_s },
            { "unlisted kind",
                [](const AppLocalizations &l10n) { return l10n.webImportNotAWebPage(u"exe"_s); },
                u"Kein Rezept gefunden: Dieser Link ist eine Datei, keine Webseite."_s },
            { "empty kind",
                [](const AppLocalizations &l10n) { return l10n.webImportNotAWebPage(QString()); },
                u"Kein Rezept gefunden: Dieser Link ist eine Datei, keine Webseite."_s },
        });
}

// English writes one hour in the singular and every other count, zero included, in the plural;
// German writes " Std." after every count.
TEST(DurationMessageTest, WritesShortDurations)
{
    expectMessages(AppLocalizationsEn(),
        {
            { "seconds", [](const AppLocalizations &l10n) { return l10n.durationSeconds(45); }, u"45 sec"_s },
            { "minutes", [](const AppLocalizations &l10n) { return l10n.durationMinutes(1); }, u"1 min"_s },
            { "one hour", [](const AppLocalizations &l10n) { return l10n.durationHours(1); }, u"1 hr"_s },
            { "hours", [](const AppLocalizations &l10n) { return l10n.durationHours(2); }, u"2 hrs"_s },
            { "zero hours", [](const AppLocalizations &l10n) { return l10n.durationHours(0); }, u"0 hrs"_s },
            { "hours and minutes", [](const AppLocalizations &l10n) { return l10n.durationHoursMinutes(1, 30); }, u"1 hr 30 min"_s },
            { "no grouping", [](const AppLocalizations &l10n) { return l10n.durationMinutes(12345); }, u"12345 min"_s },
        });
    // The row with 5 minutes after the hour also shows that minutes are not padded to two digits.
    expectMessages(AppLocalizationsDe(),
        {
            { "seconds", [](const AppLocalizations &l10n) { return l10n.durationSeconds(45); }, u"45 Sek."_s },
            { "minutes", [](const AppLocalizations &l10n) { return l10n.durationMinutes(5); }, u"5 Min."_s },
            { "one hour", [](const AppLocalizations &l10n) { return l10n.durationHours(1); }, u"1 Std."_s },
            { "hours", [](const AppLocalizations &l10n) { return l10n.durationHours(3); }, u"3 Std."_s },
            { "hours and minutes", [](const AppLocalizations &l10n) { return l10n.durationHoursMinutes(1, 5); }, u"1 Std. 5 Min."_s },
        });
}

} // namespace
} // namespace bw
