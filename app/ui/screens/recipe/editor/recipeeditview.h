#pragma once

#include "app/ui/screens/recipe/editor/imagecrop.h"
#include "app/ui/screens/recipe/editor/recipeeditor.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class AppRouter;
class RecipeNeighbourSet;
class RecipeScreenServices;

// The QML face of one open recipe editor: it makes the working record from the route's arguments,
// places the editor's discard question into the router's guard (and takes it away again), and turns
// the save's outcome into a banner and the way out. QML sets the inputs when it creates the screen.
class RecipeEditView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::RecipeScreenServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY inputsChanged FINAL)
    // The neighbours to use instead of the services' own; tests give recording ones.
    Q_PROPERTY(bw::RecipeNeighbourSet *neighbours READ neighbours WRITE setNeighbours NOTIFY inputsChanged FINAL)
    // The route's arguments: "id" of a stored recipe, or "cookbookId" and "initialData" of a new one.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::RecipeEditor *editor READ editor NOTIFY editorChanged FINAL)
    // The preview and crop of a picked recipe photo.
    Q_PROPERTY(bw::ImageCropper *cropper READ cropper NOTIFY editorChanged FINAL)
    // The discard question is open.
    Q_PROPERTY(bool asking READ isAsking NOTIFY askingChanged FINAL)

public:
    explicit RecipeEditView(QObject *parent = nullptr);
    ~RecipeEditView() override;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] RecipeScreenServices *services() const;
    void setServices(RecipeScreenServices *services);
    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] RecipeNeighbourSet *neighbours() const;
    void setNeighbours(RecipeNeighbourSet *neighbours);
    [[nodiscard]] QVariantMap routeArguments() const;
    void setRouteArguments(const QVariantMap &arguments);
    [[nodiscard]] RecipeEditor *editor() const;
    [[nodiscard]] bool isAsking() const;
    [[nodiscard]] ImageCropper *cropper() const;

    // After the first frame: the editor's question guards every way out from now on.
    Q_INVOKABLE void registerGuard();
    // The answer of the discard question: true leaves.
    Q_INVOKABLE void answerDiscard(bool discard);
    // The back button: leaves when nothing is lost or the user agrees.
    Q_INVOKABLE void requestLeave();
    // Lets the user pick a photo for the step at the row; a pick that arrives after the screen went
    // or the row changed is dropped.
    Q_INVOKABLE void pickStepPhoto(int row);
    // Lets the user pick the recipe's photo, scaled to 1200 pixels at quality 85.
    Q_INVOKABLE void pickMainPhoto();
    // Shows the picked photo in the crop preview (photoPreviewRequested); its answer comes back
    // through usePhoto().
    Q_INVOKABLE void previewPickedPhoto(const QString &path);
    // The preview's answer: the picked or the cropped file becomes the recipe's photo.
    Q_INVOKABLE void usePhoto(const QString &path);
    // Ctrl+S and the save button.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void inputsChanged();
    void editorChanged();
    void askingChanged();
    // Show the discard question and answer it with answerDiscard().
    void discardQuestionRequested();
    // Show the crop preview of the cropper's photo.
    void photoPreviewRequested(const QString &path);

private:
    QCoro::Task<bool> confirmDiscard();
    QCoro::Task<> leaveIfAllowed();
    QCoro::Task<> pickPhoto(int row, QString rowId);
    QCoro::Task<> pickRecipePhoto();
    void start();
    void showSaved(const QString &message, const QString &recipeId);

    QPointer<RecipeScreenServices> m_services;
    QPointer<AppRouter> m_router;
    QPointer<RecipeNeighbourSet> m_neighbours;
    QVariantMap m_arguments;
    bool m_complete = false;
    bool m_registered = false;
    std::unique_ptr<RecipeEditor> m_editor;
    std::unique_ptr<ImageCropper> m_cropper;
    std::optional<QPromise<bool>> m_question;
};

} // namespace bw
