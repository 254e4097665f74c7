#pragma once

#include "app/services/family/familyservice.h"
#include "tests/support/sync/syncfakes.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <utility>

namespace bw::test {

// A family group whose invite previews and joins answer what the test scripts, in order (the last
// answer repeats), recording the codes they were asked with. A gate set before a call holds that call
// until the test opens it. Every other operation answers its empty result.
class ScriptedFamilyGroup final : public family::FamilyGroup
{
public:
    QList<family::InvitePreviewResult> previews;
    QList<family::JoinFamilyResult> joins;
    QStringList previewCodes;
    QStringList joinCodes;
    std::shared_ptr<Gate> previewGate;
    std::shared_ptr<Gate> joinGate;

    [[nodiscard]] family::CachedFamily &cachedFamily() override
    {
        return m_cached;
    }
    [[nodiscard]] QCoro::Task<std::optional<family::FamilyInfo>> getFamily() override
    {
        co_return std::nullopt;
    }
    [[nodiscard]] QCoro::Task<family::CreateFamilyResult> createFamily(QString) override
    {
        co_return family::CreateFamilyResult {};
    }
    [[nodiscard]] QCoro::Task<bool> updateName(QString) override
    {
        co_return false;
    }
    [[nodiscard]] QCoro::Task<bool> deleteFamily() override
    {
        co_return false;
    }
    [[nodiscard]] QCoro::Task<family::JoinFamilyResult> joinFamily(QString code) override
    {
        joinCodes.append(code);
        const std::shared_ptr<Gate> gate = std::exchange(joinGate, nullptr);
        if (gate) {
            co_await *gate;
        }
        co_return next(joins);
    }
    [[nodiscard]] QCoro::Task<bool> leaveFamily() override
    {
        co_return false;
    }
    [[nodiscard]] QCoro::Task<bool> removeMember(QString) override
    {
        co_return false;
    }
    [[nodiscard]] QCoro::Task<std::optional<QString>> regenerateInviteCode() override
    {
        co_return std::nullopt;
    }
    [[nodiscard]] QCoro::Task<family::InvitePreviewResult> previewFamilyInvite(QString code) override
    {
        previewCodes.append(code);
        const std::shared_ptr<Gate> gate = std::exchange(previewGate, nullptr);
        if (gate) {
            co_await *gate;
        }
        co_return next(previews);
    }

private:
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
