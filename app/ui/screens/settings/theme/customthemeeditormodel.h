#pragma once

#include "app/theme/themepalette.h"
#include "app/ui/screens/settings/theme/themepreviewcolors.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace bw {

class PlatformBrightness;
class SettingsScreenServices;

// The custom colour theme's editor: a working copy of the three light and the three dark colours and
// whether the second tab's colours are derived from the first tab's, the palettes the two previews
// draw, and the save. Nothing is stored before save().
//
// The tabs follow the desktop's brightness, not the theme mode: the first tab edits the colours of the
// brightness the desktop asks for (dark when it prefers dark, else light), the second the other, and
// the link always belongs to the second. The brightness is read again at every change of it, so a
// desktop switched while the editor is open swaps the tabs; the link then holds for the new second tab.
//
// It reads the settings once, when it gets its services: the stored light colours or the defaults, the
// stored link flag, and each stored dark colour or, where one is missing, the dark rule of the light
// colour just read. No derivation runs then: a linked second tab keeps the colours read until the first
// change on the first tab.
class CustomThemeEditorModel : public QObject
{
    Q_OBJECT
    // The settings screen's services (App.settingsScreen), for the settings and the texts.
    Q_PROPERTY(bw::SettingsScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The desktop's brightness (App.platformBrightness); none reads as light.
    Q_PROPERTY(bw::PlatformBrightness *brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged FINAL)

    // The first tab edits the dark colours.
    Q_PROPERTY(bool firstTabDark READ firstTabDark NOTIFY orientationChanged FINAL)
    Q_PROPERTY(bool secondaryLinked READ secondaryLinked NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor lightBackground READ lightBackground NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor lightPrimary READ lightPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor lightAccent READ lightAccent NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor darkBackground READ darkBackground NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor darkPrimary READ darkPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor darkAccent READ darkAccent NOTIFY colorsChanged FINAL)
    // What each preview draws: the palette derived from the three colours of its brightness.
    Q_PROPERTY(bw::ThemePreviewColors lightPreview READ lightPreview NOTIFY colorsChanged FINAL)
    Q_PROPERTY(bw::ThemePreviewColors darkPreview READ darkPreview NOTIFY colorsChanged FINAL)

    // The tabs' labels ("Dark", "Light"), the link button's text and the linked tab's cover text, each
    // naming the first tab's brightness.
    Q_PROPERTY(QString firstTabTitle READ firstTabTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString secondTabTitle READ secondTabTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString linkButtonText READ linkButtonText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString linkedOverlayText READ linkedOverlayText NOTIFY textsChanged FINAL)

    // The presets, every colour theme but the custom one in declaration order, each { key (the member
    // name), emoji, name (the member name capitalised: not translated), label (the emoji, a space and
    // the name), banner (the
    // picture's address), primary and accent (of the theme's light palette, the fallback gradient) }.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT FINAL)

public:
    // The three colours of one brightness.
    enum class ColorRole { Background, Primary, Accent };
    Q_ENUM(ColorRole)

    explicit CustomThemeEditorModel(QObject *parent = nullptr);
    ~CustomThemeEditorModel() override;

    [[nodiscard]] SettingsScreenServices *services() const;
    // Reads the settings the first time it is given services; they stay once given.
    void setServices(SettingsScreenServices *services);
    [[nodiscard]] PlatformBrightness *brightness() const;
    void setBrightness(PlatformBrightness *brightness);

    [[nodiscard]] bool firstTabDark() const;
    [[nodiscard]] bool secondaryLinked() const;
    [[nodiscard]] QColor lightBackground() const;
    [[nodiscard]] QColor lightPrimary() const;
    [[nodiscard]] QColor lightAccent() const;
    [[nodiscard]] QColor darkBackground() const;
    [[nodiscard]] QColor darkPrimary() const;
    [[nodiscard]] QColor darkAccent() const;
    [[nodiscard]] ThemePreviewColors lightPreview() const;
    [[nodiscard]] ThemePreviewColors darkPreview() const;
    [[nodiscard]] QString firstTabTitle() const;
    [[nodiscard]] QString secondTabTitle() const;
    [[nodiscard]] QString linkButtonText() const;
    [[nodiscard]] QString linkedOverlayText() const;
    [[nodiscard]] static QVariantList presets();

    [[nodiscard]] SeedColors lightColors() const;
    [[nodiscard]] SeedColors darkColors() const;

    // Whether the tab (0 the first, 1 the second) edits the dark colours, and whether it is shown as
    // linked (the second tab while the link is set).
    Q_INVOKABLE [[nodiscard]] bool tabIsDark(int tab) const;
    Q_INVOKABLE [[nodiscard]] bool tabIsLinked(int tab) const;
    Q_INVOKABLE [[nodiscard]] QColor colorOf(bool dark, bw::CustomThemeEditorModel::ColorRole role) const;
    // "#" and the colour's red, green and blue in upper-case hexadecimal ("#6750A4").
    Q_INVOKABLE [[nodiscard]] static QString colorCode(const QColor &colour);

    // A colour the colour dialog answered for one of the brightness's tiles; while linked the second
    // tab is derived again from the first.
    Q_INVOKABLE void chooseColor(bool dark, bw::CustomThemeEditorModel::ColorRole role, const QColor &colour);
    // The preset's palette of the tab's brightness (the dark palette on the dark tab) as the tab's three
    // colours; while linked the second tab is derived again from the first. An unknown key changes
    // nothing.
    Q_INVOKABLE void loadPreset(const QString &key, bool dark);
    // Sets the link and derives the second tab from the first, dropping its own colours.
    Q_INVOKABLE void link();
    // Clears the link and keeps every colour: the second tab becomes editable with what it shows.
    Q_INVOKABLE void unlink();
    // Stores the light colours (which also chooses the custom theme), then the link flag, then, only
    // while unlinked, the dark colours, each write done before the next starts. Answers whether all
    // went through; a refused write stops there with saveFailed, and the editor stays open.
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void servicesChanged();
    void brightnessChanged();
    void orientationChanged();
    void colorsChanged();
    void textsChanged();
    void saved();
    // The error banner's text.
    void saveFailed(const QString &message);

private:
    void load();
    void syncSecondaryFromPrimary();
    [[nodiscard]] SeedColors &colorsOf(bool dark);

    QPointer<SettingsScreenServices> m_services;
    QPointer<PlatformBrightness> m_brightness;
    SeedColors m_light;
    SeedColors m_dark;
    bool m_secondaryLinked = true;
};

} // namespace bw
