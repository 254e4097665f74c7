#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace bw {

class Catalogue;
class Clock;
class UrlLauncher;

// What the about screen works with (App.about): the opener, the clock of the rights notice, the texts,
// the version and the bug-report mail as they become known, and the build's addresses.
class AboutServices : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        UrlLauncher &launcher;
        Clock &clock;
        Catalogue &catalogue;
        // The program's version text.
        std::function<QCoro::Task<QString>()> version;
        // The bug report's "mailto:" link, with the version and the device line.
        std::function<QCoro::Task<QString>()> bugReportMail;
        // The product's web site, without a "/" at its end; its privacy and terms pages lie below it.
        QString websiteUrl;
        QString communityChatUrl;
        // The store's review page; empty where the build has none, and then the rating row is left out.
        QString reviewUrl;
    };

    // Everything given must outlive it.
    explicit AboutServices(Dependencies dependencies, QObject *parent = nullptr);
    ~AboutServices() override;

    [[nodiscard]] const Dependencies &dependencies() const;

private:
    Dependencies m_dependencies;
};

// The about screen's state and its links: the version ("..." until it is known, and also when it
// cannot be read), the web site's domain, whether there is a rating row, the rights notice with the
// year of the clock's local date when the screen was made, and the bundled components' licences. A
// link opens in an application outside this one; when the desktop answers that it could not, or the
// opener fails, openFailed() carries "Could not open " and the address. The model goes with its screen,
// so a link whose address was still being prepared when the screen closed opens nothing.
class AboutScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AboutServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED FINAL)
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionChanged FINAL)
    Q_PROPERTY(QString websiteDomain READ websiteDomain NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool showsRating READ showsRating NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString rightsNotice READ rightsNotice NOTIFY servicesChanged FINAL)
    // The licence page's rows, each { id, name, licence }, in the order listed.
    Q_PROPERTY(QVariantList licences READ licences CONSTANT FINAL)

public:
    explicit AboutScreenModel(QObject *parent = nullptr);
    ~AboutScreenModel() override;

    [[nodiscard]] AboutServices *services() const;
    // Once: later services are ignored.
    void setServices(AboutServices *services);
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QString websiteDomain() const;
    [[nodiscard]] bool showsRating() const;
    [[nodiscard]] QString rightsNotice() const;
    [[nodiscard]] static QVariantList licences();

    // A link of the screen: "website", "privacy", "terms", "community", "bugReport" or "rate".
    Q_INVOKABLE void open(const QString &link);
    [[nodiscard]] QCoro::Task<> openTask(QString link);
    // The component's licence texts.
    Q_INVOKABLE [[nodiscard]] static QString licenceText(const QString &id);

Q_SIGNALS:
    void servicesChanged();
    void versionChanged();
    void openFailed(const QString &message);

private:
    void launch(const QString &address);

    QPointer<AboutServices> m_services;
    std::optional<QString> m_version;
    int m_year = 0;
};

} // namespace bw
