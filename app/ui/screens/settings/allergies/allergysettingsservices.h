#pragma once

#include <QObject>

#include <functional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class DismissedAllergyWarningsNotifier;
class SettingsNotifier;

// What the allergy settings screen runs over, made once by the composition root (QML reads it as
// App.allergySettings): the allergy setting, the warnings turned off per recipe and the library that
// names those recipes.
class AllergySettingsServices : public QObject
{
    Q_OBJECT
    // How many recipes have their warning turned off: the badge of the screen's second tab.
    Q_PROPERTY(int dismissedCount READ dismissedCount NOTIFY dismissedChanged FINAL)

public:
    struct Dependencies
    {
        SettingsNotifier &settings;
        DismissedAllergyWarningsNotifier &dismissed;
        // The library in use.
        std::function<AppDatabase &()> database;
        Catalogue &catalogue;
        AppSnackbar &snackbar;
    };

    explicit AllergySettingsServices(Dependencies dependencies, QObject *parent = nullptr);
    ~AllergySettingsServices() override;

    [[nodiscard]] const Dependencies &parts() const
    {
        return m_parts;
    }

    [[nodiscard]] int dismissedCount() const;

Q_SIGNALS:
    // The warnings turned off per recipe changed.
    void dismissedChanged();

private:
    Dependencies m_parts;
};

} // namespace bw
