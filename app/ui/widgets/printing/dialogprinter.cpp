#include "app/ui/widgets/printing/dialogprinter.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/filechooser.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Writes the bytes whole or not at all: a failed write leaves what was at the path as it was.
void writePdf(const QString &path, const PrintableDocument &document)
{
    const QByteArray bytes = document.pdf();
    if (bytes.isEmpty()) {
        throw PrintFailure("the document came out empty");
    }
    // QSaveFile writes through a link at its path; the link itself goes, its target is never touched.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        throw PrintFailure(QString(u"a link in the way of "_s + path + u" cannot be removed"_s).toStdString());
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw PrintFailure(QString(u"the PDF cannot be saved: "_s + file.errorString()).toStdString());
    }
}

// The job's name as a file name to suggest: a title may hold a slash, which would name a folder.
QString fileNameOf(QString jobName)
{
    return jobName.replace(u'/', u'-');
}

// Runs the work on the thread pool and passes its failure on to the awaiting coroutine.
QCoro::Task<> offTheUiThread(std::function<void()> work)
{
    QFuture<std::exception_ptr> running = QtConcurrent::run([work = std::move(work)]() -> std::exception_ptr {
        try {
            work();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
    const std::exception_ptr failure = co_await running;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

DialogPrinter::DialogPrinter(const printing::Printers &printers, FileChooser &files, const Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_printers(printers), m_files(files), m_catalogue(catalogue)
{
}

DialogPrinter::~DialogPrinter() = default;

QCoro::Task<bool> DialogPrinter::print(QString jobName, std::shared_ptr<const PrintableDocument> document)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&DialogPrinter::dialogRequested))) {
        throw PrintFailure("no printer dialog can be shown");
    }
    QPointer<DialogPrinter> guard(this);
    std::optional<printing::PrintDestination> destination;
    {
        // The dialog goes once it has answered; the host only shows it.
        std::unique_ptr<PrinterDialogModel, void (*)(PrinterDialogModel *)> dialog(
            new PrinterDialogModel(jobName, m_printers.available(), m_catalogue), [](PrinterDialogModel *shown) { shown->deleteLater(); });
        QFuture<std::optional<printing::PrintDestination>> answer = dialog->answer();
        Q_EMIT dialogRequested(dialog.get());
        destination = co_await answer;
    }
    if (!destination || !guard) {
        co_return false;
    }
    if (const std::optional<QString> &printer = destination->printerName) {
        const printing::Printers &printers = m_printers;
        QCoro::Task<> painting = offTheUiThread([&printers, name = *printer, jobName, document] { printers.printOn(name, jobName, *document); });
        co_await std::move(painting);
        co_return true;
    }

    QCoro::Task<FileChoice> choosing = m_files.chooseSaveLocation(m_catalogue.texts().printSaveAsPdf(), fileNameOf(jobName), { u"application/pdf"_s });
    const FileChoice choice = co_await std::move(choosing);
    if (!choice.path) {
        if (!choice.error.isEmpty()) {
            throw PrintFailure(choice.error.toStdString());
        }
        co_return false;
    }
    QCoro::Task<> writing = offTheUiThread([path = *choice.path, document] { writePdf(path, *document); });
    co_await std::move(writing);
    co_return true;
}

} // namespace bw

#include "moc_dialogprinter.cpp"
