/*
 * Connects one recipe editor to QML, the router and the snackbar. The editor is built once, as
 * soon as the component is complete and the services are set; from then on its signals come out as
 * snackbar messages or as the way to the saved recipe. Leaving, by the back button or through the
 * router's guard, waits on a single promise that QML answers. Photo picks and leaving are
 * coroutines, so after each wait they check that the view still exists before they touch it.
 */
#include "app/ui/screens/recipe/editor/recipeeditview.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/imagepicker.h"
#include "app/providers/databaseproviders.h"
#include "app/router/approuter.h"
#include "app/router/routepaths.h"
#include "app/services/imageservice/imageservice.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/screens/recipe/editor/linkpicker.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Treats a missing key, a null value and an empty text alike: { "id": "" } gives no id, just as an
// empty map does.
std::optional<QString> textArgument(const QVariantMap &arguments, const QString &key)
{
    const QVariant value = arguments.value(key);
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) {
        return std::nullopt;
    }
    return ownText(value.toString());
}

} // namespace

RecipeEditView::RecipeEditView(QObject *parent) : QObject(parent)
{
}

RecipeEditView::~RecipeEditView()
{
    if (m_question) {
        // The screen went while asking: nothing stays to be lost.
        m_question->addResult(true);
        // The result goes in before finish(), so a coroutine still waiting in confirmDiscard()
        // finds true when it wakes.
        m_question->finish();
        m_question.reset();
    }
    // Takes the check out of the guard only while this view has one registered; leaving and saving
    // have already cleared theirs.
    if (m_router && m_registered) {
        m_router->router().unsavedEditorGuard().clearCheck(this);
    }
}

void RecipeEditView::classBegin()
{
}

void RecipeEditView::componentComplete()
{
    m_complete = true;
    start();
}

void RecipeEditView::start()
{
    // Both componentComplete() and setServices() come here, in either order, and the later one
    // gets through. An existing editor ends every further call, so the working record is never
    // replaced.
    if (!m_complete || m_editor || !m_services) {
        return;
    }
    const RecipeScreenServices::Parts &parts = m_services->parts();
    // Neighbours set on the view win over those of the services. They are read only here, so they
    // have to be set before the editor is built.
    RecipeNeighbourSet *neighbours = m_neighbours ? m_neighbours.data() : m_services->neighbourSet();
    images::ImageService *images = parts.images;
    // Copied so that the lambda below holds its own function; an empty function counts as signed
    // out.
    const std::function<bool()> signedIn = parts.signedIn;
    RecipeEditorServices services {
        .database = parts.databases.database(),
        .clock = parts.clock,
        .catalogue = parts.catalogue,
        .documents = parts.documents,
        .signedIn = [signedIn] { return signedIn && signedIn(); },
        .upload = [images](QString path) -> QCoro::Task<std::optional<QString>> {
            // Without an image service the upload gives the same empty result as a failed one, so
            // the editor has one case to handle.
            if (!images) {
                co_return std::nullopt;
            }
            QCoro::Task<std::optional<images::ImageUploadResult>> uploading = images->uploadFile(path);
            const std::optional<images::ImageUploadResult> result = co_await std::move(uploading);
            co_return result ? std::optional<QString>(result->path) : std::nullopt;
        },
        .http = parts.http,
        .collaboration = neighbours ? neighbours->neighbours().collaboration : nullptr,
        .nutrition = neighbours ? neighbours->neighbours().nutrition.get() : nullptr,
    };
    RecipeEditor::Options options { .id = textArgument(m_arguments, u"id"_s), .cookbookId = textArgument(m_arguments, u"cookbookId"_s) };
    const QVariant initial = m_arguments.value(u"initialData"_s);
    // Only a map counts as import data; a value of another type is passed over and the option
    // keeps its default.
    if (initial.typeId() == QMetaType::QVariantMap) {
        options.importData = initial.toMap();
    }
    m_editor = std::make_unique<RecipeEditor>(std::move(services), std::move(options));
    // The connections are made before load(), so a notice or failure sent while loading already
    // reaches the snackbar.
    connect(m_editor.get(), &RecipeEditor::saved, this, &RecipeEditView::showSaved);
    connect(m_editor.get(), &RecipeEditor::saveFailed, this, [this](const QString &message) {
        if (m_services) {
            m_services->parts().snackbar.info(message);
        }
    });
    connect(m_editor.get(), &RecipeEditor::notice, this, [this](const QString &message) {
        if (m_services) {
            m_services->parts().snackbar.info(message);
        }
    });
    connect(m_editor->linkPicker(), &RecipeLinkPicker::failed, this, [this](const QString &message) {
        if (m_services) {
            m_services->parts().snackbar.info(message);
        }
    });
    m_cropper = std::make_unique<ImageCropper>(parts.clock, parts.temporary);
    m_editor->load();
    // The cropper property shares this signal, so it is sent only once both objects exist.
    Q_EMIT editorChanged();
}

