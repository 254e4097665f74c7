/*
 * Backs the about screen: it holds the services handed in from outside, derives the display texts
 * from them on demand, and opens the screen's links. Nearly everything waits for setServices,
 * which fixes the year and starts reading the version in the background; until then the texts are
 * empty or a placeholder and links do nothing. A link goes from open through openTask, which picks
 * the address, to launch, which either succeeds silently or emits openFailed. Coroutines here hold
 * the model through a QPointer and check it after waiting, because the screen may have closed
 * meanwhile.
 */
#include "app/ui/screens/settings/about/aboutscreenmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/platform/urllauncher.h"
#include "app/ui/screens/settings/about/licences.h"
#include "app/utils/diagnostics.h"

#include <QUrl>
#include <QVariantMap>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

AboutServices::AboutServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

AboutServices::~AboutServices() = default;

const AboutServices::Dependencies &AboutServices::dependencies() const
{
    return m_dependencies;
}

AboutScreenModel::AboutScreenModel(QObject *parent) : QObject(parent)
{
}

AboutScreenModel::~AboutScreenModel() = default;

AboutServices *AboutScreenModel::services() const
{
    return m_services;
}

// The first non-null services win. The year is set before servicesChanged is emitted, because
// rightsNotice is re-read on that signal and would otherwise show year 0.
void AboutScreenModel::setServices(AboutServices *services)
{
    if (m_services || !services) {
        return;
    }
    m_services = services;
    // The notice holds the year of the moment the screen is made, in the local time zone.
    m_year = services->dependencies().clock.nowLocal().date().year();
    Q_EMIT servicesChanged();
    if (!services->dependencies().version) {
        return;
    }
    // The lambda captures nothing and takes its values as parameters: a coroutine's frame copies
    // its parameters, whereas the closure itself is gone once this statement ends. The copied
    // function therefore also stays alive while the version is being read.
    [](QPointer<AboutScreenModel> self, std::function<QCoro::Task<QString>()> version) -> QCoro::Task<> {
        std::optional<QString> text;
        try {
            QCoro::Task<QString> reading = version();
            text = co_await std::move(reading);
        } catch (...) {
            // Shown as "..." for good.
            diag(u"About", u"The version could not be read: "_s + exceptionText(std::current_exception()));
        }
        // An empty version counts as unknown, so the placeholder stays and no signal is sent.
        if (self && text && !text->isEmpty()) {
            self->m_version = *text;
            Q_EMIT self->versionChanged();
        }
    }(this, services->dependencies().version);
}

QString AboutScreenModel::versionText() const
{
    return m_version.value_or(u"..."_s);
}

QString AboutScreenModel::websiteDomain() const
{
    if (!m_services) {
        return {};
    }
    const QUrl site(m_services->dependencies().websiteUrl);
    return site.host().isEmpty() ? m_services->dependencies().websiteUrl : site.host();
}

bool AboutScreenModel::showsRating() const
{
    return m_services && !m_services->dependencies().reviewUrl.isEmpty();
}

QString AboutScreenModel::rightsNotice() const
{
    if (!m_services) {
        return {};
    }
    // The title goes in last, so a "%1" inside it would not be taken for a placeholder.
    return u"© %1 %2"_s.arg(m_year).arg(m_services->dependencies().catalogue.texts().appTitle());
}

QVariantList AboutScreenModel::licences()
{
    QVariantList rows;
    for (const licences::Component &component : licences::components()) {
        rows.append(QVariantMap {
            { u"id"_s, component.id.toString() },
            { u"name"_s, component.name.toString() },
            { u"licence"_s, component.licence.toString() },
        });
    }
    return rows;
}

QString AboutScreenModel::licenceText(const QString &id)
{
    return licences::licenceText(id);
}

// Returns at once. The task is dropped here, but a QCoro task starts right away and runs on to its
// end without its handle.
void AboutScreenModel::open(const QString &link)
{
    [](QPointer<AboutScreenModel> self, QString name) -> QCoro::Task<> {
        if (self) {
            QCoro::Task<> opening = self->openTask(std::move(name));
            co_await std::move(opening);
        }
    }(this, link);
}

// An unknown name, "rate" without a review address and "bugReport" without a mail function all
// fall through and do nothing, without openFailed. Only the bug report waits; the other links are
// launched before the first suspension.
QCoro::Task<> AboutScreenModel::openTask(QString link)
{
    if (!m_services) {
        co_return;
    }
    const AboutServices::Dependencies &deps = m_services->dependencies();
    if (link == u"website") {
        launch(deps.websiteUrl);
    } else if (link == u"privacy") {
        launch(deps.websiteUrl + u"/privacy"_s);
    } else if (link == u"terms") {
        launch(deps.websiteUrl + u"/terms"_s);
    } else if (link == u"community") {
        launch(deps.communityChatUrl);
    } else if (link == u"rate" && !deps.reviewUrl.isEmpty()) {
        launch(deps.reviewUrl);
    } else if (link == u"bugReport" && deps.bugReportMail) {
        QPointer<AboutScreenModel> self(this);
        std::optional<QString> mail;
        try {
            QCoro::Task<QString> preparing = deps.bugReportMail();
            mail = co_await std::move(preparing);
        } catch (...) {
            diag(u"About", u"The bug report could not be prepared: "_s + exceptionText(std::current_exception()));
        }
        // Left meanwhile: nothing opens.
        if (self && mail) {
            self->launch(*mail);
        }
    }
}

// Strict parsing turns a malformed address into an invalid URL, which is never handed to the
// launcher. An invalid URL, a false answer and a UrlLaunchError all end in the same openFailed
// message; the error's own text goes only to the diagnostics.
void AboutScreenModel::launch(const QString &address)
{
    const AboutServices::Dependencies &deps = m_services->dependencies();
    const QString failure = deps.catalogue.texts().couldNotOpenUrl(address);
    const QUrl url(address, QUrl::StrictMode);
    try {
        if (url.isValid() && deps.launcher.launch(url, UrlLauncher::Mode::ExternalApplication)) {
            return;
        }
    } catch (const UrlLaunchError &error) {
        diag(u"About", u"Opening a link failed: "_s + error.message());
    }
    Q_EMIT openFailed(failure);
}

} // namespace bw

#include "moc_aboutscreenmodel.cpp"
