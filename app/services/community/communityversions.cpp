/*
 * Asks the catalogue which versions a list of publications has, fetches one publication whole, and
 * reads the account's own publish records from local storage. For versions, the ids are made
 * distinct, posted batch by batch, and each answer passes through readVersions into one merged
 * map. One failed batch gives up the whole result, so a map that comes back covers every id asked,
 * and an id absent from it had no usable entry in the answer.
 */
#include "app/services/community/communityservice.h"

#include "app/platform/clock.h"
#include "app/services/account/accountrequests.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityreader.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "app/utils/uricomponent.h"

#include <QSet>
#include <QStringBuilder>

#include <exception>

using namespace Qt::StringLiterals;

// What the update check of downloaded cookbooks asks of the catalogue: the versions of many
// publications at once, one publication whole, and the cookbooks the account published itself.
namespace bw::community {

namespace {

void versionsLog(const QString &error)
{
    diag(u"Community", u"getVersions: "_s % error);
}

// The "versions" object of one answer, read by the backend's documented kinds: a member whose
// "version" is no number is skipped, a "publisherId" of another kind than text fails the answer.
QHash<QString, CommunityVersion> readVersions(const Json &answer)
{
    // Both throws here end in the catch of getVersions, where the text is logged and the caller
    // gets no result. Naming the kind found makes that log line useful.
    if (!answer.is_object()) {
        throw CommunityReadError(QString(u"expected an object, found "_s % reading::kindOf(answer)).toStdString());
    }
    const Json &versions = memberOrNull(answer, "versions");
    if (!versions.is_object()) {
        throw CommunityReadError(QString(u"versions: expected an object, found "_s % reading::kindOf(versions)).toStdString());
    }
    QHash<QString, CommunityVersion> read;
    for (auto member = versions.begin(); member != versions.end(); ++member) {
        const Json &entry = member.value();
        // A skipped entry looks to the caller just like an id the catalogue did not answer.
        if (!entry.is_object()) {
            continue;
        }
        const Json &version = memberOrNull(entry, "version");
        if (!version.is_number()) {
            continue;
        }
        const QString id = QString::fromStdString(member.key());
        const Json &publisher = memberOrNull(entry, "publisherId");
        // Checked only after the version, so an odd publisher in an entry already skipped does not
        // fail the answer.
        if (!publisher.is_null() && !publisher.is_string()) {
            throw CommunityReadError(QString(u"versions."_s % id % u".publisherId: expected a text, found "_s % reading::kindOf(publisher)).toStdString());
        }
        // A number with a fraction part is cut toward zero: 4 and 4.0 both give 4, and 4.9 gives 4
        // as well.
        read.insert(id,
            { .version = version.is_number_integer() ? version.get<qint64>() : qint64(version.get<double>()),
                .publisherId = publisher.is_string() ? std::optional(toQString(publisher)) : std::nullopt });
    }
    return read;
}

} // namespace

QCoro::Task<std::optional<QHash<QString, CommunityVersion>>> CommunityService::getVersions(QStringList ids)
{
    // The list keeps the order of first appearance, the set only answers the lookups: b, a, b is
    // asked as b, a.
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &id : std::as_const(ids)) {
        if (!seen.contains(id)) {
            seen.insert(id);
            distinct.append(id);
        }
    }
    QHash<QString, CommunityVersion> all;
    try {
        // If versionsBatch were 100, 250 ids would go out as 100, 100 and 50, since mid stops at
        // the end of the list. An empty list sends nothing and answers an empty map, not a missing
        // one.
        for (qsizetype start = 0; start < distinct.size(); start += versionsBatch) {
            Json batch = Json::array();
            for (const QString &id : distinct.mid(start, versionsBatch)) {
                batch.push_back(jsonString(id));
            }
            // Awaited inside the loop, so the batches go out one after another and a failure stops
            // the later ones from being sent.
            const http::Response response = co_await m_auth.post(u"/v1/community/versions"_s, Json { { "ids", std::move(batch) } }, std::nullopt, bodyCap);
            if (!response.ok()) {
                versionsLog(response.errorText.isEmpty() ? u"the request failed"_s : response.errorText);
                co_return std::nullopt;
            }
            // A request that got through still counts only with status 200; any other status,
            // success codes included, gives no result.
            if (response.status != 200) {
                diag(u"Community", u"getVersions: HTTP "_s % QString::number(response.status));
                co_return std::nullopt;
            }
            // By its content type: JSON without a named character set is UTF-8, any other type
            // without one Latin-1.
            const QString text = account::bodyText(response);
            // The parser gets a view, so the text has to stay a named local while it is read.
            JsonParseResult parsed = parseJson(QStringView(text));
            if (!parsed.value) {
                versionsLog(u"the answer is not JSON ("_s % parsed.error % u')');
                co_return std::nullopt;
            }
            const QHash<QString, CommunityVersion> read = readVersions(*parsed.value);
            for (auto version = read.cbegin(); version != read.cend(); ++version) {
                all.insert(version.key(), version.value());
            }
        }
    } catch (...) {
        // Turns whatever was thrown in the loop into a missing result; entries merged from earlier
        // batches are dropped with it.
        versionsLog(exceptionText(std::current_exception()));
        co_return std::nullopt;
    }
    co_return all;
}

QCoro::Task<std::optional<CommunityDetail>> CommunityService::getPublication(QString id)
{
    // Only the detail is passed on, so a caller that needs anything else the fetch reports has to
    // call fetchPublication itself.
    PublicationFetchResult fetched = co_await fetchPublication(std::move(id));
    co_return std::move(fetched.detail);
}

QStringList CommunityService::publishSourceCookbookIds() const
{
    return PublishRecords(m_preferences, m_uuids).publishSourceCookbookIds();
}

} // namespace bw::community
