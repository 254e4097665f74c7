#pragma once

#include <QException>
#include <QString>

#include <optional>

// The failures of the file readers. They form one chain so that a step which swallows malformed input
// (FormatError) also swallows a reader's refusal of a file, while the budget failure, the one sub-kind
// that must always reach the user, can be told apart by its exact type. Every class can be cloned and
// rethrown, so QtConcurrent carries each across a worker with its kind intact.
namespace bw::fileimport {

// Malformed input of any kind: damaged archives, gzip, deflate and bzip2 data, unknown compression
// methods, and the readers' own refusals below.
class FormatError : public QException
{
public:
    explicit FormatError(QString message);

    [[nodiscard]] const QString &message() const;
    [[nodiscard]] const char *what() const noexcept override;

    void raise() const override;
    [[nodiscard]] FormatError *clone() const override;

private:
    QString m_message;
    QByteArray m_what;
};

// What went wrong with a picked file, in the order the screens pick their texts by.
enum class FileImportProblem {
    Unreadable,
    Empty,
    Unsupported,
    NotText,
    RichText,
    UnknownXml,
    DamagedZip,
    OwnBackup,
    Damaged,
    NoRecipes,
    TooLarge, // the unpack budget of an archive or of packed data is spent
    TooLargeToRead, // a file over the size any road reads, or a plain text over the import's text limit
};

// A file that a reader cannot use at all. The English message is for the log; the screens choose a
// translated text by the problem and the app name.
class FileImportException : public FormatError
{
public:
    FileImportException(FileImportProblem problem, QString message, std::optional<QString> appName = std::nullopt);

    [[nodiscard]] FileImportProblem problem() const;
    // The display name of the program whose file it is; set for Damaged and NoRecipes only.
    [[nodiscard]] const std::optional<QString> &appName() const;

    void raise() const override;
    [[nodiscard]] FileImportException *clone() const override;

    // The shared instance of a problem that names no program (every problem but Damaged and NoRecipes).
    [[nodiscard]] static const FileImportException &of(FileImportProblem problem);
    // "This <app> file is damaged or incomplete. Export it again and retry." for "Paprika", "Mela",
    // "Recipe Keeper", "MasterCook", "Living Cookbook" or "Cookmate".
    [[nodiscard]] static const FileImportException &damaged(QStringView appName);
    // The container of "MasterCook", "Living Cookbook" or "Cookmate" that holds no document of it, or
    // a "CSV" table that cannot be one of recipes.
    [[nodiscard]] static const FileImportException &noRecipes(QStringView appName);

private:
    FileImportProblem m_problem;
    std::optional<QString> m_appName;
};

// The unpack budget of an archive is spent: the whole import or restore ends.
class ZipTooLargeException : public FileImportException
{
public:
    ZipTooLargeException();

    void raise() const override;
    [[nodiscard]] ZipTooLargeException *clone() const override;

    [[nodiscard]] static const ZipTooLargeException &instance();
};

} // namespace bw::fileimport
