#pragma once

#include "app/platform/preferences.h"

#include <QMap>

namespace bw {

// Preferences that live only as long as the object, for tests.
class MemoryPreferences final : public Preferences
{
public:
    // Which of the coming batches (setValues) fail, as a file store's failed save would: a failing batch
    // stores nothing and ends with PreferencesWriteFailed. The single setters always store.
    enum class FailingWrites {
        None,
        // The next batch only; the switch then goes back to None.
        Next,
        Every,
    };

    MemoryPreferences() = default;

    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const override;
    [[nodiscard]] QStringList keys() const override;
    void remove(const QString &key) override;
    void clear() override;

    void setFailingWrites(FailingWrites failing);
    // While set, every single setter stores nothing and throws PreferencesWriteFailed, as a store that
    // refuses all writes.
    void setRefusingSingleWrites(bool refusing);
    // How many batches were stored, failed ones left out.
    [[nodiscard]] int storedBatches() const;

private:
    void store(const QString &key, PreferenceValue value) override;
    [[nodiscard]] QCoro::Task<> storeAll(QList<PreferenceWrite> writes) override;

    QMap<QString, PreferenceValue> m_values;
    FailingWrites m_failing = FailingWrites::None;
    bool m_refusingSingleWrites = false;
    int m_storedBatches = 0;
};

} // namespace bw
