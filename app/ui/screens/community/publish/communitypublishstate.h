#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/models/typedrowsmodel.h"
#include "app/services/community/communityrecords.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/ui/screens/community/publish/publishwizardrules.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CommunityScreens;
struct PublishHeldRun;

// What a run needs once it has started: none of it belongs to the screen, so the run ends and
// records its publication after the wizard has closed.
struct PublishRunInputs
{
    community::CommunityPublishPipeline *pipeline = nullptr;
    community::PublishProgressNotifier *progress = nullptr;
    community::PublishTexts texts;
    std::optional<QString> currentTitle;
    std::optional<QString> republishId;
    std::optional<community::PublicationDetails> details;
};

// One cookbook of the choose step: its name and its recipes outside the trash. A tile whose count
// has not arrived yet reads as too small, so nothing is chosen on a stale or missing number.
struct CookbookTile
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(bool eligible MEMBER eligible FINAL)
    // "5 recipes", or "4 recipes (need 5+)".
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)

public:
    QString id;
    QString name;
    int count = 0;
    bool eligible = false;
    QString subtitle;

    friend bool operator==(const CookbookTile &, const CookbookTile &) = default;
};

// The cookbooks of the choose step in the library's order. Delegates read the row as row.
class CookbookTilesModel : public TypedRows<CookbookTile, &CookbookTile::id>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

// The publish wizard's state ("/community/publish"): which mode it is in (a cookbook, a single
// recipe, a republish of an own publication), the step, the chosen cookbook or recipe, the form, the
// run and what step 3 shows of the process-wide publish progress. The opening reads (the own
// publication, the recipe, the preselected cookbook) finish in any order and each changes nothing once
// the screen is gone. A publish that has started goes on after the screen closes: the run owns what
// it needs, keeps writing its progress while its token is the one the wizard held, and records its
// publication; only its closing banners need the screen.
class CommunityPublishState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    // The inputs: the route's queries and the share sheet's cookbook, which wins over "cookbook".
    Q_PROPERTY(QString recipe READ recipe WRITE setRecipe NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString republish READ republish WRITE setRepublish NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString cookbook READ cookbook WRITE setCookbook NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString initialCookbookId READ initialCookbookId WRITE setInitialCookbookId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool singleRecipeMode READ singleRecipeMode NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool republishMode READ republishMode NOTIFY inputsChanged FINAL)

    // A user and a token: otherwise the screen shows only its sign-in view.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged FINAL)
    // 1 choose, 2 configure, 3 publish.
    Q_PROPERTY(int step READ step NOTIFY changed FINAL)
    Q_PROPERTY(bool publishing READ publishing NOTIFY changed FINAL)
    Q_PROPERTY(QString appBarTitle READ appBarTitle NOTIFY changed FINAL)
    // The back arrow to step 1: cookbook mode, step 2 or 3, not while publishing.
    Q_PROPERTY(bool backToChooseVisible READ backToChooseVisible NOTIFY changed FINAL)
    Q_PROPERTY(bool indicatorVisible READ indicatorVisible NOTIFY changed FINAL)
    // Whether the app bar's usual back action has a screen to return to.
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY changed FINAL)
    // StepIndicatorItem values, circles and connectors in row order.
    Q_PROPERTY(QVariantList indicatorItems READ indicatorItems NOTIFY changed FINAL)

    // Step 1.
    Q_PROPERTY(bw::CookbookTilesModel *cookbooks READ cookbooks CONSTANT FINAL)
    Q_PROPERTY(int cookbookCount READ cookbookCount NOTIFY cookbooksChanged FINAL)
    Q_PROPERTY(bool cookbooksLoading READ cookbooksLoading NOTIFY cookbooksChanged FINAL)
    // The failure text of the cookbook list; empty while it reads.
    Q_PROPERTY(QString cookbooksError READ cookbooksError NOTIFY cookbooksChanged FINAL)
    // "Upload in progress (3/10)..." while any publish of the program uploads or publishes.
    Q_PROPERTY(QString uploadWarning READ uploadWarning NOTIFY progressChanged FINAL)

    // Step 2.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY formChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY formChanged FINAL)
    Q_PROPERTY(int descriptionLimit READ descriptionLimit CONSTANT FINAL)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY formChanged FINAL)
    // Raised when the wizard puts tags of its own into the picker (a publication's, the preparation's).
    Q_PROPERTY(int tagsRevision READ tagsRevision NOTIFY formChanged FINAL)
    Q_PROPERTY(bool includePhotos READ includePhotos WRITE setIncludePhotos NOTIFY formChanged FINAL)
    Q_PROPERTY(bool includeNotes READ includeNotes WRITE setIncludeNotes NOTIFY formChanged FINAL)
    Q_PROPERTY(bool detailsEditable READ detailsEditable NOTIFY changed FINAL)
    Q_PROPERTY(bool detailsUnavailable READ detailsUnavailable NOTIFY changed FINAL)
    Q_PROPERTY(int recipeCount READ recipeCount NOTIFY changed FINAL)
    Q_PROPERTY(QString recipesSummary READ recipesSummary NOTIFY changed FINAL)
    // Empty without tags.
    Q_PROPERTY(QString tagsSummary READ tagsSummary NOTIFY formChanged FINAL)
    Q_PROPERTY(QString imagesSummary READ imagesSummary NOTIFY formChanged FINAL)

    // Step 3, from the process-wide progress (none reads as "preparing").
    Q_PROPERTY(int progressView READ progressView NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString stageText READ stageText NOTIFY progressChanged FINAL)
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY progressChanged FINAL)
    Q_PROPERTY(double barValue READ barValue NOTIFY progressChanged FINAL)
    // Empty when there is no wait, no left-out image, no such list.
    Q_PROPERTY(QString waitText READ waitText NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString leftOutText READ leftOutText NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString rejectedText READ rejectedText NOTIFY progressChanged FINAL)
    Q_PROPERTY(QStringList rejectedRecipes READ rejectedRecipes NOTIFY progressChanged FINAL)
    Q_PROPERTY(QStringList unsupportedRecipes READ unsupportedRecipes NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString droppedText READ droppedText NOTIFY progressChanged FINAL)
    Q_PROPERTY(QStringList droppedRecipes READ droppedRecipes NOTIFY progressChanged FINAL)
    Q_PROPERTY(QStringList failedRecipes READ failedRecipes NOTIFY progressChanged FINAL)
    // The error's text, or "Unknown error".
    Q_PROPERTY(QString errorText READ errorText NOTIFY progressChanged FINAL)
    Q_PROPERTY(bool cancelVisible READ cancelVisible NOTIFY progressChanged FINAL)
    Q_PROPERTY(bool retryEnabled READ retryEnabled NOTIFY changed FINAL)

