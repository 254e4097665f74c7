#pragma once

#include "app/ui/widgets/subrecipechooser/subrecipechooserrows.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace bw {

class DatabaseProviders;
class AppLocalizations;
class Catalogue;

// One shown chooser: its rows, every one ticked at first, the texts of its action and the answer. The
// confirm button answers the ticked ids; cancelling or dismissing answers nothing. It answers once.
class SubRecipeChooserSheet final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sub-recipe chooser makes its sheets.")
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    // "This recipe links <n> sub-recipes. Uncheck any …", n counting the linked rows.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged FINAL)
    // The action's label with the number of ticked rows, such as "Delete (3)".
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY tickedChanged FINAL)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY textsChanged FINAL)
    // The delete action: ticks and the confirm button in the error colour, usage notes on linked rows.
    Q_PROPERTY(bool destructive READ isDestructive CONSTANT FINAL)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY tickedChanged FINAL)

public:
    enum Role {
        RecipeIdRole = Qt::UserRole + 1,
        TitleRole,
        ImagePathRole,
        PrimaryRole,
        // The times and servings; empty for none.
        SubtitleRole,
        // The usage note of a linked row of the delete action; empty for none.
        UsageRole,
        // The note says the recipe is used elsewhere (tertiary colour) rather than nowhere.
        UsedElsewhereRole,
        TickedRole,
    };
    Q_ENUM(Role)

    // The texts come from the catalogue, in the language shown; it must outlive the sheet.
    SubRecipeChooserSheet(QList<SubRecipeSelectionItem> rows, SubRecipeAction action, const Catalogue &catalogue, QObject *parent = nullptr);
    ~SubRecipeChooserSheet() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString confirmLabel() const;
    [[nodiscard]] bool confirmEnabled() const;
    [[nodiscard]] QString cancelLabel() const;
    [[nodiscard]] bool isDestructive() const;
    [[nodiscard]] int tickedCount() const;
    [[nodiscard]] QStringList tickedIds() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A tap on a row or its tick box: ticks it when unticked, else unticks it.
    Q_INVOKABLE void toggle(int row);
    // The confirm button (ignored while nothing is ticked), and a cancel or dismissal.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

    [[nodiscard]] QFuture<std::optional<QStringList>> answer();

Q_SIGNALS:
    void tickedChanged();
    // The ticks or the language changed the texts.
    void textsChanged();

private:
    void finish(std::optional<QStringList> ids);

    QList<SubRecipeSelectionItem> m_rows;
    SubRecipeAction m_action;
    const Catalogue &m_catalogue;
    QSet<QString> m_ticked;
    QPromise<std::optional<QStringList>> m_answer;
    bool m_answered = false;
};

// The sub-recipe chooser of every action on chosen recipes: it reads the rows in one database job and,
// when some chosen recipe links another one, asks through its sheet (sheetRequested, which the window's
// SubRecipeChooserHost shows); otherwise it answers at once with every chosen id.
class SubRecipeChooserService final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the sub-recipe chooser; QML reads it as App.subRecipeChooser.")

public:
    // The database and the catalogue of the sheets' texts must outlive the chooser.
    SubRecipeChooserService(DatabaseProviders &databases, const Catalogue &catalogue, QObject *parent = nullptr);
    ~SubRecipeChooserService() override;

    // The ids to act on, or nothing when the sheet was cancelled or dismissed. Database failures pass
    // through to the caller, whose action then does not start.
    QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction action, QStringList recipeIds);

Q_SIGNALS:
    // Show the sheet; it answers through confirm() or cancel() and goes when it has answered.
    void sheetRequested(bw::SubRecipeChooserSheet *sheet);

private:
    DatabaseProviders &m_databases;
    const Catalogue &m_catalogue;
};

} // namespace bw
