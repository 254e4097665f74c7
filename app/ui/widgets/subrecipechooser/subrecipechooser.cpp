/*
 * Asks which of the chosen recipes and their linked ones an action should cover. The service reads
 * the rows in a database job and, if a linked row was found, makes a sheet, announces it by signal
 * and waits for its future. The sheet is a list model whose ticks, kept by recipe id, feed the
 * confirm label and the answer. Confirming, cancelling and destruction all end in finish(), which
 * completes the future once, and the service then lets the sheet go.
 */
#include "app/ui/widgets/subrecipechooser/subrecipechooser.h"

#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The switch has no default, so a compiler can warn when a new action lacks a title; the empty
// text only serves a value outside the enum.
QString actionTitle(const AppLocalizations &catalogue, SubRecipeAction action)
{
    switch (action) {
    case SubRecipeAction::Copy:
        return catalogue.subRecipeSheetCopyTitle();
    case SubRecipeAction::Move:
        return catalogue.subRecipeSheetMoveTitle();
    case SubRecipeAction::Delete:
        return catalogue.subRecipeSheetDeleteTitle();
    case SubRecipeAction::Publish:
        return catalogue.subRecipeSheetPublishTitle();
    case SubRecipeAction::Download:
        return catalogue.subRecipeSheetDownloadTitle();
    }
    return {};
}

QString actionLabel(const AppLocalizations &catalogue, SubRecipeAction action)
{
    switch (action) {
    case SubRecipeAction::Copy:
        return catalogue.actionCopy();
    case SubRecipeAction::Move:
        return catalogue.actionMove();
    case SubRecipeAction::Delete:
        return catalogue.actionDelete();
    case SubRecipeAction::Publish:
        return catalogue.communityPublish();
    case SubRecipeAction::Download:
        return catalogue.communityDownload();
    }
    return {};
}

} // namespace

SubRecipeChooserSheet::SubRecipeChooserSheet(QList<SubRecipeSelectionItem> rows, SubRecipeAction action, const Catalogue &catalogue, QObject *parent)
    : QAbstractListModel(parent), m_rows(std::move(rows)), m_action(action), m_catalogue(catalogue)
{
    // The confirm label holds the ticked count but notifies through textsChanged, so a changed
    // tick has to raise that signal too.
    connect(this, &SubRecipeChooserSheet::tickedChanged, this, &SubRecipeChooserSheet::textsChanged);
    // Usage notes in the rows are translated as well, so the rows are announced along with the
    // texts. An empty list has no last row to name, hence the check.
    connect(&m_catalogue, &Catalogue::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        if (!m_rows.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        }
    });
    // Filled without a signal, as nothing outside can be connected during construction.
    for (const SubRecipeSelectionItem &row : m_rows) {
        m_ticked.insert(row.id);
    }
    m_answer.start();
}

SubRecipeChooserSheet::~SubRecipeChooserSheet()
{
    // A sheet destroyed unanswered gives "nothing" as its result; otherwise the promise would
    // cancel the future with no result to read. After an answer this does nothing.
    finish(std::nullopt);
}

QString SubRecipeChooserSheet::title() const
{
    return actionTitle(m_catalogue.texts(), m_action);
}

QString SubRecipeChooserSheet::subtitle() const
{
    // Counts linked rows whether ticked or not, so the number stays the same while the user
    // unticks.
    const auto linked = std::count_if(m_rows.cbegin(), m_rows.cend(), [](const SubRecipeSelectionItem &row) { return !row.isPrimary; });
    return m_catalogue.texts().subRecipeSheetSubtitle(static_cast<int>(linked));
}

QString SubRecipeChooserSheet::confirmLabel() const
{
    // With four rows and one unticked, the delete action's label ends in " (3)".
    return actionLabel(m_catalogue.texts(), m_action) + u" ("_s + QString::number(tickedCount()) + u')';
}

bool SubRecipeChooserSheet::confirmEnabled() const
{
    return !m_ticked.isEmpty();
}

QString SubRecipeChooserSheet::cancelLabel() const
{
    return m_catalogue.texts().actionCancel();
}

bool SubRecipeChooserSheet::isDestructive() const
{
    return m_action == SubRecipeAction::Delete;
}

int SubRecipeChooserSheet::tickedCount() const
{
    return static_cast<int>(m_ticked.size());
}

// Walks the rows instead of the set, because a QSet has no defined order; the ids come out in the
// order shown.
QStringList SubRecipeChooserSheet::tickedIds() const
{
    QStringList ids;
    for (const SubRecipeSelectionItem &row : m_rows) {
        if (m_ticked.contains(row.id)) {
            ids.append(row.id);
        }
    }
    return ids;
}

