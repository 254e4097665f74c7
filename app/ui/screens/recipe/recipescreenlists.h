#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class DismissedAllergyWarningsNotifier;
class Haptics;
class RecipeScreenModel;
class SettingsNotifier;

namespace recipeview {
class RecipeMarks;
struct RecipeNeighbours;
} // namespace recipeview

// The rows of one section: ingredient lines or steps. A new state changes only the rows that differ
// (a tick is one row change); rows added or taken away are inserted or removed where they stand.
// Only kept rows put in another order make the model anew.
class RecipeLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A recipe screen's sections make their rows.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        RowIdRole = Qt::UserRole + 1,
        TickedRole,
        AmountRole,
        UnitRole,
        NameRole,
        EmojiRole,
        AllergenTooltipRole,
        LinksRole,
        NumberRole,
        TextRole,
        PhotoRole,
        PhotoIsServerRole,
        // The spans of the lines before it in its section (see Line::span).
        RowsBeforeRole,
    };

    struct Line
    {
        QString rowId;
        bool ticked = false;
        // An ingredient line.
        QString amount;
        QString unit;
        QString name;
        QString emoji;
        // Empty without allergens of the user's.
        QString allergenTooltip;
        // Each linked recipe as { id, title, storedTitle, imagePath, courseId, categoryId, location }.
        QVariantList links;
        // A step.
        int number = 0;
        QString text;
        // The photo to show, empty for none, and whether it is a server photo.
        QString photo;
        bool photoIsServer = false;
        // The rows of the list's shortest line that the line is at least as high as: one, and one
        // more for each linked recipe (its row is about as high); five for a step with a photo.
        int span = 1;
        // Set by the model.
        int rowsBefore = 0;

        friend bool operator==(const Line &, const Line &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setLines(QList<Line> lines);
    [[nodiscard]] const QList<Line> &lines() const;
    // The value of a role, by its name, at a row; for tests and tools.
    Q_INVOKABLE [[nodiscard]] QVariant valueAt(int row, const QString &role) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<Line> m_lines;
};

// The sections of one list of the recipe screen, in order; each with its rows as a RecipeLinesModel.
// As its rows, a section changes in place (a fold is one row change) and sections added or taken
// away are inserted or removed; kept sections in another order make the model anew.
class RecipeSectionsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A recipe screen makes its sections.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        HeaderIdRole = Qt::UserRole + 1,
        TitleRole,
        FoldedRole,
        DoneRole,
        CountRole,
        LinesRole,
        // The rows shown above the section's own in the list: the spans of the lines of the open
        // sections before it.
        RowsBeforeRole,
    };

    struct Section
    {
        // Empty, and no title, for the section before the first heading.
        QString headerId;
        QString title;
        bool folded = false;
        bool done = false;
        QList<RecipeLinesModel::Line> lines;
    };

    using QAbstractListModel::QAbstractListModel;
    ~RecipeSectionsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setSections(const QList<Section> &sections);
    // The rows of a section, and a role's value by its name; for tests and tools.
    Q_INVOKABLE [[nodiscard]] bw::RecipeLinesModel *linesAt(int section) const;
    Q_INVOKABLE [[nodiscard]] QVariant valueAt(int section, const QString &role) const;

Q_SIGNALS:
    void countChanged();

private:
    struct Entry
    {
        QString headerId;
        QString title;
        bool folded = false;
        bool done = false;
        int rowsBefore = 0;
        RecipeLinesModel *lines = nullptr;
    };

    [[nodiscard]] Entry makeEntry(const Section &section, int rowsBefore);

    QList<Entry> m_entries;
};

