/*
 * Stands in for a printer by writing each document's PDF into a folder. A job is recorded first
 * and then fails, is cancelled or is written, as the two settings say; both hold until they are
 * changed.
 */
#include "tests/support/fakeprinter.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace bw::test {

FakePrinter::FakePrinter(QString folder) : m_folder(std::move(folder))
{
}

void FakePrinter::cancelJobs(bool cancel)
{
    m_cancel = cancel;
}

void FakePrinter::failJobs(std::optional<QString> failure)
{
    m_failure = std::move(failure);
}

QString FakePrinter::pathOf(const QString &jobName) const
{
    QString name = jobName;
    // A slash would otherwise name a subfolder: "a/b" becomes "a_b.pdf", while "Soup.PDF" keeps
    // its name.
    name.replace(u'/', u'_');
    if (!name.endsWith(u".pdf"_s, Qt::CaseInsensitive)) {
        name += u".pdf"_s;
    }
    return QDir(m_folder).filePath(name);
}

QCoro::Task<bool> FakePrinter::print(QString jobName, std::shared_ptr<const PrintableDocument> document)
{
    m_jobs.append(jobName);
    m_lastDocument = document;
    // Failure is tested before cancel, so a job throws when both are set.
    if (m_failure) {
        throw PrintFailure(m_failure->toStdString());
    }
    if (m_cancel) {
        co_return false;
    }
    QDir().mkpath(m_folder);
    const QByteArray bytes = document->pdf();
    QSaveFile file(pathOf(jobName));
    // QSaveFile puts the file in place only on commit, so a failed or short write leaves no
    // partial PDF under the job's name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw PrintFailure(QString(u"the test printer cannot write "_s + file.fileName() + u": "_s + file.errorString()).toStdString());
    }
    co_return true;
}

} // namespace bw::test
