#pragma once

#include "app/l10n/catalogue.h"
#include "app/platform/urllauncher.h"
#include "app/ui/screens/help/feedbackservice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>

namespace bw {

class AppLocalizations;

// The entries of the help screen and what they do. Mails and web addresses go to the desktop's
// opener; a failure comes back as failed() with the banner text; the guides are pages of their own,
// asked for with pushRequested().
//
// Each entry is a map with "id", "icon" (filled), "outlinedIcon", "accent" (the colour role of its
// icon: "community", "schemePrimary", "error" or "primary"), "title" and "subtitle".
class HelpSupportModel : public QObject
{
    Q_OBJECT
    // The texts of the language shown (App.catalogue); none until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY languageChanged REQUIRED FINAL)
    // The desktop's opener; without one, every launch fails as not opened.
    Q_PROPERTY(bw::UrlLauncher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged FINAL)
    // Community chat, contact, import guides, FAQ and website.
    Q_PROPERTY(QVariantList helpEntries READ helpEntries NOTIFY languageChanged FINAL)
    // The suggestion and the bug report, under the feedback caption.
    Q_PROPERTY(QVariantList feedbackEntries READ feedbackEntries NOTIFY languageChanged FINAL)
    // The feedback caption of the wide form, upper-cased.
    Q_PROPERTY(QString feedbackCaption READ feedbackCaption NOTIFY languageChanged FINAL)

public:
    explicit HelpSupportModel(QObject *parent = nullptr);
    // The feedback service composes the mails.
    HelpSupportModel(FeedbackService feedback, QObject *parent);
    ~HelpSupportModel() override;

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] UrlLauncher *launcher() const;
    void setLauncher(UrlLauncher *launcher);
    [[nodiscard]] QVariantList helpEntries() const;
    [[nodiscard]] QVariantList feedbackEntries() const;
    [[nodiscard]] QString feedbackCaption() const;

    // Carries out the entry's action; nothing for an unknown id.
    Q_INVOKABLE void activate(const QString &entryId);

Q_SIGNALS:
    void languageChanged();
    void launcherChanged();
    void pushRequested(const QString &location);
    // The text of the error banner.
    void failed(const QString &message);

private:
    // The catalogue or its language changed: the texts are made again.
    void retext();

    void launchMail(const QString &link);
    void launchExternalUrl(const QString &address);

    FeedbackService m_feedback;
    QPointer<Catalogue> m_catalogue;
    QPointer<UrlLauncher> m_launcher;
};

} // namespace bw
