#pragma once

#include "app/platform/assets.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace bw {

// One suggestion candidate.
struct IngredientEntry
{
    QString name;
    // Lower-case words the search matches besides the name.
    QString searchKeywords;
    // Empty when the source gives none.
    QString foodCategory;
    // Names with the same key are one suggestion (see ingredientBaseKey).
    QString baseKey;

    friend bool operator==(const IngredientEntry &, const IngredientEntry &) = default;
};

// One suggestion as the shopping screens show it.
struct IngredientResult
{
    QString name;
    QString foodCategory;

    friend bool operator==(const IngredientResult &, const IngredientResult &) = default;
};

// The short display name of a food-list description: "Chicken, broilers or fryers, breast, meat only,
// raw" becomes "Chicken breast", "Cheese, cheddar" becomes "Cheddar Cheese".
[[nodiscard]] QString cleanFoodDescription(const QString &description);

// The duplicate key of a name: its first three words of two or more letters in lower case, the last
// one made singular ("Green Beans" gives "green bean").
[[nodiscard]] QString ingredientBaseKey(const QString &name);

// What a query searches for: the query folded (lower case, accents replaced) without a leading amount,
// unit and "of" ("2 cups of flour" searches "flour"); the folded query itself when nothing else is left.
[[nodiscard]] QString ingredientSearchTerm(const QString &query);

// The built-in suggestions as entries, in their table order.
[[nodiscard]] QList<IngredientEntry> supplementaryIngredientEntries();

// At most limit suggestions for query from entries, best first: exact matches of the name or the
// keywords, then those that start with the term, then those with a word that does, then those that
// contain every word of it; within a tier in the order of entries, one result per result key.
[[nodiscard]] QList<IngredientResult> searchIngredientEntries(const QList<IngredientEntry> &entries, const QString &query, qsizetype limit);

// The list the suggestions are searched in: the built-in suggestions merged with the food list's
// entries, then sorted by lower-case name in code-unit order, equal names in the order they came. A
// built-in suggestion wins over every food-list entry with its key; among built-in ones the later wins
// and takes the place of the earlier. It is built on the event loop, which must go on turning: the
// work is done a piece at a time, each piece a bounded number of steps (an entry placed, moved or
// compared), with any length of list.
class IngredientListMerge
{
public:
    IngredientListMerge(QList<IngredientEntry> supplementary, QList<IngredientEntry> foodList);

    // Does the next piece of the work, at most `steps` steps of it; true once the list is complete.
    bool advance(qsizetype steps);
    // The list, once advance() has answered true.
    [[nodiscard]] QList<IngredientEntry> take();

private:
    enum class Phase { BuiltIn, FoodList, Keys, Runs, Merging, Arranging, Done };
    // An entry's lower-case name and its place in m_merged.
    using SortKey = std::pair<QString, qsizetype>;

    void startMergePass();
    void mergeStep();

    Phase m_phase = Phase::BuiltIn;
    qsizetype m_next = 0; // the next item of the phase
    QList<IngredientEntry> m_supplementary;
    QList<IngredientEntry> m_foodList;
    QHash<QString, qsizetype> m_placeOfKey;
    QList<IngredientEntry> m_merged;
    // A bottom-up merge sort of the keys: runs of m_width keys are merged pairwise from m_keys into
    // m_merging; m_left and m_right are the next keys of the two runs being merged.
    std::vector<SortKey> m_keys;
    std::vector<SortKey> m_merging;
    qsizetype m_width = 0;
    qsizetype m_left = 0;
    qsizetype m_right = 0;
    QList<IngredientEntry> m_sorted;
};

// The list of common ingredient names behind the shopping screens' type-ahead; the composition root
// owns the program's one. The list is built once: the food-list asset is decoded on a worker thread
// and cleaned on the thread pool, then merged with the built-in suggestions and sorted on the event
// loop in pieces (see IngredientListMerge), between which the event loop turns. A missing or broken
// asset leaves the built-in suggestions alone. Lives on the UI thread and is used only there.
class IngredientSuggestionService : public QObject
{
    Q_OBJECT
    // True once a load has ended, with the food list or without it; stays true.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    // True while the list is being built.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // How many suggestions the list holds; 0 until it is loaded.
    Q_PROPERTY(qsizetype entryCount READ entryCount NOTIFY loadedChanged)

public:
    // Reads an "assets/..." file; nothing when it is missing or unreadable. Called on the UI thread,
    // so it should hand out bytes it holds already; checking that they are UTF-8 is the worker's job.
    using AssetReader = std::function<std::optional<QByteArray>(QStringView path)>;

    explicit IngredientSuggestionService(AssetReader readAsset = &assets::readBytes, QObject *parent = nullptr);

    // Starts a load without waiting for it, unless the list is loaded or being loaded.
    void preload();
    // Builds the list. Returns at once when the list is loaded or a load is already running; it does
    // not wait for that other load. Never fails: a broken asset falls back to the built-in suggestions.
    QCoro::Task<> load();

    // Suggestions for what the user has typed (see searchIngredientEntries); none until the list is loaded.
    [[nodiscard]] QList<IngredientResult> search(const QString &query, qsizetype limit) const;

    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] const QList<IngredientEntry> &entries() const;
    [[nodiscard]] qsizetype entryCount() const;

Q_SIGNALS:
    void loadedChanged();
    void loadingChanged();

private:
    void setLoading(bool loading);
    void publish(QList<IngredientEntry> entries);

    AssetReader m_readAsset;
    QList<IngredientEntry> m_entries;
    bool m_loaded = false;
    bool m_loading = false;
};

} // namespace bw
