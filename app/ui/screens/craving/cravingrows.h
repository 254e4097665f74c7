#pragma once

#include "app/models/typedrowsmodel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The rows of the craving wizard as its delegates read them. Every text is made in C++; the delegates
// only lay them out.
namespace bw {

// A mood tile of the first step, or a category chip of the second (its key the option's id).
struct CravingChoice
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString emoji MEMBER emoji FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString key;
    QString emoji;
    QString label;
    bool selected = false;

    bool operator==(const CravingChoice &) const = default;
};

// A source card of the third step.
struct CravingSourceCard
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString emoji MEMBER emoji FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString key;
    QString emoji;
    QString title;
    QString subtitle;
    bool selected = false;

    bool operator==(const CravingSourceCard &) const = default;
};

// A result card of the page shown, keyed by its position on the page.
struct CravingCard
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    // The result's id, which toggle and open name.
    Q_PROPERTY(QString id MEMBER id FINAL)
    // The title as shown, and as stored for the tooltip.
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString storedTitle MEMBER storedTitle FINAL)
    // A community recipe: the community's photo view and the globe badge.
    Q_PROPERTY(bool community MEMBER community FINAL)
    Q_PROPERTY(QString imagePath MEMBER imagePath FINAL)
    Q_PROPERTY(QString publicationId MEMBER publicationId FINAL)
    Q_PROPERTY(QString courseId MEMBER courseId FINAL)
    Q_PROPERTY(QString categoryId MEMBER categoryId FINAL)
    // The meta line's parts, each empty when the result has none: "25 min" and the servings.
    Q_PROPERTY(QString minutes MEMBER minutes FINAL)
    Q_PROPERTY(QString servings MEMBER servings FINAL)
    // The built-in course's and category's chips, "<emoji> <name>", empty for none.
    Q_PROPERTY(QString courseChip MEMBER courseChip FINAL)
    Q_PROPERTY(QString categoryChip MEMBER categoryChip FINAL)
    // The open content: the description or else the first step, the ingredient lines with their count
    // "(9)" and "+ 5 more", the steps with "+ 1 more step" (each "more" empty when all show).
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QStringList ingredients MEMBER ingredients FINAL)
    Q_PROPERTY(QString ingredientCount MEMBER ingredientCount FINAL)
    Q_PROPERTY(QString moreIngredients MEMBER moreIngredients FINAL)
    Q_PROPERTY(QStringList steps MEMBER steps FINAL)
    Q_PROPERTY(QString stepCount MEMBER stepCount FINAL)
    Q_PROPERTY(QString moreSteps MEMBER moreSteps FINAL)
    // "Cook this recipe" or "View recipe", and whether the result has somewhere to open.
    Q_PROPERTY(QString openLabel MEMBER openLabel FINAL)
    Q_PROPERTY(bool canOpen MEMBER canOpen FINAL)
    Q_PROPERTY(bool open MEMBER open FINAL)
    // Whether the card has been let in: until then it is drawn transparent, a little lower.
    Q_PROPERTY(bool appeared MEMBER appeared FINAL)

public:
    QString key;
    QString id;
    QString title;
    QString storedTitle;
    bool community = false;
    QString imagePath;
    QString publicationId;
    QString courseId;
    QString categoryId;
    QString minutes;
    QString servings;
    QString courseChip;
    QString categoryChip;
    QString text;
    QStringList ingredients;
    QString ingredientCount;
    QString moreIngredients;
    QStringList steps;
    QString stepCount;
    QString moreSteps;
    QString openLabel;
    bool canOpen = false;
    bool open = false;
    bool appeared = false;

    bool operator==(const CravingCard &) const = default;
};

class CravingChoices : public TypedRows<CravingChoice>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

class CravingSourceCards : public TypedRows<CravingSourceCard>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

class CravingCards : public TypedRows<CravingCard>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

} // namespace bw