public:
    enum ProgressViewKind { Working = int(publishwizard::ProgressView::Working), Done, PhotosFailed, Failed };
    Q_ENUM(ProgressViewKind)

    explicit CommunityPublishState(QObject *parent = nullptr);
    ~CommunityPublishState() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);
    [[nodiscard]] QString recipe() const
    {
        return m_recipeId;
    }
    void setRecipe(const QString &recipeId);
    [[nodiscard]] QString republish() const
    {
        return m_republishId;
    }
    void setRepublish(const QString &republishId);
    [[nodiscard]] QString cookbook() const
    {
        return m_cookbookId;
    }
    void setCookbook(const QString &cookbookId);
    [[nodiscard]] QString initialCookbookId() const
    {
        return m_initialCookbookId;
    }
    void setInitialCookbookId(const QString &cookbookId);
    [[nodiscard]] bool singleRecipeMode() const
    {
        return !m_recipeId.isEmpty();
    }
    [[nodiscard]] bool republishMode() const
    {
        return !m_republishId.isEmpty();
    }

    [[nodiscard]] bool signedIn() const
    {
        return m_signedIn;
    }
    [[nodiscard]] int step() const
    {
        return m_step;
    }
    [[nodiscard]] bool publishing() const
    {
        return m_publishing;
    }
    [[nodiscard]] QString appBarTitle() const;
    [[nodiscard]] bool backToChooseVisible() const;
    [[nodiscard]] bool indicatorVisible() const
    {
        return !m_publishing;
    }
    [[nodiscard]] QVariantList indicatorItems() const;
    [[nodiscard]] bool canLeave() const;

    [[nodiscard]] CookbookTilesModel *cookbooks()
    {
        return &m_tiles;
    }
    [[nodiscard]] int cookbookCount() const
    {
        return m_tiles.count();
    }
    [[nodiscard]] bool cookbooksLoading() const;
    [[nodiscard]] QString cookbooksError() const;
    [[nodiscard]] QString uploadWarning() const;

    [[nodiscard]] QString title() const
    {
        return m_title;
    }
    void setTitle(const QString &title);
    [[nodiscard]] QString description() const
    {
        return m_description;
    }
    // Longer text is cut to the limit.
    void setDescription(const QString &description);
    [[nodiscard]] static int descriptionLimit()
    {
        return publishwizard::descriptionLimit;
    }
    [[nodiscard]] QStringList tags() const
    {
        return m_tags;
    }
    // The picker's list as it hands it back.
    void setTags(const QStringList &tags);
    [[nodiscard]] int tagsRevision() const
    {
        return m_tagsRevision;
    }
    [[nodiscard]] bool includePhotos() const
    {
        return m_includePhotos;
    }
    void setIncludePhotos(bool include);
    [[nodiscard]] bool includeNotes() const
    {
        return m_includeNotes;
    }
    void setIncludeNotes(bool include);
    // False in republish mode until the own publication is known (still loading, or not found).
    [[nodiscard]] bool detailsEditable() const
    {
        return !republishMode() || m_own.has_value();
    }
    [[nodiscard]] bool detailsUnavailable() const
    {
        return republishMode() && m_detailsUnavailable;
    }
    [[nodiscard]] int recipeCount() const
    {
        return m_recipeCount;
    }
    [[nodiscard]] QString recipesSummary() const;
    [[nodiscard]] QString tagsSummary() const;
    [[nodiscard]] QString imagesSummary() const;

    [[nodiscard]] int progressView() const;
    [[nodiscard]] QString stageText() const;
    [[nodiscard]] bool barVisible() const;
    [[nodiscard]] double barValue() const;
    [[nodiscard]] QString waitText() const;
    [[nodiscard]] QString leftOutText() const;
    [[nodiscard]] QString rejectedText() const;
    [[nodiscard]] QStringList rejectedRecipes() const;
    [[nodiscard]] QStringList unsupportedRecipes() const;
    [[nodiscard]] QString droppedText() const;
    [[nodiscard]] QStringList droppedRecipes() const;
    [[nodiscard]] QStringList failedRecipes() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool cancelVisible() const;
    [[nodiscard]] bool retryEnabled() const
    {
        return m_kept.has_value();
    }

    // The details a republish would send now; none outside republish mode, when the own publication
    // is not known or nothing changed.
    [[nodiscard]] std::optional<community::PublicationDetails> editedDetails() const;
    // The last successful preparation, which "Retry failed photos" runs again.
    [[nodiscard]] const std::optional<community::PreparedPublish> &keptPreparation() const
    {
        return m_kept;
    }
    [[nodiscard]] const std::optional<Cookbook> &chosenCookbook() const
    {
        return m_cookbook;
    }

    // The opening: the own publication's read starts at once; the recipe's or the preselected
    // cookbook's read waits for the first frame, so that frame always shows step 1.
    Q_INVOKABLE void start();
    Q_INVOKABLE void firstFrameShown();
    // A tap on an eligible tile.
    Q_INVOKABLE void selectCookbook(const QString &cookbookId);
    // The back arrow: from step 2 or 3 to step 1 in cookbook mode while nothing is publishing.
    Q_INVOKABLE void backToChoose();
    Q_INVOKABLE void startPublish();
    Q_INVOKABLE void cancelUpload();
    Q_INVOKABLE void retryFailedPhotos();
    Q_INVOKABLE void tryAgain();
    Q_INVOKABLE void done();
    // The app bar's usual back action: the wizard closes; a running publish goes on.
    Q_INVOKABLE void leave();
    // The sign-in view's button: the settings, where the account is.
    Q_INVOKABLE void openSettings();

    // The steps as tasks, for tests that wait for them.
    [[nodiscard]] QCoro::Task<> loadPublication();
    [[nodiscard]] QCoro::Task<> readPreselection();
    [[nodiscard]] QCoro::Task<> choose(Cookbook cookbook);
    [[nodiscard]] QCoro::Task<> publish();
    // Starts a run of the prepared publication; the task ends with the run, also after the screen
    // has gone.
    QCoro::Task<> runPublish(community::PreparedPublish prepared);

