/*
 * Turns the process-wide progress of the update of all and of the wizard's publish into values
 * that QML can bind to. Neither model keeps a copy: each getter reads the current progress through
 * the services and has the publications rules build the text or form anew. A notifier or language
 * change is passed on as the one changed signal, after which the bound properties are read again.
 * Services must be set first; until then the getters answer empty or neutral values.
 */
#include "app/ui/screens/community/publications/publicationprogressmodels.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/ui/screens/community/communitypublishing.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/publications/publicationrules.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

using community::PublishProgress;
using community::UpdateAllProgress;

namespace {

// The panel's progress() returns a reference, so the case without services or publishing needs an
// empty value that outlives the call.
const std::optional<UpdateAllProgress> noUpdateAllProgress;

// The names are the kind values the QML side gets from summaryLines(), so a renamed one has to
// change there too.
QString lineKindName(publications::SummaryLineKind kind)
{
    using publications::SummaryLineKind;
    switch (kind) {
    case SummaryLineKind::ErrorText:
        return u"error"_s;
    case SummaryLineKind::Updated:
        return u"updated"_s;
    case SummaryLineKind::Unchanged:
        return u"unchanged"_s;
    case SummaryLineKind::Nothing:
        return u"nothing"_s;
    case SummaryLineKind::NoSource:
        return u"noSource"_s;
    // NotRun shares this name only to complete the switch: summaryLines() drops that kind before
    // it asks for a name.
    case SummaryLineKind::Failed:
    case SummaryLineKind::NotRun:
        break;
    }
    return u"failed"_s;
}

// Follows the services' catalogue and, when publishing is wired, the notifiers the model reads.
template<typename Model, typename Follow>
QList<QMetaObject::Connection> followServices(Model *model, CommunityScreens *services, Follow follow)
{
    QList<QMetaObject::Connection> connections;
    if (!services) {
        return connections;
    }
    // Signal to signal: a language change emits the model's own changed, so texts are read again
    // although the progress stayed the same.
    connections.append(QObject::connect(&services->options().catalogue, &Catalogue::languageChanged, model, &Model::changed));
    // Publishing is looked up once, here. It has to be wired before the services are set, since
    // setting the same services again returns early and connects nothing.
    if (CommunityPublishing *publishing = services->options().publishing) {
        follow(*publishing, connections);
    }
    return connections;
}

} // namespace

UpdateAllPanelModel::UpdateAllPanelModel(QObject *parent) : QObject(parent)
{
}

UpdateAllPanelModel::~UpdateAllPanelModel() = default;

void UpdateAllPanelModel::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    // The old connections go first. Otherwise a replaced services object would keep triggering
    // changed, and its handles would be lost when the list is overwritten below.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
    m_services = services;
    m_connections = followServices(this, services, [this](CommunityPublishing &publishing, QList<QMetaObject::Connection> &connections) {
        connections.append(connect(&publishing.updateAllProgress, &community::UpdateAllProgressNotifier::changed, this, &UpdateAllPanelModel::changed));
    });
    // Both signals come after the pointer and the connections are in place, so a binding that
    // reads back at once sees the new services. The second is needed because every property but
    // services notifies through changed.
    Q_EMIT servicesChanged();
    Q_EMIT changed();
}

const std::optional<UpdateAllProgress> &UpdateAllPanelModel::progress() const
{
    // The QPointer turns null when the services are destroyed, so a panel that outlives them reads
    // as having no progress.
    if (!m_services || !m_services->options().publishing) {
        return noUpdateAllProgress;
    }
    return m_services->options().publishing->updateAllProgress.value();
}

