/*
 * Holds the choices of the merge sheet and merges nothing itself. Setting the services takes a
 * snapshot of the library's cookbooks, setting the source starts the list of picks, and ticking
 * edits that list. The rows, the texts and canMerge() are worked out from the snapshot and the
 * picks at each read, with one shared changed() signal to announce them.
 */
#include "app/ui/screens/cookbooks/cookbookmergesheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"

using namespace Qt::StringLiterals;

namespace bw {

CookbookMergeSheetModel::CookbookMergeSheetModel(QObject *parent) : QObject(parent)
{
}

CookbookMergeSheetModel::~CookbookMergeSheetModel() = default;

CookbookScreens *CookbookMergeSheetModel::services() const
{
    return m_services;
}

void CookbookMergeSheetModel::setServices(CookbookScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, [this] {
            Q_EMIT languageChanged();
            Q_EMIT changed();
        });
    }
    Q_EMIT languageChanged();
    // A copy taken once: cookbooks added or renamed later do not show until other services are
    // set. A list that has no value yet gives an empty offer.
    m_offered.clear();
    if (m_services) {
        for (const Cookbook &cookbook : m_services->options().selection.cookbooks().value().value_or(QList<Cookbook>())) {
            m_offered.append({ cookbook.id(), cookbook.name(), cookbook.description().value_or(QString()) });
        }
    }
    Q_EMIT servicesChanged();
    Q_EMIT changed();
}

QString CookbookMergeSheetModel::sourceId() const
{
    return m_sourceId;
}

void CookbookMergeSheetModel::setSourceId(const QString &sourceId)
{
    if (m_sourceId == sourceId) {
        return;
    }
    m_sourceId = sourceId;
    // Another source discards all earlier ticks and leaves just itself picked, or nothing for an
    // empty id.
    m_picked = sourceId.isEmpty() ? QStringList() : QStringList { sourceId };
    Q_EMIT sourceIdChanged();
    Q_EMIT changed();
}

QVariantList CookbookMergeSheetModel::cookbooks() const
{
    QVariantList rows;
    for (const Offered &cookbook : m_offered) {
        rows.append(QVariantMap { { u"cookbookId"_s, cookbook.id },
            { u"name"_s, cookbook.name },
            { u"description"_s, cookbook.description },
            { u"ticked"_s, m_picked.contains(cookbook.id) } });
    }
    return rows;
}

QStringList CookbookMergeSheetModel::pickedIds() const
{
    return m_picked;
}

QString CookbookMergeSheetModel::countText() const
{
    // texts() dereferences the services, so it must not be reached without them.
    if (!m_services) {
        return {};
    }
    return texts().cravingCountSelected(int(m_picked.size()));
}

QString CookbookMergeSheetModel::buttonText() const
{
    if (!m_services) {
        return {};
    }
    return texts().mergeCookbooksButton(int(m_picked.size()));
}

bool CookbookMergeSheetModel::canMerge() const
{
    return m_picked.size() >= 2;
}

QString CookbookMergeSheetModel::name() const
{
    return m_name;
}

void CookbookMergeSheetModel::setName(const QString &name)
{
    if (m_name == name) {
        return;
    }
    m_name = name;
    Q_EMIT nameChanged();
}

void CookbookMergeSheetModel::fillName()
{
    if (!m_services) {
        return;
    }
    // The flag and not the text decides, so a name the user has emptied is not filled again. A
    // call without services returns earlier and does not use up the one filling.
    if (m_nameFilled) {
        return;
    }
    m_nameFilled = true;
    setName(texts().mergeCookbooksDefaultName());
}

void CookbookMergeSheetModel::setTicked(const QString &cookbookId, bool ticked)
{
    // Repeating the present state does nothing, which keeps an id from being listed twice. From A,
    // ticking C and then B gives A, C, B; unticking C and ticking it again moves it to the end: A,
    // B, C.
    if (ticked == m_picked.contains(cookbookId)) {
        return;
    }
    if (ticked) {
        m_picked.append(cookbookId);
    } else {
        m_picked.removeAll(cookbookId);
    }
    Q_EMIT changed();
}

const AppLocalizations &CookbookMergeSheetModel::texts() const
{
    return m_services->options().catalogue.texts();
}

} // namespace bw

#include "moc_cookbookmergesheetmodel.cpp"
