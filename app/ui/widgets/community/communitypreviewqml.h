#pragma once

#include "app/l10n/catalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace bw::community {

// What the publication page's recipe dialog shows of a CommunityRecipe.
struct RecipePreviewView
{
    Q_GADGET
    QML_VALUE_TYPE(recipePreviewView)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // Empty: no description.
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    // The photo's path within its publication; empty: the buttons stand in a row of their own.
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    // The quick facts in order, each { kind: "prep" | "cook" | "servings", icon, text }.
    Q_PROPERTY(QVariantList facts MEMBER facts CONSTANT)
    // The stars after the facts; 0: none.
    Q_PROPERTY(int rating MEMBER rating CONSTANT)
    // The excerpt's heading ("5 ingredients"); empty: no excerpt.
    Q_PROPERTY(QString ingredientsHeading MEMBER ingredientsHeading CONSTANT)
    // The excerpt's rows, each { heading, text }.
    Q_PROPERTY(QVariantList ingredients MEMBER ingredients CONSTANT)
    // "+ 2 more"; empty when every ingredient is shown.
    Q_PROPERTY(QString moreIngredients MEMBER moreIngredients CONSTANT)
    // "3 Steps"; empty without steps.
    Q_PROPERTY(QString steps MEMBER steps CONSTANT)

public:
    QString title;
    QString description;
    QString imagePath;
    QVariantList facts;
    int rating = 0;
    QString ingredientsHeading;
    QVariantList ingredients;
    QString moreIngredients;
    QString steps;
};

// What the feed's preview sheet shows of a CommunityRecipeFeedItem.
struct PreviewSheetView
{
    Q_GADGET
    QML_VALUE_TYPE(previewSheetView)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // Empty for none.
    Q_PROPERTY(QString qualifier MEMBER qualifier CONSTANT)
    // Empty for a single recipe, whose byline names only its author.
    Q_PROPERTY(QString bylineTitle MEMBER bylineTitle CONSTANT)
    Q_PROPERTY(QString bylineAuthor MEMBER bylineAuthor CONSTANT)
    // Whether the sheet leads to the publication ("View cookbook", the byline).
    Q_PROPERTY(bool opensPublication MEMBER opensPublication CONSTANT)
    // metaPiece values; empty: no meta line.
    Q_PROPERTY(QVariantList meta MEMBER meta CONSTANT)
    Q_PROPERTY(QString publicationId MEMBER publicationId CONSTANT)
    // Empty for a recipe the feed gives without id.
    Q_PROPERTY(QString recipeId MEMBER recipeId CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    // The faded excerpt's lines, each { amount, name } (amount empty: the name alone).
    Q_PROPERTY(QVariantList fadingRows MEMBER fadingRows CONSTANT)

public:
    QString title;
    QString qualifier;
    QString bylineTitle;
    QString bylineAuthor;
    bool opensPublication = false;
    QVariantList meta;
    QString publicationId;
    QString recipeId;
    QString imagePath;
    QVariantList fadingRows;
};

// The previews' texts for QML in the language L10n shows; `texts` is announced again on a change of
// language, so bindings through it follow it.
class CommunityPreviewFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bw::community::CommunityPreviewFormat *texts READ texts NOTIFY languageChanged FINAL)
    Q_PROPERTY(double dialogMaxWidth READ dialogMaxWidth CONSTANT FINAL)
    // The faded excerpt's height and the share of it shown before the fade begins.
    Q_PROPERTY(double fadingMaxHeight READ fadingMaxHeight CONSTANT FINAL)
    Q_PROPERTY(double fadingStart READ fadingStart CONSTANT FINAL)

public:
    explicit CommunityPreviewFormat(Catalogue &catalogue, QObject *parent = nullptr);

    static CommunityPreviewFormat *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] CommunityPreviewFormat *texts();
    [[nodiscard]] static double dialogMaxWidth();
    [[nodiscard]] static double fadingMaxHeight();
    [[nodiscard]] static double fadingStart();

    // The recipe is a CommunityRecipe; anything else gives an empty view.
    Q_INVOKABLE bw::community::RecipePreviewView recipePreview(const QVariant &recipe) const;
    // The item is a CommunityRecipeFeedItem; anything else gives an empty view.
    Q_INVOKABLE bw::community::PreviewSheetView previewSheet(const QVariant &item) const;
    // The dialog's height limit on a window of the height.
    Q_INVOKABLE double dialogMaxHeight(double windowHeight) const;

Q_SIGNALS:
    void languageChanged();

private:
    [[nodiscard]] const AppLocalizations &catalogue() const;

    QPointer<Catalogue> m_catalogue;
};

} // namespace bw::community
