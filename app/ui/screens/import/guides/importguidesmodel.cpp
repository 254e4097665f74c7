/*
 * Turns the import guides into maps a QML view can read, keeps the search text beside them and
 * opens the guides' web pages. A catalogue set or changed runs retext, which builds the guide list
 * again and then signals; the maps themselves are made at each read of categories, results or
 * guide from that list and the catalogue's texts. Before a catalogue is set the list is empty, so
 * lookups by id find nothing. Both ways of opening a page end in launch, which tries the system
 * browser before the in-app view.
 */
#include "app/ui/screens/import/guides/importguidesmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/utils/buildsettings.h"
#include "app/utils/diagnostics.h"

#include <QColor>
#include <QFile>
#include <QLocale>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Screenshot leaves the switch for the shared return, so a value outside the enum also reads as
// "screenshot". With no default label, compilers can warn when a new enumerator is left out.
QString assetKind(GuideAssetType type)
{
    switch (type) {
    case GuideAssetType::Gif:
        return u"gif"_s;
    case GuideAssetType::Video:
        return u"video"_s;
    case GuideAssetType::Screenshot:
        break;
    }
    return u"screenshot"_s;
}

QVariantMap guideStepMap(const GuideStep &step)
{
    // Every key is present even for a step without a picture or tip, so a reader meets empty
    // strings, not undefined values. The path handed out has no resource prefix, while the
    // existence check adds ":/": "a.png" is given as "assets/images/guides/a.png" and looked for
    // at ":/assets/images/guides/a.png".
    return {
        { u"title"_s, step.title },
        { u"description"_s, step.description },
        { u"icon"_s, step.icon },
        { u"tip"_s, step.tip.value_or(QString()) },
        { u"hasAsset"_s, step.asset.has_value() },
        { u"assetPath"_s, step.asset ? u"assets/images/guides/"_s + step.asset->fileName : QString() },
        { u"assetFileName"_s, step.asset ? step.asset->fileName : QString() },
        { u"assetDescription"_s, step.asset ? step.asset->description : QString() },
        { u"assetKind"_s, step.asset ? assetKind(step.asset->type) : QString() },
        // Looked up first so that a picture not supplied shows its placeholder without a load warning.
        { u"assetAvailable"_s, step.asset && QFile::exists(u":/assets/images/guides/"_s + step.asset->fileName) },
    };
}

} // namespace

QVariantMap guideMap(const ImportGuide &guide, const AppLocalizations &l10n)
{
    QVariantList steps;
    for (const GuideStep &step : guide.steps) {
        steps.append(guideStepMap(step));
    }
    // fromRgba keeps the alpha byte, which building a QColor straight from a QRgb would drop.
    return {
        { u"id"_s, guide.id },
        { u"icon"_s, guide.icon },
        { u"color"_s, QColor::fromRgba(guide.color) },
        { u"title"_s, guide.title },
        { u"subtitle"_s, guide.subtitle },
        { u"tag"_s, guide.tag.value_or(QString()) },
        { u"difficulty"_s, guide.difficulty },
        { u"time"_s, guide.time },
        { u"stepsLabel"_s, l10n.importGuideStepsCount(int(guide.steps.size())) },
        { u"steps"_s, steps },
    };
}

ImportGuidesModel::ImportGuidesModel(QObject *parent) : QObject(parent), m_webGuidesAddress(defaultWebGuidesAddress())
{
}

ImportGuidesModel::~ImportGuidesModel() = default;

Catalogue *ImportGuidesModel::catalogue() const
{
    return m_catalogue;
}

void ImportGuidesModel::setCatalogue(Catalogue *catalogue)
{
    followCatalogue(m_catalogue, catalogue, this, &ImportGuidesModel::retext);
}

// The list must be rebuilt before the signals go out, since bindings read again as soon as they
// are notified. The results hold translated texts too, so they are announced along with the
// language even though the query stayed the same.
void ImportGuidesModel::retext()
{
    rebuild();
    Q_EMIT languageChanged();
    Q_EMIT resultsChanged();
}

UrlLauncher *ImportGuidesModel::launcher() const
{
    return m_launcher;
}

void ImportGuidesModel::setLauncher(UrlLauncher *launcher)
{
    // The comparison keeps a repeated assignment from waking bindings for nothing.
    if (launcher != m_launcher) {
        m_launcher = launcher;
        Q_EMIT launcherChanged();
    }
}

QString ImportGuidesModel::webGuidesAddress() const
{
    return m_webGuidesAddress;
}

