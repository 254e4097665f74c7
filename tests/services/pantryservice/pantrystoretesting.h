#pragma once

#include "app/platform/filepreferences.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace bw::test {

// Wednesday 10 June 2026, 09:00 UTC.
inline constexpr qint64 june10 = 1'781'082'000'000;
inline constexpr qint64 dayMillis = 86'400'000;

// The task's value once it has ended; a failure fails the test.
template<typename T>
T valueOf(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome = outcomeOf(std::move(task));
    EXPECT_EQ(outcome.failure, nullptr) << exceptionText(outcome.failure).toStdString();
    return outcome.value ? std::move(*outcome.value) : T();
}

inline void finish(QCoro::Task<> task)
{
    const TaskOutcome<void> outcome = outcomeOf(std::move(task));
    EXPECT_EQ(outcome.failure, nullptr) << exceptionText(outcome.failure).toStdString();
}

// Each entry as "name added-ms" with " frozen" for a frozen one, in the store's order.
inline QStringList entryTexts(const QList<pantry::PantryEntry> &entries)
{
    QStringList texts;
    for (const pantry::PantryEntry &entry : entries) {
        texts.append(entry.name + u' ' + QString::number(entry.added.toMSecsSinceEpoch()) + (entry.frozen ? QStringLiteral(" frozen") : QString()));
    }
    return texts;
}

// A pantry store over a real preferences file in a folder of its own, with a hook that counts its
// calls; reopen() destroys both and makes them again on the same folder.
class PantryOnFile
{
public:
    explicit PantryOnFile(Clock &clock) : m_clock(clock)
    {
        reopen();
    }

    void reopen()
    {
        m_store.reset();
        m_preferences.reset();
        m_preferences = std::make_unique<FilePreferences>(m_folders.folders(), m_clock);
        m_store = std::make_unique<PantryService>(*m_preferences, m_clock);
        m_store->setLocalEditHook([this] { ++m_hookCalls; });
    }

    [[nodiscard]] PantryService &store()
    {
        return *m_store;
    }
    [[nodiscard]] FilePreferences &preferences()
    {
        return *m_preferences;
    }
    [[nodiscard]] int hookCalls() const
    {
        return m_hookCalls;
    }
    [[nodiscard]] QString filePath() const
    {
        return QDir(m_folders.folders().support).filePath(QStringLiteral("preferences.json"));
    }
    // The preferences file as it is on disk.
    [[nodiscard]] QByteArray fileBytes() const
    {
        QFile file(filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    [[nodiscard]] Json file() const
    {
        return parseJson(QByteArrayView(fileBytes())).value.value_or(Json());
    }
    [[nodiscard]] QStringList entries()
    {
        return entryTexts(valueOf(m_store->getEntries()));
    }

private:
    Clock &m_clock;
    TestFolders m_folders;
    std::unique_ptr<FilePreferences> m_preferences;
    std::unique_ptr<PantryService> m_store;
    int m_hookCalls = 0;
};

} // namespace bw::test
