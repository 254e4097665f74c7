#pragma once

#include "app/ui/screens/settings/settingsscreenmodel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The settings screen's services for the Qt Quick tests, as SettingsFixture in the module
// BrindlewickTesting: the test root's settings, texts and router with an account state the test
// publishes and a family group it says is known or not.
class SettingsFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::SettingsScreenServices *services READ services CONSTANT FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit SettingsFixture(QObject *parent = nullptr);
    ~SettingsFixture() override;

    [[nodiscard]] SettingsScreenServices *services() const;

    Q_INVOKABLE void signOut();
    // An empty name stands for an account without one.
    Q_INVOKABLE void signIn(const QString &name, const QString &email);
    // The root router's location.
    Q_INVOKABLE [[nodiscard]] QString location() const;
    // The stored settings the screen writes: the text scale and the household size (0 for none).
    Q_INVOKABLE [[nodiscard]] double textScale() const;
    Q_INVOKABLE [[nodiscard]] int householdServings() const;
    // Back to the defaults of the settings the screen writes.
    Q_INVOKABLE void resetSettings();
    // Every settings key removed, the custom theme's colours too, and the language English.
    Q_INVOKABLE void resetAllSettings();
    // What the custom theme editor's save stores while its colours are linked: the three colours,
    // which also choose the custom theme.
    Q_INVOKABLE void saveCustomColors(const QColor &background, const QColor &primary, const QColor &accent);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
