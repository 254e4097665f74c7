/*
 * Keeps the state of one printer dialog and turns what the user does into a single future result.
 * Rows are worked out on demand: row 0 is the PDF row and row n is entry n - 1 of m_printers, an
 * offset that the constructor, rowCount(), data() and print() must agree on. print(), cancel() and
 * the destructor all end in finish(), which settles the promise the constructor started, so a
 * coroutine waiting on answer() goes on whichever way the dialog ends.
 */
#include "app/ui/widgets/printing/printerdialogmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

PrinterDialogModel::PrinterDialogModel(QString jobName, QList<printing::PrinterEntry> printers, const Catalogue &catalogue, QObject *parent)
    : QAbstractListModel(parent), m_jobName(std::move(jobName)), m_printers(std::move(printers)), m_catalogue(catalogue)
{
    // The texts are read from the catalogue at each call, so a language change needs signals only
    // and no stored text to refresh.
    connect(&m_catalogue, &Catalogue::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        // Only the PDF row has a translated name; the others show the printing system's own.
        Q_EMIT dataChanged(index(0), index(0), { NameRole });
    });
    const auto defaultPrinter = std::find_if(m_printers.cbegin(), m_printers.cend(), [](const printing::PrinterEntry &entry) { return entry.isDefault; });
    if (defaultPrinter != m_printers.cend()) {
        // The added 1 skips the PDF row: a default printer at position 2 of the list becomes row
        // 3. Without a default m_current stays 0.
        m_current = int(defaultPrinter - m_printers.cbegin()) + 1;
    }
    // Started here, so a future taken from answer() counts as running until finish() settles it.
    m_answer.start();
}

PrinterDialogModel::~PrinterDialogModel()
{
    // A dialog destroyed unanswered gives an empty destination, the same as a cancel; after an
    // earlier answer this does nothing.
    finish(std::nullopt);
}

QString PrinterDialogModel::title() const
{
    return m_catalogue.texts().sharePrint();
}

QString PrinterDialogModel::jobName() const
{
    return m_jobName;
}

QString PrinterDialogModel::printLabel() const
{
    return m_catalogue.texts().sharePrint();
}

QString PrinterDialogModel::cancelLabel() const
{
    return m_catalogue.texts().actionCancel();
}

int PrinterDialogModel::currentIndex() const
{
    return m_current;
}

int PrinterDialogModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children. Three printers give 4 rows, and none still gives
    // 1.
    return parent.isValid() ? 0 : int(m_printers.size()) + 1;
}

QVariant PrinterDialogModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are invalid, out of range or of another model, which keeps the
    // at(row - 1) below within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int row = index.row();
    // Answered before the rows part ways, since the PDF row and a printer can both be current.
    if (role == IsCurrentRole) {
        return row == m_current;
    }
    if (row == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return m_catalogue.texts().printSaveAsPdf();
        case DescriptionRole:
            return QString();
        case IsFileRole:
            return true;
        case IsDefaultRole:
            return false;
        default:
            return {};
        }
    }
    const printing::PrinterEntry &printer = m_printers.at(row - 1);
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return printer.name;
    case DescriptionRole:
        return printer.description;
    case IsFileRole:
        return false;
    case IsDefaultRole:
        return printer.isDefault;
    default:
        return {};
    }
}

QHash<int, QByteArray> PrinterDialogModel::roleNames() const
{
    return {
        { NameRole, "name" },
        { DescriptionRole, "description" },
        { IsFileRole, "isFile" },
        { IsDefaultRole, "isDefault" },
        { IsCurrentRole, "isCurrent" },
    };
}

void PrinterDialogModel::choose(int row)
{
    // Choosing the current row again emits nothing, so a view that writes currentIndex back on its
    // change signal does not loop.
    if (row < 0 || row >= rowCount() || row == m_current) {
        return;
    }
    const int previous = m_current;
    m_current = row;
    // Both the row that loses the mark and the one that gains it are announced, after m_current
    // has changed, so a view reading back at once sees the new state.
    Q_EMIT dataChanged(index(previous), index(previous), { IsCurrentRole });
    Q_EMIT dataChanged(index(row), index(row), { IsCurrentRole });
    Q_EMIT currentIndexChanged();
}

void PrinterDialogModel::print()
{
    // Row 0 answers with no name, row 2 with the name of m_printers[1]. The name is a copy and
    // does not depend on the dialog living on.
    finish(printing::PrintDestination { .printerName = m_current == 0 ? std::nullopt : std::optional(m_printers.at(m_current - 1).name) });
}

void PrinterDialogModel::cancel()
{
    finish(std::nullopt);
}

QFuture<std::optional<printing::PrintDestination>> PrinterDialogModel::answer()
{
    return m_answer.future();
}

void PrinterDialogModel::finish(std::optional<printing::PrintDestination> destination)
{
    // The first answer wins: after print(), the destructor's own call ends here.
    if (m_answered) {
        return;
    }
    m_answered = true;
    // The result goes in before finish(), as a finished promise takes no more results.
    m_answer.addResult(std::move(destination));
    m_answer.finish();
}

} // namespace bw

#include "moc_printerdialogmodel.cpp"
