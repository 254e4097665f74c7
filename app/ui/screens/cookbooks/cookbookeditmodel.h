#pragma once

#include "app/database/tables/cookbooks.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CookbookScreens;
namespace recipeview {
struct RecipeNeighbours;
}

// The cookbook editor ("/cookbook/<id>/edit", "new" for a new cookbook): the name, the description
// and the cover, the recipe count and the bulk nutrition of a stored cookbook, and its delete, or for a
// cookbook shared in by another account its leaving. Nothing is written before Save but through the
// delete; a cover picked meanwhile is already copied into the photo folder.
class CookbookEditModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY cookbookIdChanged FINAL)
    Q_PROPERTY(bool editing READ editing NOTIFY cookbookIdChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged FINAL)
    // The cover's photo reference (a file path or a web address); empty for none.
    Q_PROPERTY(QString coverPath READ coverPath NOTIFY coverPathChanged FINAL)
    // Shown under the name field after a save found it blank, until the next save.
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged FINAL)
    // Of a stored cookbook, without those in the trash; 0 until read.
    Q_PROPERTY(int recipeCount READ recipeCount NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool canCalculateNutrition READ canCalculateNutrition NOTIFY stateChanged FINAL)

public:
    explicit CookbookEditModel(QObject *parent = nullptr);
    ~CookbookEditModel() override;

    [[nodiscard]] CookbookScreens *services() const;
    void setServices(CookbookScreens *services);
    [[nodiscard]] QString cookbookId() const;
    void setCookbookId(const QString &cookbookId);
    [[nodiscard]] bool editing() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool saving() const;
    [[nodiscard]] QString name() const;
    void setName(const QString &name);
    [[nodiscard]] QString description() const;
    void setDescription(const QString &description);
    [[nodiscard]] QString coverPath() const;
    [[nodiscard]] QString nameError() const;
    [[nodiscard]] int recipeCount() const;
    [[nodiscard]] bool canCalculateNutrition() const;

    // Reads the cookbook once the services and the id are set; a new cookbook is ready at once.
    Q_INVOKABLE void load();
    // Asks the picker for a picture and copies it as the cover; nothing when the user picks none.
    Q_INVOKABLE void pickFromGallery();
    // The cover goes with the next save.
    Q_INVOKABLE void removeCover();
    // False when the name is blank (nameError tells) or a save already runs.
    Q_INVOKABLE bool save();
    // Refuses the only cookbook, else asks through deleteConfirmationRequested; a shared-in cookbook
    // is left instead, through the family service's own question.
    Q_INVOKABLE void requestDelete();
    // The answer to deleteConfirmationRequested.
    Q_INVOKABLE void answerDelete(bool confirmed);
    Q_INVOKABLE void calculateNutrition();

    [[nodiscard]] QCoro::Task<> loadNow();
    [[nodiscard]] QCoro::Task<> pickNow();
    [[nodiscard]] QCoro::Task<> saveNow();
    [[nodiscard]] QCoro::Task<> deleteNow();

Q_SIGNALS:
    void servicesChanged();
    void cookbookIdChanged();
    void languageChanged();
    void stateChanged();
    void nameChanged();
    void descriptionChanged();
    void coverPathChanged();
    void nameErrorChanged();
    // The dialog's title and question; answered with answerDelete.
    void deleteConfirmationRequested(const QString &title, const QString &question);
    // The screen is done: popped with true, or "/cookbooks" when nothing is under it.
    void closeRequested();

private:
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] recipeview::RecipeNeighbours *neighbours() const;
    void setSaving(bool saving);
    void showInfo(const QString &message);
    [[nodiscard]] QCoro::Task<> deleteConfirmed(QString cookbookId);

    QPointer<CookbookScreens> m_services;
    QString m_cookbookId;
    QMetaObject::Connection m_languageConnection;
    bool m_loadStarted = false;
    bool m_loading = true;
    bool m_saving = false;
    bool m_deleting = false;
    QString m_name;
    QString m_description;
    QString m_coverPath;
    QString m_nameError;
    int m_recipeCount = 0;
    std::optional<Cookbook> m_loaded;
    std::optional<QString> m_createdId;
    // The cookbook whose delete the dialog asks about.
    std::optional<QString> m_pendingDelete;
};

} // namespace bw