// Shows the banner first and then leaves the page. The banner can outlive this view, so its action
// holds the location by value and the router by a guarded pointer, and nothing of the view itself.
void RecipeEditView::showSaved(const QString &message, const QString &recipeId)
{
    if (!m_services) {
        return;
    }
    const QString location = routepaths::recipe(recipeId);
    QPointer<AppRouter> router = m_router;
    m_services->parts().snackbar.successWithAction(message, m_services->parts().catalogue.texts().actionView(), [router, location] {
        // Pressing the action while the recipe's page is already showing does not put a second
        // copy on the stack.
        if (router && router->location() != location) {
            router->push(location);
        }
    });
    if (m_router) {
        // Saved: the way out asks nothing.
        m_router->router().unsavedEditorGuard().clearCheck(this);
        m_registered = false;
        m_router->popOrGo(location, true);
    }
}

RecipeScreenServices *RecipeEditView::services() const
{
    return m_services;
}

void RecipeEditView::setServices(RecipeScreenServices *services)
{
    // Once the editor is built it keeps the services it was given, so a later change is ignored
    // rather than half applied.
    if (m_editor || services == m_services) {
        return;
    }
    m_services = services;
    Q_EMIT inputsChanged();
    start();
}

AppRouter *RecipeEditView::router() const
{
    return m_router;
}

void RecipeEditView::setRouter(AppRouter *router)
{
    if (router != m_router) {
        m_router = router;
        Q_EMIT inputsChanged();
    }
}

RecipeNeighbourSet *RecipeEditView::neighbours() const
{
    return m_neighbours;
}

void RecipeEditView::setNeighbours(RecipeNeighbourSet *neighbours)
{
    // Starts nothing by itself, unlike setServices(): the neighbours are optional and must not
    // hold up or trigger the building of the editor.
    if (m_editor || neighbours == m_neighbours) {
        return;
    }
    m_neighbours = neighbours;
    Q_EMIT inputsChanged();
}

QVariantMap RecipeEditView::routeArguments() const
{
    return m_arguments;
}

void RecipeEditView::setRouteArguments(const QVariantMap &arguments)
{
    // The arguments are read once, in start(); changing them under a running editor would make the
    // property disagree with the open recipe.
    if (m_editor) {
        return;
    }
    m_arguments = arguments;
    Q_EMIT inputsChanged();
}

RecipeEditor *RecipeEditView::editor() const
{
    return m_editor.get();
}

bool RecipeEditView::isAsking() const
{
    return m_question.has_value();
}

void RecipeEditView::registerGuard()
{
    if (!m_router || m_registered) {
        return;
    }
    // Repeated calls register nothing more while the flag is set. The check is filed under this
    // view's address, which is also the key for clearing it.
    m_registered = true;
    QPointer<RecipeEditView> self(this);
    m_router->router().unsavedEditorGuard().registerCheck(this, [self]() -> QCoro::Task<bool> {
        // The guard may still hold the function when the view is gone; then there is nothing to
        // lose and the way is free.
        if (!self) {
            co_return true;
        }
        QCoro::Task<bool> asking = self->confirmDiscard();
        co_return co_await std::move(asking);
    });
}

// True means the page may go. With no editor or no unsaved change it answers at once; otherwise it
// opens the question and waits for answerDiscard() or the destructor.
QCoro::Task<bool> RecipeEditView::confirmDiscard()
{
    if (!m_editor || !m_editor->hasUnsavedChanges()) {
        co_return true;
    }
    // A second way out while the question is open is refused, so there is never more than one
    // promise to answer.
    if (m_question) {
        co_return false;
    }
    m_question.emplace();
    m_question->start();
    // The future is taken before the signals go out: a handler may call answerDiscard() straight
    // away, and that moves the promise out of the member.
    QFuture<bool> answer = m_question->future();
    Q_EMIT askingChanged();
    Q_EMIT discardQuestionRequested();
    // Nothing of the view is used after this wait, because the destructor also answers the
    // question and the view is then gone.
    const bool discard = co_await answer;
    co_return discard;
}

