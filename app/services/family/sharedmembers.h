#pragma once

#include "app/services/family/familyservice.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace bw::family {

// A person who shares a cookbook or a list, as the avatars show them.
struct SharedMember
{
    std::optional<QString> name;
    std::optional<QString> avatarUrl;

    // The first character of the trimmed name in upper case; "?" without a name.
    [[nodiscard]] QString initial() const;

    friend bool operator==(const SharedMember &, const SharedMember &) = default;
};

using MembersByResource = QHash<QString, QList<SharedMember>>;

// The members of every resource of one type: the grants made, then those received, each grant's owner
// before the person shared with; a person (name and picture) once per resource, in the order first met,
// and never one with neither name nor picture. The account itself is among them.
[[nodiscard]] MembersByResource membersOf(const AllShares &shares, QStringView resourceType);

// The members of the signed-in account's shared cookbooks and lists, read once from the first watch
// and held for that account only: another account, or none, drops them, so one account's family never
// shows to the next. A failed read is not kept; the next watch asks again.
class SharedMembers : public QObject
{
    Q_OBJECT

public:
    // The account key names the signed-in account (empty when signed out); the service must outlive this.
    SharedMembers(FamilyService &service, std::function<QString()> accountKey, QObject *parent = nullptr);

    // Reads the members unless they are held or being read; signed out, nothing is read.
    void watch();
    // The account may have changed: the members of another account are dropped.
    void accountChanged();

    [[nodiscard]] QList<SharedMember> members(QStringView resourceType, const QString &resourceId) const;
    [[nodiscard]] bool isLoaded() const;

Q_SIGNALS:
    // The members were read, or dropped.
    void changed();

private:
    QCoro::Task<> load(QString account, quint64 generation);

    FamilyService &m_service;
    std::function<QString()> m_accountKey;
    QString m_account;
    quint64 m_generation = 0;
    bool m_loading = false;
    bool m_loaded = false;
    MembersByResource m_cookbooks;
    MembersByResource m_lists;
};

} // namespace bw::family
