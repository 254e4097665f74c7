#pragma once

#include "app/ui/widgets/printing/printers.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QPromise>
#include <QString>

#include <optional>

namespace bw {

class Catalogue;

namespace printing {

// Where the user sends a print: a PDF file (the place asked next), or a printer by name.
struct PrintDestination
{
    // The printer's name; none saves the document as a PDF file.
    std::optional<QString> printerName;

    friend bool operator==(const PrintDestination &, const PrintDestination &) = default;
};

} // namespace printing

// One shown printer dialog of our own: "Save as PDF" first, then the printers of this computer, one of
// them current (the system's default printer, else "Save as PDF"). Print answers the current row;
// cancelling or dismissing answers nothing. It answers once.
class PrinterDialogModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    // The job's name ("Pancakes.pdf"), under the title.
    Q_PROPERTY(QString jobName READ jobName CONSTANT FINAL)
    Q_PROPERTY(QString printLabel READ printLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE choose NOTIFY currentIndexChanged FINAL)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        // A line under the name; empty for none.
        DescriptionRole,
        // The "Save as PDF" row.
        IsFileRole,
        IsDefaultRole,
        IsCurrentRole,
    };
    Q_ENUM(Role)

    // The catalogue must outlive the dialog.
    PrinterDialogModel(QString jobName, QList<printing::PrinterEntry> printers, const Catalogue &catalogue, QObject *parent = nullptr);
    ~PrinterDialogModel() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString jobName() const;
    [[nodiscard]] QString printLabel() const;
    [[nodiscard]] QString cancelLabel() const;
    [[nodiscard]] int currentIndex() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Makes the row current; a row outside the list is ignored.
    Q_INVOKABLE void choose(int row);
    // The print button: answers the current row.
    Q_INVOKABLE void print();
    // A cancel or a dismissal.
    Q_INVOKABLE void cancel();

    [[nodiscard]] QFuture<std::optional<printing::PrintDestination>> answer();

Q_SIGNALS:
    void textsChanged();
    void currentIndexChanged();

private:
    void finish(std::optional<printing::PrintDestination> destination);

    QString m_jobName;
    QList<printing::PrinterEntry> m_printers;
    const Catalogue &m_catalogue;
    int m_current = 0;
    QPromise<std::optional<printing::PrintDestination>> m_answer;
    bool m_answered = false;
};

} // namespace bw
