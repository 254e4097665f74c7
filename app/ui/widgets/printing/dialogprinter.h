#pragma once

#include "app/platform/printer.h"
#include "app/ui/widgets/printing/printerdialogmodel.h"
#include "app/ui/widgets/printing/printers.h"

#include <QObject>

namespace bw {

class Catalogue;
class FileChooser;

// The printing of a desktop without a print portal: the printer dialog of our own (dialogRequested,
// which the window's PrinterDialogHost shows) lists "Save as PDF" and this computer's printers. "Save
// as PDF" asks the file chooser where, and writes the document's PDF bytes there; a printer gets the
// document's pages painted onto it. Both off the UI thread; the document keeps its own page size.
class DialogPrinter final : public QObject, public Printer
{
    Q_OBJECT

public:
    // The printers, the file chooser and the catalogue must outlive the printer.
    DialogPrinter(const printing::Printers &printers, FileChooser &files, const Catalogue &catalogue, QObject *parent = nullptr);
    ~DialogPrinter() override;

    [[nodiscard]] QCoro::Task<bool> print(QString jobName, std::shared_ptr<const PrintableDocument> document) override;

Q_SIGNALS:
    // Show the dialog; it answers through print() or cancel() and goes once it has answered.
    void dialogRequested(bw::PrinterDialogModel *dialog);

private:
    const printing::Printers &m_printers;
    FileChooser &m_files;
    const Catalogue &m_catalogue;
};

} // namespace bw
