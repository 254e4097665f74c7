/*
 * Joins two sources into list rows: the dismissed-warnings entries, which decide the rows and
 * their order, and a watched library query, which supplies titles and pictures. entriesChanged()
 * starts a new watch only when an id appears that was not asked for, then calls rebuild(); each
 * answer of the watch replaces m_faces and calls rebuild() as well. rebuild() works out the
 * complete target list and leaves it to publish() to bring m_rows there. restore() and
 * restoreAll() touch no row themselves: they change the store, and the rows follow its change
 * signal.
 */
#include "app/ui/screens/settings/allergies/disabledwarningsmodel.h"

#include "app/database/watchedquery.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QLoggingCategory>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

namespace {
Q_LOGGING_CATEGORY(disabledWarningsLog, "brindlewick.settings.allergies")
}

DisabledWarningsModel::DisabledWarningsModel(QObject *parent) : KeyedListModel(parent)
{
}

DisabledWarningsModel::~DisabledWarningsModel() = default;

AllergySettingsServices *DisabledWarningsModel::services() const
{
    return m_services;
}

void DisabledWarningsModel::setServices(AllergySettingsServices *services)
{
    if (m_services || !services) {
        return;
    }
    m_services = services;
    connect(services, &AllergySettingsServices::dismissedChanged, this, &DisabledWarningsModel::entriesChanged);
    // The allergens' names follow the language.
    connect(&services->parts().catalogue, &Catalogue::languageChanged, this, [this] {
        // An empty list has no last row to name, as the range would end at -1. With three rows it
        // runs from 0 to 2, and naming ChipsRole tells views that the other roles kept their
        // values.
        if (!m_rows.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), { ChipsRole });
        }
    });
    Q_EMIT servicesChanged();
    entriesChanged();
}

int DisabledWarningsModel::count() const
{
    return static_cast<int>(m_rows.size());
}

bool DisabledWarningsModel::facesRead() const
{
    return m_facesRead;
}

const QList<DisabledWarningsModel::Row> &DisabledWarningsModel::rows() const
{
    return m_rows;
}

void DisabledWarningsModel::entriesChanged()
{
    if (!m_services) {
        return;
    }
    // A restore only takes rows away; a recipe that was not asked for yet needs a new read, which asks
    // for every listed recipe at once.
    QStringList ids;
    bool unasked = false;
    for (const DismissedAllergyWarning &entry : m_services->parts().dismissed.entries()) {
        ids.append(entry.recipeId);
        // With a, b and c asked for, entries a and c need no read, while a and d lead to one read
        // for both.
        unasked = unasked || !m_asked.contains(entry.recipeId);
    }
    if (unasked) {
        readFaces(ids);
    }
    // Does not depend on a new answer: rows are built from the faces already held, and a recipe
    // without one shows its id for now.
    rebuild();
}

void DisabledWarningsModel::readFaces(const QStringList &ids)
{
    // The old watch goes before the new one starts, so that an answer for the earlier ids does not
    // replace the newer faces. Deleting a null pointer does nothing, which covers the first read.
    delete m_watch.data();
    // Records the ids asked for, not those found. Testing against m_faces instead would start a
    // new read on every change for as long as a listed recipe is missing from the library.
    m_asked = QSet<QString>(ids.cbegin(), ids.cend());
    const QPointer<DisabledWarningsModel> self(this);
    m_watch = RecipeDao::watchLiveRecipeFacesAmong(m_services->parts().database(), ids)
                  .listen(
                      this,
                      [self](const QList<RecipeFace> &faces) {
                          // The QPointer turns null when the model is destroyed, so a late answer
                          // is dropped instead of reaching a dead object.
                          if (!self) {
                              return;
                          }
                          // Replaced as a whole, not merged: a recipe that is absent from the new
                          // answer loses its face, and its row falls back to the id.
                          self->m_faces.clear();
                          self->m_faces.reserve(faces.size());
                          for (const RecipeFace &face : faces) {
                              self->m_faces.insert(face.id, face);
                          }
                          self->rebuild();
                          // Only the first answer sends this signal, and it does so after
                          // rebuild(), so its receivers already find the titles in the rows.
                          if (!self->m_facesRead) {
                              self->m_facesRead = true;
                              Q_EMIT self->facesReadChanged();
                          }
                      },
                      [](std::exception_ptr failure) {
                          // The tiles show their ids, and every entry can still be restored.
                          qCWarning(disabledWarningsLog).noquote() << "reading the recipes of the disabled warnings failed:" << exceptionText(failure);
                      });
}

