/*
 * Lists the entries of the help screen and carries out the one that is picked. The lists are built
 * anew on each read from the catalogue's current texts, and languageChanged makes QML read them
 * again. An activated id leads to a mail link, a web address or a page request. Launch errors are
 * told in catalogue texts too, so the catalogue must be set before an entry can do anything.
 */
#include "app/ui/screens/help/helpsupportmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/platform/urllauncher.h"
#include "app/utils/buildsettings.h"
#include "app/utils/diagnostics.h"

#include <QLocale>
#include <QUrl>
#include <QVariantMap>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Packs one entry under the keys that QML reads. The id is the string activate() compares, so an
// id changed in a list must be changed there as well.
QVariantMap entry(QStringView id, QStringView icon, QStringView outlinedIcon, QStringView accent, const QString &title, const QString &subtitle)
{
    return {
        { u"id"_s, id.toString() },
        { u"icon"_s, icon.toString() },
        { u"outlinedIcon"_s, outlinedIcon.toString() },
        { u"accent"_s, accent.toString() },
        { u"title"_s, title },
        { u"subtitle"_s, subtitle },
    };
}

} // namespace

HelpSupportModel::HelpSupportModel(QObject *parent) : HelpSupportModel(FeedbackService(), parent)
{
}

HelpSupportModel::HelpSupportModel(FeedbackService feedback, QObject *parent) : QObject(parent), m_feedback(std::move(feedback))
{
}

HelpSupportModel::~HelpSupportModel() = default;

Catalogue *HelpSupportModel::catalogue() const
{
    return m_catalogue;
}

void HelpSupportModel::setCatalogue(Catalogue *catalogue)
{
    // retext() is handed over as the callback, so that a new catalogue and a language switch end
    // in the same signal.
    followCatalogue(m_catalogue, catalogue, this, &HelpSupportModel::retext);
}

void HelpSupportModel::retext()
{
    // The catalogue, both entry lists and the caption share this signal, because the lists and the
    // caption hold nothing of their own and are read from the texts.
    Q_EMIT languageChanged();
}

UrlLauncher *HelpSupportModel::launcher() const
{
    return m_launcher;
}

void HelpSupportModel::setLauncher(UrlLauncher *launcher)
{
    if (launcher != m_launcher) {
        m_launcher = launcher;
        Q_EMIT launcherChanged();
    }
}

QVariantList HelpSupportModel::helpEntries() const
{
    // The catalogue is held by a QPointer, so this also covers one that has been destroyed since
    // it was set.
    if (!m_catalogue) {
        return {};
    }
    const AppLocalizations &l10n = m_catalogue->texts();
    return {
        entry(u"community", u"forum", u"forum_outlined", u"community", l10n.joinDiscord(), l10n.joinDiscordSubtitle()),
        entry(u"contact", u"email", u"mail_outline", u"schemePrimary", l10n.helpContactUs(), m_feedback.supportEmail()),
        entry(u"importGuides", u"menu_book", u"menu_book_outlined", u"primary", l10n.importGuides(), l10n.stepByStepGuides()),
        entry(u"faq", u"help", u"help_outline", u"primary", l10n.faqTitle(), l10n.faqHeroSubtitle()),
        entry(u"website", u"public", u"public_outlined", u"primary", l10n.menuVisitWebsite(), buildsettings::websiteUrl.toString()),
    };
}

QVariantList HelpSupportModel::feedbackEntries() const
{
    if (!m_catalogue) {
        return {};
    }
    const AppLocalizations &l10n = m_catalogue->texts();
    return {
        entry(u"suggestion", u"lightbulb", u"lightbulb_outline", u"primary", l10n.sendSuggestion(), l10n.sendSuggestionSubtitle()),
        entry(u"bugReport", u"bug_report", u"bug_report_outlined", u"error", l10n.supportReportBugTitle(), l10n.reportBugSubtitle()),
    };
}

QString HelpSupportModel::feedbackCaption() const
{
    if (!m_catalogue) {
        return {};
    }
    // Upper-casing follows the language of the texts, not that of the system: under Turkish rules,
    // for example, i becomes a dotted capital İ.
    return QLocale(m_catalogue->texts().localeName()).toUpper(m_catalogue->texts().settingsFeedback());
}

void HelpSupportModel::activate(const QString &entryId)
{
    // A failure could not be told without texts.
    if (!m_catalogue) {
        return;
    }
    if (entryId == u"community") {
        launchExternalUrl(buildsettings::communityChatUrl.toString());
    } else if (entryId == u"contact") {
        launchMail(m_feedback.email(u"Brindlewick support request"_s));
    } else if (entryId == u"importGuides") {
        // The model only names the location; whoever handles the signal does the navigation.
        Q_EMIT pushRequested(u"/import-guides"_s);
    } else if (entryId == u"faq") {
        Q_EMIT pushRequested(u"/faq"_s);
    } else if (entryId == u"website") {
        launchExternalUrl(buildsettings::websiteUrl.toString());
    } else if (entryId == u"suggestion") {
        launchMail(m_feedback.email(u"Brindlewick suggestion"_s));
    } else if (entryId == u"bugReport") {
        launchMail(m_feedback.bugReportEmail());
    }
}

void HelpSupportModel::launchMail(const QString &link)
{
    try {
        // A missing launcher and a launch that returns false give the same plain message, while a
        // UrlLaunchError brings its own text into a second one. StrictMode takes the link as
        // composed instead of correcting it.
        if (!m_launcher || !m_launcher->launch(QUrl(link, QUrl::StrictMode), UrlLauncher::Mode::PlatformDefault)) {
            Q_EMIT failed(m_catalogue->texts().menuDrawerCouldNotOpenEmail());
        }
    } catch (const UrlLaunchError &error) {
        Q_EMIT failed(m_catalogue->texts().menuDrawerCouldNotOpenEmailError(error.message()));
    }
}

void HelpSupportModel::launchExternalUrl(const QString &address)
{
    // Unlike the mail links, which are composed here, the address comes from the build settings.
    // One that does not parse stops before the launcher, and the message carries QUrl's reason.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        Q_EMIT failed(m_catalogue->texts().menuDrawerCouldNotOpenLink(url.errorString()));
        return;
    }
    try {
        // A refused launch names the address in its message; a thrown error gives its reason
        // instead.
        if (!m_launcher || !m_launcher->launch(url, UrlLauncher::Mode::ExternalApplication)) {
            Q_EMIT failed(m_catalogue->texts().menuDrawerCouldNotOpenUrl(address));
        }
    } catch (const UrlLaunchError &error) {
        Q_EMIT failed(m_catalogue->texts().menuDrawerCouldNotOpenLink(error.message()));
    }
}

} // namespace bw

#include "moc_helpsupportmodel.cpp"