// The recipe screen's ingredient and step sections, cook bar and allergy warning over one shown
// recipe: the texts follow the scale, the conversion, the settings and the language; the ticks and
// folds are the program's, shared by every screen of the recipe.
class RecipeScreenLists final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A recipe screen's view makes its lists.")
    Q_PROPERTY(bw::RecipeSectionsModel *ingredientSections READ ingredientSections CONSTANT FINAL)
    Q_PROPERTY(bw::RecipeSectionsModel *stepSections READ stepSections CONSTANT FINAL)
    // No ingredient rows at all; no steps and no notes.
    Q_PROPERTY(bool ingredientsEmpty READ ingredientsEmpty NOTIFY changed FINAL)
    Q_PROPERTY(bool instructionsEmpty READ instructionsEmpty NOTIFY changed FINAL)
    Q_PROPERTY(bool hasSteps READ hasSteps NOTIFY changed FINAL)
    Q_PROPERTY(QString notes READ notes NOTIFY changed FINAL)
    // Amount and unit in a column of their own.
    Q_PROPERTY(bool columnar READ isColumnar NOTIFY changed FINAL)
    // The cook bar.
    Q_PROPERTY(QString cookBarLabel READ cookBarLabel NOTIFY cookBarChanged FINAL)
    Q_PROPERTY(bool canStepDown READ canStepDown NOTIFY cookBarChanged FINAL)
    Q_PROPERTY(bool scaled READ isScaled NOTIFY cookBarChanged FINAL)
    // The allergy warning: 0 nothing, 1 the card, 2 the question whether to turn it off.
    Q_PROPERTY(int allergyShown READ allergyShown NOTIFY allergyChanged FINAL)
    Q_PROPERTY(QString allergyText READ allergyText NOTIFY allergyChanged FINAL)

public:
    struct Parts
    {
        RecipeScreenModel &model;
        SettingsNotifier &settings;
        recipeview::RecipeMarks &ticks;
        recipeview::RecipeMarks &folds;
        DismissedAllergyWarningsNotifier &dismissed;
        AppSnackbar &snackbar;
        // The catalogue in force; it changes with the language.
        std::function<const AppLocalizations &()> catalogue;
        std::function<Haptics *()> haptics;
        std::function<recipeview::RecipeNeighbours *()> neighbours;
    };

    // Everything given must outlive the lists.
    explicit RecipeScreenLists(Parts parts, QObject *parent = nullptr);
    ~RecipeScreenLists() override;

    [[nodiscard]] RecipeSectionsModel *ingredientSections();
    [[nodiscard]] RecipeSectionsModel *stepSections();
    [[nodiscard]] bool ingredientsEmpty() const;
    [[nodiscard]] bool instructionsEmpty() const;
    [[nodiscard]] bool hasSteps() const;
    [[nodiscard]] QString notes() const;
    [[nodiscard]] bool isColumnar() const;
    [[nodiscard]] QString cookBarLabel() const;
    [[nodiscard]] bool canStepDown() const;
    [[nodiscard]] bool isScaled() const;
    [[nodiscard]] int allergyShown() const;
    [[nodiscard]] QString allergyText() const;

    // A line's or step's tick; ticking the last open line of a headed ingredient section folds it.
    Q_INVOKABLE void toggleIngredient(const QString &rowId);
    Q_INVOKABLE void toggleStep(const QString &rowId);
    Q_INVOKABLE void toggleFold(const QString &headerId);
    // The cook bar: one servings step (+1 or -1), and cooking mode at the scale.
    Q_INVOKABLE void stepServings(int delta);
    Q_INVOKABLE void startCooking();
    // The allergy warning: closed, the question answered, the settings asked for.
    Q_INVOKABLE void closeAllergyWarning();
    Q_INVOKABLE void answerAllergyQuestion(bool turnOff);
    Q_INVOKABLE void openAllergySettings();

    // Everything shown is worked out again (the catalogue changed).
    void refresh();

Q_SIGNALS:
    void changed();
    void cookBarChanged();
    void allergyChanged();
    // Open the location on top of the screen.
    void routeRequested(const QString &location);

private:
    void rebuildTexts();
    void applyMarks();
    void updateAllergy();
    [[nodiscard]] QString recipeId() const;

    Parts m_parts;
    RecipeSectionsModel m_ingredientSections;
    RecipeSectionsModel m_stepSections;
    // The sections with their texts, before the marks are applied.
    QList<RecipeSectionsModel::Section> m_ingredients;
    QList<RecipeSectionsModel::Section> m_steps;
    bool m_closed = false;
    bool m_questionOpen = false;
    int m_allergyShown = 0;
    QString m_allergyText;
};

} // namespace bw