void DisabledWarningsModel::rebuild()
{
    if (!m_services) {
        return;
    }
    QList<Row> target;
    const QList<DismissedAllergyWarning> &entries = m_services->parts().dismissed.entries();
    target.reserve(entries.size());
    for (const DismissedAllergyWarning &entry : entries) {
        // Starts with the fallback, the id as title and found false, which stands unless a face is
        // known. mid() copes with short lists: six allergens are cut to the first four, two stay
        // two. Since the cut is made here, comparing rows takes in only the allergens a tile
        // shows.
        Row row { .recipeId = entry.recipeId, .title = entry.recipeId, .allergens = entry.allergens.mid(0, shownAllergens) };
        const auto face = m_faces.constFind(entry.recipeId);
        if (face != m_faces.constEnd()) {
            row.title = face->title;
            row.found = true;
            // A recipe without a picture, course or category gives empty strings, so QML gets a
            // string for these roles in every case.
            row.imagePath = face->imagePath.value_or(QString());
            row.courseId = face->courseId.value_or(QString());
            row.categoryId = face->categoryId.value_or(QString());
        }
        target.append(std::move(row));
    }
    // The count is taken before publish() changes m_rows and compared afterwards. One recipe
    // replacing another leaves it equal, and no countChanged is sent.
    const int before = count();
    publish(m_rows, target, [](const Row &row) { return row.recipeId; });
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

int DisabledWarningsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant DisabledWarningsModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case RecipeIdRole:
        return row->recipeId;
    case TitleRole:
        return row->title;
    case FoundRole:
        return row->found;
    case ImagePathRole:
        return row->imagePath;
    case CourseIdRole:
        return row->courseId;
    case CategoryIdRole:
        return row->categoryId;
    // Built on each read instead of being stored in the row, so that the names come out in the
    // current language. This is why a language change has to announce this role.
    case ChipsRole: {
        QVariantList chips;
        const AppLocalizations &texts = m_services->parts().catalogue.texts();
        for (Allergen allergen : row->allergens) {
            chips.append(QVariantMap {
                { u"key"_s, allergens::storedKey(allergen) },
                { u"emoji"_s, allergens::emoji(allergen) },
                { u"name"_s, allergens::localizedName(allergen, texts) },
            });
        }
        return chips;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> DisabledWarningsModel::roleNames() const
{
    return {
        { RecipeIdRole, "recipeId" },
        { TitleRole, "title" },
        { FoundRole, "found" },
        { ImagePathRole, "imagePath" },
        { CourseIdRole, "courseId" },
        { CategoryIdRole, "categoryId" },
        { ChipsRole, "chips" },
    };
}

void DisabledWarningsModel::restore(const QString &recipeId)
{
    if (!m_services) {
        return;
    }
    const AllergySettingsServices::Dependencies &parts = m_services->parts();
    // The banner comes after the store call, so an exception from that call would leave it
    // unshown.
    parts.dismissed.restoreForRecipe(recipeId);
    parts.snackbar.info(parts.catalogue.texts().warningsRestoredForRecipe());
}

void DisabledWarningsModel::restoreAll()
{
    if (!m_services) {
        return;
    }
    const AllergySettingsServices::Dependencies &parts = m_services->parts();
    parts.dismissed.restoreAll();
    parts.snackbar.info(parts.catalogue.texts().allWarningsRestored());
}

} // namespace bw

#include "moc_disabledwarningsmodel.cpp"