void ImportGuidesModel::setWebGuidesAddress(const QString &address)
{
    if (address != m_webGuidesAddress) {
        m_webGuidesAddress = address;
        Q_EMIT webGuidesAddressChanged();
    }
}

QString ImportGuidesModel::query() const
{
    return m_query;
}

// The raw text is compared, so a blank typed at the end still signals although the normalized
// query is the same. queryChanged also serves searchActive.
void ImportGuidesModel::setQuery(const QString &query)
{
    if (query != m_query) {
        m_query = query;
        Q_EMIT queryChanged();
        Q_EMIT resultsChanged();
    }
}

bool ImportGuidesModel::searchActive() const
{
    return !ImportGuideCatalogue::normalizedQuery(m_query).isEmpty();
}

QVariantList ImportGuidesModel::categories() const
{
    if (!m_catalogue) {
        return {};
    }
    // Upper-casing follows the language of the texts, not the system's locale.
    const QLocale locale(m_catalogue->texts().localeName());
    QVariantList list;
    for (const GuideCategory &category : m_categories) {
        QVariantList guides;
        for (const ImportGuide &each : category.guides) {
            guides.append(guideMap(each, m_catalogue->texts()));
        }
        list.append(QVariantMap {
            { u"title"_s, locale.toUpper(category.title) },
            { u"icon"_s, category.icon },
            { u"guides"_s, guides },
        });
    }
    return list;
}

QVariantList ImportGuidesModel::results() const
{
    const QString normalized = ImportGuideCatalogue::normalizedQuery(m_query);
    QVariantList list;
    // A blank query gives no results at all, not the whole catalogue.
    if (normalized.isEmpty()) {
        return list;
    }
    for (const ImportGuide &each : ImportGuideCatalogue::search(m_categories, normalized)) {
        list.append(guideMap(each, m_catalogue->texts()));
    }
    return list;
}

QVariantMap ImportGuidesModel::guide(const QString &id) const
{
    for (const GuideCategory &category : m_categories) {
        for (const ImportGuide &each : category.guides) {
            if (each.id == id) {
                return guideMap(each, m_catalogue->texts());
            }
        }
    }
    return {};
}

void ImportGuidesModel::openGuidesInBrowser()
{
    launch(m_webGuidesAddress);
}

void ImportGuidesModel::openGuidePage(const QString &id)
{
    for (const GuideCategory &category : m_categories) {
        for (const ImportGuide &each : category.guides) {
            if (each.id == id) {
                // The id only finds the guide; the address ends in its webSlug. The slash is added
                // here, so the base address is expected without one at its end. An unknown id
                // opens nothing.
                launch(m_webGuidesAddress + u'/' + each.webSlug);
                return;
            }
        }
    }
}

int ImportGuidesModel::gridColumns(qreal availableWidth)
{
    return availableWidth >= 1040 ? 3 : 2;
}

// Takes the 10 wide gaps between columns off before dividing: 1040 gives three columns and (1040 -
// 20) / 3 = 340, while 800 gives two and (800 - 10) / 2 = 395.
qreal ImportGuidesModel::cardWidth(qreal availableWidth)
{
    const int columns = gridColumns(availableWidth);
    return (availableWidth - (columns - 1) * 10) / columns;
}

int ImportGuidesModel::sideMargin(qreal windowWidth)
{
    return windowWidth >= 900 ? 28 : 16;
}

QString ImportGuidesModel::defaultWebGuidesAddress()
{
    return buildsettings::webGuidesUrl.toString();
}

// Emits nothing itself; retext does so afterwards. Without a catalogue the old guides are dropped.
void ImportGuidesModel::rebuild()
{
    m_categories = m_catalogue ? ImportGuideCatalogue::buildCategories(m_catalogue->texts()) : QList<GuideCategory>();
}

void ImportGuidesModel::launch(const QString &address)
{
    const QUrl url(address);
    // Whether the browser reports success is not looked at: only an opener that fails sends the address
    // to the in-app view, and nothing is shown to the user either way.
    try {
        if (m_launcher) {
            m_launcher->launch(url, UrlLauncher::Mode::ExternalApplication);
            return;
        }
    } catch (const UrlLaunchError &) {
    }
    // Reached when the browser attempt threw or there is no launcher. Only UrlLaunchError is
    // swallowed; any other exception leaves the method.
    try {
        if (m_launcher) {
            m_launcher->launch(url, UrlLauncher::Mode::InAppWebView);
            return;
        }
    } catch (const UrlLaunchError &) {
    }
    diag(u"Guides", u"Could not launch "_s + address);
}

} // namespace bw

#include "moc_importguidesmodel.cpp"
