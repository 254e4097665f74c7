#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace bw {

class AppDatabase;
class Catalogue;
class Clock;
class CookHistoryState;
class CookingTimerAlerts;
class Haptics;
class Preferences;
class SpeechRecognizer;
class SystemUiMode;
class WakeLock;

namespace cooking {
class TimerTicker;
}

// What every cooking mode screen works with (App.cookingMode): the database it reads the recipe from,
// the cook history it records into, the clock and ticker of its timers, and the platform's haptics,
// wake lock, system bars, timer alerts and the one speech recogniser. Qt Quick Tests hand a screen a
// set over fakes.
//
// It also holds the one cooking mode that is open: launch() opens it over the whole window (the
// window's CookingModeHost shows it) for a recipe and the scale the recipe screen shows, in place of
// one open before; the screen closes it when it leaves.
class CookingModeServices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes cooking mode's services; tests make them in a fixture.")
    // A cooking mode is open.
    Q_PROPERTY(bool open READ isOpen NOTIFY sessionChanged FINAL)
    // Goes up with every launch, so that a new launch makes a new screen.
    Q_PROPERTY(int session READ session NOTIFY sessionChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId NOTIFY sessionChanged FINAL)
    Q_PROPERTY(double scale READ scale NOTIFY sessionChanged FINAL)

public:
    struct Parts
    {
        AppDatabase &database;
        // The texts of the language shown, which cooking mode reads and follows.
        Catalogue &catalogue;
        Preferences &preferences;
        const Clock &clock;
        Haptics &haptics;
        WakeLock &wakeLock;
        SystemUiMode &systemUi;
        SpeechRecognizer &recognizer;
        CookingTimerAlerts &timerAlerts;
        // Read again after each recorded cook; may be null.
        CookHistoryState *cookHistory = nullptr;
        // The tick of one screen's timers.
        std::function<std::unique_ptr<cooking::TimerTicker>()> makeTicker;
    };

    explicit CookingModeServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] int session() const;
    [[nodiscard]] QString recipeId() const;
    [[nodiscard]] double scale() const;

    // Opens cooking mode for the recipe at the scale (1 as written; anything not above 0 counts as 1).
    Q_INVOKABLE void launch(const QString &recipeId, double scale);
    // The open cooking mode left.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void sessionChanged();

private:
    Parts m_parts;
    bool m_open = false;
    int m_session = 0;
    QString m_recipeId;
    double m_scale = 1;
};

} // namespace bw