int SubRecipeChooserSheet::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SubRecipeChooserSheet::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const SubRecipeSelectionItem &row = m_rows.at(index.row());
    switch (role) {
    case RecipeIdRole:
        return row.id;
    case TitleRole:
    case Qt::DisplayRole:
        return row.title;
    case ImagePathRole:
        return row.imagePath.value_or(QString());
    case PrimaryRole:
        return row.isPrimary;
    case SubtitleRole:
        return row.subtitle.value_or(QString());
    case UsageRole:
        // Three cases: no count gives no note, 0 gives the "used nowhere" text, and 2 gives the
        // "used in others" text with 2.
        if (!row.usedElsewhereCount) {
            return QString();
        }
        return *row.usedElsewhereCount < 1 ? m_catalogue.texts().subRecipeUsedNowhere()
                                           : m_catalogue.texts().subRecipeUsedInOthers(static_cast<int>(*row.usedElsewhereCount));
    case UsedElsewhereRole:
        // Also false without a count, so false alone does not mean that the recipe is used
        // nowhere; UsageRole tells the two apart.
        return row.usedElsewhereCount.value_or(0) >= 1;
    case TickedRole:
        return m_ticked.contains(row.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> SubRecipeChooserSheet::roleNames() const
{
    return {
        { RecipeIdRole, "recipeId" },
        { TitleRole, "title" },
        { ImagePathRole, "imagePath" },
        { PrimaryRole, "isPrimary" },
        { SubtitleRole, "subtitle" },
        { UsageRole, "usage" },
        { UsedElsewhereRole, "usedElsewhere" },
        { TickedRole, "ticked" },
    };
}

void SubRecipeChooserSheet::toggle(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        return;
    }
    const QString &id = m_rows.at(row).id;
    // remove() reports whether the id was there, so a failed removal means the row was unticked
    // and now gets its tick.
    if (!m_ticked.remove(id)) {
        m_ticked.insert(id);
    }
    const QModelIndex changed = index(row);
    // Names the one role that changed, so views need not read the rest of the row again. The
    // properties follow through tickedChanged.
    Q_EMIT dataChanged(changed, changed, { TickedRole });
    Q_EMIT tickedChanged();
}

void SubRecipeChooserSheet::confirm()
{
    // An empty selection leaves the sheet open and unanswered, so a confirmed answer holds at
    // least one id.
    if (confirmEnabled()) {
        finish(tickedIds());
    }
}

void SubRecipeChooserSheet::cancel()
{
    finish(std::nullopt);
}

QFuture<std::optional<QStringList>> SubRecipeChooserSheet::answer()
{
    return m_answer.future();
}

void SubRecipeChooserSheet::finish(std::optional<QStringList> ids)
{
    // The first answer stands: a cancel() after confirm(), or the destructor's call, must not add
    // a second result.
    if (m_answered) {
        return;
    }
    // Set before the promise completes, so a call that arrives meanwhile already returns above.
    m_answered = true;
    m_answer.addResult(std::move(ids));
    m_answer.finish();
}

SubRecipeChooserService::SubRecipeChooserService(DatabaseProviders &databases, const Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_databases(databases), m_catalogue(catalogue)
{
}

SubRecipeChooserService::~SubRecipeChooserService() = default;

QCoro::Task<std::optional<QStringList>> SubRecipeChooserService::choose(SubRecipeAction action, QStringList recipeIds)
{
    // The service can be destroyed while the database job runs; the pointer turns null then.
    QPointer<SubRecipeChooserService> guard(this);
    // The job captures copies of the ids and the action, so it does not depend on this coroutine's
    // frame.
    QCoro::Task<SubRecipeRows> reading
        = m_databases.recipeDao().run([recipeIds, action](RecipeDao &dao) { return buildSubRecipeRows(dao, recipeIds, action); });
    SubRecipeRows rows = co_await reading;
    // Gives back the list as it came, including repeated ids and ids without a recipe, which the
    // rows leave out. It needs no member, so it can come before the guard.
    if (!rows.foundLinked) {
        co_return recipeIds;
    }
    // From here on the catalogue and the signal are used, which need a living service.
    if (!guard) {
        co_return std::nullopt;
    }
    // The sheet goes once it has answered; the host only shows it.
    std::unique_ptr<SubRecipeChooserSheet, void (*)(SubRecipeChooserSheet *)> sheet(
        new SubRecipeChooserSheet(std::move(rows.rows), action, m_catalogue), [](SubRecipeChooserSheet *shown) { shown->deleteLater(); });
    // Taken before the signal, so an answer given while its handlers still run is not missed.
    QFuture<std::optional<QStringList>> answer = sheet->answer();
    Q_EMIT sheetRequested(sheet.get());
    // Leaving the function afterwards releases the sheet through deleteLater, not delete, so it
    // outlasts a confirm() or cancel() of its own that is still running.
    const std::optional<QStringList> chosen = co_await answer;
    co_return chosen;
}

} // namespace bw

#include "moc_subrecipechooser.cpp"
