#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/printing/dialogprinter.h"
#include "app/ui/widgets/printing/printers.h"
#include "tests/support/platform/fakefilechooser.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// The printer dialog of our own for the Qt Quick tests, as PrinterDialogFixture in the module
// BrindlewickTesting: the printer the window's host shows, over printers the test lists and a save
// dialog that answers a file of a folder of its own; the outcome of each print is read back.
class PrinterDialogFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::DialogPrinter *printer READ printer CONSTANT FINAL)
    // "printed", "cancelled", the failure's text, or empty while a print is going on.
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed FINAL)
    // The printer the last print went to; empty for none.
    Q_PROPERTY(QString printedOn READ printedOn NOTIFY changed FINAL)
    // The name the save dialog suggested; empty while it was not asked.
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY changed FINAL)

public:
    explicit PrinterDialogFixture(QObject *parent = nullptr);
    ~PrinterDialogFixture() override;

    [[nodiscard]] DialogPrinter *printer();
    [[nodiscard]] QString outcome() const;
    [[nodiscard]] QString printedOn() const;
    [[nodiscard]] QString suggestedName() const;

    // The printers listed next, the default one among them (or none).
    Q_INVOKABLE void setPrinters(const QStringList &names, const QString &defaultName);
    // The save dialog answers this file of the fixture's folder; empty cancels it.
    Q_INVOKABLE void answerSave(const QString &fileName);
    // Prints a document of fixed bytes under the job name.
    Q_INVOKABLE void print(const QString &jobName);
    // Whether the file of the fixture's folder holds exactly the document's bytes.
    Q_INVOKABLE bool savedDocument(const QString &fileName) const;

Q_SIGNALS:
    void changed();

private:
    class ListedPrinters final : public printing::Printers
    {
    public:
        [[nodiscard]] QList<printing::PrinterEntry> available() const override;
        void printOn(const QString &printerName, const QString &jobName, const PrintableDocument &document) const override;

        QList<printing::PrinterEntry> entries;
        mutable QString printedOn;
    };

    QTemporaryDir m_folder;
    Catalogue m_catalogue;
    ListedPrinters m_printers;
    FakeFileChooser m_files;
    DialogPrinter m_printer { m_printers, m_files, m_catalogue };
    QString m_outcome;
};

} // namespace bw::test
