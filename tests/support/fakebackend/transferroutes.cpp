/*
 * Stores uploaded bundles under random codes and hands each one out once. Uploads and a test's own
 * put go through the same function, so both kinds of entry get a code, an expiry and a place in
 * the order list. A claim marks its entry instead of removing it, which lets a later claim be told
 * 409 or 410 rather than 404. The map and the order list must hold the same codes, so whatever
 * drops an entry has to change both.
 */
#include "tests/support/fakebackend/transferroutes.h"

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

constexpr QStringView claimPrefix = u"/v1/transfer/";
constexpr qint64 codeLifetimeMillis = 15 * 60 * 1000;
constexpr int wrongClaimsAllowed = 5;

int arrayCount(const Json &data, const char *key)
{
    // The key is checked before it is read because data is const, so reading cannot add a missing
    // key. A missing key or a value that is not an array counts as 0.
    return data.contains(key) && data[key].is_array() ? int(data[key].size()) : 0;
}

} // namespace

TransferRoutes::TransferRoutes(FakeBackend &backend) : m_backend(backend)
{
    backend.route(
        "POST", u"/v1/transfer/create", [this](FakeRequest &request) { return create(request); }, FakeBackend::Access::Account);
    backend.route(
        "GET", claimPrefix, [this](FakeRequest &request) { return claim(request); }, FakeBackend::Access::Anyone, FakeBackend::PathMatch::Prefix);
    // The backend is the context object, so the connection lasts as long as the backend does, and
    // the captured this must stay valid for that time.
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) {
        for (auto it = m_transfers.begin(); it != m_transfers.end();) {
            if (it->userId == userId) {
                m_order.removeAll(it.key());
                // erase returns the following entry, so only the other branch steps forward.
                it = m_transfers.erase(it);
            } else {
                ++it;
            }
        }
    });
}

void TransferRoutes::setBodyCap(qint64 bytes)
{
    m_bodyCap = bytes;
}

void TransferRoutes::setHandsOverSignIn(bool handsOver)
{
    m_handsOverSignIn = handsOver;
}

QString TransferRoutes::newCode()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the closing null: 37 - 2 = 35, the index of '9', and the bounds are inclusive.
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    QString code;
    do {
        code.clear();
        for (int i = 0; i < 6; ++i) {
            code += QLatin1Char(alphabet[pick(m_random)]);
        }
    } while (m_transfers.contains(code));
    return code;
}

QString TransferRoutes::put(const QString &userId, Json data)
{
    const QString code = newCode();
    m_transfers.insert(
        code, StoredTransfer { .code = code, .userId = userId, .data = std::move(data), .expiresAt = m_backend.serverTime().addMSecs(codeLifetimeMillis) });
    m_order.append(code);
    return code;
}

std::optional<StoredTransfer> TransferRoutes::transfer(const QString &code) const
{
    const auto found = m_transfers.constFind(code);
    return found == m_transfers.cend() ? std::nullopt : std::optional(*found);
}

QStringList TransferRoutes::codes() const
{
    return m_order;
}

Response TransferRoutes::create(const FakeRequest &request)
{
    // A body of exactly the cap passes.
    if (request.log.body.size() > m_bodyCap) {
        return FakeBackend::errorAnswer(413, u"Transfer too large"_s);
    }
    if (!request.json || !request.json->is_object() || !request.json->contains("data") || !(*request.json)["data"].is_object()) {
        return FakeBackend::errorAnswer(400, u"A data object is required"_s);
    }
    const Json &data = (*request.json)["data"];
    // The account can be read unchecked because the route was registered with Account access.
    const QString code = put(request.account->id, data);
    Json answer = Json::object();
    answer["code"] = jsonString(code);
    answer["expiresAt"] = jsonString(m_transfers.value(code).expiresAt.toUTC().toString(Qt::ISODateWithMs));
    answer["recipesCount"] = arrayCount(data, "recipes");
    answer["cookbooksCount"] = arrayCount(data, "cookbooks");
    return FakeBackend::jsonAnswer(answer);
}

Response TransferRoutes::claim(const FakeRequest &request)
{
    const QString code = request.log.path.mid(claimPrefix.size());
    const QString client = request.token.value_or(QString());
    // A client seen for the first time starts at 0, and all claims without a token share one
    // counter.
    int &wrong = m_wrongClaims[client];
    // This comes before the lookup, so after five misses even a correct code answers 429 and stays
    // unclaimed.
    if (wrong >= wrongClaimsAllowed) {
        return FakeBackend::errorAnswer(429, u"Too many requests"_s);
    }
    const auto found = m_transfers.find(code);
    if (found == m_transfers.end()) {
        ++wrong;
        return FakeBackend::errorAnswer(404, u"Transfer not found"_s);
    }
    // Claimed is tested before expired, so a code that is both answers 409. Neither refusal
    // changes the count of wrong codes.
    if (found->claimed) {
        return FakeBackend::errorAnswer(409, u"Transfer already claimed"_s);
    }
    if (request.now >= found->expiresAt) {
        return FakeBackend::errorAnswer(410, u"Transfer expired"_s);
    }
    wrong = 0;
    found->claimed = true;
    Json answer = Json::object();
    answer["data"] = found->data;
    if (m_handsOverSignIn) {
        // put accepts a userId without checking it; if no account matches, the answer carries the
        // data alone.
        if (const std::optional<FakeAccount> sender = m_backend.account(found->userId)) {
            answer["authToken"] = jsonString(m_backend.issueToken(sender->id));
            answer["userId"] = jsonString(sender->id);
            answer["displayName"] = sender->name ? jsonString(*sender->name) : Json();
            answer["email"] = jsonString(sender->email);
            answer["avatarUrl"] = sender->avatarUrl ? jsonString(*sender->avatarUrl) : Json();
        }
    }
    return FakeBackend::jsonAnswer(answer);
}

} // namespace bw::test
