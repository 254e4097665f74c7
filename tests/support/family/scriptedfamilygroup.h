#pragma once

#include "app/services/family/familyservice.h"
#include "tests/support/sync/syncfakes.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace bw::test {

// A family group with scripted answers, for the family screens' tests. getFamily answers the family
// set (and caches it as the client does); createFamily the next of createAnswers; every other change
// `succeed`; invite previews and joins the next of their lists (the last answer repeats). Every call is
// recorded by name in `calls`, the codes of previews and joins also on their own. A gate set before a
// call holds that call until the test opens it: previewGate and joinGate their own, changeGate the next
// other call.
class ScriptedFamilyGroup final : public family::FamilyGroup
{
public:
    std::optional<family::FamilyInfo> family;
    QList<family::CreateFamilyResult> createAnswers;
    bool succeed = true;
    QList<family::InvitePreviewResult> previews;
    QList<family::JoinFamilyResult> joins;

    QStringList calls;
    QStringList previewCodes;
    QStringList joinCodes;

    std::shared_ptr<Gate> changeGate;
    std::shared_ptr<Gate> previewGate;
    std::shared_ptr<Gate> joinGate;

    [[nodiscard]] family::CachedFamily &cachedFamily() override
    {
        return m_cached;
    }
    [[nodiscard]] QCoro::Task<std::optional<family::FamilyInfo>> getFamily() override
    {
        calls.append(QStringLiteral("getFamily"));
        co_await passGate(changeGate);
        m_cached.set(family);
        // A copy: the answer is moved out of the coroutine.
        std::optional<family::FamilyInfo> answer = family;
        co_return answer;
    }
    [[nodiscard]] QCoro::Task<family::CreateFamilyResult> createFamily(QString name) override
    {
        calls.append(QStringLiteral("createFamily ") + name);
        co_await passGate(changeGate);
        family::CreateFamilyResult result;
        if (!createAnswers.isEmpty()) {
            result = createAnswers.takeFirst();
        }
        if (result.family) {
            family = result.family;
            m_cached.set(family);
        }
        co_return result;
    }
    [[nodiscard]] QCoro::Task<bool> updateName(QString name) override
    {
        calls.append(QStringLiteral("updateName ") + name);
        co_await passGate(changeGate);
        co_return succeed;
    }
    [[nodiscard]] QCoro::Task<bool> deleteFamily() override
    {
        calls.append(QStringLiteral("deleteFamily"));
        co_await passGate(changeGate);
        co_return succeed;
    }
    [[nodiscard]] QCoro::Task<family::JoinFamilyResult> joinFamily(QString code) override
    {
        calls.append(QStringLiteral("joinFamily ") + code);
        joinCodes.append(code);
        co_await passGate(joinGate);
        co_return next(joins);
    }
    [[nodiscard]] QCoro::Task<bool> leaveFamily() override
    {
        calls.append(QStringLiteral("leaveFamily"));
        co_await passGate(changeGate);
        co_return succeed;
    }
    [[nodiscard]] QCoro::Task<bool> removeMember(QString userId) override
    {
        calls.append(QStringLiteral("removeMember ") + userId);
        co_await passGate(changeGate);
        co_return succeed;
    }
    [[nodiscard]] QCoro::Task<std::optional<QString>> regenerateInviteCode() override
    {
        calls.append(QStringLiteral("regenerateInviteCode"));
        co_await passGate(changeGate);
        co_return succeed ? std::optional<QString>(QStringLiteral("99aa88bb")) : std::nullopt;
    }
    [[nodiscard]] QCoro::Task<family::InvitePreviewResult> previewFamilyInvite(QString code) override
    {
        calls.append(QStringLiteral("previewFamilyInvite ") + code);
        previewCodes.append(code);
        co_await passGate(previewGate);
        co_return next(previews);
    }

    // How many calls of the operation were made.
    [[nodiscard]] int count(const QString &call) const
    {
        int found = 0;
        for (const QString &each : calls) {
            found += each == call || each.startsWith(call + u' ') ? 1 : 0;
        }
        return found;
    }

private:
    static QCoro::Task<> passGate(std::shared_ptr<Gate> &slot)
    {
        // Taken before the wait: the gate holds this call only.
        if (const std::shared_ptr<Gate> gate = std::exchange(slot, nullptr)) {
            co_await *gate;
        }
    }
    template<typename Answer>
    static Answer next(QList<Answer> &answers)
    {
        if (answers.isEmpty()) {
            return Answer {};
        }
        return answers.size() > 1 ? answers.takeFirst() : answers.first();
    }

    family::CachedFamily m_cached;
};

} // namespace bw::test
