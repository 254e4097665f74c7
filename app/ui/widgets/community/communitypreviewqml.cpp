/*
 * Adapts the community preview rules to QML. Records arrive wrapped in a QVariant, pass through
 * the rule functions with the catalogue's current texts, and leave as flat views whose lists hold
 * string-keyed maps. Texts are looked up on each call and not cached, so a view built earlier
 * keeps its old language until it is requested again; languageChanged is the cue for that.
 */
#include "app/ui/widgets/community/communitypreviewqml.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/l10n.h"
#include "app/ui/widgets/community/communitypreviewrules.h"
#include "app/ui/widgets/community/communitywidgetsqml.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

QString factKind(QuickFact::Kind kind)
{
    switch (kind) {
    case QuickFact::Kind::Prep:
        return u"prep"_s;
    case QuickFact::Kind::Cook:
        return u"cook"_s;
    case QuickFact::Kind::Servings:
        return u"servings"_s;
    }
    // Reached only by a value outside the enumerators; a new kind needs a case both here and in
    // factIcon, or it shows up with empty strings.
    return {};
}

QString factIcon(QuickFact::Kind kind)
{
    switch (kind) {
    case QuickFact::Kind::Prep:
        return u"timer"_s;
    case QuickFact::Kind::Cook:
        return u"local_fire_department"_s;
    case QuickFact::Kind::Servings:
        return u"people"_s;
    }
    return {};
}

} // namespace

CommunityPreviewFormat::CommunityPreviewFormat(Catalogue &catalogue, QObject *parent) : QObject(parent), m_catalogue(&catalogue)
{
    // Passes the catalogue's signal on as this object's own, so QML need not know the catalogue.
    connect(&catalogue, &Catalogue::languageChanged, this, &CommunityPreviewFormat::languageChanged);
}

CommunityPreviewFormat *CommunityPreviewFormat::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // This signature is the factory QML calls for a singleton; the engine owns the object
    // returned, hence no parent.
    return new CommunityPreviewFormat(L10n::shownIn(qmlEngine));
}

CommunityPreviewFormat *CommunityPreviewFormat::texts()
{
    return this;
}

double CommunityPreviewFormat::dialogMaxWidth()
{
    return previewDialogMaxWidth;
}

double CommunityPreviewFormat::fadingMaxHeight()
{
    return 132.0;
}

double CommunityPreviewFormat::fadingStart()
{
    return 0.58;
}

const AppLocalizations &CommunityPreviewFormat::catalogue() const
{
    // With a null catalogue pointer the unconnected texts stand in, so the conversions below
    // always have texts to read.
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

RecipePreviewView CommunityPreviewFormat::recipePreview(const QVariant &recipe) const
{
    // The type must match exactly. Anything else, such as undefined or a feed item, gives an empty
    // view here, where value() would quietly produce a default record.
    if (recipe.metaType() != QMetaType::fromType<CommunityRecipe>()) {
        return {};
    }
    const auto record = recipe.value<CommunityRecipe>();
    const AppLocalizations &texts = catalogue();
    RecipePreviewView view;
    view.title = record.title;
    view.description = record.description.value_or(QString());
    view.imagePath = record.imagePath.value_or(QString());
    const QuickFacts quick = quickFacts(texts, record);
    for (const QuickFact &fact : quick.facts) {
        // QML finds these values by key alone, so a renamed key must be renamed in its readers
        // too.
        view.facts.append(QVariantMap { { u"kind"_s, factKind(fact.kind) }, { u"icon"_s, factIcon(fact.kind) }, { u"text"_s, fact.text } });
    }
    view.rating = quick.rating;
    const IngredientExcerpt excerpt = ingredientExcerpt(record.ingredients);
    // With nothing counted, the heading, the rows and the "more" line all stay empty together,
    // even if the excerpt has rows.
    if (excerpt.counted > 0) {
        view.ingredientsHeading = texts.communityIngredientCount(excerpt.counted);
        for (const ExcerptRow &row : excerpt.rows) {
            view.ingredients.append(QVariantMap { { u"heading"_s, row.heading }, { u"text"_s, row.text } });
        }
        if (excerpt.more > 0) {
            view.moreIngredients = texts.communityMoreIngredients(excerpt.more);
        }
    }
    // Zero steps leaves the text empty instead of announcing a count of 0.
    if (const int steps = countedSteps(record.steps); steps > 0) {
        view.steps = texts.communityStepCount(steps);
    }
    return view;
}

PreviewSheetView CommunityPreviewFormat::previewSheet(const QVariant &item) const
{
    if (item.metaType() != QMetaType::fromType<CommunityRecipeFeedItem>()) {
        return {};
    }
    const auto record = item.value<CommunityRecipeFeedItem>();
    const PreviewSheetTexts texts = previewSheetTexts(catalogue(), record);
    PreviewSheetView view;
    view.title = texts.title;
    view.qualifier = texts.qualifier.value_or(QString());
    view.bylineTitle = texts.bylineTitle;
    view.bylineAuthor = texts.bylineAuthor;
    view.opensPublication = texts.opensPublication;
    view.meta = piecesView(texts.meta);
    // The identifiers and the image path come straight from the record, since the sheet's texts
    // carry only what is worded; an absent id becomes an empty string.
    view.publicationId = record.publicationId();
    view.recipeId = record.id.value_or(QString());
    view.imagePath = record.imagePath.value_or(QString());
    for (const FadingRow &row : fadingRows(record.ingredients)) {
        view.fadingRows.append(QVariantMap { { u"amount"_s, row.amount }, { u"name"_s, row.name } });
    }
    return view;
}

double CommunityPreviewFormat::dialogMaxHeight(double windowHeight) const
{
    return previewDialogMaxHeight(windowHeight);
}

} // namespace bw::community
