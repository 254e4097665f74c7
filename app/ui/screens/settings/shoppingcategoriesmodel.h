#pragma once

#include "app/ui/screens/settings/shoppingsettingsmodel.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>

#include <functional>

namespace bw {

class AppLocalizations;
class Executor;
class ShoppingServices;

// One store section as stored.
struct ShoppingCategoryRow
{
    QString id;
    QString name;
    qint64 sortOrder = 0;
    bool isDefault = false;

    friend bool operator==(const ShoppingCategoryRow &, const ShoppingCategoryRow &) = default;
};

// The store sections of the shopping categories screen's first tab, by sort order: each shows its
// emoji and colour (from its id, or its name when the id is empty), its name made readable, and its
// priority, the position counted from 1. Sections of the user's own can be deleted, every one renamed
// and moved. Each change is written, then the list is read again; a write that fails changes nothing
// and is not announced, so the dialog that asked for it stays open.
// The base is named with its namespace for the QML type registration, which does not look it up.
class ShoppingCategoriesModel : public bw::ShoppingSettingsModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        // As stored.
        NameRole,
        // Through formatCategoryDisplayName.
        DisplayNameRole,
        EmojiRole,
        // "#AARRGGBB".
        ColorRole,
        // "Priority: 3".
        PriorityRole,
        // Not one of the seeded sections.
        DeletableRole,
    };

    explicit ShoppingCategoriesModel(QObject *parent = nullptr);
    ~ShoppingCategoriesModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void reload();
    // A section named by the trimmed text, "shop_" and the time in milliseconds as its id and the
    // number of sections listed as its sort order; false, and nothing happens, for a blank name.
    // added() follows once it is written.
    Q_INVOKABLE bool add(const QString &name);
    // False for a blank name; renamed() follows once it is written.
    Q_INVOKABLE bool rename(const QString &categoryId, const QString &name);
    // Deletes a section of the user's own (never a seeded one) with what is filed under it;
    // removed() follows.
    Q_INVOKABLE void remove(const QString &categoryId);
    // The drop of the row at from where the drag ended at dropIndex, counted before the row is taken
    // out (so a row dropped below its place lands one earlier). Every section whose sort order differs
    // from its new position, counted from 0, gets that position, all in one transaction.
    Q_INVOKABLE void move(int from, int dropIndex);
    // The drop index of the row dragged from from, given the vertical middles of the rows as they
    // stand and the dragged row's middle now.
    Q_INVOKABLE [[nodiscard]] int dropIndex(const QVariantList &rowMiddles, int from, double draggedMiddle) const;
    // The question before deleting the section: 'Delete "Bulk"? Items in this category will become
    // uncategorized.'
    Q_INVOKABLE [[nodiscard]] QString deleteQuestion(const QString &categoryId) const;
    // The stored name of the section, for the rename dialog.
    Q_INVOKABLE [[nodiscard]] QString nameOf(const QString &categoryId) const;

Q_SIGNALS:
    void added(const QString &categoryId);
    void renamed(const QString &categoryId);
    void removed(const QString &categoryId);

private:
    void servicesReplaced() override;
    void languageReplaced() override;
    [[nodiscard]] const ShoppingCategoryRow *find(const QString &categoryId) const;
    void show(const QList<ShoppingCategoryRow> &sections);
    // Runs the write, then reads the list again; answers whether the write succeeded.
    QCoro::Task<bool> write(QString what, std::function<void(Executor &)> job);
    QCoro::Task<> runLoad();
    QCoro::Task<> runAdd(QString name);
    QCoro::Task<> runRename(QString categoryId, QString name);
    QCoro::Task<> runRemove(QString categoryId);
    QCoro::Task<> runMove(QList<ShoppingCategoryRow> order);

    QList<ShoppingCategoryRow> m_rows;
    // Reads finish in the order they started; an older one never overwrites a newer one.
    int m_reads = 0;
};

} // namespace bw
