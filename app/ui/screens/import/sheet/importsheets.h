#pragma once

#include "app/ui/screens/import/preview/importpreviewoptions.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace bw {

class AppSnackbar;
class Catalogue;
class ImportSheetRoads;

// What every add-recipe sheet works with, made once by the composition root: the roads' outside
// services, the banners, and the maker of the import preview's model that a finished import hands its
// recipes to. The preview's model lives until its page lets it go (releasePreview).
class ImportSheets : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        ImportSheetRoads &roads;
        // The texts of the language shown, which the sheets and their previews read and follow.
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        // Makes the model of one preview page; the sheets own it until releasePreview.
        std::function<QObject *(ImportPreviewOptions options)> makePreview;
    };

    explicit ImportSheets(Services services, QObject *parent = nullptr);

    [[nodiscard]] ImportSheetRoads &roads() const
    {
        return m_services.roads;
    }
    [[nodiscard]] Catalogue &catalogue() const
    {
        return m_services.catalogue;
    }
    [[nodiscard]] AppSnackbar *snackbar() const;
    // The model of a new preview page, owned by the sheets.
    [[nodiscard]] QObject *makePreview(ImportPreviewOptions options);

    // The preview page is gone: its model goes too (a save under way finishes on its own).
    Q_INVOKABLE void releasePreview(QObject *preview);
    // The clipboard's plain text, for the text input sheet's Paste button.
    Q_INVOKABLE [[nodiscard]] QString clipboardText() const;
    // Scanning a printed cookbook needs the mobile app's camera: on the desktop it saves no recipe.
    Q_INVOKABLE [[nodiscard]] int startBookScan(const QString &cookbookId) const;
    // A screen asks for the add-recipe chooser of the cookbook, which the window's dialogs show.
    Q_INVOKABLE void showNewRecipeDialog(const QString &cookbookId);
    // A screen asks for the import sheet of the cookbook, past the chooser.
    Q_INVOKABLE void showImportDialog(const QString &cookbookId);
    // A file handed to the program from outside goes the sheet's file road, as a picked file does.
    void openFile(const QString &path);

Q_SIGNALS:
    void newRecipeDialogRequested(const QString &cookbookId);
    void importDialogRequested(const QString &cookbookId);
    void fileImportRequested(const QString &path);

private:
    Services m_services;
};

} // namespace bw
