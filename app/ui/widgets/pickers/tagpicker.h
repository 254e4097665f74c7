#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppDatabase;
class Tag;
template<typename T>
class WatchedState;

namespace pickers {

// A tag's colour text read as a colour: the first "#" becomes "0xFF" and the rest is read as a whole
// number (hexadecimal after "0x", decimal otherwise), whose four bytes are alpha, red, green and blue.
// An absent or unreadable text gives nothing, which views draw in the theme's primary colour.
[[nodiscard]] std::optional<QColor> readTagColor(const std::optional<QString> &text);
// "#" and the six upper-case hexadecimal digits of red, green and blue.
[[nodiscard]] QString tagColorText(const QColor &color);
// The colours of a new tag, as stored, and the one chosen at first.
[[nodiscard]] const QStringList &tagColorChoices();
inline constexpr int defaultTagColorChoice = 5;
// The emoji a new tag may carry.
[[nodiscard]] const QStringList &tagIconChoices();
// The tags whose lower-cased name contains the lower-cased search, untrimmed; all for an empty one.
[[nodiscard]] QList<Tag> filterTags(const QList<Tag> &tags, const QString &search);
// The create tile shows for a search that is not empty and that no listed tag's name equals, apart
// from letter case.
[[nodiscard]] bool offersTagCreate(const QList<Tag> &shown, const QString &search);

// The tag field of the editor: the chosen ids in the order chosen, the chips of those that exist, and
// the writes the field makes (a new tag, the built-in tags seeded into an empty table or loaded
// again). Every change of the choice is handed on whole as changed().
class TagPickerState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AppDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged FINAL)
    // The ids the field starts with; only the first value counts, as the field owns its choice.
    Q_PROPERTY(QStringList initialIds READ selectedIds WRITE setInitialIds NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged FINAL)
    // What a tag without a readable colour is drawn in.
    Q_PROPERTY(QColor fallbackColor READ fallbackColor WRITE setFallbackColor NOTIFY tagsChanged FINAL)
    // The tag list has arrived; failed while its latest read failed.
    Q_PROPERTY(bool ready READ isReady NOTIFY tagsChanged FINAL)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY tagsChanged FINAL)
    // The chosen tags that exist, in list order, each { id, name, color, icon }.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged FINAL)

public:
    explicit TagPickerState(QObject *parent = nullptr);
    ~TagPickerState() override;

    [[nodiscard]] AppDatabase *database() const;
    void setDatabase(AppDatabase *database);
    [[nodiscard]] QStringList selectedIds() const;
    // Repeated ids are merged, the first place kept.
    void setInitialIds(const QStringList &ids);
    [[nodiscard]] QColor fallbackColor() const;
    void setFallbackColor(const QColor &color);
    [[nodiscard]] bool isReady() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QVariantList chips() const;
    // Every tag as listed, deleted or not; empty until the list arrives.
    [[nodiscard]] QList<Tag> tags() const;
    [[nodiscard]] QVariantMap rowOf(const Tag &tag) const;

    Q_INVOKABLE void remove(const QString &id);
    // Adds the id at the end, or takes it away.
    Q_INVOKABLE void setChosen(const QString &id, bool chosen);
    // Inserts the built-in tags when the table holds none.
    Q_INVOKABLE void seedDefaults();
    [[nodiscard]] QCoro::Task<> seedDefaultsNow();
    // Replaces the built-in tags by the built-in set.
    Q_INVOKABLE void reseedDefaults();
    [[nodiscard]] QCoro::Task<> reseedDefaultsNow();
    // Stores a new tag (the colour text as given, the icon absent when empty) and chooses it; the
    // new id, or nothing when the insert failed, which changes no choice.
    [[nodiscard]] QCoro::Task<std::optional<QString>> createNow(QString name, QString color, QString icon);

Q_SIGNALS:
    void databaseChanged();
    void selectionChanged();
    void tagsChanged();
    void chipsChanged();
    void changed(const QStringList &ids);

private:
    void watch();

    QPointer<AppDatabase> m_database;
    std::unique_ptr<WatchedState<QList<Tag>>> m_tags;
    QStringList m_selected;
    bool m_initialTaken = false;
    QColor m_fallback;
};

// The tag sheet: its own ticks (the field's choice when it opens, kept in step with the field), the
// search with its create tile, the empty state, and the draft of the create dialog.
class TagSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::pickers::TagPickerState *picker READ picker WRITE setPicker NOTIFY pickerChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY listChanged FINAL)
    Q_PROPERTY(QStringList checkedIds READ checkedIds NOTIFY listChanged FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY listChanged FINAL)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY listChanged FINAL)
    // The filtered tags, each { id, name, color, icon, checked }.
    Q_PROPERTY(QVariantList shownRows READ shownRows NOTIFY listChanged FINAL)
    Q_PROPERTY(bool createOffered READ createOffered NOTIFY listChanged FINAL)
    // The trimmed search, as the create tile and the dialog take it.
    Q_PROPERTY(QString createName READ createName NOTIFY listChanged FINAL)
    // No tag at all and no search: the sheet offers to load the built-in tags.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY listChanged FINAL)
    // The create dialog's draft.
    Q_PROPERTY(QString draftName READ draftName WRITE setDraftName NOTIFY draftChanged FINAL)
    Q_PROPERTY(int draftColor READ draftColor WRITE setDraftColor NOTIFY draftChanged FINAL)
    // -1 for none.
    Q_PROPERTY(int draftIcon READ draftIcon NOTIFY draftChanged FINAL)
    Q_PROPERTY(bool draftReady READ isDraftReady NOTIFY draftChanged FINAL)
    Q_PROPERTY(QStringList colorChoices READ colorChoices CONSTANT FINAL)
    Q_PROPERTY(QStringList iconChoices READ iconChoices CONSTANT FINAL)

public:
    explicit TagSheetState(QObject *parent = nullptr);

    [[nodiscard]] TagPickerState *picker() const;
    void setPicker(TagPickerState *picker);
    [[nodiscard]] QString searchText() const;
    void setSearchText(const QString &text);
    [[nodiscard]] QStringList checkedIds() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QVariantList shownRows() const;
    [[nodiscard]] bool createOffered() const;
    [[nodiscard]] QString createName() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QString draftName() const;
    void setDraftName(const QString &name);
    [[nodiscard]] int draftColor() const;
    void setDraftColor(int index);
    [[nodiscard]] int draftIcon() const;
    [[nodiscard]] bool isDraftReady() const;
    [[nodiscard]] QStringList colorChoices() const;
    [[nodiscard]] QStringList iconChoices() const;

    // The sheet opens: it takes the field's choice and seeds the built-in tags into an empty table.
    Q_INVOKABLE void open();
    Q_INVOKABLE void toggle(const QString &id);
    // A new draft: the name given, blue, no icon.
    Q_INVOKABLE void startDraft(const QString &name);
    // Chooses the icon, or none when it was the chosen one.
    Q_INVOKABLE void pickIcon(int index);
    // Creates the drafted tag without waiting for the insert; false, and nothing done, while the
    // trimmed name is blank.
    Q_INVOKABLE bool addDraft();
    [[nodiscard]] QCoro::Task<> createNow(QString name, QString color, QString icon);
    Q_INVOKABLE void loadDefaults();

Q_SIGNALS:
    void pickerChanged();
    void listChanged();
    void draftChanged();

private:
    QPointer<TagPickerState> m_picker;
    QString m_searchText;
    QStringList m_checked;
    QString m_draftName;
    int m_draftColor = defaultTagColorChoice;
    int m_draftIcon = -1;
};

} // namespace pickers
} // namespace bw
