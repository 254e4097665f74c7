// The Japanese, Korean, Russian and Chinese catalogues: how a locale finds them, the Russian counts
// against ICU's own rules, and the texts whose argument order, counts and words are easy to get wrong.
#include "app/l10n/applocalizations.h"
#include "app/l10n/generated/localizedtexts.h"
#include "app/l10n/pluralrules.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QRegularExpression>
#include <QStringList>

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {
namespace translationstwo {

template<typename Table>
bool isTable(const AppLocalizations &l10n)
{
    return dynamic_cast<const Table *>(&l10n) != nullptr;
}

// Region and script never choose another table: every Chinese locale, traditional script included,
// gets the simplified table.
TEST(TranslationsTwoLookupTest, EachLocaleFindsItsTable)
{
    const struct
    {
        QString locale;
        QString localeName;
        bool (*isExpectedClass)(const AppLocalizations &);
    } cases[] = {
        { u"ja"_s, u"ja"_s, isTable<AppLocalizationsJa> },
        { u"ja_JP"_s, u"ja"_s, isTable<AppLocalizationsJa> },
        { u"ko"_s, u"ko"_s, isTable<AppLocalizationsKo> },
        { u"ko-KR"_s, u"ko"_s, isTable<AppLocalizationsKo> },
        { u"ru_RU"_s, u"ru"_s, isTable<AppLocalizationsRu> },
        { u"ru_UA"_s, u"ru"_s, isTable<AppLocalizationsRu> },
        { u"zh"_s, u"zh"_s, isTable<AppLocalizationsZh> },
        { u"zh_CN"_s, u"zh"_s, isTable<AppLocalizationsZh> },
        { u"zh-Hant-TW"_s, u"zh"_s, isTable<AppLocalizationsZh> },
        { u"zh_Hant_TW"_s, u"zh"_s, isTable<AppLocalizationsZh> },
        { u"zh_HK"_s, u"zh"_s, isTable<AppLocalizationsZh> },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.locale.toStdString());
        const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(testCase.locale);
        EXPECT_TRUE(testCase.isExpectedClass(*catalogue));
        EXPECT_EQ(catalogue->localeName(), testCase.localeName);
        EXPECT_TRUE(l10n::isLanguageAvailable(testCase.localeName));
        EXPECT_EQ(l10n::resolveLanguage(u"system", testCase.locale), testCase.localeName);
        EXPECT_EQ(l10n::resolveLanguage(testCase.localeName, u"de_DE"), testCase.localeName);
    }
}

l10n::PluralCategory icuCategory(const icu::PluralRules &rules, qint64 count)
{
    const icu::UnicodeString keyword = rules.select(double(count));
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(keyword.getBuffer()), keyword.length());
    if (name == u"one") {
        return l10n::PluralCategory::One;
    }
    if (name == u"few") {
        return l10n::PluralCategory::Few;
    }
    if (name == u"many") {
        return l10n::PluralCategory::Many;
    }
    return name == u"zero" ? l10n::PluralCategory::Zero : name == u"two" ? l10n::PluralCategory::Two : l10n::PluralCategory::Other;
}

// The Russian table's choice of form follows ICU's rules for "ru" for every count up to 100,000: its
// category, and the form that a message with every category shows for it. The forms name no count
// in words, so the category alone decides the word after the count.
TEST(RussianPluralsTest, EveryCountTakesTheFormOfItsIcuCategory)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::PluralRules> icu(icu::PluralRules::forLocale(icu::Locale("ru"), status));
    ASSERT_TRUE(U_SUCCESS(status));
    const l10n::PluralRules rules(u"ru");
    const AppLocalizationsRu ru;
    for (qint64 count = 0; count <= 100000; ++count) {
        const l10n::PluralCategory category = icuCategory(*icu, count);
        ASSERT_EQ(rules.category(count), category) << count;
        const QString number = QString::number(count);
        const QString noun = category == l10n::PluralCategory::One ? u" рецепт"_s : category == l10n::PluralCategory::Few ? u" рецепта"_s : u" рецептов"_s;
        ASSERT_EQ(ru.backupRestoreRecipes(int(count)), number + noun) << count;
        if (count > 1) {
            // With its own forms for 0 and 1, the message still counts the rest by category.
            ASSERT_EQ(ru.countRecipes(int(count)), number + noun) << count;
        }
    }
    EXPECT_EQ(ru.countRecipes(0), u"Нет рецептов"_s);
    EXPECT_EQ(ru.countRecipes(1), u"1 рецепт"_s);
}