void RecipeEditView::answerDiscard(bool discard)
{
    if (!m_question) {
        return;
    }
    // The promise moves to a local and the member is emptied before the answer is given. A
    // moved-from optional still has a value, so without the reset isAsking() would stay true and
    // the next question would be refused.
    std::optional<QPromise<bool>> question = std::move(m_question);
    m_question.reset();
    Q_EMIT askingChanged();
    question->addResult(discard);
    question->finish();
}

QCoro::Task<> RecipeEditView::leaveIfAllowed()
{
    QPointer<RecipeEditView> self(this);
    QCoro::Task<bool> asking = confirmDiscard();
    const bool leave = co_await std::move(asking);
    if (!self || !leave || !self->m_router) {
        co_return;
    }
    // The check goes before the pop, so the guard has no question left to ask about a departure
    // the user has just agreed to.
    self->m_router->router().unsavedEditorGuard().clearCheck(self);
    self->m_registered = false;
    self->m_router->pop();
}

void RecipeEditView::requestLeave()
{
    QCoro::connect(leaveIfAllowed(), this, [] {});
}

void RecipeEditView::pickStepPhoto(int row)
{
    if (!m_editor || row < 0 || row >= m_editor->steps()->rows().size()) {
        return;
    }
    // The row's id travels with its number, because rows can move while the picker is open.
    QCoro::connect(pickPhoto(row, m_editor->steps()->rows().at(row).id), this, [] {});
}

QCoro::Task<> RecipeEditView::pickPhoto(int row, QString rowId)
{
    ImagePicker *picker = m_services ? m_services->parts().picker : nullptr;
    if (!picker) {
        co_return;
    }
    QPointer<RecipeEditView> self(this);
    // The step photo is taken as picked: bounds and a quality no photo reaches.
    QCoro::Task<ImagePick> picking = picker->pickImage(16384, 16384, 100);
    const ImagePick pick = co_await std::move(picking);
    if (!self || !self->m_editor || !pick.path) {
        co_return;
    }
    InstructionStepsModel *steps = self->m_editor->steps();
    // Both position and id must still match. If a pick starts at row 2 and row 0 is then deleted,
    // row 2 holds another step or none, and the photo is dropped instead of landing on the wrong
    // step.
    if (row < steps->rows().size() && steps->rows().at(row).id == rowId) {
        steps->setRowImage(row, *pick.path);
    }
}

void RecipeEditView::pickMainPhoto()
{
    if (m_editor) {
        QCoro::connect(pickRecipePhoto(), this, [] {});
    }
}

QCoro::Task<> RecipeEditView::pickRecipePhoto()
{
    ImagePicker *picker = m_services ? m_services->parts().picker : nullptr;
    if (!picker) {
        co_return;
    }
    QPointer<RecipeEditView> self(this);
    QCoro::Task<ImagePick> picking = picker->pickImage(1200, 1200, 85);
    const ImagePick pick = co_await std::move(picking);
    if (self && self->m_editor && pick.path) {
        self->previewPickedPhoto(*pick.path);
    }
}

ImageCropper *RecipeEditView::cropper() const
{
    return m_cropper.get();
}

void RecipeEditView::previewPickedPhoto(const QString &path)
{
    if (!m_cropper || path.isEmpty()) {
        return;
    }
    // The cropper gets its source before the signal, so the preview opens on the new photo and not
    // on the one before.
    m_cropper->setSourcePath(path);
    Q_EMIT photoPreviewRequested(path);
}

void RecipeEditView::usePhoto(const QString &path)
{
    // An empty path changes nothing, so the recipe keeps the photo it had.
    if (m_editor && !path.isEmpty()) {
        m_editor->choosePhoto(path);
    }
}

void RecipeEditView::save()
{
    // A second press during a running save is ignored; the outcome arrives later through saved or
    // saveFailed.
    if (m_editor && !m_editor->isSaving()) {
        m_editor->save();
    }
}

} // namespace bw

#include "moc_recipeeditview.cpp"
