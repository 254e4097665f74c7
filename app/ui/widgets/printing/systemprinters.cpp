/*
 * Lists the printers Qt Print Support knows and paints a document onto one of them, picked by
 * name. available() hands out the names and printOn() looks the name up afresh, so a printer
 * removed in between ends in a PrintFailure. paintOnPrinter() does the page setup and works on any
 * QPrinter it is given.
 */
#include "app/ui/widgets/printing/printers.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace bw::printing {

QList<PrinterEntry> SystemPrinters::available() const
{
    QList<PrinterEntry> entries;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        const QString description = info.description().isEmpty() ? info.makeAndModel() : info.description();
        // A description that only repeats the name is dropped, so the dialog does not show the
        // same words twice.
        entries.append({ .name = info.printerName(),
            .description = description == info.printerName() ? QString() : description,
            .isDefault = info.printerName() == defaultName });
    }
    return entries;
}

void SystemPrinters::printOn(const QString &printerName, const QString &jobName, const PrintableDocument &document) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        throw PrintFailure(QString(u"the printer "_s + printerName + u" is no longer there"_s).toStdString());
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!printer.isValid()) {
        throw PrintFailure(QString(u"the printer "_s + printerName + u" cannot be used"_s).toStdString());
    }
    paintOnPrinter(printer, jobName, document);
    // The state is checked after the painting, to report a failure that the printer noted without
    // an exception.
    if (printer.printerState() == QPrinter::Error) {
        throw PrintFailure(QString(u"the printer "_s + printerName + u" did not take the document"_s).toStdString());
    }
}

void paintOnPrinter(QPrinter &printer, const QString &jobName, const PrintableDocument &document)
{
    // The name and the page setup have to be in place before the painting begins the print job.
    printer.setDocName(jobName);
    // The document lays out its own pages: the printer takes its page size and no margins of its own.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(document.pageSize(), QPageLayout::Portrait, QMarginsF()));
    document.paint(printer);
}

} // namespace bw::printing
