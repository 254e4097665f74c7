#pragma once

#include "app/models/countedlistmodel.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace bw {

class AppLocalizations;
class Executor;
class TaxonomyServices;

// One row of the categories or courses screen.
struct TaxonomyEntry
{
    QString id;
    // A built-in entry's English name, a custom one's stored name.
    QString name;
    QString emoji;
    bool builtIn = false;

    friend bool operator==(const TaxonomyEntry &, const TaxonomyEntry &) = default;
};

// The categories or the courses of the selected cookbook: the built-in ones first, in their fixed
// order, localised and locked, then the cookbook's own by name in SQLite's byte order ("Zucchini"
// before "apple"). The cookbook's own can be added, edited and deleted one by one, or all at once after
// a question. Every change is written, then the list is read again through the keyed diff, so a reload
// never resets the view; a write that fails is not announced and the dialog that asked for it stays
// open, since the signal that closes it never comes.
// The base is named with its namespace for the QML type registration, which does not look it up.
class TaxonomyManageModel : public bw::CountedListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::TaxonomyServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    // Set until the first read has ended.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
    // The texts in which the two screens differ, in the language shown.
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString addTooltip READ addTooltip NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString editTitle READ editTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString nameLabel READ nameLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString nameHint READ nameHint NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY textsChanged FINAL)
    // What an emoji field left empty stores.
    Q_PROPERTY(QString defaultEmoji READ defaultEmoji NOTIFY kindChanged FINAL)

public:
    enum class Kind { Categories, Courses };
    Q_ENUM(Kind)

    enum Role {
        IdRole = Qt::UserRole + 1,
        // The localised name of a built-in entry, the stored name of a custom one.
        TitleRole,
        EmojiRole,
        BuiltInRole,
        // "Built-in" or "Custom".
        SubtitleRole,
    };

    explicit TaxonomyManageModel(QObject *parent = nullptr);
    ~TaxonomyManageModel() override;

    [[nodiscard]] TaxonomyServices *services() const;
    // Reads the list anew.
    void setServices(TaxonomyServices *services);
    [[nodiscard]] Kind kind() const;
    void setKind(Kind kind);
    [[nodiscard]] bool loading() const;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString addTooltip() const;
    [[nodiscard]] QString addLabel() const;
    [[nodiscard]] QString editTitle() const;
    [[nodiscard]] QString nameLabel() const;
    [[nodiscard]] QString nameHint() const;
    [[nodiscard]] QString deleteTitle() const;
    [[nodiscard]] QString defaultEmoji() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void reload();
    // An entry of the selected cookbook with the trimmed name and the trimmed emoji (the default one
    // when that is empty), its id "custom_category_" or "course_" and the milliseconds; false, and
    // nothing happens, for a blank name. added() follows once it is written.
    Q_INVOKABLE bool add(const QString &name, const QString &emoji);
    // Writes the trimmed name and emoji into a custom entry; false for a blank name or a built-in
    // entry. edited() follows once it is written.
    Q_INVOKABLE bool edit(const QString &entryId, const QString &name, const QString &emoji);
    // Deletes a custom entry, leaving a tombstone for the sync; recipes keep its id. removed() follows.
    Q_INVOKABLE void remove(const QString &entryId);
    // Reads the selected cookbook's custom entries: with some, restoreQuestion() asks before they go;
    // with none, nothing is written and the banner shows at once (restored() follows).
    Q_INVOKABLE void askRestore();
    // Deletes the entries the question counted, each leaving its tombstone, then shows the banner.
    Q_INVOKABLE void restore();
    // The question was cancelled: nothing is written.
    Q_INVOKABLE void cancelRestore();

    // For the dialogs.
    Q_INVOKABLE [[nodiscard]] QString nameOf(const QString &entryId) const;
    Q_INVOKABLE [[nodiscard]] QString emojiOf(const QString &entryId) const;
    // 'Delete "Vegan"? Recipes using this category will become uncategorized.'
    Q_INVOKABLE [[nodiscard]] QString deleteQuestion(const QString &entryId) const;
    // How many reads and writes it started are still running (for tests).
    Q_INVOKABLE [[nodiscard]] int running() const;

Q_SIGNALS:
    void servicesChanged();
    void kindChanged();
    void loadingChanged();
    void textsChanged();
    void added(const QString &entryId);
    void edited(const QString &entryId);
    void removed(const QString &entryId);
    // The question before the restore, naming how many entries go.
    void restoreQuestion(const QString &title, const QString &message);
    void restored();

private:
    [[nodiscard]] const AppLocalizations *texts() const;
    [[nodiscard]] const TaxonomyEntry *find(const QString &entryId) const;
    [[nodiscard]] QList<TaxonomyEntry> builtIns() const;
    void show(const QList<TaxonomyEntry> &entries);
    void languageReplaced();
    void jobStarted();
    void jobEnded();
    // Runs the write as one transaction, then reads the list again; answers whether the write succeeded.
    QCoro::Task<bool> write(QString what, std::function<void(Executor &)> job);
    QCoro::Task<> runLoad();
    QCoro::Task<> runAdd(QString name, QString emoji);
    QCoro::Task<> runEdit(QString entryId, QString name, QString emoji);
    QCoro::Task<> runRemove(QString entryId);
    QCoro::Task<> runAskRestore();
    QCoro::Task<> runRestore(QStringList entryIds);
    void showRestoredBanner();

    QPointer<TaxonomyServices> m_services;
    QMetaObject::Connection m_languageConnection;
    Kind m_kind = Kind::Categories;
    QList<TaxonomyEntry> m_rows;
    // The custom entries the restore question counted.
    QStringList m_pendingRestore;
    bool m_loading = true;
    int m_running = 0;
    // Reads finish in the order they started; an older one never overwrites a newer one.
    int m_reads = 0;
};

} // namespace bw
