/*
 * Checks the program's plural rules against two sources: ICU's own rules and a short written-out
 * description of four languages. Both helper functions turn a count into a PluralCategory, so the
 * tests can compare them with PluralRules count by count. The last test goes one step further,
 * from a count and the forms a message has to the form it shows. Inside the loops SCOPED_TRACE
 * names the language, count or row that failed.
 */
#include "app/l10n/pluralrules.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::l10n {
namespace {

// ICU answers with a keyword, which is mapped to the enum by its text. The view reads the
// keyword's buffer in place, so keyword has to stay alive while name is compared. A keyword
// outside the five compared names comes back as Zero.
PluralCategory icuCategory(const icu::PluralRules &rules, qint64 count)
{
    const icu::UnicodeString keyword = rules.select(double(count));
    const QStringView name(keyword.getBuffer(), keyword.length());
    if (name == u"one") {
        return PluralCategory::One;
    }
    if (name == u"two") {
        return PluralCategory::Two;
    }
    if (name == u"few") {
        return PluralCategory::Few;
    }
    if (name == u"many") {
        return PluralCategory::Many;
    }
    return name == u"other" ? PluralCategory::Other : PluralCategory::Zero;
}

// The categories of whole counts as the catalogue describes them: English and German put 1 alone in one;
// Spanish puts 1 in one and whole millions in many; French puts 0 and 1 in one and whole millions in many.
PluralCategory describedCategory(QStringView language, qint64 count)
{
    // Zero is divisible by a million as well and has to be excluded: 2000000 gives true, 0 and
    // 1500000 give false.
    const bool millions = count != 0 && count % 1000000 == 0;
    if (language == u"fr") {
        return count == 0 || count == 1 ? PluralCategory::One : millions ? PluralCategory::Many : PluralCategory::Other;
    }
    if (count == 1) {
        return PluralCategory::One;
    }
    // For 1000000, "es" yields Many while "en" and "de" yield Other.
    return language == u"es" && millions ? PluralCategory::Many : PluralCategory::Other;
}

TEST(PluralRulesTest, AgreesWithIcuAndTheDescribedCategories)
{
    QList<qint64> counts;
    for (qint64 count = 0; count <= 10000; ++count) {
        counts.append(count);
    }
    // The one count in the list that reaches the category many of Spanish and French; the run up
    // to 10000 stays below it.
    counts.append(1000000);
    for (const char *language : { "en", "de", "es", "fr" }) {
        SCOPED_TRACE(language);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::PluralRules> icuRules(icu::PluralRules::forLocale(icu::Locale(language), status));
        // Leaves the test before icuRules is dereferenced if ICU could not supply the rules.
        ASSERT_TRUE(U_SUCCESS(status));
        const PluralRules rules(QString::fromLatin1(language));
        for (qint64 count : counts) {
            SCOPED_TRACE(count);
            ASSERT_EQ(rules.category(count), icuCategory(*icuRules, count));
            ASSERT_EQ(rules.category(count), describedCategory(QString::fromLatin1(language), count));
        }
    }
}

// Every language the program offers counts as ICU counts for the counts a person meets (a recipe's
// servings, a list's items), and its catalogue's messages take the form of that count.
TEST(PluralRulesTest, EveryCatalogueCountsAsIcuDoes)
{
    const QStringList languages = supportedLocales();
    // Pins the number of languages, so a shortened list cannot make the loop pass by checking
    // less. Offering another language means changing this number.
    ASSERT_EQ(languages.size(), 12);
    for (const QString &language : languages) {
        SCOPED_TRACE(language.toStdString());
        // The rules by the name the catalogue chooses them by.
        const PluralRules rules(lookupAppLocalizations(language)->localeName());
        UErrorCode status = U_ZERO_ERROR;
        // ICU is asked by the offered code, PluralRules by the catalogue's own name, so a lookup
        // that lands on the wrong catalogue shows up as a different category.
        const std::unique_ptr<icu::PluralRules> icuRules(icu::PluralRules::forLocale(icu::Locale(language.toUtf8().constData()), status));
        ASSERT_TRUE(U_SUCCESS(status));
        for (qint64 count = 0; count <= 200; ++count) {
            SCOPED_TRACE(count);
            ASSERT_EQ(rules.category(count), icuCategory(*icuRules, count));
        }
    }

    // The Polish rows show that the last digit alone does not decide: 2 and 22 take "porcje", but
    // 12 takes "porcji". In Russian, 21 takes the same form as 1.
    const struct
    {
        QString language;
        int count;
        QString text;
    } servings[] = {
        { u"pl"_s, 1, u"1 porcja"_s },
        { u"pl"_s, 2, u"2 porcje"_s },
        { u"pl"_s, 4, u"4 porcje"_s },
        { u"pl"_s, 5, u"5 porcji"_s },
        { u"pl"_s, 12, u"12 porcji"_s },
        { u"pl"_s, 22, u"22 porcje"_s },
        { u"ru"_s, 3, u"3 порции"_s },
        { u"ru"_s, 21, u"21 порция"_s },
        { u"en"_s, 4, u"4 servings"_s },
        { u"ja"_s, 4, u"4人分"_s },
    };
    for (const auto &row : servings) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(lookupAppLocalizations(row.language)->countServings(row.count), row.text);
    }
}

