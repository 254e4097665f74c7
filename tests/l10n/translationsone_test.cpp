// The Italian, Dutch, Portuguese and Polish catalogues: how a locale finds them, and the texts whose
// counts, characters and edges are easy to get wrong.
#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Locales with a region, written with "_" or "-", have to end at the table of their language:
// "pt_PT" and "pt-BR" both give "pt". The class is checked as well as the name, since a wrong
// table could still report the expected name.
TEST(TranslationsLookupTest, RegionNeverChoosesAnotherTable)
{
    const struct
    {
        QString locale;
        QString localeName;
        // A plain function pointer is enough, because the lambdas in the rows capture nothing and
        // convert to it.
        bool (*isExpectedClass)(const AppLocalizations &);
    } cases[] = {
        { u"it"_s, u"it"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsIt *>(&l10n) != nullptr; } },
        { u"it_CH"_s, u"it"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsIt *>(&l10n) != nullptr; } },
        { u"nl_BE"_s, u"nl"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsNl *>(&l10n) != nullptr; } },
        { u"pt_PT"_s, u"pt"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsPt *>(&l10n) != nullptr; } },
        { u"pt-BR"_s, u"pt"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsPt *>(&l10n) != nullptr; } },
        { u"pl_PL"_s, u"pl"_s, [](const AppLocalizations &l10n) { return dynamic_cast<const AppLocalizationsPl *>(&l10n) != nullptr; } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.locale.toStdString());
        // The lookup hands over ownership; the catalogue lives until the end of the round, so the
        // references passed to the checks stay valid.
        const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(testCase.locale);
        EXPECT_TRUE(testCase.isExpectedClass(*catalogue));
        EXPECT_EQ(catalogue->localeName(), testCase.localeName);
        EXPECT_TRUE(l10n::isLanguageAvailable(testCase.localeName));
        // The setting "system" follows the locale given as second argument. A language named in
        // the setting wins over it, which the next line shows with "de_DE" as the other locale.
        EXPECT_EQ(l10n::resolveLanguage(u"system", testCase.locale), testCase.localeName);
        EXPECT_EQ(l10n::resolveLanguage(testCase.localeName, u"de_DE"), testCase.localeName);
    }
    // Each lookup makes a catalogue of its own.
    EXPECT_NE(lookupAppLocalizations(u"pt_BR"), lookupAppLocalizations(u"pt_BR"));
    // An untranslated language is reported by an exception instead of being answered with some
    // other table. The cast to void drops the unused result on purpose.
    EXPECT_THROW((void)lookupAppLocalizations(u"sv"), UnsupportedLocaleError);
}

TEST(TranslationsLookupTest, TheLanguageSettingOffersEveryTranslatedLanguage)
{
    // The comparison covers the order too: the codes are sorted alphabetically, so a new language
    // belongs at its sorted place.
    EXPECT_EQ(supportedLocales(), (QStringList { u"de"_s, u"en"_s, u"es"_s, u"fr"_s, u"it"_s, u"ja"_s, u"ko"_s, u"nl"_s, u"pl"_s, u"pt"_s, u"ru"_s, u"zh"_s }));
}

TEST(ItalianTextsTest, CountsNamesAndFileKinds)
{
    const AppLocalizationsIt it;
    // Zero has a wording of its own without a digit, so it does not go through the plural
    // categories.
    EXPECT_EQ(it.shoppingItemCount(0), u"Nessun articolo"_s);
    EXPECT_EQ(it.shoppingItemCount(1), u"1 articolo"_s);
    EXPECT_EQ(it.shoppingItemCount(7), u"7 articoli"_s);
    EXPECT_EQ(it.countSaves(1), u"1 salvataggio"_s);
    EXPECT_EQ(it.countSaves(2), u"2 salvataggi"_s);
    // Counts are never grouped, and a million is Italian's category many, which falls back to other.
    EXPECT_EQ(it.countIngredients(1000000), u"1000000 ingredienti"_s);
    // The message takes just the number selected; the 5 after the slash is part of what the
    // message adds itself.
    EXPECT_EQ(it.communityTagsSelected(3), u"3/5 tag selezionati"_s);
    EXPECT_EQ(it.cookbookUpdateDone(u"X"_s), u"«X» è aggiornato"_s);
    // A name is inserted as it is, never read as a pattern.
    EXPECT_EQ(it.cookbookUpdateDone(u"%1 {title}"_s), u"«%1 {title}» è aggiornato"_s);
    EXPECT_EQ(it.webImportNotAWebPage(u"zip"_s), u"Nessuna ricetta trovata: quel link è un file ZIP, non una pagina web."_s);
    EXPECT_EQ(it.webImportNotAWebPage(u"pdf"_s), u"Nessuna ricetta trovata: quel link è un PDF, non una pagina web."_s);
    // The file kind is matched with its case: "pdf" has its own sentence, while "PDF", an unlisted
    // kind and an empty text share the general one.
    for (const QString &other : { u"html"_s, QString(), u"PDF"_s }) {
        EXPECT_EQ(it.webImportNotAWebPage(other), u"Nessuna ricetta trovata: quel link è un file, non una pagina web."_s);
    }
    EXPECT_EQ(it.typeDeleteHint(), u"ELIMINA"_s);
    EXPECT_EQ(it.keyShift(), u"Maiusc"_s);
}

