#pragma once

#include "app/l10n/catalogue.h"
#include "app/models/typedrowsmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bw {

// One card of the substitution guide: an entry of the table as the card draws it.
struct SubstitutionCard
{
    Q_GADGET
    // The ingredient's name, the card's key in the keyed list.
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString ingredient MEMBER ingredient)
    Q_PROPERTY(QString category MEMBER category)
    // The glyph name of the category's icon.
    Q_PROPERTY(QString icon MEMBER icon)
    // "5 substitutes • Dairy & Eggs" in the language shown.
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    // Each { name, ratio, note }, in table order.
    Q_PROPERTY(QVariantList substitutes MEMBER substitutes)

public:
    QString key;
    QString ingredient;
    QString category;
    QString icon;
    QString subtitle;
    QVariantList substitutes;

    friend bool operator==(const SubstitutionCard &, const SubstitutionCard &) = default;
};

using SubstitutionCards = TypedRows<SubstitutionCard>;

namespace substitutions {

// The twelve filter groups of the guide, in the order the chips offer them.
[[nodiscard]] const QStringList &categoryNames();
// The glyph of a category, by its exact name; a fork and knife for any other text.
[[nodiscard]] QString categoryIcon(QStringView category);

} // namespace substitutions

// The substitution guide's state: the search text, the one chosen category (none: the whole table) and
// the entries shown as cards, through the keyed diff so a card that stays keeps its place and its
// expansion. Searching and choosing never combine: a search clears the category, and the chips are
// offered only while the search text is empty. Nothing is stored.
class IngredientSubstitutionsModel : public QObject
{
    Q_OBJECT
    // The texts of the language shown (App.catalogue): the cards' subtitles and the first chip.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY textsChanged REQUIRED FINAL)
    // The route's "q": set once when the screen opens; an empty one opens the whole table.
    Q_PROPERTY(QString initialQuery READ initialQuery WRITE setInitialQuery NOTIFY searchChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged FINAL)
    // Chips show only while the search text is empty (blanks count as text).
    Q_PROPERTY(bool showsChips READ showsChips NOTIFY searchChanged FINAL)
    // The chosen category's name, empty for all.
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY searchChanged FINAL)
    // The chips in order, each { category, label }: the first is the "All" chip with an empty category.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY textsChanged FINAL)
    Q_PROPERTY(bw::TypedRowsModel *cards READ cards CONSTANT FINAL)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY cardsChanged FINAL)

public:
    explicit IngredientSubstitutionsModel(QObject *parent = nullptr);
    ~IngredientSubstitutionsModel() override;

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QString initialQuery() const;
    void setInitialQuery(const QString &query);
    [[nodiscard]] QString searchText() const;
    [[nodiscard]] bool showsChips() const;
    [[nodiscard]] QString selectedCategory() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] TypedRowsModel *cards() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] const QList<SubstitutionCard> &shown() const;

    // Every change of the search field: the category goes, the entries become the search's.
    Q_INVOKABLE void search(const QString &text);
    // A chip's tap: its category (empty for all), again when it is the chosen one.
    Q_INVOKABLE void chooseCategory(const QString &category);

Q_SIGNALS:
    void textsChanged();
    void searchChanged();
    void cardsChanged();

private:
    void rebuild();

    QPointer<Catalogue> m_catalogue;
    QString m_initialQuery;
    QString m_searchText;
    QString m_category;
    SubstitutionCards *m_cards;
};

} // namespace bw
