#pragma once

#include "app/data/allergens.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

Q_MOC_INCLUDE("app/ui/screens/settings/allergies/allergysettingsservices.h")

namespace bw {

class AllergySettingsServices;

// The allergen choice of the allergy settings screen, edited apart from the setting and stored only
// by save(). The selection is the setting as it was when the services were given (a later change of
// the setting is not followed), in the order the allergens were chosen. Any edit marks the choice as
// changed for as long as the screen is open, even one that undoes another: the screen then asks before
// it lets the user leave without saving.
class AllergySettingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AllergySettingsServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The chosen allergens' stored keys, in the order chosen.
    Q_PROPERTY(QStringList selectedKeys READ selectedKeys NOTIFY selectionChanged FINAL)
    // The count line, "3 allergens selected".
    Q_PROPERTY(QString countText READ countText NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged FINAL)
    // The tiles of the nine major allergens and of the others, in the allergens' order, each
    // { key, emoji, name }.
    Q_PROPERTY(QVariantList majorAllergens READ majorAllergens NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantList additionalAllergens READ additionalAllergens NOTIFY textsChanged FINAL)

public:
    static constexpr int majorCount = 9;

    explicit AllergySettingsModel(QObject *parent = nullptr);
    ~AllergySettingsModel() override;

    [[nodiscard]] AllergySettingsServices *services() const;
    // Set once; the selection is read from the setting then. Later calls are ignored.
    void setServices(AllergySettingsServices *services);

    [[nodiscard]] QStringList selectedKeys() const;
    [[nodiscard]] const QList<Allergen> &selection() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] QVariantList majorAllergens() const;
    [[nodiscard]] QVariantList additionalAllergens() const;

    // Takes the allergen out of the selection, or adds it last; a key that names no allergen does
    // nothing.
    Q_INVOKABLE void toggle(const QString &key);
    // Every allergen, in the allergens' order.
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearAll();
    // Stores the selection in its order: true when it was stored, so the screen may close; a failed
    // write shows its error banner and the screen stays with the edits.
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void servicesChanged();
    void selectionChanged();
    void hasChangesChanged();
    void textsChanged();

private:
    void edit(QList<Allergen> selection);
    [[nodiscard]] QVariantList tiles(qsizetype first, qsizetype count) const;

    QPointer<AllergySettingsServices> m_services;
    QList<Allergen> m_selection;
    bool m_hasChanges = false;
};

} // namespace bw
