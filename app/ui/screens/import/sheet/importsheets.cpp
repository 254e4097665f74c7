/*
 * Holds the services the add-recipe sheets share and turns a screen's requests into signals,
 * leaving the dialogs and the file import to whoever is connected. A preview's model becomes a
 * child in makePreview and goes in releasePreview.
 */
#include "importsheets.h"

#include "importsheetroads.h"

#include "app/ui/widgets/appsnackbar.h"

namespace bw {

ImportSheets::ImportSheets(Services services, QObject *parent) : QObject(parent), m_services(std::move(services))
{
}

AppSnackbar *ImportSheets::snackbar() const
{
    return m_services.snackbar;
}

QObject *ImportSheets::makePreview(ImportPreviewOptions options)
{
    QObject *preview = m_services.makePreview(std::move(options));
    if (preview) {
        preview->setParent(this);
    }
    return preview;
}

void ImportSheets::releasePreview(QObject *preview)
{
    // Null, or an object with another parent, is left alone. deleteLater waits for the event loop,
    // so a handler still running on the model can finish.
    if (preview && preview->parent() == this) {
        preview->deleteLater();
    }
}

QString ImportSheets::clipboardText() const
{
    return m_services.roads.clipboardText();
}

int ImportSheets::startBookScan(const QString &cookbookId) const
{
    Q_UNUSED(cookbookId)
    return 0;
}

void ImportSheets::showNewRecipeDialog(const QString &cookbookId)
{
    Q_EMIT newRecipeDialogRequested(cookbookId);
}

void ImportSheets::showImportDialog(const QString &cookbookId)
{
    Q_EMIT importDialogRequested(cookbookId);
}

void ImportSheets::openFile(const QString &path)
{
    Q_EMIT fileImportRequested(path);
}

} // namespace bw

#include "moc_importsheets.cpp"
