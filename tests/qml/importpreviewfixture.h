#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace bw {
class AppRoot;
class ImportPreviewModel;
} // namespace bw

// What the preview's Qt Quick Tests need that no page of the program offers yet: a preview model
// over the test root's database, made from plain recipe maps, and library recipes to be duplicates of.
class ImportPreviewFixture : public QObject
{
    Q_OBJECT

public:
    ImportPreviewFixture(bw::AppRoot &root, QObject *parent = nullptr);

    // Each recipe a map of "title", "ingredients", "steps" and optionally "confidence", "sourceApp",
    // "prep", "cook", "description", "sourceUrl". The model lives until discard().
    // unreadable: the names of entries of a picked file that could not be read.
    Q_INVOKABLE bw::ImportPreviewModel *make(
        const QVariantList &recipes, const QString &sourceUrl = {}, int videoTextSource = 0, const QStringList &unreadable = {});
    Q_INVOKABLE void discard(bw::ImportPreviewModel *model);
    // A live recipe of the starter cookbook, with ingredient names.
    Q_INVOKABLE void addLibraryRecipe(const QString &id, const QString &title, const QStringList &ingredients = {});
    Q_INVOKABLE int recipeCount(const QString &title);

private:
    bw::AppRoot &m_root;
};
