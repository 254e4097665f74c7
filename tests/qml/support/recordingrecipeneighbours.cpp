/*
 * Stands in for the recipe screen's neighbours: calls on them become maps in one log, and their
 * answers come from values the test sets. The classes in the anonymous namespace hold a QPointer
 * back to the owning object, append to its log through record() and read any answer from it. The
 * constructor puts them into the base class's neighbour set. The log and the sharing lists have
 * separate signals: recorded for the log, collaborationChanged for the lists, which also advances
 * the collaboration's revision.
 */
#include "tests/qml/support/recordingrecipeneighbours.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using Owner = QPointer<RecordingRecipeNeighbours>;

// The text a chooser call carries under "action", so that a test can compare strings. Delete
// leaves the switch and reaches the last return, which gives the function a value on every path.
// An action added to the enum without a case here would be logged as "delete" too.
QString actionName(recipeview::SubRecipeAction action)
{
    switch (action) {
    case recipeview::SubRecipeAction::Copy:
        return u"copy"_s;
    case recipeview::SubRecipeAction::Move:
        return u"move"_s;
    case recipeview::SubRecipeAction::Publish:
        return u"publish"_s;
    case recipeview::SubRecipeAction::Download:
        return u"download"_s;
    case recipeview::SubRecipeAction::Delete:
        break;
    }
    return u"delete"_s;
}

// Answers at once with what the test set beforehand instead of opening a chooser. The answer is
// read after the call is recorded, so a directly connected handler of recorded() can still change
// it for this same call.
class RecordingChooser final : public recipeview::SubRecipeChooser
{
public:
    explicit RecordingChooser(Owner owner) : m_owner(std::move(owner))
    {
    }
    QCoro::Task<std::optional<QStringList>> choose(recipeview::SubRecipeAction action, QStringList recipeIds) override
    {
        // The QPointer turns null once the owner is gone; a call that comes later then ends like a
        // dismissed chooser.
        if (!m_owner) {
            co_return std::nullopt;
        }
        // With the ids a and b the map holds recipeId "a" and recipeIds [a, b]. value(0) gives an
        // empty string for an empty list, where indexing would be out of range.
        m_owner->record(
            { { u"call"_s, u"choose"_s }, { u"action"_s, actionName(action) }, { u"recipeId"_s, recipeIds.value(0) }, { u"recipeIds"_s, recipeIds } });
        co_return m_owner->chooserAnswer();
    }

private:
    Owner m_owner;
};

// Answers the sharing questions from the owner's two lists, which are independent of each other.
// With c1 only in sharedCookbooks, isCollabCookbook("c1") is true and canEditCookbook("c1") is
// false: a shared cookbook that can only be read.
class RecordingCollaboration final : public recipeview::Collaboration
{
public:
    explicit RecordingCollaboration(RecordingRecipeNeighbours *owner) : m_owner(owner)
    {
        // Connected while the owner is being constructed, so handlers connected later run after
        // this one and already see the new revision.
        QObject::connect(owner, &RecipeNeighbourSet::collaborationChanged, owner, [this] { ++m_revision; });
    }
    [[nodiscard]] int revision() const override
    {
        return m_revision;
    }
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return m_owner && m_owner->sharedCookbooks().contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return m_owner && m_owner->editableCookbooks().contains(cookbookId);
    }
    void markRecipeDirty(const QString &recipeId) override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"dirty"_s }, { u"recipeId"_s, recipeId } });
        }
    }
    void sync() override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"sync"_s } });
        }
    }

private:
    Owner m_owner;
    // Counts the collaborationChanged signals since construction. Setting an equal list does not
    // emit, so it leaves the revision as it was.
    int m_revision = 0;
};

