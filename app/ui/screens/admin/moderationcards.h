#pragma once

#include "app/services/community/adminservice.h"

#include <QDateTime>
#include <QString>

namespace bw {

class AppLocalizations;

namespace moderation {

// The four review queues, in the order the screen shows their chips.
enum class Queue { Publications, Flags, Reports, AccountReports };

// What one card shows, read once from its queue item so that the screen never looks into the JSON. A
// key that is absent, null or of another kind falls back to the card's default; a line whose text is
// empty is left out.
struct ModerationCard
{
    // The item's id, which every decision sends; empty when the item has none.
    QString id;
    // The bold first line: the publication's title, the reported publication's or the reported
    // account's name.
    QString title;
    // The reported or flagged publication's id; empty when none, and the title is then no link.
    QString publicationId;
    // "By <publisher> · <n> recipes" (waiting publications).
    QString byLine;
    // "Reported by: <name>" (reports on publications and on accounts).
    QString reportedBy;
    // "Reason: <reason>" (every card but a waiting publication's).
    QString reason;
    QString details;
    // The reported account's e-mail address (account reports).
    QString email;
    // How long ago the item was made, in English (reports on publications and on accounts).
    QString dateLine;
};

// The card of a queue item, its texts in the catalogue's language; now is the moment the date line
// counts from.
[[nodiscard]] ModerationCard cardFor(Queue queue, const Json &item, const AppLocalizations &texts, const QDateTime &now);

} // namespace moderation

} // namespace bw
