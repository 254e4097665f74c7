#pragma once

#include "app/platform/printer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace bw::test {

// A printer for tests: each job's PDF lands as a file named after the job in a folder of the test's,
// and the job names are recorded; it can be told to answer as if the user cancelled, or to fail.
class FakePrinter final : public Printer
{
public:
    explicit FakePrinter(QString folder);

    // The next jobs end as the user's cancel: nothing is written, print answers false.
    void cancelJobs(bool cancel = true);
    // The next jobs fail with this text (PrintFailure); none lets them print again.
    void failJobs(std::optional<QString> failure);

    [[nodiscard]] QCoro::Task<bool> print(QString jobName, std::shared_ptr<const PrintableDocument> document) override;

    // Every job asked for, printed or not, in order.
    [[nodiscard]] const QStringList &jobs() const
    {
        return m_jobs;
    }
    // The file a job's PDF is written to: "<job>.pdf" in the folder, ".pdf" not doubled.
    [[nodiscard]] QString pathOf(const QString &jobName) const;
    // The document of the last job handed over, printed or not.
    [[nodiscard]] std::shared_ptr<const PrintableDocument> lastDocument() const
    {
        return m_lastDocument;
    }

private:
    QString m_folder;
    bool m_cancel = false;
    std::optional<QString> m_failure;
    QStringList m_jobs;
    std::shared_ptr<const PrintableDocument> m_lastDocument;
};

} // namespace bw::test