class RecordingScreens final : public recipeview::RecipeScreens
{
public:
    explicit RecordingScreens(Owner owner) : m_owner(std::move(owner))
    {
    }
    void launchCookingMode(const QString &recipeId, double scale) override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"cook"_s }, { u"recipeId"_s, recipeId }, { u"scale"_s, scale } });
        }
    }
    // Always answers false, so the caller sees an enhancement that changed nothing, whatever the
    // test set. Nothing is awaited in the body, so the call is in the log by the time the task is
    // returned.
    QCoro::Task<bool> enhance(QString recipeId) override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"enhance"_s }, { u"recipeId"_s, recipeId } });
        }
        co_return false;
    }
    void publish(const QString &recipeId) override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"publish"_s }, { u"recipeId"_s, recipeId } });
        }
    }

private:
    Owner m_owner;
};

class RecordingSharing final : public recipeview::Sharing
{
public:
    explicit RecordingSharing(Owner owner) : m_owner(std::move(owner))
    {
    }
    void share(const Recipe &recipe) override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"share"_s }, { u"recipeId"_s, recipe.id() } });
        }
    }
    // Logs a summary of the request and prints nothing. Ingredients and steps go in as counts, so
    // a recipe with three ingredients gives "ingredients": 3.
    QCoro::Task<> print(recipeview::PrintRequest request) override
    {
        if (!m_owner) {
            co_return;
        }
        // Only the keys are kept, in the order of the request's labels; the label texts are left
        // out, so a test on them does not depend on the language.
        QStringList keys;
        for (const auto &[key, text] : std::as_const(request.labels)) {
            keys.append(key);
        }
        m_owner->record({ { u"call"_s, u"print"_s },
            { u"recipeId"_s, request.recipe.id() },
            { u"columnar"_s, request.columnar },
            { u"scale"_s, request.scale },
            { u"labelKeys"_s, keys },
            { u"ingredients"_s, request.ingredients.size() },
            { u"steps"_s, request.steps.size() } });
    }

private:
    Owner m_owner;
};

class RecordingMealPlanning final : public recipeview::MealPlanning
{
public:
    explicit RecordingMealPlanning(Owner owner) : m_owner(std::move(owner))
    {
    }
    void showAddToMealPlan(
        const QString &recipeId, const QString &title, const std::optional<QString> &courseId, const std::optional<QString> &servings) override
    {
        if (m_owner) {
            // An absent course or servings becomes an invalid QVariant, which QML reads as
            // undefined. That keeps "not given" apart from an empty string.
            m_owner->record({ { u"call"_s, u"mealPlan"_s },
                { u"recipeId"_s, recipeId },
                { u"title"_s, title },
                { u"courseId"_s, courseId ? QVariant(*courseId) : QVariant() },
                { u"servings"_s, servings ? QVariant(*servings) : QVariant() } });
        }
    }

private:
    Owner m_owner;
};

class RecordingShopping final : public recipeview::ShoppingGenerator
{
public:
    explicit RecordingShopping(Owner owner) : m_owner(std::move(owner))
    {
    }
    void launch(const QString &recipeId, double scale) override
    {
        if (m_owner) {
            m_owner->record({ { u"call"_s, u"shopping"_s }, { u"recipeId"_s, recipeId }, { u"scale"_s, scale } });
        }
    }

private:
    Owner m_owner;
};

class RecordingNutrition final : public recipeview::NutritionCalculation
{
public:
    explicit RecordingNutrition(Owner owner) : m_owner(std::move(owner))
    {
    }
    [[nodiscard]] bool isAvailable() const override
    {
        return m_owner && m_owner->nutritionAvailable();
    }
    // The first argument is left unnamed and is not logged. As with the chooser, the answer is
    // read after recording, and no value means the sheet was closed without a result.
    QCoro::Task<std::optional<NutritionData>> calculate(
        std::optional<NutritionData>, QList<Ingredient> ingredients, QString recipeId, QString servings) override
    {
        if (!m_owner) {
            co_return std::nullopt;
        }
        m_owner->record({ { u"call"_s, u"nutrition"_s }, { u"recipeId"_s, recipeId }, { u"ingredients"_s, ingredients.size() }, { u"servings"_s, servings } });
        co_return m_owner->nutritionAnswer();
    }

private:
    Owner m_owner;
};

} // namespace

