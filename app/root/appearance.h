#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bw {

class SettingsNotifier;

// The look of the application as the root window applies it, following the settings: light or dark and
// the colours of the chosen colour theme for the controls, the text size and the interface language.
// While the theme mode follows the system, the desktop's palette decides between light and dark.
class Appearance final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the one appearance; QML reads it as App.appearance.")
    // Whether the controls are drawn dark: the brightness the theme mode asks for, always dark for the
    // midnight theme. Changes together with the colours.
    Q_PROPERTY(bool dark READ isDark NOTIFY colorsChanged FINAL)
    // The main accent of controls.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged FINAL)
    // The window and page background.
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    // Body text and icons.
    Q_PROPERTY(QColor foreground READ foreground NOTIFY colorsChanged FINAL)
    // The title bar and sidebars: the background a little darker.
    Q_PROPERTY(QColor chrome READ chrome NOTIFY colorsChanged FINAL)
    // The row or button under the pointer on the chrome: text at 5.5 % opacity.
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY colorsChanged FINAL)
    // Text at 72 % opacity.
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged FINAL)
    // Text at 55 % opacity.
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY colorsChanged FINAL)
    // The error colour, and the colour of text and icons on it.
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onError READ onError CONSTANT FINAL)
    // The factor every text is scaled by, 0.8 to 1.3.
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged FINAL)
    // The size of body text in pixels: the Material style's 14 scaled by the text scale.
    Q_PROPERTY(int bodyPixelSize READ bodyPixelSize NOTIFY textScaleChanged FINAL)
    // The language setting: "system" or a language code.
    Q_PROPERTY(QString languageSetting READ languageSetting NOTIFY languageSettingChanged FINAL)

public:
    // The notifier must outlive the appearance.
    explicit Appearance(SettingsNotifier &settings, QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const;
    [[nodiscard]] QColor primary() const;
    [[nodiscard]] QColor background() const;
    [[nodiscard]] QColor foreground() const;
    [[nodiscard]] QColor chrome() const;
    [[nodiscard]] QColor hoverFill() const;
    [[nodiscard]] QColor textSecondary() const;
    [[nodiscard]] QColor textMuted() const;
    [[nodiscard]] QColor error() const;
    [[nodiscard]] QColor onError() const;
    [[nodiscard]] double textScale() const;
    [[nodiscard]] int bodyPixelSize() const;
    [[nodiscard]] QString languageSetting() const;

Q_SIGNALS:
    void colorsChanged();
    void textScaleChanged();
    void languageSettingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Colors
    {
        bool dark = false;
        QColor primary;
        QColor background;
        QColor foreground;
        QColor chrome;
        QColor hoverFill;
        QColor textSecondary;
        QColor textMuted;
        QColor error;

        friend bool operator==(const Colors &, const Colors &) = default;
    };

    [[nodiscard]] Colors currentColors() const;
    void update();

    SettingsNotifier &m_settings;
    Colors m_colors;
    double m_textScale = 1.0;
    QString m_languageSetting;
};

} // namespace bw
