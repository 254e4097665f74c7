#pragma once

#include "app/services/isbnlookupservice.h"
#include "app/services/share_snapshot/cookbooksharelink.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
class AppSnackbar;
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

public:
    struct Options
    {
        DatabaseProviders &databases;
        CookbookSelection &selection;
        const Clock &clock;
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
    };

    explicit CookbookScreens(Options options, QObject *parent = nullptr);
    ~CookbookScreens() override;

    [[nodiscard]] const Options &options() const
    {
        return m_options;
    }

private:
    Options m_options;
};

} // namespace bw
