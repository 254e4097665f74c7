#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/shell/palette/commandpalette.h"
#include "app/ui/shell/palette/paletteitems.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace bw {

class AppLocalizations;

// The rows of one open command palette and the selection among them. The view hands over what the
// search field holds and the keys the user presses; the rows follow the query, the recipes and the
// language, each change reported row by row so that rows that stay keep their delegates.
class CommandPaletteModel : public QAbstractListModel
{
    Q_OBJECT
    // Where the rows' data comes from and what they do; the rows are only the commands without it.
    Q_PROPERTY(bw::CommandPalette *palette READ palette WRITE setPalette NOTIFY paletteChanged FINAL)
    // The texts of the language shown (App.catalogue); no rows until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY languageChanged REQUIRED FINAL)
    // The search field's text as last taken over; a different text moves the selection to the first row.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // The row that Enter runs; 0 when there are no rows.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
    // The shortcut of the keyboard shortcuts sheet, for the hint strip: "Ctrl+/" in the language.
    Q_PROPERTY(QString cheatSheetShortcut READ cheatSheetShortcut NOTIFY languageChanged FINAL)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        IconRole,
        LabelRole,
        // Empty without one.
        SubtitleRole,
        ShortcutRole,
        // The section as its position in the list order: recent, go to, actions, recipes, search.
        SectionRole,
        // The upper-cased title that stands above the row, where its section starts; empty elsewhere
        // and above the search row.
        SectionHeaderRole,
    };
    Q_ENUM(Role)

    explicit CommandPaletteModel(QObject *parent = nullptr);
    ~CommandPaletteModel() override;

    [[nodiscard]] CommandPalette *palette() const;
    void setPalette(CommandPalette *palette);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QString query() const;
    void setQuery(const QString &query);
    [[nodiscard]] int selectedIndex() const;
    // Clamped to the rows.
    void setSelectedIndex(int index);
    // Which commands are offered; by default those that lead to something built.
    void setOffers(std::function<bool(const palette::Action &)> offers);

    [[nodiscard]] QString cheatSheetShortcut() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The rows as they stand.
    [[nodiscard]] const QList<palette::Item> &items() const;

    // Moves the selection by delta rows, wrapping from the last row to the first and back; nothing
    // without rows.
    Q_INVOKABLE void moveSelection(int delta);
    // Runs the row's action; nothing for a row that does not exist.
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void activateSelected();

Q_SIGNALS:
    void paletteChanged();
    void languageChanged();
    void queryChanged();
    void selectedIndexChanged();
    void countChanged();
    // The keyboard moved the selection; the view brings the row into sight.
    void selectionMoved();

private:
    void rebuild();
    void applyRows(QList<palette::Item> next);
    void clampSelection();

    QPointer<CommandPalette> m_palette;
    QMetaObject::Connection m_recipesConnection;
    QPointer<Catalogue> m_catalogue;
    QString m_query;
    int m_selectedIndex = 0;
    std::function<bool(const palette::Action &)> m_offers = palette::leadsSomewhere;
    QList<palette::Item> m_commands;
    QList<palette::Item> m_rows;
    QList<QString> m_headers;
};

} // namespace bw