// Passing this to the collaboration in the initialiser list works because the base class, with its
// signal, is already constructed. The other members are not yet, so RecordingCollaboration's
// constructor must not read the owner's lists.
RecordingRecipeNeighbours::RecordingRecipeNeighbours(QObject *parent)
    : RecipeNeighbourSet({}, parent), m_collaboration(std::make_unique<RecordingCollaboration>(this))
{
    recipeview::RecipeNeighbours &set = neighbours();
    // The set owns this neighbour and those made below; only the collaboration goes in as a plain
    // pointer, since m_collaboration keeps it.
    set.subRecipeChooser = std::make_unique<RecordingChooser>(this);
    set.collaboration = m_collaboration.get();
    set.screens = std::make_unique<RecordingScreens>(this);
    set.sharing = std::make_unique<RecordingSharing>(this);
    set.mealPlanning = std::make_unique<RecordingMealPlanning>(this);
    set.shopping = std::make_unique<RecordingShopping>(this);
    set.nutrition = std::make_unique<RecordingNutrition>(this);
    // The program's rule over the recording rights; the sheet it opens is recorded.
    set.bulkNutrition = std::make_unique<recipeview::AccountBulkNutrition>(*m_collaboration, [this](const std::optional<Cookbook> &cookbook) {
        // A call without a cookbook is logged with an empty cookbookId, so the key is present
        // either way.
        record({ { u"call"_s, u"bulkNutrition"_s }, { u"cookbookId"_s, cookbook ? cookbook->id() : QString() } });
    });
}

QStringList RecordingRecipeNeighbours::sharedCookbooks() const
{
    return m_shared;
}

// The list is stored before the signal, so handlers read the new value. The comparison includes
// the order: the same ids in another order count as a change.
void RecordingRecipeNeighbours::setSharedCookbooks(const QStringList &ids)
{
    if (ids != m_shared) {
        m_shared = ids;
        Q_EMIT collaborationChanged();
    }
}

QStringList RecordingRecipeNeighbours::editableCookbooks() const
{
    return m_editable;
}

void RecordingRecipeNeighbours::setEditableCookbooks(const QStringList &ids)
{
    if (ids != m_editable) {
        m_editable = ids;
        Q_EMIT collaborationChanged();
    }
}

QVariantList RecordingRecipeNeighbours::calls() const
{
    return m_calls;
}

// Keeps the log's order, oldest first, and gives an empty list for a kind that was not called.
QVariantList RecordingRecipeNeighbours::callsOf(const QString &call) const
{
    QVariantList matching;
    for (const QVariant &entry : m_calls) {
        if (entry.toMap().value(u"call"_s).toString() == call) {
            matching.append(entry);
        }
    }
    return matching;
}

// Empties the log only; the answers and sharing lists keep their values for the next step of a
// test. The signal goes out even when the log was already empty.
void RecordingRecipeNeighbours::clear()
{
    m_calls.clear();
    Q_EMIT recorded();
}

// Appends before emitting, so a handler finds the new call as the last entry.
void RecordingRecipeNeighbours::record(QVariantMap call)
{
    m_calls.append(std::move(call));
    Q_EMIT recorded();
}

// The answer is not used up by a call: it serves each later choose as well, until the test sets
// another.
std::optional<QStringList> RecordingRecipeNeighbours::chooserAnswer() const
{
    if (m_chooserAnswer.isEmpty()) {
        return std::nullopt;
    }
    return m_chooserAnswer;
}

// The text is parsed anew at each calculation, so a test can change it between two of them.
std::optional<NutritionData> RecordingRecipeNeighbours::nutritionAnswer() const
{
    if (m_nutritionAnswer.isEmpty()) {
        return std::nullopt;
    }
    return readNutritionJson(m_nutritionAnswer).value;
}

} // namespace bw

#include "moc_recordingrecipeneighbours.cpp"
