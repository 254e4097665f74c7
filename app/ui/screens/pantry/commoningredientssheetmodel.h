#pragma once

#include "app/data/ingredientpacks.h"
#include "app/ui/screens/pantry/pantryrows.h"
#include "app/ui/screens/pantry/pantryservices.h"

#include <QString>
#include <QStringList>

namespace bw {

// The language whose pack names a catalogue language shows: its current code, with a deprecated one
// ("iw", "in") replaced as QLocale replaces it. A language the packs lack shows their English names.
[[nodiscard]] QString packLanguageOf(const QString &catalogueLanguage);

// The common-ingredient packs sheet: the nine packs in the catalogue's language, each item ticked when
// the pantry holds it (as an item or a basic: such a chip is fixed) or when the user ticked it. The
// selection keeps the order of the ticks and survives a switch of the mode, which says where the
// ticked foods go: the basics ("Always have", the start) or the items on hand ("On hand now").
class CommonIngredientsSheetModel : public bw::PantryViewModel
{
    Q_OBJECT
    // True: the ticked foods become basics; false: items added now.
    Q_PROPERTY(bool alwaysHave READ alwaysHave WRITE setAlwaysHave NOTIFY drawn FINAL)
    // The hint under the mode switch.
    Q_PROPERTY(QString modeHint READ modeHint NOTIFY drawn FINAL)
    Q_PROPERTY(bw::PackRowsModel *packs READ packs CONSTANT FINAL)
    // The ticked foods, in the order they were ticked.
    Q_PROPERTY(QStringList selection READ selection NOTIFY drawn FINAL)
    // "Add", "Add 1 ingredient", "Add 3 ingredients".
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY drawn FINAL)

public:
    explicit CommonIngredientsSheetModel(QObject *parent = nullptr);

    // The added banner stays this long.
    static constexpr int addedBannerMillis = 4000;

    [[nodiscard]] bool alwaysHave() const;
    void setAlwaysHave(bool alwaysHave);
    [[nodiscard]] QString modeHint() const;
    [[nodiscard]] PackRowsModel *packs();
    [[nodiscard]] QStringList selection() const;
    [[nodiscard]] QString addLabel() const;

    // Ticks or unticks an item that the pantry does not hold.
    Q_INVOKABLE void toggle(const QString &text);
    // The pack's select button: unticks its open items when all of them are ticked, else ticks them all.
    Q_INVOKABLE void toggleAll(const QString &packId);
    // Adds the selection where the mode says; once in, tells "Added 3 ingredients" for 4 seconds and
    // asks the sheet to close.
    Q_INVOKABLE void add();

Q_SIGNALS:
    void closeRequested();

private:
    struct Pack
    {
        IngredientPackId id;
        // "baking".
        QString key;
        QStringList items;
    };

    void redraw() override;
    [[nodiscard]] bool held(const QString &text) const;
    [[nodiscard]] QList<Pack> packsShown() const;

    bool m_alwaysHave = true;
    QStringList m_selection;
    PackRowsModel m_packs;
};

} // namespace bw
