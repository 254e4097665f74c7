/*
 * Keeps the how-tos and questions as built structs and turns them into maps for QML on each read.
 * A new catalogue or language goes through retext(), which rebuilds both lists and then signals;
 * typed text goes through setQuery(), which rebuilds nothing. The list getters normalize the raw
 * query afresh and filter the stored structs, so an empty normalized query lets everything
 * through. howTo() looks in the unfiltered list.
 */
#include "app/ui/screens/import/guides/faqmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/ui/screens/import/guides/importguidecatalogue.h"

#include <QColor>
#include <QFile>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QVariantMap howToMap(const FaqHowTo &howTo, const AppLocalizations &l10n)
{
    QVariantList steps;
    for (const FaqStep &step : howTo.steps) {
        const QString path = u"assets/images/faqs/"_s + step.asset.fileName;
        steps.append(QVariantMap {
            { u"title"_s, step.title },
            { u"description"_s, step.description },
            { u"icon"_s, step.icon },
            { u"tip"_s, step.tip.value_or(QString()) },
            { u"hasAsset"_s, true },
            { u"assetKind"_s, u"screenshot"_s },
            { u"assetFileName"_s, step.asset.fileName },
            { u"assetPath"_s, path },
            { u"assetDescription"_s, step.asset.description },
            // Looked up first so that a screenshot not supplied shows its placeholder without a warning.
            { u"assetAvailable"_s, QFile::exists(u":/"_s + path) },
        });
    }
    // QColor::fromRgba keeps the alpha byte, which QColor's plain QRgb constructor ignores, so a
    // color written as 0x2196F3 instead of 0xFF2196F3 would come out fully transparent.
    return {
        { u"id"_s, howTo.id },
        { u"icon"_s, howTo.icon },
        { u"color"_s, QColor::fromRgba(howTo.color) },
        { u"title"_s, howTo.title },
        { u"subtitle"_s, howTo.subtitle },
        { u"stepsLabel"_s, l10n.importGuideStepsCount(int(howTo.steps.size())) },
        { u"steps"_s, steps },
    };
}

} // namespace

FaqModel::FaqModel(QObject *parent) : QObject(parent)
{
}

FaqModel::~FaqModel() = default;

Catalogue *FaqModel::catalogue() const
{
    return m_catalogue;
}

void FaqModel::setCatalogue(Catalogue *catalogue)
{
    followCatalogue(m_catalogue, catalogue, this, &FaqModel::retext);
}

void FaqModel::retext()
{
    // Without a catalogue the list becomes empty, which keeps howTos() and howTo() from reaching
    // m_catalogue->texts() through a null pointer.
    m_howTos = m_catalogue ? FaqCatalogue::buildHowTos(m_catalogue->texts()) : QList<FaqHowTo>();
    m_questions = m_catalogue ? FaqCatalogue::buildQuestions(m_catalogue->texts()) : QList<FaqQuestion>();
    // Signalled only after both lists are rebuilt, since a binding may read the getters again at
    // once and would otherwise get the old texts.
    Q_EMIT languageChanged();
    Q_EMIT contentChanged();
}

QString FaqModel::query() const
{
    return m_query;
}

void FaqModel::setQuery(const QString &query)
{
    // Compares the text as typed, so a trailing blank still signals although the filtered lists
    // stay the same.
    if (query != m_query) {
        m_query = query;
        Q_EMIT queryChanged();
        Q_EMIT contentChanged();
    }
}

bool FaqModel::searchActive() const
{
    return !ImportGuideCatalogue::normalizedQuery(m_query).isEmpty();
}

QVariantList FaqModel::howTos() const
{
    const QString normalized = ImportGuideCatalogue::normalizedQuery(m_query);
    QVariantList list;
    for (const FaqHowTo &each : m_howTos) {
        if (normalized.isEmpty() || FaqCatalogue::howToMatchesQuery(each, normalized)) {
            list.append(howToMap(each, m_catalogue->texts()));
        }
    }
    return list;
}

QVariantList FaqModel::questions() const
{
    const QString normalized = ImportGuideCatalogue::normalizedQuery(m_query);
    QVariantList list;
    for (const FaqQuestion &each : m_questions) {
        if (normalized.isEmpty() || FaqCatalogue::questionMatchesQuery(each, normalized)) {
            list.append(QVariantMap {
                { u"icon"_s, each.icon },
                { u"color"_s, QColor::fromRgba(each.color) },
                { u"title"_s, each.title },
                { u"subtitle"_s, each.subtitle },
                { u"answer"_s, each.answer },
                { u"howToId"_s, each.howToId.value_or(QString()) },
            });
        }
    }
    return list;
}

QVariantMap FaqModel::howTo(const QString &id) const
{
    const std::optional<FaqHowTo> found = FaqCatalogue::howTo(m_howTos, id);
    return found ? howToMap(*found, m_catalogue->texts()) : QVariantMap();
}

int FaqModel::bodyCap(qreal windowWidth)
{
    // The wide case has to be tested first: a width of 1000 also passes the 600 test and would get
    // 1200 instead of 800.
    if (windowWidth >= 900) {
        return 800;
    }
    return windowWidth >= 600 ? 1200 : 0;
}

} // namespace bw

#include "moc_faqmodel.cpp"
