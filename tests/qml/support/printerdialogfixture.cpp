/*
 * Runs the real dialog printer over a list of printers and a file chooser that the test scripts.
 * print() starts a coroutine and returns at once; when the dialog is answered, the coroutine's
 * text becomes the outcome and changed() tells QML to read the results again. A saved file lands
 * in the fixture's temporary folder, where savedDocument() compares it with the fixed document.
 */
#include "tests/qml/support/printerdialogfixture.h"

#include <QFile>
#include <QPagedPaintDevice>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

class FixedDocument final : public PrintableDocument
{
public:
    [[nodiscard]] QPageSize pageSize() const override
    {
        return QPageSize(QPageSize::Letter);
    }
    [[nodiscard]] QByteArray pdf() const override
    {
        return bytes();
    }
    void paint(QPagedPaintDevice &) const override
    {
    }
    // Both pdf() and savedDocument() use these bytes. Some lie outside ASCII, so a save that
    // treated the document as text would be likely to fail the comparison.
    [[nodiscard]] static QByteArray bytes()
    {
        return QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\nthe printer dialog's document\n%%EOF\n");
    }
};

// Turns the three ways a print can end into one text: true gives "printed", false "cancelled", an
// exception its message. The job name is taken by value because the coroutine outlives the call
// that started it.
QCoro::Task<QString> printing(DialogPrinter &printer, QString jobName)
{
    try {
        QCoro::Task<bool> print = printer.print(std::move(jobName), std::make_shared<FixedDocument>());
        const bool printed = co_await std::move(print);
        co_return printed ? u"printed"_s : u"cancelled"_s;
    } catch (const std::exception &failure) {
        co_return QString::fromUtf8(failure.what());
    }
}

} // namespace

PrinterDialogFixture::PrinterDialogFixture(QObject *parent) : QObject(parent)
{
}

PrinterDialogFixture::~PrinterDialogFixture() = default;

DialogPrinter *PrinterDialogFixture::printer()
{
    return &m_printer;
}

QString PrinterDialogFixture::outcome() const
{
    return m_outcome;
}

QString PrinterDialogFixture::printedOn() const
{
    return m_printers.printedOn;
}

// Reads the newest save request; print() does not clear it.
QString PrinterDialogFixture::suggestedName() const
{
    return m_files.saved().isEmpty() ? QString() : m_files.saved().constLast().suggestedName;
}

// Replaces the whole list. A default name that is not among the names leaves no printer marked as
// default.
void PrinterDialogFixture::setPrinters(const QStringList &names, const QString &defaultName)
{
    m_printers.entries.clear();
    for (const QString &name : names) {
        m_printers.entries.append({ .name = name, .description = name + u" in the kitchen"_s, .isDefault = name == defaultName });
    }
}

void PrinterDialogFixture::answerSave(const QString &fileName)
{
    m_files.answerSave({ .path = fileName.isEmpty() ? std::nullopt : std::optional(m_folder.filePath(fileName)), .error = {} });
}

void PrinterDialogFixture::print(const QString &jobName)
{
    // The last print's results are cleared and announced first, so a test waiting for an outcome
    // cannot mistake the old one for the new.
    m_outcome.clear();
    m_printers.printedOn.clear();
    Q_EMIT changed();
    // With the fixture as context, the callback is dropped if the fixture is destroyed before the
    // print ends.
    QCoro::connect(printing(m_printer, jobName), this, [this](const QString &outcome) {
        m_outcome = outcome;
        Q_EMIT changed();
    });
}

// False as well when the file does not exist or cannot be opened.
bool PrinterDialogFixture::savedDocument(const QString &fileName) const
{
    QFile file(m_folder.filePath(fileName));
    return file.open(QIODevice::ReadOnly) && file.readAll() == FixedDocument::bytes();
}

QList<printing::PrinterEntry> PrinterDialogFixture::ListedPrinters::available() const
{
    return entries;
}

void PrinterDialogFixture::ListedPrinters::printOn(const QString &printerName, const QString &, const PrintableDocument &) const
{
    // Read on the UI thread only once the print has answered, after this write.
    printedOn = printerName;
}

} // namespace bw::test
