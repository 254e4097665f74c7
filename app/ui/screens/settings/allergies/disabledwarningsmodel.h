#pragma once

#include "app/data/allergens.h"
#include "app/database/daos/recipedao.h"
#include "app/models/keyedlistmodel.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>

Q_MOC_INCLUDE("app/ui/screens/settings/allergies/allergysettingsservices.h")

namespace bw {

class AllergySettingsServices;
class QueryWatchBase;

// The recipes whose allergy warning is turned off, one row per entry of the store in its order, keyed
// by recipe id. Titles and pictures come from one read of the library for every listed recipe, kept by
// id and read again when the recipes change; a recipe the read does not find (removed or in the trash)
// shows its id as its title and the picture's fallback.
class DisabledWarningsModel : public bw::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::AllergySettingsServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // The library's answer for the listed recipes has arrived.
    Q_PROPERTY(bool facesRead READ facesRead NOTIFY facesReadChanged FINAL)

public:
    // A tile shows at most this many of its allergens.
    static constexpr int shownAllergens = 4;

    enum Role {
        RecipeIdRole = Qt::UserRole + 1,
        TitleRole,
        // The library holds the recipe alive.
        FoundRole,
        ImagePathRole,
        CourseIdRole,
        CategoryIdRole,
        // The first allergens of the entry, each { key, emoji, name }.
        ChipsRole,
    };
    Q_ENUM(Role)

    struct Row
    {
        QString recipeId;
        QString title;
        bool found = false;
        QString imagePath;
        QString courseId;
        QString categoryId;
        QList<Allergen> allergens;

        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit DisabledWarningsModel(QObject *parent = nullptr);
    ~DisabledWarningsModel() override;

    [[nodiscard]] AllergySettingsServices *services() const;
    // Set once; later calls are ignored.
    void setServices(AllergySettingsServices *services);
    [[nodiscard]] int count() const;
    [[nodiscard]] bool facesRead() const;
    [[nodiscard]] const QList<Row> &rows() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Turns the recipe's warning on again and says so in a banner.
    Q_INVOKABLE void restore(const QString &recipeId);
    // Turns every recipe's warning on again and says so in a banner.
    Q_INVOKABLE void restoreAll();

Q_SIGNALS:
    void servicesChanged();
    void countChanged();
    void facesReadChanged();

private:
    void entriesChanged();
    void readFaces(const QStringList &ids);
    void rebuild();

    QPointer<AllergySettingsServices> m_services;
    QList<Row> m_rows;
    // The faces the last read found, by id, and every id that read asked for.
    QHash<QString, RecipeFace> m_faces;
    QSet<QString> m_asked;
    QPointer<QueryWatchBase> m_watch;
    bool m_facesRead = false;
};

} // namespace bw
