/*
 * Turns one JSON item of a review queue into the flat card that the screen shows. The queue
 * decides which members are read, and small helpers put a fallback in place of text that is
 * missing. Fields that a queue does not fill stay empty.
 */
#include "app/ui/screens/admin/moderationcards.h"

#include "app/l10n/applocalizations.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communitytime.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::moderation {

namespace {

// The text of a member; nothing when it is absent, null or not text.
QString textOf(const Json &object, std::string_view key, const QString &fallback = {})
{
    return stringAt(object, key).value_or(fallback);
}

// An id may come as text or as a whole number; anything else is no id.
QString idOf(const Json &object)
{
    const Json &value = memberOrNull(object, "id");
    if (value.is_string()) {
        return toQString(value);
    }
    // The number 42 becomes "42", while a fraction such as 4.5 falls through to the empty id.
    if (value.is_number_integer()) {
        return QString::number(value.get<qint64>());
    }
    return {};
}

// The age of "createdAt"; empty when it is absent or does not read as a time.
QString dateLineOf(const Json &item, const QDateTime &now)
{
    const std::optional<QString> text = stringAt(item, "createdAt");
    if (!text) {
        return {};
    }
    const QDateTime created = community::readCommunityDate(*text);
    // Without a valid now there is no moment to count from, so the line is left empty as well.
    if (!created.isValid() || !now.isValid()) {
        return {};
    }
    return communityfeed::communityRelativeTime(created, now);
}

} // namespace

ModerationCard cardFor(Queue queue, const Json &item, const AppLocalizations &texts, const QDateTime &now)
{
    ModerationCard card { .id = idOf(item) };
    // Looked up ahead of the switch, though a waiting publication uses neither, a flag only the
    // publication and an account report only the reporter.
    const Json &publication = memberOrNull(item, "publication");
    const Json &reporter = memberOrNull(item, "reporter");
    switch (queue) {
    case Queue::Publications: {
        card.title = textOf(item, "title", u"Untitled"_s);
        const qint64 recipes = integerAt(item, "recipeCount").value_or(0);
        // The count is 64 bits wide but the text takes an int, so it is clamped before the cast:
        // -3 gives 0 and 3000000000 gives 2147483647. A missing count shows as 0.
        card.byLine = texts.adminByPublisher(
            textOf(memberOrNull(item, "publisher"), "name", u"Unknown"_s), int(std::clamp<qint64>(recipes, 0, std::numeric_limits<int>::max())));
        break;
    }
    case Queue::Reports:
        card.title = textOf(publication, "title", u"Unknown"_s);
        card.publicationId = idOf(publication);
        card.reportedBy = texts.adminReportedBy(textOf(reporter, "name", u"Unknown"_s));
        // The fallback goes through adminReason too, so a report without a reason still gets its
        // reason line.
        card.reason = texts.adminReason(textOf(item, "reason", u"No reason given"_s));
        card.details = textOf(item, "details");
        card.dateLine = dateLineOf(item, now);
        break;
    case Queue::Flags:
        card.title = textOf(publication, "title", u"Unknown"_s);
        card.publicationId = idOf(publication);
        card.reason = texts.adminReason(textOf(item, "reason", u"unknown"_s));
        card.details = textOf(item, "details");
        break;
    // The subject here is an account, so publicationId stays empty and the title is no link.
    case Queue::AccountReports: {
        const Json &reported = memberOrNull(item, "reported");
        card.title = textOf(reported, "name", u"Unknown"_s);
        card.email = textOf(reported, "email");
        card.reportedBy = texts.adminReportedBy(textOf(reporter, "name", u"Unknown"_s));
        card.reason = texts.adminReason(textOf(item, "reason", u"No reason"_s));
        card.dateLine = dateLineOf(item, now);
        break;
    }
    }
    return card;
}

} // namespace bw::moderation
