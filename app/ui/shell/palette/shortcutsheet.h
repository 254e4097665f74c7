#pragma once

#include "app/l10n/catalogue.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>

namespace bw {

class AppLocalizations;

// One line of the keyboard shortcuts sheet: what the keys do, and the keys as the user reads them.
struct ShortcutEntry
{
    QString label;
    QString keys;

    friend bool operator==(const ShortcutEntry &, const ShortcutEntry &) = default;
};

struct ShortcutGroup
{
    QString title;
    QList<ShortcutEntry> entries;
};

// The sheet's five groups in order: general, navigation, recipes, shopping and editor. The first two
// are the application's own bindings, only those that lead somewhere (offeredShortcutBindings); the
// others document keys that the recipe list, the shopping list and the editor handle themselves.
[[nodiscard]] QList<ShortcutGroup> shortcutGroups(const AppLocalizations &l10n);

// How many groups the first of two columns holds: general and navigation.
inline constexpr qsizetype shortcutGroupsInFirstColumn = 2;

// The sheet's groups for QML in the catalogue language: each a map with "title" (upper-cased) and
// "entries", maps with "label" and "keys".
class ShortcutSheetContent : public QObject
{
    Q_OBJECT
    // The texts of the language shown (App.catalogue); no groups until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY languageChanged REQUIRED FINAL)
    // All five groups.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY languageChanged FINAL)
    // The groups of the left column when the sheet shows two, and of the right column.
    Q_PROPERTY(QVariantList firstColumnGroups READ firstColumnGroups NOTIFY languageChanged FINAL)
    Q_PROPERTY(QVariantList secondColumnGroups READ secondColumnGroups NOTIFY languageChanged FINAL)

public:
    explicit ShortcutSheetContent(QObject *parent = nullptr);
    ~ShortcutSheetContent() override;

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] QVariantList firstColumnGroups() const;
    [[nodiscard]] QVariantList secondColumnGroups() const;

Q_SIGNALS:
    void languageChanged();

private:
    QPointer<Catalogue> m_catalogue;
    QVariantList m_groups;
};

} // namespace bw
