#pragma once

#include "app/l10n/catalogue.h"
#include "app/models/countedlistmodel.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace bw {

class AppLocalizations;
class ShoppingServices;

// What the two list models of the shopping categories screen share: the shopping services they read and
// write through, the catalogue of their texts (App.catalogue), whose language they follow, whether their first read is still running, and
// how many of their reads and writes are. Their count is the rows on show.
// The base is named with its namespace for the QML type registration, which does not look it up.
class ShoppingSettingsModel : public bw::CountedListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::ShoppingServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The texts of the language shown (App.catalogue); the rows wait for it.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY languageChanged REQUIRED FINAL)
    // Set until the first read has ended.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)

public:
    explicit ShoppingSettingsModel(QObject *parent = nullptr);
    ~ShoppingSettingsModel() override;

    [[nodiscard]] ShoppingServices *services() const;
    // Reads the rows anew.
    void setServices(ShoppingServices *services);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] bool loading() const;

    // How many reads and writes it started are still running (for tests).
    Q_INVOKABLE [[nodiscard]] int running() const;

Q_SIGNALS:
    void servicesChanged();
    void languageChanged();
    void loadingChanged();

protected:
    // The catalogue's texts; only while there is a catalogue.
    [[nodiscard]] const AppLocalizations &l10n() const;
    // Ends the loading state, once.
    void markLoaded();
    void jobStarted();
    void jobEnded();
    // After the services changed.
    virtual void servicesReplaced() = 0;
    // After the language changed: the rows' texts are to be shown again.
    virtual void languageReplaced() = 0;

private:
    QPointer<ShoppingServices> m_services;
    QPointer<Catalogue> m_catalogue;
    bool m_loading = true;
    int m_running = 0;
};

} // namespace bw
