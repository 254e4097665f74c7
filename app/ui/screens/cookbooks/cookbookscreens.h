#pragma once

#include "app/services/isbnlookupservice.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Clock;
class CookbookSelection;
class DatabaseProviders;
class ImagePicker;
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
        // The book of an ISBN (IsbnLookupService::lookup over the program's client); throws
        // InvalidIsbnError for a text that is no ISBN.
        std::function<QCoro::Task<std::optional<BookInfo>>(QString isbn)> lookupBook;
        // The add-recipe sheet, for the cookbook.
        std::function<void(const QString &cookbookId)> showImportDialog;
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
