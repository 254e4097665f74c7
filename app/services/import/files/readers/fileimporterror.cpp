/*
 * Builds and shares the exceptions for files that cannot be read, each with its English text.
 * Callers take a const reference from of(), damaged(), noRecipes() or instance() and call raise()
 * on it, which throws a copy and leaves the shared object as it was. The shared objects are
 * function-local statics, built on first use and not changed afterwards. A problem or program
 * without an entry stops at an assertion in debug builds and otherwise ends as the Unreadable
 * failure.
 */
#include "app/services/import/files/readers/fileimporterror.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

// m_what is encoded from the member because the parameter has already been moved from. This relies
// on m_message being declared before m_what, since members are initialised in declaration order.
FormatError::FormatError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8())
{
}

const QString &FormatError::message() const
{
    return m_message;
}

const char *FormatError::what() const noexcept
{
    // The pointer leads into m_what and is valid only while this exception lives.
    return m_what.constData();
}

// "throw *this" throws the class it is written in. A subclass that inherited this body would be
// thrown cut down to a FormatError, so the subclasses here override raise(), and clone() for the
// same reason.
void FormatError::raise() const
{
    throw *this;
}

FormatError *FormatError::clone() const
{
    return new FormatError(*this);
}

FileImportException::FileImportException(FileImportProblem problem, QString message, std::optional<QString> appName)
    : FormatError(std::move(message)), m_problem(problem), m_appName(std::move(appName))
{
}

FileImportProblem FileImportException::problem() const
{
    return m_problem;
}

const std::optional<QString> &FileImportException::appName() const
{
    return m_appName;
}

void FileImportException::raise() const
{
    throw *this;
}

FileImportException *FileImportException::clone() const
{
    return new FileImportException(*this);
}

const FileImportException &FileImportException::of(FileImportProblem problem)
{
    // Indexed by the enum's value: Unreadable is 0 and takes the first entry, OwnBackup is 7 and
    // takes the last. An enumerator added or moved among these eight needs the same change here.
    static const std::array<FileImportException, 8> plain = {
        FileImportException(FileImportProblem::Unreadable, u"That file could not be read."_s),
        FileImportException(FileImportProblem::Empty, u"This file is empty."_s),
        FileImportException(FileImportProblem::Unsupported, u"This file type is not supported."_s),
        FileImportException(FileImportProblem::NotText, u"This file is damaged or is not a text file."_s),
        FileImportException(FileImportProblem::RichText, u"Rich text files are not supported. Save the recipe as plain text and retry."_s),
        FileImportException(FileImportProblem::UnknownXml, u"This XML file is not a recipe export the app can read."_s),
        FileImportException(FileImportProblem::DamagedZip, u"This ZIP file is damaged or incomplete. Export it again and retry."_s),
        FileImportException(FileImportProblem::OwnBackup, u"This is a Brindlewick backup. Restore it from Settings, Import Data."_s),
    };
    switch (problem) {
    case FileImportProblem::Damaged:
    case FileImportProblem::NoRecipes:
        // These name their program; asking for them without one is a programming fault.
        Q_ASSERT_X(false, "FileImportException::of", "use damaged() or noRecipes()");
        return plain[0];
    case FileImportProblem::TooLarge:
        // The reference is to the base class but the object is a ZipTooLargeException, so raise()
        // throws that type and CookmateImporter::importXml can tell it from a failed record.
        return ZipTooLargeException::instance();
    case FileImportProblem::TooLargeToRead: {
        // Its enum value is 11, past the end of the eight-entry table, so it has an object of its
        // own.
        static const FileImportException tooLargeToRead(FileImportProblem::TooLargeToRead, u"This file is too large to read."_s);
        return tooLargeToRead;
    }
    default:
        return plain[std::size_t(problem)];
    }
}

const FileImportException &FileImportException::damaged(QStringView appName)
{
    static const QHash<QString, FileImportException> byApp = [] {
        QHash<QString, FileImportException> all;
        for (const QString &app : { u"Paprika"_s, u"Mela"_s, u"Recipe Keeper"_s, u"MasterCook"_s, u"Living Cookbook"_s, u"Cookmate"_s }) {
            all.insert(
                app, FileImportException(FileImportProblem::Damaged, u"This %1 file is damaged or incomplete. Export it again and retry."_s.arg(app), app));
        }
        return all;
    }();
    // The match is exact, case included: "Cookmate" is found, "cookmate" is not.
    const auto found = byApp.constFind(appName.toString());
    Q_ASSERT_X(found != byApp.cend(), "FileImportException::damaged", "not a program with its own reader");
    return found != byApp.cend() ? *found : of(FileImportProblem::Unreadable);
}

const FileImportException &FileImportException::noRecipes(QStringView appName)
{
    static const std::array<FileImportException, 4> all = {
        FileImportException(FileImportProblem::NoRecipes, u"This .mz2 file does not contain a MasterCook .mx2 document."_s, u"MasterCook"_s),
        FileImportException(FileImportProblem::NoRecipes, u"This .fdxz file does not contain a Living Cookbook document."_s, u"Living Cookbook"_s),
        FileImportException(FileImportProblem::NoRecipes, u"This file does not contain a Cookmate cookbook."_s, u"Cookmate"_s),
        FileImportException(FileImportProblem::NoRecipes, u"This CSV file is not a table of recipes."_s, u"CSV"_s),
    };
    for (const FileImportException &failure : all) {
        // The stored app name doubles as the search key, so an entry without one could not be
        // found.
        if (failure.appName() == appName) {
            return failure;
        }
    }
    Q_ASSERT_X(false, "FileImportException::noRecipes", "not a program with a container format");
    return of(FileImportProblem::Unreadable);
}

ZipTooLargeException::ZipTooLargeException() : FileImportException(FileImportProblem::TooLarge, u"This file unpacks to more than the app can read at once."_s)
{
}

void ZipTooLargeException::raise() const
{
    throw *this;
}

ZipTooLargeException *ZipTooLargeException::clone() const
{
    return new ZipTooLargeException(*this);
}

const ZipTooLargeException &ZipTooLargeException::instance()
{
    static const ZipTooLargeException shared;
    return shared;
}

} // namespace bw::fileimport