Q_SIGNALS:
    void inputsChanged();
    void signedInChanged();
    void changed();
    void formChanged();
    void cookbooksChanged();
    void progressChanged();
    // The wizard is done or cannot open: the screen leaves.
    void closeRequested();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] community::PublishProgress currentProgress() const;
    void updateSignedIn();
    void applyPublication();
    void replaceTags(QStringList tags);
    void rebuildTiles();
    QCoro::Task<> readCounts();
    void finishRun(const community::PublishRunResult &result);
    [[nodiscard]] PublishRunInputs runInputs() const;
    void banner(int kind, const QString &text) const;

    QPointer<CommunityScreens> m_services;
    QString m_recipeId;
    QString m_republishId;
    QString m_cookbookId;
    QString m_initialCookbookId;
    bool m_started = false;
    bool m_firstFrame = false;
    bool m_signedIn = false;

    int m_step = 1;
    int m_recipeCount = 0;
    std::optional<Cookbook> m_cookbook;
    std::optional<Recipe> m_recipe;
    QString m_title;
    QString m_description;
    QStringList m_tags;
    int m_tagsRevision = 0;
    bool m_includePhotos = true;
    bool m_includeNotes = false;
    bool m_publishing = false;
    std::shared_ptr<PublishHeldRun> m_held;
    std::optional<community::PreparedPublish> m_kept;
    std::optional<community::PublicationDetails> m_details;
    std::optional<community::MyPublication> m_own;
    bool m_detailsUnavailable = false;

    CookbookTilesModel m_tiles;
    // Cookbook id to its recipes outside the trash, as last read.
    QHash<QString, qint64> m_counts;
    int m_countGeneration = 0;
};

} // namespace bw
