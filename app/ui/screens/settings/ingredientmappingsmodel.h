#pragma once

#include "app/ui/screens/settings/shoppingsettingsmodel.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace bw {

class AppLocalizations;
class Executor;
class ShoppingServices;

// One row of the ingredient mappings: a word of the built-in aisle table, or an ingredient of the
// user's own, with the section it goes to.
struct IngredientMappingRow
{
    QString ingredient;
    QString categoryId;
    // From the word table, without a choice of the user's for it.
    bool builtIn = false;
    // Rows of one ingredient counted in order ("pepper" stands under two sections): with the text, the
    // row's key.
    int occurrence = 0;

    friend bool operator==(const IngredientMappingRow &, const IngredientMappingRow &) = default;
};

// The second tab of the shopping categories screen: where each ingredient goes. Every word of the
// built-in table that getShoppingCategory consults last, under the user's choice for it when there is
// one, then each choice of the user's for an ingredient outside the table; sorted by the text in
// code-unit order (so "crème fraîche" follows "cream cheese"), and filtered by the search. A change,
// a reset or an add is written first; only then do the choices change and the rows come back whole,
// all of them even while the search holds a text.
// The base is named with its namespace for the QML type registration, which does not look it up.
class IngredientMappingsModel : public bw::ShoppingSettingsModel
{
    Q_OBJECT
    // What the search field holds; each change filters again from all rows. An ingredient shows when
    // its text or its section id, both lower-cased, contains the lower-cased search.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)
    // "Tap the category to change where an ingredient goes. (1009 mappings)", counting the rows on show.
    Q_PROPERTY(QString info READ info NOTIFY countChanged FINAL)
    // The sections an ingredient can go to, those of the word table in its order:
    // { categoryId, emoji, name, sectionColor }.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY languageChanged FINAL)

public:
    enum Role {
        IngredientRole = Qt::UserRole + 1,
        CategoryIdRole,
        EmojiRole,
        // The section's readable name.
        SectionNameRole,
        // "#AARRGGBB".
        ColorRole,
        BuiltInRole,
    };

    explicit IngredientMappingsModel(QObject *parent = nullptr);
    ~IngredientMappingsModel() override;

    // Reads the user's choices.
    [[nodiscard]] QString search() const;
    void setSearch(const QString &search);
    [[nodiscard]] QString info() const;
    [[nodiscard]] QVariantList sections() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The ingredient goes to the section from now on, even when the table gives that section too.
    Q_INVOKABLE void changeSection(const QString &ingredient, const QString &categoryId);
    // Forgets the user's choice: a table word goes back to its section, an ingredient of the user's
    // own leaves the list.
    Q_INVOKABLE void reset(const QString &ingredient);
    // Stores the trimmed, lower-cased name under the section; false, and nothing happens, for a blank
    // name. ingredientAdded() follows once it is written.
    Q_INVOKABLE bool addIngredient(const QString &name, const QString &categoryId);
    // A section as the pickers show it: { categoryId, emoji, name, sectionColor }.
    Q_INVOKABLE [[nodiscard]] QVariantMap section(const QString &categoryId) const;
    // The section picker's heading: 'Category for "pepper"'.
    Q_INVOKABLE [[nodiscard]] QString pickerTitle(const QString &ingredient) const;

Q_SIGNALS:
    void searchChanged();
    void ingredientAdded(const QString &ingredient);

private:
    void servicesReplaced() override;
    void languageReplaced() override;
    [[nodiscard]] QList<IngredientMappingRow> allRows() const;
    void showRows(const QString &filter);
    QCoro::Task<> runLoad();
    // Runs the write; on success applies the change to the choices and shows every row again.
    QCoro::Task<bool> write(QString what, std::function<void(Executor &)> job, std::function<void()> applied);
    QCoro::Task<> runAdd(QString ingredient, QString categoryId);

    QList<IngredientMappingRow> m_rows;
    QString m_search;
    // The user's choices: ingredient to section, and the ingredients in the order they were stored.
    QHash<QString, QString> m_overrides;
    QStringList m_overrideOrder;
};

} // namespace bw