// The counts of the category one besides 1 (21, 101, 1001) take the one form with their own count,
// also in the messages whose text for 1 writes the digit 1 or a word: never "1 рецепт" for 21.
TEST(RussianPluralsTest, TwentyOneTakesTheOneFormWithItsCount)
{
    const AppLocalizationsRu ru;
    const struct
    {
        qint64 count;
        QString recipes;
        QString usedIn;
        QString added;
        QString wait;
    } cases[] = {
        { 21, u"21 рецепт"_s, u"Используется в 21 рецепте"_s, u"Добавлено 21 день назад"_s, u"21 секунду"_s },
        { 101, u"101 рецепт"_s, u"Используется в 101 рецепте"_s, u"Добавлено 101 день назад"_s, u"101 секунду"_s },
        { 1001, u"1001 рецепт"_s, u"Используется в 1001 рецепте"_s, u"Добавлено 1001 день назад"_s, u"1001 секунду"_s },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.count);
        const int count = int(testCase.count);
        EXPECT_EQ(ru.recipeCount(count), testCase.recipes);
        EXPECT_EQ(ru.countRecipes(count), testCase.recipes);
        EXPECT_EQ(ru.communityUsedInRecipes(count), testCase.usedIn);
        EXPECT_EQ(ru.pantryAddedAgo(count), testCase.added);
        EXPECT_TRUE(ru.communityPublishRateLimitWait(count).endsWith(testCase.wait)) << ru.communityPublishRateLimitWait(count).toStdString();
    }
    EXPECT_EQ(ru.stepCount(21), u"21 шаг"_s);
    EXPECT_EQ(ru.stepCount(1), u"1 шаг"_s);
    EXPECT_EQ(ru.pantryAddedAgo(1), u"Добавлено вчера"_s);
}

// The texts of one catalogue as QML reads them.
class CatalogueTexts final : public LocalizedTexts
{
public:
    explicit CatalogueTexts(QStringView language) : m_catalogue(lookupAppLocalizations(language))
    {
    }

protected:
    [[nodiscard]] const AppLocalizations &catalogue() const override
    {
        return *m_catalogue;
    }

private:
    std::unique_ptr<AppLocalizations> m_catalogue;
};

int standaloneOnes(const QString &text)
{
    static const QRegularExpression one(u"(?<![0-9])1(?![0-9])"_s);
    int found = 0;
    for (QRegularExpressionMatchIterator match = one.globalMatch(text); match.hasNext(); match.next()) {
        ++found;
    }
    return found;
}

