/*
 * Pure rules for the account screen: checking and shortening a display name, turning a refused
 * profile update into a message, confirming a deletion and choosing the sync subtitle. The
 * functions keep no state beyond compiled patterns and take the texts they show from the
 * localizations passed in. For a refused name change, profileRefusalMessage relies on cooldownDate
 * to reduce the server's time to a plain date.
 */
#include "app/ui/screens/settings/account/accountrules.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ecmatext.h"
#include "app/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw::accountscreen {

namespace {

const EcmaRegExp &namePattern()
{
    static const EcmaRegExp pattern(uR"(^[\p{L}\p{M}\p{N}\s.,\-_!?]+$)", EcmaFlag::Unicode);
    return pattern;
}

QString isoDate(QDate date)
{
    return u"%1-%2-%3"_s.arg(date.year()).arg(date.month(), 2, 10, QChar(u'0')).arg(date.day(), 2, 10, QChar(u'0'));
}

} // namespace

// Works on the trimmed text, so a caller that stores the name has to trim it too. The characters
// are checked before the length: a lone "A" is TooShort, but a lone emoji is Unsupported.
NameProblem checkDisplayName(const QString &text)
{
    const QString name = ecmaTrimmed(text);
    if (name.isEmpty()) {
        return NameProblem::Empty;
    }
    if (!namePattern().test(name)) {
        return NameProblem::Unsupported;
    }
    // Two characters: a pair of surrogates is one.
    if (name.size() < 2 || (name.size() == 2 && name.at(0).isHighSurrogate())) {
        return NameProblem::TooShort;
    }
    return NameProblem::None;
}

// Empty gives no text, just like None, so an empty result does not mean the name is acceptable.
QString nameProblemText(NameProblem problem, const AppLocalizations &l10n)
{
    switch (problem) {
    case NameProblem::Unsupported:
        return l10n.nameContainsUnsupported();
    case NameProblem::TooShort:
        return l10n.nameTooShort();
    case NameProblem::None:
    case NameProblem::Empty:
        break;
    }
    return {};
}

QString limitedName(const QString &text)
{
    if (text.size() <= nameLimit) {
        return text;
    }
    // If the cut would fall between the two halves of a surrogate pair, the whole character is
    // dropped and the result is one unit shorter than the limit.
    const qsizetype keep = text.at(nameLimit - 1).isHighSurrogate() ? nameLimit - 1 : nameLimit;
    return text.left(keep);
}

std::optional<QString> cooldownDate(const Json &nextChangeAt)
{
    if (!nextChangeAt.is_string()) {
        return std::nullopt;
    }
    const QString text = toQString(nextChangeAt).trimmed();
    static const QRegularExpression shape(uR"(^(\d{4}-\d{2}-\d{2})(?:[T ]\d{2}:\d{2}(?::\d{2}(?:[.,]\d+)?)?(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"_s);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The pattern checks only the digits' places; this rejects days that do not exist, such as
    // "2024-02-30".
    const QDate written = QDate::fromString(match.captured(1), Qt::ISODate);
    if (!written.isValid()) {
        return std::nullopt;
    }
    // A bare date is exactly 10 characters once trimmed, and is returned without any zone
    // conversion.
    const bool hasTime = text.size() > 10;
    if (!hasTime) {
        return isoDate(written);
    }
    // Read in UTC, so that no local time (nor a clock change of the local zone) moves it.
    const bool zoned = match.capturedLength(2) > 0;
    // The day can move when an offset is given: "2024-05-01T00:30:00+02:00" gives 2024-04-30.
    // Without a zone the time is taken as UTC, so "2024-05-01T23:30:00" stays on 2024-05-01.
    const QDateTime parsed = QDateTime::fromString(zoned ? text : text + u'Z', Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return isoDate(parsed.toUTC().date());
}

// Nothing is returned for a refusal this function does not recognise, including a 429 with another
// error, so the caller has to supply its own handling.
std::optional<QString> profileRefusalMessage(int status, const Json &body, const AppLocalizations &l10n)
{
    const Json *error = body.is_object() && body.contains("error") ? &body.at("error") : nullptr;
    if (status == 429) {
        if (!error || !error->is_string() || toQString(*error) != u"name_cooldown") {
            return std::nullopt;
        }
        const Json none;
        // Reading the body by key is fine here, as a found error means it is an object. A missing
        // or unreadable date becomes "soon".
        const std::optional<QString> date = cooldownDate(body.contains("nextChangeAt") ? body.at("nextChangeAt") : none);
        return l10n.nameCooldownMessage(date.value_or(u"soon"_s));
    }
    if (status == 400) {
        if (!error || error->is_null()) {
            return l10n.accountProfileUpdateFailed();
        }
        // A server error that is not a string is shown as its compact JSON.
        return error->is_string() ? toQString(*error) : QString::fromStdString(error->dump());
    }
    return std::nullopt;
}

// Case matters and the word is not translated: " DELETE " passes, "delete" does not.
bool deleteConfirmed(const QString &typed)
{
    return ecmaTrimmed(typed) == u"DELETE";
}

// The order sets the priority: a running sync hides earlier trouble, and a sync error hides stuck
// photos. An Error status that carries no error is passed over.
SyncSubtitle cloudSyncSubtitle(bool cardSyncing, const SyncState &state, bool photosStuck, const AppLocalizations &l10n)
{
    if (cardSyncing) {
        return { l10n.syncing(), false };
    }
    if (state.status == SyncStatus::Error && state.error) {
        return { l10n.syncFailed(), true };
    }
    if (photosStuck) {
        return { l10n.syncPhotosStuckDetail(), true };
    }
    return { l10n.syncDescription(), false };
}

} // namespace bw::accountscreen