const AppLocalizations &UpdateAllPanelModel::texts() const
{
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

bool UpdateAllPanelModel::shown() const
{
    return progress().has_value();
}

bool UpdateAllPanelModel::summaryShown() const
{
    // Tests the optional before the summary inside it. The summary getters below rely on this
    // check before they dereference progress()->summary.
    return progress() && progress()->summary;
}

QString UpdateAllPanelModel::positionLine() const
{
    return progress() ? publications::runningForm(texts(), *progress()).positionLine : QString();
}

QString UpdateAllPanelModel::currentTitle() const
{
    return progress() ? publications::runningForm(texts(), *progress()).title.value_or(QString()) : QString();
}

QString UpdateAllPanelModel::statusLine() const
{
    return progress() ? publications::runningForm(texts(), *progress()).statusLine.value_or(QString()) : QString();
}

QString UpdateAllPanelModel::stopLabel() const
{
    // Unlike the other texts of the running form, the label falls back to the plain stop text
    // rather than to an empty string.
    return progress() ? publications::runningForm(texts(), *progress()).stopLabel : texts().bulkNutritionStop();
}

bool UpdateAllPanelModel::stopEnabled() const
{
    return progress() && publications::runningForm(texts(), *progress()).stopEnabled;
}

bool UpdateAllPanelModel::indeterminate() const
{
    return !progress() || !progress()->fraction().has_value();
}

double UpdateAllPanelModel::fraction() const
{
    // 0.0 also stands for "no value", so it has meaning only while indeterminate() is false: a
    // missing fraction gives true and 0.0, a real zero gives false and 0.0.
    return progress() ? progress()->fraction().value_or(0.0) : 0.0;
}

bool UpdateAllPanelModel::summaryInfo() const
{
    return summaryShown() && publications::summaryForm(texts(), *progress()->summary).header.info;
}

bool UpdateAllPanelModel::summaryFailed() const
{
    return summaryShown() && publications::summaryForm(texts(), *progress()->summary).header.failed;
}

QString UpdateAllPanelModel::summaryTitle() const
{
    return summaryShown() ? publications::summaryForm(texts(), *progress()->summary).header.title : QString();
}

QVariantList UpdateAllPanelModel::summaryLines() const
{
    QVariantList lines;
    if (!summaryShown()) {
        return lines;
    }
    for (const publications::SummaryLine &line : publications::summaryForm(texts(), *progress()->summary).lines) {
        // The not-run line belongs below the failures, so notRunText() hands it out separately.
        // Lines of the kinds Updated, Failed and NotRun give "updated" and "failed" here, and the
        // third one's text there.
        if (line.kind == publications::SummaryLineKind::NotRun) {
            continue;
        }
        lines.append(QVariantMap { { u"kind"_s, lineKindName(line.kind) }, { u"text"_s, line.text } });
    }
    return lines;
}

QVariantList UpdateAllPanelModel::failures() const
{
    QVariantList failures;
    if (!summaryShown()) {
        return failures;
    }
    for (const community::UpdateAllFailure &failure : progress()->summary->failures) {
        failures.append(QVariantMap { { u"title"_s, failure.title }, { u"reason"_s, failure.reason } });
    }
    return failures;
}

QString UpdateAllPanelModel::notRunText() const
{
    if (!summaryShown()) {
        return {};
    }
    for (const publications::SummaryLine &line : publications::summaryForm(texts(), *progress()->summary).lines) {
        if (line.kind == publications::SummaryLineKind::NotRun) {
            return line.text;
        }
    }
    return {};
}

void UpdateAllPanelModel::stop()
{
    if (!m_services || !m_services->options().publishing) {
        return;
    }
    CommunityPublishing &publishing = *m_services->options().publishing;
    publishing.updateAllSlot.stop(publishing.updateAllProgress);
}

void UpdateAllPanelModel::dismiss()
{
    if (!m_services || !m_services->options().publishing) {
        return;
    }
    CommunityPublishing &publishing = *m_services->options().publishing;
    if (publishing.updateAllSlot.running()) {
        return;
    }
    // Nothing is emitted here: the panel hears of the cleared value through the notifier
    // connection made in setServices(), like any other panel on the same services.
    publishing.updateAllProgress.setValue(std::nullopt);
}

UploadProgressModel::UploadProgressModel(QObject *parent) : QObject(parent)
{
}

UploadProgressModel::~UploadProgressModel() = default;

void UploadProgressModel::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
    m_services = services;
    m_connections = followServices(this, services, [this](CommunityPublishing &publishing, QList<QMetaObject::Connection> &connections) {
        connections.append(connect(&publishing.progress, &community::PublishProgressNotifier::changed, this, &UploadProgressModel::changed));
    });
    Q_EMIT servicesChanged();
    Q_EMIT changed();
}

// Null covers missing services, missing publishing and an empty progress alike, so callers need
// one check. A non-null result points to an optional that holds a value, hence the double
// dereference in the getters.
const std::optional<PublishProgress> *UploadProgressModel::progress() const
{
    if (!m_services || !m_services->options().publishing) {
        return nullptr;
    }
    const std::optional<PublishProgress> &value = m_services->options().publishing->progress.value();
    return value ? &value : nullptr;
}

const AppLocalizations &UploadProgressModel::texts() const
{
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

bool UploadProgressModel::shown() const
{
    const std::optional<PublishProgress> *value = progress();
    // A progress left at "done" or "error" still holds a value, so its presence alone does not
    // show the banner. The other getters skip this stage check and keep answering for such a
    // value.
    return value && (*value)->stage != u"done"_s && (*value)->stage != u"error"_s;
}

QString UploadProgressModel::stageText() const
{
    const std::optional<PublishProgress> *value = progress();
    return value ? publications::bannerStageText(texts(), **value) : QString();
}

bool UploadProgressModel::indeterminate() const
{
    const std::optional<PublishProgress> *value = progress();
    return !value || !publications::bannerFraction(**value).has_value();
}

double UploadProgressModel::fraction() const
{
    const std::optional<PublishProgress> *value = progress();
    // As in the panel, 0.0 is also the answer when there is no fraction; indeterminate() tells the
    // two apart.
    return value ? publications::bannerFraction(**value).value_or(0.0) : 0.0;
}

} // namespace bw
