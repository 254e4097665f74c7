#pragma once

#include "app/database/tables/tags.h"
#include "app/models/countedlistmodel.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace bw {

class Executor;
class QueryWatchBase;
class TaxonomyServices;

// The tag colours the tag dialog offers, in the order its swatches show them, as stored.
[[nodiscard]] const QStringList &tagSwatchColors();
// The colour a new tag, or one without a colour, starts with: purple.
[[nodiscard]] QString defaultTagSwatch();
// The colour a card is drawn in: the stored text when it is "#" and six hexadecimal digits, read as an
// opaque colour ("#AARRGGBB"); anything else, or no colour, none (drawn in the theme's primary colour).
[[nodiscard]] std::optional<QString> tagCardColor(const std::optional<QString> &stored);

// The library's tags as the tags table holds them, by sort order and then by id, followed as the table
// changes (here or by the sync). Tags are added with the next sort order, edited in their name, icon and
// colour alone, deleted with their recipe links, and moved by a drag: the drop renumbers in one
// transaction every tag whose stored number differs from its new position, and no card can be dragged
// while that write runs. An empty table offers the built-in tags. A write that fails is not announced;
// the dialog that asked for it stays open.
// The base is named with its namespace for the QML type registration, which does not look it up.
class ManageTagsModel : public bw::CountedListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::TaxonomyServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // Set until the table's first read has arrived.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
    // A drop's renumbering is being written: the cards cannot be dragged.
    Q_PROPERTY(bool reordering READ reordering NOTIFY reorderingChanged FINAL)
    Q_PROPERTY(QStringList swatches READ swatches CONSTANT FINAL)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        // As stored, "" for none.
        IconRole,
        ColorTextRole,
        // "#AARRGGBB", "" when the card is drawn in the primary colour.
        CardColorRole,
        SortOrderRole,
    };

    explicit ManageTagsModel(QObject *parent = nullptr);
    ~ManageTagsModel() override;

    [[nodiscard]] TaxonomyServices *services() const;
    // Watches the tags of that library.
    void setServices(TaxonomyServices *services);
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool reordering() const;
    [[nodiscard]] QStringList swatches() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Inserts the built-in tags into an empty table (the time of the insert as their creation time).
    Q_INVOKABLE void loadDefaults();
    // Saves the dialog: a new tag (empty tagId) with the next sort order and a "tag_" id, or the name,
    // icon and colour of an existing one. The name and icon are trimmed, an empty icon stores none.
    // False, and nothing happens, for a blank name. saved() follows once it is written.
    Q_INVOKABLE bool save(const QString &tagId, const QString &name, const QString &icon, const QString &color);
    // Deletes the tag and its recipe links; removed() follows.
    Q_INVOKABLE void remove(const QString &tagId);
    // The drop of the card at from where the drag ended at dropIndex, counted before the card is taken
    // out (so a card dragged down lands one earlier).
    Q_INVOKABLE void move(int from, int dropIndex);
    Q_INVOKABLE [[nodiscard]] int dropIndex(const QVariantList &rowMiddles, int from, double draggedMiddle) const;

    // For the dialogs: the stored values, and the colour the dialog starts with (the stored one, or
    // purple for a new tag or one without a colour).
    Q_INVOKABLE [[nodiscard]] QString nameOf(const QString &tagId) const;
    Q_INVOKABLE [[nodiscard]] QString iconOf(const QString &tagId) const;
    Q_INVOKABLE [[nodiscard]] QString initialColor(const QString &tagId) const;
    // 'Are you sure you want to delete "Quick"?'
    Q_INVOKABLE [[nodiscard]] QString deleteQuestion(const QString &tagId) const;
    // How many writes it started are still running (for tests).
    Q_INVOKABLE [[nodiscard]] int running() const;

Q_SIGNALS:
    void servicesChanged();
    void loadingChanged();
    void reorderingChanged();
    void saved(const QString &tagId);
    void removed(const QString &tagId);

private:
    [[nodiscard]] const Tag *find(const QString &tagId) const;
    void watch();
    void show(const QList<Tag> &tags);
    void setReordering(bool reordering);
    QCoro::Task<bool> write(QString what, std::function<void(Executor &)> job);
    QCoro::Task<> runLoadDefaults();
    QCoro::Task<> runAdd(QString name, std::optional<QString> icon, std::optional<QString> color);
    QCoro::Task<> runEdit(QString tagId, QString name, std::optional<QString> icon, std::optional<QString> color);
    QCoro::Task<> runRemove(QString tagId);
    QCoro::Task<> runMove(QStringList order);

    QPointer<TaxonomyServices> m_services;
    QPointer<QueryWatchBase> m_watch;
    QList<Tag> m_rows;
    bool m_loading = true;
    bool m_reordering = false;
    int m_running = 0;
};

} // namespace bw