TEST(PluralRulesTest, SelectsTheFormOfACount)
{
    // Each row gives the forms a message has and the one expected for the count. An exact form
    // goes before the category, and a category without a form falls back to Other: Spanish 2000000
    // is many, the message has just one, so the result is Other. Japanese has no category one, yet
    // a count of exactly 1 takes the one form if there is one.
    const struct
    {
        const char *name;
        QString locale;
        qint64 count;
        PluralForms available;
        PluralForm form;
    } cases[] = {
        { "exact zero first", u"fr"_s, 0, { .exactZero = true, .exactOne = true }, PluralForm::ExactZero },
        { "no zero form", u"en"_s, 0, { .one = true }, PluralForm::Other },
        { "exact one", u"en"_s, 1, { .exactOne = true }, PluralForm::ExactOne },
        { "exact one before the category", u"fr"_s, 1, { .exactOne = true, .one = true }, PluralForm::ExactOne },
        { "exact one is not the category", u"fr"_s, 0, { .exactOne = true }, PluralForm::Other },
        { "category one", u"fr"_s, 0, { .one = true }, PluralForm::One },
        { "english 0 is other", u"en"_s, 0, { .one = true }, PluralForm::Other },
        { "spanish millions without many", u"es"_s, 2000000, { .one = true }, PluralForm::Other },
        { "french millions with many", u"fr"_s, 1000000, { .one = true, .many = true }, PluralForm::Many },
        { "polish few", u"pl"_s, 22, { .one = true, .few = true, .many = true }, PluralForm::Few },
        { "polish many", u"pl"_s, 12, { .one = true, .few = true, .many = true }, PluralForm::Many },
        { "polish many for 25", u"pl"_s, 25, { .one = true, .few = true, .many = true }, PluralForm::Many },
        { "russian one for 21", u"ru"_s, 21, { .one = true, .few = true, .many = true }, PluralForm::One },
        { "russian many for 11", u"ru"_s, 11, { .one = true, .few = true, .many = true }, PluralForm::Many },
        { "japanese exact 1 takes one", u"ja"_s, 1, { .one = true }, PluralForm::One },
        { "japanese 2 is other", u"ja"_s, 2, { .one = true }, PluralForm::Other },
        { "unknown locale", u"xx"_s, 1, { .exactZero = true }, PluralForm::Other },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(PluralRules(testCase.locale).select(testCase.count, testCase.available), testCase.form);
    }
}

} // namespace
} // namespace bw::l10n
