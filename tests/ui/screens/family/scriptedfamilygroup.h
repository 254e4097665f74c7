/*
 * Stands in for the family backend in tests: calls are logged, can be held at a gate and are then
 * answered from public fields the test sets. The log entry is made before the gate, so a test can
 * see that a call was sent while its answer is still pending. The answers are read after the gate,
 * so they reflect the fields as they are at release. A successful create updates both the stored
 * family and the cache, whereas the other changes only report their outcome.
 */
#pragma once

#include "app/services/family/familyservice.h"

#include <QObject>
#include <QStringList>

#include <QCoro/QCoroSignal>

#include <optional>

namespace bw::test {

// Holds the family group's answers back until released, so a test can close the screen meanwhile.
class FamilyGate : public QObject
{
    Q_OBJECT

public:
    void release()
    {
        // Cleared before the signal goes out, so a coroutine resumed by it that reaches the gate
        // again finds it open and does not wait a second time.
        m_closed = false;
        Q_EMIT released();
    }
    void close()
    {
        // Affects only calls that reach the gate from now on; answers already given stay given.
        m_closed = true;
    }
    [[nodiscard]] bool closed() const
    {
        return m_closed;
    }

Q_SIGNALS:
    void released();

private:
    bool m_closed = false;
};

// A family group with scripted answers: getFamily answers the family set (and caches it as the
// client does), each change answers its outcome; every call is recorded by name.
class ScriptedFamilyGroup final : public family::FamilyGroup
{
public:
    family::CachedFamily &cachedFamily() override
    {
        return m_cached;
    }

    QCoro::Task<std::optional<family::FamilyInfo>> getFamily() override
    {
        calls.append(QStringLiteral("getFamily"));
        co_await waitAtGate();
        // The cache is set to "no family" too when none is scripted, so anyone following it sees a
        // family disappear as well as appear.
        m_cached.set(family);
        // A copy: the answer is moved out of the coroutine.
        std::optional<family::FamilyInfo> answer = family;
        co_return answer;
    }
    QCoro::Task<family::CreateFamilyResult> createFamily(QString name) override
    {
        calls.append(QStringLiteral("createFamily ") + name);
        co_await waitAtGate();
        family::CreateFamilyResult result;
        // Answers are used in order, one per call. Once the list is empty the call gets a
        // default-constructed result instead of failing.
        if (!createAnswers.isEmpty()) {
            result = createAnswers.takeFirst();
        }
        // A created family becomes what the next getFamily answers. A failure leaves the stored
        // family and the cache as they were.
        if (result.family) {
            family = result.family;
            m_cached.set(family);
        }
        co_return result;
    }
    QCoro::Task<bool> updateName(QString name) override
    {
        calls.append(QStringLiteral("updateName ") + name);
        co_await waitAtGate();
        // Only the outcome is scripted: the stored family keeps its old name, so a test that wants
        // a reload to show the new one sets it in family itself. Deleting, leaving and removing
        // work the same way.
        co_return succeed;
    }
    QCoro::Task<bool> deleteFamily() override
    {
        calls.append(QStringLiteral("deleteFamily"));
        co_await waitAtGate();
        co_return succeed;
    }
    QCoro::Task<family::JoinFamilyResult> joinFamily(QString code) override
    {
        calls.append(QStringLiteral("joinFamily ") + code);
        // Joining and previewing do not pass the gate and always give a default result, whatever
        // succeed says.
        co_return family::JoinFamilyResult {};
    }
    QCoro::Task<bool> leaveFamily() override
    {
        calls.append(QStringLiteral("leaveFamily"));
        co_await waitAtGate();
        co_return succeed;
    }
    QCoro::Task<bool> removeMember(QString userId) override
    {
        calls.append(QStringLiteral("removeMember ") + userId);
        co_await waitAtGate();
        co_return succeed;
    }
    QCoro::Task<std::optional<QString>> regenerateInviteCode() override
    {
        calls.append(QStringLiteral("regenerateInviteCode"));
        co_await waitAtGate();
        // The new code is returned but not written into family, so a getFamily afterwards still
        // answers with the old one.
        co_return succeed ? std::optional<QString>(QStringLiteral("99aa88bb")) : std::nullopt;
    }
    QCoro::Task<family::InvitePreviewResult> previewFamilyInvite(QString code) override
    {
        calls.append(QStringLiteral("previewFamilyInvite ") + code);
        co_return family::InvitePreviewResult {};
    }

    [[nodiscard]] int count(const QString &call) const
    {
        int found = 0;
        for (const QString &each : calls) {
            // Matches the whole entry or its first word: count("removeMember") finds "removeMember
            // u2", and so does the full text. The added space keeps a name from matching a longer
            // one that merely starts with it.
            found += each == call || each.startsWith(call + u' ') ? 1 : 0;
        }
        return found;
    }

    std::optional<family::FamilyInfo> family;
    QList<family::CreateFamilyResult> createAnswers;
    // The outcome of every change.
    bool succeed = true;
    QStringList calls;
    FamilyGate gate;

private:
    QCoro::Task<> waitAtGate()
    {
        // Waiting on an open gate would hang, because released() is emitted once per release and
        // is not remembered. One release resumes every call waiting at that moment.
        if (gate.closed()) {
            co_await qCoro(&gate, &FamilyGate::released);
        }
    }

    family::CachedFamily m_cached;
};

} // namespace bw::test
