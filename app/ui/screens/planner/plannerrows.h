#pragma once

#include "app/models/typedrowsmodel.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace bw {

// These rows are QML value types (plannerCard, plannerTimelineRow, ...; see plannertypes.h). Qt 6.4's
// qmllint knows no QDate type, so a delegate line that hands a row's date back to the state is marked
// for it; the value itself arrives as a QDate.

// A meal as a card of the week grid, a chip of the month or the body of a timeline block. Every field
// is a named, typed property, so the QML that reads a card is checked against it.
struct PlannerCard
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString mealType MEMBER mealType FINAL)
    Q_PROPERTY(QString emoji MEMBER emoji FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    // The month chip's background.
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    // The meal names a recipe that still exists: a tap opens it.
    Q_PROPERTY(bool hasRecipe MEMBER hasRecipe FINAL)
    Q_PROPERTY(QString recipeId MEMBER recipeId FINAL)
    Q_PROPERTY(QString recipeTitle MEMBER recipeTitle FINAL)
    Q_PROPERTY(QString imagePath MEMBER imagePath FINAL)
    Q_PROPERTY(QString courseId MEMBER courseId FINAL)
    Q_PROPERTY(QString categoryId MEMBER categoryId FINAL)
    // Where a tap goes: the recipe with the planned servings, or empty.
    Q_PROPERTY(QString location MEMBER location FINAL)
    // The planned servings to show, 0 for none, and their text.
    Q_PROPERTY(int badge MEMBER badge FINAL)
    Q_PROPERTY(QString badgeText MEMBER badgeText FINAL)
    // The title as shown, and (on the week grid) as the removal question names it.
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString rawTitle MEMBER rawTitle FINAL)

public:
    QString key;
    QString id;
    QString mealType;
    QString emoji;
    QColor color;
    QColor tint;
    bool hasRecipe = false;
    QString recipeId;
    QString recipeTitle;
    QString imagePath;
    QString courseId;
    QString categoryId;
    QString location;
    int badge = 0;
    QString badgeText;
    QString title;
    QString rawTitle;

    bool operator==(const PlannerCard &) const = default;
};

// A row of the day's timeline: the add-day-to-shopping-list button ("shopping"), an hour line ("hour")
// or a meal block ("meal", with its card).
struct PlannerTimelineRow
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(int hour MEMBER hour FINAL)
    // An hour line's wall-clock hour.
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel FINAL)
    // The time and servings under a block's title.
    Q_PROPERTY(QString meta MEMBER meta FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(bool selecting MEMBER selecting FINAL)
    Q_PROPERTY(bw::PlannerCard card MEMBER card FINAL)

public:
    QString key;
    QString kind;
    int hour = 0;
    QString label;
    QString typeLabel;
    QString meta;
    bool selected = false;
    bool selecting = false;
    PlannerCard card;

    bool operator==(const PlannerTimelineRow &) const = default;
};

// A day of the strip and the rail, with up to three dots for its meals.
struct PlannerWeekDay
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QDate date MEMBER date FINAL)
    Q_PROPERTY(QString weekday MEMBER weekday FINAL)
    Q_PROPERTY(QString weekdayShort MEMBER weekdayShort FINAL)
    Q_PROPERTY(QString dayNumber MEMBER dayNumber FINAL)
    Q_PROPERTY(int dots MEMBER dots FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(bool today MEMBER today FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)

public:
    QString key;
    QDate date;
    QString weekday;
    QString weekdayShort;
    QString dayNumber;
    int dots = 0;
    bool selected = false;
    bool today = false;
    QString accessibleName;

    bool operator==(const PlannerWeekDay &) const = default;
};

// A column of the week grid: the day's heading and its cards.
struct PlannerWeekColumn
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QDate date MEMBER date FINAL)
    Q_PROPERTY(QString weekday MEMBER weekday FINAL)
    Q_PROPERTY(QString dayNumber MEMBER dayNumber FINAL)
    Q_PROPERTY(QString month MEMBER month FINAL)
    Q_PROPERTY(bool today MEMBER today FINAL)
    // "loading", "data" or "error".
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(QList<bw::PlannerCard> cards MEMBER cards FINAL)

public:
    QString key;
    QDate date;
    QString weekday;
    QString dayNumber;
    QString month;
    bool today = false;
    QString status;
    QList<PlannerCard> cards;

    bool operator==(const PlannerWeekColumn &) const = default;
};

// A cell of the month view with its meals as chips.
struct PlannerMonthCell
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QDate date MEMBER date FINAL)
    Q_PROPERTY(QString dayNumber MEMBER dayNumber FINAL)
    Q_PROPERTY(bool inMonth MEMBER inMonth FINAL)
    Q_PROPERTY(bool today MEMBER today FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(QList<bw::PlannerCard> chips MEMBER chips FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)

public:
    QString key;
    QDate date;
    QString dayNumber;
    bool inMonth = false;
    bool today = false;
    bool selected = false;
    QList<PlannerCard> chips;
    int count = 0;

    bool operator==(const PlannerMonthCell &) const = default;
};

// A date picker as the month calendar takes it: the day it starts on (month 0 to 11) and the months it
// shows, as year * 12 + month.
struct PlannerDayPicker
{
    Q_GADGET
    Q_PROPERTY(int year MEMBER year FINAL)
    Q_PROPERTY(int month MEMBER month FINAL)
    Q_PROPERTY(int day MEMBER day FINAL)
    Q_PROPERTY(int firstMonth MEMBER firstMonth FINAL)
    Q_PROPERTY(int lastMonth MEMBER lastMonth FINAL)

public:
    int year = 0;
    int month = 0;
    int day = 0;
    int firstMonth = 0;
    int lastMonth = 0;

    bool operator==(const PlannerDayPicker &) const = default;
};

// The cards of one week-grid column, which the column's delegate makes from its row so that a card
// keeps its delegate when the others change.
class PlannerCardsModel : public TypedRows<PlannerCard>
{
    Q_OBJECT
    Q_PROPERTY(QList<bw::PlannerCard> cards READ rows WRITE setRows NOTIFY rowsChanged FINAL)

public:
    using TypedRows::TypedRows;
};

} // namespace bw
