#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The text styles of the page area, already scaled by the user's text size: the serif on display,
// headline and large-title styles, the toolkit's type scale for the rest, and the app bar's title.
// QML reads them as App.appearance.typography.headlineSmall.
class ThemeTypography
{
    Q_GADGET
    QML_VALUE_TYPE(themeTypography)
    Q_PROPERTY(QFont displayLarge MEMBER displayLarge CONSTANT FINAL)
    Q_PROPERTY(QFont displayMedium MEMBER displayMedium CONSTANT FINAL)
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall CONSTANT FINAL)
    Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge CONSTANT FINAL)
    Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium CONSTANT FINAL)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall CONSTANT FINAL)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge CONSTANT FINAL)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium CONSTANT FINAL)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall CONSTANT FINAL)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge CONSTANT FINAL)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium CONSTANT FINAL)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall CONSTANT FINAL)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge CONSTANT FINAL)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium CONSTANT FINAL)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall CONSTANT FINAL)
    Q_PROPERTY(QFont appBarTitle MEMBER appBarTitle CONSTANT FINAL)

public:
    QFont displayLarge;
    QFont displayMedium;
    QFont displaySmall;
    QFont headlineLarge;
    QFont headlineMedium;
    QFont headlineSmall;
    QFont titleLarge;
    QFont titleMedium;
    QFont titleSmall;
    QFont bodyLarge;
    QFont bodyMedium;
    QFont bodySmall;
    QFont labelLarge;
    QFont labelMedium;
    QFont labelSmall;
    QFont appBarTitle;

    // The styles at a text scale, the serif family given for the headline styles. Every style falls back
    // to the CJK families for Japanese, Korean and Chinese characters, the interface language's own cut
    // first ("ja", "ko" or "zh"; any other language takes the Japanese one first).
    [[nodiscard]] static ThemeTypography at(double textScale, const QString &headlineFamily, QStringView language = {});

    // The CJK families a style falls back to, sans or serif, in the order of the language.
    [[nodiscard]] static QStringList cjkFallbacks(QStringView language, bool serif);

    friend bool operator==(const ThemeTypography &, const ThemeTypography &) = default;
};

} // namespace bw