TEST(DutchTextsTest, CountsCharactersAndEdges)
{
    const AppLocalizationsNl nl;
    EXPECT_EQ(nl.shoppingItemCount(0), u"Geen items"_s);
    EXPECT_EQ(nl.shoppingItemCount(1), u"1 item"_s);
    EXPECT_EQ(nl.shoppingItemCount(7), u"7 items"_s);
    EXPECT_EQ(nl.countSaves(1), u"1 keer opgeslagen"_s);
    // The plural is written with the typographic apostrophe U+2019; a plain ' would look much the
    // same and fail the comparison.
    EXPECT_EQ(nl.countPhotos(2), u"2 foto\u2019s"_s);
    // The leading space belongs to the text, so whoever puts the suffix after a number must not
    // add another.
    EXPECT_EQ(nl.minutesPrepSuffix(), u" min voorb."_s);
    // The arguments come as weekday, month, day, but the text decides their order: here the day
    // stands before the month.
    EXPECT_EQ(nl.mealPlanDateFormat(u"maandag"_s, u"maart"_s, 3), u"maandag 3 maart"_s);
    EXPECT_EQ(nl.communityTrending(), u"TRENDING"_s);
    EXPECT_EQ(nl.publicationStateLive(), u"LIVE"_s);
}

TEST(PortugueseTextsTest, CountsAndDates)
{
    const AppLocalizationsPt pt;
    EXPECT_EQ(pt.shoppingItemCount(0), u"Nenhum item"_s);
    EXPECT_EQ(pt.shoppingItemCount(1), u"1 item"_s);
    EXPECT_EQ(pt.shoppingItemCount(7), u"7 itens"_s);
    EXPECT_EQ(pt.countSaves(2), u"2 salvamentos"_s);
    // The same three arguments as in Dutch, with a comma after the weekday and "de" before the
    // month supplied by the text.
    EXPECT_EQ(pt.mealPlanDateFormat(u"segunda-feira"_s, u"março"_s, 3), u"segunda-feira, 3 de março"_s);
    EXPECT_EQ(pt.webImportNotAWebPage(u"pdf"_s), u"Nenhuma receita encontrada: esse link é um PDF, não uma página da web."_s);
}

// Portuguese counts 0 in the category one; a count of nothing still reads as a plural.
TEST(PortugueseTextsTest, NothingNeverReadsAsOne)
{
    const AppLocalizationsPt pt;
    EXPECT_EQ(pt.aiRecipesFound(0), u"0 receitas encontradas"_s);
    EXPECT_EQ(pt.aiRecipesFound(1), u"1 receita encontrada"_s);
    // The whole sentence is left open here; it just must not hold "1 ", which a text written for
    // one day would show for 0. On a failure the actual sentence is printed.
    EXPECT_FALSE(pt.backupReminderDaysAgo(0).contains(u"1 "_s)) << pt.backupReminderDaysAgo(0).toStdString();
    EXPECT_NE(pt.countSaves(0), u"1 salvamento"_s);
    EXPECT_EQ(pt.countSaves(0), u"0 salvamentos"_s);
}

TEST(PolishTextsTest, CountsTakeTheFourForms)
{
    const AppLocalizationsPl pl;
    // One row or more for each form a whole count can take: 1 is one, 3 and 22 are few, 5, 12 and
    // 25 are many. 12 and 22 end in the same digit but differ, because 12 to 14 are excepted from
    // few.
    const struct
    {
        int count;
        QString saves;
    } saves[] = {
        { 1, u"1 zapis"_s },
        { 3, u"3 zapisy"_s },
        { 22, u"22 zapisy"_s },
        { 5, u"5 zapisów"_s },
        { 12, u"12 zapisów"_s },
        { 25, u"25 zapisów"_s },
    };
    for (const auto &testCase : saves) {
        EXPECT_EQ(pl.countSaves(testCase.count), testCase.saves);
    }
    // 0 has its own wording; 1, 4 and 11 then go through one, few and many.
    EXPECT_EQ(pl.shoppingItemCount(0), u"Brak produktów"_s);
    EXPECT_EQ(pl.shoppingItemCount(1), u"1 produkt"_s);
    EXPECT_EQ(pl.shoppingItemCount(4), u"4 produkty"_s);
    EXPECT_EQ(pl.shoppingItemCount(11), u"11 produktów"_s);
    // Today and yesterday are words of their own for 0 and 1; from 2 on the number is shown.
    EXPECT_EQ(pl.pantryAddedAgo(0), u"Dodano dziś"_s);
    EXPECT_EQ(pl.pantryAddedAgo(1), u"Dodano wczoraj"_s);
    EXPECT_EQ(pl.pantryAddedAgo(2), u"Dodano 2 dni temu"_s);
    // A message without a many form answers many counts with its other form.
    EXPECT_TRUE(pl.communityPublishRateLimitWait(2).endsWith(u"Wznowienie za 2 sekundy"_s));
    // Just the end of the sentence is compared, since that is where the counted word stands.
    EXPECT_TRUE(pl.communityPublishRateLimitWait(5).endsWith(u"za 5 sekund"_s));
    EXPECT_EQ(pl.typeDeleteHint(), u"USUŃ"_s);
    // The reset compares the typed word upper-cased, which must reach the Polish letter.
    EXPECT_EQ(u"usuń"_s.toUpper(), pl.typeDeleteHint());
}

} // namespace
} // namespace bw
