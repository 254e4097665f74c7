/*
 * Turns the share grants of the signed-in account into member lists per resource and holds them
 * for that account. watch first lets accountChanged settle whose members are held, then starts
 * load, which fills both maps through membersOf and signals the change. m_account and m_generation
 * together decide whether a late answer may still be stored.
 */
#include "app/services/family/sharedmembers.h"

#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::family {

QString SharedMember::initial() const
{
    const QString trimmed = name.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        // No name, an empty one and one of blanks only all end here, so at(0) below has a
        // character to read.
        return u"?"_s;
    }
    // A character outside the basic plane is two code units; it is one initial.
    const qsizetype length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

MembersByResource membersOf(const AllShares &shares, QStringView resourceType)
{
    MembersByResource members;
    QHash<QString, QSet<QString>> seen;
    const auto add = [&](const QString &resourceId, const std::optional<QString> &name, const std::optional<QString> &avatar) {
        const QString shownName = name.value_or(QString());
        const QString shownAvatar = avatar.value_or(QString());
        if (shownName.isEmpty() && shownAvatar.isEmpty()) {
            return;
        }
        // The pair is the key, so one name with two different pictures gives two members, while an
        // absent name and an empty one count as the same.
        const QString key = shownName + u'|' + shownAvatar;
        QSet<QString> &keys = seen[resourceId];
        if (keys.contains(key)) {
            return;
        }
        keys.insert(key);
        members[resourceId].append({ .name = name, .avatarUrl = avatar });
    };
    for (const QList<FamilyShareInfo> *grants : { &shares.granted, &shares.received }) {
        for (const FamilyShareInfo &grant : *grants) {
            if (grant.resourceType != resourceType) {
                continue;
            }
            add(grant.resourceId, grant.ownerName, grant.ownerAvatarUrl);
            add(grant.resourceId, grant.sharedWithName, grant.sharedWithAvatarUrl);
        }
    }
    return members;
}

SharedMembers::SharedMembers(FamilyService &service, std::function<QString()> accountKey, QObject *parent)
    : QObject(parent), m_service(service), m_accountKey(std::move(accountKey))
{
    m_account = m_accountKey();
}

void SharedMembers::watch()
{
    accountChanged();
    if (m_loaded || m_loading || m_account.isEmpty()) {
        return;
    }
    // load runs at once up to its first suspension and clears the flag itself; set after the call,
    // the flag could stay true and block later reads.
    m_loading = true;
    load(m_account, m_generation);
}

void SharedMembers::accountChanged()
{
    const QString account = m_accountKey();
    if (account == m_account) {
        return;
    }
    m_account = account;
    // A read still under way belongs to the previous account; its answer is dropped.
    ++m_generation;
    m_loading = false;
    // Noted before the reset, since changed is due only when loaded members are dropped; a switch
    // during a first read has nothing to announce.
    const bool held = m_loaded;
    m_loaded = false;
    m_cookbooks.clear();
    m_lists.clear();
    if (held) {
        Q_EMIT changed();
    }
}

QCoro::Task<> SharedMembers::load(QString account, quint64 generation)
{
    QPointer<SharedMembers> guard(this);
    QCoro::Task<AllShares> reading = m_service.getAllShares();
    const AllShares shares = co_await std::move(reading);
    // The guard is tested first, as no member may be read once the object is gone. The generation
    // catches what the key misses: from account A to B and back to A the key matches again, but
    // the count has risen by two.
    if (!guard || generation != m_generation || account != m_account) {
        co_return;
    }
    m_loading = false;
    if (shares.failed) {
        co_return;
    }
    m_cookbooks = membersOf(shares, cookbookResource);
    m_lists = membersOf(shares, shoppingListResource);
    m_loaded = true;
    Q_EMIT changed();
}

QList<SharedMember> SharedMembers::members(QStringView resourceType, const QString &resourceId) const
{
    if (resourceType == cookbookResource) {
        return m_cookbooks.value(resourceId);
    }
    if (resourceType == shoppingListResource) {
        return m_lists.value(resourceId);
    }
    return {};
}

bool SharedMembers::isLoaded() const
{
    return m_loaded;
}

} // namespace bw::family

#include "moc_sharedmembers.cpp"
