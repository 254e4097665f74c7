#pragma once

#include <QObject>
#include <QString>

namespace bw {

class Preferences;

// The size factor of the recipe text that the cooking mode reads from a distance, one for the whole
// application, kept under "recipe_font_scale". It only ever holds 0.8 to 1.6: a stored value outside
// that range (written by hand or by another version) is clamped as it is read, like the settings.
class RecipeFontScaleNotifier : public QObject
{
    Q_OBJECT
    // The factor the recipe text sizes are multiplied by; 1.0 until something else is stored.
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged FINAL)
    // The factor as the slider's label reads it, such as "120%".
    Q_PROPERTY(QString percentText READ percentText NOTIFY scaleChanged FINAL)
    // The range setScale() keeps the factor in.
    Q_PROPERTY(double minimum READ minimum CONSTANT FINAL)
    Q_PROPERTY(double maximum READ maximum CONSTANT FINAL)

public:
    static constexpr double minimumScale = 0.8;
    static constexpr double maximumScale = 1.6;
    static constexpr double defaultScale = 1.0;

    // Reads the stored factor at once; the store must outlive the notifier.
    explicit RecipeFontScaleNotifier(Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] double scale() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] static double minimum()
    {
        return minimumScale;
    }
    [[nodiscard]] static double maximum()
    {
        return maximumScale;
    }

    // Clamps the factor into 0.8 to 1.6, shows it, then stores it. When the store fails, the factor
    // holds until the application ends. A factor that is not a number is ignored.
    Q_INVOKABLE void setScale(double scale);
    Q_INVOKABLE void reset();

    // The factor times 100, rounded, and "%".
    [[nodiscard]] static QString percentText(double scale);

Q_SIGNALS:
    void scaleChanged();

private:
    Preferences &m_preferences;
    double m_scale = defaultScale;
};

} // namespace bw
