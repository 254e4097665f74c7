/*
 * Maps each ImportFailure to a fixed English sentence, and builds from it the failed ImportResult
 * that carries both the kind and the text.
 */
#include "app/services/export_import_service/restoreresult.h"

using namespace Qt::StringLiterals;

namespace bw::backup {

QString failureMessage(ImportFailure failure, bool inArchive)
{
    // There is no default case, so a compiler that checks switches over enums can point out an
    // enumerator added without a text.
    switch (failure) {
    case ImportFailure::NoPicker:
        return u"The file picker could not be opened. Try again."_s;
    case ImportFailure::Unreadable:
        return u"This backup file could not be read. It may be damaged or incomplete."_s;
    case ImportFailure::NotABackup:
        return inArchive ? u"Invalid backup: data.json is not a Brindlewick backup"_s : u"This file is not a Brindlewick backup"_s;
    case ImportFailure::MissingData:
        return u"Invalid backup: missing data.json"_s;
    case ImportFailure::RestoreFailed:
        return u"This backup could not be restored. Nothing was imported."_s;
    case ImportFailure::NoFile:
        return u"No file selected"_s;
    case ImportFailure::TooLarge:
        return u"This backup unpacks to more than the app can handle. Nothing was imported."_s;
    case ImportFailure::NothingToImport:
        return u"Nothing to import"_s;
    }
    // Reached only by a value outside the enumerators; the text is then a null QString.
    return {};
}

ImportResult ImportResult::failed(ImportFailure failure, bool inArchive)
{
    // The member defaults already describe a failure: success false, counts 0, no cookbook to
    // select.
    ImportResult result;
    result.failure = failure;
    result.message = failureMessage(failure, inArchive);
    return result;
}

} // namespace bw::backup
