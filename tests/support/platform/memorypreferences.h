#pragma once

#include "app/platform/preferences.h"

#include <QMap>

namespace bw {

// Preferences that live only as long as the object, for tests.
class MemoryPreferences final : public Preferences
{
public:
    MemoryPreferences() = default;

    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const override;
    [[nodiscard]] QStringList keys() const override;
    void remove(const QString &key) override;
    void clear() override;

private:
    void store(const QString &key, PreferenceValue value) override;

    QMap<QString, PreferenceValue> m_values;
};

} // namespace bw
