#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace bw {

class DinnerSuggestionSource;
class PantryMatchesProvider;
class PantryNotifier;

// What the dinner cards and the "What can I make?" card work with (App.dinner): the day's dinner ideas,
// the observable pantry and the ranked matches, made on their first use.
class DinnerServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::DinnerSuggestionSource *suggestions READ suggestions CONSTANT FINAL)

public:
    struct Dependencies
    {
        DinnerSuggestionSource &suggestions;
        PantryNotifier &pantry;
        // Made on the first call.
        std::function<PantryMatchesProvider &()> matches;
    };

    // Everything given must outlive it.
    explicit DinnerServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] DinnerSuggestionSource *suggestions() const;
    [[nodiscard]] PantryNotifier &pantry() const;
    [[nodiscard]] PantryMatchesProvider &matches() const;

private:
    Dependencies m_dependencies;
};

// The line of the "What can I make?" card and its action, drawn again whenever the pantry, the matches
// or the language change.
class PantryHomeCardModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::DinnerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // No items (basics do not count), or the pantry not read yet.
    Q_PROPERTY(bool pantryEmpty READ pantryEmpty NOTIFY drawn FINAL)
    // "Add what's in your pantry ...", "3 items in your pantry" while the matches are made, else
    // "None ready yet  ·  2 missing 1 or 2 things".
    Q_PROPERTY(QString line READ line NOTIFY drawn FINAL)
    // "Add items" for an empty pantry, else "See recipes".
    Q_PROPERTY(QString actionText READ actionText NOTIFY drawn FINAL)

public:
    explicit PantryHomeCardModel(QObject *parent = nullptr);

    [[nodiscard]] DinnerServices *services() const;
    void setServices(DinnerServices *services);
    [[nodiscard]] bool pantryEmpty() const;
    [[nodiscard]] QString line() const;
    [[nodiscard]] QString actionText() const;

Q_SIGNALS:
    void servicesChanged();
    void drawn();

private:
    void redraw();

    QPointer<DinnerServices> m_services;
    bool m_pantryEmpty = true;
    QString m_line;
    QString m_actionText;
};

} // namespace bw
