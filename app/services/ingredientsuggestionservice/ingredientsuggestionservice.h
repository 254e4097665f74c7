#pragma once

#include "app/platform/assets.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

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

// The list of common ingredient names behind the shopping screens' type-ahead; the composition root
// owns the program's one. The list is built once: the food-list asset is decoded on a worker thread
// and cleaned on the thread pool, then merged with the built-in suggestions and sorted on the event
// loop. A missing or broken asset leaves the built-in suggestions alone. Lives on the UI thread and is
// used only there.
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
