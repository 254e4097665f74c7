#pragma once

#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "app/ui/screens/settings/theme/themepreviewcolors.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The custom theme editor's services for the Qt Quick tests, as CustomThemeFixture in the module
// BrindlewickTesting: settings over a preferences store of the fixture's own, fresh for each fixture,
// which the test reads back and can make refuse a write, with the program's texts.
class CustomThemeFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::SettingsScreenServices *services READ services CONSTANT FINAL)

public:
    explicit CustomThemeFixture(QObject *parent = nullptr);
    ~CustomThemeFixture() override;

    [[nodiscard]] SettingsScreenServices *services() const;

    // The stored value of the key; null when absent.
    Q_INVOKABLE [[nodiscard]] QVariant storedInteger(const QString &key) const;
    Q_INVOKABLE [[nodiscard]] QVariant storedBoolean(const QString &key) const;
    Q_INVOKABLE [[nodiscard]] QVariant storedText(const QString &key) const;
    Q_INVOKABLE [[nodiscard]] QStringList storedKeys() const;
    // Whether the store refuses every write, as a full disk makes it.
    Q_INVOKABLE void refuseWrites(bool refusing);
    // Stores colours as an earlier save would have: the light ones, and the dark ones unless linked.
    Q_INVOKABLE void storeColors(const QColor &background, const QColor &primary, const QColor &accent, bool linked);

    // What a preview card draws of the light palette of the three colours, drawn as dark or light.
    Q_INVOKABLE [[nodiscard]] static bw::ThemePreviewColors preview(const QColor &background, const QColor &primary, const QColor &accent, bool dark);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
