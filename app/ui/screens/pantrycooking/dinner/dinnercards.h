#pragma once

#include "app/models/typedrowsmodel.h"
#include "app/services/pantry/dinnersuggestion.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

namespace bw {

class DinnerSuggestionSource;

// The cards of a strip given its width: as many as fit side by side, 16 px apart, at least 3 and at
// most 6.
struct DinnerStripLayout
{
    int cards = 3;
    double cardWidth = 0;
    double cardHeight = 0;
    // A card's height and 4 px more, so that a card's 2 px rise on hover is not cut off.
    double rowHeight = 0;
};

[[nodiscard]] DinnerStripLayout dinnerStripLayout(double width);
// A card of that width: three quarters of it for the 4:3 picture, and 80 px for the band below.
[[nodiscard]] double dinnerCardHeight(double cardWidth);

// The colours of a reason's chip.
enum class DinnerReasonTone {
    // Secondary text on the text colour at 5 %.
    Neutral,
    // Primary on primary at 12 %: what the pantry holds.
    Primary,
    // The danger red on itself at 12 %: favourites.
    Danger,
};

[[nodiscard]] DinnerReasonTone dinnerReasonTone(pantry::DinnerReasonKind kind);
// The Material icon of a kind ("kitchen", "favorite", "bolt").
[[nodiscard]] QString dinnerReasonIcon(pantry::DinnerReasonKind kind);

// One suggestion as its card shows it, keyed by the recipe's preferred copy.
struct DinnerCardRow
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString recipeId MEMBER key FINAL)
    // Cleaned of numbering and stray marks.
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString imagePath MEMBER imagePath FINAL)
    Q_PROPERTY(QString courseId MEMBER courseId FINAL)
    Q_PROPERTY(QString categoryId MEMBER categoryId FINAL)
    // "Quick: 25 min".
    Q_PROPERTY(QString reasonText MEMBER reasonText FINAL)
    Q_PROPERTY(QString reasonIcon MEMBER reasonIcon FINAL)
    // A DinnerReasonTone: 0 neutral, 1 primary, 2 danger.
    Q_PROPERTY(int reasonTone MEMBER reasonTone FINAL)
    // The recipe's screen, "/recipe/" and the encoded id.
    Q_PROPERTY(QString location MEMBER location FINAL)

public:
    QString key;
    QString title;
    QString imagePath;
    QString courseId;
    QString categoryId;
    QString reasonText;
    QString reasonIcon;
    int reasonTone = 0;
    QString location;

    friend bool operator==(const DinnerCardRow &, const DinnerCardRow &) = default;
};

[[nodiscard]] DinnerCardRow dinnerCardRow(const AppLocalizations &texts, const pantry::DinnerSuggestion &suggestion);

// The cards of one day's suggestions from a source, drawn again whenever the source or the language
// changes. Delegates read each row as row (a dinnerCardRow).
class DinnerSuggestionsModel : public TypedRows<DinnerCardRow>
{
    Q_OBJECT
    Q_PROPERTY(bw::DinnerSuggestionSource *source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    // The day shown: its local calendar day counts.
    Q_PROPERTY(QDateTime day READ dayStart WRITE setDayStart NOTIFY dayChanged FINAL)
    // The cards of the day: the base's count under its own name, as the QML tools do not follow a
    // template base and the base's count may not be declared again.
    Q_PROPERTY(int cardCount READ count NOTIFY rowsChanged FINAL)

public:
    explicit DinnerSuggestionsModel(QObject *parent = nullptr);

    [[nodiscard]] DinnerSuggestionSource *source() const;
    void setSource(DinnerSuggestionSource *source);
    [[nodiscard]] QDateTime dayStart() const;
    void setDayStart(const QDateTime &day);
    void setDay(QDate day);

    // "Show others": every suggestion of the day is marked as shown, also those the strip's width leaves
    // out, and the next ones are made.
    Q_INVOKABLE void shuffle();

Q_SIGNALS:
    void sourceChanged();
    void dayChanged();

private:
    void redraw();

    QPointer<DinnerSuggestionSource> m_source;
    QMetaObject::Connection m_followed;
    QDate m_day;
};

} // namespace bw
