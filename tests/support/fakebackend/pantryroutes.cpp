/*
 * Plays the server side of pantry sync: it holds one pantry document per account with its
 * updatedAt, and accepts a write only when its updatedAt is newer than the stored one. Tests can
 * set the stored pantry directly or queue refusals, which the following valid writes use up one by
 * one whatever their times. A refused write gets the held document back.
 */
#include "tests/support/fakebackend/pantryroutes.h"

using namespace Qt::StringLiterals;

namespace bw::test {

PantryRoutes::PantryRoutes(FakeBackend &backend)
{
    using Access = FakeBackend::Access;
    backend.route(
        "GET", u"/v1/sync/pantry", [this](FakeRequest &request) { return get(request); }, Access::Account);
    backend.route(
        "PUT", u"/v1/sync/pantry", [this](FakeRequest &request) { return putDocument(request); }, Access::Account);
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) { m_accounts.remove(userId); });
}

void PantryRoutes::put(const QString &userId, Json document, qint64 updatedAt)
{
    // Overwrites without comparing times, so a test can also put an older pantry in place. Queued
    // refusals stay.
    m_accounts[userId].pantry = StoredPantry { std::move(document), updatedAt };
}

std::optional<StoredPantry> PantryRoutes::stored(const QString &userId) const
{
    const auto found = m_accounts.constFind(userId);
    // An account may have an entry through its refusals alone; its pantry is then empty as well.
    return found == m_accounts.cend() ? std::nullopt : found->pantry;
}

void PantryRoutes::refuseNext(const QString &userId, int count)
{
    for (int refusal = 0; refusal < count; ++refusal) {
        m_accounts[userId].refusals.append(Refusal {});
    }
}

void PantryRoutes::refuseNextAfter(const QString &userId, Json document, qint64 updatedAt)
{
    // The document is only queued here and becomes the stored pantry when a write uses up the
    // refusal.
    m_accounts[userId].refusals.append(Refusal { StoredPantry { std::move(document), updatedAt } });
}

Json PantryRoutes::answerOf(const StoredPantry &pantry, std::optional<bool> accepted)
{
    Json answer = Json::object();
    // A GET passes no value and so gets an answer without this field.
    if (accepted) {
        answer["accepted"] = *accepted;
    }
    answer["pantry"] = pantry.document;
    answer["updatedAt"] = pantry.updatedAt;
    return answer;
}

Response PantryRoutes::get(const FakeRequest &request) const
{
    const std::optional<StoredPantry> pantry = stored(request.account->id);
    if (!pantry) {
        return FakeBackend::jsonAnswer(Json { { "pantry", nullptr }, { "updatedAt", nullptr } });
    }
    return FakeBackend::jsonAnswer(answerOf(*pantry, std::nullopt));
}

Response PantryRoutes::putDocument(const FakeRequest &request)
{
    const Json *body = request.json ? &*request.json : nullptr;
    if (!body || !body->is_object() || !body->contains("pantry") || !(*body)["pantry"].is_object() || !body->contains("updatedAt")
        || !(*body)["updatedAt"].is_number_integer()) {
        return FakeBackend::errorAnswer(400, u"A pantry object and an integer updatedAt are required"_s);
    }
    // Reached only with a valid body, so a 400 does not use up a queued refusal.
    Account &account = m_accounts[request.account->id];
    const qint64 updatedAt = (*body)["updatedAt"].get<qint64>();
    const bool refusedByScript = !account.refusals.isEmpty();
    if (refusedByScript) {
        const Refusal refusal = account.refusals.takeFirst();
        // Stored before the answer is built, so that the refused write is shown this newer state.
        if (refusal.storedFirst) {
            account.pantry = refusal.storedFirst;
        }
    }
    // An equal time is refused too: with 100 stored, 100 is refused and 101 accepted.
    if (refusedByScript || (account.pantry && updatedAt <= account.pantry->updatedAt)) {
        // A refusal always tells what the server holds; an empty pantry when nothing is stored yet.
        const StoredPantry held = account.pantry.value_or(StoredPantry { Json { { "items", Json::array() }, { "basics", Json::array() } }, 0 });
        // This has the same status as an accepted write; the client has to read the accepted
        // field.
        return FakeBackend::jsonAnswer(answerOf(held, false));
    }
    account.pantry = StoredPantry { (*body)["pantry"], updatedAt };
    return FakeBackend::jsonAnswer(answerOf(*account.pantry, true));
}

} // namespace bw::test
