#pragma once

#include "app/ui/screens/settings/settingsscreenmodel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace bw {

// What the appearance screen and the settings list's two theme pickers show and change: the theme
// mode and the colour theme as stored, the three modes and the twelve themes with their names in the
// catalogue's language, and the custom theme's saved colours. It keeps nothing of its own: every
// choice goes to the settings notifier at once, also a choice of the current value, and the settings
// it then publishes are what the screens show.
class AppearanceModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The settings and the texts (App.settingsScreen); nothing shows or changes without them.
    Q_PROPERTY(bw::SettingsScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The stored theme mode: "system", "light" or "dark".
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY settingsChanged FINAL)
    // The stored colour theme's member name ("brindlewick", "custom", "forest", …).
    Q_PROPERTY(QString appTheme READ appTheme NOTIFY settingsChanged FINAL)
    // The modes in order, each { mode, label, icon, selected }.
    Q_PROPERTY(QVariantList modes READ modes NOTIFY settingsChanged FINAL)
    // The current mode's label and icon, for the settings list's theme mode row.
    Q_PROPERTY(QString modeLabel READ modeLabel NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QString modeIcon READ modeIcon NOTIFY settingsChanged FINAL)
    // The themes in declaration order, each { member, name, emoji, picture, fallback, lightPrimary,
    // lightSecondary, darkPrimary, darkSecondary, selected, custom }: picture the banner's resource URL,
    // fallback the theme's own colour, the four others the ends of the gradient that stands in for a
    // picture that cannot be loaded, per brightness.
    Q_PROPERTY(QVariantList themes READ themes NOTIFY settingsChanged FINAL)
    // The custom theme card's gradient stops: the saved colours, each the default where none is saved.
    Q_PROPERTY(QColor customPrimary READ customPrimary NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QColor customAccent READ customAccent NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QColor customBackground READ customBackground NOTIFY settingsChanged FINAL)

public:
    explicit AppearanceModel(QObject *parent = nullptr);
    ~AppearanceModel() override;

    [[nodiscard]] SettingsScreenServices *services() const;
    // Set once; later calls are ignored.
    void setServices(SettingsScreenServices *services);

    [[nodiscard]] QString themeMode() const;
    [[nodiscard]] QString appTheme() const;
    [[nodiscard]] QVariantList modes() const;
    [[nodiscard]] QString modeLabel() const;
    [[nodiscard]] QString modeIcon() const;
    [[nodiscard]] QVariantList themes() const;
    [[nodiscard]] QColor customPrimary() const;
    [[nodiscard]] QColor customAccent() const;
    [[nodiscard]] QColor customBackground() const;

    // Stores the mode, also the current one; a name that is no mode stores nothing.
    Q_INVOKABLE void setThemeMode(const QString &mode);
    // Stores a built-in theme, also the current one, and answers true. The custom theme is chosen only
    // by saving it in its editor: for it, and for a name that is no theme, nothing is stored and the
    // answer is false.
    Q_INVOKABLE bool chooseTheme(const QString &theme);

Q_SIGNALS:
    void servicesChanged();
    void settingsChanged();

private:
    QPointer<SettingsScreenServices> m_services;
};

} // namespace bw
