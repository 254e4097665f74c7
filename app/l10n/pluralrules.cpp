/*
 * Chooses which form of a plural or select message to show. A PluralRules object only points to a
 * rule set shared by the whole process, built by ICU on first use of its locale name; select()
 * tries the exact forms, then maps ICU's keyword for the count to a form the message has.
 * selectCase() works on text alone, without rules.
 */
#include "app/l10n/pluralrules.h"

#include "app/utils/diagnostics.h"

#include <QMutex>
#include <QString>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::l10n {

struct PluralRules::RuleSet
{
    // Null when ICU could not build the rules; every count is then Other.
    std::unique_ptr<icu::PluralRules> rules;
};

namespace {

std::unique_ptr<icu::PluralRules> rulesFromIcu(const QString &localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale(localeName.toUtf8().constData()), status));
    // ICU's warnings, such as one for falling back to default data, are not failures and keep the
    // rules.
    if (U_FAILURE(status)) {
        diag(u"L10n", u"No plural rules for \""_s % localeName % u"\": "_s % QString::fromLatin1(u_errorName(status)));
        return nullptr;
    }
    return rules;
}

PluralCategory categoryNamed(const icu::UnicodeString &icuKeyword)
{
    // A view into the keyword's own buffer, valid only while icuKeyword lives.
    const QStringView keyword(icuKeyword.getBuffer(), icuKeyword.length());
    if (keyword == u"one") {
        return PluralCategory::One;
    }
    if (keyword == u"two") {
        return PluralCategory::Two;
    }
    if (keyword == u"few") {
        return PluralCategory::Few;
    }
    if (keyword == u"many") {
        return PluralCategory::Many;
    }
    if (keyword == u"zero") {
        return PluralCategory::Zero;
    }
    return PluralCategory::Other;
}

} // namespace

// Building ICU's rules parses CLDR data, so each language's set is built once and kept for the process;
// ICU's rules may be used from several threads at once.
const PluralRules::RuleSet *PluralRules::ruleSetFor(QStringView localeName)
{
    static QMutex mutex;
    // The map's elements keep their addresses while others are added.
    static std::map<QString, RuleSet, std::less<>> ruleSets;
    // Held during building too, so two threads cannot build the same set. The returned pointer
    // outlives the lock because entries are never erased or changed; a failed build is kept as
    // well and so logged once per name.
    const QMutexLocker lock(&mutex);
    auto found = ruleSets.find(localeName);
    if (found == ruleSets.end()) {
        QString key = localeName.toString();
        std::unique_ptr<icu::PluralRules> rules = rulesFromIcu(key);
        found = ruleSets.emplace(std::move(key), RuleSet { std::move(rules) }).first;
    }
    return &found->second;
}

PluralRules::PluralRules(QStringView localeName) : m_rules(ruleSetFor(localeName))
{
}

PluralCategory PluralRules::category(qint64 count) const
{
    if (!m_rules->rules) {
        return PluralCategory::Other;
    }
    // A double holds every count below 2^53 exactly, far beyond any count the catalogue shows.
    return categoryNamed(m_rules->rules->select(double(count)));
}

PluralForm PluralRules::select(qint64 count, PluralForms available) const
{
    if (count == 0 && available.exactZero) {
        return PluralForm::ExactZero;
    }
    if (count == 1 && available.exactOne) {
        return PluralForm::ExactOne;
    }
    // Japanese puts 1 in category other, yet a message with a one form shows it for 1.
    if (count == 1 && available.one) {
        return PluralForm::One;
    }
    switch (category(count)) {
    case PluralCategory::One:
        return available.one ? PluralForm::One : PluralForm::Other;
    case PluralCategory::Two:
        return available.two ? PluralForm::Two : PluralForm::Other;
    case PluralCategory::Few:
        return available.few ? PluralForm::Few : PluralForm::Other;
    case PluralCategory::Many:
        return available.many ? PluralForm::Many : PluralForm::Other;
    // Only an exact 0 has a zero form: Latvian puts 10 in category zero, which ends in Other.
    case PluralCategory::Zero:
    case PluralCategory::Other:
        break;
    }
    return PluralForm::Other;
}

QStringView selectCase(QStringView argument, std::initializer_list<QStringView> cases)
{
    // The result views the matching case's characters, not the argument's, so it may outlive the
    // argument.
    for (const QStringView name : cases) {
        if (argument == name) {
            return name;
        }
    }
    // For "FileKind.zip" the dot is at index 8 and the suffix starts at 9.
    if (const qsizetype dot = argument.lastIndexOf(u'.'); dot >= 0) {
        const QStringView suffix = argument.mid(dot + 1);
        for (const QStringView name : cases) {
            if (suffix == name) {
                return name;
            }
        }
    }
    return u"other";
}

} // namespace bw::l10n
