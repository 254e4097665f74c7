#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace bw {

class AppLocalizations;
class ShoppingServices;

// The state of one control that adds items to a shopping list by name: the side panel, the desktop
// view's inline field or the add page. It searches the suggestions for what is typed, adds one item per
// name (the whole text as the name, its aisle learned under the ingredient's name when the user has
// none for it), keeps what it added with each item's id, so renaming or removing an entry acts on the
// item it added and never on an older one of the same name, and merges pasted lines into the list in
// one transaction. A list the user may only read refuses every add.
class ShoppingAddModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShoppingServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString listId READ listId WRITE setListId NOTIFY listIdChanged FINAL)
    // How many suggestions a search gives (20 in the panel and the page, 7 in the inline field) and how
    // many added entries a single add keeps (30 in the panel, 10 on the page, which a bulk add raises to 30).
    Q_PROPERTY(int suggestionLimit READ suggestionLimit WRITE setSuggestionLimit NOTIFY queryChanged FINAL)
    Q_PROPERTY(int recentLimit READ recentLimit WRITE setRecentLimit NOTIFY recentChanged FINAL)

    // What is typed, as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // { name, category, emoji, before, match, after }: before, match and after cut the name at the
    // highlight (all of it in before when it has none).
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY queryChanged FINAL)
    // The inline field's options: { text, label, emoji }, the typed text first ("Add “…”").
    Q_PROPERTY(QVariantList options READ options NOTIFY queryChanged FINAL)
    // What was added, newest first: { id, name, emoji }.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recentChanged FINAL)
    Q_PROPERTY(int recentCount READ recentCount NOTIFY recentChanged FINAL)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY permissionChanged FINAL)
    // The suggestion list has loaded, and how many names it holds.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged FINAL)
    Q_PROPERTY(int availableCount READ availableCount NOTIFY readyChanged FINAL)
    // The page's texts: "10 added" and "1234 ingredients available".
    Q_PROPERTY(QString addedPill READ addedPill NOTIFY recentChanged FINAL)
    Q_PROPERTY(QString availableText READ availableText NOTIFY readyChanged FINAL)

public:
    explicit ShoppingAddModel(QObject *parent = nullptr);
    ~ShoppingAddModel() override;

    [[nodiscard]] ShoppingServices *services() const;
    // Starts loading the suggestions.
    void setServices(ShoppingServices *services);
    [[nodiscard]] QString listId() const;
    void setListId(const QString &listId);
    [[nodiscard]] int suggestionLimit() const;
    void setSuggestionLimit(int limit);
    [[nodiscard]] int recentLimit() const;
    void setRecentLimit(int limit);
    [[nodiscard]] QString query() const;
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList suggestions() const;
    [[nodiscard]] QVariantList options() const;
    [[nodiscard]] QVariantList recent() const;
    [[nodiscard]] int recentCount() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool ready() const;
    [[nodiscard]] int availableCount() const;
    [[nodiscard]] QString addedPill() const;
    [[nodiscard]] QString availableText() const;

    // Adds one item named by the trimmed text; false when nothing is started (a blank text, a list
    // that may not be edited). added() follows once it is written.
    Q_INVOKABLE bool add(const QString &text);
    // The add page's suggestion: the typed amount and unit ("2 cups of ") followed by the name.
    Q_INVOKABLE bool addSuggestion(const QString &name);
    // Deletes the item that an entry added, and drops the entry.
    Q_INVOKABLE void remove(const QString &itemId);
    // Renames the item that an entry added; a blank name changes nothing.
    Q_INVOKABLE void rename(const QString &itemId, const QString &name);
    // The usable lines of a pasted text.
    Q_INVOKABLE [[nodiscard]] QStringList pastedLines(const QString &text) const;
    // Warns "No items found in text" and answers false when the text has no usable line.
    Q_INVOKABLE bool checkPastedText(const QString &text);
    // Merges the lines into the list in one transaction; bulkAdded() follows.
    Q_INVOKABLE void bulkAdd(const QStringList &lines);
    // "Add “Milk”".
    Q_INVOKABLE [[nodiscard]] QString addNamedText(const QString &name) const;

    // How many writes it started are still running (for tests).
    Q_INVOKABLE [[nodiscard]] int runningWrites() const;

Q_SIGNALS:
    void servicesChanged();
    void listIdChanged();
    void queryChanged();
    void recentChanged();
    void permissionChanged();
    void readyChanged();
    // An add was written: the field empties and takes the focus again.
    void added(const QString &itemId, const QString &name);
    // A single add failed: the text stays.
    void addFailed(const QString &name);
    void removed(const QString &itemId);
    void bulkAdded(int count);
    void bulkFailed();

private:
    struct Entry
    {
        QString id;
        QString name;
    };
    [[nodiscard]] const AppLocalizations &l10n() const;
    void search();
    void prepend(const QList<Entry> &entries, int limit);
    QCoro::Task<> runAdd(QString name);
    QCoro::Task<> runRemove(QString itemId);
    QCoro::Task<> runRename(QString itemId, QString name);
    QCoro::Task<> runBulkAdd(QStringList lines);
    QCoro::Task<> loadSuggestions();

    QPointer<ShoppingServices> m_services;
    QString m_listId;
    int m_suggestionLimit = 20;
    int m_recentLimit = 30;
    QString m_query;
    QVariantList m_suggestions;
    QVariantList m_options;
    QList<Entry> m_recent;
    bool m_ready = false;
    int m_running = 0;
};

} // namespace bw