// Every Russian message with a count, for each count of the category one besides 1: the text shows
// the count and holds no lone digit 1 that the text for 25 lacks.
TEST(RussianPluralsTest, NoMessageShowsOneForTwentyOne)
{
    CatalogueTexts texts(u"ru");
    const QMetaObject &meta = LocalizedTextsBase::staticMetaObject;
    QStringList faults;
    int checked = 0;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        if (method.methodType() != QMetaMethod::Method || method.parameterCount() == 0 || method.parameterCount() > 3) {
            continue;
        }
        for (int counted = 0; counted < method.parameterCount(); ++counted) {
            if (method.parameterMetaType(counted) != QMetaType::fromType<int>()) {
                continue;
            }
            const auto textFor = [&](int count) {
                int counts[3] = { 7, 7, 7 };
                QString strings[3] = { u"Qzx"_s, u"Qzx"_s, u"Qzx"_s };
                counts[counted] = count;
                QGenericArgument arguments[3];
                for (int argument = 0; argument < method.parameterCount(); ++argument) {
                    arguments[argument] = method.parameterMetaType(argument) == QMetaType::fromType<int>() ? QGenericArgument("int", &counts[argument])
                                                                                                           : QGenericArgument("QString", &strings[argument]);
                }
                QString result;
                method.invoke(&texts, Qt::DirectConnection, Q_RETURN_ARG(QString, result), arguments[0], arguments[1], arguments[2]);
                return result;
            };
            const QString many = textFor(25);
            for (const int count : { 21, 101, 1001 }) {
                const QString text = textFor(count);
                const QRegularExpression number(u"(?<![0-9])"_s + QString::number(count) + u"(?![0-9])"_s);
                const bool showsCount = number.match(text).hasMatch() || !many.contains(u"25"_s);
                if (!showsCount || standaloneOnes(text) > standaloneOnes(many)) {
                    faults.append(QString::fromLatin1(method.name()) + u" ("_s + QString::number(count) + u"): "_s + text);
                }
            }
            ++checked;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(checked, 200);
}

TEST(RussianTextsTest, WordsDatesAndCounts)
{
    const AppLocalizationsRu ru;
    EXPECT_EQ(ru.typeDeleteHint(), u"УДАЛИТЬ"_s);
    // The reset compares the typed word upper-cased, which must reach the Cyrillic letters.
    EXPECT_EQ(u"удалить"_s.toUpper(), ru.typeDeleteHint());
    EXPECT_EQ(ru.mealPlanDateFormat(u"понедельник"_s, u"мар."_s, 5), u"понедельник, 5 мар."_s);
    EXPECT_TRUE(ru.communityPublishRateLimitWait(3).endsWith(u"3 секунды"_s)) << ru.communityPublishRateLimitWait(3).toStdString();
    // Without a many form, 5 takes the other form.
    EXPECT_TRUE(ru.communityPublishRateLimitWait(5).endsWith(u"5 секунд"_s)) << ru.communityPublishRateLimitWait(5).toStdString();
    EXPECT_EQ(ru.stepsSectionsCount(1, 5), u"1 шаг · 5 разделов"_s);
    EXPECT_EQ(ru.pantryFrozenAgo(0), u"Заморожено сегодня"_s);
    EXPECT_EQ(ru.pantryFrozenAgo(1), u"Заморожено вчера"_s);
    EXPECT_EQ(ru.pantryFrozenAgo(3), u"Заморожено 3 дня назад"_s);
    EXPECT_EQ(ru.pantryFrozenAgo(5), u"Заморожено 5 дней назад"_s);
    // A negative count never takes the forms for exactly 0 and 1.
    EXPECT_NE(ru.pantryFrozenAgo(-1), u"Заморожено вчера"_s);
    // Counts are never grouped.
    EXPECT_EQ(ru.backupRestoreRecipes(1000), u"1000 рецептов"_s);
    // The vitamin letters of the nutrition panel are Cyrillic, those of the nutrient list Latin.
    EXPECT_EQ(ru.nutritionVitaminA().back(), QChar(0x0410));
    EXPECT_EQ(ru.nutrientVitaminA().back(), QChar(u'A'));
    EXPECT_EQ(ru.webImportNotAWebPage(u"X.zip"_s), ru.webImportNotAWebPage(u"zip"_s));
    // The select takes the case named by the whole text, else by its part after the last ".".
    EXPECT_EQ(ru.webImportNotAWebPage(u"pdf"_s), u"Рецепт не найден: эта ссылка ведёт на PDF, а не на веб-страницу."_s);
    for (const QString &other : { u"PDF"_s, u"docx"_s, QString(), u"zip."_s }) {
        EXPECT_EQ(ru.webImportNotAWebPage(other), u"Рецепт не найден: эта ссылка ведёт на файл, а не на веб-страницу."_s);
    }
}

TEST(JapaneseTextsTest, OrderCountsAndWords)
{
    const AppLocalizationsJa ja;
    EXPECT_EQ(ja.communityRecipesSelected(3, 10), u"10件中3件を選択"_s);
    EXPECT_EQ(ja.mealPlanDateFormat(u"月曜日"_s, u"3月"_s, 5), u"3月5日（月曜日）"_s);
    EXPECT_EQ(ja.typeDeleteHint(), u"削除"_s);
    EXPECT_EQ(ja.stepCount(1), u"1ステップ"_s);
    EXPECT_EQ(ja.stepCount(2), u"2ステップ"_s);
    EXPECT_EQ(ja.pantryFrozenAgo(0), u"今日冷凍"_s);
    EXPECT_EQ(ja.pantryFrozenAgo(1), u"昨日冷凍"_s);
    EXPECT_EQ(ja.pantryFrozenAgo(-1), u"-1日前に冷凍"_s);
    EXPECT_EQ(ja.aiImportedInto(1, u"X"_s), u"レシピをXにインポートしました。"_s);
    EXPECT_EQ(ja.aiImportedInto(3, u"X"_s), u"3件のレシピをXにインポートしました。"_s);
    EXPECT_EQ(ja.recipeCount(1234567), u"1234567件のレシピ"_s);
    EXPECT_EQ(ja.communityTagsSelected(7), u"タグ 7/5 件を選択中"_s);
    EXPECT_EQ(ja.shoppingItemsFromRecipes(5, 2), u"2件のレシピから5個のアイテム"_s);
    EXPECT_EQ(ja.trashRestoredMessage(QString()), u"「」を復元しました"_s);
}

TEST(KoreanTextsTest, OrderCountsAndWords)
{
    const AppLocalizationsKo ko;
    EXPECT_EQ(ko.mealPlanDateFormat(u"월요일"_s, u"3월"_s, 5), u"3월 5일 월요일"_s);
    EXPECT_EQ(ko.shoppingItemsFromRecipes(5, 2), u"레시피 2개에서 항목 5개"_s);
    EXPECT_EQ(ko.typeDeleteHint(), u"삭제"_s);
    EXPECT_TRUE(ko.cookModeVoiceListening().contains(u"\"next\""_s));
    EXPECT_TRUE(ko.typeDeleteToConfirmAccount().contains(u"DELETE"_s));
}

TEST(ChineseTextsTest, OrderCountsAndWords)
{
    EXPECT_EQ(lookupAppLocalizations(u"zh-Hant-TW")->localeName(), u"zh"_s);
    const AppLocalizationsZh zh;
    EXPECT_EQ(zh.mealPlanDateFormat(u"星期一"_s, u"3月"_s, 5), u"3月5日 星期一"_s);
    EXPECT_EQ(zh.typeDeleteHint(), u"删除"_s);
    EXPECT_EQ(zh.printLabelOf(), u"/"_s);
    EXPECT_EQ(zh.stepCount(1), u"1个步骤"_s);
}

} // namespace translationstwo
} // namespace
} // namespace bw
