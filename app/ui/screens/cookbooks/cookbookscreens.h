#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/platform/barcodescanner.h"
#include "app/services/isbnlookupservice/isbnlookupservice.h"
#include "app/services/sharesnapshot/cookbooksharelink.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class Clipboard;
class Clock;
class CookbookSelection;
class DatabaseProviders;
class ImagePicker;
class SystemShare;
namespace family {
class FamilyService;
class ResourceShareSheet;
class SharedMembers;
} // namespace family
namespace recipeview {
struct RecipeNeighbours;
}

// What every cookbook screen works with, made once by the composition root (App.cookbookScreens).
// Qt Quick Tests make their own over the test root, with a scripted look-up and picker.
class CookbookScreens : public QObject
{
    Q_OBJECT
    // The selected cookbook, and whether the creator of its community publication changed it since it
    // was downloaded (the update banner shows then).
    Q_PROPERTY(QString selectedCookbookId READ selectedCookbookId NOTIFY selectedCookbookChanged FINAL)
    Q_PROPERTY(bool selectedCookbookHasUpdate READ selectedCookbookHasUpdate NOTIFY selectedCookbookChanged FINAL)

public:
    struct Options
    {
        DatabaseProviders &databases;
        CookbookSelection &selection;
        const Clock &clock;
        // The texts of the language shown, which the cookbook screens read and follow.
        Catalogue &catalogue;
        // Cover files go into its "images" folder.
        QString documentsFolder;
        ImagePicker *picker = nullptr;
        AppSnackbar *snackbar = nullptr;
        // The seams to the sharing and nutrition subsystems; none: nothing is shared.
        recipeview::RecipeNeighbours *neighbours = nullptr;
        // The people each cookbook is shared with; none: no members show.
        family::SharedMembers *members = nullptr;
        // The book of an ISBN (IsbnLookupService::lookup over the program's client); throws
        // InvalidIsbnError for a text that is no ISBN.
        std::function<QCoro::Task<std::optional<BookInfo>>(QString isbn)> lookupBook;
        // The add-recipe sheet, for the cookbook.
        std::function<void(const QString &cookbookId)> showImportDialog;
        // Sharing a cookbook: whether an account is signed in (none: nobody is), the family service of
        // its one-time link and the link's photos, the link sheet's clipboard and share facility, and
        // the family share sheet (none: "Family Share" is not offered).
        std::function<bool()> signedIn = {};
        family::FamilyService *family = nullptr;
        family::SnapshotPhotos photos = {};
        Clipboard *clipboard = nullptr;
        SystemShare *share = nullptr;
        family::ResourceShareSheet *familySheet = nullptr;
        // "Post to Community": the publish wizard with the cookbook handed over; none where the build
        // has no publish wizard, and the share sheet then leaves the entry out.
        std::function<void(const QString &cookbookId)> publishCookbook = {};
        // The camera scanner of the printed-cookbook screen; empty where there is no camera.
        BarcodeScannerMaker makeScanner;
        // The updates of downloaded community cookbooks; none: no cookbook has one.
        neighbours::CommunityCookbookUpdates *communityUpdates = nullptr;
    };

    explicit CookbookScreens(Options options, QObject *parent = nullptr);
    ~CookbookScreens() override;

    [[nodiscard]] const Options &options() const
    {
        return m_options;
    }

    [[nodiscard]] QString selectedCookbookId() const;
    [[nodiscard]] bool selectedCookbookHasUpdate() const;

    // Checks the downloaded community cookbooks for updates now (the grid's pull-to-refresh): a day
    // need not have passed since the last check. Completes when the check has.
    [[nodiscard]] QCoro::Task<> checkForUpdates();

    // Shares the cookbook (a one-time link, the family or the community), the sheet anchored at the
    // rectangle in window coordinates.
    Q_INVOKABLE void shareCookbook(const QString &cookbookId, const QString &name, const QRectF &anchor);

Q_SIGNALS:
    void selectedCookbookChanged();
    // Asked by shareCookbook; the sharing sheet answers it.
    void shareCookbookRequested(const QString &cookbookId, const QString &name, const QRectF &anchor);

private:
    Options m_options;
};

} // namespace bw
